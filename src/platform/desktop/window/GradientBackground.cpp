/*
 * Paints drifting radial gradients over a dark base colour with one fragment shader on a
 * full-window quad. A timer requests repaints, and paintGL advances the time, works out the
 * gradient positions on the CPU and uploads them as uniforms. The GL objects are made in
 * initializeGL and need the widget's context current to be freed, which cleanup() sees to. If the
 * shaders do not build, the widget shows plain black.
 */
#include "platform/desktop/window/GradientBackground.h"

#include <QOpenGLShaderProgram>

#include <array>
#include <cmath>

namespace {

// 40 ms gives 25 frames a second, and 25 steps of 0.04 advance the time by 1.0, so the animation
// time runs at about one unit per second while only the timer causes repaints.
constexpr int FrameIntervalMs = 40;
constexpr float TimeStep = 0.04f;

// Turns quad corners from -1..1 into 0..1, with (0, 0) at the bottom left. Location 0 must match
// the attribute index set in createGeometry().
const char* const VertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
out vec2 vFragCoord;
void main()
{
    gl_Position = vec4(aPosition, 0.0, 1.0);
    vFragCoord = (aPosition + 1.0) * 0.5;
}
)";

// The drift of each gradient depends only on the time, so it is worked out once per frame on the CPU, and the count
// is bounded there: llvmpipe compiles the fragment program at the window's first draw, and per-pixel sines and
// cosines in an unrolled loop made that compilation about half as long again.
const char* const FragmentShader = R"(#version 330 core
in vec2 vFragCoord;
out vec4 fragColor;
uniform vec2 uResolution;
uniform vec3 uBaseColor;
uniform int uGradientCount;
uniform vec2 uGradientCentres[8];
uniform float uGradientRadii[8];
uniform vec4 uGradientColors[8];
void main()
{
    vec3 colour = uBaseColor;
    vec2 p = vFragCoord * uResolution;
    for (int i = 0; i < uGradientCount; ++i) {
        float falloff = 1.0 - clamp(distance(p, uGradientCentres[i]) / uGradientRadii[i], 0.0, 1.0);
        colour = mix(colour, uGradientColors[i].rgb, uGradientColors[i].a * falloff);
    }
    // Interleaved gradient noise hides the banding of 8-bit output on the wide, gentle slopes.
    float noise = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
    colour += noise / 255.0 - 0.5 / 255.0;
    fragColor = vec4(colour, 1.0);
}
)";

// Two triangles covering the whole clip space: six corners of two floats each, which is where the
// 6 in glDrawArrays comes from.
const std::array<GLfloat, 12> Quad{-1.0f, -1.0f, 1.0f, -1.0f, 1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, -1.0f, 1.0f};

} // namespace

// The ignored size policy, with the zero size hints, keeps the background from influencing a
// layout, and mouse events pass through to what lies beneath. The timer starts at once, though GL
// setup waits until Qt calls initializeGL.
GradientBackground::GradientBackground(QWidget* parent) : QOpenGLWidget(parent)
{
    setUpdateBehavior(QOpenGLWidget::NoPartialUpdate);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(&frameTimer, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    frameTimer.start(FrameIntervalMs);
}

GradientBackground::~GradientBackground()
{
    cleanup();
}

// Only stores the list, so it needs no GL context and may be called before the first paint.
// Entries after the first MaxGradients are kept but not drawn.
void GradientBackground::setGradients(const QList<RadialGradient>& list)
{
    gradients = list;
    update();
}

void GradientBackground::startAnimation()
{
    paused = false;
    // Restarting a running timer would begin its interval anew and delay the next frame.
    if (!frameTimer.isActive())
        frameTimer.start(FrameIntervalMs);
}

void GradientBackground::stopAnimation()
{
    // Stopping the timer is not enough: a resize or setGradients() still causes a paint, and
    // without the flag that paint would move the time on.
    paused = true;
    frameTimer.stop();
}

bool GradientBackground::isShaderReady() const
{
    return program && program->isLinked();
}

void GradientBackground::initializeGL()
{
    initializeOpenGLFunctions();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    createShaderProgram();
    createGeometry();
}

// On failure the program object stays but is not linked, so isShaderReady() returns false and
// paintGL stops after the clear. The uniform locations are read only after a successful link, as
// they do not exist before it.
void GradientBackground::createShaderProgram()
{
    program = new QOpenGLShaderProgram(this);
    // Cacheable: from the second start on, the linked program comes from Qt's program binary cache and the driver does
    // not compile the sources again at every start, before the window's first frame. Where the driver keeps program
    // binaries the sources are compiled in link() instead, in order, each one attached once it compiled.
    if (!program->addCacheableShaderFromSourceCode(QOpenGLShader::Vertex, VertexShader)) {
        qWarning() << "GradientBackground: Failed to compile vertex shader:" << program->log();
        return;
    }
    if (!program->addCacheableShaderFromSourceCode(QOpenGLShader::Fragment, FragmentShader)) {
        qWarning() << "GradientBackground: Failed to compile fragment shader:" << program->log();
        return;
    }
    if (!program->link()) {
        // The number of attached shaders tells which stage failed: 0 means the vertex shader did
        // not compile, 1 the fragment shader, and 2 that both compiled but did not link.
        const qsizetype compiled = program->shaders().size();
        if (compiled == 0)
            qWarning() << "GradientBackground: Failed to compile vertex shader:" << program->log();
        else if (compiled == 1)
            qWarning() << "GradientBackground: Failed to compile fragment shader:" << program->log();
        else
            qWarning() << "GradientBackground: Failed to link shader program:" << program->log();
        return;
    }
    resolutionLocation = program->uniformLocation("uResolution");
    baseColorLocation = program->uniformLocation("uBaseColor");
    gradientCountLocation = program->uniformLocation("uGradientCount");
    gradientCentresLocation = program->uniformLocation("uGradientCentres");
    gradientRadiiLocation = program->uniformLocation("uGradientRadii");
    gradientColorsLocation = program->uniformLocation("uGradientColors");
}

void GradientBackground::createGeometry()
{
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(Quad), Quad.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(GLfloat), nullptr);
    // The vertex array is unbound first; it has recorded the buffer and layout for attribute 0, so
    // paintGL needs to bind nothing else.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void GradientBackground::resizeGL(int width, int height)
{
    // Qt passes logical sizes while the framebuffer has device pixels: at a ratio of 1.5, 800 x
    // 600 becomes a viewport of 1200 x 900.
    const qreal ratio = devicePixelRatioF();
    glViewport(0, 0, static_cast<int>(width * ratio), static_cast<int>(height * ratio));
}

void GradientBackground::paintGL()
{
    glClear(GL_COLOR_BUFFER_BIT);
    if (!isShaderReady())
        return;
    program->bind();
    const qreal ratio = devicePixelRatioF();
    const auto resolutionX = static_cast<GLfloat>(width() * ratio);
    const auto resolutionY = static_cast<GLfloat>(height() * ratio);
    program->setUniformValue(resolutionLocation, resolutionX, resolutionY);
    program->setUniformValue(baseColorLocation, static_cast<GLfloat>(baseColor.redF()),
                             static_cast<GLfloat>(baseColor.greenF()), static_cast<GLfloat>(baseColor.blueF()));
    if (!paused)
        time += TimeStep;
    // Both the arrays below and the shader's uniform arrays hold MaxGradients entries, so a list
    // of 11 must be cut to 8. With 0 the uploads are skipped and only the base colour is drawn.
    const int count = static_cast<int>(std::min<qsizetype>(gradients.size(), MaxGradients));
    program->setUniformValue(gradientCountLocation, count);
    if (count > 0) {
        std::array<GLfloat, MaxGradients * 2> centres{};
        std::array<GLfloat, MaxGradients> radii{};
        std::array<GLfloat, MaxGradients * 4> colors{};
        for (int i = 0; i < count; ++i) {
            const RadialGradient& gradient = gradients.at(i);
            const float fi = static_cast<float>(i);
            // Speed, phase and reach all depend on the index, so the gradients do not move in
            // step. At time 0 the first has an X offset of sin(0) * 0.18 = 0 and a Y offset of
            // cos(0) * 0.20 = 0.2, a fifth of the height upwards.
            const float offsetX = std::sin(time * (0.3f + 0.05f * fi) + 1.7f * fi) * (0.18f + 0.02f * fi);
            const float offsetY = std::cos(time * (0.35f + 0.04f * fi) + 2.3f * fi) * (0.20f + 0.015f * fi);
            centres[i * 2] = (gradient.x + offsetX) * resolutionX;
            // GL counts Y from the bottom, the gradient from the top: y = 0.25 without offset on
            // 800 pixels gives 600 from the bottom, which is 200 from the top.
            centres[i * 2 + 1] = (1.0f - gradient.y + offsetY) * resolutionY;
            // Both axes are in pixels and the radius is taken from the width alone, so a gradient
            // stays round in a window of any shape.
            radii[i] = gradient.radius * resolutionX;
            colors[i * 4] = static_cast<GLfloat>(gradient.color.redF());
            colors[i * 4 + 1] = static_cast<GLfloat>(gradient.color.greenF());
            colors[i * 4 + 2] = static_cast<GLfloat>(gradient.color.blueF());
            colors[i * 4 + 3] = static_cast<GLfloat>(gradient.color.alphaF());
        }
        // The count is in vectors, not floats: 8 elements of size 2 read all 16 values. Unused
        // entries are zero and the shader's loop stops before them.
        program->setUniformValueArray(gradientCentresLocation, centres.data(), MaxGradients, 2);
        program->setUniformValueArray(gradientRadiiLocation, radii.data(), MaxGradients, 1);
        program->setUniformValueArray(gradientColorsLocation, colors.data(), MaxGradients, 4);
    }
    glBindVertexArray(vertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindVertexArray(0);
    program->release();
}

// Called from the destructor, while the widget's context still exists. The context is null if the
// widget was never initialised, and then there is nothing to free. The program is deleted by hand,
// ahead of its parent, so that this happens with the context current.
void GradientBackground::cleanup()
{
    if (!context())
        return;
    makeCurrent();
    if (vertexArray) {
        glDeleteVertexArrays(1, &vertexArray);
        vertexArray = 0;
    }
    if (vertexBuffer) {
        glDeleteBuffers(1, &vertexBuffer);
        vertexBuffer = 0;
    }
    delete program;
    program = nullptr;
    doneCurrent();
}
