// test-labels: unit
#include "emulation/CoreLibrary.h"
#include "services/Paths.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QResource>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

// A file that cannot be opened reads as empty, so two missing files would compare equal; callers
// need another check that there is content. Paths starting with ":/" read the built-in resources
// the same way.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString coresPath()
{
    return QDir(Paths::getAppDataPath()).filePath(QStringLiteral("cores"));
}

// Records lie in a folder beside the cores, under the same file name as the core they vouch for.
QString verifiedRecord(const QString& fileName)
{
    return QDir(Paths::getAppDataPath()).filePath(QStringLiteral("verified-cores/") + fileName);
}

// The library records a copy as verified only once its change time lies behind the file system's coarse clock.
bool waitUntilChangeIsOld(const QString& path)
{
    struct stat info = {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    // Drops the fraction of the second, so adding 2 waits between one and two seconds after the
    // change: a change at 100.9 counts as 100 and is old enough at 102.
    const QDateTime changed = QDateTime::fromSecsSinceEpoch(info.st_ctim.tv_sec);
    return QTest::qWaitFor([&changed] { return QDateTime::currentDateTime() >= changed.addSecs(2); }, 10000);
}

} // namespace

// Runs CoreLibrary against the real built-in cores and real files in the data folder. The log
// messages tell which way a call went: "Installed core" for a new file, "Updating core" for a
// repair, none for a file that was kept. Each expected message is set up before its call, and the
// test fails if it does not come.
class TstCoreLibrary : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void installsCoreEqualToResource();
    void unchangedInstallIsKept();
    void changedInstallIsRepaired();
    void verifiedInstallIsRecordedAndKept();
    void changedInstallAfterVerificationIsRepaired_data();
    void changedInstallAfterVerificationIsRepaired();
    void wrongEntryIsReplacedNeverWrittenThrough_data();
    void wrongEntryIsReplacedNeverWrittenThrough();
    void changedInstallBehindLinkLeavesTargetAlone();
    void readerWithoutBuiltInCoreFails();
    void unknownReaderAnswersEmptySilently();
    void emptyResourceCountsAsMissing();
};

void TstCoreLibrary::init()
{
    // The data folder is the test's own (scripts/test-env.sh); start every case without installed cores.
    QVERIFY(QDir(coresPath()).removeRecursively());
    // The name "x" serves only to get at the folder. Records go together with the cores, so that
    // none from an earlier case is left to vouch for a file of the next.
    QVERIFY(QDir(QFileInfo(verifiedRecord(QStringLiteral("x"))).path()).removeRecursively());
}

void TstCoreLibrary::installsCoreEqualToResource()
{
    CoreLibrary library;
    QTest::ignoreMessage(QtInfoMsg, "Installed core: \"mgba\"");
    const QString path = library.getByType(VidPidPairs::GbTessik);
    QCOMPARE(path, QDir(coresPath()).absoluteFilePath(QStringLiteral("mgba.linux.so")));
    const QByteArray resource = readAll(QStringLiteral(":/cores/mgba.linux.so"));
    // Makes sure the resource was really read; without it, the comparison below would also pass
    // for two empty results.
    QVERIFY(resource.size() > 1000000);
    QVERIFY(readAll(path) == resource);
    // Both GB readers share the core; the SN reader gets its own.
    QCOMPARE(library.getByType(VidPidPairs::LegacyGbTessik), path);
    QTest::ignoreMessage(QtInfoMsg, "Installed core: \"bsnes\"");
    QVERIFY(library.getByType(VidPidPairs::SnTessik).endsWith(QStringLiteral("/bsnes.linux.so")));
    // Exactly the two cores, with hidden files counted, so a leftover working file would show as
    // well.
    QVERIFY(QDir(coresPath()).entryList(QDir::Files | QDir::Hidden).size() == 2);
}

void TstCoreLibrary::unchangedInstallIsKept()
{
    CoreLibrary library;
    QTest::ignoreMessage(QtInfoMsg, "Installed core: \"mgba\"");
    const QString path = library.get(QStringLiteral("mgba"));
    const QDateTime installedAt = QFileInfo(path).lastModified();
    // Set only after the first install. The pattern matches any warning that has text, so the
    // second call must get by without one.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    QCOMPARE(library.get(QStringLiteral("mgba")), path);
    // An unchanged time shows that the file was not written again, which comparing the contents
    // could not tell.
    QCOMPARE(QFileInfo(path).lastModified(), installedAt);
}

void TstCoreLibrary::changedInstallIsRepaired()
{
    CoreLibrary library;
    QTest::ignoreMessage(QtInfoMsg, "Installed core: \"mgba\"");
    const QString path = library.get(QStringLiteral("mgba"));
    {
        // The block closes the file, which flushes the changed byte before the file is read again
        // below.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.seek(4096));
        char byte = 0;
        QVERIFY(file.getChar(&byte));
        // getChar() moved the position on by one, so it is set back to overwrite the same byte.
        QVERIFY(file.seek(4096));
        // XOR with a value other than zero changes the byte whatever it was. The file keeps its
        // size, so only its contents give the change away.
        QVERIFY(file.putChar(static_cast<char>(byte ^ 0x5A)));
    }
    QVERIFY(readAll(path) != readAll(QStringLiteral(":/cores/mgba.linux.so")));

    QTest::ignoreMessage(QtInfoMsg, "Updating core \"mgba\" (hash mismatch)");
    QCOMPARE(library.get(QStringLiteral("mgba")), path);
    QVERIFY(readAll(path) == readAll(QStringLiteral(":/cores/mgba.linux.so")));
}

void TstCoreLibrary::verifiedInstallIsRecordedAndKept()
{
    CoreLibrary library;
    QTest::ignoreMessage(QtInfoMsg, "Installed core: \"mgba\"");
    const QString path = library.get(QStringLiteral("mgba"));
    // Just written: the next check still reads it whole.
    QVERIFY(!QFile::exists(verifiedRecord(QStringLiteral("mgba.linux.so"))));
    QVERIFY(waitUntilChangeIsOld(path));
    const QDateTime installedAt = QFileInfo(path).lastModified();
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    // This call reads the file whole, finds it right and, as its change time is now old enough,
    // leaves the record checked below.
    QCOMPARE(library.get(QStringLiteral("mgba")), path);
    QVERIFY(QFile::exists(verifiedRecord(QStringLiteral("mgba.linux.so"))));
    // A new object finds the same files, so the record has to work from disk and not from the
    // first object's memory.
    QCOMPARE(CoreLibrary().get(QStringLiteral("mgba")), path);
    QCOMPARE(QFileInfo(path).lastModified(), installedAt);
    QVERIFY(readAll(path) == readAll(QStringLiteral(":/cores/mgba.linux.so")));
}

void TstCoreLibrary::changedInstallAfterVerificationIsRepaired_data()
{
    // Each kind of change leaves a different trace: new times, a change time alone, another file
    // under the same name, or another size. A record that overlooked one of them would let the
    // damaged core pass.
    QTest::addColumn<QString>("change");
    QTest::newRow("one byte in place") << "byte";
    QTest::newRow("one byte, times put back") << "byte-keep-times";
    QTest::newRow("replaced by a renamed copy") << "rename";
    QTest::newRow("cut short") << "truncate";
}

void TstCoreLibrary::changedInstallAfterVerificationIsRepaired()
{
    QFETCH(QString, change);
    CoreLibrary library;
    QTest::ignoreMessage(QtInfoMsg, "Installed core: \"mgba\"");
    const QString path = library.get(QStringLiteral("mgba"));
    QVERIFY(waitUntilChangeIsOld(path));
    // The second call leaves the record. Without it the case would only repeat the repair of a
    // core that was never recorded.
    QCOMPARE(library.get(QStringLiteral("mgba")), path);
    QVERIFY(QFile::exists(verifiedRecord(QStringLiteral("mgba.linux.so"))));

    QByteArray copy = readAll(path);
    copy[4096] = char(copy.at(4096) ^ 0x5A);
    struct stat before = {};
    // Taken before the change, so that the old times can be put back later.
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &before), 0);
    if (change == QLatin1String("rename")) {
        QFile aside(path + QStringLiteral(".aside"));
        QVERIFY(aside.open(QIODevice::WriteOnly));
        QCOMPARE(aside.write(copy), copy.size());
        // Closed before the rename, so that all bytes are in the file when it takes the core's
        // place.
        aside.close();
        // Both names are in the same folder, so the rename swaps in another file in one step and
        // leaves no ".aside" behind.
        QVERIFY(::rename(QFile::encodeName(aside.fileName()).constData(), QFile::encodeName(path).constData()) == 0);
    } else {
        QFile file(path);
        // ReadWrite keeps the existing contents; WriteOnly alone would empty the file.
        QVERIFY(file.open(QIODevice::ReadWrite));
        if (change == QLatin1String("truncate")) {
            QVERIFY(file.resize(4096));
        } else {
            QVERIFY(file.seek(4096));
            QVERIFY(file.putChar(copy.at(4096)));
        }
    }
    // Comes after the block above has closed the file: a byte flushed later would set the
    // modification time anew.
    if (change == QLatin1String("byte-keep-times")) {
        // The order is access time, then modification time. The change time cannot be set this
        // way; the call itself moves it to now, and that is the trace left for the library to
        // notice.
        const struct timespec times[2] = {before.st_atim, before.st_mtim};
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
    }
    QVERIFY(readAll(path) != readAll(QStringLiteral(":/cores/mgba.linux.so")));

    QTest::ignoreMessage(QtInfoMsg, "Updating core \"mgba\" (hash mismatch)");
    QCOMPARE(library.get(QStringLiteral("mgba")), path);
    QVERIFY(readAll(path) == readAll(QStringLiteral(":/cores/mgba.linux.so")));
}

void TstCoreLibrary::wrongEntryIsReplacedNeverWrittenThrough_data()
{
    // For each entry the library must put a regular file in its place without writing to, or
    // creating, anything the entry points to.
    QTest::addColumn<QString>("entry");
    QTest::newRow("folder") << "folder";
    QTest::newRow("folder with a file") << "full-folder";
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("link to a file outside") << "link";
    QTest::newRow("dangling link") << "dangling";
}

void TstCoreLibrary::wrongEntryIsReplacedNeverWrittenThrough()
{
    QFETCH(QString, entry);
    QTemporaryDir outside;
    QVERIFY(outside.isValid());
    const QString target = outside.filePath(QStringLiteral("target"));
    // Known contents, compared again at the end to show that nothing was written through a link.
    const QByteArray targetBytes("not a core, and not the program's");
    {
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(targetBytes);
    }
    // Built before the entry is placed: init() removed the cores folder, and neither mkfifo() nor
    // QFile::link() creates a missing parent folder.
    CoreLibrary library;
    const QString path = QDir(coresPath()).filePath(QStringLiteral("bsnes.linux.so"));
    const QByteArray encoded = QFile::encodeName(path);
    // Matches both "folder" and "full-folder".
    if (entry.endsWith(QLatin1String("folder"))) {
        QVERIFY(QDir().mkpath(path));
        // The file inside is a link to the target, so clearing the folder must remove the link and
        // leave the target as it is.
        if (entry == QLatin1String("full-folder"))
            QVERIFY(QFile::link(target, QDir(path).filePath(QStringLiteral("inner"))));
    } else if (entry == QLatin1String("fifo")) {
        // Opening a FIFO to read normally blocks until a writer comes, so the library has to look
        // at the kind of entry before it opens it.
        QCOMPARE(::mkfifo(encoded.constData(), 0600), 0);
    } else if (entry == QLatin1String("link")) {
        QVERIFY(QFile::link(target, path));
    } else {
        // Writing through this link would create the file "gone" outside, which the last check
        // looks for.
        QVERIFY(QFile::link(outside.filePath(QStringLiteral("gone")), path));
    }

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Replacing .* not a regular file$")));
    QTest::ignoreMessage(QtInfoMsg, "Installed core: \"bsnes\"");
    QCOMPARE(library.get(QStringLiteral("bsnes")), path);
    QCOMPARE(library.lastError(), QString());
    struct stat info = {};
    // lstat() describes the entry itself. stat() would follow a link and report its target, a
    // regular file, so a link left in place would pass.
    QCOMPARE(::lstat(encoded.constData(), &info), 0);
    QVERIFY(S_ISREG(info.st_mode));
    QVERIFY(readAll(path) == readAll(QStringLiteral(":/cores/bsnes.linux.so")));
    QCOMPARE(readAll(target), targetBytes);
    QVERIFY(!QFile::exists(outside.filePath(QStringLiteral("gone"))));
}

void TstCoreLibrary::changedInstallBehindLinkLeavesTargetAlone()
{
    // A link to a file holding a copy of the core with one byte changed: the repair replaces the link, not the copy.
    QTemporaryDir outside;
    QVERIFY(outside.isValid());
    const QString target = outside.filePath(QStringLiteral("copy.so"));
    QByteArray copy = readAll(QStringLiteral(":/cores/mgba.linux.so"));
    QVERIFY(copy.size() > 4096);
    // Same size as the real core with one byte different, so following the link would look like a
    // damaged install to be repaired in place.
    copy[4096] = char(copy.at(4096) ^ 0x5A);
    {
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(copy);
    }
    CoreLibrary library;
    const QString path = QDir(coresPath()).filePath(QStringLiteral("mgba.linux.so"));
    QVERIFY(QFile::link(target, path));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Replacing .* not a regular file$")));
    // "Installed" and not "Updating" shows that the link was treated as a wrong entry and its
    // contents were not taken for an old core.
    QTest::ignoreMessage(QtInfoMsg, "Installed core: \"mgba\"");
    QCOMPARE(library.get(QStringLiteral("mgba")), path);
    QVERIFY(!QFileInfo(path).isSymLink());
    QVERIFY(readAll(path) == readAll(QStringLiteral(":/cores/mgba.linux.so")));
    QCOMPARE(readAll(target), copy);
}

void TstCoreLibrary::readerWithoutBuiltInCoreFails()
{
    CoreLibrary library;
    // The message shows an empty core name, which turns the file name into ".linux.so".
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral(
                                            "^Failed to install core \"\" to \".*/cores/\\.linux\\.so\"$")));
    QCOMPARE(library.getByType(VidPidPairs::N64Tessik), QString());
    // Hidden files must be listed here, because a file created under the empty name would start
    // with a dot.
    QVERIFY(QDir(coresPath()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

void TstCoreLibrary::unknownReaderAnswersEmptySilently()
{
    CoreLibrary library;
    // Unlike the reader without a core above, this one must not even try an install, so the call
    // has to stay free of warnings.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    QCOMPARE(library.getByType(static_cast<VidPidPairs::Pid>(0x1234)), QString());
    QVERIFY(QDir(coresPath()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

void TstCoreLibrary::emptyResourceCountsAsMissing()
{
    // An empty entry under the cores prefix, as a build without a core for this platform would carry.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile empty(dir.filePath(QStringLiteral("empty.linux.so")));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    QFile qrc(dir.filePath(QStringLiteral("empty.qrc")));
    QVERIFY(qrc.open(QIODevice::WriteOnly));
    // The file name is relative to the folder of the .qrc file, where the empty file was just
    // made.
    qrc.write("<RCC><qresource prefix=\"/cores\"><file>empty.linux.so</file></qresource></RCC>");
    qrc.close();
    const QString rcc = QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + QStringLiteral("/rcc");
    const QString binary = dir.filePath(QStringLiteral("empty.rcc"));
    // Returns the exit code of rcc, or a negative value if it could not be started or crashed, so
    // 0 means that the resource was built.
    QCOMPARE(QProcess::execute(rcc, {QStringLiteral("--binary"), qrc.fileName(), QStringLiteral("-o"), binary}), 0);
    QVERIFY(QResource::registerResource(binary));
    // The entry exists although it has no bytes, so a check for existence alone would take it for
    // a core.
    QVERIFY(QFile::exists(QStringLiteral(":/cores/empty.linux.so")));

    CoreLibrary library;
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^Failed to install core \"empty\" to ")));
    QCOMPARE(library.get(QStringLiteral("empty")), QString());
    QVERIFY(!QFile::exists(QDir(coresPath()).filePath(QStringLiteral("empty.linux.so"))));

    // An installed file is not replaced by the empty entry either.
    QFile installed(QDir(coresPath()).filePath(QStringLiteral("empty.linux.so")));
    QVERIFY(installed.open(QIODevice::WriteOnly));
    installed.write("previous core");
    installed.close();
    // An expected message covers one occurrence, so the second call needs its own.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^Failed to install core \"empty\" to ")));
    QCOMPARE(library.get(QStringLiteral("empty")), QString());
    // The failed call must leave the earlier file whole, neither emptied nor removed.
    QCOMPARE(readAll(installed.fileName()), QByteArray("previous core"));
    // The registration holds for the whole process, so it is undone here before the temporary
    // folder with the resource file goes away.
    QVERIFY(QResource::unregisterResource(binary));
}

QTEST_GUILESS_MAIN(TstCoreLibrary)
#include "tst_corelibrary.moc"
