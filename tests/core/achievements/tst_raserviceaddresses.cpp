// test-labels: unit
#include "achievements/RAServiceAddresses.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "services/util.h"

#include <rcheevos/rc_api_runtime.h>
#include <rcheevos/rc_api_user.h>

#include <QRegularExpression>
#include <QTest>

#include <functional>

// Checks which service addresses the settings yield and that they reach rcheevos. Each test starts
// from cleared settings, writes the addresses it needs, and reads them back either through the
// RAServiceAddresses getters or, after applyToLibrary(), from the URLs the library builds. The
// library keeps its hosts in global state, so a change in the settings shows in its URLs only
// after applyToLibrary() has run again.
class TestRAServiceAddresses : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { util::setApplicationIdentity(); }
    void init() { SettingsStore::instance()->clear(); }

    void defaultsAreHttps_data();
    void defaultsAreHttps();
    void settingsPointTheLibraryElsewhere();
    void plainHttpToAnotherMachineFallsBackToDefault();
};

void TestRAServiceAddresses::defaultsAreHttps_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("defaultUrl");
    // Index into the readers array of defaultsAreHttps(), so the rows and that array have to keep
    // the same order.
    QTest::addColumn<int>("which");

    QTest::newRow("api") << SettingsKeys::ACHIEVEMENTS_API_URL << RAServiceAddresses::DEFAULT_API_URL << 0;
    QTest::newRow("images") << SettingsKeys::ACHIEVEMENTS_IMAGE_URL << RAServiceAddresses::DEFAULT_IMAGE_URL << 1;
    QTest::newRow("media") << SettingsKeys::ACHIEVEMENTS_MEDIA_URL << RAServiceAddresses::DEFAULT_MEDIA_URL << 2;
    QTest::newRow("site") << SettingsKeys::ACHIEVEMENTS_SITE_URL << RAServiceAddresses::DEFAULT_SITE_URL << 3;
}

void TestRAServiceAddresses::defaultsAreHttps()
{
    QFETCH(QString, key);
    QFETCH(QString, defaultUrl);
    QFETCH(int, which);

    const std::function<QUrl()> readers[] = {&RAServiceAddresses::apiHost, &RAServiceAddresses::imageHost,
                                             &RAServiceAddresses::mediaHost, &RAServiceAddresses::siteUrl};
    QVERIFY(key.startsWith(QStringLiteral("vistrel_option:achievements_")));
    QVERIFY(defaultUrl.startsWith(QStringLiteral("https://")));
    // With the settings empty, the getter has to give the default.
    QCOMPARE(readers[which]().toString(), defaultUrl);

    // The trailing slash has to go: the library appends paths such as "/dorequest.php", which
    // would otherwise follow a double slash.
    SettingsStore::instance()->setValue(key, QStringLiteral("http://127.0.0.1:8123/"));
    QCOMPARE(readers[which]().toString(), QStringLiteral("http://127.0.0.1:8123"));
}

void TestRAServiceAddresses::settingsPointTheLibraryElsewhere()
{
    SettingsStore::instance()->setValue(SettingsKeys::ACHIEVEMENTS_API_URL, QStringLiteral("http://127.0.0.1:8124"));
    SettingsStore::instance()->setValue(SettingsKeys::ACHIEVEMENTS_IMAGE_URL, QStringLiteral("http://localhost:8125"));
    RAServiceAddresses::applyToLibrary();

    rc_api_request_t request{};
    rc_api_login_request_t login{};
    login.username = "Ada";
    login.password = "pw";
    QCOMPARE(rc_api_init_login_request(&request, &login), 0);
    // The API and image hosts use different ports, so a mix-up between the two would show in the
    // URLs.
    QCOMPARE(QByteArray(request.url), QByteArray("http://127.0.0.1:8124/dorequest.php"));
    rc_api_destroy_request(&request);

    rc_api_fetch_image_request_t image{};
    image.image_name = "00042";
    image.image_type = RC_IMAGE_TYPE_ACHIEVEMENT;
    QCOMPARE(rc_api_init_fetch_image_request(&request, &image), 0);
    QCOMPARE(QByteArray(request.url), QByteArray("http://localhost:8125/Badge/00042.png"));
    rc_api_destroy_request(&request);

    // Clearing the settings does not touch the library; the second applyToLibrary() has to put the
    // default host back.
    SettingsStore::instance()->clear();
    RAServiceAddresses::applyToLibrary();
    QCOMPARE(rc_api_init_login_request(&request, &login), 0);
    QCOMPARE(QByteArray(request.url), RAServiceAddresses::DEFAULT_API_URL.toUtf8() + "/dorequest.php");
    rc_api_destroy_request(&request);
}

void TestRAServiceAddresses::plainHttpToAnotherMachineFallsBackToDefault()
{
    SettingsStore::instance()->setValue(SettingsKeys::ACHIEVEMENTS_API_URL, QStringLiteral("http://ra.example"));
    // Announced first, because the warning is logged while apiHost() reads the setting.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("achievements_api_url.*refused")));
    QCOMPARE(RAServiceAddresses::apiHost().toString(), RAServiceAddresses::DEFAULT_API_URL);
}

QTEST_GUILESS_MAIN(TestRAServiceAddresses)
#include "tst_raserviceaddresses.moc"
