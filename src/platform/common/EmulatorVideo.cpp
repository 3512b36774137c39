/*
 * Keeps the texture that holds the game picture and wraps it in a framebuffer, so one texture
 * serves both uploaded frames and frames drawn with OpenGL. setPixelFormat() records how the
 * core's pixels are laid out, configureVideo() then builds the texture and the framebuffer, and
 * videoRefresh() copies each software frame in. The format fields, the texture name and the
 * texture size are the state these steps share, so the texture has to exist before the framebuffer
 * and before an upload. All OpenGL work here needs a context current on the calling thread.
 */
#include "platform/common/EmulatorVideo.h"

#include "platform/common/EmulatorUtils.h"

#include <QDebug>
#include <QOpenGLContext>

#include <algorithm>
#include <climits>

namespace {

constexpr GLenum BGRA = 0x80E1;
constexpr GLenum UnsignedShort1555Rev = 0x8366;
constexpr GLenum UnsignedInt8888Rev = 0x8367;
constexpr GLenum UnsignedShort565 = 0x8363;
constexpr GLenum Rgb8 = 0x8051;
constexpr GLenum DepthComponent24 = 0x81A6;
constexpr GLenum Depth24Stencil8 = 0x88F0;
constexpr GLenum DepthStencilAttachment = 0x821A;
constexpr GLenum FramebufferUndefined = 0x8219;
constexpr GLenum UnpackRowLength = 0x0CF2;

bool hasValidContext()
{
    QOpenGLContext* context = QOpenGLContext::currentContext();
    return context && context->isValid();
}

// Gives the reset and destroy hooks something callable, so neither pointer in hardwareRender stays
// null after configureVideo().
void contextCallbackNoop()
{
}

} // namespace

// Deletes the OpenGL names only while a context is current, because the delete calls have nothing
// to act on without one.
EmulatorVideo::~EmulatorVideo()
{
    if (!QOpenGLContext::currentContext())
        return;
    if (gameTexture != 0)
        GL_STEP("delete texture in destructor", glDeleteTextures(1, &gameTexture));
    deleteFramebuffer();
}

// Sets the type, format and byte size together, since videoRefresh() relies on all three matching.
// A rejected format returns false and leaves the previous three values in force.
bool EmulatorVideo::setPixelFormat(retro_pixel_format format)
{
    qInfo() << "Setting pixel format:" << int(format);
    switch (format) {
    case RETRO_PIXEL_FORMAT_0RGB1555:
        // The reversed 1555 type with BGRA reads each pixel as one 16-bit word with blue in the
        // lowest five bits and red in bits 10 to 14, which is the 0RGB1555 layout.
        pixelType = UnsignedShort1555Rev;
        pixelFormat = BGRA;
        bytesPerPixel = 2;
        qInfo() << "Using RETRO_PIXEL_FORMAT_0RGB1555";
        return true;
    case RETRO_PIXEL_FORMAT_XRGB8888:
        // Read as one 32-bit word, blue is the lowest byte: 0x00FF0000 is pure red. The top byte
        // lands in the alpha position, which an RGB texture does not store.
        pixelType = UnsignedInt8888Rev;
        pixelFormat = BGRA;
        bytesPerPixel = 4;
        qInfo() << "Using RETRO_PIXEL_FORMAT_XRGB8888";
        return true;
    case RETRO_PIXEL_FORMAT_RGB565:
        pixelType = UnsignedShort565;
        pixelFormat = GL_RGB;
        bytesPerPixel = 2;
        qInfo() << "Using RETRO_PIXEL_FORMAT_RGB565";
        return true;
    case RETRO_PIXEL_FORMAT_UNKNOWN:
        qCritical() << "RETRO_PIXEL_FORMAT_UNKNOWN is not a valid pixel format";
        return false;
    }
    qCritical() << "Unsupported pixel format:" << int(format);
    return false;
}

// Builds everything for a newly loaded game: version, format, texture, then framebuffer. The order
// matters, because createTexture() reads the version and the format, and initFramebuffer() needs
// the finished texture. The first failing step returns false.
bool EmulatorVideo::configureVideo(const retro_system_av_info& av)
{
    const retro_game_geometry& geometry = av.geometry;
    // The sizes are unsigned, so they are capped at INT_MAX before the cast; a larger value could
    // otherwise turn negative.
    if (!EmulatorUtils::validateFrameDimensions(int(std::min<unsigned>(geometry.max_width, INT_MAX)),
                                                int(std::min<unsigned>(geometry.max_height, INT_MAX)))) {
        qCritical() << "Invalid game geometry dimensions";
        return false;
    }
    // Clears errors left by earlier OpenGL work, so they are not blamed on the steps below.
    EmulatorUtils::readPendingErrors([this] { return glGetError(); });

    int major = 2;
    int minor = 1;
    const auto* versionText = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // Only the text before the first space is split at the dots: "4.6.0 Vendor" gives "4", "6" and
    // "0", so major is 4 and minor 6. A null text, or a first word without a dot, keeps the 2.1
    // set above.
    const QStringList parts =
        QString::fromLatin1(versionText ? versionText : "").section(QLatin1Char(' '), 0, 0).split(QLatin1Char('.'));
    if (parts.size() >= 2) {
        major = parts.at(0).toInt();
        minor = parts.at(1).toInt();
    }
    qInfo() << "Using OpenGL" << major << "." << minor;
    // This also steers createTexture(), which picks its internal format from version_major.
    hardwareRender.version_major = unsigned(major);
    hardwareRender.version_minor = unsigned(minor);
    hardwareRender.context_reset = contextCallbackNoop;
    hardwareRender.context_destroy = contextCallbackNoop;

    // createTexture() overwrites gameTexture with a new name, so the old texture must be deleted
    // first or its name would be lost.
    if (gameTexture != 0) {
        GL_STEP("unbind texture", glBindTexture(GL_TEXTURE_2D, 0));
        GL_STEP("delete old texture", glDeleteTextures(1, &gameTexture));
        gameTexture = 0;
    }
    // A zero type means no format was chosen yet. One must be set before the texture is created,
    // because glTexImage2D takes the format and type even without pixel data.
    if (pixelType == 0)
        setPixelFormat(RETRO_PIXEL_FORMAT_0RGB1555);

    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (maxSize <= 0)
        maxSize = 4096;
    const int width = int(std::min<unsigned>(geometry.max_width, unsigned(maxSize)));
    const int height = int(std::min<unsigned>(geometry.max_height, unsigned(maxSize)));
    if (!createTexture(width, height)) {
        qCritical() << "Failed to create game texture";
        return false;
    }
    if (!initFramebuffer(width, height)) {
        qCritical() << "Failed to create framebuffer";
        return false;
    }
    // The texture is sized for the largest picture the core announces, while these hold the base
    // size that is shown at first. videoRefresh() updates them when a frame arrives in another
    // size.
    frameWidth = int(std::min<unsigned>(geometry.base_width, INT_MAX));
    frameHeight = int(std::min<unsigned>(geometry.base_height, INT_MAX));
    qInfo() << "Video configured with texture:" << textureWidth << "x" << textureHeight
            << ", clip region:" << frameWidth << "x" << frameHeight;
    return true;
}

// Allocates an empty texture by trying up to three sizes until the driver accepts one, so
// textureWidth and textureHeight can differ from the size asked for. The caller must have released
// any earlier gameTexture.
bool EmulatorVideo::createTexture(GLsizei width, GLsizei height)
{
    if (!EmulatorUtils::validateFrameDimensions(width, height)) {
        qWarning() << "Invalid frame dimensions in createTexture:" << width << "x" << height;
        return false;
    }
    if (!hasValidContext()) {
        qWarning() << "No valid OpenGL context in createTexture";
        return false;
    }
    GL_STEP("generate texture", glGenTextures(1, &gameTexture));
    if (gameTexture == 0) {
        qWarning() << "Failed to generate texture ID";
        return false;
    }
    GL_STEP("bind texture", glBindTexture(GL_TEXTURE_2D, gameTexture));
    GL_STEP("set min filter", glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST));
    // Without mipmaps the minifying filter must not be a mipmap one, which is OpenGL's default;
    // otherwise the texture would count as incomplete.
    GL_STEP("set mag filter", glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST));
    GL_STEP("set wrap S", glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE));
    GL_STEP("set wrap T", glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE));

    // Above version 2 the sized format is used; version 2, or a version still at 0, takes the
    // unsized one.
    const GLint internalFormat = hardwareRender.version_major > 2 ? GLint(Rgb8) : GLint(GL_RGB);
    GLint maxSize = 0;
    GL_STEP("get max texture size", glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize));
    if (maxSize <= 0)
        maxSize = 4096;

    struct Candidate
    {
        int width;
        int height;
        QString label;
    };
    QList<Candidate> candidates;
    const int targetWidth = std::min(width, maxSize);
    const int targetHeight = std::min(height, maxSize);
    candidates.append({targetWidth, targetHeight, QStringLiteral("target size")});
    // Doubles from 1 until the side is covered or the driver's limit is reached: 320 gives 512 and
    // 240 gives 256. The limit check also keeps the doubling from overflowing.
    const auto powerOfTwo = [maxSize](int side) {
        int value = 1;
        while (value < side && value < maxSize)
            value *= 2;
        return value;
    };
    const int potWidth = powerOfTwo(width);
    const int potHeight = powerOfTwo(height);
    // A size that is already a power of two is not tried twice. For 320 x 240 the list is 320 x
    // 240, 512 x 256 and 256 x 256; for 512 x 256 it is only that size and the fallback.
    if (potWidth != targetWidth || potHeight != targetHeight)
        candidates.append({potWidth, potHeight, QStringLiteral("power-of-2")});
    candidates.append({256, 256, QStringLiteral("fallback")});

    bool created = false;
    for (const Candidate& candidate : candidates) {
        qInfo() << "Trying texture dimensions:" << candidate.width << "x" << candidate.height << "(" << candidate.label
                << ")";
        QList<GLenum> errors;
        // Called directly rather than through GL_STEP, because the result decides whether the next
        // size is tried and the error list is needed for the log. It is checked even inside a
        // FramePath scope.
        const bool ok = EmulatorUtils::withErrorCheck(
            [&] {
                // The null pointer reserves storage without uploading anything, so the contents
                // are undefined until a frame is uploaded or drawn.
                glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, candidate.width, candidate.height, 0, pixelFormat,
                             pixelType, nullptr);
            },
            QStringLiteral("create texture (%1)").arg(candidate.label), __FILE__, __LINE__, &errors);
        if (ok) {
            textureWidth = candidate.width;
            textureHeight = candidate.height;
            qInfo() << "Successfully created texture with dimensions:" << candidate.width << "x" << candidate.height;
            created = true;
            break;
        }
        qWarning() << "Failed to create texture with dimensions:" << candidate.width << "x" << candidate.height
                   << "- Error:" << EmulatorUtils::getGLErrorString(errors.value(0, GL_NO_ERROR));
    }
    if (!created)
        qCritical() << "All texture creation attempts failed";
    GL_STEP("unbind texture", glBindTexture(GL_TEXTURE_2D, 0));
    return created;
}

// Replaces any earlier framebuffer with one that draws into gameTexture, adding a depth buffer
// when the core asked for it. Returns false without a texture, and removes the half-built objects
// if the driver finds them incomplete.
bool EmulatorVideo::initFramebuffer(GLsizei width, GLsizei height)
{
    if (!EmulatorUtils::validateFrameDimensions(width, height)) {
        qWarning() << "Invalid framebuffer dimensions:" << width << "x" << height;
        return false;
    }
    if (gameTexture == 0) {
        qWarning() << "No texture available for framebuffer attachment";
        return false;
    }
    deleteFramebuffer();
    // gameFramebuffer is atomic, so OpenGL cannot write through a plain GLuint pointer to it; the
    // name goes through a local.
    GLuint framebuffer = 0;
    GL_STEP("generate framebuffer", glGenFramebuffers(1, &framebuffer));
    gameFramebuffer = framebuffer;
    GL_STEP("bind framebuffer", glBindFramebuffer(GL_FRAMEBUFFER, framebuffer));
    GL_STEP("attach texture to framebuffer",
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gameTexture, 0));

    // libretro ignores a stencil request without depth.
    if (hardwareRender.depth) {
        const bool stencil = hardwareRender.stencil;
        const QString kind = stencil ? QStringLiteral("(depth+stencil)") : QStringLiteral("(depth only)");
        // Storage and attachment point must be chosen as a pair: the packed depth and stencil
        // storage belongs on the combined attachment, the plain depth storage on the depth one.
        const GLenum storage = stencil ? Depth24Stencil8 : DepthComponent24;
        const GLenum attachment = stencil ? DepthStencilAttachment : GLenum(GL_DEPTH_ATTACHMENT);
        GL_STEP(QStringLiteral("generate renderbuffer ") + kind, glGenRenderbuffers(1, &gameRenderbuffer));
        GL_STEP(QStringLiteral("bind renderbuffer ") + kind, glBindRenderbuffer(GL_RENDERBUFFER, gameRenderbuffer));
        GL_STEP(QStringLiteral("create renderbuffer storage ") + kind,
                glRenderbufferStorage(GL_RENDERBUFFER, storage, width, height));
        GL_STEP(QStringLiteral("attach renderbuffer ") + kind,
                glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, gameRenderbuffer));
    }

    if (verifyFramebufferCompleteness()) {
        GL_STEP("unbind framebuffer", glBindFramebuffer(GL_FRAMEBUFFER, 0));
        return true;
    }
    // Deleting the framebuffer that is bound also returns the binding to 0, so this path needs no
    // separate unbind.
    deleteFramebuffer();
    return false;
}

// Tests whichever framebuffer is bound at the moment, so initFramebuffer() calls it before
// unbinding.
bool EmulatorVideo::verifyFramebufferCompleteness()
{
    GLenum status = FramebufferUndefined;
    GL_STEP("check framebuffer status", status = glCheckFramebufferStatus(GL_FRAMEBUFFER));
    if (status == GL_FRAMEBUFFER_COMPLETE)
        return true;
    QString name;
    switch (status) {
    case GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT:
        name = QStringLiteral("GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT");
        break;
    case GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT:
        name = QStringLiteral("GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT");
        break;
    case GL_FRAMEBUFFER_UNSUPPORTED:
        name = QStringLiteral("GL_FRAMEBUFFER_UNSUPPORTED");
        break;
    default:
        name = QStringLiteral("Unknown status: %1").arg(status);
    }
    qWarning() << "Framebuffer incomplete:" << name;
    return false;
}

// Resets each name to 0 after deleting it, which makes repeated calls harmless: initFramebuffer()
// calls this before building and again on failure.
void EmulatorVideo::deleteFramebuffer()
{
    GLuint framebuffer = gameFramebuffer;
    if (framebuffer != 0) {
        GL_STEP("delete framebuffer", glDeleteFramebuffers(1, &framebuffer));
        gameFramebuffer = 0;
    }
    if (gameRenderbuffer != 0) {
        GL_STEP("delete renderbuffer", glDeleteRenderbuffers(1, &gameRenderbuffer));
        gameRenderbuffer = 0;
    }
}

// Copies one software frame into the top rows and left columns of the texture's storage. Returns
// true only when the upload raised no error; false also covers calls that bring no pixels.
bool EmulatorVideo::videoRefresh(const void* data, unsigned int width, unsigned int height, size_t pitch)
{
    // In libretro a null pointer repeats the last frame, and RETRO_HW_FRAME_BUFFER_VALID marks one
    // the core has drawn itself, so neither has pixels to read. The last test also guards the
    // division below.
    if (!data || data == RETRO_HW_FRAME_BUFFER_VALID || gameTexture == 0 || width == 0 || height == 0 ||
        bytesPerPixel == 0)
        return false;
    if (!hasValidContext()) {
        qWarning() << "No valid OpenGL context in videoRefresh";
        return false;
    }
    // The row length comes from the pitch: a pitch below one row of pixels would make the upload read past the
    // height x pitch bytes the core handed over.
    const size_t rowLength = pitch / size_t(bytesPerPixel);
    // With 2 bytes per pixel, a pitch of 1024 gives 512 pixels per row, enough for a width of 256,
    // while a pitch of 500 gives 250 and is refused. The INT_MAX limits keep the casts below from
    // changing a value.
    if (rowLength < width || rowLength > size_t(INT_MAX) || width > unsigned(INT_MAX) || height > unsigned(INT_MAX)) {
        qWarning() << "Frame pitch too small for its width:" << qulonglong(pitch) << "for" << width << "pixels";
        return false;
    }
    if (int(width) != frameWidth || int(height) != frameHeight) {
        frameWidth = int(width);
        frameHeight = int(height);
    }
    // A frame larger than the texture is cropped, because glTexSubImage2D rejects a region that
    // reaches beyond the storage.
    const int uploadWidth = std::min(int(width), textureWidth);
    const int uploadHeight = std::min(int(height), textureHeight);

    EmulatorUtils::FramePath framePath("upload game frame");
    GLint savedTexture = 0;
    GL_STEP("get current texture binding", glGetIntegerv(GL_TEXTURE_BINDING_2D, &savedTexture));
    GL_STEP("activate texture unit", glActiveTexture(GL_TEXTURE0));
    GL_STEP("bind texture for update", glBindTexture(GL_TEXTURE_2D, gameTexture));
    // At OpenGL's default alignment of 4, a 255-pixel row of 2-byte pixels would advance 512 bytes
    // instead of 510 and skew the picture. An alignment of 1 adds no padding.
    GL_STEP("set unpack alignment", glPixelStorei(GL_UNPACK_ALIGNMENT, 1));
    GL_STEP("set unpack row length", glPixelStorei(UnpackRowLength, GLint(rowLength)));
    // The result says whether the frame reached the texture, so this one step is checked on every frame.
    const bool uploaded = EmulatorUtils::withErrorCheck(
        [&] { glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, uploadWidth, uploadHeight, pixelFormat, pixelType, data); },
        QStringLiteral("update texture data"), __FILE__, __LINE__);
    // Zero makes OpenGL take the row length from the upload's own width again; a leftover value
    // would make later uploads in this context step through their data wrongly.
    GL_STEP("reset row length", glPixelStorei(UnpackRowLength, 0));
    GL_STEP("restore texture binding", glBindTexture(GL_TEXTURE_2D, GLuint(savedTexture)));
    return uploaded;
}
