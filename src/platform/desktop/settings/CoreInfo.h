#pragma once

#include <QList>
#include <QString>
#include <QUrl>

// One core of a reader's catalogue: the OR of its systems is the supported-platforms mask the host tests before a
// game, and its features say what the program offers with it.
class CoreInfo
{
public:
    enum System : quint8
    {
        GameBoy = 1,
        GameBoyColor = 2,
        GameBoyAdvance = 4,
        SuperNintendo = 8,
        Nintendo64 = 16,
    };

    enum Feature : quint8
    {
        CartridgeAutosave = 1,
        EmulatorSettings = 2,
        Cheats = 4,
        AchievementsSupport = 8,
        Shaders = 16,
        Rumble = 32,
    };

    // The setting holding the build server's base address, and the base when it holds none.
    static const QString DownloadBaseKey;
    static const QString DefaultDownloadBase;

    CoreInfo(const QString& name, const QList<CoreInfo::System>& systems, const QList<CoreInfo::Feature>& features,
             const bool& officiallySupported);

    QString getName() const { return name; }
    QString getPath() const { return path; }
    void setPath(const QString& newPath) { path = newPath; }
    QList<CoreInfo::System> getSystems() const { return systems; }
    QList<CoreInfo::Feature> getFeatures() const { return features; }
    bool isOfficiallySupported() const { return officiallySupported; }
    int getSystemsMask() const;
    bool hasFeature(CoreInfo::Feature feature) const { return features.contains(feature); }

    QUrl getPlatformUrl() const;
    // The choice for a given kernel and processor, as QSysInfo names them.
    QUrl getUrlFor(const QString& kernelType, const QString& cpuArchitecture) const;

private:
    QString name;
    QString path;
    QList<CoreInfo::System> systems;
    QList<CoreInfo::Feature> features;
    QUrl windowsX64Url;
    QUrl macosArm64Url;
    QUrl macosX64Url;
    QUrl linuxArmhfUrl;
    QUrl linuxX64Url;
    bool officiallySupported = false;
};
