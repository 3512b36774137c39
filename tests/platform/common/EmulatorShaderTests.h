/*
 * Tests the EmulatorShader facade from loading a shader or preset to the pixels in the view,
 * including overlays, built-in presets and the fallback to the stock shader. One shader object is
 * shared by the tests, so what a test loads stays in place until another load replaces it. The
 * load helper only marks the framebuffers dirty; the next draw allocates them, renders a frame and
 * advances the frame count. Failures that depend on framebuffer size therefore show up in draw and
 * not in load.
 */
#pragma once

#include "platform/common/EmulatorShader.h"
#include "platform/common/EmulatorShaderRenderer.h"

#include "GlTestContext.h"
#include "GlWidgetTestMain.h"
#include "MessageLog.h"
#include "support/ConnectionWarnings.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <memory>

// Shared by one test program per OpenGL version: the facade drives the whole chain into a real view framebuffer.
class TstEmulatorShader : public QObject
{
    Q_OBJECT

    static constexpr int ViewWidth = 480;
    // The picture fills the view without margins at three pixels per texel, so image pixel (x, y)
    // shows texel (x / 3, y / 3).
    static constexpr int ViewHeight = 432;

    // Declared before the shader, so that the context outlives it if cleanup has not already reset
    // it.
    std::unique_ptr<GlTestView> view;
    std::unique_ptr<EmulatorShader> shader;
    QTemporaryDir dir;
    GLuint gameTexture = 0;

    // Renders one frame and returns it. Calling it twice gives two successive frames, which
    // matters for shaders that use the frame count or feedback.
    QImage draw()
    {
        view->paint = [&] {
            // Framebuffers are set up here, with the context current and the output size known.
            // Clearing the flag keeps later draws from allocating them again.
            if (shader->getShaderData().framebuffersDirty) {
                shader->setupFramebuffers(GlTestView::FrameWidth, GlTestView::FrameHeight, ViewWidth, ViewHeight);
                shader->getShaderData().framebuffersDirty = false;
            }
            shader->renderShaderPasses(gameTexture, GlTestView::FrameWidth, GlTestView::FrameHeight,
                                       GlTestView::TextureSide, GlTestView::TextureSide, 0, 0, ViewWidth, ViewHeight);
            shader->getRenderer()->incrementFrameCount();
        };
        QImage image = view->grabFramebuffer();
        // The callback belongs to this call only. Tests go on to load shaders after drawing, so
        // the context is made current again for them.
        view->paint = nullptr;
        view->makeCurrent();
        // RGB32 drops the alpha channel, so comparing whole images depends on colour alone.
        return image.convertToFormat(QImage::Format_RGB32);
    }

    // The result is also true when a broken preset was replaced by the stock shader, so callers
    // check the pass count, path or log to learn which one is active.
    bool load(const QString& path)
    {
        const bool loaded = shader->loadShader(path);
        // Loading may change the number and size of the passes, so framebuffers left from the
        // previous shader cannot be kept.
        shader->getShaderData().framebuffersDirty = true;
        for (EmulatorShader::Texture& texture : shader->getShaderData().textures)
            shader->loadShaderTexture(texture);
        shader->refreshVertexData(GlTestView::FrameWidth, GlTestView::FrameHeight, GlTestView::TextureSide,
                                  GlTestView::TextureSide);
        return loaded;
    }

    static bool isBlack(const QImage& image)
    {
        // Samples every seventh pixel in both directions, which is 69 by 62 points for this view.
        // A true result can miss lit pixels between the samples. The mask ignores alpha, which
        // RGB32 sets to 255.
        for (int y = 0; y < image.height(); y += 7)
            for (int x = 0; x < image.width(); x += 7)
                if ((image.pixel(x, y) & 0xffffff) != 0)
                    return false;
        return true;
    }

    static QStringList problems(const MessageLog& log)
    {
        QStringList found;
        for (const QString& line : log.warnings())
            found.append(line);
        return found;
    }

private slots:
    void init() { failOnConnectionWarnings(); }
    void initTestCase()
    {
        failOnConnectionWarnings();
        // A skip during setup keeps all test functions from running, but cleanupTestCase is still
        // called and has to cope with a null view.
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("No X display: OpenGL tests need the Xvfb display of scripts/run-tests.sh");
        view = std::make_unique<GlTestView>();
        QVERIFY(view->open(ViewWidth, ViewHeight));
        if (GlTestContext::requestedVersion() != 0) {
            const auto version = view->context()->format().version();
            QCOMPARE(version.first * 10 + version.second, GlTestContext::requestedVersion());
        }
        gameTexture = GlTestView::createGameTexture(view->context()->extraFunctions());
        shader = std::make_unique<EmulatorShader>();
        shader->initialize();
        QVERIFY(dir.isValid());
    }

    void cleanupTestCase()
    {
        if (!view)
            return;
        // Both the shader's GL objects and the texture need the context current while they are
        // deleted.
        view->makeCurrent();
        shader.reset();
        view->context()->functions()->glDeleteTextures(1, &gameTexture);
        view->doneCurrent();
    }

    // Has to stay the first test: Qt Test runs the slots in declaration order, and the shared
    // shader has no base only until the next test loads one.
    void appendBeforeAnyLoadFails()
    {
        MessageLog log;
        QVERIFY(!shader->appendOverlayPasses(QStringLiteral(":/shaders/rewind.glslp")));
        QCOMPARE(log.count("Cannot append overlay passes: no base shader loaded"), 1);
    }

    void stockDrawsTheGame()
    {
        MessageLog log;
        QVERIFY(load(QStringLiteral(":/shaders/stock.glsl")));
        QCOMPARE(shader->getBasePassCount(), 1);
        const QImage image = draw();
        // Pixel (31, 61) is the middle of the block for texel (10, 20), so a shift of one pixel
        // would still pass here.
        QCOMPARE(image.pixel(3 * 10 + 1, 3 * 20 + 1), GlTestView::texel(10, 20));
        QVERIFY2(problems(log).isEmpty(), qPrintable(problems(log).join('\n')));
    }

    void overlayIsAppendedOnceAndRemovedCleanly()
    {
        QVERIFY(load(QStringLiteral(":/shaders/stock.glsl")));
        // Starts the comparison from a known frame count, whatever the earlier tests drew.
        shader->getRenderer()->setFrameCount(0);
        const QImage before = draw();
        // Sizes are taken relative to the loaded base, so the checks below measure only what the
        // overlay adds: two passes and five parameters.
        const int base = int(shader->getShaderData().passes.size());
        const int parameters = int(shader->getShaderData().parameters.size());

        MessageLog log;
        QVERIFY(shader->appendOverlayPasses(QStringLiteral(":/shaders/rewind.glslp")));
        QCOMPARE(shader->getShaderData().passes.size(), base + 2);
        const int withOverlay = int(shader->getShaderData().parameters.size());
        QCOMPARE(withOverlay, parameters + 5);
        const QImage overlaid = draw();
        QVERIFY(overlaid != before);
        QVERIFY(!isBlack(overlaid));

        // Appending again has to replace the overlay. If it stacked, there would be base + 4
        // passes.
        QVERIFY(shader->appendOverlayPasses(QStringLiteral(":/shaders/rewind.glslp")));
        QCOMPARE(shader->getShaderData().passes.size(), base + 2);
        QCOMPARE(int(shader->getShaderData().parameters.size()), withOverlay);
        draw();

        shader->removeOverlayPasses();
        QCOMPARE(shader->getShaderData().passes.size(), base);
        QCOMPARE(shader->getBasePassCount(), base);
        // By now the frame count has moved on by three draws, yet the image must match exactly:
        // the stock picture does not depend on it, and nothing of the overlay may remain.
        QCOMPARE(draw(), before);
        QVERIFY2(problems(log).isEmpty(), qPrintable(problems(log).join('\n')));

        // Cleared so that the next check sees only the second removal, which has no overlay to
        // remove and must do so silently.
        log.clear();
        shader->removeOverlayPasses();
        QVERIFY(log.lines().isEmpty());
    }

    void failedPresetEndsWithStock_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        // The rows fail at different points: a preset with an upper-case extension and no shader0
        // entry, a pass count that is not a number, and a source file that does not exist in the
        // temporary directory.
        QTest::newRow("capital extension") << "Preset.GLSLP" << QByteArray("shaders = \"1\"\n");
        QTest::newRow("unparsable") << "broken.glslp" << QByteArray("shaders = \"x\"\n");
        QTest::newRow("missing pass source")
            << "missing.glslp" << QByteArray("shaders = \"1\"\nshader0 = \"no.glsl\"\n");
    }

    void failedPresetEndsWithStock()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        MessageLog log;
        // Success is expected despite the broken preset, because the stock shader takes its place.
        QVERIFY(load(file.fileName()));
        QCOMPARE(log.count("Shader failed to compile/link, falling back to stock shader"), 1);
        QCOMPARE(shader->getBasePassCount(), 1);
        QCOMPARE(shader->getShaderData().passes.size(), 1);
        // The fallback's path has no slash after the colon, unlike the path the tests pass to
        // load, so the two spellings are not interchangeable in this comparison.
        QCOMPARE(shader->getShaderData().path, QStringLiteral(":shaders/stock.glsl"));
        // Pixel 4 lies in the block of pixels 3 to 5, hence texel 4 / 3 = 1 in both directions.
        QCOMPARE(draw().pixel(4, 4), GlTestView::texel(1, 1));
    }

    // A pass count no preset needs is refused at once, with one warning instead of one per missing pass.
    void presetWithTooManyPassesEndsWithStock()
    {
        QFile file(dir.filePath(QStringLiteral("endless.glslp")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // This is the largest signed 32-bit value, so it still parses as a number and it is the
        // limit that has to reject it.
        file.write("shaders = 2147483647\nshader0 = \":/shaders/stock.glsl\"\n");
        file.close();
        MessageLog log;
        QVERIFY(load(file.fileName()));
        QCOMPARE(log.count(QStringLiteral("shader passes, more than the 64 allowed")), 1);
        // Bounds the whole log, not just the warnings, so a message repeated for each pass would
        // be noticed.
        QVERIFY2(log.lines().size() < 20, qPrintable(log.lines().join(QLatin1Char('\n'))));
        QCOMPARE(shader->getBasePassCount(), 1);
        QCOMPARE(shader->getShaderData().path, QStringLiteral(":shaders/stock.glsl"));
        QCOMPARE(draw().pixel(4, 4), GlTestView::texel(1, 1));
    }

    // Five float passes of 4096 x 4096 ask for 1.25 GiB of framebuffers: the chain gives way to the stock shader
    // before any of them is allocated, with one warning however often it is drawn.
    void presetOverFramebufferBudgetEndsWithStock()
    {
        // The sixth pass draws to the view and gets no scale lines, which leaves five
        // framebuffers. At 16 bytes per pixel, 4096 x 4096 takes 256 MiB, and five of them take
        // 1280 MiB.
        constexpr int Passes = 6;
        QByteArray content = "shaders = " + QByteArray::number(Passes) + "\n";
        for (int i = 0; i < Passes; ++i) {
            const QByteArray n = QByteArray::number(i);
            content += "shader" + n + " = \":/shaders/stock.glsl\"\n";
            if (i < Passes - 1)
                content += "scale_type" + n + " = absolute\nscale" + n + " = 4096\nfloat_framebuffer" + n + " = true\n";
        }
        QFile file(dir.filePath(QStringLiteral("heavy.glslp")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        MessageLog log;
        QVERIFY(load(file.fileName()));
        // All six passes survive the load, because the budget is not checked until the first draw
        // sets up the framebuffers.
        QCOMPARE(shader->getShaderData().passes.size(), Passes);
        const QImage first = draw();
        QCOMPARE(log.count(QStringLiteral("MiB allowed, falling back to stock shader")), 1);
        QCOMPARE(shader->getShaderData().passes.size(), 1);
        QCOMPARE(shader->getBasePassCount(), 1);
        QCOMPARE(shader->getShaderData().path, QStringLiteral(":shaders/stock.glsl"));
        // The very frame that ran over the budget must already show the game through the stock
        // shader.
        QCOMPARE(first.pixel(4, 4), GlTestView::texel(1, 1));
        // Forces another framebuffer setup, this time for the stock shader, which must succeed
        // without a second warning.
        shader->getShaderData().framebuffersDirty = true;
        QCOMPARE(draw().pixel(4, 4), GlTestView::texel(1, 1));
        QCOMPARE(log.count(QStringLiteral("MiB allowed, falling back to stock shader")), 1);
    }

    void builtInPresets_data()
    {
        QTest::addColumn<QString>("name");
        // Has to match the preset's own pass count. It also exposes a fallback to the one-pass
        // stock shader, except for no-pixels, where the comparison with the stock image does that.
        QTest::addColumn<int>("passCount");
        QTest::newRow("rewind") << "rewind" << 2;
        QTest::newRow("gameboy-lcd") << "gameboy-lcd" << 2;
        QTest::newRow("gba-lcd") << "gba-lcd" << 2;
        QTest::newRow("crt-trinitron") << "crt-trinitron" << 10;
        QTest::newRow("composite-bleed") << "composite-bleed" << 2;
        QTest::newRow("black-and-white-tv") << "black-and-white-tv" << 2;
        QTest::newRow("no-pixels") << "no-pixels" << 1;
        QTest::newRow("vhs") << "vhs" << 2;
    }

    void builtInPresets()
    {
        QFETCH(QString, name);
        QFETCH(int, passCount);
        QVERIFY(load(QStringLiteral(":/shaders/stock.glsl")));
        // Reference picture for the last check. The log starts after it, so only messages from the
        // preset under test are counted.
        const QImage stock = draw();

        MessageLog log;
        QVERIFY(load(QStringLiteral(":/shaders/%1.glslp").arg(name)));
        QCOMPARE(shader->getShaderData().passes.size(), passCount);
        QCOMPARE(shader->getBasePassCount(), passCount);
        const QImage image = draw();
        // A second frame runs the passes with the first frame's results behind them, so warnings
        // that begin only then are caught as well.
        draw();
        QVERIFY2(problems(log).isEmpty(), qPrintable(problems(log).join('\n')));
        QVERIFY(!isBlack(image));
        QVERIFY(image != stock);
    }

    void feedbackTexturesChangeRoles()
    {
        QVERIFY(load(QStringLiteral(":/shaders/vhs.glslp")));
        QCOMPARE(shader->getShaderData().feedbackPass, 0);
        // The textures exist only after a draw, since load merely marks the framebuffers dirty.
        draw();
        // A reference, so the checks after the next draw read the updated pass, while output and
        // feedback keep the old names. It holds only as long as no load replaces the passes.
        const EmulatorShader::Pass& pass = shader->getShaderData().passes.first();
        const GLuint output = pass.framebufferTexture;
        const GLuint feedback = pass.feedbackTexture;
        QVERIFY(output != 0 && feedback != 0 && output != feedback);
        draw();
        QCOMPARE(pass.framebufferTexture, feedback);
        QCOMPARE(pass.feedbackTexture, output);
    }
};
