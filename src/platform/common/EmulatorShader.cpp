/*
 * Owns the chain of shader passes that draws the game picture, together with its GL objects, and
 * leaves compiling, preset parsing, drawing and framebuffer setup to helpers that work on the same
 * shaderData. initialize has to run first, with a context current; loadShader then replaces the
 * whole chain and falls back to the stock shader when the requested one fails. The first
 * basePassCount passes are the base shader and those after them are an overlay, which can be
 * appended and removed while the base stays.
 */
#include "platform/common/EmulatorShader.h"

#include "platform/common/EmulatorShaderCompiler.h"
#include "platform/common/EmulatorShaderFramebuffer.h"
#include "platform/common/EmulatorShaderPreset.h"
#include "platform/common/EmulatorShaderRenderer.h"
#include "platform/common/EmulatorUtils.h"

#include <QDebug>
#include <QImage>
#include <QOpenGLContext>
#include <QSet>

namespace {

const QString StockShaderPath = QStringLiteral(":shaders/stock.glsl");

// Four vertices of x, y, u, v in the order bottom left, top left, bottom right, top right, which a
// triangle strip turns into two triangles covering all of clip space.
constexpr float ScreenQuad[16] = {-1, -1, 0, 0, -1, 1, 0, 1, 1, -1, 1, 0, 1, 1, 1, 1};

} // namespace

EmulatorShader::EmulatorShader()
    : compiler(std::make_unique<EmulatorShaderCompiler>()), preset(std::make_unique<EmulatorShaderPreset>()),
      renderer(std::make_unique<EmulatorShaderRenderer>()), framebuffer(std::make_unique<EmulatorShaderFramebuffer>()),
      utils(std::make_unique<EmulatorUtils>())
{
}

EmulatorShader::~EmulatorShader()
{
    // GL objects can only be deleted while a context is current. Without one, the ids are merely
    // forgotten and no GL call is made.
    if (initialized && QOpenGLContext::currentContext()) {
        cleanupResources();
    } else {
        shaderData.passes.clear();
        shaderData.textures.clear();
        shaderData.program = 0;
        shaderData.vertexArray = 0;
        shaderData.vertexBuffer = 0;
    }
    // The helpers go only after the cleanup, because cleanupResources still calls the renderer for
    // each program it deletes.
    utils.reset();
    framebuffer.reset();
    renderer.reset();
    preset.reset();
    compiler.reset();
}

void EmulatorShader::initialize()
{
    // Qt resolves the function pointers from the current context, so one must be current here. The
    // initialized flag set at the end is what allows the destructor and cleanupResources to make
    // GL calls.
    initializeOpenGLFunctions();
    compiler->initialize();
    preset->initializeOpenGLFunctions();
    renderer->initialize();
    framebuffer->initialize();
    utils->initialize();
    initialized = true;
}

bool EmulatorShader::loadStockShader()
{
    return compiler->initShaders(StockShaderPath, shaderData);
}

// True means that a chain is ready to draw, not that path was loaded: it is also returned when the
// stock shader took its place. The two early failures come before the cleanup and leave the
// previous chain as it was.
bool EmulatorShader::loadShader(const QString& path)
{
    if (!QOpenGLContext::currentContext()) {
        qWarning() << "No current OpenGL context during shader loading";
        return false;
    }
    if (!validateShaderConfig()) {
        qWarning() << "Current GPU configuration doesn't meet shader requirements";
        return false;
    }
    cleanupResources();
    // Stays 0 until the new chain is complete, so after a load that fails altogether
    // appendOverlayPasses refuses and removeOverlayPasses does nothing.
    basePassCount = 0;
    EmulatorShaderPreset::ensureShadersFolder();

    bool result = false;
    // A preset is first parsed into its passes and then compiled; any other path goes straight to
    // the compiler.
    if (path.endsWith(QLatin1String(".glslp")))
        result = preset->loadShaderPreset(path, shaderData) && compiler->compileShaderPrograms(shaderData);
    else
        result = compiler->initShaders(path, shaderData);
    if (!result) {
        qWarning() << "Shader failed to compile/link, falling back to stock shader";
        // The programs of passes that did compile must not outlive the chain that is thrown away.
        for (Pass& pass : shaderData.passes)
            deletePassObjects(pass, false);
        shaderData.passes.clear();
        shaderData.textures.clear();
        result = loadStockShader();
    }
    // Needed for the stock shader as well, since cleanupResources has deleted the vertex array and
    // the vertex buffer.
    if (result)
        result = initializeVertexBuffers();
    if (result)
        basePassCount = int(shaderData.passes.size());
    return result;
}

bool EmulatorShader::validateShaderConfig()
{
    if (!QOpenGLContext::currentContext()) {
        qWarning() << "No valid OpenGL context for shader validation";
        return false;
    }
    // Starts at 0 so that a query that writes nothing counts as too few units.
    GLint units = 0;
    glGetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &units);
    if (units < 4) {
        qWarning() << "GPU supports only" << units << "texture units, need at least 4";
        return false;
    }
    GLint drawBuffers = 0;
    glGetIntegerv(GL_MAX_DRAW_BUFFERS, &drawBuffers);
    if (drawBuffers < 1) {
        qWarning() << "GPU doesn't support framebuffer rendering";
        return false;
    }
    return true;
}

bool EmulatorShader::initializeVertexBuffers()
{
    if (!QOpenGLContext::currentContext()) {
        qWarning() << "No OpenGL context for vertex buffer initialization";
        return false;
    }
    // Existing objects are kept and only filled again, so this can run more than once without
    // creating a second pair.
    if (shaderData.vertexArray == 0) {
        GL_STEP("gen vertex array", glGenVertexArrays(1, &shaderData.vertexArray));
        if (shaderData.vertexArray == 0) {
            qWarning() << "Failed to create vertex array object";
            return false;
        }
    }
    if (shaderData.vertexBuffer == 0) {
        GL_STEP("gen vertex buffer", glGenBuffers(1, &shaderData.vertexBuffer));
        if (shaderData.vertexBuffer == 0) {
            qWarning() << "Failed to create vertex buffer object";
            // The array is given up along with the missing buffer, so a later call starts again
            // with neither.
            GL_STEP("clean up VAO after VBO failure", glDeleteVertexArrays(1, &shaderData.vertexArray));
            shaderData.vertexArray = 0;
            return false;
        }
    }
    // The vertex array records each attribute pointer together with the buffer bound at that
    // moment. Both must therefore be bound before the pointers are set, and the array is unbound
    // before the buffer.
    GL_STEP("bind vertex array", glBindVertexArray(shaderData.vertexArray));
    GL_STEP("bind vertex buffer", glBindBuffer(GL_ARRAY_BUFFER, shaderData.vertexBuffer));
    GL_STEP("initialize vertex buffer", glBufferData(GL_ARRAY_BUFFER, sizeof ScreenQuad, ScreenQuad, GL_DYNAMIC_DRAW));
    // A negative location means the program has no such active attribute, for example because the
    // linker dropped an unused one. Passing it on would be a GL error.
    if (shaderData.positionLocation >= 0) {
        GL_STEP("enable vertex position attrib", glEnableVertexAttribArray(shaderData.positionLocation));
        // A vertex takes 16 bytes, four floats: the position is read from byte 0 and the texture
        // coordinate from byte 8.
        GL_STEP("set vertex position attrib pointer",
                glVertexAttribPointer(shaderData.positionLocation, 2, GL_FLOAT, GL_FALSE, 16, nullptr));
    }
    if (shaderData.texCoordLocation >= 0) {
        GL_STEP("enable texture coord attrib", glEnableVertexAttribArray(shaderData.texCoordLocation));
        GL_STEP("set texture coord attrib pointer",
                glVertexAttribPointer(shaderData.texCoordLocation, 2, GL_FLOAT, GL_FALSE, 16,
                                      reinterpret_cast<const void*>(2 * sizeof(float))));
    }
    GL_STEP("unbind vertex array", glBindVertexArray(0));
    GL_STEP("unbind vertex buffer", glBindBuffer(GL_ARRAY_BUFFER, 0));
    return true;
}

bool EmulatorShader::loadShaderTexture(Texture& texture)
{
    // An already loaded texture also returns false, so the result says whether this call loaded
    // it, not whether it is usable.
    if (texture.id != 0 || texture.path.isEmpty())
        return false;
    if (!QOpenGLContext::currentContext()) {
        qWarning() << "No OpenGL context for texture loading";
        return false;
    }
    QImage image;
    // A file refused by the check leaves the image null and so ends in the same way as one that
    // can't be decoded.
    if (EmulatorUtils::isRegularFileWithin(texture.path, EmulatorUtils::MaxImageFileBytes))
        image.load(texture.path);
    if (image.isNull()) {
        qWarning() << "Failed to load texture image:" << texture.path;
        return false;
    }
    GLuint id = 0;
    GL_STEP("gen texture", glGenTextures(1, &id));
    if (id == 0)
        return false;
    GL_STEP("bind texture", glBindTexture(GL_TEXTURE_2D, id));
    // Filter 2 selects nearest and any other value linear. The mipmap variants apply to the
    // minifying filter only, as GL accepts none for magnifying.
    const bool nearest = texture.filter == 2;
    GLint minFilter = nearest ? GL_NEAREST : GL_LINEAR;
    if (texture.mipmap)
        minFilter = nearest ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR;
    GL_STEP("set min filter", glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter));
    GL_STEP("set mag filter", glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, nearest ? GL_NEAREST : GL_LINEAR));
    GLint wrap = GL_CLAMP_TO_EDGE;
    // 0 clamps to the border, 2 repeats and 3 mirrors; 1 and unknown values keep the clamp to the
    // edge.
    switch (texture.wrapMode) {
    case 0:
        wrap = GL_CLAMP_TO_BORDER;
        break;
    case 2:
        wrap = GL_REPEAT;
        break;
    case 3:
        wrap = GL_MIRRORED_REPEAT;
        break;
    default:
        break;
    }
    GL_STEP("set wrap S", glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap));
    GL_STEP("set wrap T", glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap));
    if (wrap == GL_CLAMP_TO_BORDER) {
        // GL's default border is transparent black, so the opaque one has to be set explicitly. If
        // the function can't be resolved, the default stays and the texture still loads.
        const GLfloat black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        // Border colours are not in the ES 3 function table Qt resolves here.
        auto* setBorder = reinterpret_cast<void(QOPENGLF_APIENTRYP)(GLenum, GLenum, const GLfloat*)>(
            QOpenGLContext::currentContext()->getProcAddress("glTexParameterfv"));
        if (setBorder)
            GL_STEP("set border color", setBorder(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, black));
    }
    // This format stores the bytes as R, G, B, A on every platform, matching GL_RGBA with
    // GL_UNSIGNED_BYTE. At four bytes a pixel the rows also fit GL's default unpack alignment of
    // 4.
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    const bool uploaded =
        GL_STEP("upload texture data", glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba.width(), rgba.height(), 0, GL_RGBA,
                                                    GL_UNSIGNED_BYTE, rgba.constBits()));
    // Mipmaps are computed from level 0, so they have to wait for the upload. With a mipmap filter
    // and no mipmaps the texture would be incomplete and not sample properly.
    if (uploaded && texture.mipmap)
        GL_STEP("generate mipmaps", glGenerateMipmap(GL_TEXTURE_2D));
    GL_STEP("unbind texture", glBindTexture(GL_TEXTURE_2D, 0));
    if (!uploaded) {
        GL_STEP("delete failed texture", glDeleteTextures(1, &id));
        return false;
    }
    // Stored only after a successful upload, so a failed texture keeps id 0 and passes the check
    // at the top if it is tried again.
    texture.id = id;
    return true;
}

// Resets the lists, paths and feedback index without deleting any GL object. cleanupResources
// therefore calls it last, or alone when it can't make GL calls. The program, vertex array and
// vertex buffer ids are not touched here.
void EmulatorShader::emptyShaderData()
{
    shaderData.passes.clear();
    shaderData.textures.clear();
    shaderData.parameters.clear();
    shaderData.feedbackPass = -1;
    shaderData.path.clear();
    shaderData.presetPath.clear();
}

void EmulatorShader::cleanupResources()
{
    qInfo() << "Cleaning up shader resources";
    if (!initialized) {
        qWarning() << "OpenGL functions never initialized, skipping GL resource cleanup";
        emptyShaderData();
        return;
    }
    QOpenGLContext* context = QOpenGLContext::currentContext();
    if (!context) {
        qWarning() << "No current OpenGL context during resource cleanup, skipping deletion";
        emptyShaderData();
        return;
    }
    if (!context->extraFunctions()) {
        qWarning() << "Could not obtain OpenGL functions during resource cleanup, skipping deletion";
        emptyShaderData();
        return;
    }
    GL_STEP("finish all pending GL operations", glFinish());
    // GL keeps a deleted program alive while it is still in use, so everything is unbound before
    // the deletions below.
    GL_STEP("unbind programs", glUseProgram(0));
    GL_STEP("unbind vertex array", glBindVertexArray(0));
    GL_STEP("unbind buffer", glBindBuffer(GL_ARRAY_BUFFER, 0));
    GL_STEP("unbind texture", glBindTexture(GL_TEXTURE_2D, 0));
    GL_STEP("unbind framebuffer", glBindFramebuffer(GL_FRAMEBUFFER, 0));
    GL_STEP("unbind renderbuffer", glBindRenderbuffer(GL_RENDERBUFFER, 0));

    // These sets hold the ids already deleted, so that an id found in several places is deleted
    // once. If the main program and a pass both held 5, the first call would delete it and the
    // second would only zero its field.
    QSet<GLuint> programs;
    QSet<GLuint> textures;
    QSet<GLuint> framebuffers;
    QSet<GLuint> renderbuffers;
    const auto deleteProgram = [&](GLuint& program, const char* description) {
        if (program != 0 && !programs.contains(program) && glIsProgram(program)) {
            EmulatorUtils::withErrorCheck([&] { glDeleteProgram(program); }, QString::fromLatin1(description), __FILE__,
                                          __LINE__);
            // GL may give a deleted program's number to a new one, so the renderer must not go on
            // treating that id as the old program.
            renderer->forgetProgram(program);
            programs.insert(program);
        }
        program = 0;
    };
    const auto deleteTexture = [&](GLuint& texture, const char* description) {
        if (texture != 0 && !textures.contains(texture) && glIsTexture(texture)) {
            EmulatorUtils::withErrorCheck([&] { glDeleteTextures(1, &texture); }, QString::fromLatin1(description),
                                          __FILE__, __LINE__);
            textures.insert(texture);
        }
        // Zeroed even when nothing was deleted, so no field keeps an id that is no longer valid.
        texture = 0;
    };
    deleteProgram(shaderData.program, "delete main program");
    if (shaderData.vertexArray != 0) {
        GL_STEP("delete vertex array", glDeleteVertexArrays(1, &shaderData.vertexArray));
        shaderData.vertexArray = 0;
    }
    if (shaderData.vertexBuffer != 0) {
        GL_STEP("delete vertex buffer", glDeleteBuffers(1, &shaderData.vertexBuffer));
        shaderData.vertexBuffer = 0;
    }
    for (Texture& texture : shaderData.textures)
        deleteTexture(texture.id, "delete shader texture");
    for (Pass& pass : shaderData.passes) {
        deleteProgram(pass.program, "delete pass program");
        if (pass.framebuffer != 0 && !framebuffers.contains(pass.framebuffer) && glIsFramebuffer(pass.framebuffer)) {
            GL_STEP("delete pass framebuffer", glDeleteFramebuffers(1, &pass.framebuffer));
            framebuffers.insert(pass.framebuffer);
        }
        pass.framebuffer = 0;
        deleteTexture(pass.framebufferTexture, "delete pass fbo texture");
        deleteTexture(pass.feedbackTexture, "delete pass feedback texture");
        if (pass.depthRenderbuffer != 0 && !renderbuffers.contains(pass.depthRenderbuffer) &&
            glIsRenderbuffer(pass.depthRenderbuffer)) {
            GL_STEP("delete pass depth renderbuffer", glDeleteRenderbuffers(1, &pass.depthRenderbuffer));
            renderbuffers.insert(pass.depthRenderbuffer);
        }
        pass.depthRenderbuffer = 0;
        pass.framebufferReady = false;
        pass.outputWidth = pass.outputHeight = 0;
    }
    emptyShaderData();
    GL_STEP("finish GL commands after cleanup", glFinish());
}

// Deletes the objects of a single pass, with a context current, which both callers check
// beforehand. The overlay flag only changes the description of the program step. Each id is zeroed
// afterwards, so a second call on the same pass does nothing.
void EmulatorShader::deletePassObjects(Pass& pass, bool overlay)
{
    if (pass.program != 0 && glIsProgram(pass.program)) {
        if (overlay)
            GL_STEP("delete overlay pass program", glDeleteProgram(pass.program));
        else
            GL_STEP("delete pass program", glDeleteProgram(pass.program));
        renderer->forgetProgram(pass.program);
    }
    pass.program = 0;
    if (pass.framebuffer != 0 && glIsFramebuffer(pass.framebuffer))
        GL_STEP("delete overlay pass FBO", glDeleteFramebuffers(1, &pass.framebuffer));
    pass.framebuffer = 0;
    if (pass.framebufferTexture != 0 && glIsTexture(pass.framebufferTexture))
        GL_STEP("delete overlay pass FBO texture", glDeleteTextures(1, &pass.framebufferTexture));
    pass.framebufferTexture = 0;
    if (pass.feedbackTexture != 0 && glIsTexture(pass.feedbackTexture))
        GL_STEP("delete overlay pass feedback texture", glDeleteTextures(1, &pass.feedbackTexture));
    pass.feedbackTexture = 0;
    if (pass.depthRenderbuffer != 0 && glIsRenderbuffer(pass.depthRenderbuffer))
        GL_STEP("delete overlay pass depth buffer", glDeleteRenderbuffers(1, &pass.depthRenderbuffer));
    pass.depthRenderbuffer = 0;
}

bool EmulatorShader::appendOverlayPasses(const QString& presetPath)
{
    if (!initialized || !QOpenGLContext::currentContext()) {
        qWarning() << "Cannot append overlay passes: not initialized or no GL context";
        return false;
    }
    if (basePassCount == 0) {
        qWarning() << "Cannot append overlay passes: no base shader loaded";
        return false;
    }
    // The overlay is parsed and compiled in this local copy first. A failure up to the end of the
    // compile loop leaves the drawn chain as it was, including an overlay appended earlier.
    ShaderData overlay;
    if (!preset->loadShaderPreset(presetPath, overlay)) {
        qWarning() << "Failed to parse overlay preset:" << presetPath;
        return false;
    }
    if (overlay.passes.isEmpty()) {
        qWarning() << "Overlay preset has no passes:" << presetPath;
        return false;
    }
    // Overlay passes are numbered after the base: with 3 base passes, overlay pass 0 is compiled
    // as index 3. An earlier overlay doesn't count, because it is removed before the new passes
    // are appended.
    const int firstIndex = basePassCount;
    for (int i = 0; i < overlay.passes.size(); ++i) {
        if (!compiler->compileShaderProgram(overlay.passes[i], firstIndex + i, overlay)) {
            qWarning() << "Failed to compile overlay pass" << i;
            // The programs compiled so far are known only to the local overlay, so their ids would
            // be lost on return if they were not deleted here.
            for (int j = 0; j < i; ++j) {
                if (overlay.passes[j].program != 0) {
                    GL_STEP("delete failed overlay program", glDeleteProgram(overlay.passes[j].program));
                    renderer->forgetProgram(overlay.passes[j].program);
                    overlay.passes[j].program = 0;
                }
            }
            return false;
        }
    }
    // Appending while an overlay is drawn replaces it: its passes, textures and parameters are never doubled.
    removeOverlayPasses();
    shaderData.passes.append(overlay.passes);
    for (const Parameter& parameter : std::as_const(overlay.parameters)) {
        // On a name clash the parameter already in the chain wins and keeps its value.
        if (!shaderData.parameters.contains(parameter.name))
            shaderData.parameters.insert(parameter.name, parameter);
    }
    for (Texture& texture : overlay.textures) {
        const bool present = std::any_of(shaderData.textures.cbegin(), shaderData.textures.cend(), [&](const auto& t) {
            return t.name == texture.name && t.path == texture.path;
        });
        if (present)
            continue;
        // A texture that can't be loaded doesn't fail the overlay; it joins the list with id 0.
        loadShaderTexture(texture);
        shaderData.textures.append(texture);
    }
    compiler->getPassInputLocations(shaderData);
    // Nothing is rebuilt here; the flag only marks the framebuffers as out of date for the changed
    // list of passes.
    shaderData.framebuffersDirty = true;
    qInfo() << "Appended" << overlay.passes.size() << "overlay passes from" << presetPath;
    return true;
}

// Takes away the overlay's passes and their GL objects only. Textures and parameters it brought
// stay in shaderData, where appending the same overlay again finds them and doesn't add them
// twice.
void EmulatorShader::removeOverlayPasses()
{
    if (basePassCount == 0 || shaderData.passes.size() <= basePassCount)
        return;
    if (!QOpenGLContext::currentContext()) {
        qWarning() << "No GL context for overlay pass removal";
        return;
    }
    qInfo() << "Removing" << shaderData.passes.size() - basePassCount << "overlay passes";
    // The base is never reached: with 3 base passes and 5 in all, passes 4 and 3 are deleted and 0
    // to 2 stay. The GL objects must go before the resize, which drops the ids.
    for (qsizetype i = shaderData.passes.size() - 1; i >= basePassCount; --i)
        deletePassObjects(shaderData.passes[i], true);
    shaderData.passes.resize(basePassCount);
    compiler->getPassInputLocations(shaderData);
    shaderData.framebuffersDirty = true;
}

void EmulatorShader::renderShaderPasses(GLuint texture, GLuint frameWidth, GLuint frameHeight, GLint textureWidth,
                                        GLint textureHeight, GLint viewportX, GLint viewportY, GLsizei viewportWidth,
                                        GLsizei viewportHeight)
{
    renderer->renderShaderPasses(shaderData, texture, frameWidth, frameHeight, textureWidth, textureHeight, viewportX,
                                 viewportY, viewportWidth, viewportHeight);
}

bool EmulatorShader::setupFramebuffers(GLuint frameWidth, GLuint frameHeight, GLint viewportWidth, GLint viewportHeight)
{
    // The size is worked out before anything is allocated, so a chain over the limit is replaced
    // without its framebuffers being created first.
    const qint64 planned = EmulatorShaderFramebuffer::plannedTextureBytes(shaderData, frameWidth, frameHeight,
                                                                          viewportWidth, viewportHeight);
    if (planned > EmulatorShaderFramebuffer::MaxChainTextureBytes) {
        // The sizes follow the view, so this can only be known here, and the chain is replaced where it stands.
        qWarning() << "Shader preset needs" << planned / (1024 * 1024) << "MiB of framebuffers, more than the"
                   << EmulatorShaderFramebuffer::MaxChainTextureBytes / (1024 * 1024)
                   << "MiB allowed, falling back to stock shader";
        // This empties the whole chain, so an appended overlay goes together with the base. True
        // from this branch means that the stock shader is ready in its place.
        cleanupResources();
        basePassCount = 0;
        if (!loadStockShader() || !initializeVertexBuffers())
            return false;
        basePassCount = int(shaderData.passes.size());
        // The vertex buffer was just recreated with the plain full-screen quad, so it is refreshed
        // for the last known texture size. That size is 0 until refreshVertexData has run once,
        // and then there is nothing to restore.
        if (vertexTextureWidth > 0 && vertexTextureHeight > 0)
            refreshVertexData(frameWidth, frameHeight, vertexTextureWidth, vertexTextureHeight);
        return true;
    }
    return framebuffer->setupFramebuffers(shaderData, frameWidth, frameHeight, viewportWidth, viewportHeight);
}

void EmulatorShader::refreshVertexData(GLuint frameWidth, GLuint frameHeight, GLint textureWidth, GLint textureHeight)
{
    // Remembered for setupFramebuffers, which isn't given the texture size but needs it when it
    // falls back to the stock shader.
    vertexTextureWidth = textureWidth;
    vertexTextureHeight = textureHeight;
    renderer->refreshVertexData(shaderData, frameWidth, frameHeight, textureWidth, textureHeight);
}
