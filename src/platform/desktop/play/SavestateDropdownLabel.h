#pragma once

#include "platform/desktop/settings/ClickableLabel.h"

#include <QTimer>

class QEnterEvent;
class QEvent;
class QHideEvent;

// One entry of the savestate list: an action or a slot. A slot entry shows its state's thumbnail after a hover.
class SavestateDropdownLabel : public ClickableLabel
{
    Q_OBJECT

public:
    static constexpr int PreviewDelayMs = 500;
    static constexpr int PreviewWidth = 320;

    explicit SavestateDropdownLabel(QWidget* parent = nullptr);

    void setSlot(int slot);
    int getSlot() const { return slot; }
    void setActive(bool active);
    bool isActive() const { return active; }
    void setDestructive(bool destructive);
    void setDisabledState(bool disabled);
    bool isDisabledState() const { return disabledState; }
    void updateStyle();

    // The tooltip text that shows the thumbnail at `path`.
    static QString previewHtml(const QString& path);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void showPreview();

    bool active = false;
    bool destructive = false;
    bool disabledState = false;
    int slot = -1;
    QTimer hoverTimer;
};
