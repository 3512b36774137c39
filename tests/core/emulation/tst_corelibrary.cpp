// test-labels: unit
#include "emulation/CoreLibrary.h"
#include "services/Paths.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QResource>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString coresPath()
{
    return QDir(Paths::getAppDataPath()).filePath(QStringLiteral("cores"));
}

} // namespace

class TstCoreLibrary : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void installsCoreEqualToResource();
    void unchangedInstallIsKept();
    void changedInstallIsRepaired();
    void unreadableInstallIsNotVerified();
    void readerWithoutBuiltInCoreFails();
    void unknownReaderAnswersEmptySilently();
    void emptyResourceCountsAsMissing();
};

void TstCoreLibrary::init()
{
    // The data folder is the test's own (scripts/test-env.sh); start every case without installed cores.
    QVERIFY(QDir(coresPath()).removeRecursively());
}

void TstCoreLibrary::installsCoreEqualToResource()
{
    CoreLibrary library;
    QTest::ignoreMessage(QtInfoMsg, "Installed core: \"mgba\"");
    const QString path = library.getByType(VidPidPairs::GbTessik);
    QCOMPARE(path, QDir(coresPath()).absoluteFilePath(QStringLiteral("mgba.linux.so")));
    const QByteArray resource = readAll(QStringLiteral(":/cores/mgba.linux.so"));
    QVERIFY(resource.size() > 1000000);
    QVERIFY(readAll(path) == resource);
    // Both GB readers share the core; the SN reader gets its own.
    QCOMPARE(library.getByType(VidPidPairs::LegacyGbTessik), path);
    QTest::ignoreMessage(QtInfoMsg, "Installed core: \"bsnes\"");
    QVERIFY(library.getByType(VidPidPairs::SnTessik).endsWith(QStringLiteral("/bsnes.linux.so")));
    QVERIFY(QDir(coresPath()).entryList(QDir::Files | QDir::Hidden).size() == 2);
}

void TstCoreLibrary::unchangedInstallIsKept()
{
    CoreLibrary library;
    QTest::ignoreMessage(QtInfoMsg, "Installed core: \"mgba\"");
    const QString path = library.get(QStringLiteral("mgba"));
    const QDateTime installedAt = QFileInfo(path).lastModified();
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    QCOMPARE(library.get(QStringLiteral("mgba")), path);
    QCOMPARE(QFileInfo(path).lastModified(), installedAt);
}

void TstCoreLibrary::changedInstallIsRepaired()
{
    CoreLibrary library;
    QTest::ignoreMessage(QtInfoMsg, "Installed core: \"mgba\"");
    const QString path = library.get(QStringLiteral("mgba"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.seek(4096));
        char byte = 0;
        QVERIFY(file.getChar(&byte));
        QVERIFY(file.seek(4096));
        QVERIFY(file.putChar(static_cast<char>(byte ^ 0x5A)));
    }
    QVERIFY(readAll(path) != readAll(QStringLiteral(":/cores/mgba.linux.so")));

    QTest::ignoreMessage(QtInfoMsg, "Updating core \"mgba\" (hash mismatch)");
    QCOMPARE(library.get(QStringLiteral("mgba")), path);
    QVERIFY(readAll(path) == readAll(QStringLiteral(":/cores/mgba.linux.so")));
}

void TstCoreLibrary::unreadableInstallIsNotVerified()
{
    // A folder in place of the file cannot be opened for reading, even as root.
    CoreLibrary library;
    QVERIFY(QDir(coresPath()).mkpath(QStringLiteral("bsnes.linux.so")));
    QTest::ignoreMessage(QtWarningMsg, "Core file locked, cannot verify: \"bsnes.linux.so\"");
    QCOMPARE(library.get(QStringLiteral("bsnes")), QString());
    QVERIFY(QFileInfo(QDir(coresPath()).filePath(QStringLiteral("bsnes.linux.so"))).isDir());
}

void TstCoreLibrary::readerWithoutBuiltInCoreFails()
{
    CoreLibrary library;
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral(
                                            "^Failed to install core \"\" to \".*/cores/\\.linux\\.so\"$")));
    QCOMPARE(library.getByType(VidPidPairs::N64Tessik), QString());
    QVERIFY(QDir(coresPath()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

void TstCoreLibrary::unknownReaderAnswersEmptySilently()
{
    CoreLibrary library;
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
    qrc.write("<RCC><qresource prefix=\"/cores\"><file>empty.linux.so</file></qresource></RCC>");
    qrc.close();
    const QString rcc = QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + QStringLiteral("/rcc");
    const QString binary = dir.filePath(QStringLiteral("empty.rcc"));
    QCOMPARE(QProcess::execute(rcc, {QStringLiteral("--binary"), qrc.fileName(), QStringLiteral("-o"), binary}), 0);
    QVERIFY(QResource::registerResource(binary));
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
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^Failed to install core \"empty\" to ")));
    QCOMPARE(library.get(QStringLiteral("empty")), QString());
    QCOMPARE(readAll(installed.fileName()), QByteArray("previous core"));
    QVERIFY(QResource::unregisterResource(binary));
}

QTEST_GUILESS_MAIN(TstCoreLibrary)
#include "tst_corelibrary.moc"
