#include "platform/common/GLCapabilities.h"

#include <QRegularExpression>

bool GLCapabilities::readVersionText(const QString& versionText)
{
    isES = versionText.contains(QLatin1String("ES"));
    static const QRegularExpression pattern(QStringLiteral("([0-9]+)\\.([0-9]+)"));
    const QRegularExpressionMatch match = pattern.match(versionText);
    if (!match.hasMatch())
        return false;
    majorVersion = match.captured(1).toInt();
    minorVersion = match.captured(2).toInt();
    return true;
}

bool GLCapabilities::needsExtensionText() const
{
    const bool npotByVersion = majorVersion >= 2;
    const bool fboByVersion = majorVersion > 2 || (isES && majorVersion == 2);
    return !npotByVersion || !fboByVersion;
}

void GLCapabilities::deriveSupport(const QString& extensions)
{
    npotSupported = majorVersion >= 2 || extensions.contains(QLatin1String("GL_ARB_texture_non_power_of_two"));
    fboSupported = majorVersion > 2 || (isES && majorVersion == 2) ||
                   extensions.contains(QLatin1String("GL_ARB_framebuffer_object"));
}

QString GLCapabilities::missingRequirements() const
{
    QString missing;
    const bool versionTooLow = isES ? majorVersion < 2 : (majorVersion < 2 || (majorVersion == 2 && minorVersion < 1));
    if (versionTooLow)
        missing += QStringLiteral("- OpenGL 2.1+ or OpenGL ES 2.0+\n");
    if (!fboSupported)
        missing += QStringLiteral("- Framebuffer support\n");
    return missing;
}

QString GLCapabilities::versionLabel() const
{
    return QStringLiteral("%1.%2%3").arg(majorVersion).arg(minorVersion).arg(isES ? QStringLiteral(" ES") : QString());
}
