/*
 * Moves one game image or save between a file and the cartridge. prepare() asks for a path and
 * loads an upload, executeOperation() checks size and cipher, and launchBuffer() emits launch to
 * the controller. The controller's start signal has to arrive within that emission, which is how
 * an accepted launch is told from a refused one. When a read ends, the cartridge's data is written
 * to the chosen file. Cancel, refusal, end and a change of reader all pass through
 * resetOperation(), which empties the buffers; the launched payload points into one of them.
 */
#include "platform/desktop/pages/ManagePageOperation.h"

#include "device/Cartridge.h"
#include "device/DeviceBase.h"
#include "device/DeviceController.h"
#include "device/DeviceManager.h"
#include "device/Encryptor.h"
#include "platform/desktop/widgets/GenericAlertBox.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "services/util.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>

#include <memory>

namespace {

// What the largest cartridge of any reader model holds; an upload file beyond it cannot be meant for a cartridge.
constexpr qint64 MaxGameUpload = Cartridge::MaxRomSize;
// A save with the longer clock block, enciphered (IV plus one block of padding at most).
constexpr qint64 MaxSaveUpload = qint64(Cartridge::MaxSaveSize) + Cartridge::GbRtcSize + 32;

} // namespace

ManagePageOperation::ManagePageOperation(DeviceManager* deviceManager, QObject* parent, QPushButton* actionButton,
                                         DeviceProperties::Command command)
    : QObject(parent), deviceManager(deviceManager), command(command), actionButton(actionButton)
{
    lastDirectory = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // Emitting cancel is thus enough to reset the worker and free the button.
    connect(this, &ManagePageOperation::cancel, this, &ManagePageOperation::end);
    if (deviceManager) {
        connect(deviceManager, &DeviceManager::onActiveDeviceChanged, this,
                &ManagePageOperation::handleActiveDeviceChange);
        DeviceController* controller = deviceManager->getDeviceController();
        // Connected here, ahead of any listener outside, so the controller has answered by the
        // time the page's own launch slot runs.
        connect(this, &ManagePageOperation::launch, controller, &DeviceController::launch);
        connect(controller, &DeviceController::onOperationStart, this, &ManagePageOperation::handleOperationStart);
        connect(controller, &DeviceController::onOperationFail, this, &ManagePageOperation::handleOperationFail);
        connect(controller, &DeviceController::onOperationEnd, this, &ManagePageOperation::handleOperationEnd);
    }
    setTranslatableText();
}

ManagePageOperation::~ManagePageOperation() = default;

// Turns a cartridge title into a single path component. "../A:B" loses the slash and the colon,
// then the leading dots, and becomes "AB"; a title with nothing left becomes "game".
QString ManagePageOperation::safeFileName(const QString& title)
{
    QString name;
    name.reserve(title.size());
    for (const QChar c : title) {
        // A separator would move the proposed file into another folder.
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') ||
            c.category() == QChar::Other_Control)
            continue;
        name.append(c);
    }
    name = name.trimmed();
    // A leading dot would make a hidden file on Unix. The trim before it exposes a dot behind
    // blanks, and the trim after it drops blanks that stood behind the dots.
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    name = name.trimmed();
    return name.isEmpty() ? QStringLiteral("game") : name;
}

// Entries are separated by ";;" and the dialog starts with the first, so the usual type of the
// platform leads each list.
QString ManagePageOperation::fileFilter() const
{
    DeviceBase* device = deviceManager ? deviceManager->getActiveDevice() : nullptr;
    const Cartridge::ConstPtr cart = device ? device->getCartridge() : nullptr;
    if (!cart)
        return tr("All Files (*)");
    const bool saves = command == DeviceProperties::ReadSave || command == DeviceProperties::WriteSave;
    if (cart->platform == QLatin1String("GBA"))
        return saves ? tr("SAV File (*.sav);;SRAM File (*.srm);;All Files (*)")
                     : tr("Game Boy Advance File (*.gba);;All Files (*)");
    if (cart->platform == QLatin1String("SNES"))
        return saves ? tr("Super Nintendo Save File (*.srm);;All Files (*)")
                     : tr("Super Nintendo File (*.sfc);;All Files (*)");
    if (cart->platform == QLatin1String("GBC")) {
        if (saves)
            return tr("Game Boy Save File (*.sav);;All Files (*)");
        // An upload may have either extension, so both share one entry. A backup lists .gb first,
        // in line with defaultSuffix().
        return command == DeviceProperties::WriteGame
                   ? tr("Game Boy/Game Boy Color File (*.gb *.gbc);;All Files (*)")
                   : tr("Game Boy File (*.gb);;Game Boy Color File (*.gbc);;All Files (*)");
    }
    return saves ? tr("Generic Save File (*.sav);;All Files (*)") : tr("Binary Archive (*.bin);;All Files (*)");
}

// The returned suffix includes its dot, since selectFile() appends it directly to the name.
QString ManagePageOperation::defaultSuffix() const
{
    DeviceBase* device = deviceManager ? deviceManager->getActiveDevice() : nullptr;
    const Cartridge::ConstPtr cart = device ? device->getCartridge() : nullptr;
    if (!cart)
        return QStringLiteral(".bin");
    // Tested before the game suffixes, as a save's extension depends only on whether the platform
    // is SNES.
    if (command == DeviceProperties::ReadSave || command == DeviceProperties::WriteSave)
        return cart->platform == QLatin1String("SNES") ? QStringLiteral(".srm") : QStringLiteral(".sav");
    if (cart->platform == QLatin1String("GBA"))
        return QStringLiteral(".gba");
    if (cart->platform == QLatin1String("SNES"))
        return QStringLiteral(".sfc");
    if (cart->platform == QLatin1String("GBC"))
        return QStringLiteral(".gb");
    return QStringLiteral(".bin");
}

// Counts in units of 1024 without decimals: 131072 becomes "128 kB", and 33000 is rounded to "32
// kB".
QString ManagePageOperation::formatSize(qint64 bytes) const
{
    return locale.formattedDataSize(bytes, 0, QLocale::DataSizeTraditionalFormat);
}

bool ManagePageOperation::isRead() const
{
    return command == DeviceProperties::ReadGame || command == DeviceProperties::ReadSave;
}

// Looks at the reader alone, not at the command. resultBytes() enciphers saves on the same
// condition, which keeps download and upload matched.
bool ManagePageOperation::usesEncryptedSaves() const
{
    DeviceBase* device = deviceManager ? deviceManager->getActiveDevice() : nullptr;
    return device && device->isRegionLocked();
}

// The checked state stands for a running operation, so a change of language in the middle of one
// keeps STOP.
void ManagePageOperation::setTranslatableText()
{
    if (actionButton)
        actionButton->setText(actionButton->isChecked() ? tr("STOP") : tr("START"));
}

// The result flag and error text are deliberately not reset here: the page reads them after the
// worker has reset itself, and prepare() clears them for the next run.
void ManagePageOperation::resetOperation()
{
    cancelled = false;
    launching = false;
    launched = false;
    failedBeforeEnd = false;
    targetPath.clear();
    buffer.clear();
    decryptedBuffer.clear();
    if (actionButton) {
        actionButton->setEnabled(true);
        // setChecked() does not emit clicked, so this does not trigger the page's stop branch.
        actionButton->setChecked(false);
        actionButton->setCursor(Qt::PointingHandCursor);
        actionButton->setText(tr("START"));
    }
}

// Any change of reader drops the run, including file content that was loaded for the previous one.
void ManagePageOperation::handleActiveDeviceChange(DeviceBase* oldDevice, DeviceBase* newDevice)
{
    Q_UNUSED(oldDevice);
    Q_UNUSED(newDevice);
    resetOperation();
}

void ManagePageOperation::prepare()
{
    resultFileFailed = false;
    resultFileError.clear();
    if (actionButton) {
        // Only a game read can be stopped, so only there does the button stay enabled. The other
        // commands lock it until resetOperation().
        if (command == DeviceProperties::ReadGame) {
            actionButton->setText(tr("STOP"));
        } else {
            actionButton->setEnabled(false);
            actionButton->setCursor(Qt::ArrowCursor);
        }
    }
    const QString stored =
        SettingsStore::instance()->getString(SettingsKeys::MANAGE_PAGE_OPERATION_LAST_USED_PATH,
                                             QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    // The remembered folder may have been deleted or unmounted since; the previous directory, at
    // first the desktop, is then kept.
    if (!stored.isEmpty() && QFileInfo(stored).isDir())
        lastDirectory = stored;

    // The dialog runs its own event loop, so the reader or cartridge may change before it returns.
    // executeOperation() therefore looks both up again.
    const QString path = selectFile();
    if (path.isEmpty()) {
        emit cancel();
        return;
    }
    // Stored before the file is loaded, so the folder is remembered even if the file is then
    // refused.
    SettingsStore::instance()->setValue(SettingsKeys::MANAGE_PAGE_OPERATION_LAST_USED_PATH,
                                        QFileInfo(path).absolutePath());
    // A read has nothing to load: its path names the file to be created.
    if (!isRead() && !loadFile(path)) {
        emit cancel();
        return;
    }
    executeOperation(path);
}

QString ManagePageOperation::selectFile()
{
    DeviceBase* device = deviceManager ? deviceManager->getActiveDevice() : nullptr;
    const Cartridge::ConstPtr cart = device ? device->getCartridge() : nullptr;
    // An empty path has the same effect as a dismissed dialog: prepare() cancels.
    if (!cart)
        return {};
    QString filter = fileFilter();
    if (usesEncryptedSaves())
        filter = tr("Corvane Encrypted files (*%1);;Generic Save File (*.sav);;All Files (*)")
                     .arg(util::getArchiveExtension());
    if (isRead()) {
        // The title supplies the name, for example "/tmp/" + "AB" + ".gba".
        const QString proposed = lastDirectory + QLatin1Char('/') + safeFileName(cart->name) + defaultSuffix();
        return QFileDialog::getSaveFileName(QApplication::activeWindow(), tr("Game Data"), proposed, filter);
    }
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), tr("Game Data"), lastDirectory, filter);
}

bool ManagePageOperation::loadFile(const QString& path)
{
    QFile file(path);
    QString error;
    if (!util::openRegularFile(file, error)) {
        qCritical() << "Could not open file:" << error;
        showUploadAlert(tr("The file could not be read"),
                        tr("The file \"%1\" could not be opened: %2").arg(QFileInfo(path).fileName(), error));
        return false;
    }
    // A coarse limit across all cartridges. Comparison with the inserted cartridge follows in
    // executeOperation().
    const qint64 bound = command == DeviceProperties::WriteGame ? MaxGameUpload : MaxSaveUpload;
    // Checked before reading, so an oversized file is never pulled into memory.
    if (file.size() > bound) {
        qCritical() << "Upload file larger than any cartridge:" << path << file.size();
        showUploadAlert(tr("The file is too large"),
                        tr("The file you have selected is %0, more than any cartridge of this reader holds (%1).")
                            .arg(formatSize(file.size()), formatSize(bound)));
        return false;
    }
    // The cap of one byte past the bound limits memory even if the file grows after the check
    // above. A read that stops short of the file's size is refused along with an I/O error.
    const QByteArray content = file.read(bound + 1);
    if (file.error() != QFileDevice::NoError || content.size() != file.size()) {
        qCritical() << "Could not read file:" << file.errorString();
        showUploadAlert(
            tr("The file could not be read"),
            tr("The file \"%1\" could not be opened: %2").arg(QFileInfo(path).fileName(), file.errorString()));
        return false;
    }
    if (content.isEmpty()) {
        // Launched, an empty file would be reported as written while the cartridge kept its old content.
        qCritical() << "Upload file is empty:" << path;
        showUploadAlert(
            tr("The file is empty"),
            tr("The file \"%1\" is empty. Nothing was written to the cartridge.").arg(QFileInfo(path).fileName()));
        return false;
    }
    // Assigned only after each check has passed, so a refused file does not become the payload.
    buffer = content;
    return true;
}

void ManagePageOperation::showUploadAlert(const QString& title, const QString& message)
{
    auto box = std::make_unique<GenericAlertBox>(title, message, ErrorMessages::NoExtraMessage, QMessageBox::Ok,
                                                 QMessageBox::Ok, QMessageBox::Warning);
    box->exec();
}

// For a save upload this is the cartridge's size, not the file's: a 32800-byte file for a
// 32768-byte save launches with 32768. For a read the buffer is empty and the result is 0.
qlonglong ManagePageOperation::launchSize() const
{
    if (command == DeviceProperties::WriteSave) {
        DeviceBase* device = deviceManager ? deviceManager->getActiveDevice() : nullptr;
        const Cartridge::ConstPtr cart = device ? device->getCartridge() : nullptr;
        return cart ? qlonglong(cart->saveSize) : 0;
    }
    return buffer.size();
}

bool ManagePageOperation::isFileTooLarge(QString& limitText)
{
    DeviceBase* device = deviceManager ? deviceManager->getActiveDevice() : nullptr;
    const Cartridge::ConstPtr cart = device ? device->getCartridge() : nullptr;
    if (!cart)
        return false;
    // Stays at -1 for reads, which have no upload to limit. A reported size of 0 does count as a
    // limit, so any non-empty file exceeds it.
    qint64 limit = -1;
    if (command == DeviceProperties::WriteGame)
        limit = cart->flashSize;
    else if (command == DeviceProperties::WriteSave)
        limit = cart->saveSize;
    // A file of exactly the limit passes: with 32768, only 32769 bytes and up are too large.
    if (limit < 0 || buffer.size() <= limit)
        return false;
    limitText = formatSize(limit);
    return true;
}

bool ManagePageOperation::confirmOversizedFile(const QString& limitText)
{
    auto box = std::make_unique<GenericAlertBox>(
        tr("Warning, the file selected is too large!"),
        tr("The file you have selected is %0, while the memory on the device is reported as %1. Would you like to "
           "proceed?")
            .arg(formatSize(buffer.size()), limitText),
        ErrorMessages::NoExtraMessage, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel,
        QMessageBox::Warning);
    // Any other way of closing the box counts as a refusal.
    return box->exec() == QMessageBox::Ok;
}

void ManagePageOperation::executeOperation(const QString& path)
{
    DeviceBase* device = deviceManager ? deviceManager->getActiveDevice() : nullptr;
    const Cartridge::ConstPtr cart = device ? device->getCartridge() : nullptr;
    if (!cart) {
        // The cartridge went while the dialog was open.
        emit cancel();
        return;
    }
    // Set before the launch because the page copies it while launch is being emitted. For an
    // upload it is the source file and serves only for messages.
    targetPath = path;
    const qlonglong size = launchSize();
    qDebug() << "Selected target:" << path << size;

    // Such a save may carry clock data behind the save bytes, so being longer than the save memory
    // is no reason to warn.
    const bool saveWithClock =
        (command == DeviceProperties::ReadSave || command == DeviceProperties::WriteSave) && cart->hasRtc;
    QString limitText;
    // The question comes last in the chain, so the box opens only if the other conditions hold.
    // Enciphered saves are exempt because the IV and padding make them longer than the save
    // itself.
    if (!saveWithClock && isFileTooLarge(limitText) && !usesEncryptedSaves() && !confirmOversizedFile(limitText)) {
        cancelled = true;
        emit cancel();
        return;
    }

    // Points at a member rather than a local, so the data remains valid after this method returns,
    // until resetOperation().
    QByteArray* payload = &buffer;
    if (command == DeviceProperties::WriteSave && usesEncryptedSaves()) {
        // The serial number acts as the key, so only a file written with this reader's number
        // deciphers properly.
        const QByteArray plain = Encryptor::instance()->decrypt(buffer, device->getSerialNumber());
        // The cipher carries no check of its key: about one blob in 256 written by another reader deciphers here
        // into noise a few bytes longer than what it held. What a reader writes is the cartridge's save and at most
        // its clock, so anything longer is refused rather than cut down and written over the save.
        const qint64 clock = cart->hasRtc ? qMax(Cartridge::GbRtcSize, Cartridge::GbaRtcSize) : 0;
        // With a 32768-byte save and no clock, 32772 deciphered bytes are refused. A reported save
        // size of 0 turns the test off.
        const bool oversized = cart->saveSize > 0 && plain.size() > qint64(cart->saveSize) + clock;
        // There are three outcomes: a plausible plaintext becomes the payload, an oversized one or
        // an undecipherable archive file is refused, and an undecipherable file with another
        // extension is taken for a plain save and goes on unchanged.
        if (!plain.isEmpty() && !oversized) {
            decryptedBuffer = plain;
            payload = &decryptedBuffer;
        } else if (oversized || path.endsWith(util::getArchiveExtension(), Qt::CaseInsensitive)) {
            // Written to the cartridge as it stands, an enciphered file would replace the save with ciphertext.
            showUploadAlert(tr("The save file could not be deciphered"),
                            tr("This file was written by another reader or is damaged. The save on the cartridge "
                               "was not changed."));
            cancelled = true;
            emit cancel();
            return;
        }
    }
    // A shorter save would be written over the start of the old one only, leaving a mix of both on the cartridge.
    if (command == DeviceProperties::WriteSave && cart->saveSize > 0 && payload->size() < qint64(cart->saveSize)) {
        // An 8192-byte file for a 32768-byte save ends here. The launch passes the cartridge's
        // save size, so the payload must hold at least that many bytes. The test uses the payload,
        // hence the deciphered length where there is one.
        qCritical() << "Upload save shorter than the cartridge's save:" << payload->size() << cart->saveSize;
        showUploadAlert(tr("The save file is too small"),
                        tr("The file you have selected is %0, while the save memory of the cartridge is %1. Nothing "
                           "was written to the cartridge.")
                            .arg(formatSize(payload->size()), formatSize(cart->saveSize)));
        cancelled = true;
        emit cancel();
        return;
    }
    qDebug() << (payload == &decryptedBuffer ? "Launching with decrypted data" : "Launching with standard data")
             << payload->size() << size;
    // A quit cuts a game write short; the run log must say which image the flash cartridge then partly holds.
    if (command == DeviceProperties::WriteGame)
        qInfo() << "Writing the game image" << path << "to the flash cartridge:" << payload->size() << "bytes";
    launchBuffer(payload, size);
}

// Relies on the controller's slots running directly within the emission. Over a queued connection
// the start would come too late and each launch would look refused.
void ManagePageOperation::launchBuffer(QByteArray* data, qlonglong size)
{
    // Open only during the emission, so a start of the same command that somebody else caused is
    // not taken for this worker's.
    launching = true;
    startSeen = false;
    emit launch(command, data, size);
    launching = false;
    if (!startSeen) {
        // The controller starts the operation inside this emission; without its start it refused (another runs).
        resetOperation();
        // Emitted after the reset, so the button is usable again by the time the user sees the
        // message.
        emit refused();
    }
}

// Sets launched while launch is still being emitted, which lets the page's launch slot see it
// through isLaunched().
void ManagePageOperation::handleOperationStart(DeviceProperties::Command started)
{
    if (!launching || started != command)
        return;
    startSeen = true;
    launched = true;
    failedBeforeEnd = false;
}

// Only marks the failure, so that an end signal following it writes no file from incomplete data.
void ManagePageOperation::handleOperationFail(DeviceProperties::Command failed)
{
    if (launched && failed == command)
        failedBeforeEnd = true;
}

// Runs before the page's slot for the same signal, which then reads the result flag to choose
// between success and failure.
void ManagePageOperation::handleOperationEnd(DeviceProperties::Command ended)
{
    if (!launched || ended != command)
        return;
    if (isRead() && !failedBeforeEnd && !targetPath.isEmpty() && !cancelled) {
        // Has to precede resetOperation(), which clears the target path.
        if (!saveResultToFile()) {
            qCritical() << "Failed to save result to file";
            resultFileFailed = true;
        }
    }
    resetOperation();
}

void ManagePageOperation::end()
{
    // A cancel before launch, or the page's STOP: no file is written here; a running read ends through the
    // controller and is then ignored, since it is no longer this worker's.
    resetOperation();
}

// Builds the content of the file for a finished read. An empty result means there is nothing to
// store, and saveResultToFile() reports it as a failure.
QByteArray ManagePageOperation::resultBytes() const
{
    DeviceBase* device = deviceManager ? deviceManager->getActiveDevice() : nullptr;
    const Cartridge::ConstPtr cart = device ? device->getCartridge() : nullptr;
    // A cartridge pulled out after the read yields nothing, so its data is not saved.
    if (!cart || !cart->isConnected)
        return {};
    if (command == DeviceProperties::ReadGame) {
        if (cart->romSize != 0 && cart->romData.isEmpty())
            qCritical() << "romData is empty but romSize is greater than 0.";
        return cart->romData;
    }
    if (cart->saveSize != 0 && cart->saveData.isNull())
        qCritical() << "saveData is null but saveSize is greater than 0.";
    // Returns before the clock and the cipher are applied; either would turn an empty save into a
    // file that looks like a backup.
    if (cart->saveData.isEmpty())
        return {};
    QByteArray content = cart->saveData;
    const bool clockOff = (device->getOperationFlags() & DeviceBase::RtcInSaveFileOff) != 0;
    // The clock data goes behind the save bytes, provided that reader and cartridge both have
    // clock support and the reader's option does not leave it out.
    if (device->isRtcSupported() && cart->hasRtc && !clockOff)
        content += cart->getRTC();
    // Enciphered last, so that the clock data is covered too. The key is the same serial number
    // that executeOperation() uses to decipher.
    if (device->isRegionLocked())
        content = Encryptor::instance()->encrypt(content, device->getSerialNumber());
    return content;
}

bool ManagePageOperation::saveResultToFile()
{
    const QByteArray content = resultBytes();
    // Stops before the file is opened, so an existing backup under that name is not replaced by an
    // empty one.
    if (content.isEmpty()) {
        resultFileError = tr("the cartridge gave no data");
        return false;
    }
    // Writes to a temporary file and renames it on commit(), so an older file at the path stays
    // whole until the new one is complete.
    QSaveFile file(targetPath);
    if (!file.open(QIODevice::WriteOnly)) {
        qCritical() << "Could not open file:" << file.errorString();
        resultFileError = file.errorString();
        return false;
    }
    // Data smaller than the file's buffer is written out only by the flush: on a full disk only it fails, and
    // commit() would still put an empty file in place of the chosen one.
    const qint64 written = file.write(content);
    // Evaluation stops at the first failure, so commit() is reached only after a full write and a
    // successful flush.
    if (written != content.size() || !file.flush() || !file.commit()) {
        qCritical() << "Could not write file:" << file.errorString();
        // Taken before cancelWriting(), while the file still holds the error of the step that
        // failed.
        resultFileError = file.errorString();
        file.cancelWriting();
        return false;
    }
    // Asks the file system again instead of relying on the count from write(), which covers only
    // what was handed over.
    const qint64 stored = QFileInfo(targetPath).size();
    if (stored != content.size()) {
        qCritical() << "Written file is short:" << targetPath << stored << "of" << content.size();
        resultFileError = tr("only %1 of %2 were stored").arg(formatSize(stored), formatSize(content.size()));
        // A short file left in place would pass for a whole backup.
        QFile::remove(targetPath);
        return false;
    }
    qDebug() << "Bytes written:" << written;
    return true;
}
