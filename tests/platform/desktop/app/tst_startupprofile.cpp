// test-labels: gui integration
// test-timeout: 300
#include "services/SettingsKeys.h"
#include "support/ProgramRun.h"

#include <QFile>
#include <QTest>

#include <csignal>

#include <sys/stat.h>

namespace {

const QString programPath = QStringLiteral(VISTREL_BINARY_DIR "/src/vistrel");

uint fileMode(const QString& path)
{
    struct stat status = {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return 0;
    return status.st_mode & 07777;
}

} // namespace

// The built program on profiles a user may bring along from elsewhere: one holding a token in a file others can read,
// one whose extra certificate authorities setting names something that is not a file.
class TestStartupProfile : public QObject
{
    Q_OBJECT

private:
    ProgramRun m_run{QStringLiteral("VistrelTestStartupProfile")};

    // A settled profile whose network addresses lead nowhere, with these settings beside.
    void seedSettings(const QVariantMap& extra)
    {
        QVariantMap settings{{SettingsKeys::ANNOUNCEMENTS_URL, QStringLiteral("http://127.0.0.1:9/")},
                             {SettingsKeys::COVER_ART_URL, QStringLiteral("http://127.0.0.1:9")},
                             {SettingsKeys::UPDATE_MANIFEST_URL, QStringLiteral("http://127.0.0.1:9")}};
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            settings.insert(it.key(), it.value());
        m_run.seedSettings(settings);
    }

    bool startProgram()
    {
        return m_run.start(programPath, {QStringLiteral("--verbose"), QStringLiteral("--skip-tos"),
                                         QStringLiteral("--skip-app-tour")});
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_run.isValid());
        QVERIFY2(QFile::exists(programPath), qPrintable(programPath));
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("No X display: the program's window needs the Xvfb display of scripts/run-tests.sh");
    }

    void init() { m_run.clear(); }
    void cleanup() { m_run.stop(); }

    void storedTokenIsOwnerOnlyFromTheStart_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("achievements token")
            << SettingsKeys::RA_CREDENTIALS + QLatin1Char('/') + SettingsKeys::RA_CREDENTIALS_TOKEN;
        QTest::newRow("Discord refresh token") << SettingsKeys::DISCORD_REFRESH_TOKEN;
    }

    // An older or copied profile: the token is there, the file readable by all. It is closed at start, before the
    // program has written anything.
    void storedTokenIsOwnerOnlyFromTheStart()
    {
        QFETCH(QString, key);
        seedSettings({{key, QStringLiteral("tk-Copied-2024")}});
        QVERIFY(QFile::setPermissions(m_run.settingsFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                                QFileDevice::ReadGroup | QFileDevice::ReadOther));
        QCOMPARE(fileMode(m_run.settingsFile()), 0644u);

        QVERIFY(startProgram());
        QVERIFY2(m_run.waitForLog(QStringLiteral("Checking for updates at")), qPrintable(m_run.runLog().right(3000)));

        QCOMPARE(fileMode(m_run.settingsFile()), 0600u);
        QVERIFY2(m_run.endsNormallyOn(SIGTERM), "the program did not end normally within 5 s of SIGTERM");
    }

    // The setting names a pipe no one writes: requests go out without its authorities, and SIGTERM ends the program
    // as it does any other run.
    void pipeAsExtraAuthoritiesLetsTheProgramEnd()
    {
        const QString pipe = m_run.path(QStringLiteral("authorities.pem"));
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        seedSettings({{SettingsKeys::EXTRA_CA_CERTIFICATES_FILE, pipe}});

        QVERIFY(startProgram());
        QVERIFY2(m_run.waitForLog(QStringLiteral("Checking for updates at")), qPrintable(m_run.runLog().right(3000)));

        QVERIFY2(m_run.endsNormallyOn(SIGTERM), qPrintable(m_run.runLog().right(3000)));
        QVERIFY2(m_run.runLog().contains(QStringLiteral("Extra certificate authorities not read from")),
                 qPrintable(m_run.runLog().right(3000)));
    }
};

QTEST_GUILESS_MAIN(TestStartupProfile)
#include "tst_startupprofile.moc"
