#pragma once

#include <QApplication>
#include <QOpenGLWidget>
#include <QTest>

#include <functional>

// Stands for the game view: a real QOpenGLWidget on the Xvfb display whose framebuffer the passes draw into and
// grabFramebuffer reads back, first row at the top.
class ViewStandIn : public QOpenGLWidget
{
public:
    std::function<void()> paint;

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
