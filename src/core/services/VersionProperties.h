#pragma once

#include <QMetaType>
#include <QString>
#include <compare>

namespace VersionProperties {

enum Kind : int
{
    ReaderFirmware = 0,
    CoreFirmware = 1,
    Application = 2,
};

// Braced initialisers: <sys/sysmacros.h> defines function-like major()/minor() macros.
// Versions order by (major, minor, patch) only: a reader's firmware and its core firmware compare as plain numbers.
struct Version
{
    int major = 0;
    int minor = 0;
    int patch = 0;
    int kind = ReaderFirmware;

    constexpr Version() = default;
    constexpr Version(int kind, int major, int minor, int patch) : major{major}, minor{minor}, patch{patch}, kind{kind}
    {
    }

    constexpr bool isLegacyReaderFirmware() const { return kind == ReaderFirmware && major < 9; }

    // Major, minor and patch in decimal joined by dots: the form manifests, logs and notification keys use.
    QString toString() const { return QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(patch); }

    friend constexpr bool operator==(const Version& a, const Version& b)
    {
        return a.major == b.major && a.minor == b.minor && a.patch == b.patch;
    }
    friend constexpr std::strong_ordering operator<=>(const Version& a, const Version& b)
    {
        if (auto c = a.major <=> b.major; c != 0)
            return c;
        if (auto c = a.minor <=> b.minor; c != 0)
            return c;
        return a.patch <=> b.patch;
    }
};

} // namespace VersionProperties

Q_DECLARE_METATYPE(VersionProperties::Version)
