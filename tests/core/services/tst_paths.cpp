// test-labels: unit
#include "services/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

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
