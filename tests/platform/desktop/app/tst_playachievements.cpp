// test-labels: gui integration
// test-timeout: 300
#include "MockReaderProgram.h"
#include "device/DeviceBase.h"
#include "device/DeviceController.h"
#include "device/DeviceManager.h"
#include "device/DeviceMocked.h"
#include "emulation/RAController.h"
#include "emulation/RetroCore.h"
#include "emulation/RewindManager.h"
#include "platform/common/Emulator.h"
#include "platform/desktop/app/QMain.h"
#include "platform/desktop/app/VistrelApp.h"
#include "platform/desktop/integrations/IntegrationsAccordionWidget.h"
#include "platform/desktop/integrations/IntegrationsLoginWindow.h"
#include "platform/desktop/integrations/IntegrationsUserStatus.h"
#include "platform/desktop/integrations/RAAchievementHeaderWidget.h"
#include "platform/desktop/integrations/RAAchievementRowWidget.h"
#include "platform/desktop/integrations/RAAchievementsWindow.h"
#include "platform/desktop/pages/CartDetailsWidget.h"
#include "platform/desktop/pages/StartControllerButton.h"
#include "platform/desktop/pages/StartControllerWidget.h"
#include "platform/desktop/play/EmulatorContainer.h"
#include "platform/desktop/play/EmulatorControls.h"
#include "platform/desktop/play/NotificationAreaWidget.h"
#include "platform/desktop/play/TogglableChangingButton.h"
#include "platform/desktop/settings/InputBindingsScreen.h"
#include "platform/desktop/settings/IntegrationsSettingsScreen.h"
#include "platform/desktop/settings/SettingsWindow.h"
#include "platform/desktop/settings/SettingsWindowSelectorButton.h"
#include "platform/desktop/widgets/ClickableLabel.h"
#include "platform/desktop/window/Navbar.h"
#include "platform/desktop/window/NavbarLogoDropdown.h"
#include "platform/desktop/window/NavbarLogoDropdownButton.h"
#include "platform/desktop/window/NavbarMenu.h"
#include "platform/desktop/window/ViewRouter.h"
#include "platform/desktop/window/Window.h"
#include "romgen/RomGenerator.h"
#include "services/SettingsKeys.h"
#include "support/FakeAchievementsService.h"
#include "support/ProgramRun.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <atomic>
#include <csignal>
#include <memory>

namespace {

// What the child does: "play" (start the game), "login" (log in through the integrations screen, nothing more) or
// "switch" (switch the readers GB, SN, GB, then play).
const char* driveVariable = "VISTREL_PLAYACHIEVEMENTS_DRIVE";
// The SNES image of the SN reader that the "switch" drive plugs in beside the GB one.
const char* snRomVariable = "VISTREL_PLAYACHIEVEMENTS_SN_ROM";
// Both processes use these two: the child types them into the login window, while the test process
// registers the fake service's user with them and compares the login request's parameters. The
// user picture's path in init() and the seeded credentials further down spell the name out again,
// so a new name has to be changed there too.
const QString userName = QStringLiteral("Player");
const QString password = QStringLiteral("pw-play-7");
// The program's bound for ending on a quit signal with a request open; the sanitizers run it about three times slower.
#ifdef __SANITIZE_ADDRESS__
constexpr int quitBoundMs = 3 * 2000;
#else
constexpr int quitBoundMs = 2000;
#endif
// A char, so that it joins the four letters at the head of the save as one raw byte at offset 4,
// the byte the game sees at $A004. The count runs 10 in the save, 11 after the boot, 12 after
// driveGame() adds one, and 12 is what the first achievement's condition asks for.
constexpr char savedStarts = 10;
// Only a guard against a program that never ends; how soon it ends is unlockDuringPlayAndQuitWithARequestOpen's matter.
constexpr int endGuardMs = 60000;

// The reports carry truth values as text and the test compares whole lines, so the two words are
// part of the format between the processes.
QString flag(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// Logs in as a user does: the settings window from the logo menu, its integrations screen, the achievements panel's
// login window. One action per call; true once the login has been sent.
bool logInThroughTheScreen(Window* window, int& step)
{
    SettingsWindow* settings = window->getSettingsWindow();
    IntegrationsSettingsScreen* screen = settings->getIntegrationsScreen();
    IntegrationsAccordionWidget* panel = screen->getRetroAchievementsPanel();
    NavbarLogoDropdown* dropdown = window->getNavbar()->getLogoDropdown();
    // A case whose window or widget is not ready returns false and leaves step as it is, so the
    // next timer tick tries it again; a case that acts moves step on by one. The step belongs to
    // the caller and outlives the call.
    switch (step) {
    case 0:
        // windowHandle() is null until the native window has been made, and isExposed() turns true
        // once the window system shows it; mouse events sent before that could be lost.
        if (!window->windowHandle() || !window->windowHandle()->isExposed())
            return false;
        QTest::mouseClick(window->getNavbar()->getMenu()->getLogoButton(), Qt::LeftButton);
        QTest::mouseClick(dropdown->entry(QStringLiteral("settingsDropdownButton"))->button(), Qt::LeftButton);
        ++step;
        return false;
    case 1:
        if (!settings->windowHandle() || !settings->windowHandle()->isExposed())
            return false;
        // The logo menu stays open under the settings window until a press elsewhere closes it, taking that press.
        // One press: each press starts the menu's fade out again, so pressing at every tick would keep it open.
        if (dropdown->isVisible())
            QTest::mouseClick(settings, Qt::LeftButton, {}, QPoint(5, 5));
        ++step;
        return false;
    case 2:
        // Waits out the menu's fade. A press made while the menu is open is spent on closing it,
        // and the mouse click of the next step has to reach the login icon.
        if (dropdown->isVisible())
            return false;
        // The tab is found by its accessible name and not by its place in the list, so the order
        // of the tabs does not matter here.
        for (SettingsWindowSelectorButton* button : settings->getSelectorButtons()) {
            if (button->accessibleName() == QLatin1String("SettingsWindowSelectorButton::settingsTabIntegrations"))
                button->click();
        }
        ++step;
        return false;
    case 3:
        if (!screen->isVisible() || !panel->getLoginIcon()->isVisible())
            return false;
        QTest::mouseClick(panel->getLoginIcon(), Qt::LeftButton);
        ++step;
        return false;
    case 4: {
        IntegrationsLoginWindow* login = screen->getLoginWindow();
        // The login window is asked for anew at each tick, and null means that the click on the
        // icon has not produced it yet. The text then goes in as key events, and Return in the
        // password field sends it as a user would.
        if (!login || !login->windowHandle() || !login->windowHandle()->isExposed())
            return false;
        QTest::keyClicks(login->getUsernameInput(), userName);
        QTest::keyClicks(login->getPasswordInput(), password);
        QTest::keyClick(login->getPasswordInput(), Qt::Key_Return);
        ++step;
        return true;
    }
    // Step 5 and later: the credentials were sent once, and the ticks that still come in "login"
    // mode must not type them again.
    default:
        return true;
    }
}

// Switches the active reader GB, SN, GB through the slot the device switcher drives, as tst_playinputdevice does, and
// reports for each reader whether the host takes its chosen core to support achievements once the switch has settled.
// One action per call; true when the GB reader is back.
class ReaderSwitch
{
public:
    // Each reader passes through three stages kept in the members: the switch is asked for, the
    // interface is seen to follow and a marker is queued to the core's thread, the marker has run
    // and the result is reported. A call does at most one stage and returns false while there is
    // more to do, which leaves the event loop free to carry the switch out in between.
    bool advance(VistrelApp* app, Window* window)
    {
        DeviceManager* devices = app->getDeviceManager();
        RetroCore* core = RetroCore::instance();
        // An empty list marks the first call. The reader that is active by then, with its
        // cartridge read and the launcher page open, is taken as the GB one.
        if (m_readers.isEmpty()) {
            DeviceBase* gb = devices->getActiveDevice();
            if (!gb || !gb->getCartridge() || window->getRouter()->currentIndex() != int(ViewRouter::GameLauncher))
                return false;
            // Kept on the readers' thread as the manager keeps its own.
            auto* sn = new DeviceMocked(QStringLiteral("sn-tessik"), qEnvironmentVariable(snRomVariable), false);
            sn->moveToThread(gb->thread());
            // Not the manager's: it goes on its own thread while that thread still runs.
            QObject::connect(app, &QCoreApplication::aboutToQuit, sn, &QObject::deleteLater);
            // The GB reader stands in the list twice, so the last round shows whether coming back
            // undoes what the SN round changed: the achievements flag is expected to go true,
            // false, true.
            m_readers = {{gb, QStringLiteral("GB")}, {sn, QStringLiteral("SN")}, {gb, QStringLiteral("GB")}};
        }
        if (m_next >= m_readers.size())
            return true;
        // A QPointer reads null once its object is deleted, so a reader that went away in the
        // meantime halts the sequence here instead of being used.
        const QPointer<DeviceBase> reader = m_readers.at(m_next).first;
        if (!reader)
            return false;
        if (!m_switched) {
            m_switched = true;
            // In the first round the GB reader is already active, so nothing is switched and the
            // round only reports the state at the start.
            if (devices->getActiveDevice() != reader)
                devices->setActiveDevice(devices->getActiveDevice(), reader);
            return false;
        }
        if (!m_drained) {
            SettingsWindow* settings = window->getSettingsWindow();
            const DeviceBase* active = devices->getActiveDevice();
            // The switch counts as settled when the manager names the new reader, its cartridge is
            // there, the input bindings screen shows that same reader, the launcher page is back
            // and the device controller is idle. Queuing the marker earlier could put it ahead of
            // work that the switch has yet to queue.
            if (active != reader || !active->getCartridge() || !settings->getInputBindingsScreen() ||
                settings->getInputBindingsScreen()->getDevice() != reader ||
                window->getRouter()->currentIndex() != int(ViewRouter::GameLauncher) ||
                devices->getDeviceController()->isOperationInProgress())
                return false;
            // What the reader change queued to "RetroThread" (the core load, the achievements flag) runs before this.
            m_drained = true;
            // The lambda holds its own copy of the shared pointer, so the flag stays valid even if
            // this object goes before the marker runs. It is atomic because the core's thread
            // writes it and the interface's thread reads it.
            QMetaObject::invokeMethod(
                core, [done = m_done] { done->store(true); }, Qt::QueuedConnection);
            return false;
        }
        // Polled from the timer rather than waited for, since blocking here would stop the
        // interface's event loop while the reader change still goes on.
        if (!m_done->load())
            return false;
        ProgramRun::report(QStringLiteral("reader %1 achievements %2 core loaded %3")
                               .arg(m_readers.at(m_next).second, flag(core->isRetroAchievementsSupportedBySelection()),
                                    flag(core->isCoreLoaded())));
        // The flags are cleared for the next reader only after the marker has run, so no marker
        // from an earlier round can set m_done in a later one. After the third report m_next goes
        // from 2 to 3 and this same call returns true.
        ++m_next;
        m_switched = false;
        m_drained = false;
        m_done->store(false);
        return m_next >= m_readers.size();
    }

private:
    // The readers in the order they are made active, each with the label its report carries;
    // filled once by the first advance() and not changed after that.
    QList<QPair<QPointer<DeviceBase>, QString>> m_readers;
    qsizetype m_next = 0;
    bool m_switched = false;
    bool m_drained = false;
    std::shared_ptr<std::atomic<bool>> m_done = std::make_shared<std::atomic<bool>>(false);
};

// Reports what the achievements controller tells the interface, starts the game from the launcher as a user would,
// and once the game's achievements are active counts one more start in the battery image's counter at $A004, as a
// second boot would.
void driveGame()
{
    // Runs as a pre-routine, while the application object is being constructed: there is an
    // instance to own the timer, but no window yet. That is why all the work is done in timer
    // ticks. What must last from one tick to the next is held through shared pointers, because the
    // lambda outlives this function and its own copies are const.
    const QString mode = qEnvironmentVariable(driveVariable);
    auto* timer = new QTimer(QCoreApplication::instance());
    auto loginStep = std::make_shared<int>(0);
    auto readerSwitch = std::make_shared<ReaderSwitch>();
    // Begins as true in every mode but "switch", so "play" goes straight past the reader stage.
    auto switched = std::make_shared<bool>(mode != QLatin1String("switch"));
    auto wired = std::make_shared<bool>(false);
    auto started = std::make_shared<bool>(false);
    auto loaded = std::make_shared<QAtomicInt>(0);
    auto bumped = std::make_shared<bool>(false);
    auto cardSeen = std::make_shared<bool>(false);
    auto panelSeen = std::make_shared<bool>(false);
    auto listOpened = std::make_shared<bool>(false);
    auto unlockListed = std::make_shared<bool>(false);
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        auto* app = qobject_cast<VistrelApp*>(QCoreApplication::instance());
        Window* window = app ? app->getWindow() : nullptr;
        RetroCore* core = RetroCore::instance();
        RAController* ra = core->getRAController();
        // Until the program has made its window and its achievements controller, a tick does
        // nothing and the next one looks again.
        if (!window || !ra)
            return;
        // Done once, for a second round of connections would print each report twice, and the test
        // counts exactly one login-started line. It comes ahead of all the other stages so that
        // the reports of the start-up login are not missed.
        if (!*wired) {
            *wired = true;
            // The direct connection runs the lambda on the thread that emits the signal, so the
            // thread name it prints is that of the thread doing the login; the test expects
            // "RetroThread". A queued connection would print the name of the receiver's thread
            // instead.
            QObject::connect(
                ra, &RAController::onLoginStarted, ra,
                [] { ProgramRun::report(QStringLiteral("login-started ") + QThread::currentThread()->objectName()); },
                Qt::DirectConnection);
            // From here on the timer is the context object, so the lambdas run on the interface's
            // thread, where widgets may be read, and the connections end with the timer. Of a
            // picture only the byte count is printed, which is enough to tell it from an empty
            // one.
            QObject::connect(ra, &RAController::onLoginSucceeded, timer, [](QByteArray picture, QString name) {
                ProgramRun::report(QStringLiteral("login-succeeded %1 %2").arg(name).arg(picture.size()));
            });
            QObject::connect(ra, &RAController::onGameLoadStarted, timer,
                             [] { ProgramRun::report(QStringLiteral("game-load-started")); });
            QObject::connect(ra, &RAController::onGameLoadCompleted, timer,
                             [loaded](QByteArray icon, QString title, QString text) {
                                 // A report has to stay on one line, since the test reads the
                                 // output line by line, so a line break in the game's text becomes
                                 // '#'. The title and the text are filled in by a single arg()
                                 // call, so a percent sign inside the title is not taken for a
                                 // place marker.
                                 ProgramRun::report(QStringLiteral("game-loaded %1|%2|%3")
                                                        .arg(icon.size())
                                                        .arg(title, QString(text).replace(QLatin1Char('\n'), '#')));
                                 loaded->storeRelease(1);
                             });
            QObject::connect(
                ra, &RAController::onAchievementTriggeredNotification, timer,
                [](QByteArray badge, QString title, QString description, QString extra) {
                    // The badge's size comes first so that the test can tell a missing badge by a
                    // leading "0|" and compare the rest of the line from its end.
                    ProgramRun::report(
                        QStringLiteral("notification %1|%2|%3|%4").arg(badge.size()).arg(title, description, extra));
                });
            QObject::connect(ra, &RAController::onAchievementTriggered, timer, [](RAAchievementDetails details) {
                ProgramRun::report(QStringLiteral("triggered %1").arg(details.id));
            });
            // Queued after the settings window's own connection: the panel has taken the points by then.
            QObject::connect(ra, &RAController::onPointsUpdated, timer, [window](uint score, uint softcore) {
                // Gives a line such as "points 50 3 panel ..." with the label's text at the end;
                // the test cuts it at " panel " and checks that both halves agree.
                ProgramRun::report(QStringLiteral("points %1 %2 panel %3")
                                       .arg(score)
                                       .arg(softcore)
                                       .arg(window->getSettingsWindow()
                                                ->getIntegrationsScreen()
                                                ->getRetroAchievementsPanel()
                                                ->getUserStatus()
                                                ->getDescriptionLabel()
                                                ->text()));
            });
            return;
        }
        if (!*panelSeen) {
            // The start-up login as the integrations screen shows it, without that screen having been opened.
            SettingsWindow* settings = window->getSettingsWindow();
            // This stage does not return, so the later ones go on in the same tick. It stands
            // before the "login" branch because that mode needs this report as well.
            IntegrationsAccordionWidget* panel =
                settings ? settings->getIntegrationsScreen()->getRetroAchievementsPanel() : nullptr;
            if (panel && panel->isLoggedIn()) {
                *panelSeen = true;
                // Whether the settings window is visible tells the two ways of logging in apart:
                // true is expected after a login through the screen, false after the start-up
                // login with stored credentials.
                ProgramRun::report(QStringLiteral("panel %1|%2|settings shown %3")
                                       .arg(panel->getUserStatus()->getUsernameLabel()->text(),
                                            panel->getUserStatus()->getDescriptionLabel()->text(),
                                            flag(settings->isVisible())));
            }
        }
        // This mode goes no further on any tick, so no game is started; the test checks that the
        // service got no gameid request.
        if (mode == QLatin1String("login")) {
            logInThroughTheScreen(window, *loginStep);
            return;
        }
        if (!*switched) {
            // The reader rounds wait for the start-up login, and the game is started on a later
            // tick than the one that ends them.
            if (ra->isLoggedIn())
                *switched = readerSwitch->advance(app, window);
            return;
        }
        if (!*started) {
            // The start button is pressed only when the launcher is shown, the core is loaded and
            // the user is logged in, so that the game begins with a user for whom it can be
            // announced to the service.
            if (window->getRouter()->currentIndex() != int(ViewRouter::GameLauncher) || !core->isCoreLoaded() ||
                !ra->isLoggedIn())
                return;
            window->getRouter()->getCartDetailsWidget()->getStartControllerWidget()->getStartButton()->click();
            *started = true;
            return;
        }
        EmulatorContainer* play = window->getRouter()->getEmulatorContainer();
        if (*bumped && !*cardSeen) {
            // The play view's card of the unlock, with the achievements button beside the bar's others.
            for (const QLabel* label : play->getNotificationArea()->findChildren<QLabel*>()) {
                // The text must equal the title of the first achievement set up in init(). The
                // labels are searched at each tick after the count was raised, because the unlock
                // comes back through other threads at no fixed time.
                if (label->text() == QStringLiteral("Second Boot")) {
                    *cardSeen = true;
                    // isHidden() answers for the button itself, while isVisible() would also be
                    // false whenever a parent of the button is not shown.
                    ProgramRun::report(QStringLiteral("card shown, achievements button %1")
                                           .arg(flag(!play->getControls()->achievementsButton->isHidden())));
                }
            }
        }
        if (loaded->loadAcquire() != 1)
            return;
        // The achievements window, opened from the play view's button before the unlock and left open.
        RAAchievementsWindow* list = play->getControls()->getAchievementsWindow();
        // Tells where the row of achievement 1 sits by looking for it beneath the bucket's content
        // widget. A bucket without content or a row not yet made counts as "false".
        auto listed = [list](RAAchievementsWindow::Bucket bucket) {
            QWidget* content = list->getBucketContent(bucket);
            return flag(content && list->getRow(1) && content->isAncestorOf(list->getRow(1)));
        };
        // Reads the header's progress as text, "0 of 3" before the unlock and "1 of 3" after it.
        // Without a bar it gives "none", which the check for a leading '1' below treats as not yet
        // counted.
        auto counted = [list] {
            const QProgressBar* bar = list->getHeader()->findChild<QProgressBar*>();
            return bar ? QStringLiteral("%1 of %2").arg(bar->value()).arg(bar->maximum()) : QStringLiteral("none");
        };
        // The list is opened on a tick before the one that raises the count, so the row of
        // achievement 1 is first reported as locked and then has to move while the window stays
        // open.
        if (!*listOpened) {
            QPushButton* button = play->getControls()->achievementsButton;
            if (!list || button->isHidden())
                return;
            button->click();
            *listOpened = true;
            ProgramRun::report(QStringLiteral("list from %1 shown %2 locked %3 unlocked %4 header %5")
                                   .arg(button->accessibleName(), flag(list->isVisible()),
                                        listed(RAAchievementsWindow::Bucket::Locked),
                                        listed(RAAchievementsWindow::Bucket::Unlocked), counted()));
            return;
        }
        if (*bumped) {
            // Waits until the row has moved and the header has counted it, since the two need not
            // change in the same tick, and reports once. The return below keeps the count from
            // being raised a second time.
            if (!*unlockListed && listed(RAAchievementsWindow::Bucket::Unlocked) == flag(true) &&
                counted().startsWith(QLatin1Char('1'))) {
                *unlockListed = true;
                ProgramRun::report(
                    QStringLiteral("list unlocked shown %1 locked %2 header %3")
                        .arg(flag(list->isVisible()), listed(RAAchievementsWindow::Bucket::Locked), counted()));
            }
            return;
        }
        *bumped = true;
        // Printed before the count is raised, so it describes the play view ahead of the unlock.
        // The mode appears twice, as the achievements controller has it and as the core has it,
        // and the test expects the two to be equal.
        ProgramRun::report(QStringLiteral("hardcore %1 %2 rewind %3 rewind button %4")
                               .arg(flag(ra->isHardcoreEnabled()), flag(core->isHardcoreModeActive()),
                                    flag(RewindManager::instance()->isEnabled()),
                                    flag(!play->getControls()->rewindButton->isHidden())));
        // Queued to the core's thread, where the change takes its turn among that thread's other
        // events instead of being made from the interface's thread while the core may be using the
        // memory.
        QMetaObject::invokeMethod(
            core,
            [core] {
                // The pair holds the size and the address of the save memory. The address may be
                // null and the block too short, so both are checked before offset 4, the counter's
                // byte, is raised from 11 to 12.
                const QPair<qulonglong, void*> memory = core->getMemoryData(RETRO_MEMORY_SAVE_RAM);
                if (memory.second && memory.first > 4)
                    ++static_cast<uint8_t*>(memory.second)[4];
            },
            Qt::QueuedConnection);
    });
    timer->start(50);
}

} // namespace

// The whole program with the simulated reader, the built-in GB core and the battery image, logged in to the fake
// achievements service: the start-up login, the game's announcement, an unlock during play, and a quit signal while a
// request to the service is still open.
class TestPlayAchievements : public QObject
{
    Q_OBJECT

    ProgramRun m_run{QStringLiteral("VistrelTestPlayAchievements")};
    // Made anew for each row by init() and gone after cleanup(), so calls, users and silenced
    // requests do not carry over from one row to the next. The helpers below use it without a
    // check and belong between those two.
    std::unique_ptr<FakeAchievementsService> m_service;
    // The MD5 of the cartridge image in hexadecimal. The fake service knows the game by it, and
    // the program has to send the same value with its gameid request.
    QString m_hash;

    QString romPath() const { return m_run.path(QStringLiteral("roms/battery.gb")); }
    QString savePath() const { return m_run.path(QStringLiteral("roms/battery.sav")); }
    QString runLogTail() const { return m_run.runLog().right(4000); }
    // What the service was asked and what the program logged of the achievements.
    QString diagnostics() const
    {
        QStringList lines;
        for (const FakeAchievementsService::Call& call : m_service->calls())
            lines.append(QStringLiteral("service: ") + call.api);
        for (const QString& line : m_run.runLog().split(QLatin1Char('\n'))) {
            // The missing first letter lets the search find the word with a capital as well as
            // without. The cut at the end keeps the last 6000 characters, thus the newest log
            // lines.
            if (line.contains(QStringLiteral("RA")) || line.contains(QStringLiteral("chievement")))
                lines.append(line);
        }
        return lines.join(QLatin1Char('\n')).right(6000);
    }

    // Callers pass the beginning of a report, often with its trailing space, and read the rest
    // with lineStarting() afterwards.
    bool waitFor(const QString& line) { return m_run.waitForLine(line, 90000); }

    QStringList linesStarting(const QString& start)
    {
        // Reports reach the output with "scenario: " in front. That and the given start are cut
        // off: for "reader " the line "scenario: reader GB achievements true core loaded true"
        // gives "GB achievements true core loaded true". The order of the output is kept.
        const QString wanted = QStringLiteral("scenario: ") + start;
        QStringList found;
        for (const QString& line : m_run.output().split(QLatin1Char('\n'))) {
            if (line.startsWith(wanted))
                found.append(line.mid(wanted.size()));
        }
        return found;
    }

    QString lineStarting(const QString& start)
    {
        const QStringList found = linesStarting(start);
        // Without a match the result is an empty string, so the caller's comparison fails with a
        // message; constFirst() on an empty list would not be allowed.
        return found.isEmpty() ? QString() : found.constFirst();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_run.isValid());
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("No X display: the game view needs the Xvfb display of scripts/run-tests.sh");
        m_hash =
            QString::fromLatin1(QCryptographicHash::hash(RomGenerator::generate(RomGenerator::Kind::GameBoyBatteryRam),
                                                         QCryptographicHash::Md5)
                                    .toHex());
    }

    void init()
    {
        m_run.clear();
        QVERIFY(m_run.writeFile(romPath(), RomGenerator::generate(RomGenerator::Kind::GameBoyBatteryRam)));
        // Five bytes are replaced by five, the letters and the count, so the save keeps its 8192
        // bytes and all the rest stays zero.
        QByteArray save(8192, '\0');
        save.replace(0, 5, QByteArray("VSTL") + savedStarts);
        QVERIFY(m_run.writeFile(savePath(), save));
        m_service = std::make_unique<FakeAchievementsService>();
        // The service must be running before serviceAddresses() asks it for its base address.
        QVERIFY(m_service->start());
        FakeAchievementsService::User user;
        user.name = userName;
        user.password = password;
        user.token = QStringLiteral("tk-play");
        // Differs from the login name, so the reports show which of the two is used: requests
        // carry "Player", the panel shows "The Player". The two scores differ as well, so a mix-up
        // of hardcore and softcore points would show.
        user.displayName = QStringLiteral("The Player");
        user.score = 40;
        user.softcoreScore = 3;
        m_service->addUser(user);
        FakeAchievementsService::Game game;
        game.id = 52;
        game.title = QStringLiteral("Battery Counter");
        game.imageName = QStringLiteral("000052");
        // Ten points each make the 30 of the game's summary. The badge name must fit the image
        // path set below, B1 for achievement 1, and the description is what the notification is
        // compared with.
        auto achievement = [](uint32_t id, const QString& title, const QString& memAddr) {
            FakeAchievementsService::Achievement a;
            a.id = id;
            a.title = title;
            a.description = title + QStringLiteral(" described");
            a.points = 10;
            a.badgeName = QStringLiteral("B%1").arg(id);
            a.memAddr = memAddr;
            return a;
        };
        // The image counts its start at $A004 on boot: the stored count plus one; one more meets the first condition.
        game.achievements = {
            achievement(1, QStringLiteral("Second Boot"), QStringLiteral("0xHa004=%1").arg(int(savedStarts) + 2)),
            achievement(2, QStringLiteral("Many Boots"), QStringLiteral("0xHa004=200")),
            achievement(3, QStringLiteral("Counted"), QStringLiteral("M:0xHa004=100"))};
        // The counter goes from 10 to 12 in a run, far below the 150 at which this board starts,
        // so no attempt begins. The second and third achievements, at 200 and 100, stay out of
        // reach in the same way.
        FakeAchievementsService::Leaderboard board;
        board.id = 9;
        board.title = QStringLiteral("Boots");
        board.mem = QStringLiteral("STA:0xHa004=150::CAN:0xHa004=0::SUB:0xHa004=151::VAL:0xHa004");
        game.leaderboards = {board};
        m_service->addGame(game, {m_hash});
        // Real pictures are served so that the icon and badge sizes in the reports are not 0,
        // which the test checks.
        m_service->setImage(QStringLiteral("/Images/000052.png"), FakeAchievementsService::makePng(8, 8, 0x10203040));
        m_service->setImage(QStringLiteral("/Badge/B1.png"), FakeAchievementsService::makePng(6, 6, 0x50607080));
        m_service->setImage(QStringLiteral("/UserPic/Player.png"), FakeAchievementsService::makePng(2, 2, 0x90a0b0c0));
    }

    void cleanup()
    {
        // The program is stopped before the service it talks to is taken away.
        m_run.stop();
        m_service.reset();
    }

    // Where the services are, the fake's for the achievements.
    QVariantMap serviceAddresses() const
    {
        const QString base = m_service->baseUrl().toString();
        QVariantMap settings = MockReaderProgram::serviceAddresses();
        // One fake server answers for the interface, the images, the media and the site, so all
        // four addresses are the same.
        for (const QString& key : {SettingsKeys::ACHIEVEMENTS_API_URL, SettingsKeys::ACHIEVEMENTS_IMAGE_URL,
                                   SettingsKeys::ACHIEVEMENTS_MEDIA_URL, SettingsKeys::ACHIEVEMENTS_SITE_URL})
            settings.insert(key, base);
        // The achievements check is pointed at the fake too, and the other target is a loopback
        // address, so neither of these settings sends a check to the real services.
        settings.insert(SettingsKeys::CONNECTIVITY_TARGETS,
                        QStringLiteral("achievements=%1 discord=http://127.0.0.1:9").arg(base));
        return settings;
    }

    // QTest runs private slots that take no argument and return nothing. This one does both, and
    // serviceAddresses() returns a value, so they can stand among the slots without being run as
    // tests.
    bool startDriven(const QString& mode)
    {
        // The program started is this same executable; the drive variable in its environment makes
        // main() take the other branch. The SN image's path is passed in each mode but read only
        // by "switch".
        return m_run.start(QCoreApplication::applicationFilePath(), MockReaderProgram::arguments(romPath()),
                           {{QString::fromLatin1(driveVariable), mode},
                            {QString::fromLatin1(snRomVariable), m_run.path(QStringLiteral("roms/other.sfc"))}});
    }

    void loginThroughTheScreenThenPlayAfterARestart_data()
    {
        QTest::addColumn<bool>("switchReaders");
        QTest::newRow("GB") << false;
        QTest::newRow("GB, SN, GB") << true;
    }

    // A new user: logs in on the integrations screen, ends the program and starts it again. Nothing but the service
    // addresses is written by the test: the core choice, its achievements support and the login are the program's.
    void loginThroughTheScreenThenPlayAfterARestart()
    {
        QFETCH(bool, switchReaders);
        QVERIFY(m_run.writeFile(m_run.path(QStringLiteral("roms/other.sfc")),
                                RomGenerator::generate(RomGenerator::Kind::SnesLoRom)));
        m_run.seedSettings(serviceAddresses());

        QVERIFY(startDriven(QStringLiteral("login")));
        QVERIFY2(waitFor(QStringLiteral("panel ")), qPrintable(m_run.output() + diagnostics()));
        QCOMPARE(lineStarting(QStringLiteral("panel ")),
                 QStringLiteral("The Player|40 pts (hardcore) | 3 pts (softcore)|settings shown true"));
        // The login may go out under either of two request names, so both are counted together:
        // exactly one login is expected, whichever name it used.
        QList<FakeAchievementsService::Call> logins = m_service->calls(QStringLiteral("login2"));
        logins += m_service->calls(QStringLiteral("login"));
        QCOMPARE(logins.size(), 1);
        QCOMPARE(logins.constFirst().params.value(QStringLiteral("u")), userName);
        QCOMPARE(logins.constFirst().params.value(QStringLiteral("p")), password);
        QCOMPARE(m_service->callCount(QStringLiteral("gameid")), 0);
        // The next start depends on the login that this run stored, so the run has to end in the
        // normal way and must be gone before the program is started again.
        QVERIFY2(m_run.endsNormallyOn(SIGTERM, endGuardMs), qPrintable(diagnostics()));
        // From here the counts belong to the second run; without this the login of the first would
        // be counted again below.
        m_service->clearCalls();

        QVERIFY(startDriven(switchReaders ? QStringLiteral("switch") : QStringLiteral("play")));
        // The token the program kept from the screen's login.
        QVERIFY2(waitFor(QStringLiteral("login-succeeded The Player ")), qPrintable(m_run.output() + diagnostics()));
        logins = m_service->calls(QStringLiteral("login2")) + m_service->calls(QStringLiteral("login"));
        QCOMPARE(logins.size(), 1);
        QCOMPARE(logins.constFirst().params.value(QStringLiteral("t")), QStringLiteral("tk-play"));
        // The restart logs in with the token alone, so the password must not appear in the
        // request.
        QVERIFY(!logins.constFirst().params.contains(QStringLiteral("p")));
        if (switchReaders) {
            // The SN reader's built-in core has no achievements support; the GB reader's has.
            const QStringList readers{QStringLiteral("GB achievements true core loaded true"),
                                      QStringLiteral("SN achievements false core loaded true"),
                                      QStringLiteral("GB achievements true core loaded true")};
            // The lines arrive one by one, so the whole list is compared again until it matches. A
            // missing, extra or misplaced report fails once the time is over.
            QTRY_COMPARE_WITH_TIMEOUT(linesStarting(QStringLiteral("reader ")), readers, 90000);
        }
        QVERIFY2(waitFor(QStringLiteral("game-loaded ")), qPrintable(m_run.output() + diagnostics()));
        // One request for the game even after the reader changes: switching readers alone must not
        // announce a game.
        QCOMPARE(m_service->callCount(QStringLiteral("gameid")), 1);
        QCOMPARE(m_service->calls(QStringLiteral("gameid")).constFirst().params.value(QStringLiteral("m")), m_hash);
        QVERIFY2(waitFor(QStringLiteral("triggered 1")), qPrintable(diagnostics()));
        QVERIFY2(waitFor(QStringLiteral("list unlocked ")), qPrintable(diagnostics()));
        QCOMPARE(lineStarting(QStringLiteral("list unlocked ")),
                 QStringLiteral("shown true locked false header 1 of 3"));
        // The award is sent after the unlock has shown in the window, in its own time, so the
        // count is retried. The macro leaves the function on failure, which makes the constFirst()
        // below valid.
        QTRY_COMPARE_WITH_TIMEOUT(m_service->callCount(QStringLiteral("awardachievement")), 1, 20000);
        const FakeAchievementsService::Call award = m_service->calls(QStringLiteral("awardachievement")).constFirst();
        QCOMPARE(award.params.value(QStringLiteral("a")), QStringLiteral("1"));
        // The hardcore mode is not set by this test, and the award is expected as a softcore one.
        QCOMPARE(award.params.value(QStringLiteral("h")), QStringLiteral("0"));
        QVERIFY2(m_run.endsNormallyOn(SIGTERM, endGuardMs), qPrintable(diagnostics()));
    }

    void unlockDuringPlayAndQuitWithARequestOpen_data()
    {
        QTest::addColumn<bool>("hardcore");
        QTest::newRow("softcore") << false;
        QTest::newRow("hardcore") << true;
    }

    void unlockDuringPlayAndQuitWithARequestOpen()
    {
        QFETCH(bool, hardcore);
        QVariantMap settings = serviceAddresses();
        // The login that stores these through the integrations screen is loginThroughTheScreenThenPlayAfterARestart.
        settings.insert(SettingsKeys::RA_CREDENTIALS + QLatin1Char('/') + SettingsKeys::RA_CREDENTIALS_USERNAME,
                        QStringLiteral("Player"));
        // Must be the token that init() gives the fake's user, or the start-up login is refused.
        settings.insert(SettingsKeys::RA_CREDENTIALS + QLatin1Char('/') + SettingsKeys::RA_CREDENTIALS_TOKEN,
                        QStringLiteral("tk-play"));
        // The integrations screen's option row that writes it is tested with that screen.
        settings.insert(SettingsKeys::HARDCORE_MODE, hardcore);
        m_run.seedSettings(settings);
        // The award stays open at the service: the quit signal comes while it is pending.
        m_service->setSilent(QStringLiteral("awardachievement"));
        QVERIFY(startDriven(QStringLiteral("play")));

        QVERIFY2(waitFor(QStringLiteral("login-succeeded The Player ")), qPrintable(m_run.output() + diagnostics()));
        QVERIFY(waitFor(QStringLiteral("panel ")));
        QCOMPARE(lineStarting(QStringLiteral("panel ")),
                 QStringLiteral("The Player|40 pts (hardcore) | 3 pts (softcore)|settings shown false"));
        QVERIFY(waitFor(QStringLiteral("game-loaded ")));
        // The game is loaded after the login, so once its report is there the earlier ones are in
        // the output too, and these checks need no wait of their own.
        QCOMPARE(m_run.output().count(QStringLiteral("scenario: login-started")), 1);
        QVERIFY(m_run.output().contains(QStringLiteral("scenario: login-started RetroThread")));
        QVERIFY(m_run.output().contains(QStringLiteral("scenario: game-load-started")));
        QString summary = QStringLiteral("Battery Counter|You have earned 0 of 3 achievements and 0 of 30 points.");
        if (hardcore)
            summary += QStringLiteral("#Hardcore mode is active - cheats, rewind, save states and slow motion are "
                                      "disabled.");
        const QString loaded = lineStarting(QStringLiteral("game-loaded "));
        QVERIFY2(loaded.endsWith(QLatin1Char('|') + summary), qPrintable(loaded));
        // The icon's size leads the line and its exact number does not matter, only that it is not
        // 0; hence the comparison of the line's end above.
        QVERIFY(!loaded.startsWith(QStringLiteral("0|")));
        QCOMPARE(m_service->calls(QStringLiteral("gameid")).constFirst().params.value(QStringLiteral("m")), m_hash);

        QVERIFY(waitFor(QStringLiteral("hardcore ")));
        const QString modes = lineStarting(QStringLiteral("hardcore "));
        // The line begins with the mode twice, "true true rewind " for hardcore. What follows is
        // compared in hardcore alone; softcore leaves the state of rewind open.
        QVERIFY2(modes.startsWith(QStringLiteral("%1 %1 rewind ").arg(flag(hardcore))), qPrintable(modes));
        // The play view switches rewind off and hides its button in hardcore mode.
        if (hardcore)
            QVERIFY2(modes.endsWith(QStringLiteral("rewind false rewind button false")), qPrintable(modes));

        QVERIFY2(waitFor(QStringLiteral("triggered 1")), qPrintable(diagnostics()));
        QVERIFY(waitFor(QStringLiteral("notification ")));
        QVERIFY(waitFor(QStringLiteral("points ")));
        // The panel's second line follows the points the controller reports at the unlock.
        const QStringList points = lineStarting(QStringLiteral("points ")).split(QStringLiteral(" panel "));
        QCOMPARE(points.size(), 2);
        const QStringList scores = points.constFirst().split(QLatin1Char(' '));
        QCOMPARE(scores.size(), 2);
        // The unlock's ten points count in its mode at once, not only after the next login.
        QCOMPARE(scores.join(QLatin1Char(' ')), hardcore ? QStringLiteral("50 3") : QStringLiteral("40 13"));
        // The expected text is made by the program's own formatter from the reported numbers, so
        // this line checks that the panel and the controller agree; the numbers themselves are
        // checked just before.
        QCOMPARE(points.constLast(),
                 IntegrationsSettingsScreen::formatPoints(scores.constFirst().toUInt(), scores.constLast().toUInt()));
        const QString notification = lineStarting(QStringLiteral("notification "));
        QVERIFY2(notification.endsWith(QStringLiteral("|Second Boot|Second Boot described|+10 points")),
                 qPrintable(notification));
        QVERIFY(!notification.startsWith(QStringLiteral("0|")));
        QVERIFY(waitFor(QStringLiteral("card shown, achievements button true")));
        // Reported before the count was raised: achievement 1 is still among the locked ones and
        // the header counts none.
        QCOMPARE(lineStarting(QStringLiteral("list from ")),
                 QStringLiteral("EmulatorControls::achievements shown true locked true unlocked false header 0 of 3"));
        QVERIFY2(waitFor(QStringLiteral("list unlocked ")), qPrintable(diagnostics()));
        QCOMPARE(lineStarting(QStringLiteral("list unlocked ")),
                 QStringLiteral("shown true locked false header 1 of 3"));
        // A silenced request is still recorded when it arrives. Waiting for it here makes sure
        // that the award is open at the service before the quit signal is sent.
        QTRY_COMPARE_WITH_TIMEOUT(m_service->callCount(QStringLiteral("awardachievement")), 1, 20000);
        const FakeAchievementsService::Call award = m_service->calls(QStringLiteral("awardachievement")).constFirst();
        QCOMPARE(award.params.value(QStringLiteral("a")), QStringLiteral("1"));
        QCOMPARE(award.params.value(QStringLiteral("h")), hardcore ? QStringLiteral("1") : QStringLiteral("0"));

        // Here the time is what is tested: an unanswered request must not hold up the end beyond
        // the bound, while the other test uses the wide endGuardMs.
        QVERIFY2(m_run.endsNormallyOn(SIGTERM, quitBoundMs), qPrintable(diagnostics()));
        // Read after the process has ended, so nothing more can follow. Qt's warning may have gone
        // to standard error or to the run log, so both are searched.
        const QString errors = QString::fromLocal8Bit(m_run.process().readAllStandardError());
        QVERIFY2(!errors.contains(QStringLiteral("QThread: Destroyed while thread is still running")),
                 qPrintable(errors.right(2000)));
        QVERIFY(!m_run.runLog().contains(QStringLiteral("QThread: Destroyed while thread is still running")));
    }
};

// One executable plays both parts. With the drive variable set it is the real program, and
// driveGame() has to be registered before qMain() constructs the application, which then calls it.
// Without the variable it is the test, which starts the other part through startDriven().
int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsEmpty(driveVariable)) {
        qAddPreRoutine(driveGame);
        return qMain(argc, argv);
    }
    QCoreApplication app(argc, argv);
    TestPlayAchievements test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_playachievements.moc"
