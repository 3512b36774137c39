// test-labels: unit
#include "emulation/CoreLibrary.h"
#include "emulation/RetroCoreFunctions.h"
#include "support/ConnectionWarnings.h"

#include <QLibrary>
#include <QMutex>
#include <QStringList>
#include <QTest>

namespace {

// These live at namespace scope because a Qt message handler is a plain function pointer, with
// nothing that could carry a list or the handler below it.
QStringList capturedWarnings;
QtMessageHandler previousHandler = nullptr;

// Stores warnings but forwards messages of whatever type, so the handler that was in place still
// sees what it would have seen without the capture.
void captureWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg)
        capturedWarnings.append(message);
    previousHandler(type, context, message);
}

// Captures for as long as it is in scope. The list is emptied on entry, so its size counts from
// there. Keep one alive at a time: a nested one would store captureWarnings as its own previous
// handler, and the first message would recurse without end.
struct WarningCapture
{
    WarningCapture()
    {
        capturedWarnings.clear();
        previousHandler = qInstallMessageHandler(captureWarnings);
    }
    ~WarningCapture() { qInstallMessageHandler(previousHandler); }
};

} // namespace

// Resolves entry points from the installed mGBA and from a library that has none. Each test builds
// its own RetroCoreFunctions, so what one resolves cannot reach the next; mMgba, loaded once, is
// what they share.
class TstRetroCoreFunctions : public QObject
{
    Q_OBJECT

private slots:
    void init() { failOnConnectionWarnings(); }
    void initTestCase();
    void installedMgbaLacksOnlyExternalSave();
    void callsConvertToPublishedPrototypes();
    void unresolvedEntryAnswersDefault();
    void resolveWarningsComeInSymbolOrder();
    void resolvingAgainForgetsPreviousCore();

private:
    QString mMgbaPath;
    QLibrary mMgba;
};

void TstRetroCoreFunctions::initTestCase()
{
    // QtTest calls init() before test functions but not before initTestCase(), so it is repeated
    // here.
    failOnConnectionWarnings();
    CoreLibrary library;
    mMgbaPath = library.get(QStringLiteral("mgba"));
    QVERIFY(!mMgbaPath.isEmpty());
    mMgba.setFileName(mMgbaPath);
    QVERIFY2(mMgba.load(), qPrintable(mMgba.errorString()));
}

void TstRetroCoreFunctions::installedMgbaLacksOnlyExternalSave()
{
    RetroCoreFunctions functions;
    WarningCapture capture;
    functions.resolveFunctions(mMgba);
    // A library with no entry points gives 24 warnings, so a single one here means the other 23
    // were found.
    QCOMPARE(capturedWarnings.size(), 1);
    QCOMPARE(capturedWarnings.first(),
             QStringLiteral("Method \"retro_load_external_save\" not found in \"%1\"").arg(mMgba.fileName()));
    QVERIFY(functions.isResolved(RetroCoreFunctions::Init));
    QVERIFY(!functions.isResolved(RetroCoreFunctions::LoadExternalSave));
}

void TstRetroCoreFunctions::callsConvertToPublishedPrototypes()
{
    RetroCoreFunctions functions;
    // Must be declared before the call that prints it. A declared message that does not arrive
    // fails the test.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("retro_load_external_save")));
    functions.resolveFunctions(mMgba);
    // The caller's widths differ from the prototype's (int against unsigned); the call converts.
    QCOMPARE((functions.callFunction<RetroCoreFunctions::GetApiVersion, int>()), RETRO_API_VERSION);
    // Zeroed, so a call that filled nothing leaves null strings, which QByteArray turns into empty
    // ones and the comparisons below reject.
    retro_system_info info{};
    functions.callFunction<RetroCoreFunctions::GetSystemInfo, void>(&info);
    QCOMPARE(QByteArray(info.library_name), QByteArray("mGBA"));
    QVERIFY(QByteArray(info.valid_extensions).contains("gb"));
}

void TstRetroCoreFunctions::unresolvedEntryAnswersDefault()
{
    // Nothing is resolved in this table. Each call must warn and hand back the zero value of its
    // return type: 0, false or null.
    RetroCoreFunctions functions;
    QTest::ignoreMessage(QtWarningMsg, "Function \"GetSerializeSize\" is not resolved or invalid.");
    QCOMPARE((functions.callFunction<RetroCoreFunctions::GetSerializeSize, size_t>()), size_t(0));
    QTest::ignoreMessage(QtWarningMsg, "Function \"Unserialize\" is not resolved or invalid.");
    const char state[4] = {};
    QCOMPARE((functions.callFunction<RetroCoreFunctions::Unserialize, bool>(state, qint64(4))), false);
    QTest::ignoreMessage(QtWarningMsg, "Function \"GetMemoryData\" is not resolved or invalid.");
    QCOMPARE((functions.callFunction<RetroCoreFunctions::GetMemoryData, void*>(0)), nullptr);
    QTest::ignoreMessage(QtWarningMsg, "Function \"SetEnvironment\" is not resolved or invalid.");
    functions.setCallback<RetroCoreFunctions::SetEnvironment>(
        static_cast<retro_environment_t>([](unsigned, void*) { return false; }));
}

void TstRetroCoreFunctions::resolveWarningsComeInSymbolOrder()
{
    // A shared library with none of the entry points.
    QLibrary other(QStringLiteral("libinih.so.1"));
    QVERIFY2(other.load(), qPrintable(other.errorString()));
    RetroCoreFunctions functions;
    WarningCapture capture;
    functions.resolveFunctions(other);
    QCOMPARE(capturedWarnings.size(), 24);
    QVERIFY(capturedWarnings.first().startsWith(QStringLiteral("Method \"retro_api_version\" not found in")));
    QStringList symbols;
    for (const QString& warning : std::as_const(capturedWarnings))
        symbols.append(warning.section(QLatin1Char('"'), 1, 1));
    QStringList sorted = symbols;
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(symbols, sorted);
}

void TstRetroCoreFunctions::resolvingAgainForgetsPreviousCore()
{
    RetroCoreFunctions functions;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("retro_load_external_save")));
    functions.resolveFunctions(mMgba);
    QVERIFY(functions.isResolved(RetroCoreFunctions::CoreRun));
    QLibrary other(QStringLiteral("libinih.so.1"));
    QVERIFY(other.load());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Method ")));
    // Each declaration absorbs one message: the one above and 23 here make 24, one for each entry.
    // Fewer warnings would leave a declaration unmet and fail the test.
    for (int i = 1; i < 24; ++i)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Method ")));
    functions.resolveFunctions(other);
    // Had the pointer from mGBA survived the second resolve, the call would run that core instead
    // of printing the warning.
    QTest::ignoreMessage(QtWarningMsg, "Function \"CoreRun\" is not resolved or invalid.");
    functions.callFunction<RetroCoreFunctions::CoreRun, void>();
}

QTEST_GUILESS_MAIN(TstRetroCoreFunctions)
#include "tst_retrocorefunctions.moc"
