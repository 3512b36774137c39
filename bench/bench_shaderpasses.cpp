// Time per frame of the stock shader and each built-in preset on the current driver, CPU time of the calls and
// wall time bounded by glFinish, for a 160 x 144 game picture drawn at 480 x 432 and 1280 x 720, with the rewind
// overlay off and on. Run under a display (scripts/run-tests.sh starts Xvfb; or DISPLAY=:n).
#include "platform/common/EmulatorShader.h"
#include "platform/common/EmulatorShaderRenderer.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QWindow>

#include <cstdio>
#include <ctime>

namespace {

// Runs one synthetic texture through a newly built shader chain for each combination of shader,
// window size and overlay state, and prints a row of per-frame averages. One untimed frame comes
// first, then 60 frames are timed between two glFinish calls. The CPU clock covers the whole
// process, driver threads included, so its figure can exceed the wall time. The context, window
// and texture are shared by the combinations, while each has its own EmulatorShader, released
// before the next is built.
double cpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    // The final pass draws into framebuffer 0: a shown window of the measured size, as the view's is.
    QWindow window;
    window.setSurfaceType(QSurface::OpenGLSurface);
    window.resize(1280, 720);
    window.show();
    QOpenGLContext context;
    if (!context.create() || !context.makeCurrent(&window)) {
        std::fprintf(stderr, "No OpenGL context\n");
        return 1;
    }
    QOpenGLExtraFunctions* f = context.extraFunctions();
    GLuint game = 0;
    QByteArray pixels(256 * 256 * 4, '\0');
    // Byte 6 is 222 and byte 7 is 259, wrapped to 3. As 37 is odd, the sequence repeats only after
    // 256 bytes, or 64 pixels.
    for (int i = 0; i < pixels.size(); ++i)
        pixels[i] = char((i * 37) & 0xff);
    f->glGenTextures(1, &game);
    f->glBindTexture(GL_TEXTURE_2D, game);
    // The default minifying filter needs mipmaps; with level 0 alone the texture would be
    // incomplete.
    f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    f->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 256, 256, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.constData());

    const QStringList shaders = {":/shaders/stock.glsl",
                                 ":/shaders/gameboy-lcd.glslp",
                                 ":/shaders/gba-lcd.glslp",
                                 ":/shaders/crt-trinitron.glslp",
                                 ":/shaders/composite-bleed.glslp",
                                 ":/shaders/black-and-white-tv.glslp",
                                 ":/shaders/no-pixels.glslp",
                                 ":/shaders/vhs.glslp"};
    const QList<QSize> sizes = {QSize(480, 432), QSize(1280, 720)};
    constexpr int Frames = 60;
    std::printf("%-34s %-10s %-8s %10s %10s\n", "shader", "size", "overlay", "cpu ms", "wall ms");
    for (const QString& path : shaders) {
        for (const QSize& size : sizes) {
            window.resize(size);
            QCoreApplication::processEvents();
            context.makeCurrent(&window);
            for (bool overlay : {false, true}) {
                EmulatorShader shader;
                shader.initialize();
                shader.loadShader(path);
                // The picture covers only part of the texture: 160 / 256 = 0.625 of its width and
                // 144 / 256 = 0.5625 of its height.
                shader.refreshVertexData(160, 144, 256, 256);
                // The overlay's passes join the chain before the framebuffers are set up for it.
                if (overlay)
                    shader.appendOverlayPasses(QStringLiteral(":/shaders/rewind.glslp"));
                shader.setupFramebuffers(160, 144, size.width(), size.height());
                const auto frame = [&] {
                    shader.renderShaderPasses(game, 160, 144, 256, 256, 0, 0, size.width(), size.height());
                    shader.getRenderer()->incrementFrameCount();
                };
                // This frame and the glFinish after it keep first-use work out of the timed
                // frames.
                frame();
                f->glFinish();
                const double cpuStart = cpuMilliseconds();
                QElapsedTimer wall;
                wall.start();
                for (int i = 0; i < Frames; ++i)
                    frame();
                // Without this the wall clock would stop with frames still queued. The CPU clock
                // is read afterwards, so processor time spent waiting here counts too.
                f->glFinish();
                const double wallMs = double(wall.nsecsElapsed()) / 1e6 / Frames;
                const double cpuMs = (cpuMilliseconds() - cpuStart) / Frames;
                std::printf("%-34s %4dx%-5d %-8s %10.3f %10.3f\n", qPrintable(path), size.width(), size.height(),
                            overlay ? "on" : "off", cpuMs, wallMs);
                shader.cleanupResources();
            }
        }
    }
    f->glDeleteTextures(1, &game);
    return 0;
}
