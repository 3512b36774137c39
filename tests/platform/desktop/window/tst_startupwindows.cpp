// test-labels: gui
#include "platform/desktop/window/FirmwareUpdateWindow.h"
#include "platform/desktop/window/SearchWindow.h"
#include "platform/desktop/window/TermsOfServiceWindow.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "services/util.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QLabel>
#include <QMovie>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

namespace {

// Drives the search, firmware and terms windows as real widgets and compares them with fixed
// sizes, texts and the terms file in the source tree. One digest ties the terms tests together:
// SHA-256 over the raw bytes of that file must equal both the version the window reports and the
// one kept in SettingsStore after acceptance. When ensureAccepted() has to ask, it waits for the
// answer, so a test first queues its click or close on a zero timer and then makes the call. The
// tests share the store, and init() clears both terms keys in it.
QByteArray termsFileBytes()
{
    QFile file(QStringLiteral(VISTREL_SOURCE_DIR "/res/text/terms.txt"));
    // An unreadable file gives an empty array, which would still have a digest, so the resource
    // text test also checks for content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString sha256(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// Clicks a terms button once the window shows, as the user would.
void clickWhenShown(TermsOfServiceWindow* window, const QString& button)
{
    // The timer fires only from an event loop, so it has to be queued before ensureAccepted() is
    // called. With the window as context, the click is dropped if the window is destroyed first.
    QTimer::singleShot(0, window, [window, button] {
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTest::mouseClick(window->findChild<QPushButton*>(button), Qt::LeftButton);
    });
}

} // namespace

class TestStartupWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { util::setApplicationIdentity(); }
    void init()
    {
        // Runs before each data row too, so an acceptance stored by one row cannot answer for the
        // next.
        SettingsStore::instance()->remove(SettingsKeys::LEGAL_TOS_ACCEPTED);
        SettingsStore::instance()->remove(SettingsKeys::LEGAL_TOS_VERSION);
    }

    void searchWindowAnimatesAndDeletesItselfOnClose()
    {
        // Lives on the heap because closing deletes it. QPointer turns null at that moment, which
        // the last check waits for.
        QPointer<SearchWindow> window = new SearchWindow();
        QVERIFY(!window->isVisible());
        QCOMPARE(window->size(), QSize(375, 500));
        QCOMPARE(window->minimumSize(), window->maximumSize());
        auto* searching = window->findChild<QLabel*>(QStringLiteral("searching"));
        QCOMPARE(searching->accessibleName(), QStringLiteral("SearchWindow::searching"));
        QCOMPARE(searching->text(), QStringLiteral("Searching..."));
        QVERIFY(window->findChild<QLabel*>(QStringLiteral("support"))->openExternalLinks());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QImage first = window->grab().toImage();
        QTest::qWait(500);
        // The two grabs are half a second apart and have to differ; a stopped animation would give
        // equal images.
        const QImage second = window->grab().toImage();
        QVERIFY(first != second);
        QCOMPARE(first.pixelColor(1, 1), QColor(32, 32, 32));
        window->close();
        QTRY_VERIFY(window.isNull());
    }

    void firmwareWindowRunsItsAnimation()
    {
        FirmwareUpdateWindow window;
        QVERIFY(!window.isVisible());
        QCOMPARE(window.size(), QSize(375, 500));
        QVERIFY(!(window.windowFlags() & Qt::WindowCloseButtonHint));
        auto* title = window.findChild<QLabel*>(QStringLiteral("title"));
        QCOMPARE(title->accessibleName(), QStringLiteral("FirmwareUpdateWindow::title"));
        QCOMPARE(title->text(), QStringLiteral("Updating..."));
        auto* animation = window.findChild<QLabel*>(QStringLiteral("animation"));
        QCOMPARE(animation->size(), QSize(125, 125));
        QVERIFY(animation->movie()->isValid());
        // The movie has to run even though the window was never shown.
        QCOMPARE(animation->movie()->state(), QMovie::Running);
        QVERIFY(animation->movie()->frameCount() > 1);
    }

    void termsWindowShowsTheResourceText()
    {
        TermsOfServiceWindow window;
        QCOMPARE(window.windowTitle(), QStringLiteral("Terms of Service"));
        QCOMPARE(window.size(), QSize(800, 600));
        auto* text = window.findChild<QTextEdit*>(QStringLiteral("tosTextEdit"));
        QVERIFY(text->isReadOnly());
        QString expected = QString::fromUtf8(termsFileBytes());
        // QTextEdit hands its text back with plain line feeds, so the CRLF pairs of the file are
        // reduced before comparing.
        expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QVERIFY(!expected.isEmpty());
        QCOMPARE(text->toPlainText().trimmed(), expected.trimmed());
        // The digest covers line ends as well, so a checkout that turned CRLF into LF would change
        // the version.
        QVERIFY(termsFileBytes().contains("\r\n"));
        QCOMPARE(TermsOfServiceWindow::currentTermsVersion(), sha256(termsFileBytes()));
    }

    void acceptingStoresTheDigestOfTheTermsFile()
    {
        TermsOfServiceWindow window;
        clickWhenShown(&window, QStringLiteral("tosAcceptButton"));
        QVERIFY(window.ensureAccepted(false));
        QVERIFY(!window.isVisible());
        QVERIFY(!window.isDeclined());
        QCOMPARE(SettingsStore::instance()->getBool(SettingsKeys::LEGAL_TOS_ACCEPTED, false), true);
        QCOMPARE(SettingsStore::instance()->getString(SettingsKeys::LEGAL_TOS_VERSION, QString()),
                 sha256(termsFileBytes()));
        QVERIFY(window.isAccepted());

        // Accepted: no window at all, unless forced.
        TermsOfServiceWindow again;
        // No click is queued yet, so this call has to return from the stored acceptance alone.
        QVERIFY(again.ensureAccepted(false));
        QVERIFY(!again.isVisible());
        clickWhenShown(&again, QStringLiteral("tosAcceptButton"));
        QVERIFY(again.ensureAccepted(true));
    }

    void decliningOrClosingStoresNothing_data()
    {
        QTest::addColumn<bool>("byButton");
        QTest::newRow("Decline button") << true;
        QTest::newRow("title-bar close") << false;
    }
    void decliningOrClosingStoresNothing()
    {
        QFETCH(bool, byButton);
        TermsOfServiceWindow window;
        int declined = 0;
        // Counts emissions instead of setting a flag, so a second signal for the same answer would
        // show up as 2.
        connect(&window, &TermsOfServiceWindow::declined, this, [&declined] { ++declined; });
        if (byButton) {
            clickWhenShown(&window, QStringLiteral("tosDeclineButton"));
        } else {
            QTimer::singleShot(0, &window, [&window] {
                QVERIFY(QTest::qWaitForWindowExposed(&window));
                window.close();
            });
        }
        QVERIFY(!window.ensureAccepted(false));
        QVERIFY(window.isDeclined());
        QCOMPARE(declined, 1);
        // contains() also catches a stored false, which getBool() with a false default would hide.
        QVERIFY(!SettingsStore::instance()->contains(SettingsKeys::LEGAL_TOS_ACCEPTED));
        QVERIFY(!SettingsStore::instance()->contains(SettingsKeys::LEGAL_TOS_VERSION));
    }

    void acceptanceOfAnotherTextAsksAgain_data()
    {
        QTest::addColumn<QString>("storedVersion");
        QByteArray oneLineEnd = termsFileBytes();
        // Swaps the first CRLF for LF: the text is one byte shorter and reads the same, yet its
        // digest differs.
        oneLineEnd.replace(oneLineEnd.indexOf("\r\n"), 2, "\n");
        QTest::newRow("one line end changed") << sha256(oneLineEnd);
        QTest::newRow("empty version") << QString();
        QTest::newRow("unknown") << QStringLiteral("unknown");
    }
    void acceptanceOfAnotherTextAsksAgain()
    {
        QFETCH(QString, storedVersion);
        // The flag alone must not count: isAccepted() also needs the stored version to match the
        // current digest.
        SettingsStore::instance()->setValue(SettingsKeys::LEGAL_TOS_ACCEPTED, true);
        SettingsStore::instance()->setValue(SettingsKeys::LEGAL_TOS_VERSION, storedVersion);
        TermsOfServiceWindow window;
        QVERIFY(!window.isAccepted());
        bool shown = false;
        QTimer::singleShot(0, &window, [&window, &shown] {
            // Sampled while the window is open, because it can be hidden again by the time
            // ensureAccepted() returns.
            shown = window.isVisible() && window.windowModality() == Qt::ApplicationModal;
            QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("tosAcceptButton")), Qt::LeftButton);
        });
        QVERIFY(window.ensureAccepted(false));
        QVERIFY(shown);
        QCOMPARE(SettingsStore::instance()->getString(SettingsKeys::LEGAL_TOS_VERSION, QString()),
                 sha256(termsFileBytes()));
    }
};

QTEST_MAIN(TestStartupWindows)
#include "tst_startupwindows.moc"
