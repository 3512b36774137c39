/*
 * Holds a shader chain as one ShaderData record, next to the helper objects it owns through unique
 * pointers. The record is handed out by reference, so a caller's edits act on the chain itself and
 * not on a copy. Copying the object is ruled out, because each helper has a single owner.
 */
#pragma once

#include "platform/common/ShaderData.h"

#include <QOpenGLExtraFunctions>
#include <QString>

#include <memory>

class EmulatorShaderCompiler;
class EmulatorShaderFramebuffer;
class EmulatorShaderPreset;
class EmulatorShaderRenderer;
class EmulatorUtils;

// The shader pipeline the game view drives. GUI thread, with the view's context current.
class EmulatorShader : public QOpenGLExtraFunctions
{
public:
    // The records under the names the pipeline's callers use.
    using Pass = ShaderPass;
    using Texture = ShaderTexture;
    using Parameter = ShaderParameter;
    using ShaderData = ::ShaderData;

    EmulatorShader();
    // Needs a definition where the forward-declared helper types are complete, because the unique
    // pointers delete them there; a defaulted body in this header would not compile for its
    // includers.
    ~EmulatorShader();

    EmulatorShader(const EmulatorShader&) = delete;
    EmulatorShader& operator=(const EmulatorShader&) = delete;

    void initialize();
    bool loadShader(const QString& path);
    bool loadShaderTexture(Texture& texture);
    bool validateShaderConfig();
    bool initializeVertexBuffers();
    void cleanupResources();
    bool appendOverlayPasses(const QString& presetPath);
    void removeOverlayPasses();
    void renderShaderPasses(GLuint texture, GLuint frameWidth, GLuint frameHeight, GLint textureWidth,
                            GLint textureHeight, GLint viewportX, GLint viewportY, GLsizei viewportWidth,
                            GLsizei viewportHeight);
    bool setupFramebuffers(GLuint frameWidth, GLuint frameHeight, GLint viewportWidth, GLint viewportHeight);
    void refreshVertexData(GLuint frameWidth, GLuint frameHeight, GLint textureWidth, GLint textureHeight);
    // The pointer stays owned by this object: callers must not delete it or keep it longer than
    // the object lives.
    EmulatorShaderRenderer* getRenderer() const { return renderer.get(); }
    ShaderData& getShaderData() { return shaderData; }
    int getBasePassCount() const { return basePassCount; }

private:
    bool loadStockShader();
    void deletePassObjects(Pass& pass, bool overlay);
    void emptyShaderData();

    bool initialized = false;
    int basePassCount = 0;
    // The game texture's size the quad was last fitted to, for a chain replaced while drawing.
    GLint vertexTextureWidth = 0;
    GLint vertexTextureHeight = 0;
    std::unique_ptr<EmulatorShaderCompiler> compiler;
    std::unique_ptr<EmulatorShaderPreset> preset;
    std::unique_ptr<EmulatorShaderRenderer> renderer;
    std::unique_ptr<EmulatorShaderFramebuffer> framebuffer;
    std::unique_ptr<EmulatorUtils> utils;
    // Declared last and so destroyed first; a helper's destructor must not reach into it.
    ShaderData shaderData;
};
