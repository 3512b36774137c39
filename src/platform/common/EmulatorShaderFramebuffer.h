#pragma once

#include "platform/common/ShaderData.h"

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

    bool setupFramebuffers(ShaderData& shaderData, GLuint sourceWidth, GLuint sourceHeight, GLint viewportWidth,
                           GLint viewportHeight);
    bool createPassFBO(ShaderPass& pass, int index, GLuint inputWidth, GLuint inputHeight, GLint viewportWidth,
                       GLint viewportHeight, const ShaderData& shaderData);
    void deletePassFBO(ShaderPass& pass);
    // The texture bytes setupFramebuffers would allocate for these sizes, without allocating any.
    static qint64 plannedTextureBytes(const ShaderData& shaderData, GLuint sourceWidth, GLuint sourceHeight,
                                      GLint viewportWidth, GLint viewportHeight);
    static QSize calculatePassSize(const ShaderPass& pass, GLuint inputWidth, GLuint inputHeight, GLint viewportWidth,
                                   GLint viewportHeight);
    TextureFormat chooseTextureFormat(const ShaderPass& pass);
    static QString framebufferStatusText(GLenum status);

private:
    bool fitsDriver(int width, int height, const TextureFormat& format, int index);
    bool completeAfterFallbacks(ShaderPass& pass, int index, GLenum status);
    void createFeedbackTexture(ShaderPass& pass, const TextureFormat& format, GLint minFilter, GLint magFilter,
                               GLint wrap);
};
