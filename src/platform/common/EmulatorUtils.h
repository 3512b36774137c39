#pragma once

#include <QList>
#include <QMatrix4x4>
#include <QOpenGLExtraFunctions>
#include <QString>

#include <cstddef>
#include <functional>

// Runs one OpenGL call; outside a FramePath scope, or with diagnostics on, through withErrorCheck under the
// description (a literal or a QString, built only when the call is checked) and the call site.
#define GL_STEP(description, ...)                                                                                      \
    (EmulatorUtils::checksEachStep()                                                                                   \
         ? EmulatorUtils::withErrorCheck([&] { __VA_ARGS__; }, EmulatorUtils::stepText(description), __FILE__,         \
                                         __LINE__)                                                                     \
         : ((void)[&] { __VA_ARGS__; }(), true))

// Small OpenGL helpers shared by the game view and the shader pipeline. Every function is static and works on the
// context current on the calling thread.
class EmulatorUtils : public QOpenGLExtraFunctions
{
public:
    // A driver that keeps reporting an error (a lost context) must not hold a drain loop forever.
    static constexpr int MaxPendingErrors = 32;
    // Presets and pass sources are untrusted: a preset may name a device, a pipe or a huge file.
    static constexpr qint64 MaxShaderFileBytes = 1024 * 1024;
    static constexpr qint64 MaxImageFileBytes = 64 * 1024 * 1024;

    void initialize();

    // Each glGetError waits for the driver; drawing a frame took two hundred of them. Inside this scope GL_STEP
    // only runs its call and the scope checks once at its end, unless diagnostics are on. Set-up paths (texture,
    // framebuffer and program creation) stay outside it: their errors decide fall-backs. Nests; GUI thread.
    class FramePath
    {
    public:
        explicit FramePath(const char* description);
        ~FramePath();
        FramePath(const FramePath&) = delete;
        FramePath& operator=(const FramePath&) = delete;

    private:
        const char* m_description;
    };

    // Diagnostics start on when the environment variable "VISTREL_GL_DEBUG" is set to a non-empty value.
    static bool glDiagnostics();
    static void setGLDiagnostics(bool enabled);
    static bool checksEachStep();
    template <std::size_t N> static QString stepText(const char (&text)[N])
    {
        return QString::fromLatin1(text, qsizetype(N) - 1);
    }
    static QString stepText(const QString& text) { return text; }

    // errors, when given, receives the step's errors in the order the driver reported them.
    static bool withErrorCheck(const std::function<void()>& call, const QString& description, const char* file,
                               int line, QList<GLenum>* errors = nullptr);
    static void checkGLError(const QString& description, const char* file, int line);
    static QString getGLErrorString(GLenum error);
    static QMatrix4x4 createOrthoMatrix(float left, float right, float bottom, float top);
    static int nextPowerOfTwo(int value);
    static bool validateFrameDimensions(int width, int height);
    static bool isFileReadable(const QString& path);
    static GLuint compileShader(GLenum type, const QString& source, const QString& name);
    static QString getGLSLVersion();
    // The version number of a GL_SHADING_LANGUAGE_VERSION string, "120" when it does not start with one.
    static QString glslVersionFromString(const QString& versionString);

    // Reads errors from readError until it answers GL_NO_ERROR, at most MaxPendingErrors of them.
    static QList<GLenum> readPendingErrors(const std::function<GLenum()>& readError);
    // Logs errors[0] under lead with the step's place, and every further one as an additional error.
    static void reportErrors(const char* lead, const QString& description, const char* file, int line,
                             const QList<GLenum>& errors);

    // A regular file (not a device, pipe or folder) of at most maxBytes that can be read.
    static bool isRegularFileWithin(const QString& path, qint64 maxBytes);
    // Reads a whole regular file of at most maxBytes; never blocks on a pipe or device.
    static bool readBoundedFile(const QString& path, qint64 maxBytes, QByteArray& contents);
};
