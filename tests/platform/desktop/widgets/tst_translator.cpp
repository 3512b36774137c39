// test-labels: gui
#include "platform/desktop/widgets/Translator.h"
#include "platform/desktop/window/FirmwareUpdateWindow.h"
#include "platform/desktop/window/SearchWindow.h"
#include "platform/desktop/window/TermsOfServiceWindow.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "services/util.h"

#include <QApplication>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Checks which language the application starts in and how open windows follow a change of it. The
// executable plays two parts: normally it runs the tests, but with this variable set it acts as a
// freshly started application, installs the translator and prints what it stored and one
// translated label. The first test starts it in that second part once for each system locale and
// reads the output. The other tests stay in the parent process and share its settings and
// translator, so each stores a language and installs it before checking anything.
const char childVariable[] = "VISTREL_TRANSLATOR_CHILD";

QStringList capturedMessages;

// While this handler is installed, messages go into the list and nowhere else. The list grows
// through the whole run, so a test that reads it has to clear it first.
void captureMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    capturedMessages.append(message);
}

// The window must own a QLabel with the object name "searching", as the result of the lookup is
// used directly.
QString searchingText(QWidget* window)
{
    return window->findChild<QLabel*>(QStringLiteral("searching"))->text();
}

// A first start in a fresh profile: the system's language decides, and is stored.
int runChild(int argc, char** argv)
{
    QApplication app(argc, argv);
    util::setApplicationIdentity();
    // The translator goes in before the window is built, so the label is already in the chosen
    // language and no change event has to be handled.
    Translator::instance()->install();
    SearchWindow window;
    // The fallback "none" makes a language that was not stored show up in the output as "stored
    // none", which matches no row.
    QTextStream(stdout) << "stored " << SettingsStore::instance()->getString(SettingsKeys::TESSIK_LANGUAGE, "none")
                        << "\nsearching " << searchingText(&window) << "\n";
    return 0;
}

} // namespace

class TestTranslator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        util::setApplicationIdentity();
        qInstallMessageHandler(captureMessage);
    }
    void cleanupTestCase() { qInstallMessageHandler(nullptr); }

    void firstStartTakesTheSystemLanguage_data()
    {
        QTest::addColumn<QString>("systemLocale");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("searching");
        // The setting holds a number as text: 2 is French, 4 is German and 0 is English, which is
        // also stored for a system language without a translation.
        QTest::newRow("French") << "fr_FR.UTF-8"
                                << "2" << QStringLiteral("Recherche...");
        QTest::newRow("German") << "de_DE.UTF-8"
                                << "4" << QStringLiteral("Suche läuft...");
        QTest::newRow("Russian has no translation") << "ru_RU.UTF-8"
                                                    << "0" << QStringLiteral("Searching...");
    }
    void firstStartTakesTheSystemLanguage()
    {
        QFETCH(QString, systemLocale);
        QFETCH(QString, stored);
        QFETCH(QString, searching);
        QTemporaryDir profile;
        QVERIFY(profile.isValid());
        // The locale comes from the environment, and the translator and settings instances last as
        // long as their process, so each row needs a process of its own.
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(childVariable), QStringLiteral("1"));
        // Settings under the XDG configuration directory now start out empty, which is what makes
        // this a first start.
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), profile.path());
        // LC_ALL outranks LANG and the other LC_ variables. LANGUAGE is replaced as well, since a
        // list inherited from the developer's shell could win over the locale under test.
        environment.insert(QStringLiteral("LC_ALL"), systemLocale);
        environment.insert(QStringLiteral("LANGUAGE"), QString());
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitCode(), 0);
        const QStringList lines = QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('\n'));
        // The list is searched for a whole line, so "stored 2" would not be satisfied by "stored
        // 20".
        QVERIFY2(lines.contains(QStringLiteral("stored ") + stored), qPrintable(lines.join('\n')));
        QVERIFY2(lines.contains(QStringLiteral("searching ") + searching), qPrintable(lines.join('\n')));
    }

    void storedLanguageRetranslatesOpenWindows_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("searching");
        QTest::addColumn<QString>("updating");
        QTest::newRow("German") << "4" << QStringLiteral("Suche läuft...") << QStringLiteral("Wird aktualisiert...");
        QTest::newRow("French") << "2" << QStringLiteral("Recherche...") << QStringLiteral("Mise à jour...");
        QTest::newRow("English empties the translator")
            << "0" << QStringLiteral("Searching...") << QStringLiteral("Updating...");
        QTest::newRow("a number without an entry is English")
            << "9" << QStringLiteral("Searching...") << QStringLiteral("Updating...");
    }
    void storedLanguageRetranslatesOpenWindows()
    {
        QFETCH(QString, language);
        QFETCH(QString, searching);
        QFETCH(QString, updating);
        // Built in English before the change; the terms window keeps the language it was built in.
        SettingsStore::instance()->setValue(SettingsKeys::TESSIK_LANGUAGE, QStringLiteral("0"));
        // An earlier row may have left German or French installed, so each row goes back to
        // English before it builds its windows.
        Translator::instance()->install();
        auto* search = new SearchWindow();
        FirmwareUpdateWindow firmware;
        TermsOfServiceWindow terms;
        search->show();
        firmware.show();
        SettingsStore::instance()->setValue(SettingsKeys::TESSIK_LANGUAGE, language);
        Translator::instance()->install();
        // Qt posts the language change to the top-level windows, so their texts change only once
        // events are processed. QTRY_COMPARE keeps processing them until the text matches or time
        // runs out.
        QTRY_COMPARE(searchingText(search), searching);
        QTRY_COMPARE(firmware.findChild<QLabel*>(QStringLiteral("title"))->text(), updating);
        // Comes after the two waits, when the other windows have already changed, so English here
        // means that the window kept its text and not that it is still waiting.
        QCOMPARE(terms.windowTitle(), QStringLiteral("Terms of Service"));
        QCOMPARE(terms.findChild<QPushButton*>(QStringLiteral("tosAcceptButton"))->text(), QStringLiteral("I Agree"));
        search->close();
    }

    void savingTheSameLanguageAgainSkips()
    {
        SettingsStore::instance()->setValue(SettingsKeys::TESSIK_LANGUAGE, QStringLiteral("2"));
        Translator::instance()->install();
        // Drops the messages of the first install, so that the checks below see only what the
        // second one logged.
        capturedMessages.clear();
        Translator::instance()->install();
        QVERIFY(capturedMessages.contains(QStringLiteral("Locale is the same as the last one, skipping installation")));
        QVERIFY(!capturedMessages.join('\n').contains(QStringLiteral("Selecting locale:")));
        // Skipping must also leave the default locale as the first install set it.
        QCOMPARE(QLocale().name(), QStringLiteral("fr_FR"));
    }
};

// Written out instead of QTEST_MAIN because the child has to branch off before a QApplication
// exists: runChild makes its own, and a process may hold only one.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet(childVariable)) {
        return runChild(argc, argv);
    }
    QApplication app(argc, argv);
    TestTranslator test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_translator.moc"
