/*
 * Turns the core chosen in the settings into a loaded library, with the built-in core as fallback,
 * and keeps a core that died in retro_init from being started again. load() settles the path,
 * opens it through loadLibrary() and fills the function table; initialize() is a separate step
 * after it and relies on the path load() stored. The guard lives in two settings: initialize()
 * keeps a running mark around retro_init, and the next load() turns a leftover mark into a failed
 * record.
 */
#include "emulation/CoreLoader.h"

#include "device/PlatformCode.h"
#include "emulation/CoreLibrary.h"
#include "emulation/RetroCoreCallbacks.h"
#include "emulation/RetroCoreFunctions.h"
#include "services/CrashReporter.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>
#include <QStringList>

CoreLoader::CoreLoader(CoreLibrary* library, RetroCoreFunctions* functions)
    : mCoreLibrary(library), mFunctions(functions)
{
}

bool CoreLoader::load(VidPidPairs::Pid productId)
{
    SettingsStore* settings = SettingsStore::instance();
    const QString builtIn = mCoreLibrary->getByType(productId);
    // Read at once, because CoreLibrary keeps only the error of its latest request.
    const QString builtInError = mCoreLibrary->lastError();
    QString chosen = settings->getValue(SettingsKeys::activeEmulationCoreKey(productId), builtIn).toString();
    if (chosen.isEmpty())
        chosen = builtIn;

    // A mark left from the last run names a core that never came back from retro_init (it crashed or hung): it is
    // not started again while it stays the choice, or the program would go down at every start.
    const QString interrupted = settings->getValue(SettingsKeys::EMULATION_CORE_INIT_RUNNING, QString()).toString();
    // The leftover mark is used up here and becomes the lasting failed record. The built-in core
    // is not recorded, and the refusal below passes over it too, so it is tried again.
    if (!interrupted.isEmpty()) {
        settings->remove(SettingsKeys::EMULATION_CORE_INIT_RUNNING);
        if (interrupted != builtIn)
            settings->setValue(SettingsKeys::EMULATION_CORE_INIT_FAILED, interrupted);
    }
    // Read after the step above, so a mark converted just now already counts in this load.
    // Choosing another core drops the record: once A has failed and a load has run with B chosen,
    // choosing A again starts it anew.
    const QString initFailed = settings->getValue(SettingsKeys::EMULATION_CORE_INIT_FAILED, QString()).toString();
    if (!initFailed.isEmpty() && initFailed != chosen)
        settings->remove(SettingsKeys::EMULATION_CORE_INIT_FAILED);

    const QString chosenName = QDir::toNativeSeparators(chosen);
    QString chosenProblem;
    QString path = chosen;
    if (path != builtIn) {
        const QFileInfo info(path);
        if (!initFailed.isEmpty() && initFailed == chosen) {
            qCritical() << "The core" << chosen << "did not return from retro_init in an earlier run; not starting it";
            chosenProblem = tr("The core %1 crashed or stopped responding while it was starting.").arg(chosenName);
        } else if (info.exists() && !info.isFile()) {
            qCritical() << "The chosen core" << chosen << "is not a regular file";
            chosenProblem = tr("The core %1 is not a file.").arg(chosenName);
        }
        // A path that does not exist gives no message here: the built-in core takes over and the
        // fallback reason stays empty.
        if (!chosenProblem.isEmpty() || !info.isFile())
            path = builtIn;
    }

    bool loaded = loadLibrary(path);
    if (!loaded && path != builtIn) {
        // Built before the second attempt, which would replace the error text mLibrary holds for
        // the chosen core.
        chosenProblem = tr("The core %1 could not be loaded: %2").arg(chosenName, mLibrary.errorString());
        path = builtIn;
        loaded = loadLibrary(path);
    }
    mFallbackReason = chosenProblem.isEmpty()
                          ? QString()
                          : chosenProblem + QLatin1Char(' ') + tr("The built-in core is used instead.");
    if (!loaded) {
        QStringList reasons;
        if (!chosenProblem.isEmpty())
            reasons << chosenProblem;
        // An empty built-in path makes loadLibrary() return before it touches mLibrary, whose
        // error text could then still be about the chosen core, so the reason from CoreLibrary
        // goes first.
        if (!builtInError.isEmpty())
            reasons << builtInError;
        else if (!builtIn.isEmpty())
            reasons << tr("The built-in core could not be loaded: %1").arg(mLibrary.errorString());
        setFailure(reasons.isEmpty() ? tr("No core is chosen for this reader.") : reasons.join(QLatin1Char(' ')));
        return false;
    }
    // Set on success only: after a failed load these three still describe the core loaded before.
    mPath = path;
    mBuiltInLoaded = path == builtIn;
    mProductId = productId;
    setFailure(QString());
    mFunctions->resolveFunctions(mLibrary);
    RetroCoreCallbacks::installFrontEndCallbacks(*mFunctions);
    CrashReporter::addInfoBreadcrumb(QStringLiteral("core"), QStringLiteral("Libretro core loaded"),
                                     {{QStringLiteral("path"), path}});
    CrashReporter::setTag(QStringLiteral("core"), QFileInfo(path).baseName());
    return true;
}

void CoreLoader::initialize()
{
    SettingsStore* settings = SettingsStore::instance();
    // On disk before the call: a core that takes the process down with it leaves the mark for the next start.
    settings->setValue(SettingsKeys::EMULATION_CORE_INIT_RUNNING, mPath);
    settings->sync();
    mFunctions->callFunction<RetroCoreFunctions::Init, void>();
    // Cleared as soon as retro_init returns, so a crash later in the run is not blamed on the
    // start of the core.
    settings->remove(SettingsKeys::EMULATION_CORE_INIT_RUNNING);
    settings->sync();
}

bool CoreLoader::loadLibrary(const QString& path)
{
    // A FIFO or device in place of a library would block the loader's open for good.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    qDebug() << "Loading core" << path;
    mLibrary.setFileName(path);
    if (mLibrary.load())
        return true;
    const bool exists = QFile::exists(path);
    qCritical() << "Failed to load core" << path;
    qCritical() << "QFile::exists" << exists;
    qCritical() << "QLibrary::errorString" << mLibrary.errorString();
    CrashReporter::addErrorBreadcrumb(QStringLiteral("core"), QStringLiteral("Failed to load libretro core"),
                                      {{QStringLiteral("path"), path},
                                       {QStringLiteral("exists"), exists ? "true" : "false"},
                                       {QStringLiteral("error"), mLibrary.errorString()}});
    return false;
}

bool CoreLoader::release()
{
    // The entry points go first, as they point into code that unload() may unmap.
    mFunctions->forgetFunctions();
    return mLibrary.unload();
}

QString CoreLoader::failure() const
{
    const QMutexLocker locker(&mFailureLock);
    return mFailure;
}

void CoreLoader::setFailure(const QString& reason)
{
    const QMutexLocker locker(&mFailureLock);
    mFailure = reason;
}

unsigned CoreLoader::supportedPlatforms(VidPidPairs::Pid activeProductId) const
{
    // What the core selector stores for the chosen core; without a choice, or when the built-in core stands in for
    // a chosen one that could not run, the built-in core's own systems.
    if (mBuiltInLoaded && !mFallbackReason.isEmpty())
        return CoreLibrary::builtInPlatforms(activeProductId);
    SettingsStore* settings = SettingsStore::instance();
    const QString key = SettingsKeys::activeEmulationCoreSupportedPlatformsKey(activeProductId);
    if (settings->contains(key))
        return settings->getValue(key, 0).toUInt();
    // With nothing stored, a core other than the built-in one gets 0, which isPlatformSupported()
    // turns down for any platform.
    return mBuiltInLoaded ? CoreLibrary::builtInPlatforms(activeProductId) : 0;
}

// A code not listed gives 0, so no mask of supported systems can match it. Gb covers two bits, the
// others one each.
unsigned CoreLoader::platformMask(int platformCode)
{
    switch (static_cast<PlatformCode>(platformCode)) {
    case PlatformCode::Gb:
        return 3;
    case PlatformCode::Gba:
        return 4;
    case PlatformCode::Snes:
        return 8;
    case PlatformCode::N64:
        return 16;
    default:
        return 0;
    }
}

// One shared bit is enough: with supportedPlatforms 2, Gb passes since 3 & 2 is 2, while Gba fails
// since 4 & 2 is 0.
bool CoreLoader::isPlatformSupported(int platformCode, unsigned supportedPlatforms)
{
    return (platformMask(platformCode) & supportedPlatforms) != 0;
}
