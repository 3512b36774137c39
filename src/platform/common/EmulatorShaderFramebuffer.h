#pragma once

#include "platform/common/EmulatorShader.h"

#include <QOpenGLExtraFunctions>
#include <QSize>
#include <QString>

// Gives every pass but the last its own framebuffer at the pass's output size. GUI thread, with the view's context
// current.
class EmulatorShaderFramebuffer : public QOpenGLExtraFunctions
{
public:
    // A float pass on a large input could otherwise ask the driver for gigabytes.
    static constexpr qint64 MaxPassTextureBytes = 256LL * 1024 * 1024;
    // All the framebuffers of one chain together; a chain that needs more is not drawn.
    static constexpr qint64 MaxChainTextureBytes = 1024LL * 1024 * 1024;

    struct TextureFormat
    {
        GLint internalFormat = GL_RGBA8;
        GLenum format = GL_RGBA;
        GLenum type = GL_UNSIGNED_BYTE;
    };

    void initialize();

    bool setupFramebuffers(EmulatorShader::ShaderData& shaderData, GLuint sourceWidth, GLuint sourceHeight,
                           GLint viewportWidth, GLint viewportHeight);
    bool createPassFBO(EmulatorShader::Pass& pass, int index, GLuint inputWidth, GLuint inputHeight,
                       GLint viewportWidth, GLint viewportHeight, const EmulatorShader::ShaderData& shaderData);
    void deletePassFBO(EmulatorShader::Pass& pass);
    // The texture bytes setupFramebuffers would allocate for these sizes, without allocating any.
    static qint64 plannedTextureBytes(const EmulatorShader::ShaderData& shaderData, GLuint sourceWidth,
                                      GLuint sourceHeight, GLint viewportWidth, GLint viewportHeight);
    static QSize calculatePassSize(const EmulatorShader::Pass& pass, GLuint inputWidth, GLuint inputHeight,
                                   GLint viewportWidth, GLint viewportHeight);
    TextureFormat chooseTextureFormat(const EmulatorShader::Pass& pass);
    static QString framebufferStatusText(GLenum status);

private:
    bool fitsDriver(int width, int height, const TextureFormat& format, int index);
    bool completeAfterFallbacks(EmulatorShader::Pass& pass, int index, GLenum status);
    void createFeedbackTexture(EmulatorShader::Pass& pass, const TextureFormat& format, GLint minFilter,
                               GLint magFilter, GLint wrap);
};
