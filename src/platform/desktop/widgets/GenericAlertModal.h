/*
 * Adds window modality to the generic alert; texts, buttons and icon pass to the base class
 * unchanged.
 */
#pragma once

#include "platform/desktop/widgets/GenericAlertBox.h"

// Blocks only the window it belongs to.
class GenericAlertModal : public GenericAlertBox
{
    Q_OBJECT

public:
    // The parent decides which window is blocked.
    GenericAlertModal(const QString& title, const QString& message, ErrorMessages::ExtraMessage extra,
                      QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton,
                      QMessageBox::Icon icon, QWidget* parent = nullptr);
};
