#include "platform/desktop/settings/CoreDownloader.h"

#include "emulation/CoreLibrary.h"
#include "services/Paths.h"
#include "services/WebServicePolicy.h"

#include <QBuffer>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QSaveFile>
#include <QtConcurrent>

#include <sys/stat.h>
#include <zip.h>

namespace {

// Strings for the translation tool: the failures are translated in this context.
const char* const FailedToDownload = QT_TRANSLATE_NOOP("CoreDownloader", "Failed to download core");
const char* const FailedToWrite = QT_TRANSLATE_NOOP("CoreDownloader", "Failed to open file for writing");
const char* const FailedToOpenZip = QT_TRANSLATE_NOOP("CoreDownloader", "Failed to open zip file");
const char* const NoCoreLibrary = QT_TRANSLATE_NOOP("CoreDownloader", "No core library in the archive");

// A folder or a link under the library's name would be installed as an empty or foreign file. Archivers of every
// system set the MS-DOS folder bit in the low byte; Unix ones also give the file type in the high half, where no type
// at all is a plain file.
bool isRegularFileEntry(zip_t* archive, zip_uint64_t index)
{
    constexpr zip_uint32_t DosFolderBit = 0x10;
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &opsys, &attributes) != 0)
        return false;
    if (attributes & DosFolderBit)
        return false;
    const zip_uint32_t type = (attributes >> 16) & S_IFMT;
    return opsys != ZIP_OPSYS_UNIX || type == 0 || type == S_IFREG;
}

// The whole entry or nothing: the size is bounded before anything is read and the data must match it exactly.
bool readEntry(zip_t* archive, zip_uint64_t index, QByteArray* data)
{
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE) ||
        stat.size >= static_cast<zip_uint64_t>(CoreDownloader::MaxEntryBytes))
        return false;
    zip_file_t* file = zip_fopen_index(archive, index, 0);
    if (!file)
        return false;
    data->resize(static_cast<qsizetype>(stat.size));
    qsizetype done = 0;
    bool ok = true;
    while (done < data->size()) {
        const zip_int64_t read = zip_fread(file, data->data() + done, static_cast<zip_uint64_t>(data->size() - done));
        if (read <= 0) {
            ok = false;
            break;
        }
        done += read;
    }
    // Reading past the end lets libzip check the entry's checksum.
    char extra = 0;
    if (ok && zip_fread(file, &extra, 1) != 0)
        ok = false;
    zip_fclose(file);
    return ok;
}

} // namespace

CoreDownloader::CoreDownloader(const VidPidPairs::Pid& productId, const QUrl& url, QObject* parent)
    : QObject(parent), productId(productId), networkManager(new QNetworkAccessManager(this)), url(url),
      userAgent(QStringLiteral("Mozilla/5.0 (Windows NT 10.0; Win64; x64; rv:53.0) Gecko/20100101 Firefox/53.0"))
{
}

bool CoreDownloader::coreFileExists() const
{
    return !corePath.isEmpty() && QFileInfo(corePath).isFile();
}

void CoreDownloader::downloadCore()
{
    if (transferring)
        return;
    transferring = true;
    const QString fileName = url.fileName(QUrl::FullyDecoded);
    archivePath = QDir(Paths::getCustomCoresPath(productId)).filePath(fileName);
    if (!WebServicePolicy::isPermitted(url)) {
        if (!url.isEmpty())
            qWarning().noquote() << "Core download address refused:" << WebServicePolicy::loggedUrl(url);
        QMetaObject::invokeMethod(
            this, [this] { finish(QLatin1String(FailedToDownload)); }, Qt::QueuedConnection);
        return;
    }
    QNetworkRequest request = WebServicePolicy::request(url, TransferTimeoutMs);
    request.setHeader(QNetworkRequest::UserAgentHeader, userAgent);
    reply = networkManager->get(request);
    WebServicePolicy::watch(reply, MaxArchiveBytes);
    // Queued, so that the alerts' nested loops never run inside the reply's own signal.
    connect(reply, &QNetworkReply::finished, this, &CoreDownloader::handleReply, Qt::QueuedConnection);
}

void CoreDownloader::handleReply()
{
    QNetworkReply* finished = reply;
    reply = nullptr;
    if (!finished)
        return;
    finished->deleteLater();
    if (finished->error() != QNetworkReply::NoError) {
        qWarning().noquote() << "Core download failed:" << WebServicePolicy::errorText(finished);
        finish(QLatin1String(FailedToDownload));
        return;
    }
    const QString fileName = QFileInfo(archivePath).fileName();
    if (fileName.isEmpty() || fileName.startsWith(QLatin1Char('.')) || fileName.contains(QLatin1Char('\\'))) {
        finish(QLatin1String(FailedToWrite));
        return;
    }
    // Writing and unpacking take as long as the archive is big: the window stays live meanwhile.
    auto* saving = new QFutureWatcher<SaveResult>(this);
    connect(saving, &QFutureWatcher<SaveResult>::finished, this, [this, saving] {
        saving->deleteLater();
        handleSaved(saving->result());
    });
    QString entryName = fileName;
    if (entryName.endsWith(QLatin1String(".zip")))
        entryName.chop(4);
    saving->setFuture(QtConcurrent::run(&CoreDownloader::saveAndUnpack, archivePath,
                                        WebServicePolicy::takeBody(finished), entryName));
}

void CoreDownloader::handleSaved(const SaveResult& result)
{
    if (!result.written) {
        finish(QLatin1String(FailedToWrite));
        return;
    }
    if (!result.unpacked.opened) {
        finish(QLatin1String(FailedToOpenZip));
        return;
    }
    if (result.unpacked.file.isEmpty()) {
        finish(QLatin1String(NoCoreLibrary));
        return;
    }
    QPointer<CoreDownloader> self(this);
    corePath = result.unpacked.file;
    emit onDownloadSucceded(corePath);
    if (!self)
        return;
    finish(QString());
}

CoreDownloader::SaveResult CoreDownloader::saveAndUnpack(const QString& archivePath, const QByteArray& body,
                                                         const QString& entryName)
{
    SaveResult result;
    QSaveFile archive(archivePath);
    if (!archive.open(QIODevice::WriteOnly) || archive.write(body) < 0 || !archive.commit()) {
        qWarning().noquote() << "Core archive not written to" << archivePath << "-" << archive.errorString();
        return result;
    }
    result.written = true;
    result.unpacked = unpackArchive(archivePath, QFileInfo(archivePath).absolutePath(), entryName);
    QFile::remove(archivePath);
    return result;
}

void CoreDownloader::finish(const QString& failure)
{
    QPointer<CoreDownloader> self(this);
    if (!failure.isEmpty()) {
        emit onDownloadFailed(tr(failure.toUtf8().constData()));
        // The screen, and this downloader with it, is rebuilt when the reader changes during its alert.
        if (!self)
            return;
    }
    transferring = false;
    emit onDownloadFinished();
}

bool CoreDownloader::isAcceptedEntryName(const QString& name)
{
    if (!name.endsWith(QLatin1String(".so")) || name.size() <= 3 || name.startsWith(QLatin1Char('.')))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 0x20)
            return false;
    }
    return !name.contains(QLatin1String(".."));
}

CoreDownloader::UnpackResult CoreDownloader::unpackArchive(const QString& archivePath, const QString& folder,
                                                           const QString& entryName)
{
    UnpackResult result;
    zip_t* archive = zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY, nullptr);
    if (!archive)
        return result;
    result.opened = true;
    // Only the card's own library: another core's file in the archive would re-point the card at the wrong core, and
    // every further entry would add to what is written.
    const zip_int64_t found =
        isAcceptedEntryName(entryName) ? zip_name_locate(archive, entryName.toUtf8().constData(), 0) : -1;
    if (found < 0) {
        qInfo().noquote() << "Core archive holds no entry" << entryName;
    } else if (!isRegularFileEntry(archive, zip_uint64_t(found))) {
        qInfo().noquote() << "Core archive entry" << entryName << "is not a regular file; skipped";
    } else {
        QByteArray data;
        QBuffer buffer(&data);
        const QString target = QDir(folder).filePath(entryName);
        if (!readEntry(archive, zip_uint64_t(found), &data) || !buffer.open(QIODevice::ReadOnly))
            qWarning().noquote() << "Core archive entry" << entryName << "could not be read whole; skipped";
        else if (data.isEmpty())
            qInfo().noquote() << "Core archive entry" << entryName << "is empty; skipped";
        else if (CoreLibrary::install(buffer, target))
            result.file = target;
        else
            qWarning().noquote() << "Core file not written to" << target;
    }
    zip_discard(archive);
    return result;
}
