/*
 * Declares a widget that presents one cartridge at a time. The update methods each take the
 * cartridge as a const pointer, so one display part can be refreshed without the others, while
 * updateMetadata takes no cartridge. Input arrives from three sides: slots, Qt event overrides and
 * the InputEventListener callback. Results leave through signals, which carry no pointer to the
 * page's internals. The child widgets, sizes and artwork flag are state shared by these methods.
 */
#pragma once

#include "input/InputEventListener.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QPair>
#include <QPixmap>
#include <QString>
#include <QWidget>

// Forward declarations are enough because the header uses these types only through pointers; a
// source file that calls into one of them has to include its full definition.
class AutoWrappingLabel;
class Cartridge;
class CoverArtLoader;
class DeviceBase;
class DeviceManager;
class Emulator;
class GameHost;
class LabelIcon;
class QHBoxLayout;
class QLabel;
class QNetworkReply;
class QSpacerItem;
class QVBoxLayout;
class ScoreWidget;
class StartControllerWidget;

// The game launcher page: the inserted cartridge's cover, details and start controls. It decides the theme colour of
// each cartridge and announces it with onUpdateColor. GUI thread only.
class CartDetailsWidget : public QWidget, public InputEventListener
{
    Q_OBJECT

public:
    CartDetailsWidget(GameHost* host, Emulator* emulator, DeviceManager* deviceManager, QWidget* parent = nullptr);
    ~CartDetailsWidget() override;

    bool isArtworkProcessed() const { return artworkProcessed; }
    // Hands out the page's own pointer, not a copy: the page keeps using it, so a caller must not
    // delete it. It is null while no panel has been assigned.
    QWidget* getPropertiesWidget() const { return properties; }
    StartControllerWidget* getStartControllerWidget() const { return startControls; }

    QPair<QString, QString> lookupTranslation(const Cartridge* cartridge) const;
    // Static: the result can depend on the argument but not on the cartridge or labels of a
    // particular page.
    static QString formatReleaseDate(const QString& date);

signals:
    void onUpdateColor(QColor color);
    void onCartidgeMissing();
    void onStopReadGame();
    void onArtworkProcessed();
    void onSettingsRequested();

public slots:
    // The methods from here to onInputEvent are registered as slots, so a connection or a call by
    // name may reach them as well as a direct call. Look for both before renaming one.
    void init();
    void updateMetadata(bool translationEvent = false);
    void cleanup();
    void handleStartGameRequest();
    void updateCoverArt(const Cartridge* cartridge);
    void updateTitle(const Cartridge* cartridge);
    void updateDescription(const Cartridge* cartridge);
    void updateDeveloper(const Cartridge* cartridge);
    void updateLabels(const Cartridge* cartridge);
    void updateVaultPath(const Cartridge* cartridge);
    void setTheme(QColor color);
    void handleDeviceSwitching();
    QDir getCacheDir();
    void processServerResponse(QNetworkReply* response);
    QWidget* createCoverArtLauncherPanel();
    QWidget* createMetadataWidget();
    QWidget* createInformationWidget(QWidget* coverArtLauncherPanel, QWidget* metadataWidget);
    QWidget* createCenteredWrapper(QWidget* widget);
    QWidget* createMetadataLineWidget();
    void buildOverview(QWidget* parent);
    void buildLauncher(QWidget* parent);
    void buildProperties(QWidget* parent);
    void configureEffects();
    void setupCoverArt(QVBoxLayout* layout);
    void setupLabels(QVBoxLayout* layout);
    void setupSizePolicy();
    void handleActiveDeviceChange(DeviceBase* oldDevice, DeviceBase* newDevice);
    QColor calculateAverageColor(QPixmap pixmap);
    void onInputEvent(InputEvent event) override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // QImage goes in and QPixmap comes out; a pixmap belongs to the GUI thread.
    QPixmap roundCoverArt(const QImage& image) const;
    QPixmap placeholderCoverArt() const;
    void finishArtwork();
    void updateTutorial(const Cartridge* cartridge);
    void setupObjectNames();
    void setupDeviceConnections();
    void retranslate();
    void handleCartridgeDisconnected();
    void handleGameInVault(bool isGameInVault);
    void showCoverArt(const QImage& image);
    void showCoverArtFailure();

    GameHost* host = nullptr;
    Emulator* emulator = nullptr;
    DeviceManager* deviceManager = nullptr;
    StartControllerWidget* startControls = nullptr;
    CoverArtLoader* coverArtLoader = nullptr;
    QHBoxLayout* propertiesLayout = nullptr;
    QVBoxLayout* metadataLayout = nullptr;
    QWidget* properties = nullptr;
    QWidget* coverArtWrapper = nullptr;
    QWidget* coverArtContainer = nullptr;
    LabelIcon* officialLabel = nullptr;
    LabelIcon* unofficialLabel = nullptr;
    LabelIcon* unrecognizedLabel = nullptr;
    LabelIcon* readOnlyLabel = nullptr;
    LabelIcon* rewritableLabel = nullptr;
    QLabel* coverArt = nullptr;
    AutoWrappingLabel* title = nullptr;
    AutoWrappingLabel* tutorial = nullptr;
    AutoWrappingLabel* description = nullptr;
    QLabel* developer = nullptr;
    ScoreWidget* score = nullptr;
    // A spacer is a layout item, not a QObject, so no parent widget deletes it; the layout it is
    // added to does.
    QSpacerItem* tutorialSpacer = nullptr;
    // A default-constructed QColor is invalid, so this has to be assigned before it is used as a
    // colour.
    QColor defaultThemeColor;
    QString placeholderPath;
    int descriptionMaxLength = 500;
    int coverWidth = 300;
    int coverHeight = 300;
    int coverCornerRadius = 10;
    int informationWidth = 1000;
    bool artworkProcessed = false;
};
