/*
 * Declares a settings page built around one product ID. The core cards sit in a map under string
 * keys, while two separate pointers mark the active card and the custom card. Other code reads
 * this state through the inline getters, and changes arrive through the slots that enable, load,
 * remove, save and restore. The catalogue keeps one list of cores per product ID.
 */
#pragma once

#include "platform/desktop/settings/CoreInfo.h"
#include "services/VidPidPairs.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QWidget>

#include <memory>

// These widgets appear here only as pointers, so their names are enough; CoreInfo.h and
// VidPidPairs.h are included because members and parameters use their nested types and values.
class AutoWrappingLabel;
class CoreCardWidget;
class QLabel;
class QVBoxLayout;
class ScrollAreaWidget;
class SettingsWindowButtonGroup;

// The page that chooses the libretro core of the active reader's model and keeps the choice in three settings keys.
class CoreSelectorScreen : public QWidget
{
    Q_OBJECT

public:
    CoreSelectorScreen(const VidPidPairs::Pid& productId, QWidget* parent = nullptr);
    ~CoreSelectorScreen() override;

    // Null until a card has been made active, so callers have to check the result.
    CoreCardWidget* getActiveCore() const { return activeCard; }
    CoreCardWidget* getCustomCard() const { return customCard; }
    // Refers to the live map, so it stays valid only as long as the screen does. Iteration follows
    // the string keys, not the order on the page.
    const QMap<QString, CoreCardWidget*>& getCards() const { return cards; }
    // The catalogue cards in the order shown, then the custom card.
    QList<CoreCardWidget*> getCardsInOrder() const;
    SettingsWindowButtonGroup* getButtonGroup() const { return buttonGroup; }
    VidPidPairs::Pid getProductId() const { return productId; }
    QString getDefaultCorePath() const;

signals:
    void onSave();

public slots:
    void save();
    void restoreDefaults();
    void enableCore(CoreCardWidget* coreCardWidget);
    void loadCustomCore();
    void handleCustomCoreRemoved(CoreCardWidget* coreCardWidget, QString removedPath);

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void setupLayout();
    void retranslate();
    void loadActiveCore();
    void scanCustomCores();
    bool isInCustomFolder(const QString& path) const;
    bool isBuiltInCore(const QString& path) const;
    static QString coreNameOf(const QString& path);

    VidPidPairs::Pid productId;
    QString productIdText;
    QString activeCoreKey;
    QString customCoreKey;
    QString supportedPlatformsKey;
    QVBoxLayout* mainLayout = nullptr;
    QWidget* headerDecoration = nullptr;
    QLabel* headerTitle = nullptr;
    AutoWrappingLabel* headerDescription = nullptr;
    CoreCardWidget* activeCard = nullptr;
    CoreCardWidget* customCard = nullptr;
    ScrollAreaWidget* scrollArea = nullptr;
    SettingsWindowButtonGroup* buttonGroup = nullptr;
    QMap<QString, CoreCardWidget*> cards;
    QString pendingRemovedPath;
    QMap<VidPidPairs::Pid, QString> defaultCoreNames;
    QList<CoreInfo> gbCores;
    QList<CoreInfo> snCores;
    QList<CoreInfo> n64Cores;
    QMap<VidPidPairs::Pid, QList<CoreInfo>> catalogue;
    // Owned by the screen and freed with it, unlike the plain widget pointers above.
    std::unique_ptr<CoreInfo> customInfo;
};
