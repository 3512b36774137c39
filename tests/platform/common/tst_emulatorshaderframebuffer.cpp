// test-labels: gui
#include "platform/common/EmulatorShader.h"
#include "platform/common/EmulatorShaderFramebuffer.h"

#include "GlTestContext.h"
#include "MessageLog.h"
#include "support/ConnectionWarnings.h"

// Checks how EmulatorShaderFramebuffer sizes, creates and deletes the render targets of a shader
// chain. The size, format and status text cases only compare returned values, while the others
// create real GL objects and inspect the handles written back into each pass. One GL context and
// one builder serve all cases, and the context is set up before the builder is initialised. The
// passes carry the GL handles, so a case that creates framebuffers hands its passes back to
// deletePassFBO before it ends.
class TstEmulatorShaderFramebuffer : public QObject
{
    Q_OBJECT

    GlTestContext gl;
    EmulatorShaderFramebuffer builder;

    // Gives both axes the same scale type and factor. Type 0 scales the pass's input size, type 1
    // scales the viewport, and type 2 takes the absolute sizes, which the caller has to set.
    static EmulatorShader::Pass scaled(int type, float factor)
    {
        EmulatorShader::Pass pass;
        pass.scaleTypeX = pass.scaleTypeY = type;
        pass.scaleX = pass.scaleY = factor;
        return pass;
    }

    GLint textureParameter(GLuint texture, GLenum name)
    {
        GLint value = 0;
        QOpenGLExtraFunctions* f = gl.context->extraFunctions();
        f->glBindTexture(GL_TEXTURE_2D, texture);
        f->glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
        // Unbinds the texture again so that the query leaves no binding behind for the code under
        // test.
        f->glBindTexture(GL_TEXTURE_2D, 0);
        return value;
    }

private slots:
    void init() { failOnConnectionWarnings(); }
    void initTestCase()
    {
        failOnConnectionWarnings();
        VISTREL_REQUIRE_GL(gl);
        builder.initialize();
    }

    void passSize_data()
    {
        QTest::addColumn<int>("typeX");
        QTest::addColumn<int>("typeY");
        QTest::addColumn<float>("factor");
        QTest::addColumn<QSize>("input");
        QTest::addColumn<QSize>("viewport");
        QTest::addColumn<QSize>("expected");
        // 255 * 0.5 = 127.5 rounds up to 128, while 224 * 0.5 is exactly 112.
        QTest::newRow("source 0.5 rounds") << 0 << 0 << 0.5f << QSize(255, 224) << QSize(800, 600) << QSize(128, 112);
        QTest::newRow("source 2") << 0 << 0 << 2.0f << QSize(160, 144) << QSize(800, 600) << QSize(320, 288);
        // 1920 * 4 = 7680 and 1080 * 4 = 4320 both exceed 4096, so each axis is clamped to it.
        QTest::newRow("viewport 4 clamps")
            << 1 << 1 << 4.0f << QSize(160, 144) << QSize(1920, 1080) << QSize(4096, 4096);
        QTest::newRow("viewport 1") << 1 << 1 << 1.0f << QSize(160, 144) << QSize(1280, 720) << QSize(1280, 720);
        // 160 * 32 = 5120 is above 4096 and stays, so the clamp does not apply to source scaling.
        QTest::newRow("source 32 unclamped")
            << 0 << 0 << 32.0f << QSize(160, 144) << QSize(800, 600) << QSize(5120, 4608);
        // 40 * 0.01 = 0.4 rounds to 0. The calculation returns the empty size as it is; rejecting
        // it is left to createPassFBO.
        QTest::newRow("source 0.01 to zero") << 0 << 0 << 0.01f << QSize(40, 40) << QSize(800, 600) << QSize(0, 0);
    }

    void passSize()
    {
        QFETCH(int, typeX);
        QFETCH(int, typeY);
        QFETCH(float, factor);
        QFETCH(QSize, input);
        QFETCH(QSize, viewport);
        QFETCH(QSize, expected);
        EmulatorShader::Pass pass = scaled(typeX, factor);
        // The helper set both axes to typeX, so the row's Y type has to be put in afterwards.
        pass.scaleTypeY = typeY;
        QCOMPARE(EmulatorShaderFramebuffer::calculatePassSize(pass, input.width(), input.height(), viewport.width(),
                                                              viewport.height()),
                 expected);
    }

    void absoluteAxesAreSeparate()
    {
        EmulatorShader::Pass pass = scaled(2, 1.0f);
        pass.absoluteX = 320;
        pass.absoluteY = 240;
        QCOMPARE(EmulatorShaderFramebuffer::calculatePassSize(pass, 160, 144, 800, 600), QSize(320, 240));
        // An absolute size of 0 falls back to the input size on that axis alone: the height
        // becomes 144 and the width stays 320.
        pass.absoluteY = 0;
        QCOMPARE(EmulatorShaderFramebuffer::calculatePassSize(pass, 160, 144, 800, 600), QSize(320, 144));
    }

    void tinyPassIsRejected()
    {
        MessageLog log;
        EmulatorShader::ShaderData data;
        EmulatorShader::Pass pass = scaled(0, 0.01f);
        // The rounded size is 0 x 0, so the pass is refused with one logged message and its
        // framebuffer handle stays 0.
        QVERIFY(!builder.createPassFBO(pass, 0, 40, 40, 800, 600, data));
        QCOMPARE(log.count("Invalid FBO dimensions for pass 0 : 0 x 0"), 1);
        QCOMPARE(pass.framebuffer, GLuint(0));
    }

    void oversizedPassIsRefused()
    {
        MessageLog log;
        EmulatorShader::ShaderData data;
        // 1024 * 32 = 32768 on each axis. Source scaling is not clamped, so the full size reaches
        // createPassFBO, which has to refuse it and leave both handles at 0 and the pass not
        // ready.
        EmulatorShader::Pass pass = scaled(0, 32.0f);
        pass.floatFramebuffer = 1;
        QVERIFY(!builder.createPassFBO(pass, 0, 1024, 1024, 800, 600, data));
        QCOMPARE(log.count("Invalid FBO dimensions for pass 0 : 32768 x 32768"), 1);
        QCOMPARE(pass.framebuffer, GLuint(0));
        QCOMPARE(pass.framebufferTexture, GLuint(0));
        QVERIFY(!pass.framebufferReady);
    }

    void mipmapAndFrameCountModRoundUp_data()
    {
        QTest::addColumn<bool>("mipmap");
        QTest::addColumn<int>("frameCountMod");
        QTest::addColumn<GLint>("minFilter");
        QTest::newRow("mipmap") << true << 0 << GLint(GL_LINEAR_MIPMAP_LINEAR);
        QTest::newRow("frame count mod") << false << 2 << GLint(GL_LINEAR);
    }

    void mipmapAndFrameCountModRoundUp()
    {
        QFETCH(bool, mipmap);
        QFETCH(int, frameCountMod);
        QFETCH(GLint, minFilter);
        EmulatorShader::ShaderData data;
        EmulatorShader::Pass pass = scaled(0, 2.0f);
        pass.mipmapInput = mipmap;
        pass.frameCountMod = frameCountMod;
        QVERIFY(builder.createPassFBO(pass, 0, 160, 144, 800, 600, data));
        // The scaled size is 320 x 288, and either setting rounds each axis up to the next power
        // of two, here 512 for both.
        QCOMPARE(QSize(pass.outputWidth, pass.outputHeight), QSize(512, 512));
        QVERIFY(pass.framebufferReady);
        // Only the mipmap row expects a mipmap filter; a frame count mod changes the size but
        // keeps plain linear filtering.
        QCOMPARE(textureParameter(pass.framebufferTexture, GL_TEXTURE_MIN_FILTER), minFilter);
        // Deleting also resets the handles in the pass to 0, so a deleted pass no longer names GL
        // objects.
        builder.deletePassFBO(pass);
        QCOMPARE(pass.framebuffer, GLuint(0));
        QCOMPARE(pass.framebufferTexture, GLuint(0));
    }

    void textureFormat_data()
    {
        QTest::addColumn<bool>("isFloat");
        QTest::addColumn<bool>("srgb");
        QTest::addColumn<GLint>("internalFormat");
        QTest::addColumn<GLenum>("type");
        // The float rows are added only when the requested version is 0 or at least 30. Below
        // that, the plain row runs alone.
        const bool modern = GlTestContext::requestedVersion() == 0 || GlTestContext::requestedVersion() >= 30;
        QTest::newRow("plain") << false << false << GLint(GL_RGBA8) << GLenum(GL_UNSIGNED_BYTE);
        if (modern) {
            QTest::newRow("float") << true << false << GLint(GL_RGBA32F) << GLenum(GL_FLOAT);
            // With both flags set, sRGB decides the internal format while the float flag still
            // decides the component type.
            QTest::newRow("float srgb") << true << true << GLint(GL_SRGB8_ALPHA8) << GLenum(GL_FLOAT);
        }
    }

    void textureFormat()
    {
        QFETCH(bool, isFloat);
        QFETCH(bool, srgb);
        QFETCH(GLint, internalFormat);
        QFETCH(GLenum, type);
        EmulatorShader::Pass pass;
        pass.floatFramebuffer = isFloat;
        pass.srgbFramebuffer = srgb;
        const EmulatorShaderFramebuffer::TextureFormat format = builder.chooseTextureFormat(pass);
        QCOMPARE(format.internalFormat, internalFormat);
        QCOMPARE(format.type, type);
        QCOMPARE(format.format, GLenum(GL_RGBA));
    }

    void statusTexts()
    {
        // A code without a text of its own is reported by its number.
        QCOMPARE(EmulatorShaderFramebuffer::framebufferStatusText(1234), QStringLiteral("Unknown error 1234"));
        QCOMPARE(EmulatorShaderFramebuffer::framebufferStatusText(GL_FRAMEBUFFER_UNSUPPORTED),
                 QStringLiteral("Attached images have unsupported format combinations"));
    }

    void onePassChainGetsNoFramebuffer()
    {
        EmulatorShader::ShaderData data;
        data.passes.append(EmulatorShader::Pass{});
        // The only pass is also the last one, and the last pass gets no framebuffer. Setup
        // therefore succeeds even though every size passed in is 0.
        QVERIFY(builder.setupFramebuffers(data, 0, 0, 0, 0));
        QCOMPARE(data.passes.first().framebuffer, GLuint(0));
    }

    void threePassChain()
    {
        EmulatorShader::ShaderData data;
        // Pass 0 doubles the 160 x 144 input to 320 x 288, pass 1 takes the 640 x 480 viewport,
        // and pass 2, being last, gets no framebuffer.
        data.passes = {scaled(0, 2.0f), scaled(1, 1.0f), scaled(0, 1.0f)};
        // Feedback is asked of the last pass on purpose: without a framebuffer of its own it gets
        // no feedback texture either.
        data.feedbackPass = 2;
        QVERIFY(builder.setupFramebuffers(data, 160, 144, 640, 480));
        QVERIFY(data.passes.at(0).framebufferReady && data.passes.at(0).framebuffer != 0);
        QCOMPARE(QSize(data.passes.at(0).outputWidth, data.passes.at(0).outputHeight), QSize(320, 288));
        QVERIFY(data.passes.at(1).framebufferReady && data.passes.at(1).framebuffer != 0);
        QCOMPARE(QSize(data.passes.at(1).outputWidth, data.passes.at(1).outputHeight), QSize(640, 480));
        QCOMPARE(data.passes.at(2).framebuffer, GLuint(0));
        QCOMPARE(data.passes.at(2).feedbackTexture, GLuint(0));
        for (auto& pass : data.passes)
            builder.deletePassFBO(pass);
    }

    void feedbackPassGetsClearedTwin()
    {
        EmulatorShader::ShaderData data;
        data.passes = {scaled(0, 1.0f), scaled(0, 1.0f)};
        // Pass 0 is not the last pass, so it has a framebuffer and gets a second texture for
        // feedback, separate from the one it renders into.
        data.feedbackPass = 0;
        QVERIFY(builder.setupFramebuffers(data, 16, 16, 64, 64));
        const EmulatorShader::Pass& pass = data.passes.first();
        QVERIFY(pass.feedbackTexture != 0);
        QVERIFY(pass.feedbackTexture != pass.framebufferTexture);
        QOpenGLExtraFunctions* f = gl.context->extraFunctions();
        // glReadPixels reads from a framebuffer, so the feedback texture is attached to a
        // temporary one to get at its pixels.
        GLuint read = 0;
        f->glGenFramebuffers(1, &read);
        f->glBindFramebuffer(GL_FRAMEBUFFER, read);
        f->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, pass.feedbackTexture, 0);
        // Filled with a non-zero byte so that a read that writes nothing cannot pass for a cleared
        // texture. The size is 16 x 16 pixels of 4 bytes.
        QByteArray pixels(16 * 16 * 4, '\x7f');
        f->glReadPixels(0, 0, 16, 16, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        f->glBindFramebuffer(GL_FRAMEBUFFER, 0);
        f->glDeleteFramebuffers(1, &read);
        QCOMPARE(pixels, QByteArray(16 * 16 * 4, '\0'));
        // Only the first pass needs deleting, as the second is the last of the chain and got no
        // framebuffer.
        builder.deletePassFBO(data.passes.first());
    }
};

VISTREL_GL_TEST_MAIN(TstEmulatorShaderFramebuffer)
#include "support/ConnectionWarnings.h"
#include "tst_emulatorshaderframebuffer.moc"
