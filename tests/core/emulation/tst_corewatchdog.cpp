// test-labels: unit
// test-env: VISTREL_TESTCORE=${VISTREL_TESTCORE_PATH}
#include "emulation/CoreWatchdog.h"
#include "emulation/RetroCoreFunctions.h"

#include <QFile>
#include <QLibrary>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <thread>

// The test core hangs in retro_serialize once its trigger file exists (VISTREL_TESTCORE_HANG).
class TstCoreWatchdog : public QObject
{
    Q_OBJECT

    QTemporaryDir folder;
    // Loaded once for the whole run. The last test leaves a thread inside this library, which is
    // why main() never lets it be destroyed.
    QLibrary library;
    // Shared by the tests, so their order matters: once the last one has made the watchdog abandon
    // the core, these functions no longer reach it.
    RetroCoreFunctions functions;

private slots:
    // Resolves the entry points and arms the hang. The trigger file is only named here and not
    // created, so retro_serialize still returns until the last test writes it.
    void initTestCase()
    {
        library.setFileName(QString::fromLocal8Bit(qgetenv("VISTREL_TESTCORE")));
        QVERIFY2(library.load(), qPrintable(library.errorString()));
        functions.resolveFunctions(library);
        qputenv("VISTREL_TESTCORE_HANG", "serialize");
        qputenv("VISTREL_TESTCORE_HANG_TRIGGER", QFile::encodeName(folder.filePath(QStringLiteral("hang"))));
    }

    // The functions travel as int and are cast back in the test. Starting the core and loading a
    // game fall under the slow limit, running a frame and serialising under the ordinary one.
    void limits_data()
    {
        QTest::addColumn<int>("function");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<qint64>("setLimit");
        QTest::newRow("init") << int(RetroCoreFunctions::Init) << CoreWatchdog::SlowCallLimitMs << qint64(200);
        QTest::newRow("load") << int(RetroCoreFunctions::LoadGame) << CoreWatchdog::SlowCallLimitMs << qint64(200);
        QTest::newRow("run") << int(RetroCoreFunctions::CoreRun) << CoreWatchdog::CallLimitMs << qint64(100);
        QTest::newRow("serialise") << int(RetroCoreFunctions::Serialize) << CoreWatchdog::CallLimitMs << qint64(100);
    }

    // Checks the default first and then the changed limit. setLimits() takes the ordinary limit
    // before the slow one, so with 100 and 200 a function in the wrong group shows at once.
    void limits()
    {
        QFETCH(int, function);
        QFETCH(qint64, limit);
        QFETCH(qint64, setLimit);
        CoreWatchdog watchdog(&functions);
        QCOMPARE(watchdog.limitFor(RetroCoreFunctions::Function(function)), limit);
        watchdog.setLimits(100, 200);
        QCOMPARE(watchdog.limitFor(RetroCoreFunctions::Function(function)), setLimit);
    }

    void callsThatReturnAreNotReported()
    {
        CoreWatchdog watchdog(&functions);
        QSignalSpy stuck(&watchdog, &CoreWatchdog::onCoreStuck);
        QByteArray state(int(functions.callFunction<RetroCoreFunctions::GetSerializeSize, size_t>()), '\0');
        // The outer brackets are needed: the preprocessor would otherwise split the macro's
        // argument at the comma between the template arguments.
        QVERIFY((functions.callFunction<RetroCoreFunctions::Serialize, bool>(state.data(), size_t(state.size()))));
        // A start time of 0 stands for no call in progress, so the check that follows has nothing
        // to measure.
        QCOMPARE(functions.runningCall().startedMs, qint64(0));
        watchdog.check();
        QCOMPARE(stuck.size(), 0);
    }

    // Last: the stuck call never ends, and the process leaves without waiting for it.
    void callThatNeverReturnsIsReportedOnceAndTheCoreIsLeftAlone()
    {
        CoreWatchdog watchdog(&functions);
        // Serialising falls under the first limit, so only that one is shortened, to 300 ms. The
        // slow limit keeps its default.
        watchdog.setLimits(300, CoreWatchdog::SlowCallLimitMs);
        QSignalSpy stuck(&watchdog, &CoreWatchdog::onCoreStuck);
        const size_t size = functions.callFunction<RetroCoreFunctions::GetSerializeSize, size_t>();
        // The size is asked for before the trigger exists, because after the hang the same
        // question is answered with 0.
        QVERIFY(size > 0);
        QFile trigger(folder.filePath(QStringLiteral("hang")));
        QVERIFY(trigger.open(QIODevice::WriteOnly));
        trigger.close();
        RetroCoreFunctions* entryPoints = &functions;
        std::thread([entryPoints, size] {
            // The buffer belongs to the thread. The test function returns while the core may still
            // be using it, so a buffer on the test's own stack would be gone under the call.
            QByteArray state(qsizetype(size), '\0');
            entryPoints->callFunction<RetroCoreFunctions::Serialize, bool>(state.data(), size);
        }).detach();
        // Announced before the wait, because the message arrives during it. The milliseconds vary
        // from run to run and are matched as any number.
        QTest::ignoreMessage(QtCriticalMsg,
                             QRegularExpression(QStringLiteral("^The core has not returned from \"retro_serialize\" "
                                                               "for [0-9]+ ms")));
        // Nothing here calls check(): the watchdog has to notice the stuck call by itself while
        // the macro runs the event loop.
        QTRY_COMPARE_WITH_TIMEOUT(stuck.size(), 1, 20000);
        QCOMPARE(stuck.first().first().toString(), QStringLiteral("retro_serialize"));
        QVERIFY(watchdog.hasFired());
        QVERIFY(functions.isAbandoned());
        // Nothing reaches the core any more: the size it would report is not asked for.
        QCOMPARE((functions.callFunction<RetroCoreFunctions::GetSerializeSize, size_t>()), size_t(0));
        // The call is still stuck and far over its limit, so a second report would show here.
        watchdog.check();
        QCOMPARE(stuck.size(), 1);
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    TstCoreWatchdog test;
    const int status = QTest::qExec(&test, argc, argv);
    // A thread is still inside the core: nothing may be unloaded or destroyed under it.
    std::fflush(nullptr);
    // Runs no destructors and no exit handlers, so the application, the test object and its
    // library stay as they are. It need not write out buffered output either, hence the flush
    // before it.
    std::_Exit(status);
}

#include "tst_corewatchdog.moc"
