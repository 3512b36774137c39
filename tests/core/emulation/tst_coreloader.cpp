// test-labels: integration
// test-env: VISTREL_TESTCORE=${VISTREL_TESTCORE_PATH}
#include "emulation/CoreLibrary.h"
#include "emulation/CoreLoader.h"
#include "emulation/RetroCoreFunctions.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <memory>

namespace {

// The test program started again in this variable's presence loads the chosen core and starts it, as the host does.
const char* childVariable = "VISTREL_CORELOADER_CHILD";

// The path comes from the environment of the test run. An unset variable gives an empty path,
// which initTestCase() refuses before a test can mistake it for a choice.
QString testCore()
{
    return QString::fromLocal8Bit(qgetenv("VISTREL_TESTCORE"));
}

// Stores the core chosen for a reader. A null string removes the key instead of storing an empty
// value, so the loader meets a reader for which nothing was ever chosen. The store is synced at
// once because a child process, which has its own SettingsStore, may be the next to read the
// choice.
void choose(VidPidPairs::Pid reader, const QString& core)
{
    SettingsStore* settings = SettingsStore::instance();
    if (core.isNull())
        settings->remove(SettingsKeys::activeEmulationCoreKey(reader));
    else
        settings->setValue(SettingsKeys::activeEmulationCoreKey(reader), core);
    settings->sync();
}

// Syncs before reading, since the value may have been written by the child process and not by this
// one. An absent key comes back as a null string, so a comparison with QString() checks that
// nothing is stored.
QString setting(const QString& key)
{
    SettingsStore::instance()->sync();
    return SettingsStore::instance()->getValue(key, QString()).toString();
}

// A loader as the host makes one, with no thread of its own.
struct Rig
{
    // Leaves the stored choice as it is, for tests that call choose() themselves or load against
    // what an earlier step left behind.
    Rig() = default;
    // The choice is written after the members are built, so a test that uses this constructor
    // relies on load() reading the setting and not on the loader having read it when it was made.
    Rig(VidPidPairs::Pid reader, const QString& core) { choose(reader, core); }

    CoreLibrary library;
    RetroCoreFunctions functions;
    // Keeps pointers to the two members above. Declared last, it is built after them and destroyed
    // before them.
    CoreLoader loader{&library, &functions};
};

// The child's whole run. A 2 means that nothing could be loaded, and it would pass the parent's
// check of the exit as well; it is the running mark the parent reads afterwards that shows the
// start was really reached.
int loadAndStartChosenCore()
{
    Rig rig;
    if (!rig.loader.load(VidPidPairs::GbTessik))
        return 2;
    // With VISTREL_TESTCORE_INIT set to crash the process is expected to end inside this call, so
    // the 0 below is the answer of a start that went through.
    rig.loader.initialize();
    return 0;
}

} // namespace

// Loading, falling back and the start guard, on the calling thread, with the test core and the built-in cores.
class TstCoreLoader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void loadsTheChosenCoreOrTheBuiltInOne_data();
    void loadsTheChosenCoreOrTheBuiltInOne();
    void readerWithoutBuiltInCoreSaysWhyNothingLoaded_data();
    void readerWithoutBuiltInCoreSaysWhyNothingLoaded();
    void startedCoreLeavesNoMark();
    void coreThatDiedStartingIsNotStartedAgain();
    void supportedPlatformsFollowTheLoadedCore_data();
    void supportedPlatformsFollowTheLoadedCore();

private:
    // Only builds the path. The file behind it is written once by initTestCase().
    QString broken() const { return mDir.filePath(QStringLiteral("broken.so")); }
    // The part of the message that is the same everywhere. What follows the colon is not fixed
    // here, so the tests compare only the beginning of the text.
    QString notLoadedReason() const
    {
        return QStringLiteral("The core %1 could not be loaded: ").arg(QDir::toNativeSeparators(broken()));
    }

    QTemporaryDir mDir;
    // Found by initTestCase(), which Qt Test runs before the _data functions, so their rows can
    // already use it.
    QString mBuiltIn;
};

// Prepares the files the rows choose from and checks the two cores first. A missing core would
// otherwise show up later as a wrong path in some unrelated test.
void TstCoreLoader::initTestCase()
{
    QVERIFY(mDir.isValid());
    QVERIFY2(QFile::exists(testCore()), "VISTREL_TESTCORE names no file");
    CoreLibrary library;
    mBuiltIn = library.getByType(VidPidPairs::GbTessik);
    QVERIFY2(QFile::exists(mBuiltIn), qPrintable(library.lastError()));
    // A regular file with the right suffix but no library inside: it exists and is a file, so the
    // failure can come only from the attempt to load it.
    QFile file(broken());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a shared object");
    file.close();
    // A directory named like a library. It exists, so it tells a check for existence from a check
    // for a file.
    QVERIFY(QDir(mDir.path()).mkpath(QStringLiteral("folder.so")));
}

// Runs before every row. The settings outlive a test, and a start mark, a failed core or stored
// platforms left by one row would change which core the next one loads or what it reports.
void TstCoreLoader::init()
{
    SettingsStore* settings = SettingsStore::instance();
    for (const QString& key : {SettingsKeys::EMULATION_CORE_INIT_RUNNING, SettingsKeys::EMULATION_CORE_INIT_FAILED,
                               SettingsKeys::activeEmulationCoreSupportedPlatformsKey(VidPidPairs::GbTessik)})
        settings->remove(key);
    choose(VidPidPairs::GbTessik, QString());
}

// An empty reason means that no fallback may be reported. It goes with the core that was chosen,
// but also with the built-in core when nothing was chosen or the chosen file is gone.
void TstCoreLoader::loadsTheChosenCoreOrTheBuiltInOne_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("builtInLoaded");
    QTest::addColumn<QString>("reason");

    QTest::newRow("test core") << testCore() << false << QString();
    QTest::newRow("no choice") << QString() << true << QString();
    QTest::newRow("built-in chosen") << mBuiltIn << true << QString();
    // The core selector's choice of a core since removed: the built-in core plays without a word.
    QTest::newRow("missing file") << mDir.filePath(QStringLiteral("gone.so")) << true << QString();
    QTest::newRow("folder") << mDir.filePath(QStringLiteral("folder.so")) << true
                            << QStringLiteral("The core %1 is not a file. The built-in core is used instead.")
                                   .arg(QDir::toNativeSeparators(mDir.filePath(QStringLiteral("folder.so"))));
    QTest::newRow("broken library") << broken() << true << notLoadedReason();
}

// Loads one choice, checks which core came out and why, then releases it. load() succeeds in each
// row, because GbTessik has a built-in core to fall back on.
void TstCoreLoader::loadsTheChosenCoreOrTheBuiltInOne()
{
    QFETCH(QString, chosen);
    QFETCH(bool, builtInLoaded);
    QFETCH(QString, reason);
    Rig rig(VidPidPairs::GbTessik, chosen);
    CoreLoader& loader = rig.loader;
    RetroCoreFunctions& functions = rig.functions;
    QVERIFY(loader.load(VidPidPairs::GbTessik));
    QVERIFY(loader.isLoaded());
    QCOMPARE(loader.path(), builtInLoaded ? mBuiltIn : testCore());
    QCOMPARE(loader.productId(), VidPidPairs::GbTessik);
    // Any text starts with an empty string, so the first half proves nothing for rows without a
    // reason. Comparing the two isEmpty() results closes that gap: an unexpected reason fails
    // there too.
    QVERIFY2(loader.fallbackReason().startsWith(reason) && loader.fallbackReason().isEmpty() == reason.isEmpty(),
             qPrintable(loader.fallbackReason()));
    // A fallback is not a failure: failure() stays empty as long as some core was loaded, and
    // fallbackReason() carries the explanation.
    QCOMPARE(loader.failure(), QString());
    QVERIFY(functions.isResolved(RetroCoreFunctions::Init));
    QVERIFY(functions.isResolved(RetroCoreFunctions::CoreRun));

    // Releasing must also clear the resolved entry points, since their addresses mean nothing once
    // the library may be unloaded.
    QVERIFY(loader.release());
    QVERIFY(!loader.isLoaded());
    QVERIFY(!functions.isResolved(RetroCoreFunctions::Init));
}

void TstCoreLoader::readerWithoutBuiltInCoreSaysWhyNothingLoaded_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("failure");

    QTest::newRow("no choice") << QString() << QStringLiteral("There is no built-in core for this reader.");
    QTest::newRow("broken library") << broken() << notLoadedReason();
}

// N64Tessik has no built-in core, so the same broken file that GbTessik survives leaves this
// reader with nothing loaded, no entry points and a text in failure().
void TstCoreLoader::readerWithoutBuiltInCoreSaysWhyNothingLoaded()
{
    QFETCH(QString, chosen);
    QFETCH(QString, failure);
    Rig rig(VidPidPairs::N64Tessik, chosen);
    CoreLoader& loader = rig.loader;
    RetroCoreFunctions& functions = rig.functions;
    QVERIFY(!loader.load(VidPidPairs::N64Tessik));
    QVERIFY(!loader.isLoaded());
    QVERIFY2(loader.failure().startsWith(failure), qPrintable(loader.failure()));
    QVERIFY(!functions.isResolved(RetroCoreFunctions::Init));

    // The next load that finds a core clears the reason.
    choose(VidPidPairs::GbTessik, testCore());
    QVERIFY(loader.load(VidPidPairs::GbTessik));
    QCOMPARE(loader.failure(), QString());
    QVERIFY(loader.release());
    // init() resets the choice of GbTessik alone, so the one stored for this reader is removed
    // here.
    choose(VidPidPairs::N64Tessik, QString());
}

// The counterpart of the crash test: a start that returns must leave neither the running mark nor
// the failed mark, or the next load would refuse a good core.
void TstCoreLoader::startedCoreLeavesNoMark()
{
    Rig rig(VidPidPairs::GbTessik, testCore());
    CoreLoader& loader = rig.loader;
    RetroCoreFunctions& functions = rig.functions;
    QVERIFY(loader.load(VidPidPairs::GbTessik));
    loader.initialize();
    QCOMPARE(setting(SettingsKeys::EMULATION_CORE_INIT_RUNNING), QString());
    QCOMPARE(setting(SettingsKeys::EMULATION_CORE_INIT_FAILED), QString());
    // initialize() has started the core, so it is shut down before its library is released.
    functions.callFunction<RetroCoreFunctions::Deinit, void>();
    QVERIFY(loader.release());
}

// Follows the start guard through a real crash. The child dies while starting the core and leaves
// its path under EMULATION_CORE_INIT_RUNNING; the next load here moves that path to
// EMULATION_CORE_INIT_FAILED and takes the built-in core. The ban holds until a load with a
// different choice clears it.
void TstCoreLoader::coreThatDiedStartingIsNotStartedAgain()
{
    choose(VidPidPairs::GbTessik, testCore());
    QProcess child;
    // Starts from a copy of this process's environment, so the child also gets VISTREL_TESTCORE
    // and whatever the platform needs to find its libraries.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(childVariable), QStringLiteral("1"));
    environment.insert(QStringLiteral("VISTREL_TESTCORE_INIT"), QStringLiteral("crash"));
    child.setProcessEnvironment(environment);
    // The same program again. main() sees the child variable and loads the core instead of running
    // the tests.
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForStarted());
    QVERIFY(child.waitForFinished(60000));
    // How a crash looks from outside depends on the platform: either Qt reports it as such or the
    // process ends with a nonzero code. Both count.
    QVERIFY2(child.exitStatus() == QProcess::CrashExit || child.exitCode() != 0, child.readAllStandardError());
    QCOMPARE(setting(SettingsKeys::EMULATION_CORE_INIT_RUNNING), testCore());

    // No choice is passed, so the one stored before the child ran still stands and load() meets
    // the mark the child left.
    Rig rig;
    CoreLoader& loader = rig.loader;
    QVERIFY(loader.load(VidPidPairs::GbTessik));
    QCOMPARE(loader.path(), mBuiltIn);
    QCOMPARE(loader.fallbackReason(),
             QStringLiteral("The core %1 crashed or stopped responding while it was starting. The built-in core is "
                            "used instead.")
                 .arg(QDir::toNativeSeparators(testCore())));
    // The mark has moved: nothing is starting now, but the core that died is remembered by its
    // path.
    QCOMPARE(setting(SettingsKeys::EMULATION_CORE_INIT_RUNNING), QString());
    QCOMPARE(setting(SettingsKeys::EMULATION_CORE_INIT_FAILED), testCore());
    QVERIFY(loader.release());

    // Still the choice at the next start: still not started.
    QVERIFY(loader.load(VidPidPairs::GbTessik));
    QCOMPARE(loader.path(), mBuiltIn);
    QVERIFY(loader.release());

    // Another choice lifts the ban; the core chosen again afterwards is tried afresh.
    choose(VidPidPairs::GbTessik, mBuiltIn);
    // Loading is what lifts the ban. choose() only writes the choice and does not touch the failed
    // mark.
    QVERIFY(loader.load(VidPidPairs::GbTessik));
    QCOMPARE(setting(SettingsKeys::EMULATION_CORE_INIT_FAILED), QString());
    QVERIFY(loader.release());
    choose(VidPidPairs::GbTessik, testCore());
    QVERIFY(loader.load(VidPidPairs::GbTessik));
    QCOMPARE(loader.path(), testCore());
    QVERIFY(loader.release());
}

// An invalid QVariant stands for a key that is absent, which differs from a stored 0.
void TstCoreLoader::supportedPlatformsFollowTheLoadedCore_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<unsigned>("platforms");

    QTest::newRow("built-in, nothing stored") << QString() << QVariant() << 7u;
    QTest::newRow("built-in, stored") << QString() << QVariant(3u) << 3u;
    QTest::newRow("chosen, stored") << testCore() << QVariant(8u) << 8u;
    // Without a stored value a chosen core reports 0, not the 7 of the built-in one.
    QTest::newRow("chosen, nothing stored") << testCore() << QVariant() << 0u;
    // The built-in core standing in plays its own systems, whatever was stored for the chosen one.
    QTest::newRow("fallback, stored") << broken() << QVariant(8u) << 7u;
}

// The chosen core and the stored number are set before load(). Their mix decides the answer: a
// stored number counts for the core it was stored with, and the built-in core standing in for a
// broken choice ignores it.
void TstCoreLoader::supportedPlatformsFollowTheLoadedCore()
{
    QFETCH(QString, chosen);
    QFETCH(QVariant, stored);
    QFETCH(unsigned, platforms);
    choose(VidPidPairs::GbTessik, chosen);
    const QString key = SettingsKeys::activeEmulationCoreSupportedPlatformsKey(VidPidPairs::GbTessik);
    // init() has removed the key, so skipping the write leaves it absent for the rows that store
    // nothing.
    if (stored.isValid())
        SettingsStore::instance()->setValue(key, stored);

    Rig rig;
    CoreLoader& loader = rig.loader;
    QVERIFY(loader.load(VidPidPairs::GbTessik));
    QCOMPARE(loader.supportedPlatforms(VidPidPairs::GbTessik), platforms);
    QVERIFY(loader.release());
}

// One program in two roles. The child variable is looked at before any test object exists, so a
// child never runs the tests and cannot start children of its own.
int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsEmpty(childVariable)) {
        QCoreApplication app(argc, argv);
        return loadAndStartChosenCore();
    }
    QCoreApplication app(argc, argv);
    TstCoreLoader test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_coreloader.moc"
