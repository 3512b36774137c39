/*
 * Presents a core through a CoreInfo that the card points to but does not own. Path, features and
 * systems are read from that CoreInfo at each call, so the card and the screen's catalogue see the
 * same values. The card reports to the screen with signals that carry the card itself; the screen
 * then decides which card is the active one and when the settings are stored. Download results
 * come in through slots that mirror the downloader's signals.
 */
#pragma once

#include "platform/desktop/settings/CoreInfo.h"
#include "services/VidPidPairs.h"

#include <QWidget>

class ClickableLabel;
class CoreDownloader;
class CoreFeaturesWidget;
class CoreSelectorScreen;
class CoreSystemsWidget;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSvgWidget;
class QVBoxLayout;

// One core on the core selector: its name and controls above a panel of the systems and features it supports.
class CoreCardWidget : public QWidget
{
    Q_OBJECT

public:
    CoreCardWidget(const VidPidPairs::Pid& productId, CoreSelectorScreen* parent, CoreInfo* info);

    void loadCustomCore();
    // The screen keeps one card active at a time: its enableCore answers onActive by calling
    // setActive(false) on the other cards.
    void setActive(bool on);
    void setCustom(bool on);
    void setCapabilitiesVisible(bool show);
    void updateCustomButtons();

    void setTitle(const QString& text);
    void setDescription(const QString& text);
    void setOfficiallySupported(bool on) { officiallySupported = on; }
    bool isOfficiallySupported() const { return officiallySupported; }
    bool isCustom() const { return custom; }
    bool isActive() const { return active; }
    bool isCollapsed() const { return collapsed; }
    // Needs both the flag and a path: the custom card starts with an empty path, and a catalogue
    // card with a file is still not custom.
    bool hasCustomCore() const { return custom && !info->getPath().isEmpty(); }
    // Writes into the shared CoreInfo, so the screen's catalogue entry changes with it; labels and
    // buttons are not touched here.
    void setCorePath(const QString& path) { info->setPath(path); }
    QString getCorePath() const { return info->getPath(); }
    QList<CoreInfo::Feature> getFeatures() const { return info->getFeatures(); }
    // The cast loses nothing, since the five system flags add up to 31 at most. A core for
    // GameBoy, GameBoyColor and GameBoyAdvance gives 1 | 2 | 4 = 7.
    quint8 getSupportedSystemsMask() const { return static_cast<quint8>(info->getSystemsMask()); }
    QPushButton* getEnableButton() const { return enableButton; }
    QPushButton* getBrowseButton() const { return browseButton; }
    QPushButton* getRemoveButton() const { return removeButton; }
    QPushButton* getDropDownButton() const { return dropDownButton; }
    ClickableLabel* getLearnMoreLabel() const { return learnMoreLabel; }
    QWidget* getStatusWidget() const { return statusWidget; }
    QWidget* getBaseInfoWidget() const { return baseInfoWidget; }
    QWidget* getCapabilitiesInfoWidget() const { return capabilitiesInfoWidget; }
    CoreSystemsWidget* getSystemsWidget() const { return systemsWidget; }
    CoreFeaturesWidget* getFeaturesWidget() const { return featuresWidget; }
    CoreDownloader* getDownloader() const { return downloader; }
    QLabel* getTitleLabel() const { return titleLabel; }
    QLabel* getDescriptionLabel() const { return descriptionLabel; }

    static QString collapsedIconPath() { return QStringLiteral(":/icons/drop-down-arrow-closed.svg"); }
    static QString expandedIconPath() { return QStringLiteral(":/icons/drop-down-arrow-open.svg"); }

signals:
    void onActive(CoreCardWidget* card);
    // The path travels with the signal because the screen remembers the file until save deletes it
    // or hiding the screen puts it back.
    void onRemoved(CoreCardWidget* card, QString removedPath);
    void onCustomCoreLoaded(CoreCardWidget* card);

public slots:
    void toggleCapabilitiesInfoWidget();
    void downloadStarted();
    // The downloader signals success or failure first and the finish after it, and its
    // isDownloading() stays true until just before the finish.
    void downloadSucceded(QString path);
    void downloadFailed(QString message);
    void downloadFinished();
    void removeCustomCore();
    void retranslate();

protected:
    void changeEvent(QEvent* event) override;

private:
    void setupLayout();
    void setupConnections();

    QVBoxLayout* mainLayout = nullptr;
    QVBoxLayout* titleLayout = nullptr;
    QWidget* titleContainer = nullptr;
    QLabel* titleLabel = nullptr;
    QLabel* descriptionLabel = nullptr;
    QHBoxLayout* baseInfoLayout = nullptr;
    QWidget* baseInfoWidget = nullptr;
    ClickableLabel* learnMoreLabel = nullptr;
    QPushButton* dropDownButton = nullptr;
    QSvgWidget* separator = nullptr;
    QHBoxLayout* statusLayout = nullptr;
    QWidget* statusWidget = nullptr;
    QSvgWidget* statusIcon = nullptr;
    QLabel* statusLabel = nullptr;
    QPushButton* enableButton = nullptr;
    QPushButton* browseButton = nullptr;
    QPushButton* removeButton = nullptr;
    QVBoxLayout* rightSideLayout = nullptr;
    QWidget* rightSideWidget = nullptr;
    QHBoxLayout* capabilitiesLayout = nullptr;
    QWidget* capabilitiesInfoWidget = nullptr;
    CoreSystemsWidget* systemsWidget = nullptr;
    CoreFeaturesWidget* featuresWidget = nullptr;
    // Points into the screen's catalogue list, or to its customInfo for the custom card, so that
    // object must not move while the card uses it.
    CoreInfo* info = nullptr;
    CoreDownloader* downloader = nullptr;
    QString lastCorePath;
    VidPidPairs::Pid productId;
    bool active = false;
    bool collapsed = false;
    bool custom = false;
    bool officiallySupported = false;
    // Both styles are bare rule blocks and need a selector in front. The expanded one squares the
    // bottom corners.
    const QString expandedStyle = QStringLiteral("{border-bottom-left-radius: 0px; border-bottom-right-radius: 0px; "
                                                 "border-top-left-radius: 5px; border-top-right-radius: 5px;}");
    const QString collapsedStyle = QStringLiteral("{border-radius: 5px;}");
};
