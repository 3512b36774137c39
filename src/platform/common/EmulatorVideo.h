#pragma once

#include <libretro.h>

#include <QOpenGLExtraFunctions>

#include <atomic>
#include <cstddef>

// The game texture that software frames are uploaded into, and the framebuffer around it that a core rendering
// with OpenGL draws into. GUI thread, with the view's context current.
class EmulatorVideo : public QOpenGLExtraFunctions
{
public:
    EmulatorVideo() = default;
    ~EmulatorVideo();
    EmulatorVideo(const EmulatorVideo&) = delete;
    EmulatorVideo& operator=(const EmulatorVideo&) = delete;

    bool setPixelFormat(retro_pixel_format format);
    bool configureVideo(const retro_system_av_info& av);
    bool createTexture(GLsizei width, GLsizei height);
    bool initFramebuffer(GLsizei width, GLsizei height);
    bool verifyFramebufferCompleteness();
    void deleteFramebuffer();
    bool videoRefresh(const void* data, unsigned int width, unsigned int height, size_t pitch);

    GLuint gameTexture = 0;
    // Read by the host on "RetroThread".
    std::atomic<GLuint> gameFramebuffer = 0;
    GLuint gameRenderbuffer = 0;
    int textureWidth = 0;
    int textureHeight = 0;
    int frameWidth = 0;
    int frameHeight = 0;
    retro_hw_render_callback hardwareRender{};
    GLenum pixelType = 0;
    GLenum pixelFormat = 0;
    int bytesPerPixel = 0;
};
