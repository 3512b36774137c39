#pragma once

#include "platform/desktop/pages/StartControllerButton.h"

#include <QColor>
#include <QWidget>

class QHBoxLayout;
class QVBoxLayout;
class StartControllerIconButton;

// The row under the cover art: START/STOP, the settings window and the game's vault folder.
class StartControllerWidget : public QWidget
{
    Q_OBJECT

public:
    explicit StartControllerWidget(QWidget* parent = nullptr);

    StartControllerButton* getStartButton() const { return startButton; }
    StartControllerIconButton* getSettingsButton() const { return settingsButton; }
    StartControllerIconButton* getVaultButton() const { return vaultButton; }
    bool isStartState() const { return startButton->isStart(); }
    void retranslate();

    // The folder the vault writes a game's saves into, or an empty text when the title cannot name one.
    static QString vaultFolderFor(const QString& title);

signals:
    void onSettingsRequested();

public slots:
    void setTheme(QColor color);
    void setVaultTarget(QString title);
    void buildButtonContainer();

protected:
    void changeEvent(QEvent* event) override;

private:
    static QString vaultPath();

    QString settingsIconPath = QStringLiteral(":/icons/settings.svg");
    QString vaultIconPath = QStringLiteral(":/icons/vault.svg");
    QVBoxLayout* mainLayout = nullptr;
    QHBoxLayout* buttonLayout = nullptr;
    QWidget* buttonContainer = nullptr;
    StartControllerButton* startButton = nullptr;
    StartControllerIconButton* settingsButton = nullptr;
    StartControllerIconButton* vaultButton = nullptr;
};
