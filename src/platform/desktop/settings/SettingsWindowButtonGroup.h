#pragma once

#include <QWidget>

class QHBoxLayout;
class QPushButton;

// The row of buttons under a settings screen; which buttons it holds is a set of flags.
class SettingsWindowButtonGroup : public QWidget
{
    Q_OBJECT

public:
    enum Button
    {
        Save = 1,
        Restore = 2,
    };

    explicit SettingsWindowButtonGroup(int buttons, QWidget* parent = nullptr);

    QPushButton* getSaveButton() const { return saveButton; }
    QPushButton* getRestoreButton() const { return restoreButton; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    QHBoxLayout* layout = nullptr;
    QPushButton* saveButton = nullptr;
    QPushButton* restoreButton = nullptr;
};
