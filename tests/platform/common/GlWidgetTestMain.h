#pragma once

#include <QApplication>
#include <QOpenGLExtraFunctions>
#include <QOpenGLWidget>
#include <QTest>
#include <QtEndian>

#include <functional>

// Stands for the game view: a real QOpenGLWidget on the Xvfb display whose framebuffer the passes draw into and
// grabFramebuffer reads back, first row at the top.
class GlTestView : public QOpenGLWidget
{
public:
    std::function<void()> paint;

    static constexpr int FrameWidth = 160;
    static constexpr int FrameHeight = 144;
    static constexpr int TextureSide = 256;

    // A 160 x 144 game picture of distinct texels in a 256 x 256 texture whose unused part is red.
    static QRgb texel(int x, int y)
    {
        if (x >= FrameWidth || y >= FrameHeight)
            return qRgba(255, 0, 0, 255);
        return qRgba(x, y, ((x ^ y) & 1) ? 255 : 0, 255);
    }

    static GLuint createGameTexture(QOpenGLExtraFunctions* f)
    {
        QList<quint32> pixels;
        for (int y = 0; y < TextureSide; ++y)
            for (int x = 0; x < TextureSide; ++x) {
                const QRgb c = texel(x, y);
                pixels.append(qToBigEndian<quint32>((qRed(c) << 24) | (qGreen(c) << 16) | (qBlue(c) << 8) | 255));
            }
        GLuint texture = 0;
        f->glGenTextures(1, &texture);
        f->glBindTexture(GL_TEXTURE_2D, texture);
        f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        f->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, TextureSide, TextureSide, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                        pixels.constData());
        f->glBindTexture(GL_TEXTURE_2D, 0);
        return texture;
    }

    // Shows the view on the Xvfb display and makes its context current.
    bool open(int width, int height)
    {
        resize(width, height);
        show();
        if (!QTest::qWaitForWindowExposed(this))
            return false;
        makeCurrent();
        return context() && context()->isValid();
    }

protected:
    void paintGL() override
    {
        if (paint)
            paint();
    }
};

#define VISTREL_WIDGET_GL_TEST_MAIN(TestClass)                                                                         \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        if (qEnvironmentVariableIsEmpty("DISPLAY"))                                                                    \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                                                   \
        QApplication app(argc, argv);                                                                                  \
        TestClass test;                                                                                                \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
