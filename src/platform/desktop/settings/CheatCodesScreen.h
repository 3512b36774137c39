#pragma once

#include <QMap>
#include <QStringList>
#include <QWidget>

class AutoWrappingLabel;
class CustomCheatCodesWidget;
class DatabaseCheatCodesWidget;
class GameHost;
class QLabel;
class QVBoxLayout;
class ScrollAreaWidget;
class SettingsWindowButtonGroup;

// The settings screen on which the player picks cheats for the inserted cartridge. The checked cheats go to the
// running game all at once when it starts and again whenever one is switched during play; they are cleared when the
// game stops.
class CheatCodesScreen : public QWidget
{
    Q_OBJECT

public:
    CheatCodesScreen(GameHost* host, const QMap<QString, QString>& cheats, const QString& gameName,
                     const QString& gameChecksum, QWidget* parent = nullptr);

    DatabaseCheatCodesWidget* databaseCheats() const { return databaseList; }
    CustomCheatCodesWidget* customCheats() const { return customList; }
    ScrollAreaWidget* scrollContainer() const { return scrollArea; }
    SettingsWindowButtonGroup* buttons() const { return buttonGroup; }

signals:
    void onSave();
    void onApplyCheats(QStringList codes);
    void onResetCheats();

public slots:
    void emulationStarted();
    void emulationStopped();
    void onSaveClicked();
    void onRestroClicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    void setupLayout();
    void setupDescriptionWidget();
    void setupCheatsWidget();
    void applyEnabledCheats();
    void retranslate();

    ScrollAreaWidget* scrollArea = nullptr;
    QWidget* headingWidget = nullptr;
    QWidget* cheatsWidget = nullptr;
    QLabel* title = nullptr;
    AutoWrappingLabel* description = nullptr;
    QWidget* decoration = nullptr;
    QVBoxLayout* cheatsLayout = nullptr;
    QVBoxLayout* headingLayout = nullptr;
    QVBoxLayout* screenLayout = nullptr;
    DatabaseCheatCodesWidget* databaseList = nullptr;
    CustomCheatCodesWidget* customList = nullptr;
    SettingsWindowButtonGroup* buttonGroup = nullptr;
};
