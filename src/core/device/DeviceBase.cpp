/*
 * Runs the composite operations of a cartridge reader on top of its single reads and writes: a
 * save is read twice and compared, save and clock travel as one block of data, and the present
 * save goes to the vault before an upload. launch() picks the operation, OperationScope and
 * m_openOperation tie its start to its end, and results travel as DataIntegrity. The cartridge can
 * vanish during a transfer or while events run, so it is looked up again after such steps.
 * Operation signals also stop and restart the timer that probes for cartridges.
 */
#include "device/DeviceBase.h"

#include "device/Archive.h"
#include "device/CartridgeSaveWrites.h"
#include "device/GBCameraController.h"
#include "device/OperationScope.h"
#include "services/CrashReporter.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QMutexLocker>
#include <QScopeGuard>
#include <QThread>

namespace {

constexpr int VerifyPauseMs = 500;
constexpr int GbRtcBlockSize = 48;
constexpr int GbaRtcBlockSize = 16;
constexpr int MockedFrameWidth = 128;
constexpr int MockedFrameHeight = 112;

bool canCarryClock(const Cartridge& cart)
{
    return cart.platformCode == platformCodeValue(PlatformCode::Gb) ||
           cart.platformCode == platformCodeValue(PlatformCode::Gba);
}

// The simulated reader's camera: a fixed diagonal grey ramp in the frame format of the camera controller.
QByteArray mockedCameraFrame()
{
    QByteArray frame(MockedFrameWidth * MockedFrameHeight * 4, '\0');
    for (int y = 0; y < MockedFrameHeight; ++y) {
        for (int x = 0; x < MockedFrameWidth; ++x) {
            // Each pixel takes four bytes, so pixel (1, 1) starts at (128 + 1) * 4 = 516.
            const int offset = (y * MockedFrameWidth + x) * 4;
            // x + y runs from 0 to 127 + 111 = 238, which is also the divisor, so the grey goes
            // from 0 at the top left to 255 at the bottom right.
            const char grey = static_cast<char>(((x + y) * 255) / (MockedFrameWidth + MockedFrameHeight - 2));
            frame[offset] = static_cast<char>(0xFF);
            frame[offset + 1] = grey;
            frame[offset + 2] = grey;
            frame[offset + 3] = grey;
        }
    }
    return frame;
}

} // namespace

DeviceBase::DeviceBase(const bool& regionLock) : QObject(nullptr)
{
    // The timers are children of the reader, so moving the reader to another thread takes them
    // along and destroying it deletes them.
    m_probeTimer = new QTimer(this);
    m_peripheralTimer = new QTimer(this);
    m_archive = new Archive(this);
    reloadOperationFlags(true);
    DeviceProperties::registerMetaTypes();
    qRegisterMetaType<DeviceProperties::Command>("DeviceProperties::Command");
    qRegisterMetaType<QByteArray*>("QByteArray*");
    qRegisterMetaType<UpdateMetadata::DeviceUpdateType>("UpdateMetadata::DeviceUpdateType");
    // Must come after m_archive is created, because setRegionLock passes the value on to it.
    setRegionLock(regionLock);
}

DeviceBase::~DeviceBase()
{
    GBCameraController* controller = m_cameraController;
    if (!controller)
        return;
    // Nulled first, under the frame lock: no frame copy is inside the controller from here on.
    m_cameraController = nullptr;
    // Detached from the reader, or the QObject destructor could delete it as a child and the
    // choice of thread below would have no effect.
    controller->setParent(nullptr);
    // A reader is often deleted in its thread's last pass of deferred deletions, after which a deferred deletion
    // posted now would never run.
    if (controller->thread() == QThread::currentThread())
        delete controller;
    else
        controller->deleteLater();
}

VidPidPairs::VidPid DeviceBase::vidPid() const
{
    // Both ids are read under one lock, so the pair used as the key of the product tables never
    // mixes two identities.
    QMutexLocker locker(&m_identityLock);
    return VidPidPairs::VidPid(m_identity.vendorId, m_identity.productId);
}

QString DeviceBase::getProductName() const
{
    return VidPidPairs::productNames.value(vidPid(), QStringLiteral("Unknown Product"));
}

QString DeviceBase::getDeviceType() const
{
    return VidPidPairs::deviceTypes.value(vidPid(), QStringLiteral("unknown"));
}

QString DeviceBase::getShortProductName() const
{
    return VidPidPairs::shortProductNames.value(vidPid(), QStringLiteral("Unknown"));
}

QString DeviceBase::getDeviceTypePrefix() const
{
    const auto key = vidPid();
    if (!VidPidPairs::deviceTypes.contains(key))
        return QStringLiteral("unknown");
    // Keeps what stands before the first hyphen: a type "a-b" gives "a", and a type without a
    // hyphen comes back whole.
    return VidPidPairs::deviceTypes.value(key).section(QLatin1Char('-'), 0, 0);
}

// Replaces the whole set of flags, so those raised for a single operation, such as ArchiveFirst or
// AcceptMismatch, are cleared as well. With fromSettings false the set becomes 0, which means that
// none of the options below counts as switched off, whatever the settings say.
void DeviceBase::reloadOperationFlags(bool fromSettings)
{
    if (!fromSettings) {
        m_operationFlags.store(0, std::memory_order_release);
        return;
    }
    uint16_t flags = 0;
    auto* settings = SettingsStore::instance();
    // An absent option counts as the project's default for it, the one the settings screens show.
    struct SettingsBit
    {
        const QString& key;
        const QString& defaultValue;
        OperationFlag bit;
    };
    const SettingsBit settingsBits[] = {
        {SettingsKeys::TESSIK_SAVE_READ_INTEGRITY_CHECK, SettingsKeys::DEFAULT_TESSIK_SAVE_READ_INTEGRITY_CHECK,
         SaveReadVerifyOff},
        {SettingsKeys::TESSIK_RTC_IN_SAVE_FILE, SettingsKeys::DEFAULT_TESSIK_RTC_IN_SAVE_FILE, RtcInSaveFileOff},
        {SettingsKeys::TESSIK_HOMEBREW_UPLOAD_INTEGRITY_CHECK,
         SettingsKeys::DEFAULT_TESSIK_HOMEBREW_UPLOAD_INTEGRITY_CHECK, HomebrewVerifyOff},
        {SettingsKeys::EMULATOR_SAVE_VERIFICATIONS, SettingsKeys::DEFAULT_EMULATOR_SAVE_VERIFICATIONS,
         EmulatorSaveVerifyOff},
        {SettingsKeys::TESSIK_SAVE_WRITE_INTEGRITY_CHECK, SettingsKeys::DEFAULT_TESSIK_SAVE_WRITE_INTEGRITY_CHECK,
         SaveWriteVerifyOff},
    };
    for (const SettingsBit& entry : settingsBits) {
        if (settings->isOff(entry.key, entry.defaultValue))
            flags |= entry.bit;
    }
    // Stored once, when the set is complete, so another thread sees either the old flags or the
    // new ones and never a half-built set.
    m_operationFlags.store(flags, std::memory_order_release);
}

// Changes one bit in a single atomic step, so a change made to another bit at the same moment is
// not lost.
void DeviceBase::setOperationFlag(OperationFlag bit, bool on)
{
    if (on)
        m_operationFlags.fetch_or(bit, std::memory_order_acq_rel);
    else
        m_operationFlags.fetch_and(static_cast<uint16_t>(~bit), std::memory_order_acq_rel);
}

bool DeviceBase::testOperationFlag(OperationFlag bit) const
{
    return (m_operationFlags.load(std::memory_order_acquire) & bit) != 0;
}

bool DeviceBase::shouldAbort()
{
    // Inside a save write nothing queued may run (a quit's next step, a teardown) and only the reader's own failure,
    // which drops the cartridge or closes the port, ends it.
    if (CartridgeSaveWrites::isWritingOnThisThread())
        return !hasCartridge() || !isPortOpen();
    // The queued events may cancel the operation, drop the cartridge or close the port, so the
    // conditions are tested after them. For the same reason a caller that goes on must look the
    // cartridge up again rather than trust a plain pointer taken before this call.
    QCoreApplication::processEvents();
    return !hasCartridge() || isCancelRequested() || QThread::currentThread()->isInterruptionRequested() ||
           !isPortOpen();
}

bool DeviceBase::refuseInsideTransaction(const char* what) const
{
    // A true result tells the caller to give up, since its own command would mix with the
    // transaction under way.
    if (!m_inTransaction)
        return false;
    qDebug() << what << "skipped: another command transaction is running";
    return true;
}

void DeviceBase::setRegionLock(const bool& regionLock)
{
    setIdentityField(&Identity::regionLock, regionLock);
    m_archive->setRegionLocked(regionLock);
}

QByteArray DeviceBase::getCameraFrame() const
{
    if (getSerialNumber() == QLatin1String("CV_MOCKED_DEVICE")) {
        // Built on the first call and shared by the later ones; the language makes this
        // initialisation safe when two threads arrive together.
        static const QByteArray frame = mockedCameraFrame();
        return frame;
    }
    return m_cameraController.latestFrame();
}

DeviceBase::CameraControllerSlot& DeviceBase::CameraControllerSlot::operator=(GBCameraController* controller)
{
    QMutexLocker locker(&m_lock);
    m_controller = controller;
    return *this;
}

QByteArray DeviceBase::CameraControllerSlot::latestFrame() const
{
    // The lock is held until the frame has been copied, so an assignment to the slot waits for it.
    // Without a controller the frame is empty.
    QMutexLocker locker(&m_lock);
    return m_controller ? m_controller->getLatestFrame() : QByteArray();
}

QByteArray DeviceBase::adjustRTCForTimeDifference(const QByteArray& rtcData)
{
    if (!hasCartridge()) {
        qWarning() << "Cart not available, skipping RTC adjustment";
        return rtcData;
    }
    return cartridge()->adjustRTCForTimeDifference(rtcData);
}

void DeviceBase::startTimer()
{
    m_probeTimer->start();
}

void DeviceBase::stopTimer()
{
    m_probeTimer->stop();
}

void DeviceBase::handleError(QString error)
{
    qCritical() << "Received error" << error;
}

void DeviceBase::handleOperationStart(DeviceProperties::Command)
{
}

void DeviceBase::handleOperationProgress(DeviceProperties::Command, float)
{
}

void DeviceBase::handleOperationEnd(DeviceProperties::Command)
{
}

void DeviceBase::handleDFUModeEntryRequest(QString portName, UpdateMetadata::DeviceUpdateType type)
{
    // The request names one port, and a reader on another port must not reboot because of it.
    if (portName != getPortName())
        return;
    if (type == UpdateMetadata::CoreFirmware)
        rebootSysDfu();
    else if (type == UpdateMetadata::DeviceFirmware)
        rebootAppDfu();
}

FlashcartDetectionResult DeviceBase::detectFlashcart()
{
    return m_flashcartResult;
}

void DeviceBase::launch(DeviceProperties::Command command, QByteArray data, qlonglong size)
{
    // Read again at each launch, so a changed setting applies from the next operation on and flags
    // left over from the previous one are gone.
    reloadOperationFlags(true);
    const bool noClock = testOperationFlag(RtcInSaveFileOff) || !isRtcSupported();
    if (!hasCartridge()) {
        qCritical() << "Cannot perform cartridge operation: cartridge not initialized";
        emit onOperationFail(command);
        return;
    }
    // A negative size would turn into a huge unsigned number, so it is taken as 0.
    const auto unsignedSize = static_cast<qulonglong>(size < 0 ? 0 : size);
    switch (command) {
    case DeviceProperties::ReadGame:
        readGame();
        break;
    case DeviceProperties::WriteGame:
        writeGame(data, unsignedSize);
        break;
    case DeviceProperties::ReadSave:
        // The clock is read along with the save only when the option is on, the reader supports it
        // and the cartridge has one.
        if (noClock || !cartridge()->hasRtc)
            readSaveAndVerify();
        else
            readSaveAndRTC();
        break;
    case DeviceProperties::WriteSave: {
        // An uploaded file replaces what may be the only copy of the cartridge's save: without it in the vault,
        // nothing is written.
        if (!keepSaveBeforeUpload()) {
            OperationScope(this, DeviceProperties::WriteSave, OperationScope::Start::Adopt).finish(false);
            break;
        }
        // Reading the save for the vault may have lost the cartridge, and its saveSize is needed
        // next.
        if (!hasCartridge()) {
            failWriteWithoutCartridge(data);
            break;
        }
        const qsizetype saveSize = cartridge()->saveSize;
        // Data longer than the save carries the clock behind it. With a saveSize of 32768, an
        // upload of 32816 bytes is split into 32768 bytes of save and 48 of clock, while one of
        // 32768 bytes or fewer is written as a plain save. When the clock is not in use, the data
        // goes to writeSave undivided.
        if (noClock || !cartridge()->hasRtc || data.size() <= saveSize)
            writeSave(data, unsignedSize);
        else
            writeSaveAndRTC(data.left(saveSize), static_cast<qulonglong>(saveSize), data.mid(saveSize));
        break;
    }
    default:
        break;
    }
}

void DeviceBase::acceptGameIntegrity()
{
    // Written here, on the thread that owns the cartridge's members; the signal carries the change to the others.
    if (const Cartridge::Ptr current = cartridge())
        current->isIntegrityVerified = true;
    emit onGameIntegrityAccepted();
}

void DeviceBase::readAllCartridgeData()
{
    // The operation front has announced a game read: without a cartridge the game read would return before its own
    // start, so the failure is reported here or the front would stay busy.
    if (!hasCartridge()) {
        qCritical() << "Cannot perform cartridge operation: cartridge not initialized";
        OperationScope(this, DeviceProperties::ReadGame, OperationScope::Start::Adopt).finish(false);
        return;
    }
    // The flag outlives this method: it stays until the flags are reloaded or
    // checkGameDataIntegrity clears it. The steps below run in order and the first failure
    // returns, so onCartridgeDataReady means that game, save and, where it was asked for, clock
    // were all read.
    setOperationFlag(ArchiveFirst, true);
    if (!readGame().ok)
        return;
    if (!readSaveAndVerify().ok)
        return;
    const Cartridge::Ptr cart = cartridge();
    if (!cart)
        return;
    // The clock read refuses a cartridge that cannot carry a clock; asking it would keep such games from starting.
    if (getDeviceFirmwareVersion().major > 7 && canCarryClock(*cart) && !readRTC().ok)
        return;
    emit onCartridgeDataReady();
}

// Reads the save twice with a pause between and succeeds only when both reads are ok and give the
// same bytes, because bad contacts can return wrong data without any error. The cartridge is
// checked after each read, since it may be pulled out during either of them.
DataIntegrity DeviceBase::readSaveAndVerify()
{
    const bool skipVerify = testOperationFlag(SaveReadVerifyOff);
    OperationScope operation(this, DeviceProperties::ReadSave);
    const OperationScope::Nesting inner(this);

    // Remembered before the read, to tell a read that closed the operation itself from one that
    // started with no operation open.
    const bool openBeforeFirst = operation.isOpen();
    const DataIntegrity first = readSave();
    if (!hasCartridge())
        return operation.fail();
    if (skipVerify || cartridge()->isFlashcart) {
        // A flash cartridge's save cannot be read twice alike, so one good read is the copy the vault keeps; only the
        // user's own choice to skip the check stores nothing.
        if (!skipVerify && first.ok)
            backUpSave(*cartridge(), cartridge()->saveData);
        return operation.finish(first);
    }

    // A first read that failed its operation has ended it and told the user; a second read would end it again.
    const bool firstEndedOperation = openBeforeFirst && !operation.isOpen();
    // A first read that failed without ending the operation goes on to the second one. The
    // comparison below needs both to be ok, so the method then ends in the integrity alert instead
    // of a silent failure.
    if (!first.ok && (isCancelRequested() || firstEndedOperation))
        return operation.fail();

    sleepOnDeviceThread(VerifyPauseMs);
    const DataIntegrity second = readSave();
    if (!hasCartridge())
        return operation.fail();

    if (first.ok && second.ok && first.data == second.data) {
        // The outcome of the backup does not change the result: if the vault cannot store the
        // save, backUpSave announces it through onSaveBackupFailed and the read still succeeds.
        backUpSave(*cartridge(), cartridge()->saveData);
        return operation.finish(DataIntegrity{true, first.data});
    }

    operation.finish(false);
    qCritical() << "Save data integrity check failed.";
    emit onOperationAlert(tr("Save data integrity check failed!"),
                          tr("The save data appears to be inconsistent between read cycles. Please clean the "
                             "cartridge pins and try again."),
                          ErrorMessages::CleanCartridgePins);
    return {};
}

DataIntegrity DeviceBase::readSaveAndRTC()
{
    // The operation front announced the save read; this composite only owns its end.
    OperationScope operation(this, DeviceProperties::ReadSave, OperationScope::Start::Adopt);
    // Restarts the probing on every way out, the early failures included.
    const auto restartProbe = qScopeGuard([this] { startTimer(); });

    // shouldAbort() processes events, so a probe timer left running could fire probeCartridge
    // between the commands of the two reads.
    stopTimer();
    DataIntegrity save;
    {
        const OperationScope::Nesting inner(this);
        save = readSaveAndVerify();
    }
    // A cancel is tested here as well, so that a save already read does not lead on to the clock
    // read.
    if (!save.ok || isCancelRequested())
        return operation.fail();

    sleepOnDeviceThread(VerifyPauseMs);
    const DataIntegrity clock = readRTC();
    if (!clock.ok)
        return operation.fail();
    // The clock follows the save directly, which is the layout that launch() splits again at
    // saveSize when such data is uploaded.
    return operation.finish(DataIntegrity{true, save.data + clock.data});
}

DataIntegrity DeviceBase::writeSaveAndRTC(QByteArray data, qulonglong size, QByteArray rtcData)
{
    // This scope lives until the method returns, so the save and the clock count as one write and
    // the end of the process waits for both. Results go through write.finish(), because a plain
    // return would record the write as failed.
    CartridgeSaveWrites::Scope write(vaultFolder());
    if (write.isRefused())
        return failRefusedWrite(data);
    if (!hasCartridge())
        return write.finish(failWriteWithoutCartridge(data));

    OperationScope operation(this, DeviceProperties::WriteSave, OperationScope::Start::AnnounceEvenNested);
    const OperationScope::Nesting inner(this);

    DataIntegrity result = writeSave(data, size);
    if (result.ok && !rtcData.isEmpty()) {
        if (!hasCartridge())
            return write.finish(operation.fail());
        const int platform = cartridge()->platformCode;
        // The clock block must have the size that belongs to its platform, 16 bytes for Gba and 48
        // for Gb. Any other size, such as 20 bytes, is left out with a warning, and the save still
        // counts as written.
        const bool validClock =
            (platform == platformCodeValue(PlatformCode::Gba) && rtcData.size() == GbaRtcBlockSize) ||
            (platform == platformCodeValue(PlatformCode::Gb) && rtcData.size() == GbRtcBlockSize);
        if (validClock) {
            rtcData = cartridge()->adjustRTCForTimeDifference(rtcData);
            sleepOnDeviceThread(VerifyPauseMs);
            // A failed clock write leaves `result` alone, so the operation still ends with the
            // result of the save and the alert is the only sign that the clock is missing.
            if (!writeRTC(rtcData).ok) {
                // The save itself is on the cartridge; the clock is not, and the user must learn that.
                qCritical() << "Failed to write RTC data after save";
                emit onOperationAlert(tr("Clock write failed"),
                                      tr("The save data was written, but the cartridge clock could not be set. "
                                         "Please clean the cartridge pins and write the save again."),
                                      ErrorMessages::CleanCartridgePins);
            }
        } else {
            qWarning() << "Invalid RTC data size. Expected GBA/GB RTC struct, got:" << rtcData.size()
                       << "bytes. RTC data will not be written.";
        }
    }
    return write.finish(operation.finish(result));
}

QString DeviceBase::vaultFolder() const
{
    const Cartridge::Ptr cart = cartridge();
    // Empty without a cartridge, because the name of the folder is derived from it. The scope of a
    // write therefore takes this path at its start, while the cartridge is still there.
    return cart && m_archive ? QDir(m_archive->getVaultPath()).filePath(m_archive->saveFolder(*cart)) : QString();
}

DataIntegrity DeviceBase::failWriteWithoutCartridge(const QByteArray& data)
{
    OperationScope operation(this, DeviceProperties::WriteSave, OperationScope::Start::Adopt);
    // Inside another operation the log line is left out, but the failure still goes back to the
    // caller together with the data it passed in.
    if (!operation.isNested())
        qCritical() << "Cannot perform cartridge operation: cartridge not initialized";
    return operation.fail(DataIntegrity{false, data});
}

DataIntegrity DeviceBase::failRefusedWrite(const QByteArray& data)
{
    // Nothing is logged here because begin() has already reported the refusal along with the vault
    // folder.
    OperationScope operation(this, DeviceProperties::WriteSave, OperationScope::Start::Adopt);
    return operation.fail(DataIntegrity{false, data});
}

bool DeviceBase::writeSaveJustToArchive(QByteArray data, qulonglong)
{
    // Nothing is sent to the cartridge, yet one must be present, because the vault folder for the
    // data is chosen from it.
    if (!hasCartridge()) {
        qCritical() << "Cannot archive save: cartridge not initialized";
        return false;
    }
    return backUpSave(*cartridge(), data);
}

// Returns true when the upload may go ahead: either the present save is now in the vault or there
// is none to lose. It reads the save once and does not compare two reads as readSaveAndVerify
// does.
bool DeviceBase::keepSaveBeforeUpload()
{
    DataIntegrity current;
    {
        const OperationScope::Nesting inner(this);
        current = readSave();
    }
    // Looked up after the read, since the cartridge may have gone meanwhile. The pointer held here
    // then keeps the object alive until the backup is done.
    const Cartridge::Ptr cart = cartridge();
    if (!current.ok || !cart) {
        qCritical() << "Save upload refused: the cartridge's save could not be read to keep it in the vault";
        return false;
    }
    // backUpSave answers false for empty data, which would block every upload to a cartridge whose
    // save reads as empty.
    if (current.data.isEmpty())
        return true;
    return backUpSave(*cart, current.data);
}

bool DeviceBase::backUpSave(const Cartridge& cart, const QByteArray& data)
{
    // Turned away without a signal, so a caller that accepts an empty save has to test for it
    // first.
    if (data.isEmpty())
        return false;
    const QString folder = m_archive->saveFolder(cart);
    // An empty answer from storeSave counts as failure. Each attempt to store ends in exactly one
    // of the two signals, and the failure signal carries the full folder path.
    if (!m_archive->storeSave(folder, data, getSerialNumber()).isEmpty()) {
        emit onSaveBackedUp();
        return true;
    }
    const QString vaultFolder = QDir(m_archive->getVaultPath()).filePath(folder);
    qCritical() << "Failed to back up the save in the vault folder:" << vaultFolder;
    emit onSaveBackupFailed(vaultFolder);
    return false;
}

void DeviceBase::stopReadGame()
{
    m_stopReadRequested = true;
}

void DeviceBase::handleCartridgeConnected()
{
    emit onCartridgeConnected();
}

void DeviceBase::handleCartridgeDisconnected()
{
    emit onCartridgeDisconnected();
}

void DeviceBase::handleCartridgeCameraDetected()
{
    emit onCartridgeCameraDetected();
}

bool DeviceBase::checkSaveDataIntegrity(QByteArray data)
{
    sleepOnDeviceThread(VerifyPauseMs);
    DataIntegrity readBack;
    {
        const OperationScope::Nesting inner(this);
        readBack = readSave();
    }
    // The arrays are compared whole, so a read-back that is longer or shorter than the data fails
    // too, as does a cartridge lost during the read.
    return readBack.ok && !!hasCartridge() && readBack.data == data;
}

bool DeviceBase::checkGameDataIntegrity(QByteArray data)
{
    // With AcceptMismatch set, verifyReadGame accepts an image whose MD5 differs from romHashMD5.
    // What decides here is the comparison with `data`, since a game just written need not match
    // the hash known for the cartridge. Both flags keep these values after the return, until they
    // are set again or reloaded.
    setOperationFlag(ArchiveFirst, false);
    setOperationFlag(AcceptMismatch, true);
    DataIntegrity readBack;
    {
        const OperationScope::Nesting inner(this);
        readBack = readGame();
    }
    const Cartridge::Ptr current = cartridge();
    if (!readBack.ok || !current) {
        qCritical() << "Game data integrity check failed - read operation failed";
        return false;
    }
    const QByteArray romData = current->romData;
    if (romData.isEmpty()) {
        qCritical() << "Game data integrity check failed - empty game data";
        return false;
    }
    // Tested apart from the contents only to log both sizes; the comparison at the end would fail
    // for different sizes anyway.
    if (romData.size() != data.size()) {
        qCritical() << "Game data integrity check failed - size mismatch: expected" << data.size() << "bytes but got"
                    << romData.size() << "bytes";
        return false;
    }
    return romData == data;
}

void DeviceBase::connectSignals()
{
    // Makes a repeated call harmless: without it each signal would run its slots twice.
    disconnectSignals();
    // The operation signals drive the probe timer: a start stops it and an end starts it again. An
    // operation that is announced but never ended would therefore leave the reader without
    // probing. A device error also stops the timer, and it runs again only after onReady, the end
    // of an operation or a direct startTimer().
    m_signalConnections = {
        connect(this, &DeviceBase::onReady, this, &DeviceBase::startTimer),
        connect(this, &DeviceBase::onOperationStart, this, &DeviceBase::handleOperationStart),
        connect(this, &DeviceBase::onOperationStart, this, &DeviceBase::stopTimer),
        connect(this, &DeviceBase::onOperationProgress, this,
                [this](DeviceProperties::Command command, float progress, const QByteArray&) {
                    handleOperationProgress(command, progress);
                }),
        connect(this, &DeviceBase::onOperationEnd, this, &DeviceBase::handleOperationEnd),
        connect(this, &DeviceBase::onOperationEnd, this, &DeviceBase::startTimer),
        connect(this, &DeviceBase::onDeviceError, this,
                [this](const QString& error, const QString&) { handleError(error); }),
        connect(this, &DeviceBase::onDeviceError, m_probeTimer, &QTimer::stop),
        connect(m_probeTimer, &QTimer::timeout, this, &DeviceBase::probeCartridge),
    };
}

void DeviceBase::connectCartridgeSignals()
{
    disconnectCartridgeSignals();
    const Cartridge::Ptr current = cartridge();
    if (!current)
        return;
    Cartridge* cartridge = current.get();
    // The connections are kept so that exactly these can be removed when the cartridge is
    // replaced. Besides passing the event on, onConnected and onDisconnected each switch the
    // settings of the probe timer.
    m_cartridgeConnections = {
        connect(cartridge, &Cartridge::cameraDetected, this, &DeviceBase::handleCartridgeCameraDetected),
        connect(cartridge, &Cartridge::onConnected, this, &DeviceBase::handleCartridgeConnected),
        connect(cartridge, &Cartridge::onConnected, this, &DeviceBase::setDefaultDetectedCartridgeProbeTimer),
        connect(cartridge, &Cartridge::onDisconnected, this, &DeviceBase::handleCartridgeDisconnected),
        connect(cartridge, &Cartridge::onDisconnected, this, &DeviceBase::setInitialCartridgeProbeTimer),
    };
}

void DeviceBase::disconnectSignals()
{
    for (const auto& connection : std::as_const(m_signalConnections))
        disconnect(connection);
    m_signalConnections.clear();
}

void DeviceBase::disconnectCartridgeSignals()
{
    for (const auto& connection : std::as_const(m_cartridgeConnections))
        disconnect(connection);
    m_cartridgeConnections.clear();
}

// Unlike closeOperation, this reports the failure and the end whether or not the command is the
// open one. It clears the open operation, so a later closeOperation for the same command does
// nothing and the end is not reported twice.
void DeviceBase::failOperation(DeviceProperties::Command command)
{
    if (m_openOperation == command)
        m_openOperation.reset();
    emit onOperationFail(command);
    emit onOperationEnd(command);
}

void DeviceBase::openOperation(DeviceProperties::Command command, bool emitStart)
{
    m_openOperation = command;
    if (emitStart)
        emit onOperationStart(command);
}

void DeviceBase::closeOperation(DeviceProperties::Command command, bool ok)
{
    // Nothing is sent for a command that is not open, either because it was closed before or
    // because another one is.
    if (m_openOperation != command)
        return;
    // Cleared before the signals, so a slot they call directly finds the operation closed and a
    // new one it opens is not wiped afterwards.
    m_openOperation.reset();
    if (!ok)
        emit onOperationFail(command);
    emit onOperationEnd(command);
}

bool DeviceBase::isOperationOpen(DeviceProperties::Command command) const
{
    return m_openOperation == command;
}

Cartridge::Ptr DeviceBase::replaceCartridge(Cartridge::Ptr next)
{
    // Done before the swap, because the stored connections belong to the outgoing cartridge.
    // Nothing it emits from here on reaches this reader through them, and the caller must call
    // connectCartridgeSignals() for the new one.
    disconnectCartridgeSignals();
    return m_cartridgeHolder.replace(std::move(next));
}

void DeviceBase::sleepOnDeviceThread(int milliseconds)
{
    // Blocks the whole thread, so no timer, queued call or other event of this thread is handled
    // during the pause.
    QThread::msleep(static_cast<unsigned long>(milliseconds));
}

void DeviceBase::recordReaderProperties()
{
    const QString serialNumber = getSerialNumber();
    const VersionProperties::Version readerFirmware = getDeviceFirmwareVersion();
    const QString deviceFirmware = readerFirmware.toString();
    const QString coreFirmware = getCoreFirmwareVersion().toString();
    CrashReporter::setUser(serialNumber, QStringLiteral("{{auto}}"));
    CrashReporter::setTag(QStringLiteral("device_model"), getProductName());
    CrashReporter::setTag(QStringLiteral("device_firmware"), deviceFirmware);
    CrashReporter::setTag(QStringLiteral("core_firmware"), coreFirmware);
    CrashReporter::setContext(QStringLiteral("device"), {{QStringLiteral("serial_number"), serialNumber},
                                                         {QStringLiteral("model"), getProductName()},
                                                         {QStringLiteral("device_firmware"), deviceFirmware},
                                                         {QStringLiteral("core_firmware"), coreFirmware}});

    // Joins the version into one number: 9.5 gives 95 and passes the test below, 9.4 gives 94 and
    // does not.
    const int version = readerFirmware.major * 10 + readerFirmware.minor;
    // Taken only now because getProductName() above takes the same lock through vidPid(), and
    // holding it there would block this thread on itself. The three fields change together under
    // it.
    QMutexLocker locker(&m_identityLock);
    m_identity.isCameraCapable = version > 94;
    m_identity.isRtcSupported = version > 94;
    m_identity.propertiesRead = true;
}

// Undoes the crash report entries of recordReaderProperties. An entry added there has to be
// removed here too, or later reports would still describe a reader that is gone.
void DeviceBase::forgetReaderProperties()
{
    CrashReporter::removeUser();
    CrashReporter::removeTag(QStringLiteral("device_model"));
    CrashReporter::removeTag(QStringLiteral("device_firmware"));
    CrashReporter::removeTag(QStringLiteral("core_firmware"));
    CrashReporter::removeContext(QStringLiteral("device"));
}

void DeviceBase::dropCartridgeOnError(const QString& error)
{
    qCritical() << "Received error" << error;
    // Asked for first, so that an operation still under way sees the cancel at its next check.
    requestCancel();
    if (m_peripheralTimer->isActive()) {
        QThread::msleep(500);
        stopPeripheralTimer();
    }
    if (const Cartridge::Ptr current = cartridge()) {
        // The cartridge is dropped silently: with its signals blocked and its posted events
        // removed, no onDisconnected follows the error. Someone who still holds a snapshot keeps
        // the object alive, but it no longer emits anything.
        current->blockSignals(true);
        QCoreApplication::removePostedEvents(current.get());
        replaceCartridge(nullptr);
        m_lastSignature = QByteArray(64, '\0');
    }
}

void DeviceBase::startPeripheralPolling(int intervalMs)
{
    // Removes the connection of an earlier start, or usePeripheral would run twice at each tick.
    disconnect(m_peripheralConnection);
    m_peripheralConnection = connect(m_peripheralTimer, &QTimer::timeout, this, &DeviceBase::usePeripheral);
    m_peripheralTimer->setInterval(intervalMs);
    m_peripheralTimer->start();
}

void DeviceBase::stopPeripheralPolling()
{
    m_peripheralTimer->stop();
    disconnect(m_peripheralConnection);
    m_peripheralConnection = {};
}

void DeviceBase::markConnectionEstablished()
{
    if (isConnectionEstablished())
        return;
    // Set before the signal, so a slot that leads back here returns at the first test and the
    // signal is sent once per connection.
    setConnectionEstablished(true);
    emit onConnectionEstablished();
    QThread::msleep(50);
}

void DeviceBase::forgetCartridgeFor(const QByteArray& signature)
{
    if (const Cartridge::Ptr previous = cartridge()) {
        // Called while the cartridge signals are still connected, so whatever it emits reaches
        // handleCartridgeDisconnected and the probe timer. After replaceCartridge it would go
        // unheard.
        previous->disconnectCartridge();
        replaceCartridge(nullptr);
    }
    if (m_cameraController) {
        m_cameraController->deleteLater();
        m_cameraController = nullptr;
    }
    m_lastSignature = signature;
}

Cartridge::Ptr DeviceBase::installCartridge(const SignatureData& signature)
{
    const Cartridge::Ptr next = Cartridge::create(signature);
    replaceCartridge(next);
    // Needs both a camera cartridge and a reader whose firmware passed the test in
    // recordReaderProperties, so that method has to run first. The assignment does not release an
    // earlier controller; forgetCartridgeFor does that.
    if (next->isCamera && isCameraCapable())
        m_cameraController = new GBCameraController(this);
    // Connected only once the cartridge is published and its controller exists, so a slot these
    // signals call finds both in place.
    connectCartridgeSignals();
    return next;
}

bool DeviceBase::takeGameFromArchive(Cartridge& cart, const QString& key)
{
    const QString serialNumber = getSerialNumber();
    if (m_archive->isArchivedEncrypted(key, cart.romHashMD5, serialNumber)) {
        cart.romData = m_archive->retrieveEncrypted(key, cart.romHashMD5, serialNumber);
        cart.archivedRomPath = m_archive->getArchivedFilePath(key, cart.romHashMD5);
    }
    // Decided by the data and not by the archive's answer: an entry that is listed but yields no
    // bytes counts as absent, and the caller then has to read the cartridge. The signal is sent in
    // both cases.
    const bool fromArchive = !cart.romData.isEmpty();
    emit onGameInVault(fromArchive);
    return fromArchive;
}

// Judges the game by its MD5. A match marks it verified and makes sure that the vault has a copy;
// with AcceptMismatch a different image is marked verified but not stored; otherwise it is marked
// unverified. The verdict is left in cart.isIntegrityVerified, as the method itself returns
// nothing.
void DeviceBase::verifyReadGame(Cartridge& cart, const QString& key, bool archiveFirst, bool fromArchive,
                                MismatchReport report)
{
    const QString md5 = m_archive->computeMD5(cart.romData);
    if (md5 == cart.romHashMD5) {
        cart.isIntegrityVerified = true;
        // True when the vault was to be used first but the game came from elsewhere, so the stored
        // copy was missing or gave no data. The game is then stored again even if the archive
        // lists an entry for it.
        const bool fellBack = archiveFirst && !fromArchive;
        const QString serialNumber = getSerialNumber();
        if (!m_archive->isArchivedEncrypted(key, md5, serialNumber) || fellBack)
            cart.archivedRomPath = m_archive->storeEncrypted(key, cart.romData, serialNumber);
    } else if (testOperationFlag(AcceptMismatch)) {
        cart.isIntegrityVerified = true;
    } else if (report == MismatchReport::LogOnly) {
        qDebug() << "Integrity check failed. Expected" << cart.romHashMD5 << "got" << md5;
        cart.isIntegrityVerified = false;
    } else {
        qCritical() << "Integrity check failed. Expected" << cart.romHashMD5 << "got" << md5;
        cart.isIntegrityVerified = false;
        // With archiveFirst set the mismatch is only logged, and the user sees no alert.
        if (!archiveFirst) {
            emit onOperationAlert(tr("Game Data Integrity Check Failed!"),
                                  tr("Vistrel detected a discrepancy between the expected game data and the backed "
                                     "up data. Please clean the cartridge pins and try again to ensure accuracy."),
                                  ErrorMessages::CleanCartridgePins);
        }
    }
}

bool DeviceBase::verifyWrittenSave(OperationScope& operation, const Cartridge& cart, const QByteArray& sent,
                                   qsizetype givenSize)
{
    bool verify = !testOperationFlag(SaveWriteVerifyOff);
    // The general switch comes first: when it is off, nothing is verified. Otherwise a write asked
    // for by the emulator follows the emulator's own setting and ignores bypassSaveCheck, while
    // any other write is verified unless the cartridge has bypassSaveCheck set.
    if (verify)
        verify = testOperationFlag(EmulatorRequest) ? !testOperationFlag(EmulatorSaveVerifyOff) : !cart.bypassSaveCheck;
    // True also covers a check that was skipped, so callers must not take it as proof that the
    // save was read back.
    if (!verify || checkSaveDataIntegrity(sent))
        return true;
    qCritical() << "Save data integrity check failed.";
    CrashReporter::addErrorBreadcrumb(QStringLiteral("device.io"), QStringLiteral("Save data integrity check failed"),
                                      {{QStringLiteral("operation"), QStringLiteral("writeSave")},
                                       {QStringLiteral("size"), QString::number(givenSize)}});
    // The operation is aborted here, before the alert, so a caller that gets false has no
    // operation left to end.
    operation.abort();
    emit onOperationAlert(tr("Save Data Integrity Check Failed!"),
                          tr("The save data written to the cartridge does not match the data read back. Please "
                             "clean the cartridge pins and try again to ensure consistency."),
                          ErrorMessages::CleanCartridgePins);
    return false;
}

bool DeviceBase::supportsClock(const Cartridge& cart) const
{
    if (canCarryClock(cart))
        return true;
    qWarning() << "Cartridge platform doesn't support RTC";
    return false;
}

DataIntegrity DeviceBase::takeClockReply(const QByteArray& reply)
{
    if (shouldAbort())
        return {};
    // Looked up only after shouldAbort(), whose event processing may have dropped the cartridge.
    const Cartridge::Ptr cart = cartridge();
    if (!cart)
        return {};
    if (!cart->processRTCData(reply)) {
        qCritical() << "Failed to process RTC data";
        CrashReporter::addErrorBreadcrumb(QStringLiteral("device.io"), QStringLiteral("Failed to process RTC data"),
                                          {{QStringLiteral("operation"), QStringLiteral("readRTC")},
                                           {QStringLiteral("dataSize"), QString::number(reply.size())}});
        return {};
    }
    // Returns the clock as the cartridge object holds it after parsing, not the raw reply.
    return {true, cart->getRTC()};
}

void DeviceBase::reportProgress(DeviceProperties::Command command, float progress, const QByteArray& data,
                                DeviceOperationStatus status)
{
    emit onOperationProgress(command, progress, data);
    // The cast cuts the fraction off, so 42.9 is shown as 42 while onOperationProgress carries the
    // exact value.
    emit onOperationUpdateUI(status, int(progress));
}

// Only reports the problem; the operation goes on or ends as the caller decides.
void DeviceBase::alertUnstableConnection(const QString& operation)
{
    CrashReporter::addErrorBreadcrumb(QStringLiteral("device.io"),
                                      QStringLiteral("Unstable cartridge connection detected"),
                                      {{QStringLiteral("operation"), operation}});
    emit onOperationAlert(tr("Cartridge Connection Unstable!"),
                          tr("Vistrel detected a contact connection issue. Please clean the cartridge pins, reinsert "
                             "the cartridge properly, and try again for improved accuracy."),
                          ErrorMessages::CleanCartridgePins);
}

// A mismatch does not make the read fail: the result is ok whenever the cartridge is still there,
// and the verdict on the data stands in isIntegrityVerified. romSize is set from the bytes
// actually held, whether they came from the vault or from the cartridge.
DataIntegrity DeviceBase::finishGameRead(OperationScope& operation, const QString& key, bool archiveFirst,
                                         bool fromArchive, MismatchReport report)
{
    Cartridge::Ptr cart = cartridge();
    if (!cart)
        return operation.fail();
    verifyReadGame(*cart, key, archiveFirst, fromArchive, report);
    cart->romSize = static_cast<uint32_t>(cart->romData.size());
    return operation.finish(DataIntegrity{true, cart->romData});
}

DataIntegrity DeviceBase::failHomebrewUpload(OperationScope& operation, const QByteArray& data)
{
    // Ends the operation before the alert goes out. The data is handed back unchanged with ok
    // false, so the caller can return this result directly.
    operation.abort();
    emit onOperationAlert(tr("Upload Homebrew Command Failed!"),
                          tr("An error occurred while attempting to start the homebrew upload command. Please "
                             "restart the application and reconnect the Tessik device. If the problem continues, "
                             "contact our Support team."),
                          ErrorMessages::NoExtraMessage);
    return {false, data};
}

// Nothing tells the user afterwards that the flash cartridge holds neither the old game nor the new one: the erase
// went first, and the quit that stopped the write ends without a word.
void DeviceBase::logHomebrewUploadCut(qulonglong written, qulonglong total)
{
    qWarning().noquote() << QStringLiteral("The game write stopped after %1 of %2 bytes: the flash cartridge is partly "
                                           "written; write the image to it again")
                                .arg(written)
                                .arg(total);
}

DataIntegrity DeviceBase::failEmptyHomebrewUpload(OperationScope& operation, const QByteArray& data)
{
    // An image of 0 bytes has an alert of its own, because the fault lies in the chosen file and
    // reconnecting the reader would not help.
    operation.abort();
    emit onOperationAlert(tr("Empty File Was Provided!"),
                          tr(" It looks like the homebrew game you're trying to upload has been detected by "
                             "Vistrel as having 0 bytes. Please verify that the data you're attempting to upload "
                             "is accurate."),
                          ErrorMessages::NoExtraMessage);
    return {false, data};
}
