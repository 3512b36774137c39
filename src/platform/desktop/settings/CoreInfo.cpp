/*
 * Describes a core and works out where its archive can be downloaded for each supported platform.
 * The constructor builds the five addresses once from the core's name, and getPlatformUrl later
 * picks one of them for the running system. An empty address means that there is no build to
 * offer.
 */
#include "platform/desktop/settings/CoreInfo.h"

#include "services/WebServicePolicy.h"

#include <QSysInfo>

const QString CoreInfo::DownloadBaseKey = QStringLiteral("vistrel_option:core_download_url");
const QString CoreInfo::DefaultDownloadBase = QStringLiteral("https://buildbot.libretro.com/");

namespace {

// The base comes from the setting or the default; the extension includes the archive's own, such
// as ".so.zip".
QUrl downloadUrl(const QString& pathPiece, const QString& stem, const QString& extension)
{
    return WebServicePolicy::serviceUrl(CoreInfo::DownloadBaseKey, CoreInfo::DefaultDownloadBase,
                                        QStringLiteral("/nightly/") + pathPiece + stem + extension);
}

} // namespace

CoreInfo::CoreInfo(const QString& name, const QList<CoreInfo::System>& systems,
                   const QList<CoreInfo::Feature>& features, const bool& officiallySupported)
    : name(name), systems(systems), features(features), officiallySupported(officiallySupported)
{
    // For "mgba" the stem is "mgba_libretro", and the Linux x86_64 path becomes
    // "/nightly/linux/x86_64/latest/mgba_libretro.so.zip".
    const QString stem = QStringLiteral("%1_libretro").arg(name);
    windowsX64Url = downloadUrl(QStringLiteral("windows/x86_64/latest/"), stem, QStringLiteral(".dll.zip"));
    macosArm64Url = downloadUrl(QStringLiteral("apple/osx/arm64/latest/"), stem, QStringLiteral(".dylib.zip"));
    macosX64Url = downloadUrl(QStringLiteral("apple/osx/x86_64/latest/"), stem, QStringLiteral(".dylib.zip"));
    linuxArmhfUrl = downloadUrl(QStringLiteral("linux/armhf/latest/"), stem, QStringLiteral(".so.zip"));
    linuxX64Url = downloadUrl(QStringLiteral("linux/x86_64/latest/"), stem, QStringLiteral(".so.zip"));
}

// The flags are distinct bits, so a repeated system changes nothing and an empty list gives 0.
int CoreInfo::getSystemsMask() const
{
    int mask = 0;
    for (const CoreInfo::System system : systems)
        mask |= system;
    return mask;
}

QUrl CoreInfo::getPlatformUrl() const
{
    return getUrlFor(QSysInfo::kernelType(), QSysInfo::currentCpuArchitecture());
}

// Both names are compared in lower case. On Linux "arm" gets the armhf build, while "arm64"
// contains "64" as well and gets an empty address.
QUrl CoreInfo::getUrlFor(const QString& kernelType, const QString& cpuArchitecture) const
{
    const QString kernel = kernelType.toLower();
    const QString cpu = cpuArchitecture.toLower();
    if (kernel == QLatin1String("winnt"))
        return windowsX64Url;
    if (kernel == QLatin1String("darwin"))
        return cpu.contains(QLatin1String("arm")) ? macosArm64Url : macosX64Url;
    if (kernel == QLatin1String("linux")) {
        // The armhf build is a 32-bit library, which a 64-bit program cannot load.
        if (cpu.contains(QLatin1String("arm")))
            return cpu.contains(QLatin1String("64")) ? QUrl() : linuxArmhfUrl;
        return linuxX64Url;
    }
    return QUrl();
}
