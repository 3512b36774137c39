// test-labels: gui
#include "platform/desktop/pages/StartControllerButton.h"
#include "platform/desktop/pages/StartControllerIconButton.h"
#include "platform/desktop/pages/StartControllerWidget.h"
#include "services/Paths.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTranslator>

// Checks the start, settings and vault buttons of the controller widget: their texts, enabled
// states, colours and targets. Toggling the start button switches it to STOP and disables it until
// a timer enables it again, and several tests step in before, during or after that delay. The
// vault tests create real folders under the application's data path and compare the button's URL
// with them. Each test and data row gets a new widget and vault folder from init, and cleanup
// removes both.
class TestStartControllerWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startsOnStart();
    void toggleShowsStopAndEnablesLater();
    void clickWhileToggledDoesNothing();
    void resetDuringTimerStaysEnabled();
    void slotStates_data();
    void slotStates();
    void stopIsTranslated();
    void themeColours();
    void settingsButtonRequestsSettings();
    void vaultTarget_data();
    void vaultTarget();

private:
    // Has no parent, so cleanup has to delete it.
    StartControllerWidget* controls = nullptr;
    QString vault;
};

// The style sheet is set on the application before the first widget is built, so the buttons are
// tested with it in effect.
void TestStartControllerWidget::initTestCase()
{
    QFile styles(QStringLiteral(":/styles/combined.qss"));
    QVERIFY(styles.open(QIODevice::ReadOnly));
    qApp->setStyleSheet(QString::fromUtf8(styles.readAll()));
}

void TestStartControllerWidget::init()
{
    controls = new StartControllerWidget();
    vault = QDir(Paths::getAppDataPath()).absoluteFilePath(QStringLiteral("vault"));
    QVERIFY(QDir().mkpath(vault));
}

void TestStartControllerWidget::cleanup()
{
    delete controls;
    // Data rows rely on this: "no folder yet" uses the same title as the row before it and needs
    // that row's folder to be gone.
    QDir(vault).removeRecursively();
}

void TestStartControllerWidget::startsOnStart()
{
    StartControllerButton* button = controls->getStartButton();
    QCOMPARE(button->text(), QStringLiteral("START"));
    QVERIFY(controls->isStartState());
    QVERIFY(button->isEnabled());
    QVERIFY(!button->isChecked());
    QCOMPARE(button->accessibleName(), QStringLiteral("StartControllerWidget::startButton"));
    QCOMPARE(button->objectName(), QStringLiteral("startButton"));
    QCOMPARE(controls->getSettingsButton()->toolTip(), QStringLiteral("Settings"));
    QVERIFY(controls->getVaultButton()->isEnabled());
    // With no game chosen yet, the button points at the vault folder itself.
    QCOMPARE(controls->getVaultButton()->getUrl(), QUrl::fromLocalFile(vault));
}

void TestStartControllerWidget::toggleShowsStopAndEnablesLater()
{
    StartControllerButton* button = controls->getStartButton();
    QElapsedTimer clock;
    clock.start();
    button->toggle();
    QCOMPARE(button->text(), QStringLiteral("STOP"));
    QVERIFY(!controls->isStartState());
    QVERIFY(!button->isEnabled());
    QVERIFY(button->isChecked());
    QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), 3000);
    // The clock was started before the toggle, so this proves the button stayed disabled for about
    // half a second and was not enabled at once.
    QVERIFY(clock.elapsed() >= 490);
    // Enabling also unchecks the button while the text stays STOP. The checked flag therefore
    // marks the waiting time, not whether a game is running.
    QVERIFY(!button->isChecked());
    QCOMPARE(button->text(), QStringLiteral("STOP"));
}

// The second click is the counter-check: it hits the same spot once the button is enabled and must
// count, which shows that the first was ignored because of the button's state and not because it
// missed.
void TestStartControllerWidget::clickWhileToggledDoesNothing()
{
    StartControllerButton* button = controls->getStartButton();
    controls->show();
    QVERIFY(QTest::qWaitForWindowExposed(controls));
    QSignalSpy clicked(button, &QPushButton::clicked);
    button->toggle();
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicked.count(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), 3000);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
}

void TestStartControllerWidget::resetDuringTimerStaysEnabled()
{
    StartControllerButton* button = controls->getStartButton();
    button->toggle();
    button->reset();
    QCOMPARE(button->text(), QStringLiteral("START"));
    QVERIFY(button->isEnabled());
    // The toggle's enable timer still runs and is the only thing that could change the button later: once it has
    // fired, the reset's state must stand.
    QTimer* enableTimer = button->findChild<QTimer*>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(enableTimer);
    QVERIFY(enableTimer->isActive());
    QTRY_VERIFY_WITH_TIMEOUT(!enableTimer->isActive(), 5000);
    QVERIFY(button->isEnabled());
    QVERIFY(!button->isChecked());
    QVERIFY(controls->isStartState());
}

// In these rows checked and enabled are opposites, and the hand cursor goes with enabled. Reset
// has to end in the same state as enable.
void TestStartControllerWidget::slotStates_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("cursor");
    QTest::newRow("enable") << "enable" << false << true << int(Qt::PointingHandCursor);
    QTest::newRow("disable") << "disable" << true << false << int(Qt::ArrowCursor);
    QTest::newRow("reset") << "reset" << false << true << int(Qt::PointingHandCursor);
}

void TestStartControllerWidget::slotStates()
{
    QFETCH(QString, slot);
    QFETCH(bool, checked);
    QFETCH(bool, enabled);
    QFETCH(int, cursor);
    StartControllerButton* button = controls->getStartButton();
    // Going through both states first means the values checked below come from the slots and not
    // from the constructor.
    button->disable();
    button->enable();
    // The slot is called by name and the call returns false if there is none, so renaming a slot
    // makes its row fail.
    QVERIFY(QMetaObject::invokeMethod(button, qPrintable(slot)));
    QCOMPARE(button->isChecked(), checked);
    QCOMPARE(button->isEnabled(), enabled);
    QCOMPARE(int(button->cursor().shape()), cursor);
    QCOMPARE(button->text(), QStringLiteral("START"));
}

void TestStartControllerWidget::stopIsTranslated()
{
    QTranslator german;
    QVERIFY(german.load(QStringLiteral(":/i18n/main_de.qm")));
    StartControllerButton* button = controls->getStartButton();
    // The button shows STOP before the translator is installed, so its text has to be renewed by
    // the language change.
    button->toggle();
    QCoreApplication::installTranslator(&german);
    const QString translated = QCoreApplication::translate("StartControllerButton", "STOP");
    // An entry missing from the catalogue would give back the source text, and the comparison
    // after it would prove nothing.
    QVERIFY(translated != QStringLiteral("STOP"));
    QTRY_COMPARE(button->text(), translated);
    QCoreApplication::removeTranslator(&german);
    QTRY_COMPARE(button->text(), QStringLiteral("STOP"));
}

void TestStartControllerWidget::themeColours()
{
    // In hexadecimal 65, 97 and 122 are 41, 61 and 7a, which gives the #41617a expected below.
    // Hover uses that colour darkened by a factor of 1.25, the disabled vault button by 1.5.
    controls->setTheme(QColor(65, 97, 122));
    const QString darker = QColor(65, 97, 122).darker(125).name();
    const QString start = controls->getStartButton()->styleSheet();
    QVERIFY2(start.contains(QStringLiteral("StartControllerButton { background-color: #41617a; }")), qPrintable(start));
    QVERIFY(start.contains(QStringLiteral("StartControllerButton:hover { background-color: %1; }").arg(darker)));
    QVERIFY(start.contains(QStringLiteral("StartControllerButton:checked { background-color: #1a1a1a; }")));
    const QString vaultStyle = controls->getVaultButton()->styleSheet();
    QVERIFY(vaultStyle.contains(QStringLiteral("StartControllerIconButton:disabled { background-color: %1; }")
                                    .arg(QColor(65, 97, 122).darker(150).name())));

    // The rendered button takes the colour.
    controls->show();
    QVERIFY(QTest::qWaitForWindowExposed(controls));
    const QImage picture = controls->getStartButton()->grab().toImage();
    // The pixel is taken from the middle column near the top edge, away from the centre where the
    // caption could cover the background.
    QCOMPARE(QColor(picture.pixel(picture.width() / 2, 6)).name(), QStringLiteral("#41617a"));
}

void TestStartControllerWidget::settingsButtonRequestsSettings()
{
    QSignalSpy requested(controls, &StartControllerWidget::onSettingsRequested);
    controls->getSettingsButton()->click();
    QCOMPARE(requested.size(), 1);
}

// The folder column is created inside the vault, title is what the widget is given, and target is
// the subfolder expected in the URL. An empty target stands for the vault itself, and in these
// rows it goes with a disabled button.
void TestStartControllerWidget::vaultTarget_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("target");
    QTest::newRow("game folder") << "Checker Demo (World)"
                                 << "Checker Demo (World)" << true << "Checker Demo (World)";
    QTest::newRow("no folder yet") << ""
                                   << "Checker Demo (World)" << false << "";
    QTest::newRow("empty title") << "Checker Demo (World)"
                                 << "" << false << "";
    // The vault writes such a game under its sanitised name; the button looks there and never outside.
    QTest::newRow("separators") << "Disc 1_2 A_B"
                                << "Disc 1/2 A\\B" << true << "Disc 1_2 A_B";
    // The title would lead out of the vault to the escape folder that the test creates beside it;
    // the expected target is a subfolder of the vault instead.
    QTest::newRow("parent folder") << "__escape"
                                   << "../escape" << true << "__escape";
    QTest::newRow("dots alone") << ""
                                << ".." << false << "";
}

void TestStartControllerWidget::vaultTarget()
{
    QFETCH(QString, folder);
    QFETCH(QString, title);
    QFETCH(bool, enabled);
    QFETCH(QString, target);
    if (!folder.isEmpty())
        QVERIFY(QDir(vault).mkpath(folder));
    // A folder beside the vault that a ".." would reach.
    QVERIFY(QDir(Paths::getAppDataPath()).mkpath(QStringLiteral("escape")));
    controls->setVaultTarget(title);
    QCOMPARE(controls->getVaultButton()->isEnabled(), enabled);
    // A disabled button still has a URL, that of the vault folder.
    const QString expected = target.isEmpty() ? vault : QDir(vault).absoluteFilePath(target);
    QCOMPARE(controls->getVaultButton()->getUrl(), QUrl::fromLocalFile(expected));
}

QTEST_MAIN(TestStartControllerWidget)
#include "tst_startcontrollerwidget.moc"
