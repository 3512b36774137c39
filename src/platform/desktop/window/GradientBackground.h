#pragma once

#include <QColor>
#include <QList>
#include <QOpenGLExtraFunctions>
#include <QOpenGLWidget>
#include <QTimer>

class QOpenGLShaderProgram;

// The slowly moving colour field behind the main window's pages: soft radial gradients in the theme colour drift
// over a dark base. Time advances per painted frame, so a paused background repaints the same picture.
class GradientBackground : public QOpenGLWidget, protected QOpenGLExtraFunctions
{
    Q_OBJECT

public:
    struct RadialGradient
    {
        float x = 0.0f; // fractions of the width and height from the top-left corner
        float y = 0.0f;
        float radius = 0.0f; // a fraction of the width
        QColor color;
    };

    static constexpr int MaxGradients = 8;

    explicit GradientBackground(QWidget* parent = nullptr);
    ~GradientBackground() override;

    void setGradients(const QList<RadialGradient>& list);
    void startAnimation();
    void stopAnimation();

    bool isPaused() const { return paused; }
    bool isShaderReady() const;
    float animationTime() const { return time; }

    QSize sizeHint() const override { return {0, 0}; }
    QSize minimumSizeHint() const override { return {0, 0}; }

protected:
    void initializeGL() override;
    void resizeGL(int width, int height) override;
    void paintGL() override;

private:
    void createShaderProgram();
    void createGeometry();
    void cleanup();

    QOpenGLShaderProgram* program = nullptr;
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    int resolutionLocation = -1;
    int baseColorLocation = -1;
    int gradientCountLocation = -1;
    int gradientCentresLocation = -1;
    int gradientRadiiLocation = -1;
    int gradientColorsLocation = -1;
    QList<RadialGradient> gradients;
    QColor baseColor{32, 32, 32, 255};
    QTimer frameTimer;
    float time = 0.0f;
    bool paused = false;
};
