/*
 * Asks the current OpenGL context for its version, names and limits and works out which features
 * the game view can count on. readFrom() fills the fields in order: the version comes first,
 * because the support flags are derived from it and the extension text is fetched only if it
 * leaves a question open. missingRequirements() and versionLabel() only read those fields, so they
 * mean something once the fields are filled.
 */
#include "platform/common/GLCapabilities.h"

#include <QDebug>
#include <QOpenGLFunctions>
#include <QRegularExpression>

namespace {

// glGetString can answer null, which becomes an empty string here.
QString glString(QOpenGLFunctions* functions, GLenum name)
{
    const auto* text = reinterpret_cast<const char*>(functions->glGetString(name));
    return text ? QString::fromUtf8(text) : QString();
}

} // namespace

QString GLCapabilities::readFrom(QOpenGLFunctions* functions)
{
    renderer = glString(functions, GL_RENDERER);
    vendor = glString(functions, GL_VENDOR);
    const QString versionText = glString(functions, GL_VERSION);
    if (!readVersionText(versionText)) {
        GLint major = 0;
        GLint minor = 0;
        // These queries exist from OpenGL 3.0 on; an older context leaves both values at 0, which
        // leads to the assumed 2.1 below.
        functions->glGetIntegerv(GL_MAJOR_VERSION, &major);
        functions->glGetIntegerv(GL_MINOR_VERSION, &minor);
        if (major < 1) {
            major = 2;
            minor = 1;
            qWarning() << "Failed to detect OpenGL version - assuming 2.1";
        }
        majorVersion = major;
        minorVersion = minor;
    }
    glslVersion = glString(functions, GL_SHADING_LANGUAGE_VERSION);
    functions->glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
    functions->glGetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &maxTextureUnits);
    // GL_EXTENSIONS is no valid glGetString name in a core profile; it is read only where the version leaves a doubt.
    deriveSupport(needsExtensionText() ? glString(functions, GL_EXTENSIONS) : QString());
    return versionText;
}

bool GLCapabilities::readVersionText(const QString& versionText)
{
    isES = versionText.contains(QLatin1String("ES"));
    static const QRegularExpression pattern(QStringLiteral("([0-9]+)\\.([0-9]+)"));
    // Takes the first pair of numbers joined by a dot, wherever it stands: "4.6.0 Vendor 12.3"
    // gives 4 and 6, and "OpenGL ES 3.2" gives 3 and 2.
    const QRegularExpressionMatch match = pattern.match(versionText);
    if (!match.hasMatch())
        return false;
    majorVersion = match.captured(1).toInt();
    minorVersion = match.captured(2).toInt();
    return true;
}

// Desktop 2.1 answers true, since its version does not promise framebuffer objects; ES 2.0 and
// anything from 3.0 up answer false. Keep the conditions in step with deriveSupport(), which
// receives an empty text when this is false.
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
    // Desktop 2.0 is too low and 2.1 is enough, while ES passes from 2.0 on.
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
