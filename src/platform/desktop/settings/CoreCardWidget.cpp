/*
 * Shows one emulation core as a card that can be enabled, downloaded or, for a custom core,
 * browsed for and removed. Enable goes through downloadStarted, which either activates the card at
 * once or starts the downloader, whose signals lead back to activation or an alert. Browse copies
 * the chosen file into the custom cores folder and then activates the card. The path in the shared
 * CoreInfo is set before activation, so listeners to onActive find it in place. Modal dialogs run
 * nested event loops in which the card may be deleted, so code after them must check before
 * touching members.
 */
#include "platform/desktop/settings/CoreCardWidget.h"

#include "emulation/CoreLibrary.h"
#include "platform/desktop/settings/CoreDownloader.h"
#include "platform/desktop/settings/CoreFeaturesWidget.h"
#include "platform/desktop/settings/CoreSelectorScreen.h"
#include "platform/desktop/settings/CoreSystemsWidget.h"
#include "platform/desktop/widgets/ClickableLabel.h"
#include "platform/desktop/widgets/GenericAlertBox.h"
#include "platform/desktop/widgets/uiutil.h"
#include "services/Paths.h"
#include "services/util.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QSvgWidget>
#include <QVBoxLayout>

// The info pointer must not be null: it is read here for the downloader's URL and again in
// setupLayout. The layouts are created without a parent and get their owners when setupLayout
// installs them.
CoreCardWidget::CoreCardWidget(const VidPidPairs::Pid& productId, CoreSelectorScreen* parent, CoreInfo* info)
    : QWidget(parent), mainLayout(new QVBoxLayout), titleLayout(new QVBoxLayout), titleContainer(new QWidget(this)),
      titleLabel(new QLabel(this)), descriptionLabel(new QLabel(this)), baseInfoLayout(new QHBoxLayout),
      baseInfoWidget(new QWidget(this)), learnMoreLabel(new ClickableLabel(this)),
      dropDownButton(new QPushButton(this)),
      separator(new QSvgWidget(QStringLiteral(":/icons/vertical-separator-tall.svg"), this)),
      statusLayout(new QHBoxLayout), statusWidget(new QWidget(this)),
      statusIcon(new QSvgWidget(QStringLiteral(":/icons/active-dot.svg"), this)), statusLabel(new QLabel(this)),
      enableButton(new QPushButton(this)), browseButton(new QPushButton(this)), removeButton(new QPushButton(this)),
      rightSideLayout(new QVBoxLayout), rightSideWidget(new QWidget(this)), capabilitiesLayout(new QHBoxLayout),
      capabilitiesInfoWidget(new QWidget(this)), systemsWidget(new CoreSystemsWidget(productId, this)),
      featuresWidget(new CoreFeaturesWidget(productId, this)), info(info),
      downloader(new CoreDownloader(productId, info->getPlatformUrl(), this)),
      lastCorePath(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)), productId(productId)
{
    setupLayout();
    setupConnections();
    retranslate();
}

void CoreCardWidget::setupLayout()
{
    uiutil::setObjectAndAccessibleName(this, titleLabel, QStringLiteral("titleLabel"));
    uiutil::setObjectAndAccessibleName(this, descriptionLabel, QStringLiteral("descriptionLabel"));
    titleLayout->addWidget(titleLabel);
    titleLayout->addWidget(descriptionLabel);
    titleLayout->setAlignment(Qt::AlignLeft);
    titleLayout->setContentsMargins(0, 10, 0, 10);
    titleLayout->setSpacing(0);
    titleContainer->setLayout(titleLayout);

    uiutil::setObjectAndAccessibleName(this, statusIcon, QStringLiteral("statusIcon"));
    uiutil::setObjectAndAccessibleName(this, statusLabel, QStringLiteral("statusLabel"));
    statusIcon->setFixedSize(9, 9);
    statusIcon->renderer()->setAspectRatioMode(Qt::KeepAspectRatio);
    statusLayout->addWidget(statusIcon);
    statusLayout->addWidget(statusLabel);
    statusLayout->setContentsMargins(0, 0, 0, 0);
    statusLayout->setAlignment(Qt::AlignCenter);
    statusLayout->setSpacing(10);
    statusWidget->setLayout(statusLayout);

    rightSideLayout->addWidget(statusWidget);
    rightSideLayout->addWidget(enableButton);
    rightSideLayout->addWidget(browseButton);
    rightSideLayout->setContentsMargins(0, 0, 0, 0);
    rightSideLayout->setSpacing(0);
    rightSideLayout->setAlignment(Qt::AlignCenter);
    uiutil::setObjectAndAccessibleName(this, rightSideWidget, QStringLiteral("rightSideWidget"));
    rightSideWidget->setLayout(rightSideLayout);

    // All three start explicitly hidden, so showing the card does not reveal them. setActive or
    // setCustom later decides which ones appear.
    const QList<QPair<QPushButton*, QString>> buttons{{enableButton, QStringLiteral("enableButton")},
                                                      {browseButton, QStringLiteral("browseButton")},
                                                      {removeButton, QStringLiteral("removeButton")}};
    for (const auto& [button, name] : buttons) {
        uiutil::setObjectAndAccessibleName(this, button, name);
        button->setCursor(Qt::PointingHandCursor);
        button->hide();
    }
    uiutil::setObjectAndAccessibleName(this, learnMoreLabel, QStringLiteral("learnMoreLabel"));
    learnMoreLabel->setCursor(Qt::PointingHandCursor);
    separator->setFixedSize(2, 15);
    separator->renderer()->setAspectRatioMode(Qt::KeepAspectRatio);
    uiutil::setObjectAndAccessibleName(this, dropDownButton, QStringLiteral("dropDownButton"));
    dropDownButton->setFlat(true);
    dropDownButton->setIcon(QIcon(collapsed ? collapsedIconPath() : expandedIconPath()));
    dropDownButton->setIconSize(QSize(7, 7));
    dropDownButton->setCursor(Qt::PointingHandCursor);
    // The stretch of 1 gives the title the spare width and pushes the controls to the right edge.
    baseInfoLayout->addWidget(titleContainer, 1, Qt::AlignLeft);
    // The casts give the braced list a single element type, which the loop needs to deduce it;
    // rightSideWidget already is a QWidget pointer.
    for (QWidget* widget : {static_cast<QWidget*>(learnMoreLabel), static_cast<QWidget*>(dropDownButton),
                            static_cast<QWidget*>(removeButton), static_cast<QWidget*>(separator), rightSideWidget})
        baseInfoLayout->addWidget(widget, 0, Qt::AlignRight);
    baseInfoLayout->setAlignment(Qt::AlignCenter);
    baseInfoLayout->setContentsMargins(15, 0, 15, 0);
    baseInfoLayout->setSpacing(10);
    baseInfoWidget->setLayout(baseInfoLayout);

    // The flags go in before initialize because setCapability changes only the bits and does not
    // refresh a grid.
    for (const CoreInfo::System system : info->getSystems())
        systemsWidget->setCapability(system, true);
    systemsWidget->initialize();
    for (const CoreInfo::Feature feature : info->getFeatures())
        featuresWidget->setCapability(feature, true);
    featuresWidget->initialize();
    capabilitiesLayout->addWidget(systemsWidget, 0, Qt::AlignLeft);
    capabilitiesLayout->addWidget(featuresWidget, 1, Qt::AlignLeft);
    capabilitiesLayout->setContentsMargins(20, 20, 20, 20);
    capabilitiesLayout->setSpacing(40);
    capabilitiesInfoWidget->setLayout(capabilitiesLayout);

    uiutil::setObjectAndAccessibleName(this, baseInfoWidget, QStringLiteral("baseInfoWidget"));
    uiutil::setObjectAndAccessibleName(this, capabilitiesInfoWidget, QStringLiteral("capabilitiesInfoWidget"));
    mainLayout->addWidget(baseInfoWidget);
    mainLayout->addWidget(capabilitiesInfoWidget);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setSpacing(0);
    setLayout(mainLayout);
}

void CoreCardWidget::setupConnections()
{
    connect(learnMoreLabel, &ClickableLabel::onClicked, this, &CoreCardWidget::toggleCapabilitiesInfoWidget);
    connect(dropDownButton, &QPushButton::clicked, this, &CoreCardWidget::toggleCapabilitiesInfoWidget);
    connect(enableButton, &QPushButton::clicked, this, &CoreCardWidget::downloadStarted);
    connect(downloader, &CoreDownloader::onDownloadSucceded, this, &CoreCardWidget::downloadSucceded);
    connect(downloader, &CoreDownloader::onDownloadFailed, this, &CoreCardWidget::downloadFailed);
    connect(downloader, &CoreDownloader::onDownloadFinished, this, &CoreCardWidget::downloadFinished);
    connect(browseButton, &QPushButton::clicked, this, &CoreCardWidget::loadCustomCore);
    connect(removeButton, &QPushButton::clicked, this, &CoreCardWidget::removeCustomCore);
}

// Covers only the fixed texts. The title and description come from outside through setTitle and
// setDescription, so the caller has to supply them again after a language change.
void CoreCardWidget::retranslate()
{
    statusLabel->setText(tr("Active"));
    enableButton->setText(tr("Enable"));
    browseButton->setText(tr("Browse"));
    removeButton->setText(tr("Remove"));
    learnMoreLabel->setText(tr("Learn More"));
}

void CoreCardWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void CoreCardWidget::setTitle(const QString& text)
{
    titleLabel->setText(text);
}

void CoreCardWidget::setDescription(const QString& text)
{
    descriptionLabel->setText(text);
}

// Changes the panel, the collapsed flag, the arrow icon and the header style together. Showing or
// hiding the panel directly would leave the other three behind.
void CoreCardWidget::setCapabilitiesVisible(bool show)
{
    capabilitiesInfoWidget->setVisible(show);
    collapsed = !show;
    dropDownButton->setIcon(QIcon(collapsed ? collapsedIconPath() : expandedIconPath()));
    // The style is bound to the header's object name, so it applies to that widget and does not
    // spread to its children. The name is given in setupLayout, which therefore has to run first.
    baseInfoWidget->setStyleSheet(
        QStringLiteral("#%1%2").arg(baseInfoWidget->objectName(), collapsed ? collapsedStyle : expandedStyle));
}

void CoreCardWidget::toggleCapabilitiesInfoWidget()
{
    // isHidden reports the panel's own hidden state. isVisible would also be false while a parent
    // is hidden, and the toggle would then open a panel that is already open.
    setCapabilitiesVisible(capabilitiesInfoWidget->isHidden());
}

// Switches between the two looks of the card. For a standard core, true opens the capabilities,
// hides Enable and shows the status, and false does the reverse. A custom card leaves this to
// updateCustomButtons, as its buttons also depend on whether a core is present.
void CoreCardWidget::setActive(bool on)
{
    active = on;
    if (custom) {
        updateCustomButtons();
    } else {
        collapsed = !on;
        setCapabilitiesVisible(on);
        enableButton->setVisible(!on);
        statusWidget->setVisible(on);
    }
    // Only activation is announced, so a listener can switch other cards off without causing
    // further signals. It stays the last step because a listener may delete the card.
    if (on)
        emit onActive(this);
}

// Takes away the capability panel and both controls that open it, then leaves the buttons to
// updateCustomButtons. The active state is kept as it was.
void CoreCardWidget::setCustom(bool on)
{
    custom = on;
    separator->show();
    learnMoreLabel->hide();
    dropDownButton->hide();
    capabilitiesInfoWidget->hide();
    baseInfoWidget->setStyleSheet(QStringLiteral("#") + baseInfoWidget->objectName() + collapsedStyle);
    updateCustomButtons();
}

// Derives the buttons from two facts, so call it after either changes. Without a core, Browse
// shows; with an inactive core, Remove and Enable; with an active core, Remove and the status.
// Browse and Remove never show together.
void CoreCardWidget::updateCustomButtons()
{
    const bool has = hasCustomCore();
    browseButton->setVisible(!has);
    removeButton->setVisible(has);
    enableButton->setVisible(has && !active);
    statusWidget->setVisible(active);
}

void CoreCardWidget::downloadStarted()
{
    // These cases need no download, so the card becomes active right away. The file check comes
    // last and is skipped when one of the first two already holds.
    if (custom || info->isOfficiallySupported() || downloader->coreFileExists()) {
        setActive(true);
        return;
    }
    // Blocks a second click from starting another download; downloadFinished lifts this again.
    enableButton->setEnabled(false);
    downloader->downloadCore();
}

void CoreCardWidget::downloadSucceded(QString path)
{
    // The path is stored first because setActive emits onActive, and a listener may read the path
    // from the info.
    info->setPath(path);
    setActive(true);
}

// The downloader finishes once the alert is dismissed, so the Enable button stays disabled while it is open. The title
// keeps the downloader's translation context, where its failures are translated too.
void CoreCardWidget::downloadFailed(QString message)
{
    GenericAlertBox box(QCoreApplication::translate("CoreDownloader", "Download Error"), message,
                        ErrorMessages::NoExtraMessage, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Critical);
    box.exec();
}

void CoreCardWidget::downloadFinished()
{
    // Affects only whether the button can be clicked. After a success setActive has hidden it, and
    // it must be usable again when the card is later deactivated.
    enableButton->setEnabled(true);
}

void CoreCardWidget::removeCustomCore()
{
    // Read before the path is cleared, as the signal below has to tell listeners which core was
    // removed. The file itself is not deleted here.
    const QString removedPath = info->getPath();
    info->setPath(QString());
    active = false;
    updateCustomButtons();
    // Sent after the path, the active flag and the buttons have settled, so a listener sees the
    // card in its final state.
    emit onRemoved(this, removedPath);
}

void CoreCardWidget::loadCustomCore()
{
    // Remembered before the dialog takes the focus; the guarded pointer becomes null if that
    // window is destroyed in the meantime.
    QPointer<QWidget> activeWindow = QApplication::activeWindow();
    QPointer<CoreCardWidget> self(this);
    // With an extension of .so, the filter reads "Cores (*.so)".
    const QString filter = tr("Cores (*%1)").arg(util::getLibraryExtension());
    // The dialog is the card's child: a reader change during its loop rebuilds the screen, deletes this card and
    // the dialog with it, and the loop ends.
    QPointer<QFileDialog> dialog = new QFileDialog(this, tr("Load Custom Core"), lastCorePath, filter);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    // Once the loop has ended, either object may be gone, and nothing of the card may be used
    // until this check has passed.
    if (!self || !dialog)
        return;
    // The selection is copied out before the dialog is deleted. Deleting it here keeps dialogs
    // from piling up as children of the card.
    const QStringList files = dialog->selectedFiles();
    delete dialog;
    // A cancelled dialog can still report a selected file, so the selection counts only when the
    // dialog was accepted.
    const QString chosen = accepted && !files.isEmpty() ? files.first() : QString();
    if (chosen.isEmpty()) {
        // After a cancel, focus goes back to the window that had it, if that window still exists.
        if (activeWindow) {
            activeWindow->activateWindow();
            activeWindow->raise();
        }
        return;
    }
    const QFileInfo source(chosen);
    const QString folder = Paths::getCustomCoresPath(productId);
    const QString target = QDir(folder).filePath(source.fileName());
    // Canonical paths resolve links and relative parts, so a file picked from the custom folder
    // itself is recognised however it was reached. It is then not copied, as source and target
    // would be the same file.
    const bool alreadyThere =
        QFileInfo(target).exists() && QFileInfo(target).canonicalFilePath() == source.canonicalFilePath();
    QFile sourceFile(source.absoluteFilePath());
    // The source is opened only when a copy is needed. A failed open and a failed install end in
    // the same alert, and the stored path, last location and active state stay as they were.
    if (!alreadyThere && !(sourceFile.open(QIODevice::ReadOnly) && CoreLibrary::install(sourceFile, target))) {
        GenericAlertBox box(tr("Load Custom Core"), tr("The core file could not be copied to the custom cores folder."),
                            ErrorMessages::NoExtraMessage, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Critical);
        box.exec();
        return;
    }
    // Updated only after success, so the next Browse starts from the last core that was really
    // loaded.
    lastCorePath = source.absoluteFilePath();
    // Points at the copy in the custom folder, so the core does not depend on the file the user
    // picked staying in place.
    info->setPath(target);
    setActive(true);
    // Listeners to onActive run inside setActive and may have deleted the card, so the guard is
    // checked again before the second signal.
    if (self)
        emit onCustomCoreLoaded(this);
}
