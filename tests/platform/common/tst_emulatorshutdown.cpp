// test-labels: gui
#include "device/DeviceController.h"
#include "device/DeviceManager.h"
#include "device/DeviceMocked.h"
#include "emulation/LoadFailReason.h"
#include "platform/common/Emulator.h"
#include "romgen/RomGenerator.h"
#include "update/UpdateManager.h"

#include "GlWidgetTestMain.h"
#include "MessageLog.h"
#include "ScriptedDialogs.h"
#include "support/ConnectionWarnings.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <functional>
#include <memory>

// Drives an Emulator view through quitting, saving on quit and failed loads, and checks what it
// asks the user and tells its host, in order. The view's signals and the scripted dialogs write
// into one shared list, events, so a single list comparison covers both boxes and signals. A
// typical test starts a game, sets the scripted answer, calls the view and compares the list. The
// objects are built afresh for each test or data row and depend on one another through raw
// pointers, so the order of building and releasing them matters.
class TstEmulatorShutdown : public QObject
{
    Q_OBJECT

    std::unique_ptr<UpdateManager> updates;
    // Built on a raw pointer to updates, as the view is built on a raw pointer to this manager, so
    // each must outlive the one made from it.
    std::unique_ptr<DeviceManager> manager;
    std::unique_ptr<Emulator> view;
    std::unique_ptr<DeviceMocked> reader;
    // Holds the ROM file that the reader was given by path, so it has to stay in place as long as
    // the reader does.
    std::unique_ptr<QTemporaryDir> readerDir;
    // Not owned here: init() hands the shared pointer to the view and keeps this one to set
    // answers. After a test calls setDialogs(nullptr) the handler may be gone, so this pointer
    // must not be used from then on.
    ScriptedDialogs* dialogs = nullptr;
    // The dialog handler is given the address of this list, and the lambdas connected in init()
    // append to it too. Entries that init() does not connect, such as "quit", "unsaved" and
    // "close", come from the handler.
    QStringList events;

    // Takes signals without arguments only; the two that carry a bool are connected by hand in
    // init(). The name is captured as a pointer and read at each emission, so it must live as long
    // as the connection, which string literals do.
    void record(const char* name, void (Emulator::*signal)())
    {
        connect(view.get(), signal, this, [this, name] { events.append(QString::fromLatin1(name)); });
    }

    void startGame()
    {
        // Default-constructed core descriptions are enough for the view to count as running, so no
        // core or ROM is needed.
        view->configureEmulator(retro_system_info{}, retro_system_av_info{});
        QVERIFY(view->isRunning());
        // Drops whatever starting the game logged, so that the expected lists begin with the first
        // reaction to the tested call.
        events.clear();
    }

    // A simulated reader holding a battery-backed GB cartridge, active for the view.
    void useReaderWithCartridge()
    {
        readerDir = std::make_unique<QTemporaryDir>();
        QVERIFY(readerDir->isValid());
        const QString romPath = readerDir->filePath(QStringLiteral("battery.gb"));
        QFile rom(romPath);
        QVERIFY(rom.open(QIODevice::WriteOnly));
        rom.write(RomGenerator::generate(RomGenerator::Kind::GameBoyBatteryRam));
        // Closing flushes the ROM to disk before the reader is given its path.
        rom.close();
        reader = std::make_unique<DeviceMocked>(QStringLiteral("gb-tessik"), romPath, false);
        reader->setPacketDelayMs(0);
        reader->openPort();
        // Checked without running the event loop: the cartridge has to be there as soon as
        // openPort() returns.
        QVERIFY(reader->getCartridge());
        // Announces the reader through the manager's signal instead of a device search, so the
        // view takes it as active at once and the test keeps ownership of it.
        emit manager->onActiveDeviceChanged(nullptr, reader.get());
        QCOMPARE(view->getActiveDevice(), reader.get());
    }

private slots:
    void init()
    {
        failOnConnectionWarnings();
        events.clear();
        updates = std::make_unique<UpdateManager>();
        manager = std::make_unique<DeviceManager>(updates.get());
        view = std::make_unique<Emulator>(manager.get());
        auto handler = std::make_shared<ScriptedDialogs>(&events);
        // The raw pointer is taken before init() ends and its own shared pointer goes away; from
        // then on the handler lives through the view.
        dialogs = handler.get();
        view->setDialogs(handler);
        record("pause", &Emulator::onRequestCorePause);
        record("resume", &Emulator::onRequestCoreResume);
        record("check", &Emulator::onRequestSaveDifferenceCheck);
        record("write", &Emulator::onRequestWriteSave);
        record("shutdown", &Emulator::onShutdown);
        // The bool tells whether the write had begun. False gives "not written", where the
        // cartridge still has its old save; true gives "not written whole", where that can no
        // longer be relied on.
        connect(view.get(), &Emulator::onSaveWriteFailed, this,
                [this](bool begun) { events.append(begun ? "not written whole" : "not written"); });
        record("reload integrity", &Emulator::onRequestCoreLoadIntegrityCheckFailedCart);
        record("reload size", &Emulator::onRequestCoreLoadMismatchedSaveSize);
        connect(view.get(), &Emulator::onShutdownAccepted, this,
                [this](bool accepted) { events.append(accepted ? "accepted" : "refused"); });
    }

    void cleanup()
    {
        // The view goes first, since it was built on the manager and may still have the reader as
        // its active device. The reader goes before the folder with its ROM, and the manager
        // before the UpdateManager it was built on. Plain member destruction would release the
        // reader before the view.
        view.reset();
        reader.reset();
        readerDir.reset();
        manager.reset();
        updates.reset();
    }

    // Each row gives the full expected sequence, so an extra or missing step fails as well as a
    // wrong order. The saveDifferent flag decides which box is asked, "quit" or "unsaved". After
    // Cancel the game is resumed and the host hears "refused"; otherwise the box is closed, the
    // game shut down and the host hears "accepted".
    void quitAnswers_data()
    {
        QTest::addColumn<bool>("saveDifferent");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("running");
        QTest::newRow("cancel") << false << int(IEmulatorDialogs::Cancel)
                                << QStringList{"pause", "quit", "resume", "refused"} << true;
        QTest::newRow("quit") << false << int(IEmulatorDialogs::Quit)
                              << QStringList{"pause", "quit", "close", "shutdown", "accepted"} << false;
        QTest::newRow("unsaved cancel") << true << int(IEmulatorDialogs::Cancel)
                                        << QStringList{"pause", "unsaved", "resume", "refused"} << true;
        QTest::newRow("unsaved quit") << true << int(IEmulatorDialogs::Quit)
                                      << QStringList{"pause", "unsaved", "close", "shutdown", "accepted"} << false;
        // Only Cancel keeps the game going here: an answer such as Abort is treated as Quit, and
        // the view also returns Quit for it.
        QTest::newRow("unsaved other answer quits")
            << true << int(IEmulatorDialogs::Abort) << QStringList{"pause", "unsaved", "close", "shutdown", "accepted"}
            << false;
    }

    void quitAnswers()
    {
        QFETCH(bool, saveDifferent);
        QFETCH(int, answer);
        QFETCH(QStringList, expected);
        QFETCH(bool, running);
        startGame();
        dialogs->answer = answer;
        // The answer is expected back unchanged except for Abort, which comes back as Quit.
        QCOMPARE(view->displayShutdownOptions(saveDifferent), answer == IEmulatorDialogs::Cancel ? answer
                                                              : answer == IEmulatorDialogs::Abort
                                                                  ? int(IEmulatorDialogs::Quit)
                                                                  : answer);
        QCOMPARE(events, expected);
        QCOMPARE(view->isRunning(), running);
    }

    void requestAsksTheHostOnlyWhileRunning()
    {
        // The spy is needed because init() does not record onRequestShutdown in events.
        QSignalSpy requested(view.get(), &Emulator::onRequestShutdown);
        view->requestShutdown();
        QCOMPARE(requested.size(), 0);
        QVERIFY(events.isEmpty());
        startGame();
        view->requestShutdown();
        QCOMPARE(requested.size(), 1);
        // A request only asks for the save comparison. The game is not paused and no box is shown
        // until the host calls displayShutdownOptions() with the result.
        QCOMPARE(events, QStringList{"check"});
    }

    void withoutHandlerTheGameGoesOn()
    {
        view->setDialogs(nullptr);
        startGame();
        // With nobody to ask, the view answers Cancel, so a running game is never ended without a
        // decision. The pause made before asking has to be undone, hence "resume" before
        // "refused". The second call below covers the box for an unsaved game.
        QCOMPARE(view->displayShutdownOptions(false), int(IEmulatorDialogs::Cancel));
        QCOMPARE(events, QStringList({"pause", "resume", "refused"}));
        events.clear();
        QCOMPARE(view->displayShutdownOptions(true), int(IEmulatorDialogs::Cancel));
        QCOMPARE(events, QStringList({"pause", "resume", "refused"}));
        QVERIFY(view->isRunning());
    }

    void busyReaderAnswersCancelSilently()
    {
        startGame();
        // Marks the reader as busy through the controller's signal alone; no save is really read.
        // Until the matching end signal the view answers Cancel without pausing the game or
        // telling the host "refused".
        emit manager->getDeviceController()->onOperationStart(DeviceProperties::ReadSave);
        QCOMPARE(view->displayShutdownOptions(false), int(IEmulatorDialogs::Cancel));
        QVERIFY(events.isEmpty());
        emit manager->getDeviceController()->onOperationEnd(DeviceProperties::ReadSave);
        dialogs->answer = IEmulatorDialogs::Cancel;
        view->displayShutdownOptions(false);
        // Only the first entry matters: a "pause" shows that the view asks again once the
        // operation has ended.
        QCOMPARE(events.first(), QStringLiteral("pause"));
    }

    void secondRequestWhileBoxOpenIsIgnored()
    {
        startGame();
        int nested = -1;
        dialogs->answer = IEmulatorDialogs::Cancel;
        // The handler runs this while its box is open, which stands for a second close request
        // arriving at that moment. Neither call may leave a trace: a "check" or a second "pause"
        // would show up in the list compared below.
        dialogs->whileOpen = [this, &nested] {
            view->requestShutdown();
            nested = view->displayShutdownOptions(false);
        };
        view->displayShutdownOptions(false);
        QCOMPARE(nested, int(IEmulatorDialogs::Cancel));
        QCOMPARE(events, QStringList({"pause", "quit", "resume", "refused"}));
        events.clear();
        // The block must end with the box, or the game could not be closed after one cancelled
        // attempt.
        view->requestShutdown();
        QCOMPARE(events, QStringList{"check"});
    }

    void answerAfterTheGameStoppedAsksNothing()
    {
        startGame();
        view->shutdown();
        events.clear();
        // The save comparison may come back after the game has ended. The view then answers Cancel
        // without a box and without "refused", even though the save is reported as different.
        QCOMPARE(view->displayShutdownOptions(true), int(IEmulatorDialogs::Cancel));
        QVERIFY(events.isEmpty());
    }

    void cartridgePulledWhileBoxOpenStops()
    {
        startGame();
        dialogs->answer = IEmulatorDialogs::Quit;
        // Stops the game from inside the open box. The sequence must equal that of a plain quit,
        // with a single "shutdown", although both the callback and the Quit answer ask for the
        // end.
        dialogs->whileOpen = [this] { view->shutdown(); };
        view->displayShutdownOptions(false);
        QCOMPARE(events, QStringList({"pause", "quit", "close", "shutdown", "accepted"}));
        QVERIFY(!view->isRunning());
    }

    void saveAndQuit_data()
    {
        // What happens on the reader once the view asks for the write: "write" a save write that ends written, "write
        // fails" one that ends unwritten, "backup failed" and "lost" the reports of a failed vault copy and of a lost
        // reader, "end 4" another operation's end.
        QTest::addColumn<QStringList>("onTheReader");
        QTest::addColumn<QStringList>("expected");
        // Whether the vault copy the reader makes before the write is known to be there.
        QTest::addColumn<bool>("keptInVault");
        // Unlike a plain quit, no "close" entry is expected in any of these sequences. A failure
        // is told after "shutdown" but before "accepted", so the host knows of it by the time it
        // may close.
        const QStringList written{"pause", "unsaved", "write", "shutdown", "accepted"};
        // Only a write that never began leaves the cartridge's save as it was.
        const QStringList notWritten{"pause", "unsaved", "write", "shutdown", "not written", "accepted"};
        const QStringList notWrittenWhole{"pause", "unsaved", "write", "shutdown", "not written whole", "accepted"};
        QTest::newRow("written") << QStringList{"write"} << written << true;
        QTest::newRow("failed") << QStringList{"write fails"} << notWrittenWhole << true;
        // The vault result is independent of the write: both failed rows end "not written whole",
        // but only the one without a failed backup counts as kept.
        QTest::newRow("failed, vault copy failed")
            << QStringList{"backup failed", "write fails"} << notWrittenWhole << false;
        // The order of actions matters: the loss is reported first, and the write that still ends
        // well afterwards decides the outcome.
        QTest::newRow("reader reported lost, the write still ended written")
            << QStringList{"lost", "write"} << written << true;
        QTest::newRow("another operation's end") << QStringList{"end 4"} << notWritten << false;
        QTest::newRow("no write") << QStringList() << notWritten << false;
        QTest::newRow("reader lost") << QStringList{"lost"} << notWritten << false;
    }

    // The view tells the write's end as the write itself ended, whatever the reader reported on the way.
    void saveAndQuit()
    {
        QFETCH(QStringList, onTheReader);
        QFETCH(QStringList, expected);
        QFETCH(bool, keptInVault);
        useReaderWithCartridge();
        // A failed QVERIFY in a helper returns from the helper only, so the test has to stop here
        // itself.
        if (QTest::currentTestFailed())
            return;
        startGame();
        // Only the wait for a write that never begins.
        view->setSaveWriteTimeout(300);
        dialogs->answer = IEmulatorDialogs::SaveAndQuit;
        // The reader acts on the write request at once, before the view's wait has begun to run events.
        connect(view.get(), &Emulator::onRequestWriteSave, this, [this, onTheReader] {
            // init() connected its recorder to the same signal earlier, and Qt calls slots in the
            // order of connection, so "write" is in the list before any of these actions runs.
            for (const QString& action : onTheReader) {
                if (action == QLatin1String("backup failed")) {
                    emit reader->onSaveBackupFailed(QStringLiteral("vault/game"));
                } else if (action.startsWith(QLatin1String("write"))) {
                    // A folder where the save file goes: the simulated reader cannot replace it and fails the write.
                    if (action == QLatin1String("write fails"))
                        QVERIFY(QDir().mkpath(reader->getSaveFilePath()));
                    // Both write rows make this same call with 8192 bytes; only the folder put at
                    // the save path makes one of them fail.
                    reader->writeSave(QByteArray(8192, 'w'), 8192);
                } else if (action.startsWith(QLatin1String("end"))) {
                    // Takes the number after the space: "end 4" gives section "4" and so command
                    // 4, which must not be mistaken for the end of the save write.
                    emit reader->onOperationEnd(static_cast<DeviceProperties::Command>(action.section(' ', 1).toInt()));
                } else {
                    // Only reports the loss. The reader object stays usable, which is what lets
                    // the "lost", "write" row go on to write.
                    emit manager->onLost(reader->getPortName());
                }
            }
        });
        MessageLog log;
        // The answer is returned as SaveAndQuit even when the write failed; the failure is told
        // through onSaveWriteFailed.
        QCOMPARE(view->displayShutdownOptions(true), int(IEmulatorDialogs::SaveAndQuit));
        QCOMPARE(events, expected);
        QCOMPARE(view->isSaveKeptInVault(), keptInVault);
        QVERIFY(!view->isRunning());
        // The run log tells a write that ended well as it tells one that did not.
        const bool written = !expected.contains(QStringLiteral("not written")) &&
                             !expected.contains(QStringLiteral("not written whole"));
        // Exactly one of the two messages may appear. A row expecting "not written whole" needs
        // its own lookup above, because QStringList::contains() compares whole entries and "not
        // written" would not match it.
        QCOMPARE(log.count(QStringLiteral("The game's save was written to the cartridge before the game was closed")),
                 written ? 1 : 0);
        QCOMPARE(log.count(QStringLiteral("The save was not written to the cartridge")), written ? 0 : 1);
    }

    void saveAndQuitWithoutReaderKeepsTheSave()
    {
        startGame();
        dialogs->answer = IEmulatorDialogs::SaveAndQuit;
        view->displayShutdownOptions(true);
        // Without an active reader the write is still requested, but nobody can carry it out. The
        // game closes all the same, and the host is told that no write began.
        QCOMPARE(events, QStringList({"pause", "unsaved", "write", "shutdown", "not written", "accepted"}));
        QVERIFY(!view->isSaveKeptInVault());
    }

    // Reasons 16 and 32 only inform the user and then stop, while 34 and 17 ask and either reload
    // or stop. Entries that begin with "failed", "mismatch" or "integrity" carry the kind of box
    // followed by its text.
    void loadFailures_data()
    {
        QTest::addColumn<int>("reason");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("16") << 16 << int(IEmulatorDialogs::Quit)
                            << QStringList{"failed Failed to load game! Unable to launch the game, please make sure "
                                           "that the cartridge is clean.",
                                           "shutdown"};
        QTest::newRow("32") << 32 << int(IEmulatorDialogs::Quit)
                            << QStringList{"failed Failed to load save data! The core failed to load the save data.",
                                           "shutdown"};
        QTest::newRow("34 proceed") << 34 << int(IEmulatorDialogs::Proceed)
                                    << QStringList{"mismatch Save size mismatch detected. Do you want to continue "
                                                   "loading?",
                                                   "reload size"};
        QTest::newRow("34 abort") << 34 << int(IEmulatorDialogs::Abort)
                                  << QStringList{"mismatch Save size mismatch detected. Do you want to continue "
                                                 "loading?",
                                                 "shutdown"};
        // No reader is active here, so there is no cartridge to mark as accepted and the reload is
        // asked for straight away.
        QTest::newRow("17 proceed without cartridge")
            << 17 << int(IEmulatorDialogs::Proceed)
            << QStringList{"integrity ROM integrity check failed. Do you want to continue loading?",
                           "reload integrity"};
        QTest::newRow("17 abort") << 17 << int(IEmulatorDialogs::Abort)
                                  << QStringList{"integrity ROM integrity check failed. Do you want to continue "
                                                 "loading?",
                                                 "shutdown"};
        // An unlisted reason stops without any box, so the scripted Proceed is never asked for.
        QTest::newRow("99") << 99 << int(IEmulatorDialogs::Proceed) << QStringList{"shutdown"};
    }

    void loadFailures()
    {
        QFETCH(int, reason);
        QFETCH(int, answer);
        QFETCH(QStringList, expected);
        dialogs->answer = answer;
        // Called without startGame(): a load can fail before any game runs, and the view must
        // still tell the host to shut down or reload.
        view->showLoadFailMessage(reason);
        QCOMPARE(events, expected);
    }

    void integrityAcceptedOnTheReaderBeforeReload()
    {
        QTemporaryDir dir;
        const QString romPath = dir.filePath(QStringLiteral("battery.gb"));
        QFile rom(romPath);
        QVERIFY(rom.open(QIODevice::WriteOnly));
        rom.write(RomGenerator::generate(RomGenerator::Kind::GameBoyBatteryRam));
        rom.close();
        // Goes through the manager's own simulated reader and search, unlike
        // useReaderWithCartridge(), so that the acceptance takes the usual way to the device.
        manager->setMockMode(true, QStringLiteral("gb-tessik"), romPath);
        manager->searchDevices();
        // The search result arrives through the event loop, so the check is repeated until both
        // the device and its cartridge are there.
        QTRY_VERIFY(view->getActiveDevice() && view->getActiveDevice()->getCartridge());
        DeviceBase* device = view->getActiveDevice();
        QVERIFY(!device->getCartridge()->isIntegrityVerified);
        bool flagSetAtReload = false;
        // The flag is read at the moment the reload is requested. Reading it after the call would
        // not show whether the acceptance came before the reload, and a reload that came first
        // could fail the same check again.
        connect(view.get(), &Emulator::onRequestCoreLoadIntegrityCheckFailedCart, this,
                [device, &flagSetAtReload] { flagSetAtReload = device->getCartridge()->isIntegrityVerified; });
        dialogs->answer = IEmulatorDialogs::Proceed;
        view->showLoadFailMessage(LoadFailReason::RomIntegrityFailed);
        // The two entries are the integrity question and the reload. The reload may come later
        // through the event loop, hence the repeated check.
        QTRY_COMPARE(events.size(), 2);
        QCOMPARE(events.last(), QStringLiteral("reload integrity"));
        QVERIFY(flagSetAtReload);
    }

    void loadFailureWithoutHandlerStops()
    {
        view->setDialogs(nullptr);
        // A failed integrity check needs a decision to go on. With no handler to give it, the view
        // stops as it does for Abort and asks for no reload.
        view->showLoadFailMessage(LoadFailReason::RomIntegrityFailed);
        QCOMPARE(events, QStringList{"shutdown"});
    }
};

VISTREL_WIDGET_GL_TEST_MAIN(TstEmulatorShutdown)
#include "tst_emulatorshutdown.moc"
