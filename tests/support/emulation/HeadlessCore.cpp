/*
 * Drives a libretro core directly, answering its callbacks with fixed values. load() installs the
 * callbacks and initialises the core; loadGame(), runFrame() and the queries come after it. The
 * core calls back into plain functions, so environment() finds the instance through a file-wide
 * pointer. Option defaults that the core declares there are stored and handed back when it asks
 * for them.
 */
#include "support/emulation/HeadlessCore.h"

#include "emulation/RetroCoreFunctions.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Set by the constructor and cleared by the destructor; a second instance would take over the
// first one's callbacks.
HeadlessCore* current = nullptr;

void videoRefresh(const void*, unsigned, unsigned, size_t)
{
}
void audioSample(int16_t, int16_t)
{
}
// Reports all frames as consumed, so the core has no remainder to send again.
size_t audioBatch(const int16_t*, size_t frames)
{
    return frames;
}
void inputPoll()
{
}
int16_t inputState(unsigned, unsigned, unsigned, unsigned)
{
    return 0;
}

} // namespace

HeadlessCore::HeadlessCore() : mFunctions(std::make_unique<RetroCoreFunctions>())
{
    current = this;
}

// Undoes only the steps that succeeded, the game before the core. The instance pointer is cleared
// last because the core may still call environment() while it shuts down.
HeadlessCore::~HeadlessCore()
{
    if (mGameLoaded)
        mFunctions->callFunction<RetroCoreFunctions::UnloadGame, void>();
    if (mInitialised)
        mFunctions->callFunction<RetroCoreFunctions::Deinit, void>();
    mFunctions->forgetFunctions();
    current = nullptr;
}

bool HeadlessCore::load(const QString& path)
{
    mLibrary.setFileName(path);
    if (!mLibrary.load()) {
        mError = mLibrary.errorString();
        return false;
    }
    mFunctions->resolveFunctions(mLibrary);
    // Filled before the environment callback is installed, as a core may ask for its directories
    // from then on.
    mSystemDirectory = QFile::encodeName(QDir::tempPath());
    // libretro requires the environment callback to be set before the core is initialised.
    mFunctions->setCallback<RetroCoreFunctions::SetEnvironment>(&HeadlessCore::environment);
    mFunctions->setCallback<RetroCoreFunctions::SetVideoRefresh>(videoRefresh);
    mFunctions->setCallback<RetroCoreFunctions::SetAudioSample>(audioSample);
    mFunctions->setCallback<RetroCoreFunctions::SetAudioSampleBatch>(audioBatch);
    mFunctions->setCallback<RetroCoreFunctions::SetInputPoll>(inputPoll);
    mFunctions->setCallback<RetroCoreFunctions::SetInputState>(inputState);
    mFunctions->callFunction<RetroCoreFunctions::Init, void>();
    mInitialised = true;
    return true;
}

bool HeadlessCore::loadGame(const QByteArray& image, const QString& fileName)
{
    // The members keep the bytes and the path alive after this call, because the core gets bare
    // pointers to them. The path is only passed on; nothing here opens the file.
    mImage = image;
    mPath = QFile::encodeName(fileName);
    retro_game_info game{};
    game.path = mPath.constData();
    game.data = mImage.constData();
    game.size = static_cast<size_t>(mImage.size());
    mGameLoaded = mFunctions->callFunction<RetroCoreFunctions::LoadGame, bool>(&game);
    if (!mGameLoaded)
        mError = QStringLiteral("the core refused the game");
    return mGameLoaded;
}

void HeadlessCore::runFrame()
{
    mFunctions->callFunction<RetroCoreFunctions::CoreRun, void>();
}

retro_system_info HeadlessCore::systemInfo() const
{
    retro_system_info info{};
    mFunctions->callFunction<RetroCoreFunctions::GetSystemInfo, void>(&info);
    return info;
}

retro_system_av_info HeadlessCore::avInfo() const
{
    retro_system_av_info info{};
    mFunctions->callFunction<RetroCoreFunctions::GetSystemAudioVideoInfo, void>(&info);
    return info;
}

QByteArray HeadlessCore::serializedState() const
{
    const auto size = mFunctions->callFunction<RetroCoreFunctions::GetSerializeSize, size_t>();
    QByteArray state(static_cast<qsizetype>(size), '\0');
    // A size of 0 ends the test before the core is asked to write into an empty buffer.
    if (size == 0 || !mFunctions->callFunction<RetroCoreFunctions::Serialize, bool>(state.data(), size))
        return QByteArray();
    return state;
}

void* HeadlessCore::memory(unsigned id, size_t* size) const
{
    if (size)
        *size = mFunctions->callFunction<RetroCoreFunctions::GetMemorySize, size_t>(id);
    return mFunctions->callFunction<RetroCoreFunctions::GetMemoryData, void*>(id);
}

bool HeadlessCore::environment(unsigned command, void* data)
{
    if (!current)
        return false;
    switch (command) {
    // Any format is accepted without being stored, since frames are dropped.
    case RETRO_ENVIRONMENT_SET_PIXEL_FORMAT:
        return true;
    case RETRO_ENVIRONMENT_GET_CAN_DUPE:
        *static_cast<bool*>(data) = true;
        return true;
    case RETRO_ENVIRONMENT_GET_SYSTEM_DIRECTORY:
    case RETRO_ENVIRONMENT_GET_SAVE_DIRECTORY:
        *static_cast<const char**>(data) = current->mSystemDirectory.constData();
        return true;
    case RETRO_ENVIRONMENT_SET_VARIABLES:
        // Without an options version the cores declare "description; default|other|...".
        for (auto* variable = static_cast<const retro_variable*>(data); variable && variable->key; ++variable) {
            const QByteArray declaration(variable->value ? variable->value : "");
            // For "Speed; normal|fast", start is 5, the values begin at 7 as "normal|fast", and
            // the text before the first bar, "normal", becomes the default.
            const int start = declaration.indexOf("; ");
            const QByteArray values = start < 0 ? QByteArray() : declaration.mid(start + 2);
            current->mDefaults.insert(variable->key, values.left(values.indexOf('|')));
        }
        return true;
    case RETRO_ENVIRONMENT_GET_VARIABLE: {
        auto* variable = static_cast<retro_variable*>(data);
        const auto found = current->mDefaults.constFind(QByteArray(variable->key));
        // The core receives a pointer into the stored map, valid until that option is declared
        // again or the instance goes. An undeclared key yields null and false.
        variable->value = found == current->mDefaults.constEnd() ? nullptr : found->constData();
        return variable->value != nullptr;
    }
    default:
        return false;
    }
}
