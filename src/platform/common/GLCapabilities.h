#pragma once

#include <QString>
#include <QtGlobal>

class QOpenGLFunctions;

enum class ShaderComplexity : quint8
{
    Low = 0,
    Medium = 1,
    High = 2,
};

// What the graphics driver offers, as the game view detects it when its context is made.
struct GLCapabilities
{
    int majorVersion = 0;
    int minorVersion = 0;
    bool isES = false;
    int maxTextureSize = 0;
    bool npotSupported = false;
    bool fboSupported = false;
    int maxTextureUnits = 0;
    QString glslVersion;
    QString renderer;
    QString vendor;

    // Everything above from the context current with `functions`; answers its GL_VERSION text.
    QString readFrom(QOpenGLFunctions* functions);
    // The first "major.minor" of a GL_VERSION text; false when it holds none.
    bool readVersionText(const QString& versionText);
    // From the version, and from the extension text only where the version does not settle it.
    void deriveSupport(const QString& extensions);
    bool needsExtensionText() const;
    // One "- ...\n" line per unmet minimum; empty when the driver is good enough.
    QString missingRequirements() const;
    QString versionLabel() const;
};
