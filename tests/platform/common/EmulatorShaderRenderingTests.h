/*
 * Tests the shader compiler, the framebuffer helper and the renderer as separate objects that
 * share one OpenGL context and one game texture. A test fills a local ShaderData, compiles its
 * passes, allocates pass framebuffers where it needs them, draws through the view, and then
 * compares pixels, texture names or log lines. The view has to be open before the helpers are
 * initialized, because GL calls need a current context. GL objects held by a ShaderData are freed
 * by calling release at the end of the test.
 */
#pragma once

#include "platform/common/EmulatorShader.h"
#include "platform/common/EmulatorShaderCompiler.h"
#include "platform/common/EmulatorShaderFramebuffer.h"
#include "platform/common/EmulatorShaderRenderer.h"

#include "GlTestContext.h"
#include "GlWidgetTestMain.h"
#include "MessageLog.h"
#include "support/ConnectionWarnings.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <memory>

// Shared by one test program per OpenGL version. Pictures are drawn through the passes into a real view framebuffer and
// read back.
class TstEmulatorShaderRendering : public QObject
{
    Q_OBJECT

    static constexpr int FrameWidth = GlTestView::FrameWidth;
    static constexpr int FrameHeight = GlTestView::FrameHeight;
    static constexpr int TextureSide = GlTestView::TextureSide;
    static constexpr int ViewWidth = 600;
    static constexpr int ViewHeight = 500;
    // The margins centre the picture: 60 + 480 + 60 = 600 across and 34 + 432 + 34 = 500 upwards.
    // PictureY counts from the bottom edge, as OpenGL does, while QImage rows count from the top.
    static constexpr int PictureX = 60;
    static constexpr int PictureY = 34;
    // At this size a game texel covers a block of 3 by 3 pixels, so a nearest copy can be compared
    // exactly.
    static constexpr int PictureWidth = 480;
    static constexpr int PictureHeight = 432;

    // Declared ahead of the GL helpers, so it is destroyed after them.
    std::unique_ptr<GlTestView> view;
    QTemporaryDir dir;
    EmulatorShaderCompiler compiler;
    EmulatorShaderFramebuffer framebuffers;
    std::unique_ptr<EmulatorShaderRenderer> renderer;
    GLuint gameTexture = 0;

    static QRgb texel(int x, int y) { return GlTestView::texel(x, y); }

    // Usable only once initTestCase has opened the view.
    QOpenGLExtraFunctions* gl() { return view->context()->extraFunctions(); }

    QString write(const QString& name, const QByteArray& text)
    {
        // An empty result means that opening or writing failed. On success the file is closed when
        // it leaves scope, which flushes the text before a caller can read it.
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            return {};
        return file.fileName();
    }

    // Writes FrameCount (or 255 + FrameDirection for negative directions) into the red channel.
    QString counterShader()
    {
        // Dividing by 255 makes a count from 0 to 255 read back as the same number in red; larger
        // counts saturate. Green carries the sign of FrameDirection, and blue still comes from the
        // input texture.
        return write("counter.glsl", "varying vec2 vTexCoord;\n"
                                     "uniform sampler2D uTexture;\n"
                                     "uniform int FrameCount;\n"
                                     "uniform int FrameDirection;\n"
                                     "void main()\n"
                                     "{\n"
                                     "    float direction = FrameDirection < 0 ? 1.0 : 0.0;\n"
                                     "    gl_FragColor = vec4(float(FrameCount) / 255.0, direction,\n"
                                     "                        texture2D(uTexture, vTexCoord).b, 1.0);\n"
                                     "}\n");
    }

    QString copyShader()
    {
        // Hands colours on unchanged, so a value written by an earlier pass can be read from the
        // view.
        return write("copy.glsl", "varying vec2 vTexCoord;\n"
                                  "uniform sampler2D uTexture;\n"
                                  "void main()\n"
                                  "{\n"
                                  "    gl_FragColor = texture2D(uTexture, vTexCoord);\n"
                                  "}\n");
    }

    bool compileChain(EmulatorShader::ShaderData& data, const QStringList& paths)
    {
        for (const QString& path : paths) {
            EmulatorShader::Pass pass;
            pass.path = path;
            pass.filter = 2;
            data.passes.append(pass);
        }
        // The && stops at a failed buffer setup, so programs are compiled only once the vertex
        // buffers exist.
        return compiler.initializeVertexBuffers(data) && compiler.compileShaderPrograms(data);
    }

    // The drawing happens inside grabFramebuffer, which runs the paint callback with the view's
    // framebuffer bound. The frame count is left alone, so two draws in a row see the same value.
    QImage draw(EmulatorShader::ShaderData& data)
    {
        view->paint = [&] {
            renderer->renderShaderPasses(data, gameTexture, FrameWidth, FrameHeight, TextureSide, TextureSide, PictureX,
                                         PictureY, PictureWidth, PictureHeight);
        };
        QImage image = view->grabFramebuffer();
        // The callback captures data by reference and must not outlive this call. The context is
        // then made current again for the GL calls that tests make directly.
        view->paint = nullptr;
        view->makeCurrent();
        return image;
    }

    void release(EmulatorShader::ShaderData& data)
    {
        view->makeCurrent();
        for (EmulatorShader::Pass& pass : data.passes) {
            framebuffers.deletePassFBO(pass);
            if (pass.program != 0) {
                // OpenGL may give a deleted program's name to a later program, so the renderer has
                // to drop what it knows about the name first.
                renderer->forgetProgram(pass.program);
                gl()->glDeleteProgram(pass.program);
            }
        }
        gl()->glDeleteVertexArrays(1, &data.vertexArray);
        gl()->glDeleteBuffers(1, &data.vertexBuffer);
    }

    // The red channel at the centre of the picture.
    static int centreRed(const QImage& image)
    {
        // Works out as column 60 + 240 = 300 and row 500 - 34 - 216 = 250, with the row converted
        // from bottom-up to top-down.
        return qRed(image.pixel(PictureX + PictureWidth / 2, ViewHeight - PictureY - PictureHeight / 2));
    }

private slots:
    void init() { failOnConnectionWarnings(); }
    void initTestCase()
    {
        // Repeated here because Qt Test calls init only before the test functions, which is after
        // this setup.
        failOnConnectionWarnings();
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("No X display: OpenGL tests need the Xvfb display of scripts/run-tests.sh");
        view = std::make_unique<GlTestView>();
        QVERIFY(view->open(ViewWidth, ViewHeight));
        // Versions are compared as major times ten plus minor, so 3.3 becomes 33. A request of 0
        // accepts whatever context was created.
        if (GlTestContext::requestedVersion() != 0) {
            const auto version = view->context()->format().version();
            QCOMPARE(version.first * 10 + version.second, GlTestContext::requestedVersion());
        }
        compiler.initialize();
        framebuffers.initialize();
        renderer = std::make_unique<EmulatorShaderRenderer>();
        renderer->initialize();

        gameTexture = GlTestView::createGameTexture(gl());
        QVERIFY(dir.isValid());
    }

    void cleanupTestCase()
    {
        // Cleanup also runs after a skipped setup, when no view was created.
        if (!view)
            return;
        view->makeCurrent();
        gl()->glDeleteTextures(1, &gameTexture);
        // Destroyed while the context is still current, since its GL objects cannot be released
        // without one.
        renderer.reset();
        view->doneCurrent();
    }

    void stockIsExactNearestCopyRightWayUp()
    {
        MessageLog log;
        EmulatorShader::ShaderData data;
        QVERIFY(compiler.initShaders(QStringLiteral(":/shaders/stock.glsl"), data));
        const QImage image = draw(data);
        QCOMPARE(image.size(), QSize(ViewWidth, ViewHeight));
        // The first image row of the picture: 500 - 34 - 432 = 34.
        const int top = ViewHeight - PictureY - PictureHeight;
        int wrong = 0;
        for (int y = 0; y < ViewHeight; ++y) {
            for (int x = 0; x < ViewWidth; ++x) {
                const int px = x - PictureX;
                const int py = y - top;
                const bool inside = px >= 0 && py >= 0 && px < PictureWidth && py < PictureHeight;
                // Integer division maps a block to its texel: image pixel (64, 40) is picture
                // pixel (4, 6), hence texel (1, 2). Outside the picture the view has to be opaque
                // black, so drawing into the margins fails too.
                const QRgb expected = inside ? texel(px / 3, py / 3) : qRgba(0, 0, 0, 255);
                // The && counts mismatches only, yet counts them all, while the message is limited
                // to the first five.
                if (image.pixel(x, y) != expected && wrong++ < 5)
                    qWarning() << "pixel" << x << y << Qt::hex << image.pixel(x, y) << "expected" << expected;
            }
        }
        QCOMPARE(wrong, 0);
        QVERIFY2(log.warnings().isEmpty(), qPrintable(log.warnings().join('\n')));
        release(data);
    }

    void frameCountModOnMultiPassAndPlainOnFallback()
    {
        EmulatorShader::ShaderData data;
        QVERIFY(compileChain(data, {counterShader(), copyShader()}));
        // With a count of 250 the shader should receive 250 % 100 = 50, and the copy pass carries
        // that red value to the view.
        data.passes[0].frameCountMod = 100;
        QVERIFY(framebuffers.setupFramebuffers(data, FrameWidth, FrameHeight, PictureWidth, PictureHeight));
        renderer->setFrameCount(250);
        QCOMPARE(centreRed(draw(data)), 50);

        // Taking away the first pass's framebuffer forces the fallback path. There the modulo is
        // not applied, so red shows the full 250, and nothing about an FBO may be logged.
        framebuffers.deletePassFBO(data.passes[0]);
        data.passes[0].framebufferReady = false;
        MessageLog log;
        QCOMPARE(centreRed(draw(data)), 250);
        QCOMPARE(log.count("FBO"), 0);
        release(data);
    }

    void brokenMiddlePassWarnsOncePerConfiguration()
    {
        EmulatorShader::ShaderData data;
        QVERIFY(compileChain(data, {copyShader(), copyShader(), copyShader()}));
        QVERIFY(framebuffers.setupFramebuffers(data, FrameWidth, FrameHeight, PictureWidth, PictureHeight));
        // Kept so that release can delete the real program; with 0 left in the pass it would be
        // skipped.
        const GLuint middle = data.passes[1].program;
        data.passes[1].program = 0;
        renderer->resetWarnings();
        MessageLog log;
        const QImage first = draw(data);
        draw(data);
        QCOMPARE(log.count("Pass 1 has invalid program, skipping"), 1);
        // The log accumulates, so a second message after the reset brings the total to 2.
        renderer->resetWarnings();
        draw(data);
        QCOMPARE(log.count("Pass 1 has invalid program, skipping"), 2);
        const int top = ViewHeight - PictureY - PictureHeight;
        // An offset of 30 pixels is texel 30 / 3 = 10 both ways, which shows that the game still
        // gets through the chain without its middle pass.
        QCOMPARE(first.pixel(PictureX + 30, top + 30), texel(10, 10));
        data.passes[1].program = middle;
        release(data);
    }

    void feedbackTexturesChangeRolesEveryFrame()
    {
        EmulatorShader::ShaderData data;
        QVERIFY(compileChain(data, {copyShader(), copyShader()}));
        // Set before setupFramebuffers, which has to allocate the second texture for this pass.
        data.feedbackPass = 0;
        QVERIFY(framebuffers.setupFramebuffers(data, FrameWidth, FrameHeight, PictureWidth, PictureHeight));
        const GLuint output = data.passes[0].framebufferTexture;
        const GLuint feedback = data.passes[0].feedbackTexture;
        QVERIFY(output != 0 && feedback != 0);
        draw(data);
        // The two texture names trade places with a draw, so this frame's output is the next
        // frame's feedback. A second draw restores the first arrangement.
        QCOMPARE(data.passes[0].framebufferTexture, feedback);
        QCOMPARE(data.passes[0].feedbackTexture, output);
        draw(data);
        QCOMPARE(data.passes[0].framebufferTexture, output);
        QCOMPARE(data.passes[0].feedbackTexture, feedback);
        release(data);
    }
};
