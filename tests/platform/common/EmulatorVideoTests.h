/*
 * Drives EmulatorVideo on a real OpenGL context and checks the outcome by its public fields, its
 * log lines and the texels read back. A test builds its own EmulatorVideo on the one context that
 * initTestCase makes current, so no texture or format carries over. The usual order is
 * initializeOpenGLFunctions, setPixelFormat, configureVideo, videoRefresh and then readTexture;
 * tests that leave out a step do so to check that case. Expected log lines are registered before
 * the call that writes them, because Qt Test fails a test whose expected line never arrives.
 */
#pragma once

#include "platform/common/EmulatorVideo.h"

#include "GlTestContext.h"
#include "support/ConnectionWarnings.h"

#include <QtEndian>

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>

// Shared by one test program per OpenGL version (the program sets MESA_GL_VERSION_OVERRIDE).
class TstEmulatorVideo : public QObject
{
    Q_OBJECT

    GlTestContext gl;

    // Base size is the picture the core starts with, maximum size the largest it may send.
    static retro_system_av_info geometry(unsigned baseWidth, unsigned baseHeight, unsigned maxWidth, unsigned maxHeight)
    {
        // Value initialisation zeroes the aspect ratio and timing, so the four sizes are the only
        // input a test varies.
        retro_system_av_info av{};
        av.geometry.base_width = baseWidth;
        av.geometry.base_height = baseHeight;
        av.geometry.max_width = maxWidth;
        av.geometry.max_height = maxHeight;
        return av;
    }

    // The texture as stored, row 0 first, read through the framebuffer that has it as its colour attachment.
    QList<quint32> readTexture(EmulatorVideo& video, int width, int height)
    {
        // Needs gl's context current on this thread and a video that configureVideo has accepted,
        // since the framebuffer is created there.
        QOpenGLExtraFunctions* f = gl.context->extraFunctions();
        f->glBindFramebuffer(GL_FRAMEBUFFER, video.gameFramebuffer);
        QList<quint32> pixels(width * height);
        // Alignment 1 leaves no gap between rows, which the width * height list relies on.
        f->glPixelStorei(GL_PACK_ALIGNMENT, 1);
        f->glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        f->glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // Memory holds R, G, B, A in that order; read as big-endian that is 0xRRGGBBAA on any
        // host, and the shift drops alpha. Bytes 12 34 56 FF become 0x123456.
        for (quint32& pixel : pixels)
            pixel = qFromBigEndian(pixel) >> 8; // 0xRRGGBB
        return pixels;
    }

    // Drivers widen 5- and 6-bit channels differently (shift, replication, rounding); all keep the top bits, which
    // are compared.
    static quint32 reduce(quint32 rgb, int redBits, int greenBits, int blueBits)
    {
        // For 5, 6 and 5 bits, 0x182808 gives 0x18 >> 3 = 3, 0x28 >> 2 = 10 and 0x08 >> 3 = 1, so
        // 0x030A01.
        return ((rgb >> 16 & 0xFF) >> (8 - redBits)) << 16 | ((rgb >> 8 & 0xFF) >> (8 - greenBits)) << 8 |
               ((rgb & 0xFF) >> (8 - blueBits));
    }

    // Cuts a texel back to the precision that pixel() reports for the same format. XRGB8888 has
    // full 8-bit channels, so its texels are compared unreduced.
    static quint32 reduceFor(int format, quint32 rgb)
    {
        if (format == RETRO_PIXEL_FORMAT_RGB565)
            return reduce(rgb, 5, 6, 5);
        if (format == RETRO_PIXEL_FORMAT_0RGB1555)
            return reduce(rgb, 5, 5, 5);
        return rgb;
    }

    // One frame pixel in the core's format and its channels as 0xRRGGBB at the format's own precision.
    static void pixel(int format, int i, QByteArray& bytes, quint32& rgb)
    {
        // The factors are odd, so a channel takes 32 different values before it repeats. The 15
        // pixels of a 5 x 3 frame therefore differ in every channel, and a shifted row or swapped
        // channel shows. Pixel 0 is r = 3, g = 5, b = 1.
        const quint32 r = (i * 7 + 3) % 32, g = (i * 13 + 5) % 32, b = (i * 5 + 1) % 32;
        if (format == RETRO_PIXEL_FORMAT_XRGB8888) {
            // The top byte is the format's unused one; it is filled with a non-zero value and
            // masked out of rgb, so it must not leak into a colour. Pixel 0 is 0xAB182808.
            const quint32 value = 0xAB000000u | (r * 8 << 16) | (g * 8 << 8) | (b * 8);
            bytes.append(reinterpret_cast<const char*>(&value), 4);
            rgb = value & 0xFFFFFF;
        } else if (format == RETRO_PIXEL_FORMAT_RGB565) {
            // Green has six bits, so it is doubled to reach the upper half of its range. Pixel 0
            // is 3 << 11 | 10 << 5 | 1 = 0x1941, reported as 0x030A01.
            const quint16 value = quint16(r << 11 | (g * 2) << 5 | b);
            bytes.append(reinterpret_cast<const char*>(&value), 2);
            rgb = r << 16 | (g * 2) << 8 | b;
        } else {
            // Bit 15 is unused in this format; it is set and left out of rgb, so a red that picked
            // it up would not match. Pixel 0 is 0x8CA1.
            const quint16 value = quint16(0x8000 | r << 10 | g << 5 | b);
            bytes.append(reinterpret_cast<const char*>(&value), 2);
            rgb = r << 16 | g << 8 | b;
        }
    }

private slots:
    // Qt Test runs this before each test function and data row, but not before initTestCase, which
    // makes the call itself.
    void init() { failOnConnectionWarnings(); }
    void initTestCase()
    {
        failOnConnectionWarnings();
        // A skip or failure in initTestCase stops the whole class, so later tests can count on a
        // current context.
        VISTREL_REQUIRE_GL(gl);
    }

    // The test derives its pitch and padding from bytesPerPixel, so it has to match the format of
    // its row.
    void framesWithAPaddedPitchReadBackExactly_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("bytesPerPixel");
        QTest::newRow("XRGB8888") << int(RETRO_PIXEL_FORMAT_XRGB8888) << 4;
        QTest::newRow("RGB565") << int(RETRO_PIXEL_FORMAT_RGB565) << 2;
        QTest::newRow("0RGB1555") << int(RETRO_PIXEL_FORMAT_0RGB1555) << 2;
    }

    void framesWithAPaddedPitchReadBackExactly()
    {
        QFETCH(int, format);
        QFETCH(int, bytesPerPixel);
        EmulatorVideo video;
        video.initializeOpenGLFunctions();
        QVERIFY(video.setPixelFormat(retro_pixel_format(format)));
        // The maximum equals the frame, so the texture has no spare texels and the whole of it can
        // be compared.
        QVERIFY(video.configureVideo(geometry(5, 3, 5, 3)));
        QCOMPARE(video.textureWidth, 5);
        QCOMPARE(video.textureHeight, 3);

        const int width = 5, height = 3, padPixels = 3;
        // Five visible pixels and three of padding make 32 bytes a row for XRGB8888 and 16 for the
        // 16-bit formats.
        const size_t pitch = size_t((width + padPixels) * bytesPerPixel);
        QByteArray frame;
        QList<quint32> expected;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                quint32 rgb = 0;
                pixel(format, y * width + x, frame, rgb);
                expected.append(rgb);
            }
            // The padding is all ones. An upload that took the pitch for 5 pixels instead of 8
            // would pull these bytes into the second row.
            frame.append(QByteArray(padPixels * bytesPerPixel, '\xFF'));
        }

        // The frame ends right before an unreadable page: reading past height x pitch bytes would crash.
        const long page = sysconf(_SC_PAGESIZE);
        // Two pages are mapped and the second loses all access below, so the frame has to fit into
        // one page.
        auto* region = static_cast<char*>(
            mmap(nullptr, size_t(2 * page), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        QVERIFY(region != MAP_FAILED);
        QCOMPARE(mprotect(region + page, size_t(page), PROT_NONE), 0);
        // The frame's last padding byte lands on the last readable byte. With 4096-byte pages the
        // 96-byte XRGB8888 frame starts at offset 4000.
        char* data = region + page - frame.size();
        std::memcpy(data, frame.constData(), size_t(frame.size()));
        // The result is kept until the mapping is gone, because a failing QVERIFY returns from the
        // test at once. The texels are read after munmap, so videoRefresh must be finished with
        // data when it returns.
        const bool uploaded = video.videoRefresh(data, width, height, pitch);
        munmap(region, size_t(2 * page));
        QVERIFY(uploaded);
        QList<quint32> texels = readTexture(video, width, height);
        for (quint32& texel : texels)
            texel = reduceFor(format, texel);
        QCOMPARE(texels, expected);
    }

    // Four XRGB8888 pixels need 16 bytes. A pitch of 12 is refused with a warning, while exactly
    // 16 is accepted; the 32-byte frame covers both calls.
    void aPitchBelowOneRowIsRefused()
    {
        EmulatorVideo video;
        video.initializeOpenGLFunctions();
        QVERIFY(video.setPixelFormat(RETRO_PIXEL_FORMAT_XRGB8888));
        QVERIFY(video.configureVideo(geometry(4, 2, 4, 2)));
        const QByteArray frame(4 * 2 * 4, '\x10');
        QTest::ignoreMessage(QtWarningMsg, "Frame pitch too small for its width: 12 for 4 pixels");
        QVERIFY(!video.videoRefresh(frame.constData(), 4, 2, 12));
        QVERIFY(video.videoRefresh(frame.constData(), 4, 2, 16));
    }

    void framesThatCannotBeUploadedAreRefused()
    {
        EmulatorVideo video;
        video.initializeOpenGLFunctions();
        const quint32 pixels[4] = {};
        // No configureVideo has run yet, so there is no texture to upload into.
        QVERIFY(!video.videoRefresh(pixels, 2, 2, 8));
        QVERIFY(video.configureVideo(geometry(2, 2, 2, 2)));
        QVERIFY(!video.videoRefresh(nullptr, 2, 2, 8));
        // This value is libretro's marker for a frame the core drew on the GPU. It is not an
        // address and must not be read.
        QVERIFY(!video.videoRefresh(RETRO_HW_FRAME_BUFFER_VALID, 2, 2, 8));
        QVERIFY(!video.videoRefresh(pixels, 0, 2, 8));
        // The refusals above must leave the video usable. The frame size then follows the 1 x 1
        // frame, not the 2 x 2 texture.
        QVERIFY(video.videoRefresh(pixels, 1, 1, 4));
        QCOMPARE(video.frameWidth, 1);
        QCOMPARE(video.frameHeight, 1);
    }

    void aFrameLargerThanTheTextureIsClipped()
    {
        EmulatorVideo video;
        video.initializeOpenGLFunctions();
        QVERIFY(video.setPixelFormat(RETRO_PIXEL_FORMAT_XRGB8888));
        QVERIFY(video.configureVideo(geometry(2, 2, 2, 2)));
        const QList<quint32> frame{1, 2, 3, 4, 5, 6, 7, 8, 9};
        // Rows are 1 2 3, 4 5 6 and 7 8 9. Clipping to 2 x 2 must still step 12 bytes a row;
        // stepping by the clipped width would give 1 2 3 4 instead of 1 2 4 5.
        QVERIFY(video.videoRefresh(frame.constData(), 3, 3, 12));
        QCOMPARE(readTexture(video, 2, 2), (QList<quint32>{1, 2, 4, 5}));
    }

    void targetSizeIsTriedFirst()
    {
        EmulatorVideo video;
        video.initializeOpenGLFunctions();
        // When the announced maximum can be allocated as it is, no further size is tried, and the
        // frame size is already set before any frame arrives.
        QTest::ignoreMessage(QtInfoMsg, "Trying texture dimensions: 256 x 224 ( \"target size\" )");
        QTest::ignoreMessage(QtInfoMsg, "Successfully created texture with dimensions: 256 x 224");
        QVERIFY(video.configureVideo(geometry(256, 224, 256, 224)));
        QCOMPARE(video.textureWidth, 256);
        QCOMPARE(video.textureHeight, 224);
        QCOMPARE(video.frameWidth, 256);
        QVERIFY(video.gameFramebuffer != 0u);
    }

    void candidatesAreTriedInOrder()
    {
        EmulatorVideo video;
        video.initializeOpenGLFunctions();
        // A format and type the driver refuses makes every allocation fail.
        video.pixelFormat = GL_RGB;
        // The fields are written directly, since setPixelFormat would choose a pair that works.
        video.pixelType = 0x8367;
        video.bytesPerPixel = 4;
        // After the announced 300 x 200 come the next powers of two, 300 to 512 and 200 to 256,
        // and last a fixed 256 x 256.
        QTest::ignoreMessage(QtInfoMsg, "Trying texture dimensions: 300 x 200 ( \"target size\" )");
        QTest::ignoreMessage(QtInfoMsg, "Trying texture dimensions: 512 x 256 ( \"power-of-2\" )");
        QTest::ignoreMessage(QtInfoMsg, "Trying texture dimensions: 256 x 256 ( \"fallback\" )");
        QTest::ignoreMessage(QtCriticalMsg, "All texture creation attempts failed");
        QTest::ignoreMessage(QtCriticalMsg, "Failed to create game texture");
        QVERIFY(!video.configureVideo(geometry(300, 200, 300, 200)));
        // A failed configuration leaves no size and no framebuffer behind.
        QCOMPARE(video.textureWidth, 0);
        QCOMPARE(video.gameFramebuffer.load(), 0u);
    }

    void maximumGeometryIsClampedToTheDriverLimit()
    {
        GLint maxSize = 0;
        gl.context->functions()->glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
        EmulatorVideo video;
        video.initializeOpenGLFunctions();
        QVERIFY(video.setPixelFormat(RETRO_PIXEL_FORMAT_RGB565));
        // Only the width is over the limit, so the height has to stay 8. At a limit of 16384 the
        // texture takes 16384 x 8 x 2 bytes, 256 KiB.
        QVERIFY(video.configureVideo(geometry(8, 8, unsigned(maxSize) + 100, 8)));
        QCOMPARE(video.textureWidth, maxSize);
        QCOMPARE(video.textureHeight, 8);
    }

    void withoutAnnouncedFormatFramesAre0RGB1555()
    {
        EmulatorVideo video;
        video.initializeOpenGLFunctions();
        // setPixelFormat is left out on purpose: libretro treats a core that announces no format
        // as 0RGB1555, two bytes a pixel.
        QVERIFY(video.configureVideo(geometry(4, 4, 4, 4)));
        QCOMPARE(video.pixelType, GLenum(0x8366));
        QCOMPARE(video.pixelFormat, GLenum(0x80E1));
        QCOMPARE(video.bytesPerPixel, 2);
    }

    // 3 is the first value after libretro's three real formats. The unknown marker is a separate
    // case with its own message.
    void unsupportedFormatsKeepThePreviousOne_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("message");
        QTest::newRow("3") << 3 << "Unsupported pixel format: 3";
        QTest::newRow("unknown") << int(RETRO_PIXEL_FORMAT_UNKNOWN)
                                 << "RETRO_PIXEL_FORMAT_UNKNOWN is not a valid pixel format";
    }

    void unsupportedFormatsKeepThePreviousOne()
    {
        QFETCH(int, format);
        QFETCH(QString, message);
        EmulatorVideo video;
        // RGB565 is set first because it differs from the default, so a refusal that fell back to
        // the default would be noticed. No OpenGL functions are resolved, so setPixelFormat has to
        // work without them.
        QVERIFY(video.setPixelFormat(RETRO_PIXEL_FORMAT_RGB565));
        QTest::ignoreMessage(QtCriticalMsg, qPrintable(message));
        QVERIFY(!video.setPixelFormat(retro_pixel_format(format)));
        QCOMPARE(video.pixelType, GLenum(0x8363));
        QCOMPARE(video.pixelFormat, GLenum(GL_RGB));
        QCOMPARE(video.bytesPerPixel, 2);
    }

    // Depth alone decides. A stencil request without depth gets no renderbuffer.
    void renderbufferFollowsTheDepthRequest_data()
    {
        QTest::addColumn<bool>("depth");
        QTest::addColumn<bool>("stencil");
        QTest::addColumn<bool>("renderbuffer");
        QTest::newRow("neither") << false << false << false;
        QTest::newRow("stencil only") << false << true << false;
        QTest::newRow("depth only") << true << false << true;
        QTest::newRow("depth and stencil") << true << true << true;
    }

    void renderbufferFollowsTheDepthRequest()
    {
        QFETCH(bool, depth);
        QFETCH(bool, stencil);
        QFETCH(bool, renderbuffer);
        EmulatorVideo video;
        video.initializeOpenGLFunctions();
        // The request has to be in place before configureVideo, which creates the attachments from
        // it.
        video.hardwareRender.depth = depth;
        video.hardwareRender.stencil = stencil;
        QVERIFY(video.configureVideo(geometry(64, 64, 64, 64)));
        QCOMPARE(video.gameRenderbuffer != 0, renderbuffer);
        QVERIFY(video.gameFramebuffer != 0u);
        // After configuring, the record holds a reset callback and the version of the context
        // actually in use, not one the core asked for.
        QVERIFY(video.hardwareRender.context_reset != nullptr);
        const auto version = gl.context->format().version();
        QCOMPARE(int(video.hardwareRender.version_major), version.first);
        QCOMPARE(int(video.hardwareRender.version_minor), version.second);
    }

    void invalidGeometryIsRefused()
    {
        EmulatorVideo video;
        video.initializeOpenGLFunctions();
        // One zero side is enough to refuse the geometry, and this happens before a texture is
        // created.
        QTest::ignoreMessage(QtWarningMsg, "Invalid frame dimensions: 0 x 10");
        QTest::ignoreMessage(QtCriticalMsg, "Invalid game geometry dimensions");
        QVERIFY(!video.configureVideo(geometry(0, 10, 0, 10)));
        QCOMPARE(video.gameTexture, 0u);
    }
};
