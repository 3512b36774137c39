#pragma once

#include <QSize>
#include <QString>
#include <QVariantMap>

#include <optional>

// Describes the machine and this build in the run log at start, and hands the same facts to the crash reporter.
class EnvironmentReport
{
public:
    // The primary screen, filled in by the caller: the back end knows nothing of screens.
    struct Display
    {
        QString name;
        QSize size;
        qreal devicePixelRatio = 1.0;
    };

    static void run(const std::optional<Display>& display);

    // The stored options that may travel with a crash report: only the option prefixes, never anything that could
    // hold a secret, never empty values.
    static QVariantMap settingsContext();

    // versionNumber = major * 1000000 + minor * 1000 + patch
    static QString sdlVersionText(int versionNumber);
    static int sdlVersionNumber();
};
