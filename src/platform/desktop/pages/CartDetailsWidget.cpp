/*
 * Shows the details of the cartridge in the active device, with its cover art, texts, labels and
 * start button. The constructor creates the widgets, and init then lays them out and connects the
 * signals. Device signals lead to updateMetadata, which takes a snapshot of the cartridge and
 * passes it to the update methods. Cover art is loaded separately: the loader answers through
 * showCoverArt or showCoverArtFailure, and both end in finishArtwork. The theme colour follows the
 * artwork and goes out through onUpdateColor, which also restyles this page.
 */
#include "platform/desktop/pages/CartDetailsWidget.h"

#include "device/Cartridge.h"
#include "device/DeviceBase.h"
#include "device/DeviceController.h"
#include "device/DeviceManager.h"
#include "input/ActionHotkeySettings.h"
#include "input/InputState.h"
#include "platform/common/Emulator.h"
#include "platform/common/GameHost.h"
#include "platform/desktop/pages/ColorExtractor.h"
#include "platform/desktop/pages/CoverArtLoader.h"
#include "platform/desktop/pages/ScoreWidget.h"
#include "platform/desktop/pages/StartControllerButton.h"
#include "platform/desktop/pages/StartControllerWidget.h"
#include "platform/desktop/widgets/AutoWrappingLabel.h"
#include "platform/desktop/widgets/LabelIcon.h"
#include "platform/desktop/widgets/supportlinks.h"
#include "platform/desktop/widgets/uiutil.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "services/VGDB.h"
#include "services/util.h"

#include <QDate>
#include <QDebug>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSpacerItem>
#include <QUrl>
#include <QVBoxLayout>

#include <memory>

namespace {

// The extractor is built on the first call and then reused; C++ initialises a local static exactly
// once.
const ColorExtractor& colorExtractor()
{
    static const ColorExtractor extractor;
    return extractor;
}

} // namespace

// The emulator and the device manager may be null and are checked before use. The host is used
// unchecked, so it must be valid. init has to stay last, because it and its helpers use the
// widgets, layouts and colours set up here.
CartDetailsWidget::CartDetailsWidget(GameHost* host, Emulator* emulator, DeviceManager* deviceManager, QWidget* parent)
    : QWidget(parent), host(host), emulator(emulator), deviceManager(deviceManager)
{
    startControls = new StartControllerWidget(this);
    coverArtLoader = new CoverArtLoader(this);
    connect(coverArtLoader, &CoverArtLoader::onCoverArtLoaded, this, &CartDetailsWidget::showCoverArt);
    connect(coverArtLoader, &CoverArtLoader::onCoverArtFailed, this, &CartDetailsWidget::showCoverArtFailure);
    connect(startControls, &StartControllerWidget::onSettingsRequested, this, &CartDetailsWidget::onSettingsRequested);
    propertiesLayout = new QHBoxLayout();
    metadataLayout = new QVBoxLayout();
    properties = new QWidget(this);
    coverArtWrapper = new QWidget(this);
    coverArtContainer = new QWidget(this);
    const QSize dotSize(10, 10);
    officialLabel = new LabelIcon(QStringLiteral(":/icons/active-dot.svg"), dotSize, this);
    unofficialLabel = new LabelIcon(QStringLiteral(":/icons/warning-dot.svg"), dotSize, this);
    unrecognizedLabel = new LabelIcon(QStringLiteral(":/icons/warning-dot.svg"), dotSize, this);
    readOnlyLabel = new LabelIcon(QStringLiteral(":/icons/inactive-dot.svg"), dotSize, this);
    rewritableLabel = new LabelIcon(QStringLiteral(":/icons/active-dot.svg"), dotSize, this);
    coverArt = new QLabel(this);
    title = new AutoWrappingLabel(this);
    // Has no parent yet because updateTutorial puts it in the column only when it is needed; until
    // a parent adopts it, the destructor has to free it.
    tutorial = new AutoWrappingLabel();
    description = new AutoWrappingLabel(this);
    developer = new QLabel(this);
    score = new ScoreWidget(this);
    tutorialSpacer = new QSpacerItem(10, 10, QSizePolicy::Minimum, QSizePolicy::Fixed);
    defaultThemeColor = QColor(65, 97, 122, 255);
    placeholderPath = QStringLiteral(":/illustrations/cover-art.svg");
    init();
}

CartDetailsWidget::~CartDetailsWidget()
{
    // The base class destructor can no longer reach this class's hideEvent, so a page destroyed
    // while visible must unregister here, or input events could go to a dead object.
    InputState::instance()->removeEventListener(this);
    // The tip and its spacer belong to the column only while a camera cartridge is shown.
    if (metadataLayout->indexOf(tutorialSpacer) < 0)
        delete tutorialSpacer;
    // Once the column has adopted the tip, its parent widget deletes it, even after removeWidget,
    // which takes it out of the layout but leaves the parent set. The spacer is no widget and has
    // no parent, so it is judged by its place in the layout instead.
    if (!tutorial->parent())
        delete tutorial;
}

void CartDetailsWidget::init()
{
    // Without this attribute a QWidget subclass doesn't paint a background given by a style sheet.
    setAttribute(Qt::WA_StyledBackground);
    configureEffects();
    buildOverview(this);
    setupObjectNames();

    StartControllerButton* startButton = startControls->getStartButton();
    // Emitting onUpdateColor therefore restyles this page as well as telling outside listeners.
    // Code that calls setTheme and then emits the same colour applies it twice, which does no
    // harm.
    connect(this, &CartDetailsWidget::onUpdateColor, this, &CartDetailsWidget::setTheme);
    if (emulator) {
        // The cover art makes way while the emulator runs and comes back when it shuts down.
        connect(emulator, &Emulator::onReady, coverArt, &QWidget::hide);
        connect(emulator, &Emulator::onShutdown, coverArt, &QWidget::show);
    }
    connect(startButton, &QPushButton::clicked, this, &CartDetailsWidget::handleStartGameRequest);
    if (emulator) {
        connect(emulator, &Emulator::onReady, startButton, &StartControllerButton::reset);
        connect(emulator, &Emulator::onShutdown, startButton, &StartControllerButton::reset);
    }
    connect(host, &GameHost::onCartridgeDataFailed, startButton, &StartControllerButton::reset);
    // The hotkey shares the slot of the button, so it stops a running read just as a click would.
    connect(ActionHotkeySettings::instance(), &ActionHotkeySettings::playAction, this,
            &CartDetailsWidget::handleStartGameRequest);
    if (emulator) {
        // The vault button follows the auto-saves written during play.
        connect(emulator, &Emulator::onShutdown, this, [this] {
            // The device is looked up at shutdown, not when connecting, because it may have
            // changed since. The shared pointer keeps the cartridge alive while updateVaultPath
            // uses the raw one.
            DeviceBase* device = this->deviceManager ? this->deviceManager->getActiveDevice() : nullptr;
            const Cartridge::ConstPtr cartridge = device ? device->getCartridge() : nullptr;
            if (cartridge)
                updateVaultPath(cartridge.get());
        });
    }
    setupDeviceConnections();
    retranslate();
}

// Without a device manager the page gets no device signals and stays as it was built. The
// controller is fetched once, so these connections belong to the object returned here.
void CartDetailsWidget::setupDeviceConnections()
{
    if (!deviceManager)
        return;
    StartControllerButton* startButton = startControls->getStartButton();
    DeviceController* controller = deviceManager->getDeviceController();
    connect(deviceManager, &DeviceManager::onActiveDeviceChanged, this, &CartDetailsWidget::handleActiveDeviceChange);
    // A new cartridge needs the full refresh, cover art included, hence false.
    connect(controller, &DeviceController::onCartridgeConnected, this, [this] { updateMetadata(false); });
    connect(controller, &DeviceController::onCartridgeConnected, startButton, &StartControllerButton::reset);
    connect(controller, &DeviceController::onCartridgeDisconnected, this,
            &CartDetailsWidget::handleCartridgeDisconnected);
    connect(this, &CartDetailsWidget::onStopReadGame, controller, &DeviceController::stopReadGame);
    connect(controller, &DeviceController::onOperationFail, startButton, &StartControllerButton::reset);
    connect(controller, &DeviceController::onGameInVault, this, &CartDetailsWidget::handleGameInVault);
}

void CartDetailsWidget::setupObjectNames()
{
    uiutil::setObjectAndAccessibleName(this, coverArtWrapper, QStringLiteral("coverArtWrapper"));
    uiutil::setObjectAndAccessibleName(this, coverArtContainer, QStringLiteral("coverArtContainer"));
    uiutil::setObjectAndAccessibleName(this, coverArt, QStringLiteral("coverArt"));
    uiutil::setObjectAndAccessibleName(this, title, QStringLiteral("title"));
    uiutil::setObjectAndAccessibleName(this, developer, QStringLiteral("developer"));
    uiutil::setObjectAndAccessibleName(this, description, QStringLiteral("description"));
    uiutil::setObjectAndAccessibleName(this, tutorial, QStringLiteral("tutorial"));
    uiutil::setObjectAndAccessibleName(this, properties, QStringLiteral("properties"));
}

void CartDetailsWidget::configureEffects()
{
}

// Works from the inside out: the cover panel and the metadata column go side by side into the
// information widget, which is centred and becomes the single item in the page's layout.
void CartDetailsWidget::buildOverview(QWidget* parent)
{
    buildProperties(properties);
    QWidget* panel = createCoverArtLauncherPanel();
    QWidget* metadata = createMetadataWidget();
    QWidget* information = createInformationWidget(panel, metadata);
    QWidget* centered = createCenteredWrapper(information);
    auto* layout = new QVBoxLayout(parent);
    layout->addWidget(centered);
    layout->setContentsMargins(0, 0, 0, 0);
    setupSizePolicy();
}

// The labels start hidden; updateLabels later shows those that fit the cartridge, and cleanup
// hides them again before the next one.
void CartDetailsWidget::buildProperties(QWidget* parent)
{
    propertiesLayout->setContentsMargins(15, 10, 15, 10);
    propertiesLayout->setSpacing(15);
    propertiesLayout->setAlignment(Qt::AlignLeft);
    for (LabelIcon* label : {officialLabel, unofficialLabel, unrecognizedLabel, readOnlyLabel, rewritableLabel}) {
        propertiesLayout->addWidget(label);
        label->hide();
    }
    parent->setLayout(propertiesLayout);
}

QWidget* CartDetailsWidget::createCoverArtLauncherPanel()
{
    auto* panel = new QWidget(this);
    auto* layout = new QVBoxLayout(panel);
    layout->setSpacing(20);
    layout->setContentsMargins(0, 0, 0, 0);
    setupCoverArt(layout);
    auto* launcher = new QWidget(panel);
    buildLauncher(launcher);
    layout->addWidget(launcher);
    return panel;
}

void CartDetailsWidget::buildLauncher(QWidget* parent)
{
    parent->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* layout = new QHBoxLayout(parent);
    layout->setAlignment(Qt::AlignCenter);
    layout->setSpacing(10);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(startControls);
}

// Nests the cover in a container that carries the theme colour, and that in a transparent wrapper.
// The container's 18 pixel margins leave a coloured band around the cover, and its fixed size
// policy makes it follow the picture's size.
void CartDetailsWidget::setupCoverArt(QVBoxLayout* layout)
{
    coverArtWrapper->setAttribute(Qt::WA_StyledBackground);
    coverArtWrapper->setStyleSheet(QStringLiteral("QWidget#coverArtWrapper { background-color: transparent; }"));
    coverArtContainer->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    coverArtContainer->setAttribute(Qt::WA_StyledBackground);
    coverArt->setGraphicsEffect(uiutil::createDropShadowEffect(coverArt, 5, 5, 50, QColor(0, 0, 0, 200)));
    coverArt->setAlignment(Qt::AlignCenter);

    auto* containerLayout = new QVBoxLayout(coverArtContainer);
    containerLayout->addWidget(coverArt, 0, Qt::AlignCenter);
    containerLayout->setContentsMargins(18, 18, 18, 18);
    auto* wrapperLayout = new QVBoxLayout(coverArtWrapper);
    wrapperLayout->addWidget(coverArtContainer, 0, Qt::AlignCenter);
    wrapperLayout->setContentsMargins(0, 0, 20, 0);
    layout->addWidget(coverArtWrapper, 0, Qt::AlignCenter);
    layout->setContentsMargins(0, 0, 0, 0);
}

QWidget* CartDetailsWidget::createMetadataWidget()
{
    auto* widget = new QWidget(this);
    metadataLayout->setContentsMargins(0, 0, 0, 0);
    setupLabels(metadataLayout);
    widget->setLayout(metadataLayout);
    widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return widget;
}

void CartDetailsWidget::setupLabels(QVBoxLayout* layout)
{
    // Replaces the zero margins that createMetadataWidget has just set, leaving 10 pixels to the
    // left of the text.
    layout->setContentsMargins(10, 0, 0, 0);
    // Database text is shown as text; only the description and the tip carry our own links.
    title->setTextFormat(Qt::PlainText);
    developer->setTextFormat(Qt::PlainText);
    // The casts give the list a single element type; the range loop can't deduce one from a mix of
    // label classes.
    for (QLabel* label : {static_cast<QLabel*>(title), developer, static_cast<QLabel*>(description)}) {
        label->setCursor(Qt::IBeamCursor);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    for (QLabel* label : {description, tutorial}) {
        label->setTextFormat(Qt::RichText);
        label->setOpenExternalLinks(true);
        // Adds to the flags instead of replacing them, so the description stays selectable as well
        // as having clickable links.
        label->setTextInteractionFlags(label->textInteractionFlags() | Qt::LinksAccessibleByMouse);
    }
    layout->addWidget(title);
    layout->addWidget(createMetadataLineWidget());
    layout->addWidget(properties);
    layout->addSpacerItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Fixed));
    layout->addWidget(description);
    layout->setAlignment(Qt::AlignVCenter);
}

QWidget* CartDetailsWidget::createMetadataLineWidget()
{
    auto* line = new QWidget(this);
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(developer);
    layout->addWidget(score);
    // The stretch takes the spare width, which keeps the developer and the score together on the
    // left.
    layout->addStretch();
    return line;
}

QWidget* CartDetailsWidget::createInformationWidget(QWidget* coverArtLauncherPanel, QWidget* metadataWidget)
{
    auto* widget = new QWidget(this);
    auto* layout = new QHBoxLayout(widget);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(coverArtLauncherPanel);
    layout->addWidget(metadataWidget);
    // Pins both the minimum and the maximum width, so the Expanding policy below can't widen the
    // block; the stretches in createCenteredWrapper absorb the rest of the window.
    widget->setFixedWidth(informationWidth);
    widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return widget;
}

QWidget* CartDetailsWidget::createCenteredWrapper(QWidget* widget)
{
    auto* wrapper = new QWidget(this);
    auto* layout = new QHBoxLayout(wrapper);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    layout->addWidget(widget);
    layout->addStretch();
    return wrapper;
}

void CartDetailsWidget::setupSizePolicy()
{
    properties->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    developer->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    score->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// The labels hold selectable text, and a QLabel drops its selection when it loses focus. A left
// click on the page background thus deselects the text. The event still goes on to the base class.
void CartDetailsWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        for (QWidget* widget : {static_cast<QWidget*>(title), static_cast<QWidget*>(developer),
                                static_cast<QWidget*>(description), static_cast<QWidget*>(tutorial)})
            widget->clearFocus();
    }
    QWidget::mousePressEvent(event);
}

// Runs when another device becomes active or none is left, in which case newDevice is null. With a
// connected cartridge the page starts from the default theme and is fully refreshed; otherwise
// listeners hear that the cartridge is missing and the theme turns dark grey.
void CartDetailsWidget::handleActiveDeviceChange(DeviceBase* oldDevice, DeviceBase* newDevice)
{
    Q_UNUSED(oldDevice);
    // Has to come before updateMetadata, since updateCoverArt asks the loader for its last URL to
    // decide whether to load at all.
    coverArtLoader->forget();
    artworkProcessed = false;
    const Cartridge::ConstPtr cartridge = newDevice ? newDevice->getCartridge() : nullptr;
    if (cartridge && cartridge->isConnected) {
        setTheme(defaultThemeColor);
        updateMetadata(false);
        startControls->getStartButton()->enable();
        return;
    }
    emit onCartidgeMissing();
    setTheme(QColor(40, 40, 40));
    emit onUpdateColor(QColor(40, 40, 40));
}

// Needs no setTheme call of its own, because the emitted colour comes back to setTheme through the
// connection made in init.
void CartDetailsWidget::handleCartridgeDisconnected()
{
    coverArtLoader->forget();
    emit onCartidgeMissing();
    emit onUpdateColor(QColor(QStringLiteral("#bbbbbb")));
}

// A report that arrives while the page is hidden is dropped, so the button keeps its state.
void CartDetailsWidget::handleGameInVault(bool isGameInVault)
{
    if (!isVisible())
        return;
    StartControllerButton* startButton = startControls->getStartButton();
    if (isGameInVault)
        startButton->disable();
    else
        startButton->toggle();
}

void CartDetailsWidget::handleDeviceSwitching()
{
    startControls->getStartButton()->disable();
}

// Fills the page from the active device's cartridge. With translationEvent true, just the wording
// is redone, and the cover art and vault target are left alone. Without a cartridge nothing
// changes, so the previous content stays until another signal replaces it.
void CartDetailsWidget::updateMetadata(bool translationEvent)
{
    DeviceBase* device = deviceManager ? deviceManager->getActiveDevice() : nullptr;
    // The snapshot keeps the cartridge alive while the page reads it, whatever the reader's thread does meanwhile.
    const Cartridge::ConstPtr cartridge = device ? device->getCartridge() : nullptr;
    if (!cartridge)
        return;
    if (!translationEvent) {
        // Must run before updateLabels, which shows labels but hides none. Otherwise the labels of
        // a flashcart would remain beside those of the official cartridge inserted after it.
        cleanup();
        updateCoverArt(cartridge.get());
        updateVaultPath(cartridge.get());
    }
    updateTitle(cartridge.get());
    updateDescription(cartridge.get());
    updateDeveloper(cartridge.get());
    updateLabels(cartridge.get());
    updateTutorial(cartridge.get());
    score->show();
    score->setScore(cartridge->rating);
}

void CartDetailsWidget::cleanup()
{
    title->clear();
    description->clear();
    developer->clear();
    score->clear();
    score->hide();
    for (LabelIcon* label : {officialLabel, unofficialLabel, unrecognizedLabel, readOnlyLabel, rewritableLabel})
        label->hide();
}

// Returns the translated title and description, in that order. Both are empty without a ROM hash
// or when the language is English, and the callers then fall back to the cartridge's own text.
QPair<QString, QString> CartDetailsWidget::lookupTranslation(const Cartridge* cartridge) const
{
    if (!cartridge || cartridge->romHashMD5.isEmpty())
        return {};
    const int language = SettingsStore::instance()->getInt(SettingsKeys::TESSIK_LANGUAGE, 0);
    const QString code = util::languageCode(language);
    if (code == QLatin1String("en"))
        return {};
    return VGDB::instance()->getTranslatedText(cartridge->romHashMD5, code);
}

void CartDetailsWidget::updateTitle(const Cartridge* cartridge)
{
    if (!cartridge) {
        qWarning() << "Cartridge pointer is null in updateTitle";
        return;
    }
    QString text = lookupTranslation(cartridge).first;
    // The title is taken from the translation, then from the cartridge's name, and at last from a
    // fixed text, so the label isn't left blank.
    if (text.isEmpty())
        text = cartridge->name;
    if (text.isEmpty())
        text = tr("Unknown title");
    title->setText(text);
}

// Builds rich text, so whatever comes from the database or a translation is escaped first. When
// there is no description, the fallback message is escaped too and just the link is added as real
// markup.
void CartDetailsWidget::updateDescription(const Cartridge* cartridge)
{
    if (!cartridge) {
        qWarning() << "Cartridge pointer is null in updateDescription";
        return;
    }
    QString text = lookupTranslation(cartridge).second;
    if (text.isEmpty())
        text = cartridge->description;
    QString markup;
    if (text.isEmpty()) {
        markup = tr("The description of this cartridge can’t be displayed since it’s not in our database. You can use "
                    "the link below to open a ticket and we’ll add the game info to the database. Please feel free to "
                    "contact us even if it’s a homebrew game you made if you’d like to have your artwork displayed "
                    "here.")
                     .toHtmlEscaped() +
                 QStringLiteral("<br><br><a style='color: white' href='%1'>").arg(supportlinks::submitGameArticle()) +
                 tr("Submit cartridge information").toHtmlEscaped() + QStringLiteral("</a>");
    } else {
        // Cutting before escaping makes the limit count readable characters and can't split an
        // entity such as &amp; in the middle. The three dots come on top of the limit.
        if (text.size() > descriptionMaxLength)
            text = text.left(descriptionMaxLength) + QStringLiteral("...");
        markup = text.toHtmlEscaped();
    }
    // replace doesn't scan the text it has inserted, so a %0 inside the description stays as
    // typed.
    description->setText(QStringLiteral("<p style='line-height: 120%'>%0</p>").replace(QLatin1String("%0"), markup));
}

// Turns a database date into display text. The all-zero date means unreleased, an x in the year
// stands for an unknown digit, and an empty or unreadable date gives an empty string, which
// updateDeveloper leaves out.
QString CartDetailsWidget::formatReleaseDate(const QString& date)
{
    if (date == QLatin1String("0000-00-00"))
        return tr("Unreleased");
    const qsizetype x = date.indexOf(QLatin1Char('x'));
    // Keeps the digits before the first x and pads them to three: 199x gives 199 and then 1990s,
    // while 19xx gives 19, padded to 190, and then 1900s.
    if (x >= 0)
        return date.left(x).leftJustified(3, QLatin1Char('0')) + QStringLiteral("0s");
    const QDate parsed = QDate::fromString(date, QStringLiteral("yyyy-MM-dd"));
    if (!parsed.isValid())
        return QString();
    // For example, 1998-09-30 becomes September 1998 in an English locale; the day is dropped.
    return QLocale().toString(parsed, QStringLiteral("MMMM yyyy"));
}

void CartDetailsWidget::updateDeveloper(const Cartridge* cartridge)
{
    if (!cartridge) {
        qWarning() << "Cartridge pointer is null in updateDeveloper";
        return;
    }
    QString text = cartridge->developer;
    if (text.isEmpty())
        text = tr("Unknown developer");
    const QString released = formatReleaseDate(cartridge->date);
    // Passing both values in one arg call fills the places in a single pass, so a %2 within the
    // developer's name isn't mistaken for the marker of the date.
    if (!released.isEmpty())
        text = QStringLiteral("%1 · %2").arg(text, released);
    developer->setText(text);
}

// Being a flashcart decides first: it shows as unofficial and rewritable, whatever isUnrecognized
// says. Other cartridges show as official or unrecognized, and as read-only. Labels are never
// hidden here, so a full refresh relies on cleanup.
void CartDetailsWidget::updateLabels(const Cartridge* cartridge)
{
    if (!cartridge) {
        qWarning() << "Cartridge pointer is null in updateLabels";
        return;
    }
    if (cartridge->isFlashcart) {
        unofficialLabel->show();
        rewritableLabel->show();
        return;
    }
    if (cartridge->isUnrecognized)
        unrecognizedLabel->show();
    else
        officialLabel->show();
    readOnlyLabel->show();
}

// Whether the tip is in the layout serves as the state, so repeated calls for the same kind of
// cartridge add nothing twice. A null cartridge changes nothing.
void CartDetailsWidget::updateTutorial(const Cartridge* cartridge)
{
    const bool present = metadataLayout->indexOf(tutorial) >= 0;
    if (cartridge && cartridge->isCamera && !present) {
        metadataLayout->addSpacerItem(tutorialSpacer);
        metadataLayout->addWidget(tutorial);
        tutorial->show();
    } else if (cartridge && !cartridge->isCamera && present) {
        // Removing a widget from a layout doesn't hide it, so hide is needed below or the tip
        // would stay at its old position. removeItem hands the spacer back to this class, which
        // can add it again or delete it in the destructor.
        metadataLayout->removeWidget(tutorial);
        metadataLayout->removeItem(tutorialSpacer);
        tutorial->hide();
    }
}

// Runs on a full refresh and again after the emulator shuts down, but not on a language change,
// since the file name doesn't depend on the language.
void CartDetailsWidget::updateVaultPath(const Cartridge* cartridge)
{
    if (!cartridge) {
        qWarning() << "Cartridge pointer is null in updateVaultPath";
        return;
    }
    startControls->setVaultTarget(cartridge->extensionlessFilename);
}

QDir CartDetailsWidget::getCacheDir()
{
    return coverArtLoader->getCacheDir();
}

QPixmap CartDetailsWidget::placeholderCoverArt() const
{
    // QIcon may return a pixmap of another size than requested, so the image is scaled again to
    // fit the same box as a loaded cover.
    const QPixmap rendered = QIcon(placeholderPath).pixmap(QSize(coverWidth, coverHeight));
    const QImage scaled =
        rendered.toImage().scaled(coverWidth, coverHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return roundCoverArt(scaled);
}

// Copies the image through a rounded clip path. A null image gives a null pixmap and returns
// early, because a painter can't start on an image without pixels.
QPixmap CartDetailsWidget::roundCoverArt(const QImage& image) const
{
    QImage rounded(image.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels; clearing it leaves the corners outside the clip
    // see-through.
    rounded.fill(Qt::transparent);
    if (image.isNull())
        return QPixmap::fromImage(rounded);
    QPainter painter(&rounded);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rounded.rect()), coverCornerRadius, coverCornerRadius, Qt::AbsoluteSize);
    painter.setClipPath(path);
    painter.drawImage(0, 0, image);
    // Finishes painting before the image is read for the pixmap.
    painter.end();
    return QPixmap::fromImage(rounded);
}

// Shows the placeholder with the default theme while the real cover loads. If load returns false,
// no picture is awaited, so the artwork is declared finished at once with the placeholder in
// place.
void CartDetailsWidget::updateCoverArt(const Cartridge* cartridge)
{
    if (!cartridge) {
        qWarning() << "Cartridge pointer is null in updateCoverArt";
        return;
    }
    const QUrl url(cartridge->getCoverArtUrl(), QUrl::TolerantMode);
    const QString text = url.toString();
    const QString lastCoverArtUrl = coverArtLoader->getLastCoverArtUrl();
    // The same cover stays as it is, and no signal is emitted. The check for an empty URL keeps
    // two cartridges without art from counting as a match, so the second one still gets the
    // placeholder.
    if (!lastCoverArtUrl.isEmpty() && lastCoverArtUrl == text)
        return;
    coverArt->setPixmap(placeholderCoverArt());
    setTheme(defaultThemeColor);
    coverArtContainer->show();
    if (!coverArtLoader->load(url)) {
        emit onUpdateColor(defaultThemeColor);
        finishArtwork();
    }
}

void CartDetailsWidget::processServerResponse(QNetworkReply* response)
{
    coverArtLoader->processServerResponse(response);
}

// Puts the placeholder back and reports the artwork as finished, so that listeners waiting for
// onArtworkProcessed go on after a failed load too.
void CartDetailsWidget::showCoverArtFailure()
{
    coverArt->setPixmap(placeholderCoverArt());
    setTheme(defaultThemeColor);
    emit onUpdateColor(defaultThemeColor);
    finishArtwork();
}

// Fits the cover into its box, picks a theme colour, and then shows the picture and announces the
// colour. The aspect ratio is kept, so one side may come out shorter than the box. A null image
// skips the scaling.
void CartDetailsWidget::showCoverArt(const QImage& loaded)
{
    QImage image = loaded;
    if (!image.isNull())
        image = image.scaled(coverWidth, coverHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);

    DeviceBase* device = deviceManager ? deviceManager->getActiveDevice() : nullptr;
    const Cartridge::ConstPtr cartridge = device ? device->getCartridge() : nullptr;
    const QString recordColor = cartridge ? cartridge->themeColor : QString();
    QColor color;
    // The cartridge's own theme colour wins if Qt can parse it; an empty or malformed one falls
    // back to a colour taken from the scaled picture.
    if (!recordColor.isEmpty() && QColor::isValidColorName(recordColor))
        color = QColor(recordColor);
    else
        color = calculateAverageColor(QPixmap::fromImage(image));
    setTheme(color);
    coverArt->setPixmap(roundCoverArt(image));
    emit onUpdateColor(color);
    finishArtwork();
}

// Common end of a loaded cover, a failed one and one that wasn't requested. The flag is set before
// the signal, so that slots called directly by it already find the artwork marked as processed.
void CartDetailsWidget::finishArtwork()
{
    artworkProcessed = true;
    emit onArtworkProcessed();
    coverArtContainer->show();
}

// Picks the dominant colour, with a crop that depends on the device: GB sets the left boundary to
// 0.2 and N64 the right one to 0.1. Other devices, or none, use the default CropBoundaries.
QColor CartDetailsWidget::calculateAverageColor(QPixmap pixmap)
{
    CropBoundaries boundaries;
    DeviceBase* device = deviceManager ? deviceManager->getActiveDevice() : nullptr;
    if (device) {
        const QString shortName = device->getShortProductName();
        if (shortName == QLatin1String("GB"))
            boundaries.left = 0.2;
        else if (shortName == QLatin1String("N64"))
            boundaries.right = 0.1;
    }
    return colorExtractor().extractDominantColor(pixmap, boundaries);
}

// Applies the colour to the band around the cover and to the start controls. It emits nothing, so
// it can serve as the slot of onUpdateColor without looping.
void CartDetailsWidget::setTheme(QColor color)
{
    coverArtWrapper->setStyleSheet(QStringLiteral("QWidget#coverArtWrapper {background-color: transparent;}"));
    // The selector names one object; a bare QWidget rule would also give the cover label inside
    // the background and the rounded corners. HexRgb drops the alpha value, so the default colour
    // (65, 97, 122, 255) is written as #41617a.
    coverArtContainer->setStyleSheet(QStringLiteral("QWidget#coverArtContainer {background-color: %1; border-radius: "
                                                    "10px;}")
                                         .arg(color.name(QColor::HexRgb)));
    startControls->setTheme(color);
}

// Shared by the button, the play hotkey and onInputEvent. When the button isn't in its start
// state, the request means stop, and the read is cancelled through onStopReadGame.
void CartDetailsWidget::handleStartGameRequest()
{
    StartControllerButton* startButton = startControls->getStartButton();
    if (!startControls->isStartState()) {
        emit onStopReadGame();
        return;
    }
    if (host->isCoreLoaded()) {
        // Disabled while the emulator starts up; the connections made in init reset the button on
        // onReady, on onShutdown or when the cartridge data fails.
        startButton->disable();
        if (emulator)
            emulator->initialize();
        return;
    }
    // Without a core nothing will start and no later signal would restore the button, so it is
    // reset here before the host reports the problem.
    startButton->reset();
    host->reportCoreNotLoaded();
}

// Ignores events that are already handled, other keys, blocked input and a hidden page. The event
// is passed by value, so nothing done here marks it as handled for other listeners.
void CartDetailsWidget::onInputEvent(InputEvent event)
{
    if (event.handled || event.sdlKey != 6 || InputState::instance()->isUIInputBlocked() == 1 || !isVisible())
        return;
    handleStartGameRequest();
}

void CartDetailsWidget::showEvent(QShowEvent* event)
{
    // Paired with the removal in hideEvent, so the page listens for input while it is shown.
    InputState::instance()->addEventListener(this);
    QWidget::showEvent(event);
}

void CartDetailsWidget::hideEvent(QHideEvent* event)
{
    InputState::instance()->removeEventListener(this);
    QWidget::hideEvent(event);
}

// Sets the fixed texts. Those that depend on the cartridge come from updateMetadata, so a language
// change needs both calls.
void CartDetailsWidget::retranslate()
{
    officialLabel->setText(tr("Official cartridge"));
    unofficialLabel->setText(tr("Unofficial cartridge"));
    unrecognizedLabel->setText(tr("Unrecognized cartridge"));
    readOnlyLabel->setText(tr("Read-only cartridge"));
    rewritableLabel->setText(tr("Rewritable cartridge"));
    tutorial->setText(tr("Tip: Learn how to use your GB Camera as a webcam") +
                      QStringLiteral(" <a style='color:white;' href='%1'>").arg(supportlinks::cameraWebcamArticle()) +
                      tr("with this tutorial") + QStringLiteral("</a>."));
}

void CartDetailsWidget::changeEvent(QEvent* event)
{
    if (event->type() != QEvent::LanguageChange) {
        QWidget::changeEvent(event);
        return;
    }
    retranslate();
    // Reads the theme in use back from the container, so that a language change keeps the colour
    // taken from the cover. An invalid or transparent colour is replaced by the default.
    QColor color = coverArtContainer->palette().color(QPalette::Window);
    if (!color.isValid() || color == QColor(Qt::transparent))
        color = defaultThemeColor;
    // Passing true keeps the cover art and the vault target and redoes the texts in the new
    // language.
    updateMetadata(true);
    setTheme(color);
}
