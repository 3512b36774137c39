/*
 * Loads the core named by an environment variable, runs it with the host's callbacks and reads
 * back the log file. load() comes before run(), and release() ends the session. The log is read
 * afresh at each call, so new lines show up.
 */
#include "support/emulation/LoadedTestCore.h"

#include "emulation/RetroCoreCallbacks.h"

#include <QFile>
#include <QTest>

LoadedTestCore::LoadedTestCore(const QString& logPath) : mLogPath(logPath)
{
    mLibrary.setFileName(QString::fromLocal8Bit(qgetenv("VISTREL_TESTCORE")));
}

LoadedTestCore::~LoadedTestCore()
{
    release();
}

bool LoadedTestCore::load()
{
    if (!mLibrary.load())
        return false;
    // Registered before Init, which triggers these warnings, and after the library has loaded, so
    // a failed load leaves no expectations behind.
    QTest::ignoreMessage(QtWarningMsg, "Core provided invalid frame time callback");
    QTest::ignoreMessage(QtWarningMsg, "Core provided invalid audio buffer status callback");
    QTest::ignoreMessage(QtWarningMsg, "Unhandled environment #30583");
    mFunctions.resolveFunctions(mLibrary);
    RetroCoreCallbacks::installFrontEndCallbacks(mFunctions);
    mFunctions.callFunction<RetroCoreFunctions::Init, void>();
    return true;
}

void LoadedTestCore::run()
{
    mFunctions.callFunction<RetroCoreFunctions::CoreRun, void>();
}

void LoadedTestCore::release()
{
    // Makes a second release harmless, such as the destructor's after an explicit one.
    if (!mLibrary.isLoaded())
        return;
    mFunctions.callFunction<RetroCoreFunctions::Deinit, void>();
    mFunctions.forgetFunctions();
    mLibrary.unload();
}

QStringList LoadedTestCore::log() const
{
    QFile file(mLogPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString LoadedTestCore::lastLine(const QString& prefix) const
{
    const QStringList lines = log();
    // Searches from the end, so the newest match wins.
    for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
        if (it->startsWith(prefix))
            return *it;
    }
    return QString();
}
