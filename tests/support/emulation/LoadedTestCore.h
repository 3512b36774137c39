#pragma once

#include "emulation/RetroCoreFunctions.h"

#include <QLibrary>
#include <QString>
#include <QStringList>

// The test core (VISTREL_TESTCORE) loaded with every front-end callback of RetroCoreCallbacks installed, and the
// lines of its log. Its options, the log path among them, are read from the settings when it initialises.
class LoadedTestCore
{
public:
    explicit LoadedTestCore(const QString& logPath);
    ~LoadedTestCore();
    LoadedTestCore(const LoadedTestCore&) = delete;
    LoadedTestCore& operator=(const LoadedTestCore&) = delete;

    // Expects, as a Qt Test, the warnings the host gives for the probes the core runs in retro_init.
    bool load();
    void run();
    void release();
    QStringList log() const;
    QString lastLine(const QString& prefix) const;
    RetroCoreFunctions& functions() { return mFunctions; }

private:
    QString mLogPath;
    QLibrary mLibrary;
    RetroCoreFunctions mFunctions;
};
