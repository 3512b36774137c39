/*
 * A generic alert that is modal to its window.
 */
#include "platform/desktop/widgets/GenericAlertModal.h"

GenericAlertModal::GenericAlertModal(const QString& title, const QString& message, ErrorMessages::ExtraMessage extra,
                                     QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton,
                                     QMessageBox::Icon icon, QWidget* parent)
    : GenericAlertBox(title, message, extra, buttons, defaultButton, icon, parent)
{
    // Set before the box is shown, because Qt does not apply a new modality to a visible window.
    setWindowModality(Qt::WindowModal);
}
