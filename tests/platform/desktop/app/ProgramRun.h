#pragma once

#include "platform/desktop/app/VistrelApp.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "services/VidPidPairs.h"

#include <QApplication>
#include <QByteArrayList>

#include <cstdio>
#include <cstdlib>
#include <vector>

// The whole program for tests that drive it from inside, built as qMain builds it.
namespace ProgramRun {

// The application object with the program's arguments after the program's name; the caller processes the command
// line once it has stored what its run needs.
inline VistrelApp* start(char* program, const QByteArrayList& arguments)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The application keeps referring to its argument count and vector.
    static QByteArrayList kept;
    static std::vector<char*> vector;
    static int count = 0;
    kept = arguments;
    vector = {program};
    for (QByteArray& argument : kept)
        vector.push_back(argument.data());
    vector.push_back(nullptr);
    count = int(vector.size()) - 1;
    auto* app = new VistrelApp(count, vector.data());
    // What the core selector stores for the built-in GB core, which these runs have no screen to choose.
    SettingsStore::instance()->setValue(SettingsKeys::activeEmulationCoreSupportedPlatformsKey(VidPidPairs::GbTessik),
                                        3);
    return app;
}

// The program's own ending (window, host thread, application object) is what the application test covers; these
// runs leave without taking it down.
[[noreturn]] inline void leave(int status)
{
    std::fflush(nullptr);
    std::_Exit(status);
}

} // namespace ProgramRun
