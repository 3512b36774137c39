// test-labels: gui
// test-env: VISTREL_OWN_DISPLAY=1
#include "platform/common/Emulator.h"
#include "services/CrashReportScope.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"

#include "GamePicture.h"
#include "GlWidgetTestMain.h"
#include "MessageLog.h"
#include "support/ConnectionWarnings.h"
#include "support/ThreadDrain.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

#include <memory>

namespace {

constexpr int FrameWidth = GamePicture::Width;
constexpr int FrameHeight = GamePicture::Height;

// The scope is one object for the whole process, so it still holds what earlier views reported
// unless a test clears it.
QJsonObject crashScope()
{
    return QJsonDocument::fromJson(CrashReportScope::instance().toJson()).object();
}

} // namespace

// Plays the core's part against a real view. openView shows it, startGame announces format and
// geometry, and send delivers frames. Whether a frame reached the texture is found by spoiling one
// texel with tamperTexel, sending again and asking uploadedSinceTamper. Each test has its own
// view, but the settings store, the crash scope and the repeat counter outlive it.
class TstEmulator : public QObject
{
    Q_OBJECT

    std::unique_ptr<Emulator> view;

    // The wait for exposure comes before the context check because a QOpenGLWidget gets its
    // context only once it is shown.
    bool openView(int width, int height)
    {
        view = std::make_unique<Emulator>(nullptr);
        view->resize(width, height);
        view->show();
        return QTest::qWaitForWindowExposed(view.get()) && view->getSharedContext();
    }

    // The format goes first, as a core announces it, so that the texture is set up for the RGB565
    // frames of GamePicture.
    void startGame(const retro_system_av_info& av)
    {
        view->setPixelFormat(RETRO_PIXEL_FORMAT_RGB565);
        view->configureEmulator(retro_system_info{}, av);
    }

    void send(const QByteArray& frame)
    {
        // The pitch is 160 x 2 = 320 bytes, rows without padding.
        view->videoRefresh(frame.constData(), FrameWidth, FrameHeight, FrameWidth * 2);
    }

    // The game texture's pixel, read through the framebuffer that has it as its colour attachment.
    QRgb textureTexel(int x, int y)
    {
        // Outside paintGL the widget's context is not current by itself.
        view->makeCurrent();
        QOpenGLExtraFunctions* gl = view->context()->extraFunctions();
        gl->glBindFramebuffer(GL_FRAMEBUFFER, view->getCurrentFramebuffer());
        uchar rgba[4] = {};
        gl->glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        // A QOpenGLWidget draws into a framebuffer of its own, so the default to return to is not
        // 0.
        gl->glBindFramebuffer(GL_FRAMEBUFFER, view->context()->defaultFramebufferObject());
        return qRgb(rgba[0], rgba[1], rgba[2]);
    }

    // Paints one texel of the game texture behind the view's back, to see whether the next frame replaces it.
    void tamperTexel()
    {
        view->makeCurrent();
        QOpenGLExtraFunctions* gl = view->context()->extraFunctions();
        // Mid grey, with 16, 32 and 16 in its channels. GamePicture uses only channels of all
        // zeros or all ones, so this colour cannot come from a frame.
        const quint16 grey = 0x8410;
        gl->glBindTexture(GL_TEXTURE_2D, view->getGameTexture());
        gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        gl->glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 1, 1, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, &grey);
        gl->glBindTexture(GL_TEXTURE_2D, 0);
    }

    // Pixel (0, 0) of the unshifted picture is black and the spoilt one grey. The answer only
    // holds when the last frame sent was the one with shift 0.
    bool uploadedSinceTamper() { return textureTexel(0, 0) == GamePicture::colour(GamePicture::pixel565(0, 0)); }

private slots:
    void initTestCase()
    {
        failOnConnectionWarnings();
        // A skip in initTestCase skips every test of the class, so the others need no check for a
        // display.
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("No X display: the game view needs the Xvfb display of scripts/run-tests.sh");
    }

    void init()
    {
        failOnConnectionWarnings();
        // Some tests write this setting and the store outlives them, so each test starts from the
        // default.
        SettingsStore::instance()->remove(SettingsKeys::TESSIK_PIXEL_PERFECT);
    }
    // Qt Test runs this after a failed test too, so a view left behind by an early return is still
    // destroyed.
    void cleanup() { view.reset(); }

    void startLogsCapabilitiesAndReportsGpu()
    {
        // Reports of earlier views must not satisfy the checks below.
        CrashReportScope::instance().clear();
        // The log has to exist before the view, which writes these lines while it starts.
        MessageLog log;
        QVERIFY(openView(300, 300));
        for (const char* line : {"OpenGL Version:", "OpenGL Capabilities:", "  Version:", "  GLSL Version:",
                                 "  Renderer:", "  Vendor:", "  Max Texture Size:", "  Max Texture Units:",
                                 "  Non-Power-Of-Two Support:", "  Framebuffer Object Support:"})
            QVERIFY2(log.count(QString::fromLatin1(line)) >= 1, line);
        QCOMPARE(log.count(QStringLiteral("Incompatible OpenGL version:")), 0);
        const GLCapabilities& caps = view->getCapabilities();
        QVERIFY(caps.majorVersion >= 2);
        QVERIFY(caps.fboSupported);
        QVERIFY(!caps.vendor.isEmpty());
        const QJsonObject scope = crashScope();
        // The same capabilities reach the crash scope twice, as a tag for the vendor and as a
        // context with the details.
        QCOMPARE(scope.value("tags").toObject().value("gpu_vendor").toString(), caps.vendor);
        const QJsonObject gpu = scope.value("contexts").toObject().value("gpu").toObject();
        QCOMPARE(gpu.value("renderer").toString(), caps.renderer);
        QCOMPARE(gpu.value("version").toString(), caps.versionLabel());
        QCOMPARE(gpu.value("max_texture_size").toString(), QString::number(caps.maxTextureSize));
        QVERIFY(view->getProcAddress("glGetString"));
    }

    void paintBeforeAnyGameWarns()
    {
        MessageLog log;
        QVERIFY(openView(200, 200));
        // Grabbing calls paintGL at once, so the warning is in the log when the next line looks
        // for it.
        view->grabFramebuffer();
        QVERIFY(log.count(QStringLiteral("No texture ID available in paintGL")) >= 1);
        QCOMPARE(view->getViewportInfo().width, 0);
        QVERIFY(!view->isRunning());
    }

    void viewport_data()
    {
        QTest::addColumn<QString>("pixelPerfect");
        QTest::addColumn<QSize>("widget");
        QTest::addColumn<QSize>("base");
        QTest::addColumn<float>("aspect");
        QTest::addColumn<QRect>("expected");
        // 500 / 160 = 3.1 and 500 / 144 = 3.5, so the largest whole scale is 3: 480 x 432, centred
        // with margins of 20 / 2 = 10 and 68 / 2 = 34.
        QTest::newRow("integer scale") << "ON" << QSize(500, 500) << QSize(160, 144) << 10.0f / 9.0f
                                       << QRect(10, 34, 480, 432);
        // The scale never drops below 1, so the picture is cropped evenly: (100 - 160) / 2 = -30
        // and (100 - 144) / 2 = -22.
        QTest::newRow("picture larger than view")
            << "ON" << QSize(100, 100) << QSize(160, 144) << 10.0f / 9.0f << QRect(-30, -22, 160, 144);
        // Full height would need 600 x 1.5 = 900 pixels of width, so width decides: 800 / 1.5 =
        // 533 high, with 67 / 2 = 33 above.
        QTest::newRow("aspect fit, too wide")
            << "OFF" << QSize(800, 600) << QSize(160, 144) << 1.5f << QRect(0, 33, 800, 533);
        // Height decides: 600 x 10 / 9 = 666.7, cut to 666, with (800 - 666) / 2 = 67 on the left.
        QTest::newRow("aspect fit, pillar box")
            << "OFF" << QSize(800, 600) << QSize(160, 144) << 10.0f / 9.0f << QRect(67, 0, 666, 600);
        // An aspect of 0 is replaced by 256 / 224 = 1.143, so 600 high gives 685 wide and 115 / 2
        // = 57 on the left.
        QTest::newRow("unset aspect uses base size")
            << "OFF" << QSize(800, 600) << QSize(256, 224) << 0.0f << QRect(57, 0, 685, 600);
    }

    void viewport()
    {
        QFETCH(QString, pixelPerfect);
        QFETCH(QSize, widget);
        QFETCH(QSize, base);
        QFETCH(float, aspect);
        QFETCH(QRect, expected);
        // Written before the view exists, so the view never sees the other mode.
        SettingsStore::instance()->setValue(SettingsKeys::TESSIK_PIXEL_PERFECT, pixelPerfect);
        QVERIFY(openView(widget.width(), widget.height()));
        // The expected rectangles are in device pixels and hold only at a ratio of 1.
        if (view->devicePixelRatioF() != 1.0)
            QSKIP("needs a display with device pixel ratio 1");
        QSignalSpy resized(view.get(), &Emulator::onResizeGL);
        retro_system_av_info av = GamePicture::geometry(aspect);
        av.geometry.base_width = unsigned(base.width());
        av.geometry.base_height = unsigned(base.height());
        av.geometry.max_width = av.geometry.base_width;
        av.geometry.max_height = av.geometry.base_height;
        startGame(av);
        const ViewportInfo info = view->getViewportInfo();
        QCOMPARE(QRect(info.x, info.y, info.width, info.height), expected);
        QCOMPARE(info.devicePixelRatio, 1.0);
        // The number of resizes is left open; the last signal has to carry the final viewport.
        QVERIFY(resized.size() >= 1);
        QCOMPARE(resized.last().at(0).value<ViewportInfo>().width, expected.width());
    }

    void pixelPerfectPictureIsDrawnPixelForPixel()
    {
        SettingsStore::instance()->setValue(SettingsKeys::TESSIK_PIXEL_PERFECT, QStringLiteral("ON"));
        QVERIFY(openView(500, 500));
        if (view->devicePixelRatioF() != 1.0)
            QSKIP("needs a display with device pixel ratio 1");
        QSignalSpy ready(view.get(), &Emulator::onReady);
        QSignalSpy status(view.get(), &Emulator::onUpdateStatus);
        startGame(GamePicture::geometry());
        // The counts are checked without waiting, so both signals must be emitted inside
        // startGame.
        QCOMPARE(ready.size(), 1);
        QVERIFY(view->isRunning());
        QCOMPARE(status.size(), 1);
        QCOMPARE(status.at(0).at(0).value<DeviceOperationStatus>(), EmulationRunning);
        QCOMPARE(view->getShaderFile(), SettingsKeys::DEFAULT_SHADER_PATH);
        send(GamePicture::frame());
        const QImage shot = view->grabFramebuffer();
        QCOMPARE(shot.size(), QSize(500, 500));
        // The rectangle is the one worked out for 500 x 500 at scale 3. One blended or shifted
        // pixel among its 480 x 432 makes the count non-zero.
        const int mismatches = GamePicture::countMismatches(shot, QRect(10, 34, 480, 432), 3);
        QCOMPARE(mismatches, 0);
        const QJsonObject emulator = crashScope().value("contexts").toObject().value("emulator").toObject();
        QCOMPARE(emulator.value("running").toBool(), true);
        QCOMPARE(emulator.value("shader").toString(), SettingsKeys::DEFAULT_SHADER_PATH);
    }

    void staticScreenUploadsEveryHundredTwentiethRepeat()
    {
        QVERIFY(openView(320, 288));
        startGame(GamePicture::geometry());
        const QByteArray frame = GamePicture::frame();
        send(frame);
        // Makes sure the first frame arrived; otherwise the checks after the tampering would prove
        // nothing.
        QVERIFY(uploadedSinceTamper());
        // The repeat counter belongs to the process and is not reset by a new frame: count from where it stands.
        const int before = view->getDuplicateFrameCount();
        tamperTexel();
        // Sends repeats up to one short of the interval. With an interval of 120 and a count of 7,
        // these are the 112 repeats that bring it to 119, and the grey texel has to survive them.
        for (int i = before + 1; i < Emulator::DuplicateUploadInterval; ++i) {
            send(QByteArray(frame));
            QCOMPARE(view->getDuplicateFrameCount(), i);
        }
        QVERIFY(!uploadedSinceTamper());
        // This repeat completes the interval: the counter wraps to 0 and the unchanged frame is
        // uploaded anyway.
        send(QByteArray(frame));
        QCOMPARE(view->getDuplicateFrameCount(), 0);
        QVERIFY(uploadedSinceTamper());
    }

    // The host asks for a repaint after every frame it runs, each request its own queued call; only a picture the view
    // has not shown yet is painted, and a shown one is never composited again.
    void repaintFollowsNewPicturesOnly()
    {
        QVERIFY(openView(320, 288));
        startGame(GamePicture::geometry());
        // Emitted once the window holding the widget has been composited, so it counts what really
        // reached the screen.
        QSignalSpy swaps(view.get(), &QOpenGLWidget::frameSwapped);
        const QByteArray frame = GamePicture::frame();
        send(frame);
        // The repeat counter belongs to the process: start the repeats below from its wrap, so none is uploaded.
        while (view->getDuplicateFrameCount() != 0)
            send(QByteArray(frame));
        view->update();
        QTRY_VERIFY(swaps.count() >= 1);
        // Clears requests still in the queue, so that no late repaint is counted after the reset.
        QVERIFY(ThreadDrain::postedEvents());
        swaps.clear();
        // Half an interval from a count of 0 stays clear of the wrap, where a repeat is uploaded
        // and would count as a new picture.
        for (int i = 0; i < Emulator::DuplicateUploadInterval / 2; ++i) {
            send(QByteArray(frame));
            view->update();
            // Drained in every round; otherwise Qt could merge the requests and the test would
            // cover a single one.
            QVERIFY(ThreadDrain::postedEvents());
        }
        QCOMPARE(swaps.count(), 0);

        // A shift of 1 changes every pixel, so the view has a new picture and must show it exactly
        // once.
        send(GamePicture::frame(1));
        view->update();
        QTRY_COMPARE(swaps.count(), 1);
    }

    void repeatAfterReconfigureOrOverlayIsUploaded()
    {
        QVERIFY(openView(320, 288));
        startGame(GamePicture::geometry());
        const QByteArray frame = GamePicture::frame();
        send(frame);
        // True when a repeated frame was uploaded although the interval was not reached. The
        // unchanged count tells a forced upload from one caused by the counter.
        const auto repeatIsUploaded = [&] {
            tamperTexel();
            const int count = view->getDuplicateFrameCount();
            send(frame);
            return uploadedSinceTamper() && view->getDuplicateFrameCount() == count;
        };
        QVERIFY(view->configureVideo(SettingsKeys::DEFAULT_SHADER_PATH));
        QVERIFY(repeatIsUploaded());
        QVERIFY(view->appendOverlayShader(QStringLiteral(":/shaders/rewind.glslp")));
        QVERIFY(repeatIsUploaded());
        view->removeOverlayShader();
        QVERIFY(repeatIsUploaded());
        // With nothing changed since the last frame, the same repeat is skipped again: the forced
        // upload lasts for one frame only.
        tamperTexel();
        send(frame);
        QVERIFY(!uploadedSinceTamper());
    }

    void repeatedOrHardwareFramesChangeNothing()
    {
        QVERIFY(openView(320, 288));
        startGame(GamePicture::geometry());
        send(GamePicture::frame());
        const int count = view->getDuplicateFrameCount();
        tamperTexel();
        // In libretro a null frame means that the previous one is shown again. It is no pixel
        // repeat, so the counter must not move.
        view->videoRefresh(nullptr, FrameWidth, FrameHeight, FrameWidth * 2);
        // A frame drawn by the core on the GPU has no pixels to upload; the marker must not be
        // compared or read as memory.
        view->videoRefresh(RETRO_HW_FRAME_BUFFER_VALID, FrameWidth, FrameHeight, 0);
        QCOMPARE(view->getDuplicateFrameCount(), count);
        QVERIFY(!uploadedSinceTamper());
    }

    void profilingLogsEverySixtyFrames()
    {
        MessageLog log;
        QVERIFY(openView(320, 288));
        startGame(GamePicture::geometry());
        view->setProfilingEnabled(true);
        // The growing shift makes each frame differ from the one before, so none is dropped as a
        // repeat and 60 frames give 60 samples, hence one log line.
        for (int i = 0; i < 60; ++i)
            send(GamePicture::frame(i));
        QCOMPARE(log.count(QStringLiteral("(60 samples) [CPU]")), 1);
        QVERIFY(view->getAverageRenderTime() > 0);
    }

    void hardwareRenderRecordIsClearedOnReset()
    {
        QVERIFY(openView(200, 200));
        // The core fills in the view's own record through this pointer, so the test writes to it
        // in the same way.
        retro_hw_render_callback* record = view->getHardwareRenderCallback();
        QVERIFY(record);
        record->context_type = RETRO_HW_CONTEXT_OPENGL;
        record->bottom_left_origin = true;
        record->depth = true;
        startGame(GamePicture::geometry());
        QVERIFY(view->getCurrentFramebuffer() != 0);
        view->resetHardwareRender();
        const retro_hw_render_callback zero{};
        // Compared through the pointer taken at the start: the record has to be cleared in place,
        // down to the last byte, and not replaced.
        QCOMPARE(std::memcmp(record, &zero, sizeof zero), 0);
    }

    void configuredBeforeShownStillStarts()
    {
        view = std::make_unique<Emulator>(nullptr);
        QWidget window;
        window.resize(300, 300);
        view->setParent(&window);
        // An explicitly hidden child stays hidden when its window is shown, so the view has not
        // been shown when the game is configured.
        view->hide();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy ready(view.get(), &Emulator::onReady);
        startGame(GamePicture::geometry());
        QCOMPARE(ready.size(), 1);
        QVERIFY(view->getGameTexture() != 0);
        // Takes the view back from the window. As a child it would be deleted with the window at
        // the end of the test and then again by cleanup.
        view->setParent(nullptr);
    }

    void hardwareLimitsAreReportedOnly_data()
    {
        QTest::addColumn<QString>("vendor");
        QTest::addColumn<QString>("renderer");
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("textureSize");
        QTest::addColumn<int>("textureUnits");
        QTest::addColumn<bool>("npot");
        QTest::addColumn<int>("complexity");
        QTest::addColumn<int>("limit");
        QTest::addColumn<bool>("lowEnd");
        QTest::addColumn<bool>("powerOfTwo");
        // Matching ignores case. An Intel vendor below version 3 gets complexity 0 but is not
        // low-end, a mark that depends on the renderer's name or a small texture limit.
        QTest::newRow("intel 2.1") << "INTEL inc"
                                   << "Mesa DRI" << 2 << 8192 << 16 << true << 0 << 4096 << false << false;
        QTest::newRow("intel 3.3 HD Graphics")
            << "Intel"
            << "Intel HD Graphics 4000" << 3 << 8192 << 16 << true << 1 << 4096 << false << false;
        // The reverse case: the renderer's name marks the GPU as low-end, while the complexity
        // stays 2 because the vendor is not Intel.
        QTest::newRow("GMA renderer") << "Other"
                                      << "gma 950" << 3 << 8192 << 16 << true << 2 << 4096 << true << false;
        QTest::newRow("intel renderer 2.x") << "Other"
                                            << "Intel Q35" << 2 << 8192 << 16 << true << 2 << 4096 << true << false;
        // The size limit is capped at 4096 even where the driver offers more; the next rows show
        // smaller driver limits taken as they are.
        QTest::newRow("16384 texture") << "Mesa"
                                       << "llvmpipe" << 4 << 16384 << 32 << true << 2 << 4096 << false << false;
        QTest::newRow("2048 texture") << "Mesa"
                                      << "llvmpipe" << 4 << 2048 << 32 << true << 2 << 2048 << false << false;
        // A limit of 1024 lowers the complexity to 1 and also marks the GPU as low-end, which 2048
        // does not.
        QTest::newRow("1024 texture") << "Mesa"
                                      << "llvmpipe" << 4 << 1024 << 32 << true << 1 << 1024 << true << false;
        // Four texture units lower the complexity only.
        QTest::newRow("few units") << "Mesa"
                                   << "llvmpipe" << 4 << 8192 << 4 << true << 1 << 4096 << false << false;
        // Missing support for other sizes changes the power-of-two flag and nothing else.
        QTest::newRow("no npot") << "Mesa"
                                 << "llvmpipe" << 4 << 8192 << 16 << false << 2 << 4096 << false << true;
    }

    void hardwareLimitsAreReportedOnly()
    {
        QFETCH(QString, vendor);
        QFETCH(QString, renderer);
        QFETCH(int, major);
        QFETCH(int, textureSize);
        QFETCH(int, textureUnits);
        QFETCH(bool, npot);
        QFETCH(int, complexity);
        QFETCH(int, limit);
        QFETCH(bool, lowEnd);
        QFETCH(bool, powerOfTwo);
        // This view is never shown, so the results can only come from the capabilities passed in,
        // not from the display's driver.
        Emulator fresh(nullptr);
        GLCapabilities caps;
        caps.vendor = vendor;
        caps.renderer = renderer;
        caps.majorVersion = major;
        caps.minorVersion = 1;
        caps.maxTextureSize = textureSize;
        caps.maxTextureUnits = textureUnits;
        caps.npotSupported = npot;
        caps.fboSupported = true;
        fresh.configureRendererForHardware(caps);
        QCOMPARE(int(fresh.getShaderComplexity()), complexity);
        QCOMPARE(fresh.getMaxTextureSizeLimit(), limit);
        QCOMPARE(fresh.isLowEndGpu(), lowEnd);
        QCOMPARE(fresh.isForcePowerOfTwo(), powerOfTwo);
    }
};

// Widgets need a QApplication, which this main creates. Without DISPLAY it picks the offscreen
// platform, and initTestCase then skips the tests.
VISTREL_WIDGET_GL_TEST_MAIN(TstEmulator)
#include "tst_emulator.moc"
