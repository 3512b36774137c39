// test-labels: integration
// test-env: VISTREL_TESTCORE=${VISTREL_TESTCORE_PATH}
#include "emulation/CoreLibrary.h"
#include "emulation/RetroCoreFunctions.h"
#include "emulation/SavestateManager.h"
#include "romgen/RomGenerator.h"
#include "services/Paths.h"
#include "support/emulation/HeadlessCore.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include <csignal>
#include <memory>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <thread>

namespace {

constexpr qsizetype MgbaStateSize = 202816;
// The 4-byte frame counter and 8 KiB of save RAM.
constexpr qsizetype TestCoreStateSize = 4 + 8192;
// Serves only as the core part of file names, so tests that run the test core use it too.
const QString MgbaName = QStringLiteral("mGBA");
// Compared letter for letter with the text in the failure signal, by the child processes as well,
// so a change of wording there has to be made here too.
const QString NoSpace = QStringLiteral("Not enough space left to save the state");
const QString Damaged = QStringLiteral("The savestate is damaged (its size is wrong) and was not loaded");
// The child's exit code when it cannot make a mount namespace with a small tmpfs.
constexpr int NoMountNamespace = 77;

// Generated afresh on each call. The file names rest on the digest of these bytes, so the
// generator has to give the same image every time, in the child processes too.
QByteArray gameImage()
{
    return RomGenerator::generate(RomGenerator::Kind::GameBoyBatteryRam);
}

QString gameIdentifier()
{
    return RomGenerator::md5(gameImage());
}

// Builds the expected path apart from the manager: digest, core name, then ".state" and the slot.
// Without a core name its dot goes too. Special characters are not replaced here, so it suits only
// names that the manager leaves unchanged.
QString stateFile(const QString& core, int slot)
{
    const QString name = core.isEmpty() ? QString() : QLatin1Char('.') + core;
    return Paths::getSavestatesPath() + QLatin1Char('/') + gameIdentifier() + name + QStringLiteral(".state") +
           QString::number(slot);
}

bool startMgba(HeadlessCore& core)
{
    // The path is empty when no mGBA core is found. The function then returns false without trying
    // to load, and the caller's check fails.
    const QString path = CoreLibrary().get(QStringLiteral("mgba"));
    return !path.isEmpty() && core.load(path) && core.loadGame(gameImage(), QStringLiteral("game.gb"));
}

// "mgba" or the test core.
bool startCore(HeadlessCore& core, const QString& which)
{
    if (which == QLatin1String("mgba"))
        return startMgba(core);
    return core.load(qEnvironmentVariable("VISTREL_TESTCORE")) && core.loadGame(gameImage(), "game.gb");
}

// The test core's state starts with its frame counter.
quint32 frameCounter(const HeadlessCore& core)
{
    // Needs a state of at least four bytes, so it is meant for the test core only.
    quint32 counter = 0;
    std::memcpy(&counter, core.serializedState().constData(), sizeof(counter));
    return counter;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // A file that is missing or cannot be opened gives the same empty result as an empty file, so
    // callers that depend on the content also check its size.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QStringList filesInSavestates()
{
    // Hidden files are listed too, so that a temporary file left behind shows up when the list is
    // compared.
    return QDir(Paths::getSavestatesPath()).entryList(QDir::Files | QDir::Hidden);
}

// Joins the manager to a core and names its files. Calls are accepted from the calling thread
// only, so this has to run on the thread that saves and loads.
void configure(SavestateManager* manager, RetroCoreFunctions* functions, const QString& core, const QString& game)
{
    manager->initialize(functions, QThread::currentThread());
    manager->setCoreIdentifier(core);
    manager->setGameIdentifier(game);
}

// Saves mGBA's state with every file write limited to `limit` bytes; exit code 0 when the save failed as reported.
int runLimitedSave(int argc, char** argv)
{
    // Runs in a child process because the file size limit holds for the whole process and would
    // otherwise also hit the files of the test run.
    QCoreApplication app(argc, argv);
    HeadlessCore core;
    if (!startMgba(core))
        return 2;
    for (int frame = 0; frame < 90; ++frame)
        core.runFrame();
    SavestateManager* manager = SavestateManager::instance();
    configure(manager, core.functions(), MgbaName, gameIdentifier());
    QSignalSpy failed(manager, &SavestateManager::onSaveStateFailed);
    // Going past the limit raises this signal, which ends the process by default. When it is
    // ignored, the write fails with an error that the manager can report.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit changes. The test passes 65536, less than a third of the 202816-byte
    // state, so the write breaks off partway.
    limit.rlim_cur = static_cast<rlim_t>(QByteArray(argv[2]).toLongLong());
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
        return 3;
    const bool saved = manager->saveStateToSlot(3);
    // The conditional binds last: the code is 0 only if the save returned false, exactly one
    // failure was signalled and its text names the lack of space.
    return !saved && failed.size() == 1 && failed.first().at(1).toString() == NoSpace ? 0 : 1;
}

// Saves a state on a tmpfs of the given size mounted over the savestates folder in a mount namespace of its own, then
// a second one that finds no room; exit code 0 when the second failed for lack of space and left the first whole.
int runFullDiskSave(int argc, char** argv)
{
    // Before any thread exists, so that the whole process enters the new namespace.
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return NoMountNamespace;
    QCoreApplication app(argc, argv);
    const QByteArray folder = QFile::encodeName(Paths::getSavestatesPath());
    const QByteArray options = QByteArray("size=") + argv[3];
    // The root was made private above, so this mount stays hidden from the parent process and ends
    // with the namespace.
    if (::mount("tmpfs", folder.constData(), "tmpfs", 0, options.constData()) != 0)
        return NoMountNamespace;
    HeadlessCore core;
    if (!startCore(core, QString::fromLatin1(argv[2])))
        return 2;
    // The exit codes from here on are distinct, so that a failing run shows which step went wrong.
    core.runFrame();
    SavestateManager* manager = SavestateManager::instance();
    configure(manager, core.functions(), MgbaName, gameIdentifier());
    // The first save has to fit; it is the one that must survive.
    if (!manager->saveStateToSlot(3))
        return 3;
    const QByteArray earlier = fileBytes(stateFile(MgbaName, 3));
    // Moves the core on, so that a second save that did get through would change the file.
    for (int frame = 0; frame < 30; ++frame)
        core.runFrame();
    QSignalSpy failed(manager, &SavestateManager::onSaveStateFailed);
    // The earlier state still takes up its room while the new one is written, which is why the
    // second save runs out of space.
    if (manager->saveStateToSlot(3))
        return 4;
    if (failed.size() != 1 || failed.first().at(1).toString() != NoSpace)
        return 5;
    // The check for an empty result matters: an unreadable file would give empty bytes both times
    // and look unchanged.
    if (earlier.isEmpty() || fileBytes(stateFile(MgbaName, 3)) != earlier)
        return 6;
    // Only the slot file may remain; the partly written temporary file has to be gone.
    return filesInSavestates() == QStringList({QFileInfo(stateFile(MgbaName, 3)).fileName()}) ? 0 : 7;
}

} // namespace

// The manager is a singleton that works on a real folder, so each test begins with no core, no
// identifiers and no savestates folder. The tests create their own cores and join them to the
// manager with configure(). Cases that need a process-wide limit or a mount run this same program
// again as a child.
class TstSavestateManager : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void mgbaSlotHoldsExactlyTheCoreState();
    void loadRestoresSavedFrameCounter();
    void deleteRemovesStateAndThumbnail();
    void failedWriteKeepsEarlierStateWhole();
    void stateFileNameStaysInSavestates_data();
    void stateFileNameStaysInSavestates();
    void slotArithmeticWrapsAndRejects();
    void failuresCarryTheirTexts_data();
    void failuresCarryTheirTexts();
    void wrongSizeStateIsRefusedAsDamaged_data();
    void wrongSizeStateIsRefusedAsDamaged();
    void fullDiskNamesLackOfSpaceAndKeepsSlot_data();
    void fullDiskNamesLackOfSpaceAndKeepsSlot();
    void staleTemporaryFilesAreRemovedAtStart();
    void linkedSlotIsReplacedNotFollowed();
    void thumbnailIsWrittenWithTheState_data();
    void thumbnailIsWrittenWithTheState();
    void oversizedFileIsRefusedUnread();
    void newGameReturnsToSlotZero();
    void callFromOtherThreadOnlyLogs();

private:
    std::unique_ptr<HeadlessCore> startTestCore();

    // Shared by all tests in the process and not owned here.
    SavestateManager* mManager = SavestateManager::instance();
};

void TstSavestateManager::init()
{
    // Binding to this thread comes first, since the manager refuses calls from others. The reset
    // then clears slot, core and game before the folder is deleted.
    mManager->initialize(nullptr, QThread::currentThread());
    mManager->reset();
    // The folder itself goes as well. Tests that place files before the first save therefore call
    // ensureSavestatesDirectory().
    QDir(Paths::getSavestatesPath()).removeRecursively();
    qunsetenv("VISTREL_TESTCORE_SERIALIZE");
}

void TstSavestateManager::cleanup()
{
    // A test's core is a local that is already destroyed at this point, so the manager must not
    // keep its functions.
    mManager->initialize(nullptr, QThread::currentThread());
    qunsetenv("VISTREL_TESTCORE_SERIALIZE");
}

// Gives null when the core or the game does not load, so each caller checks the result before
// using it.
std::unique_ptr<HeadlessCore> TstSavestateManager::startTestCore()
{
    auto core = std::make_unique<HeadlessCore>();
    if (!core->load(qEnvironmentVariable("VISTREL_TESTCORE")) || !core->loadGame(gameImage(), "game.gb"))
        return nullptr;
    return core;
}

void TstSavestateManager::mgbaSlotHoldsExactlyTheCoreState()
{
    HeadlessCore core;
    QVERIFY2(startMgba(core), qPrintable(core.errorString()));
    for (int frame = 0; frame < 60; ++frame)
        core.runFrame();
    configure(mManager, core.functions(), MgbaName, gameIdentifier());
    QSignalSpy saved(mManager, &SavestateManager::onSaveStateSuccess);
    QSignalSpy flags(mManager, &SavestateManager::onSlotStatesChanged);

    const QByteArray before = core.serializedState();
    QVERIFY(mManager->saveStateToSlot(3));

    const QString path = stateFile(MgbaName, 3);
    QCOMPARE(mManager->getStatePath(3), path);
    const QByteArray written = fileBytes(path);
    QCOMPARE(written.size(), MgbaStateSize);
    // The file is the bare core state, with no header or trailer. Its size can therefore be
    // compared directly with what the core expects.
    QCOMPARE(written, before);
    QCOMPARE(saved.size(), 1);
    QCOMPARE(saved.first().at(0).toInt(), 3);
    // One save sends one signal with the flags of all ten slots, not just the slot that changed.
    QCOMPARE(flags.size(), 1);
    QCOMPARE(flags.first().at(0).value<QList<bool>>(),
             QList<bool>({false, false, false, true, false, false, false, false, false, false}));
    QVERIFY(mManager->getSlotTimestamp(3).isValid());
    QVERIFY(!mManager->getSlotTimestamp(4).isValid());
    // Valid slots are 0 to 9. A number outside them gives an invalid time, the same as an empty
    // slot.
    QVERIFY(!mManager->getSlotTimestamp(10).isValid());

    for (int frame = 0; frame < 30; ++frame)
        core.runFrame();
    // Makes sure the load has something to undo; otherwise the last comparison would prove
    // nothing.
    QVERIFY(core.serializedState() != before);
    QSignalSpy loaded(mManager, &SavestateManager::onLoadStateSuccess);
    QVERIFY(mManager->loadStateFromSlot(3));
    QCOMPARE(loaded.size(), 1);
    // Loading fills or empties no slot, so the flags are not sent again.
    QCOMPARE(flags.size(), 1);
    QCOMPARE(core.serializedState(), before);
}

void TstSavestateManager::loadRestoresSavedFrameCounter()
{
    const auto core = startTestCore();
    QVERIFY(core);
    for (int frame = 0; frame < 7; ++frame)
        core->runFrame();
    configure(mManager, core->functions(), QStringLiteral("Vistrel test core"), gameIdentifier());
    // saveState() and loadState() take no slot and use the current one, which the file name
    // checked below confirms.
    mManager->setCurrentSlot(5);
    QVERIFY(mManager->saveState());
    QCOMPARE(fileBytes(stateFile(QStringLiteral("Vistrel test core"), 5)).size(), TestCoreStateSize);
    for (int frame = 0; frame < 5; ++frame)
        core->runFrame();
    // Saved at 7 and run for 5 more frames; loading must bring the counter back from 12 to 7.
    QCOMPARE(frameCounter(*core), 12u);
    QVERIFY(mManager->loadState());
    QCOMPARE(frameCounter(*core), 7u);
}

void TstSavestateManager::deleteRemovesStateAndThumbnail()
{
    const auto core = startTestCore();
    QVERIFY(core);
    configure(mManager, core->functions(), MgbaName, gameIdentifier());
    QVERIFY(mManager->saveStateToSlot(2));
    // A second filled slot shows that the deletion touches only the one it was given.
    QVERIFY(mManager->saveStateToSlot(6));
    const QString thumbnail = mManager->getThumbnailPath(2);
    QCOMPARE(thumbnail, stateFile(MgbaName, 2) + QStringLiteral(".png"));
    // The content does not matter, because the thumbnail is found by its name alone.
    QVERIFY(writeFile(thumbnail, "png"));

    QSignalSpy deleted(mManager, &SavestateManager::onDeleteStateSuccess);
    // Created after both saves, so the single signal counted below comes from the deletion.
    QSignalSpy flags(mManager, &SavestateManager::onSlotStatesChanged);
    QVERIFY(mManager->deleteStateFromSlot(2));
    QVERIFY(!QFile::exists(stateFile(MgbaName, 2)));
    QVERIFY(!QFile::exists(thumbnail));
    QVERIFY(QFile::exists(stateFile(MgbaName, 6)));
    QCOMPARE(deleted.size(), 1);
    QCOMPARE(deleted.first().at(0).toInt(), 2);
    QCOMPARE(flags.size(), 1);
    QCOMPARE(flags.first().at(0).value<QList<bool>>(),
             QList<bool>({false, false, false, false, false, false, true, false, false, false}));
}

// Writes a good state here, then lets a child fail while saving over the same slot. The old file
// has to stay whole, with nothing left beside it.
void TstSavestateManager::failedWriteKeepsEarlierStateWhole()
{
    HeadlessCore core;
    QVERIFY2(startMgba(core), qPrintable(core.errorString()));
    configure(mManager, core.functions(), MgbaName, gameIdentifier());
    QVERIFY(mManager->saveStateToSlot(3));
    const QByteArray earlier = fileBytes(stateFile(MgbaName, 3));
    QCOMPARE(earlier.size(), MgbaStateSize);

    // The child runs further frames, so a whole write would change the file.
    QProcess child;
    // Passes the child's output through, so its messages appear in the log of this run.
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--limited-save"), QStringLiteral("65536")});
    QVERIFY(child.waitForFinished(60000));
    // A child ended by a signal has no meaningful exit code, so this is checked first.
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    QCOMPARE(fileBytes(stateFile(MgbaName, 3)), earlier);
    QCOMPARE(filesInSavestates(), QStringList({QFileInfo(stateFile(MgbaName, 3)).fileName()}));
}

void TstSavestateManager::stateFileNameStaysInSavestates_data()
{
    QTest::addColumn<QString>("core");
    QTest::addColumn<QString>("game");
    // An empty name means that the manager must refuse the pair and write nothing.
    QTest::addColumn<QString>("fileName");
    const QString md5 = gameIdentifier();
    QTest::newRow("mGBA") << "mGBA" << md5 << md5 + ".mGBA.state0";
    QTest::newRow("bsnes-mercury") << "bsnes-mercury" << md5 << md5 + ".bsnes-mercury.state0";
    QTest::newRow("no core name") << "" << md5 << md5 + ".state0";
    // The slash becomes an underscore and the dots stay. The three dots are the separator followed
    // by the two from "../x", so the name can no longer leave the folder.
    QTest::newRow("parent folder") << "../x" << md5 << md5 + "..._x.state0";
    QTest::newRow("absolute") << "/tmp/x" << md5 << md5 + "._tmp_x.state0";
    QTest::newRow("backslash and colon") << "a\\b:c" << md5 << md5 + ".a_b_c.state0";
    QTest::newRow("lower-case digest") << "mGBA" << md5.toLower() << md5.toLower() + ".mGBA.state0";
    // A core name of only one or two dots is refused outright rather than rewritten.
    QTest::newRow("dot") << "." << md5 << "";
    QTest::newRow("dot dot") << ".." << md5 << "";
    // The game part is not rewritten like the core name: anything but a digest is refused.
    QTest::newRow("game path") << "mGBA"
                               << "../../../../tmp/aaaaaaaaaaaaaaaaaaaaa"
                               << "";
    // An MD5 digest has 32 hexadecimal digits; with 31 it is no longer accepted.
    QTest::newRow("short digest") << "mGBA" << md5.left(31) << "";
}

void TstSavestateManager::stateFileNameStaysInSavestates()
{
    QFETCH(QString, core);
    QFETCH(QString, game);
    QFETCH(QString, fileName);
    const auto loaded = startTestCore();
    QVERIFY(loaded);
    configure(mManager, loaded->functions(), core, game);
    QSignalSpy failed(mManager, &SavestateManager::onSaveStateFailed);
    const bool saved = mManager->saveStateToSlot(0);
    if (fileName.isEmpty()) {
        QVERIFY(!saved);
        QVERIFY(mManager->getStatePath(0).isEmpty());
        QCOMPARE(failed.size(), 1);
        // A refused name gives the same text as a missing game, because in both cases there is no
        // path to write to.
        QCOMPARE(failed.first().at(1).toString(), QStringLiteral("No game loaded"));
        QVERIFY(filesInSavestates().isEmpty());
    } else {
        QVERIFY(saved);
        QCOMPARE(mManager->getStatePath(0), Paths::getSavestatesPath() + QLatin1Char('/') + fileName);
        // Lists the folder as well, which shows that the file was written there under exactly this
        // name.
        QCOMPARE(filesInSavestates(), QStringList({fileName}));
    }
}

void TstSavestateManager::slotArithmeticWrapsAndRejects()
{
    QSignalSpy changed(mManager, &SavestateManager::onSlotChanged);
    mManager->setCurrentSlot(9);
    // Slots form a ring of ten: up from 9 gives 0, and down from 0 gives 9.
    mManager->incrementSlot();
    QCOMPARE(mManager->getCurrentSlot(), 0);
    mManager->decrementSlot();
    QCOMPARE(mManager->getCurrentSlot(), 9);
    // Numbers outside 0 to 9 are ignored rather than limited or wrapped.
    mManager->setCurrentSlot(10);
    mManager->setCurrentSlot(-1);
    QCOMPARE(mManager->getCurrentSlot(), 9);
    // One signal each for setting 9, the step up and the step down; the two refused values send
    // none.
    QCOMPARE(changed.size(), 3);
    QCOMPARE(changed.at(1).at(0).toInt(), 0);
    QCOMPARE(changed.at(2).at(0).toInt(), 9);
    QCOMPARE(mManager->getSlotCount(), 10);
}

void TstSavestateManager::failuresCarryTheirTexts_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("slot");
    QTest::addColumn<bool>("game");
    // The value goes into VISTREL_TESTCORE_SERIALIZE and makes the test core fail in a given way.
    // When it is empty, the core works normally and the failure comes from the slot or the game.
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("error");
    QTest::newRow("save slot 10") << "save" << 10 << true << ""
                                  << "Invalid slot number";
    QTest::newRow("load slot -1") << "load" << -1 << true << ""
                                  << "Invalid slot number";
    QTest::newRow("delete slot 10") << "delete" << 10 << true << ""
                                    << "Invalid slot number";
    QTest::newRow("save without game") << "save" << 1 << false << ""
                                       << "No game loaded";
    QTest::newRow("load without game") << "load" << 1 << false << ""
                                       << "No game loaded";
    QTest::newRow("delete without game") << "delete" << 1 << false << ""
                                         << "No game loaded";
    QTest::newRow("load missing slot 4") << "load" << 4 << true << ""
                                         << "No savestate in slot 4";
    QTest::newRow("delete missing slot 4") << "delete" << 4 << true << ""
                                           << "No savestate in slot 4";
    QTest::newRow("save without state size") << "save" << 1 << true << "size0"
                                             << "Failed to serialize state";
    QTest::newRow("save refused") << "save" << 1 << true << "fail"
                                  << "Failed to serialize state";
    QTest::newRow("load without state size") << "load" << 1 << true << "size0"
                                             << "Failed to load state";
    QTest::newRow("load refused") << "load" << 1 << true << "unserialize-fail"
                                  << "Failed to load state";
}

void TstSavestateManager::failuresCarryTheirTexts()
{
    QFETCH(QString, operation);
    QFETCH(int, slot);
    QFETCH(bool, game);
    QFETCH(QString, mode);
    QFETCH(QString, error);
    const auto core = startTestCore();
    QVERIFY(core);
    configure(mManager, core->functions(), MgbaName, game ? gameIdentifier() : QString());
    // These rows need a file in the slot, saved while the core still works. Without it the load
    // would end earlier, with "No savestate in slot 1".
    if (operation == QLatin1String("load") && !mode.isEmpty())
        QVERIFY(mManager->saveStateToSlot(slot));
    qputenv("VISTREL_TESTCORE_SERIALIZE", mode.toUtf8());

    QSignalSpy saveFailed(mManager, &SavestateManager::onSaveStateFailed);
    QSignalSpy loadFailed(mManager, &SavestateManager::onLoadStateFailed);
    QSignalSpy deleteFailed(mManager, &SavestateManager::onDeleteStateFailed);
    // Points at the one spy that should have fired, so the checks below serve all three
    // operations.
    QSignalSpy* failed = &saveFailed;
    bool done = true;
    if (operation == QLatin1String("save")) {
        done = mManager->saveStateToSlot(slot);
    } else if (operation == QLatin1String("load")) {
        done = mManager->loadStateFromSlot(slot);
        failed = &loadFailed;
    } else {
        done = mManager->deleteStateFromSlot(slot);
        failed = &deleteFailed;
    }
    QVERIFY(!done);
    // The sum shows that a failure is reported once and not under another operation as well.
    QCOMPARE(saveFailed.size() + loadFailed.size() + deleteFailed.size(), 1);
    QCOMPARE(failed->size(), 1);
    // The slot is reported as it was given, even when it is out of range, such as 10 or -1.
    QCOMPARE(failed->first().at(0).toInt(), slot);
    QCOMPARE(failed->first().at(1).toString(), error);
}

void TstSavestateManager::wrongSizeStateIsRefusedAsDamaged_data()
{
    QTest::addColumn<QString>("core");
    // Bytes added to the saved file, or cut from its end when negative.
    QTest::addColumn<int>("change");
    QTest::addColumn<QByteArray>("mode");
    QTest::newRow("test core, one byte short") << "test" << -1 << QByteArray();
    QTest::newRow("test core, one byte long") << "test" << 1 << QByteArray();
    // Cuts off the whole state, so the file exists but has no content.
    QTest::newRow("test core, empty") << "test" << -int(TestCoreStateSize) << QByteArray();
    // This core reads a whole state whatever size it is given.
    QTest::newRow("core reading past the end") << "test" << -100 << QByteArray("ignore-size");
    QTest::newRow("mGBA, one byte short") << "mgba" << -1 << QByteArray();
    QTest::newRow("mGBA, one byte long") << "mgba" << 1 << QByteArray();
}

void TstSavestateManager::wrongSizeStateIsRefusedAsDamaged()
{
    QFETCH(QString, core);
    QFETCH(int, change);
    QFETCH(QByteArray, mode);
    HeadlessCore loaded;
    QVERIFY2(startCore(loaded, core), qPrintable(loaded.errorString()));
    configure(mManager, loaded.functions(), MgbaName, gameIdentifier());
    for (int frame = 0; frame < 4; ++frame)
        loaded.runFrame();
    QVERIFY(mManager->saveStateToSlot(1));
    const QString path = stateFile(MgbaName, 1);
    const QByteArray whole = fileBytes(path);
    QCOMPARE(whole.size(), core == QLatin1String("mgba") ? MgbaStateSize : TestCoreStateSize);
    QVERIFY(writeFile(path, change < 0 ? whole.chopped(-change) : whole + QByteArray(change, '\x7f')));
    // Leaves the core in a state that differs from the saved one, so even a partial load would be
    // noticed.
    for (int frame = 0; frame < 30; ++frame)
        loaded.runFrame();
    const QByteArray running = loaded.serializedState();
    QVERIFY(running != whole);

    // Set only after the save, so the file starts out correct. In the "ignore-size" row the core
    // would not object, so the refusal has to come from the manager's own size check.
    qputenv("VISTREL_TESTCORE_SERIALIZE", mode);
    QSignalSpy succeeded(mManager, &SavestateManager::onLoadStateSuccess);
    QSignalSpy failed(mManager, &SavestateManager::onLoadStateFailed);
    QVERIFY(!mManager->loadStateFromSlot(1));
    // Back to normal before the core is asked for its state again.
    qunsetenv("VISTREL_TESTCORE_SERIALIZE");
    QCOMPARE(succeeded.size(), 0);
    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed.first().at(0).toInt(), 1);
    QCOMPARE(failed.first().at(1).toString(), Damaged);
    // A refused load must leave the running game exactly as it was.
    QCOMPARE(loaded.serializedState(), running);
}

void TstSavestateManager::fullDiskNamesLackOfSpaceAndKeepsSlot_data()
{
    QTest::addColumn<QString>("core");
    QTest::addColumn<QString>("size");
    // The second state finds part of its room: a short write, then none.
    QTest::newRow("mGBA") << "mgba"
                          << "300k";
    QTest::newRow("test core") << "test"
                               << "16k";
}

void TstSavestateManager::fullDiskNamesLackOfSpaceAndKeepsSlot()
{
    QFETCH(QString, core);
    QFETCH(QString, size);
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--full-disk-save"), core, size});
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    // Making a mount namespace needs a privilege that the machine may not grant. That says nothing
    // about saving, so the case is skipped and not failed.
    if (child.exitCode() == NoMountNamespace)
        QSKIP("No mount namespace with a tmpfs: needs CAP_SYS_ADMIN (the file size limit case covers the rest)");
    QCOMPARE(child.exitCode(), 0);
}

// Fills the folder with leftovers of interrupted saves and with names that only resemble them,
// then checks that initialize() removes exactly the leftovers.
void TstSavestateManager::staleTemporaryFilesAreRemovedAtStart()
{
    const auto core = startTestCore();
    QVERIFY(core);
    configure(mManager, core->functions(), MgbaName, gameIdentifier());
    QVERIFY(mManager->saveStateToSlot(2));
    const QString slot = stateFile(MgbaName, 2);
    QVERIFY(writeFile(slot + QStringLiteral(".png"), "png"));

    // QSaveFile names its temporary file as QTemporaryFile does, before the rename that a kill can forestall.
    QString qtTemporary;
    {
        // Only the generated name is needed. The file is deleted when the scope closes and is
        // written again below as a leftover.
        QTemporaryFile writing(slot + QStringLiteral(".XXXXXX"));
        QVERIFY(writing.open());
        qtTemporary = QFileInfo(writing.fileName()).fileName();
    }
    QVERIFY(qtTemporary.startsWith(QFileInfo(slot).fileName() + QLatin1Char('.')));

    QTemporaryDir outside;
    QVERIFY(outside.isValid());
    const QString victim = outside.filePath(QStringLiteral("victim"));
    QVERIFY(writeFile(victim, "outside"));
    const QString folder = Paths::getSavestatesPath() + QLatin1Char('/');
    const QString md5 = gameIdentifier();
    // A leftover is a slot or thumbnail name followed by a dot and six characters. The core part
    // may be absent, and the digest may be in lower case.
    const QStringList stale = {qtTemporary, QFileInfo(slot).fileName() + QStringLiteral(".png.Ab3dEf"),
                               md5 + QStringLiteral(".state7.Qwerty"),
                               md5.toLower() + QStringLiteral(".x.state0.abcdef")};
    // Near misses: a suffix of three characters, a digest of 31 digits, and an unrelated file. The
    // last name is a real slot 3 of a core called "x.state1.png", although its ending "state3"
    // also has six characters.
    const QStringList kept = {QFileInfo(slot).fileName(),
                              QFileInfo(slot).fileName() + QStringLiteral(".png"),
                              QStringLiteral("notes.txt"),
                              QFileInfo(slot).fileName() + QStringLiteral(".abc"),
                              md5.left(31) + QStringLiteral(".mGBA.state2.Qwerty"),
                              md5 + QStringLiteral(".x.state1.png.state3")};
    for (const QString& name : stale)
        QVERIFY(writeFile(folder + name, "partial"));
    // The first two names are the real state and thumbnail, which already exist and must not be
    // overwritten.
    for (const QString& name : kept.mid(2))
        QVERIFY(writeFile(folder + name, "other"));
    // The name fits a leftover, but it is a link. Both the link and the file it points to have to
    // stay.
    const QString linked = md5 + QStringLiteral(".mGBA.state4.Linked");
    QVERIFY(QFile::link(victim, folder + linked));
    // A folder with a fitting name must be neither removed nor searched, so the file inside it,
    // which fits as well, has to survive.
    const QString subfolder = md5 + QStringLiteral(".mGBA.state5.Folder");
    QVERIFY(QDir(folder).mkpath(subfolder));
    const QString nested = subfolder + QLatin1Char('/') + md5 + QStringLiteral(".mGBA.state5.Nested");
    QVERIFY(writeFile(folder + nested, "nested"));

    // The clean-up happens in initialize(), so a second call stands in for the next start of the
    // program.
    mManager->initialize(core->functions(), QThread::currentThread());
    QStringList expected = kept + QStringList({linked});
    expected.sort();
    // The System filter also lists links whose target is missing, so that nothing present is
    // overlooked.
    QStringList present = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    present.sort();
    QCOMPARE(present, expected);
    QVERIFY(QFileInfo(folder + linked).isSymLink());
    QCOMPARE(fileBytes(victim), QByteArray("outside"));
    QCOMPARE(fileBytes(folder + nested), QByteArray("nested"));
    QCOMPARE(fileBytes(slot).size(), TestCoreStateSize);
}

void TstSavestateManager::linkedSlotIsReplacedNotFollowed()
{
    const auto core = startTestCore();
    QVERIFY(core);
    core->runFrame();
    configure(mManager, core->functions(), MgbaName, gameIdentifier());
    // init() deleted the folder, and the link below needs it to exist.
    QVERIFY(mManager->ensureSavestatesDirectory());
    QTemporaryDir outside;
    QVERIFY(outside.isValid());
    const QString victim = outside.filePath(QStringLiteral("victim"));
    QVERIFY(writeFile(victim, "outside"));
    const QString slot = stateFile(MgbaName, 4);
    QVERIFY(QFile::link(victim, slot));

    // The save has to put a regular file in place of the link. Writing through the link would
    // change the file outside the savestates folder.
    QVERIFY(mManager->saveStateToSlot(4));
    QCOMPARE(fileBytes(victim), QByteArray("outside"));
    QVERIFY(!QFileInfo(slot).isSymLink());
    QVERIFY(QFileInfo(slot).isFile());
    QCOMPARE(fileBytes(slot), core->serializedState());
    QCOMPARE(filesInSavestates(), QStringList({QFileInfo(slot).fileName()}));

    // Deleting a slot and a thumbnail that are links removes the links only.
    const QString otherVictim = outside.filePath(QStringLiteral("picture"));
    QVERIFY(writeFile(otherVictim, "picture"));
    // The slot is a regular file after the save, so it is removed to make room for a link again.
    QVERIFY(QFile::remove(slot));
    QVERIFY(QFile::link(victim, slot));
    QVERIFY(QFile::link(otherVictim, mManager->getThumbnailPath(4)));
    QVERIFY(mManager->deleteStateFromSlot(4));
    QVERIFY(filesInSavestates().isEmpty());
    QCOMPARE(fileBytes(victim), QByteArray("outside"));
    QCOMPARE(fileBytes(otherVictim), QByteArray("picture"));
}

void TstSavestateManager::thumbnailIsWrittenWithTheState_data()
{
    QTest::addColumn<QString>("before");
    // False where the thumbnail cannot be written. The save itself is still expected to succeed in
    // that row.
    QTest::addColumn<bool>("written");

    QTest::newRow("nothing there") << QString() << true;
    QTest::newRow("an older thumbnail") << QStringLiteral("file") << true;
    QTest::newRow("a link to a file elsewhere") << QStringLiteral("link") << true;
    // A file cannot replace a folder, so this is the case in which writing the thumbnail fails.
    QTest::newRow("a folder in its place") << QStringLiteral("folder") << false;
}

void TstSavestateManager::thumbnailIsWrittenWithTheState()
{
    QFETCH(QString, before);
    QFETCH(bool, written);

    const auto core = startTestCore();
    QVERIFY(core);
    core->runFrame();
    configure(mManager, core->functions(), MgbaName, gameIdentifier());
    QVERIFY(mManager->ensureSavestatesDirectory());
    const QString state = stateFile(MgbaName, 6);
    const QString thumbnail = mManager->getThumbnailPath(6);
    QTemporaryDir outside;
    QVERIFY(outside.isValid());
    const QString victim = outside.filePath(QStringLiteral("victim"));
    QVERIFY(writeFile(victim, "outside"));
    if (before == QLatin1String("file"))
        QVERIFY(writeFile(thumbnail, "older"));
    else if (before == QLatin1String("link"))
        QVERIFY(QFile::link(victim, thumbnail));
    else if (before == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(thumbnail));

    // Not a real picture: the bytes have to arrive in the file unchanged.
    const QByteArray png("\x89PNG the picture");
    QByteArray thumbnailAtSuccess;
    // The manager outlives this test, so the connection is tied to a local object and ends with
    // it. It is declared after the byte array that the lambda writes to, and so is destroyed
    // first.
    QObject context;
    // Reads the thumbnail inside the signal, because a receiver may show it at once: it has to be
    // on disk before success is reported.
    connect(mManager, &SavestateManager::onSaveStateSuccess, &context,
            [&thumbnailAtSuccess, thumbnail] { thumbnailAtSuccess = fileBytes(thumbnail); });
    if (!written)
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^Failed to write the savestate thumbnail")));
    mManager->setCurrentSlot(6);
    QVERIFY(mManager->saveState(png));

    QCOMPARE(fileBytes(state), core->serializedState());
    // For the folder row fileBytes() cannot open the path and gives empty bytes, which is the
    // expected value there.
    QCOMPARE(thumbnailAtSuccess, written ? png : QByteArray());
    QCOMPARE(fileBytes(victim), QByteArray("outside"));
    QVERIFY(!QFileInfo(thumbnail).isSymLink());
    QCOMPARE(QFileInfo(thumbnail).isDir(), !written);
    // The list comes sorted by name, and the state's name is the beginning of the thumbnail's, so
    // the state comes first.
    QStringList files{QFileInfo(state).fileName()};
    if (written)
        files.append(QFileInfo(thumbnail).fileName());
    QCOMPARE(filesInSavestates(), files);
}

void TstSavestateManager::oversizedFileIsRefusedUnread()
{
    const auto core = startTestCore();
    QVERIFY(core);
    configure(mManager, core->functions(), MgbaName, gameIdentifier());
    QVERIFY(mManager->saveStateToSlot(1));
    // The state was saved at frame 0 and the core is now at 1, so a load that went through would
    // show as a 0 at the end.
    core->runFrame();
    QFile file(stateFile(MgbaName, 1));
    QVERIFY(file.open(QIODevice::ReadWrite));
    // One byte above 64 MiB. Growing the file this way writes no data, so the test stays quick.
    QVERIFY(file.resize(64LL * 1024 * 1024 + 1));
    file.close();

    QSignalSpy failed(mManager, &SavestateManager::onLoadStateFailed);
    QVERIFY(!mManager->loadStateFromSlot(1));
    QCOMPARE(failed.size(), 1);
    // A file this large gets the general text, not the one for a damaged state that a slightly
    // wrong size gives.
    QCOMPARE(failed.first().at(1).toString(), QStringLiteral("Failed to load state"));
    QCOMPARE(frameCounter(*core), 1u);
}

void TstSavestateManager::newGameReturnsToSlotZero()
{
    const auto core = startTestCore();
    QVERIFY(core);
    configure(mManager, core->functions(), MgbaName, gameIdentifier());
    QVERIFY(mManager->saveStateToSlot(8));
    // Moves away from slot 0, so that the return to it can be seen.
    mManager->setCurrentSlot(4);

    QSignalSpy changed(mManager, &SavestateManager::onSlotChanged);
    QSignalSpy flags(mManager, &SavestateManager::onSlotStatesChanged);
    const QString otherGame = RomGenerator::md5(RomGenerator::generate(RomGenerator::Kind::GameBoy));
    // A new game sends both signals: the slot goes back to 0, and the flags are read again for the
    // new digest, which has no files.
    mManager->setGameIdentifier(otherGame);
    QCOMPARE(mManager->getCurrentSlot(), 0);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().at(0).toInt(), 0);
    QCOMPARE(flags.size(), 1);
    QCOMPARE(flags.first().at(0).value<QList<bool>>(), QList<bool>(10, false));

    mManager->setGameIdentifier(gameIdentifier());
    // The flags follow the files on disk, so slot 8 is found again as soon as the first game
    // returns.
    QCOMPARE(flags.last().at(0).value<QList<bool>>().at(8), true);
    mManager->reset();
    QCOMPARE(flags.last().at(0).value<QList<bool>>(), QList<bool>(10, false));
    // Without a game identifier there is no file name to build, so the path is empty.
    QVERIFY(mManager->getStatePath(8).isEmpty());
}

void TstSavestateManager::callFromOtherThreadOnlyLogs()
{
    const auto core = startTestCore();
    QVERIFY(core);
    configure(mManager, core->functions(), MgbaName, gameIdentifier());
    QSignalSpy saved(mManager, &SavestateManager::onSaveStateSuccess);
    QSignalSpy failed(mManager, &SavestateManager::onSaveStateFailed);
    QSignalSpy changed(mManager, &SavestateManager::onSlotChanged);
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("Thread affinity violation .* in "
                                                                          "saveStateToSlot")));
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("in setCurrentSlot")));
    // Starts as true, so the false seen later must come from the refused call.
    bool result = true;
    std::thread other([this, &result] {
        result = mManager->saveStateToSlot(2);
        mManager->setCurrentSlot(5);
    });
    other.join();
    QVERIFY(!result);
    // A call from the wrong thread sends no failure signal either; the log line is its only trace.
    QCOMPARE(saved.size() + failed.size() + changed.size(), 0);
    QVERIFY(filesInSavestates().isEmpty());
    QCOMPARE(mManager->getCurrentSlot(), 0);
    // The path queries answer from any thread.
    QString path;
    // The reader thread has ended before the path is compared, so the string is never used by two
    // threads at once.
    std::thread reader([this, &path] { path = mManager->getStatePath(2); });
    reader.join();
    QCOMPARE(path, stateFile(MgbaName, 2));
}

// The program is both the test and its own child. A first argument of "--limited-save" or
// "--full-disk-save" selects a helper, and anything else goes on to QTest.
int main(int argc, char** argv)
{
    // The count covers the arguments a helper reads: argv[2] here, and argv[3] as well for the
    // full disk.
    if (argc >= 3 && qstrcmp(argv[1], "--limited-save") == 0)
        return runLimitedSave(argc, argv);
    if (argc >= 4 && qstrcmp(argv[1], "--full-disk-save") == 0)
        return runFullDiskSave(argc, argv);
    // Created only after the helper checks, since each helper makes its own application object and
    // the full disk one has to enter its namespace before threads exist.
    QCoreApplication app(argc, argv);
    TstSavestateManager test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_savestatemanager.moc"
