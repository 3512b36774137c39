// test-labels: gui
#include "emulation/RewindManager.h"
#include "platform/common/Emulator.h"
#include "platform/common/GameHost.h"
#include "platform/desktop/play/EmulatorContainer.h"
#include "platform/desktop/play/NotificationAreaWidget.h"
#include "platform/desktop/play/NotificationWidget.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"

#include "../../common/GamePicture.h"
#include "support/ConnectionWarnings.h"

#include <QApplication>
#include <QImage>
#include <QTest>

#include <memory>

// Puts a container with a real game view on an X display and checks what it draws: the thumbnail's
// pixels, the place of the notification cards and the rewind overlay. Each test first calls
// startGame(), which builds container and view and feeds in one still frame, then sends signals by
// hand or reads pictures back. As nothing sends further frames, two framebuffer grabs can be
// compared for equality. cleanup() drops the container, so view is only good within the test that
// called startGame().
class TestEmulatorContainer : public QObject
{
    Q_OBJECT

    GameHost host;
    std::unique_ptr<EmulatorContainer> container;
    Emulator* view = nullptr;

    bool startGame(int width, int height)
    {
        view = new Emulator(nullptr);
        container = std::make_unique<EmulatorContainer>(&host, view, nullptr);
        container->resize(width, height);
        container->show();
        if (!QTest::qWaitForWindowExposed(container.get()))
            return false;
        view->setPixelFormat(RETRO_PIXEL_FORMAT_RGB565);
        view->configureEmulator(retro_system_info{}, GamePicture::geometry());
        const QByteArray frame = GamePicture::frame();
        // RGB565 takes two bytes per pixel, so a row of 160 pixels has a pitch of 320 bytes.
        view->videoRefresh(frame.constData(), GamePicture::Width, GamePicture::Height, GamePicture::Width * 2);
        // The viewport numbers the tests expect follow from the view filling the container
        // exactly.
        return view->isRunning() && view->size() == QSize(width, height);
    }

private slots:
    void init() { failOnConnectionWarnings(); }
    void initTestCase()
    {
        failOnConnectionWarnings();
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("No X display: the game view needs the Xvfb display of scripts/run-tests.sh");
        // The expected sizes rest on scaling by whole factors only.
        SettingsStore::instance()->setValue(SettingsKeys::TESSIK_PIXEL_PERFECT, QStringLiteral("ON"));
    }

    void cleanup() { container.reset(); }

    void thumbnailIsTheGamePicture()
    {
        // An odd gap above and below the picture: the bottom-up viewport row differs from the image's top row.
        QVERIFY(startGame(500, 497));
        if (view->devicePixelRatioF() != 1.0)
            QSKIP("needs a display with device pixel ratio 1");
        // The 160x144 picture fits three times into 500x497, as 480x432. The 65 spare rows halve
        // to 32.5, which is cut to 32.
        QCOMPARE(view->getViewportInfo().y, 32);
        const QImage thumbnail = QImage::fromData(container->grabThumbnail(), "PNG");
        QCOMPARE(thumbnail.size(), QSize(480, 432));
        QCOMPARE(GamePicture::countMismatches(thumbnail, thumbnail.rect(), 3), 0);
    }

    void cardsFollowThePictureCorner()
    {
        QVERIFY(startGame(800, 600));
        const qreal ratio = container->devicePixelRatioF();
        NotificationAreaWidget* area = container->getNotificationArea();
        area->addBasicNotification({}, QStringLiteral("Card"), QStringLiteral("text"));
        NotificationWidget* card = area->getNotifications().constFirst();
        // The made-up viewport is given in device pixels, while the area works in logical ones:
        // left 200 and top 100, each with a gap of 10, give the margins 210 and 110.
        emit view->onResizeGL(
            ViewportInfo{int(400 * ratio), int(300 * ratio), int(200 * ratio), int(100 * ratio), ratio});
        QCOMPARE(area->contentsMargins(), QMargins(210, 110, 0, 0));
        QCOMPARE(area->getViewportWidth(), 400);
        QCOMPARE(card->width(), 280);
        QTRY_COMPARE(card->mapTo(area, QPoint(0, 0)), QPoint(210, 110));
    }

    void rewindOverlayComesAndGoes()
    {
        QVERIFY(startGame(320, 288));
        const QImage plain = view->grabFramebuffer();
        // No rewind takes place; the manager's signals alone must switch the overlay.
        emit RewindManager::instance()->onStartRewind(1.0, EmulatorContainer::RewindPreset);
        QVERIFY(view->grabFramebuffer() != plain);
        emit RewindManager::instance()->onStopRewind();
        QCOMPARE(view->grabFramebuffer(), plain);
        // A start that names no preset still shows the rewind overlay.
        emit RewindManager::instance()->onStartRewind(2.0);
        QVERIFY(view->grabFramebuffer() != plain);
        emit RewindManager::instance()->onStopRewind();
    }
};

QTEST_MAIN(TestEmulatorContainer)
#include "tst_emulatorcontainer.moc"
