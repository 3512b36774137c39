/*
 * Shows a running game's picture in an OpenGL widget and steers its start, key input and closing.
 * A game starts in configureEmulator, which brings up OpenGL, sets up video and shader and then
 * sets the running flag that the quit paths check. Frames enter through videoRefresh, which drops
 * repeats and uploads the rest; update() paces the repaints and paintGL draws the texture through
 * the shader passes. Keys go to hotkeys first and then as button ids to InputState. Quitting by
 * the user runs from requestShutdown to displayShutdownOptions, which may wait for the save to be
 * written, and ends in forceShutdown.
 */
#include "platform/common/Emulator.h"

#include "device/Cartridge.h"
#include "device/CartridgeSaveWrites.h"
#include "device/DeviceBase.h"
#include "device/DeviceController.h"
#include "device/DeviceManager.h"
#include "emulation/LoadFailReason.h"
#include "emulation/RewindManager.h"
#include "input/ActionHotkeySettings.h"
#include "input/InputState.h"
#include "platform/common/EmulatorKeyMap.h"
#include "platform/common/EmulatorProfiling.h"
#include "platform/common/EmulatorShader.h"
#include "platform/common/EmulatorShaderRenderer.h"
#include "platform/common/EmulatorUtils.h"
#include "platform/common/EmulatorVideo.h"
#include "services/CrashReporter.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <future>
#include <optional>

namespace {

const QString StockShaderResource = QStringLiteral(":shaders/stock.glsl");

// Needs a current context. A null answer from the driver becomes a null string.
QString glString(QOpenGLFunctions* functions, GLenum name)
{
    const auto* text = reinterpret_cast<const char*>(functions->glGetString(name));
    return text ? QString::fromUtf8(text) : QString();
}

} // namespace

QList<QPair<int, int>> Emulator::keyboardInputMap;
// Counts repeated frames since the last one uploaded in spite of being a repeat. A different frame
// in between does not reset it.
int Emulator::duplicateFrameCount = 0;

// Makes no OpenGL calls, since the widget has no context yet: that part of the setup waits for
// initializeGL.
Emulator::Emulator(DeviceManager* deviceManager, QWidget* parent)
    : QOpenGLWidget(parent), video(std::make_unique<EmulatorVideo>()), shader(std::make_unique<EmulatorShader>()),
      profiling(std::make_unique<EmulatorProfiling>()), deviceManager(deviceManager),
      shaderFile(SettingsKeys::DEFAULT_SHADER_PATH)
{
    qDebug() << "Initializing Emulator";
    // Qt discards the framebuffer's content between paints in this mode, so each paintGL has to
    // draw the whole picture.
    setUpdateBehavior(QOpenGLWidget::NoPartialUpdate);
    setFocusPolicy(Qt::StrongFocus);

    // Queued connections copy their arguments, for which Qt has to know these types at run time.
    qRegisterMetaType<retro_system_info>("retro_system_info");
    qRegisterMetaType<retro_system_av_info>("retro_system_av_info");
    qRegisterMetaType<ViewportInfo>("ViewportInfo");
    qRegisterMetaType<DeviceOperationStatus>("DeviceOperationStatus");

    repaintTimer = new QTimer(this);
    repaintTimer->setSingleShot(true);
    repaintTimer->setTimerType(Qt::PreciseTimer);
    // Calls the base class on purpose: this class's own update() would measure the interval again
    // and could start the timer once more instead of painting.
    connect(repaintTimer, &QTimer::timeout, this, [this] { QOpenGLWidget::update(); });

    // Two ways out: onReadyToShutdown closes the game without a question, while Escape only starts
    // the request that leads to one.
    connect(this, &Emulator::onReadyToShutdown, this, &Emulator::shutdown);
    connect(this, &Emulator::onEscapePressed, this, &Emulator::requestShutdown);
    connectDeviceSignals();

    InputState* input = InputState::instance();
    // Queued, so InputState handles a key from its own thread's event loop and not inside the key
    // event handler. Presses and releases keep their order.
    connect(this, &Emulator::onKeyboardKeyPress, input, qOverload<uint, uint, int>(&InputState::handleUIKeyPress),
            Qt::QueuedConnection);
    connect(this, &Emulator::onKeyboardKeyRelease, input, &InputState::handleUIKeyRelease, Qt::QueuedConnection);
}

// Without a manager nothing is connected; without a controller the view still follows reader
// changes and the loss of a reader.
void Emulator::connectDeviceSignals()
{
    if (!deviceManager)
        return;
    DeviceController* controller = deviceManager->getDeviceController();
    connect(deviceManager, &DeviceManager::onActiveDeviceChanged, this, &Emulator::handleActiveDeviceChange);
    connect(deviceManager, &DeviceManager::onLost, this, &Emulator::shutdown);
    if (controller) {
        connect(
            controller, &DeviceController::onCartridgeConnected, this,
            [this] {
                // The call is queued, so the reader or its cartridge may be gone by the time it
                // runs: both are looked up now and checked.
                const Cartridge::ConstPtr cartridge = activeDevice ? activeDevice->getCartridge() : nullptr;
                if (cartridge)
                    setCameraEnabled(cartridge->isCamera);
            },
            Qt::QueuedConnection);
        connect(
            controller, &DeviceController::onCartridgeDisconnected, this, [this] { setCameraEnabled(false); },
            Qt::QueuedConnection);
        // Connected after the camera lambda above, so the camera is off before the game is closed.
        connect(controller, &DeviceController::onCartridgeDisconnected, this, &Emulator::shutdown,
                Qt::QueuedConnection);
        // This is what makes initialize() start the reading of the cartridge.
        connect(this, &Emulator::onInitialize, controller, &DeviceController::readAllCartridgeData,
                Qt::QueuedConnection);
        // While this flag is set, displayShutdownOptions answers Cancel without asking.
        connect(controller, &DeviceController::onOperationStart, this, [this] { deviceOperationActive = true; });
        connect(controller, &DeviceController::onOperationEnd, this, [this] { deviceOperationActive = false; });
    }
    // Slots run in the order of their connection, so activeDevice is already the new reader when
    // this one uses it.
    connect(deviceManager, &DeviceManager::onActiveDeviceChanged, this, &Emulator::initKeyboardInputMap);
}

Emulator::~Emulator()
{
    // The game texture, the framebuffers and the shader programs are freed only with the view's context current.
    if (glInitialized)
        makeCurrent();
    // The shared context is also a child of this widget. Deleting it here takes it off the child
    // list, so QObject does not delete it a second time.
    delete sharedContext;
    sharedContext = nullptr;
    dialogs.reset();
    profiling.reset();
    shader.reset();
    video.reset();
    if (glInitialized)
        doneCurrent();
}

// The handler may be null. Quit questions are then answered with Cancel and the game resumes,
// while a load failure closes the game without a message.
void Emulator::setDialogs(std::shared_ptr<IEmulatorDialogs> handler)
{
    dialogs = std::move(handler);
}

void Emulator::setProfilingEnabled(bool enabled)
{
    profiling->setEnabled(enabled);
}

double Emulator::getAverageRenderTime() const
{
    return profiling ? profiling->getAverageRenderTime() : 0.0;
}

bool Emulator::isProfilingEnabled() const
{
    return profiling->isEnabled();
}

// The signal goes out even when the value is unchanged, so initialize() can use it to bring
// listeners to a known state.
void Emulator::setMouseCaptured(const bool& captured)
{
    mouseCaptured = captured;
    emit onMouseCapture(captured);
}

void Emulator::setMouseEnabled(const bool& enabled)
{
    mouseEnabled = enabled;
    emit onMouseEnable(enabled);
}

void Emulator::setCameraEnabled(const bool& enabled)
{
    cameraEnabled = enabled;
    emit onCameraEnable(enabled);
}

// The stored viewport is already in device pixels, but its ratio is not kept up to date: it is
// read here for the screen the widget is on now.
ViewportInfo Emulator::getViewportInfo() const
{
    ViewportInfo info = viewport;
    info.devicePixelRatio = devicePixelRatioF();
    return info;
}

GLuint Emulator::getGameTexture() const
{
    return video->gameTexture;
}

// Points at the member itself, so the pointer stays valid as long as the widget, while its content
// changes with storeHardwareRender and resetHardwareRender.
retro_hw_render_callback* Emulator::getHardwareRenderCallback()
{
    return &hardwareRenderRecord;
}

// The lock is the one configureVideo takes for its copy, so that copy is never a half-written
// record.
void Emulator::storeHardwareRender(const retro_hw_render_callback& render)
{
    const QMutexLocker lock(&hardwareRenderLock);
    hardwareRenderRecord = render;
}

QOpenGLContext* Emulator::getContext()
{
    return context();
}

unsigned int Emulator::getCurrentFramebuffer()
{
    return video->gameFramebuffer;
}

// Asks the shared context, so the result is null until initializeGL has succeeded.
retro_proc_address_t Emulator::getProcAddress(const char* name)
{
    if (!sharedContext || !name)
        return nullptr;
    return reinterpret_cast<retro_proc_address_t>(sharedContext->getProcAddress(name));
}

// Leaves an all-zero record, so the next configureVideo does not take over the callbacks of the
// previous core.
void Emulator::resetHardwareRender()
{
    const QMutexLocker lock(&hardwareRenderLock);
    std::memset(&hardwareRenderRecord, 0, sizeof(hardwareRenderRecord));
}

bool Emulator::setPixelFormat(retro_pixel_format format)
{
    return video->setPixelFormat(format);
}

// Qt calls this with the new context current. Each failure emits onIncompatibleDriver and leaves
// glInitialized false, which makes configureVideo and the overlay methods return early. The
// functions have to be resolved before detectOpenGLCapabilities, which makes its queries through
// this object.
void Emulator::initializeGL()
{
    qDebug() << "Initializing OpenGL";
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);

    if (!isValid()) {
        CrashReporter::addErrorBreadcrumb(QStringLiteral("opengl"), QStringLiteral("OpenGL context invalid"));
        qCritical() << "OpenGL context is invalid.";
        emit onIncompatibleDriver();
        return;
    }
    initializeOpenGLFunctions();
    if (!context()) {
        CrashReporter::addErrorBreadcrumb(QStringLiteral("opengl"),
                                          QStringLiteral("Failed to initialize OpenGL functions"));
        qCritical() << "Unable to initialize OpenGL functions.";
        emit onIncompatibleDriver();
        return;
    }
    if (!detectOpenGLCapabilities())
        return;

    GL_STEP("disable culling", glDisable(GL_CULL_FACE));
    GL_STEP("set clear color", glClearColor(0, 0, 0, 1));
    GL_STEP("disable blending", glDisable(GL_BLEND));

    // Profiling may have been switched on before there was a context. Switching it off and on runs
    // its setup again now that one is current.
    if (profiling->isEnabled()) {
        profiling->setEnabled(false);
        profiling->setEnabled(true);
    }

    // Share context and format take effect only in create(), so they are set first. Sharing makes
    // textures and buffers of one context visible in the other.
    sharedContext = new QOpenGLContext(this);
    sharedContext->setShareContext(context());
    sharedContext->setFormat(context()->format());
    if (!sharedContext->create()) {
        CrashReporter::addErrorBreadcrumb(QStringLiteral("opengl"),
                                          QStringLiteral("Failed to create shared OpenGL context"));
        qCritical() << "Failed to create the shared OpenGL context.";
        delete sharedContext;
        sharedContext = nullptr;
        emit onIncompatibleDriver();
        return;
    }
    video->initializeOpenGLFunctions();
    shader->initialize();
    GL_STEP("sync after initialization", glFinish());
    // Set last, so that a return anywhere above leaves the view marked as not set up.
    glInitialized = true;
}

// Reads the driver's abilities through this widget's functions and judges them: an empty list of
// missing requirements is a pass, and only then is the renderer configured for the hardware.
bool Emulator::detectOpenGLCapabilities()
{
    const QString versionText = capabilities.readFrom(this);
    qInfo() << "OpenGL Version:" << versionText;

    qInfo() << "OpenGL Capabilities:";
    qInfo().noquote() << "  Version:" << capabilities.versionLabel();
    qInfo() << "  GLSL Version:" << capabilities.glslVersion;
    qInfo() << "  Renderer:" << capabilities.renderer;
    qInfo() << "  Vendor:" << capabilities.vendor;
    qInfo() << "  Max Texture Size:" << capabilities.maxTextureSize;
    qInfo() << "  Max Texture Units:" << capabilities.maxTextureUnits;
    qInfo() << "  Non-Power-Of-Two Support:" << capabilities.npotSupported;
    qInfo() << "  Framebuffer Object Support:" << capabilities.fboSupported;

    // Filled in before the verdict, so that reports about hardware that is turned down carry its
    // details too.
    CrashReporter::setTag(QStringLiteral("gpu_vendor"), capabilities.vendor);
    CrashReporter::setContext(QStringLiteral("gpu"),
                              {{QStringLiteral("vendor"), capabilities.vendor},
                               {QStringLiteral("renderer"), capabilities.renderer},
                               {QStringLiteral("version"), capabilities.versionLabel()},
                               {QStringLiteral("glsl_version"), capabilities.glslVersion},
                               {QStringLiteral("max_texture_size"), QString::number(capabilities.maxTextureSize)}});

    const QString missing = capabilities.missingRequirements();
    if (missing.isEmpty()) {
        configureRendererForHardware(capabilities);
        return true;
    }
    const QString details = tr("Your graphics hardware does not meet the minimum requirements:\n\n%1\nOpenGL "
                               "Details:\nVersion: %2\nRenderer: %3\nVendor: %4")
                                .arg(missing, versionText, capabilities.renderer, capabilities.vendor);
    qCritical().noquote() << "Incompatible OpenGL version:" << versionText << details;
    emit onIncompatibleDriver();
    return false;
}

// Tries OpenGL without this widget's own context, using a throwaway one of the same format on an
// offscreen surface. A failure is either a problem that prevents a context or a list of missing
// requirements; both are logged and emit onIncompatibleDriver.
bool Emulator::checkOpenGLSupport()
{
    QString problem;
    GLCapabilities detected;
    QString versionText;
    const QString platform = QGuiApplication::platformName();
    // These platforms make contexts on some machines, but cannot put an OpenGL widget on screen: Qt crashes
    // flushing the window that holds one.
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) {
        problem = QStringLiteral("the \"%1\" platform shows no OpenGL windows").arg(platform);
    } else {
        QOpenGLContext probe;
        probe.setFormat(format());
        QOffscreenSurface surface;
        if (!probe.create()) {
            problem = QStringLiteral("no OpenGL context can be created");
        } else {
            // The surface takes the format that was actually granted, which can differ from the
            // requested one, because context and surface must be compatible.
            surface.setFormat(probe.format());
            surface.create();
            if (!surface.isValid() || !probe.makeCurrent(&surface)) {
                problem = QStringLiteral("the OpenGL context cannot be made current");
            } else {
                // All that the verdict needs is copied out here, since context and surface are
                // gone at the end of this block.
                versionText = detected.readFrom(probe.functions());
                probe.doneCurrent();
            }
        }
    }
    if (problem.isEmpty()) {
        const QString missing = detected.missingRequirements();
        if (missing.isEmpty())
            return true;
        qCritical().noquote() << "Incompatible OpenGL version:" << versionText << "- missing:" << missing.trimmed()
                              << "- renderer:" << detected.renderer << "- vendor:" << detected.vendor;
        CrashReporter::addErrorBreadcrumb(QStringLiteral("opengl"),
                                          QStringLiteral("Incompatible OpenGL version ") + versionText);
    } else {
        qCritical().noquote() << "OpenGL is not available for the game view:" << problem;
        CrashReporter::addErrorBreadcrumb(QStringLiteral("opengl"), problem);
    }
    emit onIncompatibleDriver();
    return false;
}

// Derives texture limit, shader level and flags from the detected values. The first matching level
// wins: an Intel GPU with OpenGL 2.1 is Low whatever its texture units, while one named "HD
// Graphics" with OpenGL 4 is Medium.
void Emulator::configureRendererForHardware(const GLCapabilities& detected)
{
    // The cast gives std::min two arguments of the same type.
    maxTextureSizeLimit = std::min(detected.maxTextureSize, int(MaxTextureSizeCap));

    if (detected.vendor.contains(QLatin1String("Intel"), Qt::CaseInsensitive) && detected.majorVersion <= 2) {
        shaderComplexity = ShaderComplexity::Low;
        qInfo() << "Using low complexity shaders for Intel GPU with OpenGL < 3.0";
    } else if (detected.maxTextureUnits < 8 || detected.renderer.contains(QLatin1String("GMA")) ||
               detected.renderer.contains(QLatin1String("HD Graphics")) || detected.maxTextureSize < 2048) {
        shaderComplexity = ShaderComplexity::Medium;
        qInfo() << "Using medium complexity shaders for limited GPU";
    } else {
        shaderComplexity = ShaderComplexity::High;
    }

    if (!detected.npotSupported) {
        forcePowerOfTwo = true;
        qInfo() << "Non-power-of-two textures not supported, forcing power of 2 dimensions";
    }

    // Judged apart from the shader level: few texture units do not count here, and Intel is looked
    // for in the renderer's name instead of the vendor's.
    lowEndGpu =
        detected.renderer.contains(QLatin1String("GMA"), Qt::CaseInsensitive) ||
        (detected.renderer.contains(QLatin1String("Intel"), Qt::CaseInsensitive) && detected.majorVersion < 3) ||
        detected.maxTextureSize < 2048;
    if (lowEndGpu)
        qInfo() << "Low-end GPU detected, enabling performance optimizations";
}

// Starts a game in the view. The core's infos are stored before configureVideo and resizeGL, which
// work from avInfo. A failure to set up video is only logged: the game is still reported as
// running and ready.
void Emulator::configureEmulator(retro_system_info newSystemInfo, retro_system_av_info newAvInfo)
{
    qDebug() << "Configuring emulator with system info";
    ensureGLInitialized();
    if (glInitialized) {
        // glGetString answers only for a current context.
        makeCurrent();
        qDebug("GL_SHADING_LANGUAGE_VERSION: %s", qPrintable(glString(this, GL_SHADING_LANGUAGE_VERSION)));
        qDebug("GL_VERSION: %s", qPrintable(glString(this, GL_VERSION)));
    }
    systemInfo = newSystemInfo;
    avInfo = newAvInfo;

    const QString configured =
        SettingsStore::instance()->getString(SettingsKeys::TESSIK_SHADER, SettingsKeys::DEFAULT_SHADER_PATH);
    // An empty setting keeps the shader in use, which is the default path until another has been
    // set.
    if (!configured.isEmpty())
        shaderFile = configured;
    if (!configureVideo(shaderFile))
        qWarning() << "Failed to configure video with shader:" << shaderFile;

    // Called by hand because a new game can bring another picture size while the widget's stays
    // the same, in which case Qt sends no resize.
    resizeGL(width(), height());
    emit onUpdateStatus(EmulationRunning, 0);
    // From here on requestShutdown, shutdown and refreshSizeGL take effect. It is set before
    // onReady, so that listeners already find the game running.
    running = true;
    setRunningContext(true);
    qDebug() << "Emulator is ready.";
    emit onReady();
}

void Emulator::resizeEvent(QResizeEvent* event)
{
    // The window's first paint renders its drop shadows, which sends every widget its pending resize, this hidden
    // view's too: QOpenGLWidget would make its context and window-sized framebuffer then, before any game. A game
    // makes them through ensureGLInitialized, and QOpenGLWidget makes them when the view is shown.
    if (!context() && !isVisible())
        return;
    QOpenGLWidget::resizeEvent(event);
}

// A context whose setup failed is not tried again: context() is then no longer null while
// glInitialized stays false.
void Emulator::ensureGLInitialized()
{
    // A view in a page not yet shown has no context: grabbing its framebuffer makes it (and runs initializeGL)
    // without showing it, so the game can be configured before the play page appears.
    if (!glInitialized && !context())
        grabFramebuffer();
}

// The shader's path is part of the report only while a game runs.
void Emulator::setRunningContext(bool isRunning)
{
    QVariantMap values{{QStringLiteral("running"), isRunning}, {QStringLiteral("paused"), false}};
    if (isRunning)
        values.insert(QStringLiteral("shader"), shaderFile);
    CrashReporter::setContext(QStringLiteral("emulator"), values);
}

// Prepares textures, shader and framebuffers for the game described by avInfo. It returns false
// when OpenGL is not set up, the video setup fails, neither the requested nor the stock shader
// loads, or a dimension is unusable. Failing shader framebuffers only give a warning.
bool Emulator::configureVideo(const QString& requestedShader)
{
    qInfo() << "Configuring video with shader:" << requestedShader;
    if (!glInitialized) {
        qWarning() << "OpenGL is not set up, cannot configure video";
        return false;
    }
    makeCurrent();
    // OpenGL keeps an error until it is read. Reading old ones now keeps them from being blamed on
    // the steps below.
    QOpenGLContext* current = QOpenGLContext::currentContext();
    if (current && current->isValid() && current->functions())
        EmulatorUtils::readPendingErrors([this] { return glGetError(); });

    // Waits for pending drawing and unbinds what an earlier game may have left bound, so that the
    // setup starts from a known state.
    GL_STEP("ensure previous operations complete", glFinish());
    GL_STEP("reset program state", glUseProgram(0));
    GL_STEP("reset texture binding", glBindTexture(GL_TEXTURE_2D, 0));
    GL_STEP("reset framebuffer binding", glBindFramebuffer(GL_FRAMEBUFFER, 0));
    GL_STEP("reset vertex array binding", glBindVertexArray(0));
    GL_STEP("reset buffer binding", glBindBuffer(GL_ARRAY_BUFFER, 0));

    if (forcePowerOfTwo)
        qInfo() << "Using power-of-two textures due to hardware limitation";
    if (maxTextureSizeLimit < MaxTextureSizeCap)
        qInfo() << "Limiting texture size to" << maxTextureSizeLimit << "due to hardware limitation";

    {
        // The lock is held just for the copy and not during the video setup. The copy comes first
        // so that this setup works with the current core's record.
        const QMutexLocker lock(&hardwareRenderLock);
        video->hardwareRender = hardwareRenderRecord;
    }
    if (!video->configureVideo(avInfo)) {
        qCritical() << "Failed to configure video system";
        return false;
    }
    if (shaderComplexity == ShaderComplexity::Low && !requestedShader.contains(QLatin1String("stock.glsl")))
        qInfo() << "Hardware capabilities suggest using a simpler shader, but using requested shader:"
                << requestedShader;

    // A broken or missing preset should not cost the player the picture, so the stock shader from
    // the resources takes its place. Only if that fails too is the setup given up.
    if (!shader->loadShader(requestedShader)) {
        qWarning() << "Failed to load shader, falling back to stock";
        if (!shader->loadShader(StockShaderResource)) {
            qCritical() << "Failed to load stock shader - cannot continue";
            return false;
        }
    }

    const int textureWidth = video->textureWidth;
    const int textureHeight = video->textureHeight;
    const int frameWidth = video->frameWidth;
    const int frameHeight = video->frameHeight;
    if (!(textureWidth > 0 && textureHeight > 0 && frameWidth != 0 && frameHeight != 0)) {
        qWarning() << "Invalid video dimensions for vertex data setup";
        return false;
    }
    shader->refreshVertexData(GLuint(frameWidth), GLuint(frameHeight), textureWidth, textureHeight);
    if (EmulatorShaderRenderer* renderer = shader->getRenderer()) {
        // In libretro this flag tells that the core draws with OpenGL's origin at the bottom left;
        // frames delivered in memory start with the top row.
        renderer->setBottomLeftOrigin(video->hardwareRender.bottom_left_origin);
        renderer->resetWarnings();
    }
    shader->refreshVertexData(GLuint(frameWidth), GLuint(frameHeight), textureWidth, textureHeight);
    uploadPendingShaderTextures();

    // The viewport has to be worked out before setupFramebuffers, which receives its size.
    updateViewport(uint(width()), uint(height()));
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    if (!shader->setupFramebuffers(GLuint(frameWidth), GLuint(frameHeight), viewport.width, viewport.height))
        qWarning() << "Failed to set up shader framebuffers, some shaders may not work correctly";
    // The new game's first frame could equal the last one kept and would then be dropped as a
    // repeat, leaving the new texture without a picture.
    forceNextUpload = true;
    return true;
}

// An id of 0 marks a texture not yet uploaded. That makes repeated calls cheap: after an overlay
// is added, those already loaded are left alone. Needs the view's context current.
void Emulator::uploadPendingShaderTextures()
{
    for (EmulatorShader::Texture& texture : shader->getShaderData().textures) {
        if (texture.id == 0 && !texture.path.isEmpty())
            shader->loadShaderTexture(texture);
    }
}

// Fits the picture into the widget, centred, and stores the result in device pixels. With a
// 240x160 game in a 1000x700 widget, pixel-perfect scaling gives factor 4: 960x640 at (20, 30),
// which at a device pixel ratio of 2 becomes 1920x1280 at (40, 60).
void Emulator::updateViewport(uint widgetWidth, uint widgetHeight)
{
    const bool pixelPerfect =
        SettingsStore::instance()->isOn(SettingsKeys::TESSIK_PIXEL_PERFECT, SettingsKeys::DEFAULT_TESSIK_PIXEL_PERFECT);
    const qint64 baseWidth = avInfo.geometry.base_width;
    const qint64 baseHeight = avInfo.geometry.base_height;
    float aspect = avInfo.geometry.aspect_ratio;
    // In libretro a ratio of zero or less means that the core leaves it to the base size.
    if (aspect <= 0 && baseWidth != 0 && baseHeight != 0)
        aspect = float(baseWidth) / float(baseHeight);

    qint64 pictureWidth = 0;
    qint64 pictureHeight = 0;
    qint64 x = 0;
    qint64 y = 0;
    const qint64 w = widgetWidth;
    const qint64 h = widgetHeight;
    if (pixelPerfect && baseWidth != 0 && baseHeight != 0) {
        // The smaller whole factor fits both directions. It is at least 1, so in a widget smaller
        // than the game the offsets turn negative and the picture is cropped evenly: 240 pixels in
        // a width of 200 start at -20.
        const qint64 scale = std::min(std::max<qint64>(1, w / baseWidth), std::max<qint64>(1, h / baseHeight));
        pictureWidth = baseWidth * scale;
        pictureHeight = baseHeight * scale;
        x = (w - pictureWidth) / 2;
        y = (h - pictureHeight) / 2;
    } else {
        // Before any game the ratio is 0 and so is the picture: nothing is divided by it then.
        pictureWidth = qint64(float(h) * aspect);
        pictureHeight = h;
        x = (w - pictureWidth) / 2;
        y = 0;
        // Full height came out too wide, so the width decides. With a ratio of 1.5 in 1000x700 the
        // first try is 1050 wide; the result is 1000x666 at y 17.
        if (w < pictureWidth && aspect > 0) {
            pictureWidth = w;
            pictureHeight = qint64(float(w) / aspect);
            x = 0;
            y = (h - pictureHeight) / 2;
        }
    }
    // Up to here the sizes are in Qt's logical pixels, while glViewport counts device pixels.
    const double ratio = devicePixelRatioF();
    viewport.width = int(double(pictureWidth) * ratio);
    viewport.height = int(double(pictureHeight) * ratio);
    viewport.x = int(double(x) * ratio);
    viewport.y = int(double(y) * ratio);
}

// Makes no OpenGL calls itself: the dirty flag has paintGL rebuild the shader framebuffers at the
// new size. This also allows the calls from configureEmulator and refreshSizeGL outside a resize
// by Qt.
void Emulator::resizeGL(int w, int h)
{
    qDebug().nospace() << "Resizing GL: " << w << "x" << h;
    updateViewport(uint(std::max(w, 0)), uint(std::max(h, 0)));
    shader->getShaderData().framebuffersDirty = true;
    emit onResizeGL(getViewportInfo());
}

// Works out the viewport again at an unchanged widget size; updateViewport then reads the
// pixel-perfect setting anew.
void Emulator::refreshSizeGL()
{
    if (running)
        resizeGL(width(), height());
}

// Without a screen, or with a reported rate below 1 Hz, 60 Hz is assumed, which gives 16666666 ns.
qint64 Emulator::refreshIntervalNs() const
{
    const QScreen* display = screen();
    const qreal rate = display ? display->refreshRate() : 0.0;
    return qint64(1e9 / (rate >= 1.0 ? rate : 60.0));
}

// Stands in front of QWidget's update() and merges requests: without a new picture, or with a
// repaint already waiting, nothing happens. Before the first paint there is no time to measure
// from, so the repaint is requested at once.
void Emulator::update()
{
    if (!pictureChanged || repaintTimer->isActive())
        return;
    // Three quarters of a refresh: a picture of a game running at its own pace that comes a little early (the frame
    // timer's jitter, a core slightly faster than the display) is shown at once, while a burst still waits.
    const qint64 interval = refreshIntervalNs() * 3 / 4;
    const qint64 since = sinceLastPaint.isValid() ? sinceLastPaint.nsecsElapsed() : interval;
    if (since >= interval)
        QOpenGLWidget::update();
    else
        repaintTimer->start(int((interval - since + 999999) / 1000000));
}

// Clears pictureChanged and restarts the paint clock before anything can return, so that update()
// also paces paints that find no texture.
void Emulator::paintGL()
{
    pictureChanged = false;
    sinceLastPaint.start();
    const GLuint texture = video->gameTexture;
    if (texture == 0) {
        qWarning() << "No texture ID available in paintGL";
        return;
    }
    if (!glIsTexture(texture)) {
        qWarning() << "Invalid texture ID" << texture << "in paintGL";
        return;
    }
    EmulatorShader::ShaderData& data = shader->getShaderData();
    // Rebuilt here and not in resizeGL, because the context is current now and several resizes
    // between two paints cost one rebuild.
    if (data.framebuffersDirty) {
        shader->setupFramebuffers(GLuint(video->frameWidth), GLuint(video->frameHeight), viewport.width,
                                  viewport.height);
        data.framebuffersDirty = false;
    }
    EmulatorShaderRenderer* renderer = shader->getRenderer();
    if (renderer)
        renderer->setRewinding(RewindManager::instance()->isRewinding());
    shader->renderShaderPasses(texture, GLuint(video->frameWidth), GLuint(video->frameHeight), video->textureWidth,
                               video->textureHeight, viewport.x, viewport.y, viewport.width, viewport.height);
    // Counts paints, not frames of the game: dropped repeats and merged repaints do not advance
    // it.
    if (renderer)
        renderer->incrementFrameCount();
}

// Takes one frame from the core. Null data means, as in libretro, that the last picture stays. The
// hardware marker means that the core has drawn into the framebuffer itself: there are no bytes to
// copy, and the picture is only marked as changed for a later update().
void Emulator::videoRefresh(const void* data, uint frameWidth, uint frameHeight, uint pitch)
{
    if (data == RETRO_HW_FRAME_BUFFER_VALID)
        pictureChanged = true;
    if (!data || data == RETRO_HW_FRAME_BUFFER_VALID)
        return;
    if (profiling->isEnabled())
        profiling->beginFrame();
    // The pitch is the length of a row in bytes, padding included. The product is formed in 64
    // bits so that it cannot wrap in 32.
    const qint64 size = qint64(frameHeight) * qint64(pitch);
    // The sizes are compared first, which keeps memcmp within the stored frame.
    if (!forceNextUpload && lastFrame.size() == size && std::memcmp(lastFrame.constData(), data, size_t(size)) == 0) {
        ++duplicateFrameCount;
        // A repeat costs only the comparison, but after DuplicateUploadInterval of them one is
        // uploaded all the same. The measurement begun above is ended on this way out too.
        if (duplicateFrameCount < DuplicateUploadInterval) {
            profiling->endFrame();
            return;
        }
        duplicateFrameCount = 0;
    }
    forceNextUpload = false;
    if (lastFrame.size() != size)
        lastFrame.resize(size);
    // Kept for comparison with the next frame.
    std::memcpy(lastFrame.data(), data, size_t(size));
    // A queued call finds whichever context the GUI thread used last current; the upload needs the view's.
    makeCurrent();
    video->videoRefresh(data, frameWidth, frameHeight, pitch);
    // Has to be set before update(), which returns at once without it.
    pictureChanged = true;
    update();
    profiling->endFrame();
}

// Prepares the view for a new game: mouse released, keyboard focus taken, cartridge reading
// requested. The game does not count as running until configureEmulator has been called.
void Emulator::initialize()
{
    qDebug() << "Initializing emulator";
    setMouseEnabled(false);
    setMouseCaptured(false);
    setFocus(Qt::ActiveWindowFocusReason);
    emit onInitialize();
}

// Switches the view to another reader, or to none when newDevice is null.
void Emulator::handleActiveDeviceChange(DeviceBase* oldDevice, DeviceBase* newDevice)
{
    Q_UNUSED(oldDevice);
    qDebug() << "Active device changed";
    // By the connection, not by the old reader: that lives on the reader's thread and may be deleted there right now.
    disconnect(integrityConnection);
    // Set before initKeyboardInputMap, which works from it. With no reader that call returns early
    // and the last key map stays.
    activeDevice = newDevice;
    if (newDevice)
        integrityConnection =
            connect(newDevice, &DeviceBase::onGameIntegrityAccepted, this, &Emulator::handleGameIntegrityAccepted);
    const Cartridge::ConstPtr cartridge = newDevice ? newDevice->getCartridge() : nullptr;
    setCameraEnabled(cartridge && cartridge->isCamera);
    initKeyboardInputMap();
}

// Adds the preset's passes to the loaded shader. False means that OpenGL is not set up or the
// shader did not take the preset.
bool Emulator::appendOverlayShader(const QString& presetPath)
{
    if (!glInitialized)
        return false;
    makeCurrent();
    if (!shader->appendOverlayPasses(presetPath))
        return false;
    uploadPendingShaderTextures();
    // A game showing a still picture sends repeats, which would be dropped without a repaint. The
    // forced upload makes the new overlay appear with the next frame.
    forceNextUpload = true;
    return true;
}

// Before OpenGL is set up appendOverlayShader refuses as well, so there is nothing to remove.
void Emulator::removeOverlayShader()
{
    if (!glInitialized)
        return;
    makeCurrent();
    shader->removeOverlayPasses();
    forceNextUpload = true;
}

// Port, map and entry count belong together and are rebuilt together for the reader's product id.
// A negative port makes the key handlers send nothing to the game.
void Emulator::initKeyboardInputMap()
{
    if (!activeDevice)
        return;
    const VidPidPairs::Pid type = activeDevice->getProductId();
    keyboardPort = EmulatorKeyMap::keyboardPort(type);
    keyboardInputMap = EmulatorKeyMap::build(type, keyboardPort);
    keyboardEntryCount = int(keyboardInputMap.size());
}

// Returns true when the key belongs to an action, and the callers then keep it from the game. It
// is called for press and release alike, so an action sees both. The lookup depends on the
// reader's product, so without a reader no hotkey works.
bool Emulator::handleHotkey(int key, bool pressed)
{
    if (!activeDevice)
        return false;
    ActionHotkeySettings* hotkeys = ActionHotkeySettings::instance();
    const ActionHotkeySettings::Action action =
        hotkeys->getActionForKey(key, EmulatorKeyMap::hotkeyDevice(activeDevice->getProductId()));
    if (action == ActionHotkeySettings::None)
        return false;
    hotkeys->handleAction(action, pressed);
    return true;
}

void Emulator::keyPressEvent(QKeyEvent* event)
{
    // Qt repeats a held key as release and press pairs: the button stays held and a toggle fires once per press.
    if (event->isAutoRepeat())
        return;
    const int key = event->key();
    // Escape is not used up here: it can still trigger a hotkey or a game button below. In pipMode
    // it does not ask to quit.
    if (key == Qt::Key_Escape && !pipMode)
        emit onEscapePressed();
    if (handleHotkey(key, true))
        return;
    // Tab frees a captured mouse and still goes on to the game.
    if (key == Qt::Key_Tab && mouseEnabled && mouseCaptured)
        setMouseCaptured(false);
    if (keyboardPort < 0)
        return;
    // One key can stand for several buttons, each of which gets its own press.
    for (const int id : EmulatorKeyMap::retroIdsForKey(keyboardInputMap, keyboardEntryCount, key))
        emit onKeyboardKeyPress(uint(keyboardPort), uint(id), 1);
}

// Mirrors keyPressEvent: a hotkey's release is used up as its press was, and every button id
// mapped to the key is released.
void Emulator::keyReleaseEvent(QKeyEvent* event)
{
    if (event->isAutoRepeat())
        return;
    const int key = event->key();
    if (handleHotkey(key, false))
        return;
    if (keyboardPort < 0)
        return;
    for (const int id : EmulatorKeyMap::retroIdsForKey(keyboardInputMap, keyboardEntryCount, key))
        emit onKeyboardKeyRelease(uint(keyboardPort), uint(id));
}

// Closes nothing itself: it announces the request and asks for a comparison of the saves, whose
// result displayShutdownOptions takes as its argument. Without a game, or with the question
// already open, it does nothing.
void Emulator::requestShutdown()
{
    qDebug() << "User-initiated shutdown requested";
    if (!running || shutdownQuestionOpen)
        return;
    emit onRequestShutdown();
    emit onRequestSaveDifferenceCheck();
}

// Pauses the core, asks the player and carries out the answer, which is also returned. On Cancel
// the helper that asked has already requested the resume.
int Emulator::displayShutdownOptions(bool isSaveDifferent)
{
    qDebug() << "Displaying shutdown options, save different:" << isSaveDifferent;
    // A core asks to quit on every frame until it is paused: answers to requests made before the game stopped find
    // nothing left to quit.
    if (deviceOperationActive || !running)
        return IEmulatorDialogs::Cancel;
    if (shutdownQuestionOpen) {
        qDebug() << "A shutdown question is already open";
        return IEmulatorDialogs::Cancel;
    }
    // Events can still come in while a dialog is open and bring further quit requests. The flag
    // turns them away, and the rollback clears it on each return below.
    const QScopedValueRollback<bool> questionOpen(shutdownQuestionOpen, true);
    emit onRequestCorePause();
    const int result = isSaveDifferent ? handleSaveDifferentState() : handleSaveNotDifferentState();
    if (result == IEmulatorDialogs::Cancel) {
        emit onShutdownAccepted(false);
        return result;
    }
    // waitForSaveWrite closes the game itself, so the shutdown() reached by the signal below finds
    // running false and returns. After a plain Quit that signal is what closes the game.
    if (result == IEmulatorDialogs::SaveAndQuit)
        waitForSaveWrite();
    emit onReadyToShutdown();
    emit onShutdownAccepted(true);
    return result;
}

// Asks with the choice to save first. Any answer other than Cancel and SaveAndQuit counts as Quit.
int Emulator::handleSaveDifferentState()
{
    if (!dialogs) {
        qWarning() << "No dialog handler set, cannot show unsaved quit dialog";
        // Nobody could answer, so the game goes on rather than staying paused with no way out.
        emit onRequestCoreResume();
        return IEmulatorDialogs::Cancel;
    }
    const int answer = dialogs->showUnsavedQuitDialog();
    if (answer == IEmulatorDialogs::Cancel) {
        emit onRequestCoreResume();
        return IEmulatorDialogs::Cancel;
    }
    return answer == IEmulatorDialogs::SaveAndQuit ? IEmulatorDialogs::SaveAndQuit : IEmulatorDialogs::Quit;
}

// The saves match, so the question offers no saving and the result is Quit or Cancel.
int Emulator::handleSaveNotDifferentState()
{
    if (!dialogs) {
        qWarning() << "No dialog handler set, cannot show quit dialog";
        emit onRequestCoreResume();
        return IEmulatorDialogs::Cancel;
    }
    if (dialogs->showQuitDialog() == IEmulatorDialogs::Cancel) {
        emit onRequestCoreResume();
        return IEmulatorDialogs::Cancel;
    }
    return IEmulatorDialogs::Quit;
}

// Requests the save's write, keeps the event loop running until it has ended or been given up,
// then closes the game whatever the outcome. Returns true only for a write that ended well.
bool Emulator::waitForSaveWrite()
{
    qDebug() << "Waiting for save write to complete";
    // Cleared before the loop starts, since events are handled inside it: a lost reader or another
    // quit request then finds no running game and cannot close it during the write.
    running = false;
    bool started = false;
    bool backupFailed = false;
    QEventLoop loop;
    // Watched before the request goes out, so that a report arriving at once cannot be missed.
    DeviceBase* device = activeDevice;
    // Set on this thread and read by the waiting one, hence atomic. The shared pointer keeps it
    // alive for each lambda that holds it.
    const auto readerGone = std::make_shared<std::atomic<bool>>(false);
    if (device) {
        // With the loop as context object these slots run on this thread and are disconnected when
        // the loop is destroyed, so the references to local variables cannot outlive them.
        connect(device, &DeviceBase::onOperationStart, &loop, [&started](DeviceProperties::Command command) {
            if (command == DeviceProperties::WriteSave)
                started = true;
        });
        // The host has the reader store the save in the vault before the write: a copy that failed is reported
        // before the write's start.
        connect(device, &DeviceBase::onSaveBackupFailed, &loop, [&backupFailed] { backupFailed = true; });
        connect(device, &QObject::destroyed, &loop, [readerGone] { *readerGone = true; });
    }
    if (deviceManager)
        connect(deviceManager, &DeviceManager::onLost, &loop, [readerGone] { *readerGone = true; });

    // The write's end is known from the write itself, as the exit's save knows it: once begun it cannot be cut and
    // may take far longer than any bound, and what the reader reports on the way is only queued to this thread.
    // The loop keeps the window painting meanwhile; only a write that never begins is given up, after the bound or
    // once the reader is gone.
    CartridgeSaveWrites* writes = CartridgeSaveWrites::instance();
    // The awaited write is the next one to begin, so its number has to be taken before the request
    // goes out.
    const uint64_t number = writes->begun() + 1;
    const auto beginBy = std::chrono::steady_clock::now() + std::chrono::milliseconds(saveWriteTimeoutMs);
    emit onRequestWriteSave();
    std::optional<bool> ended;
    if (device) {
        std::future<std::optional<bool>> waiting =
            std::async(std::launch::async, [writes, number, beginBy, readerGone, &loop] {
                // Waits in slices of at most 100 ms, so that a reader that has gone is noticed
                // soon. With a bound of 250 ms the slices would end at about 100, 200 and 250 ms.
                std::optional<bool> result;
                do {
                    const auto slice = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
                    result = writes->waitForEnd(number, std::min(beginBy, slice));
                } while (!result && !*readerGone && std::chrono::steady_clock::now() < beginBy);
                // Queued, because a direct quit() before exec() has started would be lost; this
                // way the loop finds it waiting.
                QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
                return result;
            });
        loop.exec();
        // The loop also ends when the application quits: a write that has begun is still waited for to its end.
        *readerGone = true;
        // Blocks until the waiting thread has its result, which also keeps the loop alive for as
        // long as that thread uses it.
        ended = waiting.get();
        // What the reader reported before the write ended is queued ahead of the waiter's call.
        QCoreApplication::sendPostedEvents(&loop, QEvent::MetaCall);
    }

    // Three outcomes are folded into one here: true is written, false is a write that ended in
    // failure, and no value is one that did not begin.
    const bool written = ended.value_or(false);
    // The reader makes the vault copy on its thread before it starts the write: a write it started, ended or not,
    // tells that the copy is there unless the copy was reported failed.
    saveKeptInVault = started && !backupFailed;
    const char* why = !device ? "(no reader)" : "";
    if (device && !ended)
        why = "(the write did not begin)";
    if (written)
        qInfo() << "The game's save was written to the cartridge before the game was closed";
    else
        qWarning() << "The save was not written to the cartridge" << why
                   << (saveKeptInVault ? "- the core's save is in the vault" : "- no vault copy is known");
    // The game is closed before the failure is announced. The signal's argument is true for a
    // write that began and failed, false for one that did not begin.
    forceShutdown();
    if (!written)
        emit onSaveWriteFailed(ended.has_value());
    return written;
}

// Does not check the running flag, because its callers need it without a running game: after a
// failed load, and from waitForSaveWrite, which has already cleared the flag.
void Emulator::forceShutdown()
{
    qDebug() << "Force shutdown requested";
    running = false;
    setRunningContext(false);
    emit onUpdateStatus(NoStatus, 0);
    emit onShutdown();
}

// Several signals lead here, such as a lost reader, a removed cartridge and an accepted quit. The
// running check lets the first one close the game and the rest pass.
void Emulator::shutdown()
{
    qDebug() << "Shutdown requested";
    if (!running)
        return;
    // An open question would concern a game that is about to be gone.
    if (dialogs)
        dialogs->closeDialogs();
    forceShutdown();
}

// Tells the player why a game did not load. Each reason ends in forceShutdown, except when the
// player chooses to go on after a failed integrity check or a save size mismatch: those cases
// return early and have the load requested again.
void Emulator::showLoadFailMessage(int reason)
{
    if (!dialogs) {
        qWarning() << "No dialog handler set, cannot show load failure dialog";
        forceShutdown();
        return;
    }
    switch (reason) {
    case LoadFailReason::RomLoadFailed:
        dialogs->showLoadFailedDialog(
            tr("Failed to load game! Unable to launch the game, please make sure that the cartridge is clean."));
        break;
    case LoadFailReason::PlatformNotSupported:
        dialogs->showLoadFailedDialog(tr("Failed to load game! The selected core does not play this cartridge's "
                                         "system. Please choose another core in the settings."));
        break;
    case LoadFailReason::SaveLoadFailed:
        dialogs->showLoadFailedDialog(tr("Failed to load save data! The core failed to load the save data."));
        break;
    case LoadFailReason::RomIntegrityFailed:
        if (dialogs->showIntegrityCheckDialog(tr("ROM integrity check failed. Do you want to continue loading?")) ==
            IEmulatorDialogs::Proceed) {
            qWarning() << "Requesting to load the game despite integrity check failure";
            acceptGameIntegrity();
            return;
        }
        break;
    case LoadFailReason::SaveSizeMismatch:
        if (dialogs->showSaveMismatchDialog(tr("Save size mismatch detected. Do you want to continue loading?")) ==
            IEmulatorDialogs::Proceed) {
            qWarning() << "Requesting to load the game despite save size mismatch";
            emit onRequestCoreLoadMismatchedSaveSize();
            return;
        }
        break;
    default:
        qDebug() << "Unhandled failure reason:" << reason;
        break;
    }
    forceShutdown();
}

// With no reader or cartridge there is no flag to set, so the reload is requested at once.
void Emulator::acceptGameIntegrity()
{
    DeviceBase* device = activeDevice;
    if (!device || !device->getCartridge()) {
        emit onRequestCoreLoadIntegrityCheckFailedCart();
        return;
    }
    // The cartridge's members belong to the reader's thread: the flag is set there, and the reload is asked for
    // only once the reader reports it set (handleGameIntegrityAccepted).
    QMetaObject::invokeMethod(device, &DeviceBase::acceptGameIntegrity, Qt::QueuedConnection);
}

// Second half of acceptGameIntegrity, run on the reader's report. The connection is replaced with
// each change of reader, so a report made later by a former reader starts no reload.
void Emulator::handleGameIntegrityAccepted()
{
    emit onRequestCoreLoadIntegrityCheckFailedCart();
}
