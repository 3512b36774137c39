// test-labels: gui integration
// test-timeout: 300
// test-link: PkgConfig::LIBZIP
#include "platform/desktop/settings/CoreDownloader.h"
#include "platform/desktop/settings/CoreInfo.h"
#include "services/Paths.h"
#include "services/SettingsStore.h"
#include "support/LoopbackHttpServer.h"
#include "support/ThreadDrain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QNetworkReply>
#include <QPointer>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <sys/mman.h>
#include <sys/stat.h>
#include <zip.h>

#include <vector>

namespace {

const QString ArchiveName = QStringLiteral("gambatte_libretro.so.zip");
const QString CoreName = QStringLiteral("gambatte_libretro.so");
// The path below the base address at which getUrlFor("linux", "x86_64") looks for the core. The
// server answers on it, so a wrong address makes the download tests fail.
const QString ArchivePath = QStringLiteral("/nightly/linux/x86_64/latest/gambatte_libretro.so.zip");

// One member of a test archive. It is an aggregate with a default kind, so data rows can write
// {name, data} for an ordinary file.
struct Entry
{
    // The kind decides how makeZip() marks the entry, since an archive can declare a link or a
    // folder in several ways.
    enum Kind
    {
        File,
        // The entry's data is the path the link points to.
        Symlink,
        // As Unix archivers store a folder: its type in the high half and the MS-DOS folder bit.
        UnixFolder,
        // As MS-DOS and Windows archivers store it: only the folder bit.
        DosFolder,
        // Named with the trailing slash that marks a folder.
        NamedFolder,
    };

    QString name;
    QByteArray data;
    Kind kind = File;
};

// Builds an archive with libzip in a temporary folder and returns its bytes; the folder disappears
// on return. If the archive cannot be opened, the result is empty.
QByteArray makeZip(const QList<Entry>& entries)
{
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath("a.zip"));
    int error = 0;
    zip_t* archive = zip_open(path.constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return {};
    // libzip reads the buffers at zip_close.
    std::vector<QByteArray> copies;
    copies.reserve(size_t(entries.size()));
    for (const Entry& entry : entries) {
        if (entry.kind == Entry::NamedFolder) {
            // A folder entry has no data, so nothing below applies to it.
            zip_dir_add(archive, entry.name.toUtf8().constData(), ZIP_FL_ENC_UTF_8);
            continue;
        }
        const QByteArray& copy = copies.emplace_back(entry.data);
        // The last argument 0 leaves the buffer with the caller. It belongs to copies, which lives
        // until after zip_close().
        zip_source_t* source = zip_source_buffer(archive, copy.constData(), copy.size(), 0);
        const zip_int64_t index = zip_file_add(archive, entry.name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        // Stored uncompressed, so the data stands in the archive as it is and withDeclaredSize()
        // can alter the declared size alone.
        zip_set_file_compression(archive, index, ZIP_CM_STORE, 0);
        // For Unix entries the upper 16 bits of the attributes hold the file mode. A link becomes
        // 0xA1FF0000, and a Unix folder 0x41ED0010, where the low 0x10 is the MS-DOS folder bit.
        // The DOS folder has that bit and nothing else.
        if (entry.kind == Entry::Symlink)
            zip_file_set_external_attributes(archive, index, 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777u) << 16);
        else if (entry.kind == Entry::UnixFolder)
            zip_file_set_external_attributes(archive, index, 0, ZIP_OPSYS_UNIX, ((S_IFDIR | 0755u) << 16) | 0x10);
        else if (entry.kind == Entry::DosFolder)
            zip_file_set_external_attributes(archive, index, 0, ZIP_OPSYS_DOS, 0x10);
    }
    zip_close(archive);
    QFile file(QString::fromLocal8Bit(path));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Overwrites four bytes in place, lowest byte first, as zip headers store numbers. 300 MiB is
// 0x12C00000 and is written as 00 00 C0 12.
void putLe32(QByteArray* bytes, qsizetype at, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        (*bytes)[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Makes every header of a one-entry stored archive declare a different uncompressed size than the data it holds.
QByteArray withDeclaredSize(QByteArray zip, quint32 size)
{
    // Finds the two headers by their signatures. The first match is the right one because there is
    // a single entry and its data contains neither signature.
    const qsizetype local = zip.indexOf(QByteArray("PK\x03\x04", 4));
    const qsizetype central = zip.indexOf(QByteArray("PK\x01\x02", 4));
    // In the local header 22 bytes precede the uncompressed size: signature 4, five two-byte
    // fields, checksum 4 and compressed size 4. The central header has one more two-byte field,
    // hence 24. The compressed size keeps its true value.
    putLe32(&zip, local + 22, size);
    putLe32(&zip, central + 24, size);
    return zip;
}

// A file that cannot be opened reads as empty, so comparing the result with non-empty content also
// proves that the file exists.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces the file's content and reports success only when every byte was accepted.
bool writeFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

} // namespace

// Lets test data columns carry lists of entries through QVariant.
Q_DECLARE_METATYPE(Entry)

class TestCoreDownloader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void platformAddressFollowsKernelAndProcessor_data();
    void platformAddressFollowsKernelAndProcessor();
    void addressUsesBaseFromSetting();
    void entryNamesMustBeFlatLibraries_data();
    void entryNamesMustBeFlatLibraries();
    void downloadUnpacksCoreIntoCustomFolder_data();
    void downloadUnpacksCoreIntoCustomFolder();
    void unpackingLeavesTheGuiThreadFree();
    void secondCallWhileTransferringIsIgnored();
    void badArchivesChangeNothing_data();
    void badArchivesChangeNothing();
    void downloadOverMappedCoreReplacesByRename();

private:
    // The identifier gambatte is what the file names are made from, as in
    // gambatte_libretro.so.zip.
    CoreInfo gambatte() const
    {
        return CoreInfo(QStringLiteral("gambatte"), {CoreInfo::GameBoy, CoreInfo::GameBoyColor}, {}, false);
    }
    // Where a finished core lands. init() empties it before each test, so the folder listings
    // below show exactly what the test and the downloader left.
    QString folder() const { return Paths::getCustomCoresPath(VidPidPairs::GbTessik); }

    // Started once and shared by all tests; init() clears its answers and its request log.
    LoopbackHttpServer server;
};

void TestCoreDownloader::initTestCase()
{
    QVERIFY(server.start());
    // Points the downloads at the local server. The slash at the end matters because the rest of
    // the address is appended to the base as text.
    SettingsStore::instance()->setValue(CoreInfo::DownloadBaseKey, server.baseUrl().toString() + "/");
}

void TestCoreDownloader::init()
{
    QDir dir(folder());
    // Also succeeds when the folder does not exist yet, as on a first run.
    QVERIFY(dir.removeRecursively());
    QVERIFY(QDir().mkpath(folder()));
    server.clearResponses();
    server.clearRequests();
}

void TestCoreDownloader::platformAddressFollowsKernelAndProcessor_data()
{
    QTest::addColumn<QString>("kernel");
    QTest::addColumn<QString>("cpu");
    // The part of the address after nightly/. An empty ending means that no address may be
    // produced for this platform.
    QTest::addColumn<QString>("ending");

    QTest::newRow("windows x86_64") << "winnt"
                                    << "x86_64"
                                    << "windows/x86_64/latest/gambatte_libretro.dll.zip";
    // Windows on ARM is given the x86_64 build.
    QTest::newRow("windows arm64") << "winnt"
                                   << "arm64"
                                   << "windows/x86_64/latest/gambatte_libretro.dll.zip";
    QTest::newRow("macos arm64") << "darwin"
                                 << "arm64"
                                 << "apple/osx/arm64/latest/gambatte_libretro.dylib.zip";
    QTest::newRow("macos x86_64") << "darwin"
                                  << "x86_64"
                                  << "apple/osx/x86_64/latest/gambatte_libretro.dylib.zip";
    QTest::newRow("linux x86_64") << "linux"
                                  << "x86_64"
                                  << "linux/x86_64/latest/gambatte_libretro.so.zip";
    // The capital letters show that kernel and processor names are compared without regard to
    // case; arm maps to the armhf folder.
    QTest::newRow("linux arm") << "Linux"
                               << "ARM"
                               << "linux/armhf/latest/gambatte_libretro.so.zip";
    QTest::newRow("linux arm64 has no loadable build") << "linux"
                                                       << "arm64"
                                                       << "";
    QTest::newRow("other kernel") << "freebsd"
                                  << "x86_64"
                                  << "";
}

void TestCoreDownloader::platformAddressFollowsKernelAndProcessor()
{
    QFETCH(QString, kernel);
    QFETCH(QString, cpu);
    QFETCH(QString, ending);

    // Without the setting the built-in base applies. The setting is put back before the first
    // check, because a failed check leaves the function at once and the following tests would lose
    // the local server.
    SettingsStore::instance()->remove(CoreInfo::DownloadBaseKey);
    const QUrl url = gambatte().getUrlFor(kernel, cpu);
    SettingsStore::instance()->setValue(CoreInfo::DownloadBaseKey, server.baseUrl().toString() + "/");
    if (ending.isEmpty()) {
        QVERIFY(url.isEmpty());
        return;
    }
    QCOMPARE(url.toString(), CoreInfo::DefaultDownloadBase + "nightly/" + ending);
}

void TestCoreDownloader::addressUsesBaseFromSetting()
{
    // With the setting in place, as left by initTestCase(), the same core resolves to the local
    // server.
    QCOMPARE(gambatte().getUrlFor("linux", "x86_64"), server.url(ArchivePath));
}

void TestCoreDownloader::entryNamesMustBeFlatLibraries_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("library") << "gambatte_libretro.so" << true;
    QTest::newRow("readme") << "README.txt" << false;
    QTest::newRow("parent") << "../evil.so" << false;
    // There is no folder part here, yet two dots in a row are refused anywhere in the name.
    QTest::newRow("dots inside") << "a..so" << false;
    QTest::newRow("absolute") << "/abs.so" << false;
    QTest::newRow("subfolder") << "sub/x.so" << false;
    // A backslash separates folders on Windows, and the drive prefix in the next row selects a
    // place there too, so both are refused on every platform.
    QTest::newRow("backslash") << "sub\\x.so" << false;
    QTest::newRow("drive") << "C:x.so" << false;
    QTest::newRow("hidden") << ".x.so" << false;
    // The right ending with nothing before it is no library name.
    QTest::newRow("bare extension") << ".so" << false;
    QTest::newRow("empty") << "" << false;
}

void TestCoreDownloader::entryNamesMustBeFlatLibraries()
{
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    QCOMPARE(CoreDownloader::isAcceptedEntryName(name), accepted);
}

void TestCoreDownloader::downloadUnpacksCoreIntoCustomFolder_data()
{
    QTest::addColumn<QList<Entry>>("others");
    QTest::newRow("alone") << QList<Entry>();
    // Only the card's own library lands: another core's would re-point the card, and each would add to what is written.
    QTest::newRow("beside other cores' libraries") << QList<Entry>{{"other_libretro.so", QByteArray(1024 * 1024, 'o')},
                                                                   {"README.txt", "read me"},
                                                                   {"third_libretro.so", QByteArray(1024 * 1024, 't')}};
}

void TestCoreDownloader::downloadUnpacksCoreIntoCustomFolder()
{
    QFETCH(QList<Entry>, others);
    // The literal is split because E is a hexadecimal digit and would otherwise be read as part of
    // the \x escape.
    const QByteArray library = QByteArray("\x7f"
                                          "ELF core bytes ") +
                               QByteArray(5000, 'x');
    QList<Entry> entries = others;
    // Puts the core among the others: with three of them 3 / 2 gives index 1, so another library
    // comes first and the core can be found only by its name. With none the index is 0.
    entries.insert(entries.size() / 2, {CoreName, library});
    server.setResponse(ArchivePath, LoopbackHttpServer::Response::withStatus(200, makeZip(entries)));
    CoreDownloader downloader(VidPidPairs::GbTessik, gambatte().getUrlFor("linux", "x86_64"));
    QSignalSpy succeeded(&downloader, &CoreDownloader::onDownloadSucceded);
    QSignalSpy failed(&downloader, &CoreDownloader::onDownloadFailed);
    QSignalSpy finished(&downloader, &CoreDownloader::onDownloadFinished);

    downloader.downloadCore();
    // onDownloadFinished is sent after success and failure alike, so it is the signal to wait for;
    // the other two spies then tell the outcome.
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 30000);

    QCOMPARE(server.requestCount(), 1);
    QCOMPARE(server.lastRequest().path(), ArchivePath);
    QCOMPARE(server.lastRequest().header("User-Agent"),
             QByteArray("Mozilla/5.0 (Windows NT 10.0; Win64; x64; rv:53.0) Gecko/20100101 Firefox/53.0"));
    const QString core = QDir(folder()).filePath(CoreName);
    QCOMPARE(succeeded.count(), 1);
    // The success signal carries the full path of the installed library.
    QCOMPARE(succeeded.first().first().toString(), core);
    QCOMPARE(readFile(core), library);
    QVERIFY(!QFile::exists(QDir(folder()).filePath(ArchiveName)));
    // Hidden files are listed as well, so a forgotten temporary file or an unpacked neighbour
    // would show up next to the core.
    QCOMPARE(QDir(folder()).entryList(QDir::Files | QDir::Hidden), QStringList{CoreName});
    QVERIFY(downloader.coreFileExists());
    QVERIFY(failed.isEmpty());
}

void TestCoreDownloader::secondCallWhileTransferringIsIgnored()
{
    LoopbackHttpServer::Response response =
        LoopbackHttpServer::Response::withStatus(200, makeZip({{CoreName, QByteArray("core")}}));
    // Holds the answer back, so the first transfer is still open when the second call is made.
    response.delayMs = 300;
    server.setResponse(ArchivePath, response);
    CoreDownloader downloader(VidPidPairs::GbTessik, gambatte().getUrlFor("linux", "x86_64"));
    QSignalSpy finished(&downloader, &CoreDownloader::onDownloadFinished);

    downloader.downloadCore();
    // The state changes within downloadCore() itself, before the event loop has run. That is what
    // lets the second call be recognised and ignored.
    QVERIFY(downloader.isDownloading());
    downloader.downloadCore();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 30000);
    // One finish and one request: the second call was dropped, not queued for later.
    QCOMPARE(server.requestCount(), 1);
    QVERIFY(!downloader.isDownloading());
}

// The archive is written and unpacked on a pool thread: with the pool held, the reply has been handled and the GUI
// thread runs on while nothing is unpacked yet.
void TestCoreDownloader::unpackingLeavesTheGuiThreadFree()
{
    const QByteArray library = QByteArray("unpacked off the GUI thread ") + QByteArray(4096, 'u');
    server.setResponse(ArchivePath, LoopbackHttpServer::Response::withStatus(200, makeZip({{CoreName, library}})));
    QThreadPool* pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    QSemaphore entered;
    QSemaphore gate;
    // Runs on every way out, including a failed check. The gate must open first, or waitForDone()
    // would wait forever for the blocked task. It is declared after the semaphores, so they still
    // exist when it runs. After a normal run the extra release is just an unused permit.
    const auto restore = qScopeGuard([&] {
        gate.release();
        pool->waitForDone();
        pool->setMaxThreadCount(threads);
    });
    // With a single thread, and that one held by the task below, any work the downloader queues
    // has to wait.
    pool->setMaxThreadCount(1);
    pool->start([&] {
        entered.release();
        gate.acquire();
    });
    // Makes sure the blocking task is running and not merely queued before the download begins.
    QVERIFY(entered.tryAcquire(1, ThreadDrain::DefaultTimeoutMs));
    CoreDownloader downloader(VidPidPairs::GbTessik, gambatte().getUrlFor("linux", "x86_64"));
    QSignalSpy finished(&downloader, &CoreDownloader::onDownloadFinished);

    downloader.downloadCore();
    // The reply is a child of the downloader while it is in use. The QPointer turns null when it
    // is deleted, which serves as the sign that the GUI thread has dealt with the answer.
    const QPointer<QNetworkReply> reply = downloader.findChild<QNetworkReply*>();
    QVERIFY(reply);
    QTRY_VERIFY_WITH_TIMEOUT(reply.isNull(), 30000);

    // The transfer is over but the core is not installed: no finish has been announced, the
    // downloader still counts as busy, and no library exists yet.
    QCOMPARE(finished.count(), 0);
    QVERIFY(downloader.isDownloading());
    const QString core = QDir(folder()).filePath(CoreName);
    QVERIFY(!QFile::exists(core));
    // Frees the pool thread, so the queued unpacking can run and finish the download.
    gate.release();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 30000);
    QCOMPARE(readFile(core), library);
    QCOMPARE(downloader.getCorePath(), core);
}

void TestCoreDownloader::badArchivesChangeNothing_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("alert");
    // Names of files expected in the folder besides the core that was already there; the test adds
    // that one itself. It is empty in every row, since none of these archives may leave anything.
    QTest::addColumn<QStringList>("left");

    const QString noLibrary = QStringLiteral("No core library in the archive");
    const QByteArray core("new core");
    // These names point outside the folder or below it. Entries with such names are skipped, so
    // the archive counts as holding no library.
    QTest::newRow("parent folder") << 200 << makeZip({{"../evil.so", core}}) << noLibrary << QStringList();
    QTest::newRow("absolute") << 200 << makeZip({{"/vistrel-abs-test.so", core}}) << noLibrary << QStringList();
    QTest::newRow("subfolder") << 200 << makeZip({{"sub/x.so", core}}) << noLibrary << QStringList();
    QTest::newRow("symlink") << 200 << makeZip({{"link.so", "/etc/passwd", Entry::Symlink}}) << noLibrary
                             << QStringList();
    // The card's own library name, but no library under it.
    QTest::newRow("library name is a link")
        << 200 << makeZip({{CoreName, "/usr/lib/x86_64-linux-gnu/libc.so.6", Entry::Symlink}}) << noLibrary
        << QStringList();
    QTest::newRow("library name is an empty link")
        << 200 << makeZip({{CoreName, QByteArray(), Entry::Symlink}}) << noLibrary << QStringList();
    QTest::newRow("library name is a Unix folder")
        << 200 << makeZip({{CoreName, QByteArray(), Entry::UnixFolder}}) << noLibrary << QStringList();
    QTest::newRow("library name is an MS-DOS folder")
        << 200 << makeZip({{CoreName, QByteArray(), Entry::DosFolder}}) << noLibrary << QStringList();
    // Two entries: a folder with the library's name and a file inside it. Neither is a plain file
    // with exactly that name.
    QTest::newRow("library name is a folder with its slash")
        << 200 << makeZip({{CoreName + "/", QByteArray(), Entry::NamedFolder}, {CoreName + "/x.so", core}}) << noLibrary
        << QStringList();
    QTest::newRow("library is empty") << 200 << makeZip({{CoreName, QByteArray()}}) << noLibrary << QStringList();
    QTest::newRow("another core's library")
        << 200 << makeZip({{"README.txt", "read me"}, {"other_libretro.so", core}}) << noLibrary << QStringList();
    // The data is 8 bytes, but the headers claim 300 MiB, so the entry is refused on what it
    // declares.
    QTest::newRow("declares 300 MiB") << 200 << withDeclaredSize(makeZip({{CoreName, core}}), 300u * 1024 * 1024)
                                      << noLibrary << QStringList();
    // Here the claim is small but untrue: 108 bytes are declared and 8 can be read, so the library
    // would be incomplete.
    QTest::newRow("cut short") << 200 << withDeclaredSize(makeZip({{CoreName, core}}), core.size() + 100) << noLibrary
                               << QStringList();
    // Status 200 with something that is no archive: the transfer succeeds and the failure comes
    // from opening the zip, hence the other alert.
    QTest::newRow("html page") << 200 << QByteArray("<html><body>Not here</body></html>")
                               << QStringLiteral("Failed to open zip file") << QStringList();
    const QByteArray whole = makeZip({{CoreName, core}});
    // A zip file's directory stands at its end, so the first half alone cannot be opened.
    QTest::newRow("cut-off zip") << 200 << whole.left(whole.size() / 2) << QStringLiteral("Failed to open zip file")
                                 << QStringList();
    QTest::newRow("not found") << 404 << QByteArray("missing") << QStringLiteral("Failed to download core")
                               << QStringList();
}

void TestCoreDownloader::badArchivesChangeNothing()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, alert);
    QFETCH(QStringList, left);

    // A working core is already installed. Whatever the answer brings, its content must be the
    // same afterwards.
    const QByteArray current("current core, in use");
    const QString core = QDir(folder()).filePath(CoreName);
    QVERIFY(writeFile(core, current));
    server.setResponse(ArchivePath, LoopbackHttpServer::Response::withStatus(status, body));
    CoreDownloader downloader(VidPidPairs::GbTessik, gambatte().getUrlFor("linux", "x86_64"));
    QSignalSpy succeeded(&downloader, &CoreDownloader::onDownloadSucceded);
    QSignalSpy failed(&downloader, &CoreDownloader::onDownloadFailed);
    QSignalSpy finished(&downloader, &CoreDownloader::onDownloadFinished);

    downloader.downloadCore();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 30000);

    QCOMPARE(readFile(core), current);
    left.append(CoreName);
    left.sort();
    // QDir::System is needed to list links whose target does not exist, so a link unpacked by
    // mistake would show here even when it is broken.
    QCOMPARE(QDir(folder()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name), left);
    QCOMPARE(QDir(folder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
    // The parent folder is where ../evil.so would have landed.
    QCOMPARE(QDir(folder() + "/..").entryList(QDir::Files | QDir::Hidden), QStringList());
    QVERIFY(!QFile::exists("/vistrel-abs-test.so"));
    // After the append the list holds the old core plus the expected extras, so a size of 1 means
    // no success signal.
    QCOMPARE(succeeded.count(), left.size() - 1);
    if (alert.isEmpty()) {
        QVERIFY(failed.isEmpty());
    } else {
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.first().first().toString(), alert);
    }
    QVERIFY(!downloader.isDownloading());
}

void TestCoreDownloader::downloadOverMappedCoreReplacesByRename()
{
    // The old core is 8208 bytes and the new one 20009, so they differ in length as well as in
    // content.
    const QByteArray oldCore = QByteArray("old mapped core ") + QByteArray(8192, 'o');
    const QByteArray newCore = QByteArray("new core ") + QByteArray(20000, 'n');
    const QString core = QDir(folder()).filePath(CoreName);
    QVERIFY(writeFile(core, oldCore));
    QFile mappedFile(core);
    QVERIFY(mappedFile.open(QIODevice::ReadOnly));
    // Maps the installed file as a loaded library would be mapped, and keeps the mapping through
    // the download.
    uchar* mapped = mappedFile.map(0, oldCore.size());
    QVERIFY(mapped);
    server.setResponse(ArchivePath, LoopbackHttpServer::Response::withStatus(200, makeZip({{CoreName, newCore}})));
    CoreDownloader downloader(VidPidPairs::GbTessik, gambatte().getUrlFor("linux", "x86_64"));
    QSignalSpy finished(&downloader, &CoreDownloader::onDownloadFinished);

    downloader.downloadCore();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 30000);

    // Writing into the existing file would show the new bytes here, and truncating it could crash
    // the reader. A rename gives the name to a new file, while the mapping keeps the old one
    // alive.
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(mapped), oldCore.size()), oldCore);
    // Opening the path again finds the new core, so old and new exist side by side until the
    // mapping is released.
    QCOMPARE(readFile(core), newCore);
    mappedFile.unmap(mapped);
}

QTEST_MAIN(TestCoreDownloader)
#include "tst_coredownloader.moc"
