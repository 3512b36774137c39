/*
 * Takes one transfer command from the button click to the notification about its outcome. A
 * checked click sends the worker through file choice and launch, and the launched flag then
 * decides whether the controller's end and fail signals concern this page. Success, failure and
 * loss of the reader each go through cleanup(), which resets the worker, the views and the flags,
 * so whatever the report needs is copied before that call. The order of connection matters: the
 * worker connects to the controller in its constructor, before the page does, so its slots run
 * first.
 */
#include "platform/desktop/pages/ManagePage.h"

#include "device/Cartridge.h"
#include "device/DeviceBase.h"
#include "device/DeviceController.h"
#include "device/DeviceManager.h"
#include "platform/desktop/pages/DataFlowWidget.h"
#include "platform/desktop/pages/ManagePageOperation.h"
#include "platform/desktop/pages/ProgressGridWidget.h"
#include "platform/desktop/widgets/AutoWrappingLabel.h"
#include "platform/desktop/widgets/PressableButtonAccessible.h"
#include "platform/desktop/widgets/uiutil.h"
#include "services/NotificationService.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDesktopServices>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Filled with the two-argument arg(), which replaces both markers in one pass, so a title that
// itself contains "%1" is left intact.
const QString detailTemplate = QStringLiteral("%1: <span style='color: gray'>%2</span>");

// Holds untranslated literals that are only marked for extraction. They pass through tr() when
// shown, so a toast follows the language in use at that moment.
struct Outcome
{
    const char* successTitle;
    const char* successMessage;
    const char* failureTitle;
    const char* failureMessage;
};

Outcome outcomeOf(DeviceProperties::Command command)
{
    switch (command) {
    case DeviceProperties::ReadGame:
        return {QT_TRANSLATE_NOOP("ManagePage", "Backup Complete"),
                QT_TRANSLATE_NOOP("ManagePage", "File was created: %1"),
                QT_TRANSLATE_NOOP("ManagePage", "Backup Failed"),
                QT_TRANSLATE_NOOP("ManagePage", "Failed to read game data from the cartridge.")};
    case DeviceProperties::WriteGame:
        return {QT_TRANSLATE_NOOP("ManagePage", "Write Complete"),
                QT_TRANSLATE_NOOP("ManagePage", "Game was written: %1"),
                QT_TRANSLATE_NOOP("ManagePage", "Write Failed"),
                QT_TRANSLATE_NOOP("ManagePage", "Failed to write game data to the cartridge.")};
    case DeviceProperties::ReadSave:
        return {QT_TRANSLATE_NOOP("ManagePage", "Save Backup Complete"),
                QT_TRANSLATE_NOOP("ManagePage", "File was created: %1"),
                QT_TRANSLATE_NOOP("ManagePage", "Save Backup Failed"),
                QT_TRANSLATE_NOOP("ManagePage", "Failed to read save data from the cartridge.")};
    // Serves WriteSave, and also keeps the function returning a value for a command without a case
    // of its own.
    default:
        return {QT_TRANSLATE_NOOP("ManagePage", "Save Restored"),
                QT_TRANSLATE_NOOP("ManagePage", "Save was written: %1"),
                QT_TRANSLATE_NOOP("ManagePage", "Save Restore Failed"),
                QT_TRANSLATE_NOOP("ManagePage", "Failed to write save data to the cartridge.")};
    }
}

} // namespace

ManagePage::ManagePage(GameHost* host, Emulator* emulator, DeviceManager* deviceManager,
                       DeviceProperties::Command command, QWidget* parent)
    : QWidget(parent), emulator(emulator), deviceManager(deviceManager), command(command)
{
    PressableButtonAccessible::install();
    // A QWidget subclass paints a style sheet background only with this attribute set.
    setAttribute(Qt::WA_StyledBackground);
    actionButton = new QPushButton(this);
    title = new QLabel(this);
    description = new AutoWrappingLabel(this);
    pageLayout = new QVBoxLayout(this);
    columnLayout = new QVBoxLayout();
    detailLayout = new QHBoxLayout();
    detailTextLayout = new QVBoxLayout();
    column = new QWidget(this);
    detailContainer = new QWidget(this);
    detailText = new QWidget(this);
    cartridgeTitle = new AutoWrappingLabel(this);
    checksum = new QLabel(this);
    // Must be created before the connections below: it ties launch and the controller's signals to
    // its own slots first, and handleLaunch() and handleOperationSuccess() rely on finding its
    // work done.
    operation = new ManagePageOperation(deviceManager, this, actionButton, command);
    progressGrid = new ProgressGridWidget(host, deviceManager, command, this);
    dataFlow = new DataFlowWidget(host, deviceManager, command, this);

    // Being checkable, the button carries the running state itself: clicked(true) starts and
    // clicked(false) stops.
    actionButton->setCheckable(true);
    actionButton->setFocusPolicy(Qt::NoFocus);
    actionButton->setCursor(Qt::PointingHandCursor);
    actionButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    actionButton->setProperty("operation", int(command));
    actionButton->setGraphicsEffect(uiutil::createDropShadowEffect(actionButton, 5, 5, 50, QColor(0, 0, 0, 100)));
    title->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    description->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    uiutil::setObjectAndAccessibleName(this, actionButton, QStringLiteral("actionButton"));
    uiutil::setObjectAndAccessibleName(this, title, QStringLiteral("managePageTitle"));
    uiutil::setObjectAndAccessibleName(this, description, QStringLiteral("managePageDescription"));
    uiutil::setObjectAndAccessibleName(this, detailContainer, QStringLiteral("dataDetailContainer"));

    columnLayout->addStretch();
    columnLayout->addWidget(title);
    columnLayout->addWidget(description);
    columnLayout->addWidget(actionButton);
    columnLayout->addStretch();
    columnLayout->setAlignment(Qt::AlignLeft | Qt::AlignHCenter);
    columnLayout->setSpacing(20);
    columnLayout->setContentsMargins(30, 20, 30, 20);
    column->setLayout(columnLayout);
    QWidget* upper = uiutil::wrapInRow(uiutil::wrapInRow(column, stripWidth), 0);

    buildDataDetailText();
    detailContainer->setFixedWidth(stripWidth);
    detailContainer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    detailLayout->addWidget(progressGrid);
    detailLayout->addWidget(detailText);
    detailLayout->setSpacing(20);
    detailLayout->setContentsMargins(30, 20, 30, 20);
    detailContainer->setLayout(detailLayout);
    QWidget* detailWrapper = uiutil::wrapInRow(detailContainer, 0);
    detailWrapper->setObjectName(QStringLiteral("dataDetailWrapper"));
    detailWrapper->setAttribute(Qt::WA_StyledBackground);
    detailWrapper->setGraphicsEffect(uiutil::createDropShadowEffect(detailWrapper, 0, 0, 50, QColor(0, 0, 0, 200)));

    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(0);
    pageLayout->addWidget(upper);
    pageLayout->addWidget(detailWrapper);

    connect(actionButton, &QPushButton::clicked, actionButton, [this](bool checked) { handleActionClicked(checked); });
    // The controller's slot for launch was connected in the worker's constructor and so runs
    // before this one.
    connect(operation, &ManagePageOperation::launch, this, [this] { handleLaunch(); });
    connect(operation, &ManagePageOperation::refused, this, [this] { handleRefused(); });
    // Without a device manager the page is still built, but nothing from a reader reaches it.
    if (deviceManager) {
        DeviceController* controller = deviceManager->getDeviceController();
        connect(deviceManager, &DeviceManager::onActiveDeviceChanged, this, &ManagePage::handleActiveDeviceChange);
        connect(deviceManager, &DeviceManager::onLost, this, &ManagePage::closeFileDialogs);
        connect(deviceManager, &DeviceManager::onLost, this, &ManagePage::handleReaderGone);
        // A lost reader may arrive through both signals. The first call clears the launched flag,
        // so the second shows no further toast.
        connect(deviceManager, &DeviceManager::onActiveDeviceChanged, this, &ManagePage::handleReaderGone);
        connect(controller, &DeviceController::onCartridgeDisconnected, this, &ManagePage::closeFileDialogs);
        connect(controller, &DeviceController::onCartridgeConnected, this, &ManagePage::updateMetadata);
        connect(controller, &DeviceController::onOperationFail, this, &ManagePage::handleOperationFailure);
        connect(controller, &DeviceController::onOperationEnd, this, &ManagePage::handleOperationSuccess);
        // The reader keeps the cartridge's save in the vault before it writes an uploaded one over it.
        if (command == DeviceProperties::WriteSave)
            connect(controller, &DeviceController::onSaveBackedUp, this, [this] { saveKept = saveKept || launched; });
        connect(this, &ManagePage::onStopReadGame, controller, &DeviceController::stopReadGame);
    }
    retranslate();
}

// The worker goes with the page, as its child: kept alive past it, its slots would reach the page's deleted button.
ManagePage::~ManagePage() = default;

void ManagePage::buildDataDetailText()
{
    detailTextLayout->setContentsMargins(0, 0, 0, 0);
    detailTextLayout->addWidget(cartridgeTitle);
    detailTextLayout->addWidget(dataFlow);
    detailTextLayout->addWidget(checksum);
    cartridgeTitle->setTextFormat(Qt::RichText);
    checksum->setTextFormat(Qt::RichText);
    detailText->setLayout(detailTextLayout);
}

// The disabled:hover rule is more specific than the plain hover rule, so a disabled button stays
// dark under the pointer. darker(125) divides the brightness by 1.25: #c80000 turns into #a00000
// on hover.
void ManagePage::setTheme(QColor color)
{
    actionButton->setStyleSheet(
        QStringLiteral("ManagePage QPushButton#actionButton { background-color: %1;} ManagePage "
                       "QPushButton#actionButton:disabled { background-color: #1a1a1a; }ManagePage "
                       "QPushButton#actionButton:disabled:hover { background-color: #1a1a1a; }ManagePage "
                       "QPushButton#actionButton:hover { background-color: %2; }")
            .arg(color.name(), color.darker(125).name()));
}

void ManagePage::setTitle(QString text)
{
    title->setText(text);
}

void ManagePage::setDescription(QString text)
{
    description->setText(text);
}

// Without a reader or cartridge the labels keep their present text. retranslate() builds on this
// by writing the placeholders first and letting this call replace them.
void ManagePage::updateMetadata()
{
    DeviceBase* device = deviceManager ? deviceManager->getActiveDevice() : nullptr;
    const Cartridge::ConstPtr cart = device ? device->getCartridge() : nullptr;
    if (!cart)
        return;
    // The label renders rich text, so a title such as "A<B" has to be escaped or part of it would
    // be taken for a tag.
    const QString name = cart->name.isEmpty() ? tr("Unknown title") : cart->name.toHtmlEscaped();
    cartridgeTitle->setText(detailTemplate.arg(tr("Title"), name));
    const QString sum = cart->romHashMD5.isEmpty() ? tr("[no checksum available]") : cart->romHashMD5.toHtmlEscaped();
    checksum->setText(detailTemplate.arg(tr("Game Data Checksum"), sum));
}

// Signals for another page's command are ignored. The launched path is not cleared here; the next
// accepted launch overwrites it.
void ManagePage::cleanup(DeviceProperties::Command finished)
{
    if (finished != command)
        return;
    progressGrid->cleanup(finished);
    dataFlow->clearDataFlow();
    operation->resetOperation();
    launched = false;
    saveKept = false;
}

// The argument is the state after the click. The stop branch serves ReadGame in practice, since
// prepare() disables the button for the other commands while they run.
void ManagePage::handleActionClicked(bool checked)
{
    if (checked) {
        operation->prepare();
        return;
    }
    emit onStopReadGame();
    // With its target and launched state gone, the worker writes no file for an end signal that
    // arrives after this point.
    operation->setTargetPath(QString());
    operation->end();
}

void ManagePage::handleLaunch()
{
    // The controller has already taken or refused the operation; only a taken one is this page's to report.
    if (!operation->isLaunched())
        return;
    launched = true;
    // The worker clears its own target path when it handles the end signal, before the page's slot
    // runs, so the page needs this copy for its message.
    launchedPath = operation->getTargetPath();
}

void ManagePage::handleRefused()
{
    NotificationService::instance()->showToast(
        tr("Reader Busy"), tr("The reader is busy with another operation. Try again when it has finished."), {},
        ToastDurationMs);
}

// By now the worker has written the file of a read and reset itself. Its result flag and error
// text outlast that reset, until the next prepare().
void ManagePage::handleOperationSuccess(DeviceProperties::Command finished)
{
    if (finished != command || !launched)
        return;
    // A local copy, because the member is cleared below while the notification's action still
    // needs the path later.
    const QString path = launchedPath;
    const QString fileName = QFileInfo(path).fileName();
    const bool fileFailed = operation->hasResultFileFailed();
    const QString fileError = operation->getResultFileError();
    cleanup(finished);
    launchedPath.clear();
    if (fileFailed) {
        // The cartridge was read; what failed is the file, often for want of space, and the user must know which.
        NotificationService::instance()->showToast(
            tr(outcomeOf(command).failureTitle),
            tr("The data was read from the cartridge, but the file \"%1\" could not be written: %2")
                .arg(fileName, fileError),
            {}, ToastDurationMs);
        return;
    }
    const Outcome outcome = outcomeOf(command);
    QList<NotificationAction> actions;
    // Only a read creates a file worth showing; for a write the path names the user's own source
    // file.
    if ((command == DeviceProperties::ReadGame || command == DeviceProperties::ReadSave) && !path.isEmpty()) {
        // The notification can outlive the page, in which case the guarded pointer is null and the
        // action does nothing.
        QPointer<ManagePage> self(this);
        actions.append({tr("Show in Folder"), [self, path] {
                            if (self)
                                self->showInFolder(path);
                        }});
    }
    // Only the file name is shown: "/tmp/a.gba" gives "File was created: a.gba".
    NotificationService::instance()->showToast(tr(outcome.successTitle), tr(outcome.successMessage).arg(fileName),
                                               actions, ToastDurationMs);
}

// cleanup() clears the launched flag here, so an end signal that follows the failure does not
// produce a success toast.
void ManagePage::handleOperationFailure(DeviceProperties::Command failed)
{
    if (failed != command || !launched)
        return;
    // Read before cleanup(), which sets the flag back to false.
    const bool kept = saveKept;
    cleanup(failed);
    launchedPath.clear();
    showFailureToast(kept);
}

// Also runs when a reader first becomes active. Nothing is launched then, so the call amounts to a
// reset without a message.
void ManagePage::handleReaderGone()
{
    // A reader lost or replaced in the middle of this page's operation has failed it, whether or not its own
    // failure signal still arrives.
    const bool interrupted = launched;
    const bool kept = saveKept;
    cleanup(command);
    if (interrupted)
        showFailureToast(kept);
}

// The flag can be true only on the WriteSave page, the one that listens for the save backup. The
// other pages show their command's own failure message.
void ManagePage::showFailureToast(bool saveWasKept)
{
    const Outcome outcome = outcomeOf(command);
    const char* message = saveWasKept ? QT_TR_NOOP("The save was not written to the cartridge; its previous save is "
                                                   "in the vault")
                                      : outcome.failureMessage;
    qWarning() << outcome.failureTitle << "-" << message;
    if (command != DeviceProperties::WriteSave) {
        NotificationService::instance()->showToast(tr(outcome.failureTitle), tr(message), {}, ToastDurationMs);
        return;
    }
    // The reader may be gone and the window hidden with it: the failure waits in the list, and its toast until
    // closed, for the user who plugs the reader in again and would otherwise take the upload for done.
    NotificationService::instance()->addNotification(tr(outcome.failureTitle), tr(message), {}, QString(), true, 0);
}

// When the reader goes away without a successor, the last title and checksum stay on display.
void ManagePage::handleActiveDeviceChange(DeviceBase* oldDevice, DeviceBase* newDevice)
{
    Q_UNUSED(oldDevice);
    if (newDevice)
        updateMetadata();
}

// Closes each file dialog of the application, not just this page's. A closed dialog returns an
// empty path, which prepare() treats as a cancel.
void ManagePage::closeFileDialogs()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QFileDialog*>(widget))
            dialog->close();
    }
}

void ManagePage::showInFolder(const QString& path)
{
    // The desktop's file manager selects the file; without one answering, the folder opens through the URL handler.
    const QString folder = QFileInfo(path).absolutePath();
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << QStringList{QUrl::fromLocalFile(path).toString()} << QString();
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
        return;
    }
    // Asynchronous, so a slow file manager does not freeze the window. No reply within 5000 ms
    // counts as an error and opens the folder instead.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, 5000), this);
    // The folder is captured by value because showInFolder() has returned by the time the reply
    // arrives. With the page as context, the reply is dropped if the page is gone.
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [folder](QDBusPendingCallWatcher* finished) {
        if (finished->isError())
            QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
        finished->deleteLater();
    });
}

void ManagePage::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        return;
    }
    QWidget::changeEvent(event);
}

// The order matters: the defaults are written first, then a present cartridge replaces the two
// placeholders, and the worker last turns START into STOP if the button is checked. Title and
// description are left to whoever set them.
void ManagePage::retranslate()
{
    actionButton->setText(tr("START"));
    // arg() fills the lowest-numbered marker, and %0 is a valid one.
    cartridgeTitle->setText(QStringLiteral("%0: [unknown title]").arg(tr("Title")));
    checksum->setText(QStringLiteral("%0: [no checksum available]").arg(tr("Game Data Checksum")));
    updateMetadata();
    operation->setTranslatableText();
}
