// test-labels: gui
#include "platform/common/EmulatorShaderRenderer.h"

#include "GlTestContext.h"
#include "MessageLog.h"
#include "support/ConnectionWarnings.h"

#include <QThread>

#include <climits>

// Exercises EmulatorShaderRenderer in a real OpenGL context: the settings chosen from the driver's
// identification strings, the lifetime of the dummy texture, the thread check, the frame counter,
// the quad vertices and the uniform cache. The context is set up once and shared, so a case that
// releases it has to make it current again. Vendor cases pass made-up strings to detectGPUVendor()
// after initialize(), which lets one machine cover many drivers. MessageLog supplies the logged
// lines that several cases compare.
class TstEmulatorShaderRenderer : public QObject
{
    Q_OBJECT

    GlTestContext gl;

private slots:
    void init() { failOnConnectionWarnings(); }
    // Qt Test calls this before the first init(), so the connection warnings are set up here
    // separately.
    void initTestCase()
    {
        failOnConnectionWarnings();
        VISTREL_REQUIRE_GL(gl);
    }

    // Uses the strings of the driver the test really runs on, and expects it to match none of the
    // known vendors. The result is the cautious set: no texture storage, passes up to 2048 and no
    // dummy texture.
    void llvmpipeIsUnknownVendor()
    {
        // Created before initialize(), whose first three lines identify the driver and whose
        // fourth gives the verdict.
        MessageLog log;
        EmulatorShaderRenderer renderer;
        renderer.initialize();
        const QStringList lines = log.lines();
        QVERIFY(lines.value(0).startsWith(QLatin1String("GPU Vendor:")));
        QVERIFY(lines.value(1).startsWith(QLatin1String("GPU Renderer:")));
        QVERIFY(lines.value(2).startsWith(QLatin1String("OpenGL Version:")));
        // value() gives an empty string when the list is too short, so a missing line shows up as
        // a failed comparison and not as an access out of range.
        QCOMPARE(lines.value(3), QStringLiteral("Unknown GPU vendor, applying conservative compatibility settings"));
        QCOMPARE(renderer.useTextureStorage(), false);
        QCOMPARE(renderer.maxPassTextureSize(), 2048);
        QCOMPARE(renderer.dummyTexture(), GLuint(0));
    }

    void vendorTable_data()
    {
        QTest::addColumn<QString>("vendor");
        QTest::addColumn<QString>("rendererText");
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("textureStorage");
        QTest::addColumn<bool>("unbind");
        QTest::addColumn<int>("maxSize");
        QTest::addColumn<QStringList>("lines");

        QTest::newRow("amd") << "Advanced Micro Devices"
                             << "Radeon"
                             << "4.6" << false << false << 4096
                             << QStringList{"Applying AMD/ATI GPU compatibility workarounds"};
        QTest::newRow("corporation counts as amd")
            << "NVIDIA Corporation"
            << "GeForce RTX 3080"
            << "4.6" << false << false << 4096 << QStringList{"Applying AMD/ATI GPU compatibility workarounds"};
        // The three Intel rows separate two effects. Mesa turns on unbinding before attaching, and
        // HD or UHD graphics lower the size limit to 2048; this row has both and logs a line for
        // each.
        QTest::newRow("intel mesa uhd") << "Intel"
                                        << "Mesa Intel(R) UHD Graphics 620"
                                        << "4.6" << true << true << 2048
                                        << QStringList{"Applying Intel GPU compatibility workarounds",
                                                       "Applying Intel+Mesa-specific workarounds",
                                                       "Applying Intel HD/UHD Graphics workarounds"};
        // Mesa appears just in the version string here, so that string has to be searched as well.
        // Iris is not in the HD/UHD group and keeps 4096.
        QTest::newRow("intel iris mesa in version")
            << "Intel"
            << "Iris Xe"
            << "4.6 (Compatibility Profile) Mesa 22.3" << true << true << 4096
            << QStringList{"Applying Intel GPU compatibility workarounds", "Applying Intel+Mesa-specific workarounds"};
        QTest::newRow("intel hd not mesa") << "Intel"
                                           << "Intel HD Graphics 4000"
                                           << "4.0 - Build" << true << false << 2048
                                           << QStringList{"Applying Intel GPU compatibility workarounds",
                                                          "Applying Intel HD/UHD Graphics workarounds"};
        // The NVIDIA rows differ by model: TITAN gets 8192 with texture storage, GTX gets 4096
        // with it, and the Quadro gets 4096 without it.
        QTest::newRow("nvidia titan") << "NVIDIA"
                                      << "TITAN V"
                                      << "4.6" << true << false << 8192
                                      << QStringList{"Applying NVIDIA GPU compatibility workarounds"};
        QTest::newRow("nvidia gtx") << "NVIDIA"
                                    << "GeForce GTX 1060"
                                    << "4.6" << true << false << 4096
                                    << QStringList{"Applying NVIDIA GPU compatibility workarounds"};
        QTest::newRow("nvidia other") << "NVIDIA"
                                      << "Quadro K600"
                                      << "4.6" << false << false << 4096
                                      << QStringList{"Applying NVIDIA GPU compatibility workarounds"};
        QTest::newRow("empty") << ""
                               << ""
                               << "" << false << false << 2048
                               << QStringList{"Unknown GPU vendor, applying conservative compatibility settings"};
    }

    void vendorTable()
    {
        QFETCH(QString, vendor);
        QFETCH(QString, rendererText);
        QFETCH(QString, version);
        QFETCH(bool, textureStorage);
        QFETCH(bool, unbind);
        QFETCH(int, maxSize);
        QFETCH(QStringList, lines);

        EmulatorShaderRenderer renderer;
        // initialize() has already applied the settings of the real driver, so detectGPUVendor()
        // must replace them. It also prepares the GL access needed to create the dummy texture.
        renderer.initialize();
        // Started after initialize(), so the log holds the lines of the second detection alone.
        MessageLog log;
        renderer.detectGPUVendor(vendor, rendererText, version);
        // The first three lines repeat the vendor, renderer and version; the workaround messages
        // follow.
        QCOMPARE(log.lines().mid(3), lines);
        QCOMPARE(renderer.useTextureStorage(), textureStorage);
        QCOMPARE(renderer.unbindBeforeAttach(), unbind);
        QCOMPARE(renderer.maxPassTextureSize(), maxSize);
        // These four settings are the same for each row, whatever the vendor.
        QCOMPARE(renderer.maxPasses(), 16);
        QCOMPARE(renderer.roundPassSizes(), false);
        QCOMPARE(renderer.forceLinearFilter(), false);
        QCOMPARE(renderer.forcePowerOfTwo(), false);

        // The dummy texture exists just for the drivers that need unbinding. glIsTexture() is true
        // for a name only once it has been bound, so this checks for a real texture object.
        if (unbind) {
            const GLuint texture = renderer.dummyTexture();
            QVERIFY(texture != 0);
            QVERIFY(gl.context->functions()->glIsTexture(texture));
        } else {
            QCOMPARE(renderer.dummyTexture(), GLuint(0));
        }
    }

    // A second detection keeps the existing texture; creating another would lose the first name
    // and leak it. The inner scope destroys the renderer while the context is current, and the
    // texture must be gone afterwards.
    void dummyTextureLivesWithTheRenderer()
    {
        GLuint texture = 0;
        {
            EmulatorShaderRenderer renderer;
            renderer.initialize();
            renderer.detectGPUVendor("intel", "mesa intel", "4.6");
            texture = renderer.dummyTexture();
            QVERIFY(texture != 0);
            renderer.detectGPUVendor("intel", "mesa intel", "4.6");
            QCOMPARE(renderer.dummyTexture(), texture);
        }
        QVERIFY(!gl.context->functions()->glIsTexture(texture));
    }

    void destroyingWithoutContextDeletesNothing()
    {
        GLuint texture = 0;
        {
            EmulatorShaderRenderer renderer;
            renderer.initialize();
            renderer.detectGPUVendor("intel", "mesa intel", "4.6");
            texture = renderer.dummyTexture();
            // The renderer is destroyed at the end of this scope with no current context. GL calls
            // are not possible then, so its destructor has to leave the texture alone.
            gl.context->doneCurrent();
        }
        // The context is needed again for the check below and for the cases that follow.
        QVERIFY(gl.context->makeCurrent(gl.surface.get()));
        QVERIFY(gl.context->functions()->glIsTexture(texture));
        // The renderer is gone without deleting its texture, so the test does it.
        gl.context->functions()->glDeleteTextures(1, &texture);
    }

    // The renderer is created on the test's thread and checked from another. The violation is
    // logged once, along with the owner thread, and the call returns normally.
    void foreignThreadIsLoggedAndCarriedOut()
    {
        EmulatorShaderRenderer renderer;
        MessageLog log;
        QThread thread;
        // The QThread object belongs to the test's thread, which is blocked in wait(). A queued
        // call would not be delivered there, so the direct connection runs the lambda on the new
        // thread, where started() is emitted.
        QObject::connect(
            &thread, &QThread::started, &thread,
            [&] {
                renderer.checkThreadAffinity();
                // Ends the thread's event loop; otherwise wait() would run into its 5000 ms limit.
                thread.quit();
            },
            Qt::DirectConnection);
        thread.start();
        QVERIFY(thread.wait(5000));
        QCOMPARE(log.count("Thread affinity violation: EmulatorShaderRenderer accessed from wrong thread"), 1);
        QCOMPARE(log.count("Owner thread:"), 1);
    }

    // Signed overflow is undefined in C++, so the counter has to test for INT_MAX before adding.
    // It goes INT_MAX - 1, INT_MAX, 0.
    void frameCountWrapsToZero()
    {
        EmulatorShaderRenderer renderer;
        renderer.setFrameCount(INT_MAX - 1);
        renderer.incrementFrameCount();
        QCOMPARE(renderer.frameCount(), INT_MAX);
        renderer.incrementFrameCount();
        QCOMPARE(renderer.frameCount(), 0);
    }

    // The array holds four vertices of four floats, x, y, u and v. The two arguments are the
    // largest u and v. By default v is 0 at the top edge and 0.5625 at the bottom; with a
    // bottom-left origin it is the other way round.
    void quadOrientation()
    {
        EmulatorShaderRenderer renderer;
        const auto flipped = renderer.buildQuadVertices(0.625f, 0.5625f);
        // The second vertex is the top left corner. The extra parentheses keep the commas in the
        // braces from being read as separate macro arguments.
        QCOMPARE((std::array<float, 4>{flipped[4], flipped[5], flipped[6], flipped[7]}),
                 (std::array<float, 4>{-1.0f, 1.0f, 0.0f, 0.0f}));
        QCOMPARE(flipped[3], 0.5625f);
        renderer.setBottomLeftOrigin(true);
        const auto straight = renderer.buildQuadVertices(0.625f, 0.5625f);
        QCOMPARE((std::array<float, 4>{straight[0], straight[1], straight[2], straight[3]}),
                 (std::array<float, 4>{-1.0f, -1.0f, 0.0f, 0.0f}));
        // The last vertex, opposite the corner at 0, 0, takes both maxima. 0.625 and 0.5625 are
        // exact in binary, so they compare without rounding error.
        QCOMPARE(straight[14], 0.625f);
        QCOMPARE(straight[15], 0.5625f);
    }

    // The setters return true when the value has to be sent and false when the cache already holds
    // it. A first 0.0 counts as new, although it is also the initial value of a GL uniform.
    void uniformCacheForgetsDeletedPrograms()
    {
        EmulatorShaderRenderer renderer;
        renderer.initialize();
        QVERIFY(renderer.setUniform1fCached(7, 3, 0.0f));
        QVERIFY(!renderer.setUniform1fCached(7, 3, 0.0f));
        // 0.0f == -0.0f is true in C++, so a plain comparison would miss this change.
        QVERIFY(renderer.setUniform1fCached(7, 3, -0.0f));
        QVERIFY(renderer.setUniform2fCached(7, 4, 1.0f, 2.0f));
        QVERIFY(!renderer.setUniform2fCached(7, 4, 1.0f, 2.0f));
        // GL reports location -1 for a uniform the program does not have, so there is nothing to
        // send or to remember.
        QVERIFY(!renderer.setUniform1iCached(7, -1, 5));
        // GL can hand out the number of a deleted program again. Without this step, values cached
        // for the old program would suppress uploads the new one needs.
        renderer.forgetProgram(7);
        QVERIFY(renderer.setUniform1fCached(7, 3, -0.0f));
        QVERIFY(renderer.setUniform2fCached(7, 4, 1.0f, 2.0f));
        // No program is created here, so the uniform calls can leave GL errors behind.
        // glGetError() returns one recorded error at a time, hence the loop.
        while (gl.context->functions()->glGetError() != GL_NO_ERROR) {
        }
    }
};

VISTREL_GL_TEST_MAIN(TstEmulatorShaderRenderer)
#include "tst_emulatorshaderrenderer.moc"
