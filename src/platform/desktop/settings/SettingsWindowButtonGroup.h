#pragma once

#include <QList>
#include <QWidget>

class QHBoxLayout;
class QPushButton;

// The row of "Save", "Restore defaults" and "Rebind keys" under a settings screen. All three buttons always exist;
// the flags choose which of them are shown.
class SettingsWindowButtonGroup : public QWidget
{
    Q_OBJECT

public:
    enum Button : unsigned
    {
        Save = 1,
        Restore = 2,
        Rebind = 4,
    };

    explicit SettingsWindowButtonGroup(unsigned buttons = Save | Restore, QWidget* parent = nullptr);

    QPushButton* getSaveButton() const { return saveButton; }
    QPushButton* getRestoreButton() const { return restoreButton; }
    QPushButton* getRebindButton() const { return rebindButton; }

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void setupButtons(unsigned buttons);
    void retranslate();
    // A button left under the pointer when the screen went away would otherwise come back drawn hovered.
    void clearHoverState();

    QHBoxLayout* layout = nullptr;
    QPushButton* saveButton = nullptr;
    QPushButton* restoreButton = nullptr;
    QPushButton* rebindButton = nullptr;
    QList<QPushButton*> buttonList;
};
