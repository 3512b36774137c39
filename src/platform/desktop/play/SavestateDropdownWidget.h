#pragma once

#include "platform/desktop/play/dropdownutil.h"

#include <QList>
#include <QPoint>
#include <QWidget>

class QEvent;
class QHideEvent;
class QShowEvent;
class SavestateDropdownLabel;

// The savestate list above the controls bar: save, load and delete on the current slot, then the slots with the
// time of their state. It only asks; the current slot and the slots' states come back from the host.
class SavestateDropdownWidget : public QWidget
{
    Q_OBJECT

public:
    SavestateDropdownWidget(float opacity, QPoint anchor, QWidget* container, QWidget* parent = nullptr);

    void setCurrentSlot(int slot);
    void setSlotStates(QList<bool> states);
    void setAnchor(QPoint point);
    void finalizeLayout();

signals:
    void toggled(bool visible);
    void saveRequested();
    void loadRequested();
    void deleteRequested();
    void slotSelected(int slot);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildItems();
    SavestateDropdownLabel* addActionEntry(const QString& name);
    void refreshSlots();
    void updateActionStates();
    void retranslate();
    void fitHeight();

    QPoint anchor;
    QWidget* container = nullptr;
    dropdownutil::Frame frame;
    SavestateDropdownLabel* saveLabel = nullptr;
    SavestateDropdownLabel* loadLabel = nullptr;
    SavestateDropdownLabel* deleteLabel = nullptr;
    QList<SavestateDropdownLabel*> slotLabels;
    int currentSlot = 0;
    QList<bool> slotStates;
};
