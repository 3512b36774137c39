/*
 * Draws one emulated frame through a chain of shader passes in the current OpenGL context.
 * initialize must come first: it resolves the GL functions and picks settings from the driver's
 * texts. renderShaderPasses checks its input and lists the drawable passes, then gives each a
 * target, its input textures and a draw call. A pass's texture feeds the next one, and the last
 * pass draws to the default framebuffer. The active texture unit, the sRGB switch and some uniform
 * values are mirrored in members to save GL calls, so they have to stay in step with the context.
 */
#include "platform/common/EmulatorShaderRenderer.h"

#include "platform/common/EmulatorUtils.h"

#include <QDebug>
#include <QOpenGLContext>
#include <QThread>

#include <climits>
#include <cstring>

namespace {

// Units 0 to 15 may be used; bindPassInputs stops binding earlier passes and lookup textures once
// they run out.
constexpr int MaxTextureUnits = 16;
// Four vertices of two position and two texture floats each: 16 floats, 64 bytes.
constexpr GLsizei QuadBytes = 16 * sizeof(float);

// glGetString can return null, for instance without a current context. The empty text then matches
// no vendor name.
QString driverText(QOpenGLFunctions* f, GLenum name)
{
    const auto* text = reinterpret_cast<const char*>(f->glGetString(name));
    return text ? QString::fromUtf8(text).toLower() : QString();
}

const QMatrix4x4& multiPassMatrix()
{
    // Built on first use and then shared by the draws that need it.
    static const QMatrix4x4 matrix = EmulatorUtils::createOrthoMatrix(-1.0f, 1.0f, -1.0f, 1.0f);
    return matrix;
}

} // namespace

// The constructing thread becomes the owner, so the object has to be created on the thread that
// will render with it.
EmulatorShaderRenderer::EmulatorShaderRenderer() : m_ownerThread(QThread::currentThread())
{
    m_scalarUniformCache.reserve(32);
    m_vec2UniformCache.reserve(32);
}

EmulatorShaderRenderer::~EmulatorShaderRenderer()
{
    // GL calls need a current context; without one the texture name is left alone.
    if (m_dummyTexture != 0 && QOpenGLContext::currentContext()) {
        GL_STEP("delete dummy texture", glDeleteTextures(1, &m_dummyTexture));
        m_dummyTexture = 0;
    }
}

void EmulatorShaderRenderer::initialize()
{
    checkThreadAffinity();
    // Order matters: the functions must be resolved before the vendor check calls glGetString, and
    // the flag must be set before createDummyTexture, which does nothing while it is false.
    initializeOpenGLFunctions();
    m_functionsResolved = true;
    detectGPUVendor();
}

// Only logs the mismatch; the caller carries on regardless.
void EmulatorShaderRenderer::checkThreadAffinity() const
{
    if (QThread::currentThread() == m_ownerThread)
        return;
    qCritical() << "Thread affinity violation: EmulatorShaderRenderer accessed from wrong thread";
    qCritical() << "Owner thread:" << m_ownerThread << "Current thread:" << QThread::currentThread();
}

void EmulatorShaderRenderer::detectGPUVendor()
{
    checkThreadAffinity();
    detectGPUVendor(driverText(this, GL_VENDOR), driverText(this, GL_RENDERER), driverText(this, GL_VERSION));
}

// Works on plain text and makes no GL call of its own. The one GL step it can lead to,
// createDummyTexture, returns early while the functions are unresolved, so this can run without a
// context.
void EmulatorShaderRenderer::detectGPUVendor(const QString& vendor, const QString& renderer, const QString& version)
{
    m_gpuVendor = vendor.toLower();
    m_gpuRenderer = renderer.toLower();
    const QString versionText = version.toLower();
    qInfo() << "GPU Vendor:" << m_gpuVendor;
    qInfo() << "GPU Renderer:" << m_gpuRenderer;
    qInfo() << "OpenGL Version:" << versionText;

    // Back to the defaults first, so that a second call does not inherit settings from the
    // previous one. The vendor methods below then change only what differs.
    m_useTextureStorage = true;
    m_unbindBeforeAttach = false;
    m_maxPassTextureSize = 4096;

    m_isAmd = m_gpuVendor.contains(QLatin1String("ati")) || m_gpuVendor.contains(QLatin1String("amd")) ||
              m_gpuVendor.contains(QLatin1String("advanced micro devices"));
    m_isIntel = m_gpuVendor.contains(QLatin1String("intel"));
    m_isNvidia = m_gpuVendor.contains(QLatin1String("nvidia"));
    m_isMesa = m_gpuRenderer.contains(QLatin1String("mesa")) || versionText.contains(QLatin1String("mesa"));

    if (m_isAmd) {
        configureAmdGpu();
    } else if (m_isIntel) {
        configureIntelGpu(versionText);
    } else if (m_isNvidia) {
        configureNvidiaGpu();
    } else {
        // Driver texts that could not be read end up here as well, since empty text matches no
        // vendor.
        qInfo() << "Unknown GPU vendor, applying conservative compatibility settings";
        m_useTextureStorage = false;
        m_maxPassTextureSize = 2048;
    }
}

void EmulatorShaderRenderer::configureAmdGpu()
{
    qInfo() << "Applying AMD/ATI GPU compatibility workarounds";
    // The other defaults stay: a pass size limit of 4096 and no unbinding before attaching.
    m_useTextureStorage = false;
}

void EmulatorShaderRenderer::configureIntelGpu(const QString& version)
{
    Q_UNUSED(version);
    qInfo() << "Applying Intel GPU compatibility workarounds";
    if (m_isMesa) {
        qInfo() << "Applying Intel+Mesa-specific workarounds";
        // Has to be set before the call below, because createDummyTexture returns at once while it
        // is false.
        m_unbindBeforeAttach = true;
        createDummyTexture();
    }
    const bool hdGraphics = m_gpuRenderer.contains(QLatin1String("hd graphics"));
    if (hdGraphics || m_gpuRenderer.contains(QLatin1String("uhd graphics")))
        qInfo() << "Applying Intel HD/UHD Graphics workarounds";
    // "uhd graphics" contains "hd graphics", so both families get the lower limit: "uhd graphics
    // 630" gives 2048, while a name with "iris" keeps 4096.
    if (hdGraphics && !m_gpuRenderer.contains(QLatin1String("iris")))
        m_maxPassTextureSize = 2048;
}

// Texture storage stays on only for names with rtx, titan or gtx, and only rtx and titan raise the
// size limit. So "geforce gtx 1080" gets storage with 4096, and a name with none of the three gets
// 4096 without storage.
void EmulatorShaderRenderer::configureNvidiaGpu()
{
    qInfo() << "Applying NVIDIA GPU compatibility workarounds";
    m_useTextureStorage = true;
    const bool rtx = m_gpuRenderer.contains(QLatin1String("rtx"));
    const bool titan = m_gpuRenderer.contains(QLatin1String("titan"));
    if (!rtx && !titan && !m_gpuRenderer.contains(QLatin1String("gtx")))
        m_useTextureStorage = false;
    if (rtx || titan)
        m_maxPassTextureSize = 8192;
}

// Makes a single 1x1 texture and leaves nothing bound on the active unit. Further calls return
// early because the name is kept. Its content is undefined, as no pixels are passed.
void EmulatorShaderRenderer::createDummyTexture()
{
    if (!m_unbindBeforeAttach || m_dummyTexture != 0 || !m_functionsResolved)
        return;
    GL_STEP("create dummy texture", glGenTextures(1, &m_dummyTexture));
    GL_STEP("bind dummy texture", glBindTexture(GL_TEXTURE_2D, m_dummyTexture));
    GL_STEP("allocate dummy texture memory",
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr));
    GL_STEP("unbind dummy texture", glBindTexture(GL_TEXTURE_2D, 0));
}

void EmulatorShaderRenderer::incrementFrameCount()
{
    // Wraps to 0 by hand, since going past INT_MAX would be undefined behaviour for a signed int.
    m_frameCount = m_frameCount == INT_MAX ? 0 : m_frameCount + 1;
}

// Returns true once and then false for as long as the flag stays set, so a fault that repeats in
// each frame logs a single line. The pass checks share this flag, and asking uses it up, so call
// it only when about to log.
bool EmulatorShaderRenderer::passWarning()
{
    if (m_warningShown)
        return false;
    m_warningShown = true;
    return true;
}

// Gives x, y, u, v for bottom left, top left, bottom right and top right, the order a triangle
// strip needs. The scales are the used share of the texture: a 256x224 frame in a 512x256 texture
// gives 0.5 and 0.875. With a bottom-left origin v grows upwards, from 0 to 0.875; otherwise it is
// flipped, so that the first row of the texture appears at the top.
std::array<float, 16> EmulatorShaderRenderer::buildQuadVertices(float scaleX, float scaleY) const
{
    if (m_bottomLeftOrigin)
        return {-1, -1, 0, 0, -1, 1, 0, scaleY, 1, -1, scaleX, 0, 1, 1, scaleX, scaleY};
    return {-1, -1, 0, scaleY, -1, 1, 0, 0, 1, -1, scaleX, scaleY, 1, 1, scaleX, 0};
}

// Skips the GL call if the unit is already active and returns whether a call was made. Code that
// calls glActiveTexture directly must update m_activeTextureUnit too, as restoreAfterPasses does.
bool EmulatorShaderRenderer::activateTextureUnit(GLenum unit)
{
    if (unit == m_activeTextureUnit)
        return false;
    GL_STEP("activate texture unit", glActiveTexture(unit));
    m_activeTextureUnit = unit;
    return true;
}

// Uniform values belong to the program object, so the cache is keyed by program and location.
// glUniform1i writes to the program in use, which therefore must be the one passed in. A negative
// location means the program has no such active uniform.
bool EmulatorShaderRenderer::setUniform1iCached(GLuint program, GLint location, int value)
{
    if (location < 0)
        return false;
    const UniformKey key(program, location);
    // Ints and floats share one cache of 32-bit patterns, so the value is stored as raw bits.
    const auto bits = static_cast<quint32>(value);
    const auto found = m_scalarUniformCache.constFind(key);
    if (found != m_scalarUniformCache.constEnd() && *found == bits)
        return false;
    glUniform1i(location, value);
    m_scalarUniformCache.insert(key, bits);
    return true;
}

bool EmulatorShaderRenderer::setUniform1fCached(GLuint program, GLint location, float value)
{
    if (location < 0)
        return false;
    const UniformKey key(program, location);
    quint32 bits = 0;
    // Comparing bits rather than floats means a NaN matches itself and is not sent again, while
    // 0.0 and -0.0 count as different.
    std::memcpy(&bits, &value, sizeof bits);
    const auto found = m_scalarUniformCache.constFind(key);
    if (found != m_scalarUniformCache.constEnd() && *found == bits)
        return false;
    glUniform1f(location, value);
    m_scalarUniformCache.insert(key, bits);
    return true;
}

bool EmulatorShaderRenderer::setUniform2fCached(GLuint program, GLint location, float x, float y)
{
    if (location < 0)
        return false;
    const UniformKey key(program, location);
    const auto found = m_vec2UniformCache.constFind(key);
    if (found != m_vec2UniformCache.constEnd() && found->first == x && found->second == y)
        return false;
    glUniform2f(location, x, y);
    m_vec2UniformCache.insert(key, {x, y});
    return true;
}

// Must be called when a program is deleted or linked again. GL may hand out the same name for a
// new program, and linking resets uniforms to zero, so old entries would suppress uploads that are
// needed.
void EmulatorShaderRenderer::forgetProgram(GLuint program)
{
    m_scalarUniformCache.removeIf([program](auto it) { return it.key().first == program; });
    m_vec2UniformCache.removeIf([program](auto it) { return it.key().first == program; });
}

// The program must already be in use, as the values go through setUniform1fCached. Each location
// is looked up by name on every call; a parameter the shader does not use gives -1 and is skipped.
void EmulatorShaderRenderer::applyShaderParameters(GLuint program, const QMap<QString, ShaderParameter>& parameters,
                                                   int passIndex)
{
    Q_UNUSED(passIndex);
    if (program == 0 || parameters.isEmpty())
        return;
    for (const ShaderParameter& parameter : parameters) {
        const GLint location = glGetUniformLocation(program, parameter.name.toUtf8().constData());
        if (location >= 0)
            setUniform1fCached(program, location, parameter.value);
    }
}

// Serves renderFallbackPass, which draws straight to the viewport, so OutputSize and
// FinalViewportSize receive the same numbers. The cached setters ignore negative locations
// themselves; the matrix goes out directly and needs its own test.
void EmulatorShaderRenderer::setStandardUniforms(GLuint program, GLint frameCountLocation, GLint frameDirectionLocation,
                                                 GLint inputSizeLocation, GLint outputSizeLocation,
                                                 GLint textureSizeLocation, GLint finalViewportSizeLocation,
                                                 GLint mvpLocation, GLuint frameWidth, GLuint frameHeight,
                                                 GLint textureWidth, GLint textureHeight, GLsizei viewportWidth,
                                                 GLsizei viewportHeight)
{
    if (program == 0)
        return;
    setUniform1iCached(program, frameCountLocation, m_frameCount);
    setUniform1iCached(program, frameDirectionLocation, m_rewinding ? -1 : 1);
    setUniform2fCached(program, inputSizeLocation, float(frameWidth), float(frameHeight));
    setUniform2fCached(program, outputSizeLocation, float(viewportWidth), float(viewportHeight));
    setUniform2fCached(program, textureSizeLocation, float(textureWidth), float(textureHeight));
    setUniform2fCached(program, finalViewportSizeLocation, float(viewportWidth), float(viewportHeight));
    if (mvpLocation >= 0) {
        const QMatrix4x4 matrix = EmulatorUtils::createOrthoMatrix(-1.0f, 1.0f, -1.0f, 1.0f);
        glUniformMatrix4fv(mvpLocation, 1, GL_FALSE, matrix.constData());
    }
}

// The caller must have the vertex array and the vertex buffer bound: glVertexAttribPointer records
// the buffer bound at that moment in the vertex array. A vertex takes 16 bytes, with the texture
// coordinates 8 bytes in. steps only supplies the labels for GL_STEP.
void EmulatorShaderRenderer::setAttributePointers(const ShaderData& shaderData, const AttributeSteps& steps)
{
    const auto* texCoordOffset = reinterpret_cast<const void*>(2 * sizeof(float));
    if (shaderData.positionLocation >= 0) {
        GL_STEP(QLatin1String(steps.enablePosition), glEnableVertexAttribArray(shaderData.positionLocation));
        GL_STEP(QLatin1String(steps.positionPointer),
                glVertexAttribPointer(shaderData.positionLocation, 2, GL_FLOAT, GL_FALSE, 16, nullptr));
    }
    if (shaderData.texCoordLocation >= 0) {
        GL_STEP(QLatin1String(steps.enableTexCoord), glEnableVertexAttribArray(shaderData.texCoordLocation));
        GL_STEP(QLatin1String(steps.texCoordPointer),
                glVertexAttribPointer(shaderData.texCoordLocation, 2, GL_FLOAT, GL_FALSE, 16, texCoordOffset));
    }
}

// Both branches do the same GL work; finalPass only chooses the labels. The quad is written again
// for each pass because the scales and the origin can change between them. The vertex array is
// left unbound, so drawPass binds it again.
void EmulatorShaderRenderer::uploadQuad(const ShaderData& shaderData, const std::array<float, 16>& vertices,
                                        bool finalPass)
{
    if (finalPass) {
        GL_STEP("bind VAO for screen rendering", glBindVertexArray(shaderData.vertexArray));
        GL_STEP("bind VBO for screen rendering", glBindBuffer(GL_ARRAY_BUFFER, shaderData.vertexBuffer));
        GL_STEP("update VBO for screen rendering",
                glBufferData(GL_ARRAY_BUFFER, QuadBytes, vertices.data(), GL_DYNAMIC_DRAW));
        setAttributePointers(shaderData, {"enable vertex coord for screen", "set vertex pointer for screen",
                                          "enable texcoord for screen", "set texcoord pointer for screen"});
        GL_STEP("unbind VAO after setting up for screen", glBindVertexArray(0));
        return;
    }
    GL_STEP("bind VAO for FBO rendering", glBindVertexArray(shaderData.vertexArray));
    GL_STEP("bind VBO for FBO rendering", glBindBuffer(GL_ARRAY_BUFFER, shaderData.vertexBuffer));
    GL_STEP("update VBO for FBO rendering", glBufferData(GL_ARRAY_BUFFER, QuadBytes, vertices.data(), GL_DYNAMIC_DRAW));
    setAttributePointers(shaderData, {"enable vertex coord for FBO", "set vertex pointer for FBO",
                                      "enable texcoord for FBO", "set texcoord pointer for FBO"});
    GL_STEP("unbind VAO after setting up for FBO", glBindVertexArray(0));
}

// The frame size is the part of the texture that holds the picture, the texture size its full
// extent. Bad input is refused before any state is changed, which also keeps the later divisions
// by these sizes away from zero.
void EmulatorShaderRenderer::renderShaderPasses(ShaderData& shaderData, GLuint texture, GLuint frameWidth,
                                                GLuint frameHeight, GLint textureWidth, GLint textureHeight,
                                                GLint viewportX, GLint viewportY, GLsizei viewportWidth,
                                                GLsizei viewportHeight)
{
    checkThreadAffinity();
    if (!QOpenGLContext::currentContext()) {
        qWarning() << "No valid OpenGL context in renderShaderPasses";
        return;
    }
    if (texture == 0 || !glIsTexture(texture)) {
        qWarning() << "Invalid or invalid texture ID in renderShaderPasses";
        return;
    }
    if (frameWidth == 0 || frameHeight == 0 || textureWidth < 1 || textureHeight < 1 || viewportWidth < 1 ||
        viewportHeight < 1) {
        qWarning() << "Invalid dimensions in renderShaderPasses";
        return;
    }
    QList<ShaderPass>& passes = shaderData.passes;
    if (shaderData.vertexArray == 0 || passes.isEmpty()) {
        qWarning() << "Invalid VAO or no shader passes available";
        return;
    }
    if (std::none_of(passes.cbegin(), passes.cend(), [](const auto& pass) { return pass.program != 0; })) {
        qWarning() << "No valid shader programs in renderShaderPasses";
        return;
    }
    EmulatorUtils::FramePath framePath("draw shader passes");
    const int passCount = int(passes.size());
    if (passCount > 1) {
        for (int i = 0; i < passCount - 1; ++i) {
            // One unready framebuffer before the last pass replaces the whole chain with a single
            // draw for this frame. The last pass is not tested because it needs no framebuffer of
            // its own.
            if (!passes.at(i).framebufferReady) {
                renderFallbackPass(shaderData, texture, frameWidth, frameHeight, textureWidth, textureHeight, viewportX,
                                   viewportY, viewportWidth, viewportHeight);
                return;
            }
        }
    }

    // Holds indexes into passes, not copies. The original numbers are needed later to find earlier
    // passes and their uniform locations.
    const QList<int> drawList = choosePasses(passes);
    if (drawList.isEmpty()) {
        qWarning() << "No valid passes to render";
        return;
    }

    // Qt's default framebuffer need not be 0, for example inside a QOpenGLWidget, so its name is
    // asked for once and used wherever the screen is meant.
    const FrameGeometry frame{texture,        frameWidth,
                              frameHeight,    textureWidth,
                              textureHeight,  viewportX,
                              viewportY,      viewportWidth,
                              viewportHeight, QOpenGLContext::currentContext()->defaultFramebufferObject()};
    GLuint currentProgram = 0;
    GL_STEP("reset FBO before pass rendering", glBindFramebuffer(GL_FRAMEBUFFER, frame.defaultFramebuffer));
    if (shaderData.vertexBuffer == 0) {
        qWarning() << "Invalid VBO in renderShaderPasses";
        return;
    }
    GLuint inputTexture = texture;
    float scaleX = float(frameWidth) / float(textureWidth);
    float scaleY = float(frameHeight) / float(textureHeight);

    for (int listIndex = 0; listIndex < drawList.size(); ++listIndex) {
        const int i = drawList.at(listIndex);
        const ShaderPass& pass = passes.at(i);
        // Final means last in the draw list, not last in the preset: if the preset's last pass has
        // no program, the one drawn before it goes to the screen.
        const bool finalPass = listIndex == drawList.size() - 1;
        // Only the emulator's texture can have an unused border. Later passes sample a framebuffer
        // texture that is filled completely.
        if (listIndex > 0)
            scaleX = scaleY = 1.0f;

        // A skipped pass leaves inputTexture as it was, so the next one reads the most recent
        // output instead.
        if (!bindPassTarget(shaderData, pass, finalPass, scaleX, scaleY, frame))
            continue;
        // The program must be in use before bindPassInputs and drawPass set uniforms. Neighbouring
        // passes that share a program switch to it, and receive the parameters, just once.
        if (pass.program != currentProgram) {
            GL_STEP("use shader program", glUseProgram(pass.program));
            currentProgram = pass.program;
            if (!shaderData.parameters.isEmpty())
                applyShaderParameters(pass.program, shaderData.parameters, i);
        }
        // Can happen after a drawn pass whose framebufferTexture is 0, which choosePasses does not
        // test.
        if (inputTexture == 0) {
            if (passWarning())
                qWarning() << "Invalid previous pass output texture for pass" << i;
            continue;
        }
        bindPassInputs(shaderData, i, inputTexture, frame);
        if (!drawPass(shaderData, i, finalPass, frame))
            continue;
        if (!finalPass) {
            if (pass.mipmapInput && pass.framebufferTexture != 0) {
                GL_STEP("bind FBO texture for mipmap regen", glBindTexture(GL_TEXTURE_2D, pass.framebufferTexture));
                GL_STEP("regenerate mipmaps after render", glGenerateMipmap(GL_TEXTURE_2D));
            }
            // Reached only after a successful draw, so a pass that failed never hands on its
            // texture.
            inputTexture = pass.framebufferTexture;
        }
    }
    // Runs even if each pass was skipped, so that the state set up in the loop is undone in any
    // case.
    restoreAfterPasses(shaderData, frame);
}

// Leaves out passes that cannot be drawn but keeps the numbering: if the middle one of three has
// no program, the result is 0 and 2. The preset's last pass is exempt from the framebuffer tests
// because it draws to the screen.
QList<int> EmulatorShaderRenderer::choosePasses(const QList<ShaderPass>& passes)
{
    QList<int> drawList;
    const int passCount = int(passes.size());
    for (int i = 0; i < passCount; ++i) {
        const ShaderPass& pass = passes.at(i);
        const bool last = i == passCount - 1;
        if (pass.program == 0) {
            if (passWarning())
                qWarning() << "Pass" << i << "has invalid program, skipping";
            continue;
        }
        if (!last && (pass.framebuffer == 0 || !pass.framebufferReady)) {
            if (passWarning())
                qWarning() << "Pass" << i << "has invalid FBO, skipping";
            continue;
        }
        if (!last && (pass.outputWidth < 1 || pass.outputHeight < 1)) {
            if (passWarning())
                qWarning() << "Pass" << i << "has invalid FBO dimensions, skipping";
            continue;
        }
        drawList.append(i);
    }
    return drawList;
}

// On false no target has been bound and the caller must not draw, though the sRGB switch may
// already have changed.
bool EmulatorShaderRenderer::bindPassTarget(const ShaderData& shaderData, const ShaderPass& pass, bool finalPass,
                                            float scaleX, float scaleY, const FrameGeometry& frame)
{
    // Toggled only when the need changes between passes. m_srgbEnabled carries the state from one
    // pass to the next until restoreAfterPasses turns it off.
    if (pass.srgbFramebuffer && !m_srgbEnabled) {
        GL_STEP("enable sRGB for pass", glEnable(GL_FRAMEBUFFER_SRGB));
        m_srgbEnabled = true;
    } else if (!pass.srgbFramebuffer && m_srgbEnabled) {
        GL_STEP("disable sRGB for pass", glDisable(GL_FRAMEBUFFER_SRGB));
        m_srgbEnabled = false;
    }

    if (finalPass) {
        GL_STEP("bind default framebuffer for final pass", glBindFramebuffer(GL_FRAMEBUFFER, frame.defaultFramebuffer));
        GL_STEP("set final pass viewport",
                glViewport(frame.viewportX, frame.viewportY, frame.viewportWidth, frame.viewportHeight));
        uploadQuad(shaderData, buildQuadVertices(scaleX, scaleY), true);
        GL_STEP("set black clear color for final pass", glClearColor(0.0f, 0.0f, 0.0f, 1.0f));
        GL_STEP("clear final framebuffer", glClear(GL_COLOR_BUFFER_BIT));
        GL_STEP("enable blending for final pass", glEnable(GL_BLEND));
        // The source colour is added as it is and the background scaled by 1 - alpha: 0.5 at alpha
        // 0.5 over the black just cleared gives 0.5, and the alpha comes out as 0.5 + 0.5 = 1.
        GL_STEP("set premultiplied alpha blending", glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA));
        GL_STEP("enable all color channels", glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE));
        return true;
    }
    if (pass.framebuffer == 0 || pass.outputWidth < 1 || pass.outputHeight < 1)
        return false;
    GL_STEP("bind intermediate pass framebuffer", glBindFramebuffer(GL_FRAMEBUFFER, pass.framebuffer));
    GL_STEP("set intermediate pass viewport", glViewport(0, 0, pass.outputWidth, pass.outputHeight));
    // buildQuadVertices reads the origin from this member, so it is switched for one call and put
    // back. Framebuffer textures have v = 0 at the bottom; keeping that between passes means the
    // picture is not turned over at each step, and the final pass alone follows the caller's
    // setting.
    const bool savedOrigin = m_bottomLeftOrigin;
    m_bottomLeftOrigin = true;
    const std::array<float, 16> vertices = buildQuadVertices(scaleX, scaleY);
    m_bottomLeftOrigin = savedOrigin;
    uploadQuad(shaderData, vertices, false);
    // The shader's output, alpha included, must land in the texture unmixed, as the next pass
    // reads it as data.
    GL_STEP("disable blending for intermediate pass", glDisable(GL_BLEND));
    // Set before the clear because glClear obeys the colour mask.
    GL_STEP("enable all color channels", glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE));
    GL_STEP("set clear color for intermediate pass", glClearColor(0.0f, 0.0f, 0.0f, 1.0f));
    GL_STEP("clear intermediate framebuffer", glClear(GL_COLOR_BUFFER_BIT));
    return true;
}

// Hands out texture units in a fixed order: the input, the original frame, the feedback, the
// earlier passes, then the lookup textures. For pass 2 with an original, a feedback and two
// earlier outputs, these take units 0 to 4 and the first lookup texture gets 5. pass.program must
// be in use, since the uniforms are set directly.
void EmulatorShaderRenderer::bindPassInputs(const ShaderData& shaderData, int i, GLuint inputTexture,
                                            const FrameGeometry& frame)
{
    const QList<ShaderPass>& passes = shaderData.passes;
    const ShaderPass& pass = passes.at(i);
    activateTextureUnit(GL_TEXTURE0);
    GL_STEP("bind input texture", glBindTexture(GL_TEXTURE_2D, inputTexture));
    // A sampler uniform takes the unit's number, here 0, not the texture's name or the GL_TEXTURE0
    // constant.
    if (pass.textureLocation >= 0)
        GL_STEP("set main texture uniform", glUniform1i(pass.textureLocation, 0));
    int nextUnit = 1;

    // Pass 0 already has the original frame as its input. For later passes unit 1 is taken even if
    // the shader asks only for one of the sizes.
    if (i > 0 &&
        (pass.originalLocation >= 0 || pass.originalSizeLocation >= 0 || pass.originalTextureSizeLocation >= 0)) {
        activateTextureUnit(GL_TEXTURE1);
        GL_STEP("bind original texture", glBindTexture(GL_TEXTURE_2D, frame.texture));
        if (pass.originalLocation >= 0)
            GL_STEP("set Original sampler uniform", glUniform1i(pass.originalLocation, 1));
        if (pass.originalSizeLocation >= 0)
            GL_STEP("set OriginalSize uniform",
                    glUniform2f(pass.originalSizeLocation, float(frame.frameWidth), float(frame.frameHeight)));
        if (pass.originalTextureSizeLocation >= 0)
            GL_STEP(
                "set OriginalTextureSize uniform",
                glUniform2f(pass.originalTextureSizeLocation, float(frame.textureWidth), float(frame.textureHeight)));
        nextUnit = 2;
    }

    // feedbackPass comes unchecked from the preset, so it is tested against the list here; -1
    // means none. The texture holds what that pass drew in an earlier frame, see
    // restoreAfterPasses.
    if (shaderData.feedbackPass >= 0 && shaderData.feedbackPass < passes.size()) {
        const GLuint feedback = passes.at(shaderData.feedbackPass).feedbackTexture;
        if (feedback != 0 && glIsTexture(feedback)) {
            const int unit = nextUnit;
            activateTextureUnit(GL_TEXTURE0 + unit);
            GL_STEP("bind feedback texture", glBindTexture(GL_TEXTURE_2D, feedback));
            // Feedback and PreviousFrame are two names for the same texture, so both samplers
            // point at one unit.
            const GLint feedbackLocation = glGetUniformLocation(pass.program, "Feedback");
            if (feedbackLocation >= 0)
                GL_STEP("set Feedback uniform", glUniform1i(feedbackLocation, unit));
            const GLint previousLocation = glGetUniformLocation(pass.program, "PreviousFrame");
            if (previousLocation >= 0)
                GL_STEP("set PreviousFrame uniform", glUniform1i(previousLocation, unit));
            nextUnit = unit + 1;
        }
    }

    // Each earlier output takes a unit even if this shader has no uniform for it, so the number of
    // earlier passes decides how many units remain for lookup textures.
    for (int j = 0; j < i && nextUnit < MaxTextureUnits; ++j) {
        const ShaderPass& earlier = passes.at(j);
        if (earlier.framebufferTexture == 0 || !glIsTexture(earlier.framebufferTexture))
            continue;
        const int unit = nextUnit;
        activateTextureUnit(GL_TEXTURE0 + unit);
        GL_STEP("bind previous pass texture", glBindTexture(GL_TEXTURE_2D, earlier.framebufferTexture));
        if (j < pass.passInputLocations.size()) {
            const QList<GLint>& entry = pass.passInputLocations.at(j);
            // An entry holds the locations for texture, texture size and input size in that order.
            // value() gives -1 where the list is shorter, so that uniform is skipped.
            const GLint textureLocation = entry.value(0, -1);
            const GLint sizeLocation = entry.value(1, -1);
            const GLint inputLocation = entry.value(2, -1);
            const float w = float(earlier.outputWidth);
            const float h = float(earlier.outputHeight);
            if (textureLocation >= 0)
                GL_STEP("set cached prev pass texture uniform", glUniform1i(textureLocation, unit));
            // Both sizes are the same because a pass fills its whole framebuffer texture.
            if (sizeLocation >= 0)
                GL_STEP("set cached prev pass textureSize uniform", glUniform2f(sizeLocation, w, h));
            if (inputLocation >= 0)
                GL_STEP("set cached prev pass inputSize uniform", glUniform2f(inputLocation, w, h));
        }
        nextUnit = unit + 1;
    }

    for (int k = 0; k < shaderData.textures.size() && nextUnit < MaxTextureUnits; ++k) {
        const GLuint id = shaderData.textures.at(k).id;
        if (id == 0 || !glIsTexture(id))
            continue;
        const int unit = nextUnit;
        activateTextureUnit(GL_TEXTURE0 + unit);
        GL_STEP("bind LUT texture", glBindTexture(GL_TEXTURE_2D, id));
        // Locations are matched to textures by position, so lookupTextureLocations must follow the
        // order of shaderData.textures.
        if (k < pass.lookupTextureLocations.size() && pass.lookupTextureLocations.at(k) >= 0)
            GL_STEP("set LUT texture uniform", glUniform1i(pass.lookupTextureLocations.at(k), unit));
        nextUnit = unit + 1;
    }
}

// Sets the per-draw uniforms and draws the quad that bindPassTarget uploaded. On false nothing was
// drawn, and the caller keeps the earlier input texture for the next pass.
bool EmulatorShaderRenderer::drawPass(const ShaderData& shaderData, int i, bool finalPass, const FrameGeometry& frame)
{
    const QList<ShaderPass>& passes = shaderData.passes;
    const ShaderPass& pass = passes.at(i);
    // For pass 0 the two sizes can differ, say a 256x224 input in a 512x256 texture. For later
    // passes both become the output size of the pass before.
    float inputW = float(frame.frameWidth);
    float inputH = float(frame.frameHeight);
    float textureW = float(frame.textureWidth);
    float textureH = float(frame.textureHeight);
    if (i > 0) {
        const ShaderPass& previous = passes.at(i - 1);
        inputW = float(previous.outputWidth);
        inputH = float(previous.outputHeight);
        if (previous.framebufferReady && previous.outputWidth >= 1 && previous.outputHeight >= 1) {
            textureW = inputW;
            textureH = inputH;
        }
    }
    // The final pass fills the viewport, so its own outputWidth and outputHeight play no part.
    const float outputW = finalPass ? float(frame.viewportWidth) : float(pass.outputWidth);
    const float outputH = finalPass ? float(frame.viewportHeight) : float(pass.outputHeight);

    GLint linked = 0;
    GL_STEP("check program validity", glGetProgramiv(pass.program, GL_LINK_STATUS, &linked));
    if (linked != GL_TRUE) {
        if (passWarning())
            qWarning() << "Attempting to set uniforms on invalid shader program for pass" << i;
        return false;
    }

    if (pass.program != 0 && glIsProgram(pass.program)) {
        GLint bound = 0;
        // glUniform calls go to whichever program is in use. Setting them under a wrong one would
        // fail or overwrite that program's values, so the binding is checked first.
        GL_STEP("check current program", glGetIntegerv(GL_CURRENT_PROGRAM, &bound));
        if (GLuint(bound) == pass.program) {
            // A modulus below 1 means none, which also rules out a division by zero. At frame 125
            // a modulus of 60 sends 5.
            const int frameValue = pass.frameCountMod < 1 ? m_frameCount : m_frameCount % pass.frameCountMod;
            if (pass.frameCountLocation >= 0)
                GL_STEP("set frameCount uniform", glUniform1i(pass.frameCountLocation, frameValue));
            if (pass.frameDirectionLocation >= 0)
                GL_STEP("set frameDirection uniform", glUniform1i(pass.frameDirectionLocation, 1));
            if (pass.inputSizeLocation >= 0)
                GL_STEP("set inputSize uniform", glUniform2f(pass.inputSizeLocation, inputW, inputH));
            if (pass.outputSizeLocation >= 0)
                GL_STEP("set outputSize uniform", glUniform2f(pass.outputSizeLocation, outputW, outputH));
            if (pass.textureSizeLocation >= 0)
                GL_STEP("set textureSize uniform", glUniform2f(pass.textureSizeLocation, textureW, textureH));
            if (pass.finalViewportSizeLocation >= 0)
                GL_STEP("set finalViewportSize uniform",
                        glUniform2f(pass.finalViewportSizeLocation, float(frame.viewportWidth),
                                    float(frame.viewportHeight)));
            if (pass.mvpLocation >= 0)
                GL_STEP("set MVP matrix uniform",
                        glUniformMatrix4fv(pass.mvpLocation, 1, GL_FALSE, multiPassMatrix().constData()));
            if (pass.rotationLocation >= 0)
                GL_STEP("set rotation uniform", glUniform1i(pass.rotationLocation, 0));
            // This and the rate below are constants, not measurements, and they agree: one million
            // divided by 60 is 16666.7, rounded to 16667.
            if (pass.frameTimeDeltaLocation >= 0)
                GL_STEP("set frameTimeDelta uniform", glUniform1i(pass.frameTimeDeltaLocation, 16667));
            if (pass.originalFpsLocation >= 0)
                GL_STEP("set originalFps uniform", glUniform1f(pass.originalFpsLocation, 60.0f));
            // A 256x224 frame gives about 1.143. frameHeight cannot be 0 here because
            // renderShaderPasses refused that. Both aspect uniforms receive this value.
            const float aspect = float(frame.frameWidth) / float(frame.frameHeight);
            if (pass.originalAspectLocation >= 0)
                GL_STEP("set OriginalAspect uniform", glUniform1f(pass.originalAspectLocation, aspect));
            if (pass.originalAspectRotatedLocation >= 0)
                GL_STEP("set OriginalAspectRotated uniform", glUniform1f(pass.originalAspectRotatedLocation, aspect));
        } else {
            if (passWarning())
                qWarning() << "Incorrect program bound when setting uniforms for pass" << i
                           << "- expected:" << pass.program << "actual:" << bound;
            // After the rebind only OutputSize is sent; the other uniforms keep whatever the
            // program object already holds.
            GL_STEP("rebind correct program", glUseProgram(pass.program));
            if (pass.outputSizeLocation >= 0)
                GL_STEP("set outputSize uniform after rebind", glUniform2f(pass.outputSizeLocation, outputW, outputH));
        }
    } else if (passWarning()) {
        qWarning() << "Invalid program when trying to set uniforms for pass" << i;
    }

    GL_STEP("bind vertex array for drawing", glBindVertexArray(shaderData.vertexArray));
    // Four strip vertices make two triangles that cover the whole target. The vertex array had to
    // be bound again because uploadQuad unbinds it.
    GL_STEP("draw quad", glDrawArrays(GL_TRIANGLE_STRIP, 0, 4));
    return true;
}

void EmulatorShaderRenderer::restoreAfterPasses(ShaderData& shaderData, const FrameGeometry& frame)
{
    QList<ShaderPass>& passes = shaderData.passes;
    if (shaderData.feedbackPass >= 0 && shaderData.feedbackPass < passes.size()) {
        ShaderPass& feedbackPass = passes[shaderData.feedbackPass];
        if (feedbackPass.framebufferTexture != 0 && feedbackPass.feedbackTexture != 0) {
            // The two textures trade places after each frame. If the pass drew into texture 7
            // while 8 held the older picture, 7 becomes the feedback for the next frame and 8 will
            // be drawn over.
            std::swap(feedbackPass.framebufferTexture, feedbackPass.feedbackTexture);
            GL_STEP("bind FBO for feedback swap", glBindFramebuffer(GL_FRAMEBUFFER, feedbackPass.framebuffer));
            // Without this the framebuffer would still point at the texture now used as feedback,
            // and the next frame would read and write the same texture, which GL leaves undefined.
            GL_STEP("reattach texture after feedback swap",
                    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                                           feedbackPass.framebufferTexture, 0));
            GL_STEP("unbind FBO after feedback swap", glBindFramebuffer(GL_FRAMEBUFFER, frame.defaultFramebuffer));
        }
    }
    // Later drawing would otherwise be converted to sRGB as well, and the member would no longer
    // match the context.
    if (m_srgbEnabled) {
        GL_STEP("disable sRGB after all passes", glDisable(GL_FRAMEBUFFER_SRGB));
        m_srgbEnabled = false;
    }
    GL_STEP("unbind program", glUseProgram(0));
    // Comes before the unbinding, because glBindTexture acts on the active unit and that may be a
    // higher one after the last pass.
    GL_STEP("reset active texture unit", glActiveTexture(GL_TEXTURE0));
    GL_STEP("unbind texture", glBindTexture(GL_TEXTURE_2D, 0));
    // From here on fixed values are set; the state from before the passes was not saved and does
    // not come back.
    GL_STEP("disable depth test", glDisable(GL_DEPTH_TEST));
    GL_STEP("disable face culling", glDisable(GL_CULL_FACE));
    GL_STEP("enable depth writes", glDepthMask(GL_TRUE));
    GL_STEP("enable all color channels", glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE));
    GL_STEP("enable blending for UI", glEnable(GL_BLEND));
    GL_STEP("set standard blend function", glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA));
    GL_STEP("unbind vertex array", glBindVertexArray(0));
    GL_STEP("unbind framebuffer", glBindFramebuffer(GL_FRAMEBUFFER, frame.defaultFramebuffer));
    GL_STEP("reset viewport", glViewport(0, 0, frame.viewportWidth, frame.viewportHeight));
    // The unit was changed above without activateTextureUnit, so the mirror has to be set by hand.
    m_activeTextureUnit = GL_TEXTURE0;
}

// Draws the emulator's texture once with the first pass's program, directly to the viewport. The
// passes list must not be empty, which the caller has checked. No framebuffer is bound here, so
// the output goes to the one that is bound on entry.
void EmulatorShaderRenderer::renderFallbackPass(const ShaderData& shaderData, GLuint texture, GLuint frameWidth,
                                                GLuint frameHeight, GLint textureWidth, GLint textureHeight,
                                                GLint viewportX, GLint viewportY, GLsizei viewportWidth,
                                                GLsizei viewportHeight)
{
    const ShaderPass& first = shaderData.passes.first();
    if (first.program == 0) {
        qWarning() << "No valid program for fallback pass";
        return;
    }
    EmulatorUtils::FramePath framePath("draw fallback pass");
    GL_STEP("use program in fallback rendering", glUseProgram(first.program));
    GL_STEP("set viewport in fallback rendering", glViewport(viewportX, viewportY, viewportWidth, viewportHeight));
    GL_STEP("activate texture unit in fallback rendering", glActiveTexture(GL_TEXTURE0));
    GL_STEP("bind texture in fallback rendering", glBindTexture(GL_TEXTURE_2D, texture));
    // Comes after glUseProgram, because the uniform calls act on the program in use.
    setStandardUniforms(first.program, first.frameCountLocation, first.frameDirectionLocation, first.inputSizeLocation,
                        first.outputSizeLocation, first.textureSizeLocation, first.finalViewportSizeLocation,
                        first.mvpLocation, frameWidth, frameHeight, textureWidth, textureHeight, viewportWidth,
                        viewportHeight);
    // Uses m_bottomLeftOrigin as it stands, like the final pass of the full chain, since this
    // picture goes to the screen too.
    const std::array<float, 16> vertices =
        buildQuadVertices(float(frameWidth) / float(textureWidth), float(frameHeight) / float(textureHeight));
    // Stays bound through the draw, unlike in uploadQuad, so no second bind is needed.
    GL_STEP("bind vertex array for fallback rendering", glBindVertexArray(shaderData.vertexArray));
    GL_STEP("bind VBO for fallback rendering", glBindBuffer(GL_ARRAY_BUFFER, shaderData.vertexBuffer));
    GL_STEP("update VBO for fallback rendering",
            glBufferData(GL_ARRAY_BUFFER, QuadBytes, vertices.data(), GL_DYNAMIC_DRAW));
    setAttributePointers(shaderData, {"enable vertex coord for fallback", "set vertex pointer for fallback",
                                      "enable texcoord for fallback", "set texcoord pointer for fallback"});
    GL_STEP("draw triangle strip in fallback rendering", glDrawArrays(GL_TRIANGLE_STRIP, 0, 4));
    GL_STEP("unbind program in fallback rendering", glUseProgram(0));
    GL_STEP("unbind vertex array in fallback rendering", glBindVertexArray(0));
    GL_STEP("reset texture unit in fallback rendering", glActiveTexture(GL_TEXTURE0));
    GL_STEP("unbind texture in fallback rendering", glBindTexture(GL_TEXTURE_2D, 0));
}

// Writes the quad and its attribute setup outside the pass loop, for the given frame and texture
// sizes. renderShaderPasses uploads its own quad for each pass, so this data lasts only until the
// next draw through there.
void EmulatorShaderRenderer::refreshVertexData(ShaderData& shaderData, GLuint frameWidth, GLuint frameHeight,
                                               GLint textureWidth, GLint textureHeight)
{
    if (shaderData.vertexBuffer == 0) {
        qWarning() << "Invalid VBO in refreshVertexData";
        return;
    }
    // The texture sizes are divisors below and must not be 0; a frame size of 0 would shrink the
    // texture area to nothing.
    if (frameWidth == 0 || frameHeight == 0 || textureWidth < 1 || textureHeight < 1) {
        qWarning() << "Invalid dimensions in refreshVertexData";
        return;
    }
    const std::array<float, 16> vertices =
        buildQuadVertices(float(frameWidth) / float(textureWidth), float(frameHeight) / float(textureHeight));
    GL_STEP("bind vertex buffer for update", glBindBuffer(GL_ARRAY_BUFFER, shaderData.vertexBuffer));
    GL_STEP("upload vertex data", glBufferData(GL_ARRAY_BUFFER, QuadBytes, vertices.data(), GL_DYNAMIC_DRAW));
    GL_STEP("bind vertex array for attribute setup", glBindVertexArray(shaderData.vertexArray));
    // The pointers set next refer to whichever buffer is bound here, so the bind has to come
    // before setAttributePointers.
    GL_STEP("bind vertex buffer for attribute setup", glBindBuffer(GL_ARRAY_BUFFER, shaderData.vertexBuffer));
    setAttributePointers(shaderData,
                         {"enable vertex position attribute", "set vertex position attribute pointer",
                          "enable texture coordinate attribute", "set texture coordinate attribute pointer"});
    GL_STEP("unbind vertex array", glBindVertexArray(0));
    // Harmless to later draws: the vertex array stored the buffer with each pointer, and the
    // GL_ARRAY_BUFFER binding itself is not part of it.
    GL_STEP("unbind vertex buffer", glBindBuffer(GL_ARRAY_BUFFER, 0));
}
