// test-labels: integration gui
// test-timeout: 180
// test-env: VISTREL_TESTCORE=${VISTREL_TESTCORE_PATH}
#include "device/Cartridge.h"
#include "device/DeviceBase.h"
#include "device/DeviceManager.h"
#include "emulation/RetroCore.h"
#include "platform/common/Emulator.h"
#include "romgen/RomGenerator.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "support/emulation/FakeEmulatorView.h"
#include "update/UpdateManager.h"

#include "../../core/emulation/RetroCoreRig.h"
#include "GameViewRig.h"
#include "GlWidgetTestMain.h"
#include "ScriptedDialogs.h"
#include "support/ConnectionWarnings.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace RetroCoreRig;

namespace {

// Plays a Game Boy game with one altered byte while scripted dialogs answer Proceed in place of a
// user. initTestCase writes the ROM file, points the manager's mock mode at it, gives the view its
// dialogs and only then looks for the device and loads the core. The test starts the game and
// checks the recorded question, the cartridge's flag and, through the core's log, that frames keep
// coming.
constexpr int WaitMs = 20000;

} // namespace

// A game whose bytes differ from the game database's: the load stops on the integrity question, and going on plays
// it, with the reader's cartridge marked as accepted.
class TstEmulatorIntegrityGame : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    std::unique_ptr<UpdateManager> updates;
    std::unique_ptr<DeviceManager> manager;
    std::unique_ptr<Emulator> view;
    // The scripted dialogs are given a pointer to this list, and the test counts the integrity
    // entries in it.
    QStringList events;

private slots:
    void init() { failOnConnectionWarnings(); }
    void initTestCase()
    {
        failOnConnectionWarnings();
        QThread::currentThread()->setObjectName(QStringLiteral("GUI"));
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("No X display: the game view needs the Xvfb display of scripts/run-tests.sh");
        QVERIFY(dir.isValid());
        QByteArray rom = RomGenerator::generate(RomGenerator::Kind::GameBoyBatteryRam);
        // The xor changes the byte whatever its value: 0x00 becomes 0x5A and 0xFF becomes 0xA5.
        // The size stays the same, and the cartridge header near the start is untouched.
        rom[rom.size() - 1] = char(rom.at(rom.size() - 1) ^ 0x5A);
        QFile file(dir.filePath(QStringLiteral("changed.gb")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(rom);
        // Closing flushes the buffered bytes, so the whole ROM is on disk before the manager is
        // given its path.
        file.close();
        updates = std::make_unique<UpdateManager>();
        manager = std::make_unique<DeviceManager>(updates.get());
        manager->setMockMode(true, QStringLiteral("gb-tessik"), file.fileName());
        SettingsStore::instance()->setValue(
            SettingsKeys::activeEmulationCoreSupportedPlatformsKey(VidPidPairs::GbTessik), 3);
        chooseTestCore(VidPidPairs::GbTessik, dir.filePath(QStringLiteral("testcore.log")));
        view = std::make_unique<Emulator>(manager.get());
        auto dialogs = std::make_shared<ScriptedDialogs>(&events);
        dialogs->answer = IEmulatorDialogs::Proceed;
        // Set before any game can load, since the load stops on the question and nobody is there
        // to answer a real dialog.
        view->setDialogs(dialogs);
        QVERIFY(GameViewRig::start(view.get(), manager.get(), QSize(256, 128)));
        QSet<QString> names;
        manager->searchMockedDevices(names);
        QVERIFY(manager->getActiveDevice());
        QVERIFY(GameViewRig::loadCore(manager->getActiveDevice()));
    }

    void cleanupTestCase() { GameViewRig::stop(view.get()); }

    void integrityFailureAnsweredProceedPlays()
    {
        DeviceBase* reader = manager->getActiveDevice();
        QVERIFY(GameViewRig::play(view.get(), reader, WaitMs));
        // No entry would mean that the changed byte went unnoticed, two that the question came
        // back after its answer.
        QCOMPARE(events.filter(QStringLiteral("integrity")).size(), 1);
        QVERIFY(reader->getCartridge()->isIntegrityVerified);
        const QString log = dir.filePath(QStringLiteral("testcore.log"));
        // Frames may have run before play returned, so progress is measured from the present
        // count: with 12 run lines logged, the wait ends at 15.
        const qsizetype runs = readLines(log).filter(QStringLiteral("run ")).size();
        QTRY_VERIFY_WITH_TIMEOUT(readLines(log).filter(QStringLiteral("run ")).size() >= runs + 3, WaitMs);
    }
};

VISTREL_WIDGET_GL_TEST_MAIN(TstEmulatorIntegrityGame)
#include "tst_emulatorintegritygame.moc"
