/*
 * Collects helpers for OpenGL error reporting, shader compilation, small size calculations and
 * bounded file reads. Error checks fetch the functions of the calling thread's current context,
 * read the pending errors into a list and log them with the caller's file and line. A FramePath
 * object replaces checks after each step with one check when the outermost scope ends, unless
 * diagnostics are on. The scope depth is kept per thread, while the diagnostics flag is shared by
 * the whole process.
 */
#include "platform/common/EmulatorUtils.h"

#include "services/util.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QOpenGLContext>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Logs the failure itself and returns null, so callers just leave. The two texts tell a missing
// context from missing functions.
QOpenGLFunctions* currentFunctions(const char* noContext, const char* noFunctions, const QString& description,
                                   const char* file, int line)
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!context) {
        qWarning() << noContext << description << "in" << file << "line" << line;
        return nullptr;
    }
    QOpenGLFunctions* functions = context->functions();
    if (!functions)
        qWarning() << noFunctions << description << "in" << file << "line" << line;
    return functions;
}

bool& diagnosticsFlag()
{
    // The environment is read once, at the first call; later changes to it have no effect. A value
    // of "0" still turns diagnostics on, as only emptiness is tested.
    static bool enabled = !qEnvironmentVariableIsEmpty("VISTREL_GL_DEBUG");
    return enabled;
}

// Per thread, because a context is current on one thread at a time.
thread_local int framePathDepth = 0;

bool isResourcePath(const QString& path)
{
    // Qt resources such as ":/a.txt" are not files on disk, so the POSIX calls below cannot find
    // them.
    return path.startsWith(QLatin1Char(':'));
}

} // namespace

void EmulatorUtils::initialize()
{
    // Needs a current context. The helpers below ask the context for its functions and do not rely
    // on this call.
    initializeOpenGLFunctions();
}

EmulatorUtils::FramePath::FramePath(const char* description) : m_description(description)
{
    // The increment must stand first: with the operands swapped, diagnostics would skip it and the
    // destructor's decrement would take the depth to -1.
    if (framePathDepth++ > 0 || glDiagnostics())
        return;
    if (QOpenGLContext* context = QOpenGLContext::currentContext())
        readPendingErrors([f = context->functions()] { return f->glGetError(); });
}

EmulatorUtils::FramePath::~FramePath()
{
    // Nested scopes go from 2 to 1 and leave; the outermost goes from 1 to 0 and checks.
    if (--framePathDepth > 0 || glDiagnostics() || !QOpenGLContext::currentContext())
        return;
    checkGLError(QLatin1String(m_description), __FILE__, __LINE__);
}

bool EmulatorUtils::glDiagnostics()
{
    return diagnosticsFlag();
}

void EmulatorUtils::setGLDiagnostics(bool enabled)
{
    diagnosticsFlag() = enabled;
}

bool EmulatorUtils::checksEachStep()
{
    // False inside a FramePath with diagnostics off, where the scope's closing check covers the
    // steps.
    return framePathDepth == 0 || diagnosticsFlag();
}

QList<GLenum> EmulatorUtils::readPendingErrors(const std::function<GLenum()>& readError)
{
    QList<GLenum> errors;
    // GL can hold several error flags, hence the loop. The cap ends it when glGetError keeps
    // returning an error, as it may after a context is lost.
    while (errors.size() < MaxPendingErrors) {
        const GLenum error = readError();
        if (error == GL_NO_ERROR)
            break;
        errors.append(error);
    }
    return errors;
}

void EmulatorUtils::reportErrors(const char* lead, const QString& description, const char* file, int line,
                                 const QList<GLenum>& errors)
{
    if (errors.isEmpty())
        return;
    qWarning() << lead << description << "in" << file << "line" << line << ":" << getGLErrorString(errors.first());
    for (qsizetype i = 1; i < errors.size(); ++i)
        qWarning() << "Additional OpenGL error:" << getGLErrorString(errors.at(i));
}

// False means either that GL raised errors or that no functions were available; in the latter case
// the call is not run and the errors list stays untouched.
bool EmulatorUtils::withErrorCheck(const std::function<void()>& call, const QString& description, const char* file,
                                   int line, QList<GLenum>* errors)
{
    QOpenGLFunctions* f = currentFunctions("No OpenGL context available for operation at",
                                           "Could not get OpenGL functions at", description, file, line);
    if (!f)
        return false;
    const auto readError = [f] { return f->glGetError(); };
    // Clears older errors so they are not blamed on this call.
    readPendingErrors(readError);
    call();
    const QList<GLenum> raised = readPendingErrors(readError);
    if (errors)
        *errors = raised;
    if (raised.isEmpty())
        return true;
    reportErrors("OpenGL error during", description, file, line, raised);
    return false;
}

// Nothing is cleared beforehand, so an error reported here may come from an earlier GL call than
// the described one.
void EmulatorUtils::checkGLError(const QString& description, const char* file, int line)
{
    QOpenGLFunctions* f =
        currentFunctions("No OpenGL context available for error checking at",
                         "Could not get OpenGL functions for error checking at", description, file, line);
    if (!f)
        return;
    reportErrors("OpenGL error at", description, file, line, readPendingErrors([f] { return f->glGetError(); }));
}

QString EmulatorUtils::getGLErrorString(GLenum error)
{
    switch (error) {
    case GL_INVALID_ENUM:
        return QStringLiteral("GL_INVALID_ENUM: An unacceptable value has been specified for an enumerated argument");
    case GL_INVALID_VALUE:
        return QStringLiteral("GL_INVALID_VALUE: A numeric argument is out of range");
    case GL_INVALID_OPERATION:
        return QStringLiteral("GL_INVALID_OPERATION: The specified operation is not allowed in the current state");
    // Written as numbers because the OpenGL ES 2 headers have no names for the stack errors.
    case 0x0503:
        return QStringLiteral("GL_STACK_OVERFLOW: An operation would cause an internal stack to overflow");
    case 0x0504:
        return QStringLiteral("GL_STACK_UNDERFLOW: An operation would cause an internal stack to underflow");
    case GL_OUT_OF_MEMORY:
        return QStringLiteral("GL_OUT_OF_MEMORY: There is not enough memory left to execute the command");
    case GL_INVALID_FRAMEBUFFER_OPERATION:
        return QStringLiteral("GL_INVALID_FRAMEBUFFER_OPERATION: The framebuffer object is not complete");
    default:
        // The code is printed in decimal: 0x0507 appears as 1287.
        return QStringLiteral("Unknown error code: %1").arg(error);
    }
}

QMatrix4x4 EmulatorUtils::createOrthoMatrix(float left, float right, float bottom, float top)
{
    QMatrix4x4 matrix;
    // Passing bottom and top in swapped order flips the image. If two opposite edges are equal,
    // ortho does nothing and the identity matrix is returned.
    matrix.ortho(left, right, bottom, top, -1.0f, 1.0f);
    return matrix;
}

int EmulatorUtils::nextPowerOfTwo(int value)
{
    if (value <= 1)
        return 1;
    int power = 1;
    // 300 gives 512 and 256 stays 256. The cap stops the shift before the sign bit, so values
    // above 1073741824 yield 1073741824.
    while (power < value && power < (1 << 30))
        power <<= 1;
    return power;
}

bool EmulatorUtils::validateFrameDimensions(int width, int height)
{
    if (width > 0 && height > 0)
        return true;
    qWarning() << "Invalid frame dimensions:" << width << "x" << height;
    return false;
}

bool EmulatorUtils::isFileReadable(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    // Directories pass too; isRegularFileWithin also tests type and size.
    return info.exists() && info.isReadable();
}

// The caller owns the returned shader. On failure the result is 0 and no shader object remains.
GLuint EmulatorUtils::compileShader(GLenum type, const QString& source, const QString& name)
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!context) {
        qCritical() << "No OpenGL context available for shader compilation:" << name;
        return 0;
    }
    QOpenGLFunctions* f = context->functions();
    const GLuint shader = f->glCreateShader(type);
    if (shader == 0) {
        qCritical() << "Failed to create shader object for:" << name;
        return 0;
    }
    // The byte array must live until glShaderSource has copied the text that the pointer refers
    // to.
    const QByteArray utf8 = source.toUtf8();
    const char* text = utf8.constData();
    const GLint length = static_cast<GLint>(utf8.size());
    f->glShaderSource(shader, 1, &text, &length);
    f->glCompileShader(shader);
    GLint status = GL_FALSE;
    f->glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
    if (status == GL_TRUE)
        return shader;
    GLint logLength = 0;
    f->glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &logLength);
    if (logLength < 1) {
        qCritical() << "Shader compilation failed for:" << name << "(no error log available)";
    } else {
        // The reported length includes the terminating zero, so the buffer has room for it and
        // constData ends there.
        QByteArray log(logLength, '\0');
        f->glGetShaderInfoLog(shader, logLength, nullptr, log.data());
        qCritical() << "Shader compilation failed for:" << name << "\nError:" << QString::fromUtf8(log.constData());
    }
    f->glDeleteShader(shader);
    return 0;
}

QString EmulatorUtils::getGLSLVersion()
{
    const QString fallback = QStringLiteral("120");
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!context) {
        qWarning() << "Cannot retrieve current OpenGL context.";
        return fallback;
    }
    const auto* raw = reinterpret_cast<const char*>(context->functions()->glGetString(GL_SHADING_LANGUAGE_VERSION));
    if (!raw) {
        qWarning() << "Unable to get GLSL version, falling back to 1.20";
        return fallback;
    }
    return glslVersionFromString(QString::fromLatin1(raw));
}

QString EmulatorUtils::glslVersionFromString(const QString& versionString)
{
    // "4.60 NVIDIA" becomes "4.60", then "460". A text starting with "OpenGL ES" yields "OpenGL",
    // fails toInt and ends at 120.
    QString number = versionString.section(QLatin1Char(' '), 0, 0);
    number.remove(QLatin1Char('.'));
    bool ok = false;
    const int version = number.toInt(&ok, 10);
    // The lowest version accepted is 110; "4.5" becomes 45 and falls back to 120.
    if (ok && version > 109)
        return number;
    qWarning() << "Invalid GLSL version detected:" << versionString << "- using 1.20 instead";
    return QStringLiteral("120");
}

bool EmulatorUtils::isRegularFileWithin(const QString& path, qint64 maxBytes)
{
    if (path.isEmpty())
        return false;
    if (isResourcePath(path)) {
        const QFileInfo info(path);
        return info.isFile() && info.size() <= maxBytes;
    }
    struct stat status
    {
    };
    // stat follows symbolic links, so a link is judged by its target.
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return false;
    // The type test turns away directories, devices and pipes, whose opening could block. A size
    // equal to maxBytes passes.
    return S_ISREG(status.st_mode) && status.st_size <= maxBytes && ::access(QFile::encodeName(path), R_OK) == 0;
}

bool EmulatorUtils::readBoundedFile(const QString& path, qint64 maxBytes, QByteArray& contents)
{
    // Cleared first, so an empty path or a refused resource leaves no old data behind.
    contents.clear();
    if (path.isEmpty())
        return false;
    if (isResourcePath(path)) {
        QFile file(path);
        // The size is tested before opening, so an oversized resource is not read.
        if (!isRegularFileWithin(path, maxBytes) || !file.open(QIODevice::ReadOnly))
            return false;
        contents = file.readAll();
        return true;
    }
    // The helper's error text stays here; callers get just the result.
    QString error;
    return util::readRegularFile(path, maxBytes, contents, error);
}
