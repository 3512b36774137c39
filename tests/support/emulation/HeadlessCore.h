#pragma once

#include <libretro.h>

#include <QByteArray>
#include <QLibrary>
#include <QMap>
#include <QString>

#include <memory>

class RetroCoreFunctions;

// A libretro core driven without the host, for tests and benchmarks of the parts that only need the core's entry
// points: it answers the core with neutral values (option defaults, no input, frames and sound dropped). One instance
// at a time, since the core's callbacks carry no context.
class HeadlessCore
{
public:
    HeadlessCore();
    ~HeadlessCore();
    HeadlessCore(const HeadlessCore&) = delete;
    HeadlessCore& operator=(const HeadlessCore&) = delete;

    // Loads the library, resolves its entry points and initialises the core; false with errorString() set.
    bool load(const QString& path);
    bool loadGame(const QByteArray& image, const QString& fileName);
    void runFrame();
    RetroCoreFunctions* functions() const { return mFunctions.get(); }
    retro_system_info systemInfo() const;
    retro_system_av_info avInfo() const;
    // The core's current state, empty when it cannot serialise.
    QByteArray serializedState() const;
    // The core's memory region of a libretro memory id, or null.
    void* memory(unsigned id, size_t* size = nullptr) const;
    QString errorString() const { return mError; }

private:
    static bool environment(unsigned command, void* data);

    QLibrary mLibrary;
    std::unique_ptr<RetroCoreFunctions> mFunctions;
    QByteArray mImage;
    QByteArray mPath;
    QByteArray mSystemDirectory;
    QMap<QByteArray, QByteArray> mDefaults;
    bool mInitialised = false;
    bool mGameLoaded = false;
    QString mError;
};
