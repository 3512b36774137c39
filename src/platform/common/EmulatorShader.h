#pragma once

#include <QList>
#include <QMap>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFunctions>
#include <QString>

#include <cstdint>
#include <memory>

class EmulatorShaderCompiler;
class EmulatorShaderFramebuffer;
class EmulatorShaderPreset;
class EmulatorShaderRenderer;
class EmulatorUtils;

// The shader pipeline the game view drives, and the records of the loaded chain that its workers share.
// GUI thread, with the view's context current.
class EmulatorShader : public QOpenGLExtraFunctions
{
public:
    struct Pass
    {
        QString path;
        int filter = 0;
        int wrapMode = 0;
        int frameCountMod = 0;
        bool mipmapInput = false;
        QString alias;
        int scaleTypeX = 0;
        int scaleTypeY = 0;
        float scaleY = 1.0f;
        float scaleX = 1.0f;
        int absoluteX = 0;
        int absoluteY = 0;
        std::uint32_t floatFramebuffer : 1 = 0;
        std::uint32_t srgbFramebuffer : 1 = 0;
        GLuint program = 0;
        GLint positionLocation = -1;
        GLint texCoordLocation = -1;
        GLint lutTexCoordLocation = -1;
        GLint colorLocation = -1;
        GLint textureLocation = -1;
        GLint mvpLocation = -1;
        GLint frameDirectionLocation = -1;
        GLint frameCountLocation = -1;
        GLint outputSizeLocation = -1;
        GLint textureSizeLocation = -1;
        GLint inputSizeLocation = -1;
        GLint finalViewportSizeLocation = -1;
        GLint rotationLocation = -1;
        GLint originalLocation = -1;
        GLint originalSizeLocation = -1;
        GLint originalTextureSizeLocation = -1;
        GLint frameTimeDeltaLocation = -1;
        GLint originalFpsLocation = -1;
        GLint originalAspectLocation = -1;
        GLint originalAspectRotatedLocation = -1;
        // Entry j: texture, texture size and input size of earlier pass j.
        QList<QList<GLint>> passInputLocations;
        QList<GLint> lookupTextureLocations;
        GLuint framebuffer = 0;
        GLuint framebufferTexture = 0;
        GLuint depthRenderbuffer = 0;
        GLuint feedbackTexture = 0;
        int outputWidth = 0;
        int outputHeight = 0;
        bool framebufferReady = false;
    };

    struct Texture
    {
        QString name;
        QString path;
        int filter = 0;
        bool mipmap = false;
        int wrapMode = 0;
        GLuint id = 0;
    };

    struct Parameter
    {
        int pass = 0;
        float value = 0.0f;
        float minimum = 0.0f;
        float initial = 0.0f;
        float maximum = 1.0f;
        float step = 0.1f;
        QString name;
        QString description;
    };

    struct ShaderData
    {
        GLuint vertexArray = 0;
        GLuint vertexBuffer = 0;
        GLuint program = 0;
        GLint positionLocation = -1;
        GLint texCoordLocation = -1;
        GLint lutTexCoordLocation = -1;
        GLint colorLocation = -1;
        GLint textureLocation = -1;
        GLint mvpLocation = -1;
        GLint frameDirectionLocation = -1;
        GLint frameCountLocation = -1;
        GLint outputSizeLocation = -1;
        GLint textureSizeLocation = -1;
        GLint inputSizeLocation = -1;
        GLint finalViewportSizeLocation = -1;
        QString path;
        QString presetPath;
        QList<Pass> passes;
        QList<Texture> textures;
        QMap<QString, Parameter> parameters;
        int feedbackPass = -1;
        bool framebuffersDirty = false;
    };

    EmulatorShader();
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
    ShaderData shaderData;
};
