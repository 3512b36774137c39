#pragma once

#include "platform/desktop/settings/CheatCodesWidget.h"

#include <QMap>
#include <QSize>
#include <QString>

class CustomCheatInputWidget;
class QLabel;
class QPushButton;
class QVBoxLayout;

struct CustomCheatEntry
{
    QString description;
    QString code;
    bool enabled = false;
};

// The cheats the player types in, stored per game under the game's ROM checksum. The stored list changes only on
// Save; each save compacts the indexes to 0..n-1 in the panel's order.
class CustomCheatCodesWidget : public CheatCodesWidget
{
    Q_OBJECT

public:
    CustomCheatCodesWidget(const QString& gameKey, QWidget* parent = nullptr);

    QStringList getEnabledCheatCodes() override;
    void setupContent() override;
    void lockEnabledCheats() override;
    void saveCheats() override;
    void unlockCheats() override;
    void retranslate() override;

    QList<CustomCheatInputWidget*> inputs() const { return rows.values(); }
    // A game without a ROM checksum has no key of its own: storing under an empty key would take every game's cheats.
    bool hasGameKey() const { return !gameKey.isEmpty(); }

signals:
    void onCheatInputAdded();

public slots:
    void addCheatInput();
    void removeCheatInput(int id);

private:
    bool isGameCheatKey(const QString& key) const;
    void loadCheats();

    int lastId = 0;
    QLabel* emptyLabel = nullptr;
    QPushButton* addButton = nullptr;
    QVBoxLayout* containerLayout = nullptr;
    QWidget* rowContainer = nullptr;
    QMap<int, CustomCheatInputWidget*> rows;
    QSize addIconSize;
    QString gameKey;
};
