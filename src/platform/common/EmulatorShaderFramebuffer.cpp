/*
 * Sizes and allocates the offscreen targets of a shader chain. setupFramebuffers walks the passes
 * in order, feeding each pass's output size to the next as its input, and createPassFBO turns each
 * size into a framebuffer with a colour texture, plus a feedback texture for the one pass that
 * ShaderData names. plannedTextureBytes repeats the same size walk without GL calls, so both must
 * change together. The GL names live in ShaderPass, where 0 means none, and deletePassFBO releases
 * them. initialize has to run before the methods that make GL calls.
 */
#include "platform/common/EmulatorShaderFramebuffer.h"

#include "platform/common/EmulatorUtils.h"

#include <QDebug>
#include <QOpenGLContext>

#include <cmath>

namespace {

// Sizes one axis by scale type: 0 multiplies the input, 1 multiplies the viewport, 2 takes the
// absolute size, and other values keep the input. Casting to int drops the fraction, so an input
// of 321 at factor 0.5 gives 160. An absolute size of 0 or less falls back to the input. The
// result may be 0 or negative; calculatePassSize applies the bounds.
int scaledAxis(int type, float factor, int absolute, GLuint input, GLint viewport)
{
    switch (type) {
    case 0:
        return int(float(input) * factor);
    case 1:
        return int(factor * float(viewport));
    case 2:
        return absolute > 0 ? absolute : int(input);
    default:
        return int(input);
    }
}

// Mode 0 and unknown values share the default, so samples outside the texture then read the border
// colour, not the edge texel.
GLint wrapFor(int wrapMode)
{
    switch (wrapMode) {
    case 1:
        return GL_CLAMP_TO_EDGE;
    case 2:
        return GL_REPEAT;
    case 3:
        return GL_MIRRORED_REPEAT;
    default:
        return GL_CLAMP_TO_BORDER;
    }
}

} // namespace

void EmulatorShaderFramebuffer::initialize()
{
    // Resolves the GL entry points for the current context; the inherited gl calls depend on this
    // having run. The static size calculations do not.
    initializeOpenGLFunctions();
}

// Returns true only if each needed framebuffer was created. A failing pass does not stop the loop,
// so later passes are still attempted and one call logs all the failures.
bool EmulatorShaderFramebuffer::setupFramebuffers(ShaderData& shaderData, GLuint sourceWidth, GLuint sourceHeight,
                                                  GLint viewportWidth, GLint viewportHeight)
{
    if (!QOpenGLContext::currentContext()) {
        qWarning() << "No OpenGL context in setupFramebuffers";
        return false;
    }
    if (shaderData.passes.isEmpty()) {
        qWarning() << "No shader passes in setupFramebuffers";
        return false;
    }
    // A lone pass is also the last one, so it needs no framebuffer and the sizes are not even
    // checked.
    if (shaderData.passes.size() == 1)
        return true;
    if (sourceWidth == 0 || sourceHeight == 0 || viewportWidth <= 0 || viewportHeight <= 0) {
        qWarning() << "Invalid dimensions in setupFramebuffers";
        return false;
    }
    bool result = true;
    GLuint inputWidth = sourceWidth;
    GLuint inputHeight = sourceHeight;
    for (int i = 0; i < shaderData.passes.size() - 1; ++i) {
        ShaderPass& pass = shaderData.passes[i];
        if (!createPassFBO(pass, i, inputWidth, inputHeight, viewportWidth, viewportHeight, shaderData)) {
            qWarning() << "Failed to create FBO for pass" << i;
            result = false;
        }
        // createPassFBO stores the output size before its own size checks, so a pass refused for
        // being too large still passes its dimensions on. qMax keeps a negative int from turning
        // into a huge GLuint.
        inputWidth = GLuint(qMax(0, pass.outputWidth));
        inputHeight = GLuint(qMax(0, pass.outputHeight));
    }
    return result;
}

// Returns 0 when there is nothing to allocate or a dimension is unusable. For example, a 1024 x
// 1024 RGBA8 pass counts 4 MiB, or 8 MiB if it is the feedback pass, which owns a second texture
// of the same size.
qint64 EmulatorShaderFramebuffer::plannedTextureBytes(const ShaderData& shaderData, GLuint sourceWidth,
                                                      GLuint sourceHeight, GLint viewportWidth, GLint viewportHeight)
{
    if (shaderData.passes.size() < 2 || sourceWidth == 0 || sourceHeight == 0 || viewportWidth <= 0 ||
        viewportHeight <= 0)
        return 0;
    qint64 total = 0;
    GLuint inputWidth = sourceWidth;
    GLuint inputHeight = sourceHeight;
    for (int i = 0; i < shaderData.passes.size() - 1; ++i) {
        const ShaderPass& pass = shaderData.passes.at(i);
        const QSize size = calculatePassSize(pass, inputWidth, inputHeight, viewportWidth, viewportHeight);
        qint64 width = size.width();
        qint64 height = size.height();
        // createPassFBO refuses such a size too, and the next pass would then be fed a side of 0,
        // so the count ends here with what has been summed so far.
        if (width < 1 || height < 1)
            return total;
        // Same condition and rounding as in createPassFBO; if the two differ, the forecast no
        // longer matches what is allocated, for this pass and for those sized from it.
        if (pass.mipmapInput || pass.frameCountMod > 0) {
            width = EmulatorUtils::nextPowerOfTwo(int(width));
            height = EmulatorUtils::nextPowerOfTwo(int(height));
        }
        // Counted as float wherever the preset asks for it, whether or not the driver then grants it. A side no
        // driver offers is never allocated.
        constexpr qint64 LargestSide = 1 << 16;
        // The product is computed in qint64, since 65536 x 65536 alone no longer fits in an int.
        const qint64 bytes = width * height * (pass.floatFramebuffer ? 16 : 4);
        // A pass over the limits adds nothing because fitsDriver refuses it by the same byte
        // limit, yet its size still feeds the next pass, as it does in setupFramebuffers. The
        // limit applies to one texture, before the doubling for feedback.
        if (width <= LargestSide && height <= LargestSide && bytes <= MaxPassTextureBytes)
            total += shaderData.feedbackPass == i ? 2 * bytes : bytes;
        inputWidth = GLuint(width);
        inputHeight = GLuint(height);
    }
    return total;
}

// Works out the size before any power-of-two rounding, which the callers add. It needs no context
// and changes nothing, so the planning and the allocation can share it.
QSize EmulatorShaderFramebuffer::calculatePassSize(const ShaderPass& pass, GLuint inputWidth, GLuint inputHeight,
                                                   GLint viewportWidth, GLint viewportHeight)
{
    // Both axes are first held to 1..4096: an absolute size of 5000 becomes 4096, and a viewport
    // of 100 at factor 0.001 becomes 1.
    int width = qBound(1, scaledAxis(pass.scaleTypeX, pass.scaleX, pass.absoluteX, inputWidth, viewportWidth), 4096);
    int height = qBound(1, scaledAxis(pass.scaleTypeY, pass.scaleY, pass.absoluteY, inputHeight, viewportHeight), 4096);
    // When both axes scale from the input, a factor other than 1 replaces the truncated value with
    // a rounded one: 257 at 0.5 gives 129, not 128. The rounded value is not held to 1..4096, so
    // 3000 at 2.0 gives 6000 and 320 at 0.001 gives 0. That is why callers test for sides below 1
    // and createPassFBO asks fitsDriver about large ones. With mixed scale types the truncated,
    // bounded value stays.
    if (pass.scaleTypeX == 0 && pass.scaleTypeY == 0) {
        if (pass.scaleX != 1.0f)
            width = int(std::lround(double(float(inputWidth) * pass.scaleX)));
        if (pass.scaleY != 1.0f)
            height = int(std::lround(double(float(inputHeight) * pass.scaleY)));
    }
    return {width, height};
}

// Starts from the RGBA8 defaults of TextureFormat and upgrades only what the context offers, so an
// unsupported request costs a warning, not the pass. Without a current context, both checks fail
// and the defaults remain.
EmulatorShaderFramebuffer::TextureFormat EmulatorShaderFramebuffer::chooseTextureFormat(const ShaderPass& pass)
{
    TextureFormat format;
    QOpenGLContext* context = QOpenGLContext::currentContext();
    // Float and sRGB textures are part of the core from major version 3 on; older contexts have to
    // list an extension.
    const bool modern = context && context->format().majorVersion() > 2;
    const auto has = [context](const char* name) { return context && context->hasExtension(name); };
    if (pass.floatFramebuffer) {
        if (modern || has("GL_ARB_texture_float") || has("GL_OES_texture_float")) {
            format.internalFormat = GL_RGBA32F;
            format.type = GL_FLOAT;
        } else {
            qWarning() << "Float textures not supported by this GPU, falling back to RGBA8";
        }
    }
    // Runs after the float choice, so for a pass that asks for both, the sRGB internal format
    // wins.
    if (pass.srgbFramebuffer) {
        if (modern || has("GL_EXT_texture_sRGB") || has("GL_EXT_sRGB"))
            format.internalFormat = GL_SRGB8_ALPHA8;
        else
            qWarning() << "sRGB textures not supported by this GPU, falling back to RGBA8";
    }
    return format;
}

// Turns a framebuffer status into log text. Unlisted codes are printed in decimal, so the 0 that
// glCheckFramebufferStatus returns on an error reads "Unknown error 0".
QString EmulatorShaderFramebuffer::framebufferStatusText(GLenum status)
{
    switch (status) {
    case GL_FRAMEBUFFER_UNDEFINED:
        return QStringLiteral("Framebuffer is undefined (target is the default framebuffer)");
    case GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT:
        return QStringLiteral("At least one attachment point is framebuffer incomplete");
    case GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT:
        return QStringLiteral("Framebuffer has no attachments");
    case GL_FRAMEBUFFER_INCOMPLETE_DRAW_BUFFER:
        return QStringLiteral("Draw buffer incomplete");
    case GL_FRAMEBUFFER_INCOMPLETE_READ_BUFFER:
        return QStringLiteral("Read buffer incomplete");
    case GL_FRAMEBUFFER_UNSUPPORTED:
        return QStringLiteral("Attached images have unsupported format combinations");
    case GL_FRAMEBUFFER_INCOMPLETE_MULTISAMPLE:
        return QStringLiteral("Attachments don't have the same number of samples");
    case GL_FRAMEBUFFER_INCOMPLETE_LAYER_TARGETS:
        return QStringLiteral("Layered attachment inconsistency");
    default:
        return QStringLiteral("Unknown error %1").arg(status);
    }
}

// Refuses a texture by side length or by bytes before storage is requested. A size exactly at the
// limit passes: 4096 x 4096 float texels at 16 bytes come to 268435456, which equals
// MaxPassTextureBytes.
bool EmulatorShaderFramebuffer::fitsDriver(int width, int height, const TextureFormat& format, int index)
{
    // If the query leaves this at 0, the side test is skipped and only the byte limit applies.
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    // Goes by the format actually chosen, so a float pass that fell back to RGBA8 counts 4 bytes
    // per texel here, while plannedTextureBytes counts 16.
    const qint64 texelBytes = format.type == GL_FLOAT ? 16 : 4;
    if ((maxSize > 0 && (width > maxSize || height > maxSize)) ||
        qint64(width) * qint64(height) * texelBytes > MaxPassTextureBytes) {
        qWarning() << "Invalid FBO dimensions for pass" << index << ":" << width << "x" << height;
        return false;
    }
    return true;
}

// Builds one pass's target in a fixed order: release the old objects, settle the size, create and
// bind, choose a format, allocate, attach, then check completeness. On success framebufferReady is
// true and framebuffer and 2D texture are unbound, so the caller must rebind whatever it had bound
// before.
bool EmulatorShaderFramebuffer::createPassFBO(ShaderPass& pass, int index, GLuint inputWidth, GLuint inputHeight,
                                              GLint viewportWidth, GLint viewportHeight, const ShaderData& shaderData)
{
    if (inputWidth == 0 || inputHeight == 0 || viewportWidth <= 0 || viewportHeight <= 0) {
        qWarning() << "Invalid dimensions for pass" << index;
        return false;
    }
    // Frees the objects of an earlier setup before their names are overwritten, which would leak
    // them. Clearing the flag next means that the failure returns below leave the pass marked as
    // not ready.
    deletePassFBO(pass);
    pass.framebufferReady = false;
    const QSize size = calculatePassSize(pass, inputWidth, inputHeight, viewportWidth, viewportHeight);
    // Stored before the check because setupFramebuffers reads these fields even when this call
    // fails.
    pass.outputWidth = size.width();
    pass.outputHeight = size.height();
    if (pass.outputWidth < 1 || pass.outputHeight < 1) {
        qWarning() << "Invalid FBO dimensions for pass" << index << ":" << pass.outputWidth << "x" << pass.outputHeight;
        return false;
    }
    if (pass.mipmapInput || pass.frameCountMod > 0) {
        pass.outputWidth = EmulatorUtils::nextPowerOfTwo(pass.outputWidth);
        pass.outputHeight = EmulatorUtils::nextPowerOfTwo(pass.outputHeight);
    }

    GL_STEP("generate framebuffer", glGenFramebuffers(1, &pass.framebuffer));
    if (pass.framebuffer == 0) {
        qWarning() << "Failed to create FBO for pass" << index;
        return false;
    }
    GL_STEP("bind framebuffer", glBindFramebuffer(GL_FRAMEBUFFER, pass.framebuffer));
    GL_STEP("generate fbo texture", glGenTextures(1, &pass.framebufferTexture));
    if (pass.framebufferTexture == 0) {
        qWarning() << "Failed to create texture for FBO for pass" << index;
        GL_STEP("clean up framebuffer after texture creation failure", glDeleteFramebuffers(1, &pass.framebuffer));
        pass.framebuffer = 0;
        return false;
    }
    GL_STEP("bind fbo texture", glBindTexture(GL_TEXTURE_2D, pass.framebufferTexture));
    const GLint magFilter = pass.filter == 2 ? GL_NEAREST : GL_LINEAR;
    GLint minFilter = magFilter;
    // Only the min filter can use mipmaps; GL accepts just nearest or linear for magnification.
    // Without mipmapInput the texture has level 0 only, and a mipmap filter, which is also GL's
    // default for minification, would leave it incomplete for sampling.
    if (pass.mipmapInput)
        minFilter = magFilter == GL_LINEAR ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
    const GLint wrap = wrapFor(pass.wrapMode);
    GL_STEP("set min filter", glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter));
    GL_STEP("set mag filter", glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter));
    GL_STEP("set wrap mode S", glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap));
    GL_STEP("set wrap mode T", glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap));

    if (!QOpenGLContext::currentContext()) {
        qWarning() << "No valid OpenGL context for extension checking";
        return false;
    }
    const TextureFormat format = chooseTextureFormat(pass);
    // The names exist by now but have no storage yet, so a refusal has to unbind and delete them.
    if (!fitsDriver(pass.outputWidth, pass.outputHeight, format, index)) {
        GL_STEP("unbind texture", glBindTexture(GL_TEXTURE_2D, 0));
        GL_STEP("unbind framebuffer", glBindFramebuffer(GL_FRAMEBUFFER, 0));
        deletePassFBO(pass);
        return false;
    }
    // The null pointer reserves storage without uploading, so the contents are undefined until
    // something is drawn.
    GL_STEP("allocate fbo texture using traditional API",
            glTexImage2D(GL_TEXTURE_2D, 0, format.internalFormat, pass.outputWidth, pass.outputHeight, 0, format.format,
                         format.type, nullptr));
    // Allocates the smaller levels that the mipmap min filter needs. Drawing to the framebuffer
    // changes only level 0, the one attached below. The unbraced if relies on GL_STEP expanding to
    // a single statement.
    if (pass.mipmapInput)
        GL_STEP("generate mipmaps", glGenerateMipmap(GL_TEXTURE_2D));

    GL_STEP("attach texture to framebuffer",
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, pass.framebufferTexture, 0));
    GLenum status = GL_FRAMEBUFFER_UNDEFINED;
    GL_STEP("check simple framebuffer status", status = glCheckFramebufferStatus(GL_FRAMEBUFFER));
    // Colour alone is normally enough. A depth buffer of the same size is added only when the
    // driver reports the colour-only framebuffer as incomplete, and the check below then judges
    // the new combination.
    if (status == GL_FRAMEBUFFER_COMPLETE) {
        pass.framebufferReady = true;
    } else {
        GL_STEP("generate depth renderbuffer", glGenRenderbuffers(1, &pass.depthRenderbuffer));
        GL_STEP("bind depth renderbuffer", glBindRenderbuffer(GL_RENDERBUFFER, pass.depthRenderbuffer));
        GL_STEP("allocate depth renderbuffer storage",
                glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, pass.outputWidth, pass.outputHeight));
        GL_STEP(
            "attach depth renderbuffer to framebuffer",
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, pass.depthRenderbuffer));
    }
    // Reset so that the value tested below comes from this check and not from the earlier one.
    status = GL_FRAMEBUFFER_UNDEFINED;
    GL_STEP("check framebuffer status", status = glCheckFramebufferStatus(GL_FRAMEBUFFER));
    // On failure the fallbacks have already deleted the pass's objects and zeroed their names, so
    // there is nothing left to release here.
    if (status != GL_FRAMEBUFFER_COMPLETE && !completeAfterFallbacks(pass, index, status))
        return false;

    // A negative feedbackPass means the chain has no feedback. This has to happen while the pass
    // framebuffer is complete and its final size is stored, since the second texture copies that
    // size.
    if (shaderData.feedbackPass >= 0 && shaderData.feedbackPass == index)
        createFeedbackTexture(pass, format, minFilter, magFilter, wrap);

    GL_STEP("unbind framebuffer", glBindFramebuffer(GL_FRAMEBUFFER, 0));
    GL_STEP("unbind texture", glBindTexture(GL_TEXTURE_2D, 0));
    pass.framebufferReady = true;
    return true;
}

// Expects the pass's framebuffer to be bound. Tries again without depth, then with the plainest
// sampling settings, and returns true at the first complete status. If both attempts fail, it
// deletes the pass's objects.
bool EmulatorShaderFramebuffer::completeAfterFallbacks(ShaderPass& pass, int index, GLenum status)
{
    qWarning().noquote()
        << QStringLiteral("Framebuffer incomplete for pass %1: %2").arg(index).arg(framebufferStatusText(status));
    // Only detaches the renderbuffer. Its name stays in the pass, so deletePassFBO still frees it
    // later.
    GL_STEP("remove depth attachment as fallback",
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0));
    status = GL_FRAMEBUFFER_UNDEFINED;
    GL_STEP("recheck framebuffer status", status = glCheckFramebufferStatus(GL_FRAMEBUFFER));
    if (status == GL_FRAMEBUFFER_COMPLETE)
        return true;

    qWarning() << "Framebuffer still incomplete without depth buffer. Final attempt with minimal configuration.";
    // If this attempt succeeds, the pass's texture keeps nearest filtering and edge clamping in
    // place of the settings asked for.
    GL_STEP("rebind texture for minimal config", glBindTexture(GL_TEXTURE_2D, pass.framebufferTexture));
    GL_STEP("set minimal filtering", glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST));
    GL_STEP("set minimal filtering", glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST));
    GL_STEP("set minimal wrap", glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE));
    GL_STEP("set minimal wrap", glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE));
    status = GL_FRAMEBUFFER_UNDEFINED;
    GL_STEP("final framebuffer status check", status = glCheckFramebufferStatus(GL_FRAMEBUFFER));
    if (status == GL_FRAMEBUFFER_COMPLETE)
        return true;

    qWarning() << "Failed to create framebuffer with all fallback attempts. Cleaning up resources.";
    // Deleting objects that are bound in the current context resets those bindings to 0, so no
    // separate unbinding is needed. A depth name of 0 is ignored by glDeleteRenderbuffers.
    GL_STEP("clean up texture after framebuffer failure", glDeleteTextures(1, &pass.framebufferTexture));
    GL_STEP("clean up renderbuffer after framebuffer failure", glDeleteRenderbuffers(1, &pass.depthRenderbuffer));
    GL_STEP("clean up framebuffer after failure", glDeleteFramebuffers(1, &pass.framebuffer));
    pass.framebufferTexture = 0;
    pass.depthRenderbuffer = 0;
    pass.framebuffer = 0;
    return false;
}

// Gives the pass a second texture with the same size, format, filters and wrap as its framebuffer
// texture. If no name can be generated, feedbackTexture stays 0 and createPassFBO still reports
// success, so users of the texture must check for 0. The texture is left bound for createPassFBO
// to unbind.
void EmulatorShaderFramebuffer::createFeedbackTexture(ShaderPass& pass, const TextureFormat& format, GLint minFilter,
                                                      GLint magFilter, GLint wrap)
{
    GL_STEP("generate feedback texture", glGenTextures(1, &pass.feedbackTexture));
    if (pass.feedbackTexture == 0)
        return;
    GL_STEP("bind feedback texture", glBindTexture(GL_TEXTURE_2D, pass.feedbackTexture));
    GL_STEP("set feedback texture min filter", glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter));
    GL_STEP("set feedback texture mag filter", glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter));
    GL_STEP("set feedback texture wrap mode S", glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap));
    GL_STEP("set feedback texture wrap mode T", glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap));
    GL_STEP("allocate feedback texture using traditional API",
            glTexImage2D(GL_TEXTURE_2D, 0, format.internalFormat, pass.outputWidth, pass.outputHeight, 0, format.format,
                         format.type, nullptr));
    if (pass.mipmapInput)
        GL_STEP("generate feedback texture mipmaps", glGenerateMipmap(GL_TEXTURE_2D));

    // New storage has undefined contents, so it is cleared to transparent black through a
    // temporary framebuffer; otherwise the first read of the feedback could show garbage. The
    // clear colour stays at 0, 0, 0, 0 afterwards.
    GLuint clearFramebuffer = 0;
    GL_STEP("gen temp FBO for feedback clear", glGenFramebuffers(1, &clearFramebuffer));
    GL_STEP("bind temp FBO for feedback clear", glBindFramebuffer(GL_FRAMEBUFFER, clearFramebuffer));
    GL_STEP("attach feedback tex for clear",
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, pass.feedbackTexture, 0));
    GL_STEP("set clear color for feedback", glClearColor(0.0f, 0.0f, 0.0f, 0.0f));
    GL_STEP("clear feedback texture", glClear(GL_COLOR_BUFFER_BIT));
    // Rebinding first puts the pass's framebuffer back in place; deleting the temporary one while
    // bound would leave binding 0 instead.
    GL_STEP("restore pass FBO after feedback clear", glBindFramebuffer(GL_FRAMEBUFFER, pass.framebuffer));
    GL_STEP("delete temp FBO for feedback clear", glDeleteFramebuffers(1, &clearFramebuffer));
}

// Deletes whatever the pass owns and zeroes each name, so partly built passes and repeated calls
// are handled alike. The output size and framebufferReady are left as they were; createPassFBO
// clears the flag itself. The context that owns the names, or one sharing with it where the object
// type allows, must be current.
void EmulatorShaderFramebuffer::deletePassFBO(ShaderPass& pass)
{
    if (pass.framebuffer != 0) {
        GL_STEP("delete existing framebuffer", glDeleteFramebuffers(1, &pass.framebuffer));
        pass.framebuffer = 0;
    }
    if (pass.framebufferTexture != 0) {
        GL_STEP("delete existing fbo texture", glDeleteTextures(1, &pass.framebufferTexture));
        pass.framebufferTexture = 0;
    }
    if (pass.feedbackTexture != 0) {
        GL_STEP("delete existing feedback texture", glDeleteTextures(1, &pass.feedbackTexture));
        pass.feedbackTexture = 0;
    }
    if (pass.depthRenderbuffer != 0) {
        GL_STEP("delete existing depth buffer", glDeleteRenderbuffers(1, &pass.depthRenderbuffer));
        pass.depthRenderbuffer = 0;
    }
}
