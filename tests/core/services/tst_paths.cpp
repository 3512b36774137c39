// test-labels: unit
#include "services/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include <sys/stat.h>

class TestPaths : public QObject
{
    Q_OBJECT

private:
    static QString expectedAppData()
    {
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
               QStringLiteral("/Corvane/Vistrel");
    }

private slots:
    void init() { QDir(expectedAppData()).removeRecursively(); }

    void privateFolderIsForTheUserOnly_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("made");
        QTest::newRow("missing with its parents") << QStringLiteral("missing") << true;
        QTest::newRow("existing open to all") << QStringLiteral("open") << true;
        QTest::newRow("a file in its place") << QStringLiteral("file") << false;
    }

    void privateFolderIsForTheUserOnly()
    {
        QFETCH(QString, before);
        QFETCH(bool, made);
        const mode_t previousMask = ::umask(022);
        const QString path = Paths::getAppDataPath() + QStringLiteral("/outer/private");
        if (before == QLatin1String("open")) {
            QVERIFY(QDir().mkpath(path));
            QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions(0x7755)));
        } else if (before == QLatin1String("file")) {
            QVERIFY(QDir().mkpath(QFileInfo(path).path()));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        const bool result = Paths::makePrivateFolder(path);
        ::umask(previousMask);
        QCOMPARE(result, made);
        struct stat status = {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &status), 0);
        if (made) {
            QVERIFY(S_ISDIR(status.st_mode));
            QCOMPARE(status.st_mode & 0777, mode_t(0700));
        } else {
            QVERIFY(S_ISREG(status.st_mode));
        }
    }

    void appDataPathIsCreatedUnderTheUserDataFolder()
    {
        QVERIFY(!QFileInfo::exists(expectedAppData()));
        const QString path = Paths::getAppDataPath();
        QCOMPARE(path, expectedAppData());
        QVERIFY(QFileInfo(path).isDir());
        QVERIFY(QFileInfo(path).isAbsolute());
    }

    void subfoldersAreCreatedWhenAskedFor_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("shaders") << "shaders";
        QTest::newRow("savestates") << "savestates";
        QTest::newRow("cores") << "cores";
    }

    void subfoldersAreCreatedWhenAskedFor()
    {
        QFETCH(QString, folder);
        QString path;
        if (folder == QLatin1String("shaders"))
            path = Paths::getShadersPath();
        else if (folder == QLatin1String("savestates"))
            path = Paths::getSavestatesPath();
        else
            path = Paths::getAppDataCoresPath();
        QCOMPARE(path, expectedAppData() + QLatin1Char('/') + folder);
        QVERIFY(QFileInfo(path).isDir());
    }

    void customCoresFolderPerPlatform_data()
    {
        QTest::addColumn<int>("pid");
        QTest::addColumn<QString>("expectedSuffix");
        QTest::newRow("legacy GB") << int(VidPidPairs::LegacyGbTessik) << "/cores/custom/gb";
        QTest::newRow("GB") << int(VidPidPairs::GbTessik) << "/cores/custom/gb";
        QTest::newRow("SN") << int(VidPidPairs::SnTessik) << "/cores/custom/snes";
        QTest::newRow("64") << int(VidPidPairs::N64Tessik) << "/cores/custom/n64";
        QTest::newRow("unknown") << 0x1234 << "/cores/custom";
    }

    void customCoresFolderPerPlatform()
    {
        QFETCH(int, pid);
        QFETCH(QString, expectedSuffix);
        const auto productId = static_cast<VidPidPairs::Pid>(pid);
        const QString path = Paths::getCustomCoresPath(productId);
        QCOMPARE(path, expectedAppData() + expectedSuffix);
        QVERIFY(QFileInfo(path).isDir());
    }

    void deletedDataFolderIsCreatedAgain()
    {
        const QString shaders = Paths::getShadersPath();
        QVERIFY(QDir(expectedAppData()).removeRecursively());
        QVERIFY(!QFileInfo::exists(shaders));
        QCOMPARE(Paths::getShadersPath(), shaders);
        QVERIFY(QFileInfo(shaders).isDir());
    }

    void folderThatCannotBeMadeIsLoggedAndStillReturned()
    {
        QVERIFY(QDir().mkpath(expectedAppData()));
        QFile blocker(expectedAppData() + QStringLiteral("/savestates"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^Failed to create savestates directory: ")));
        const QString path = Paths::getSavestatesPath();
        QCOMPARE(path, expectedAppData() + QStringLiteral("/savestates"));
        QVERIFY(QFileInfo(path).isFile());
    }
};

QTEST_GUILESS_MAIN(TestPaths)
#include "tst_paths.moc"
