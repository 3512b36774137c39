#pragma once

#include <QList>
#include <QMatrix4x4>
#include <QOpenGLExtraFunctions>
#include <QString>

#include <functional>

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
