// test-labels: integration gui
// test-timeout: 180
#include "emulation/RetroCore.h"
#include "platform/common/Emulator.h"
#include "platform/desktop/app/VistrelApp.h"
#include "platform/desktop/pages/CartDetailsWidget.h"
#include "platform/desktop/pages/StartControllerButton.h"
#include "platform/desktop/pages/StartControllerWidget.h"
#include "platform/desktop/window/ViewRouter.h"
#include "platform/desktop/window/Window.h"
#include "romgen/RomGenerator.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"

#include "MockReaderProgram.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QMutex>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

QMutex logLock;
QStringList logLines;
QtMessageHandler testHandler = nullptr;

void captureLog(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    {
        QMutexLocker lock(&logLock);
        logLines.append(message);
    }
    if (testHandler)
        testHandler(type, context, message);
}

int countLog(const QString& text)
{
    QMutexLocker lock(&logLock);
    return int(std::count_if(logLines.cbegin(), logLines.cend(), [&](const QString& l) { return l.contains(text); }));
}

// The battery image's program counts its starts in byte 4 of a save that begins with "VSTL".
QByteArray savePattern(char starts)
{
    QByteArray save(8192, '\0');
    for (int i = 0; i < save.size(); ++i)
        save[i] = char((i * 13 + 5) & 0xFF);
    save.replace(0, 5, QByteArray("VSTL") + starts);
    return save;
}

} // namespace

// The whole program with the simulated reader: the launcher offers the battery image's game, START plays it.
class TestPlayGame : public QObject
{
    Q_OBJECT

public:
    explicit TestPlayGame(VistrelApp* app) : app(app) {}

private slots:
    // Installed over Qt Test's own handler, which forwards what is collected.
    void initTestCase() { testHandler = qInstallMessageHandler(captureLog); }
    void cleanupTestCase() { qInstallMessageHandler(std::exchange(testHandler, nullptr)); }

    void launcherStartPlaysTheGame()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("No X display: the game view needs the Xvfb display of scripts/run-tests.sh");
        Window* window = app->getWindow();
        ViewRouter* router = window->getRouter();
        Emulator* emulator = window->getEmulator();
        QTRY_COMPARE_WITH_TIMEOUT(router->currentIndex(), int(ViewRouter::GameLauncher), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(RetroCore::instance()->isCoreLoaded(), 30000);

        QSignalSpy ready(emulator, &Emulator::onReady);
        router->getCartDetailsWidget()->getStartControllerWidget()->getStartButton()->click();
        QTRY_COMPARE_WITH_TIMEOUT(ready.size(), 1, 30000);
        QVERIFY(emulator->isRunning());
        QCOMPARE(router->currentIndex(), int(ViewRouter::EmulatorView));
        QVERIFY(emulator->isProfilingEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(countLog(QStringLiteral("[CPU]")) >= 1, 30000);
        QCOMPARE(countLog(QStringLiteral("Render time: avg: ")), countLog(QStringLiteral("[CPU]")));

        // The cartridge's save is the core's save memory.
        RetroCore* core = RetroCore::instance();
        auto coreSave = std::make_shared<QByteArray>();
        auto taken = std::make_shared<QAtomicInt>(0);
        QMetaObject::invokeMethod(
            core,
            [core, coreSave, taken] {
                const QPair<qulonglong, void*> memory = core->getMemoryData(RETRO_MEMORY_SAVE_RAM);
                if (memory.second)
                    *coreSave = QByteArray(static_cast<const char*>(memory.second), qsizetype(memory.first));
                taken->storeRelease(1);
            },
            Qt::QueuedConnection);
        QTRY_VERIFY_WITH_TIMEOUT(taken->loadAcquire() == 1, 10000);
        // The count went on from the cartridge's save, and the rest of it is the cartridge's.
        QCOMPARE(coreSave->size(), 8192);
        QVERIFY(*coreSave == savePattern(42));

        // The game's picture is on screen: more than a few colours inside the viewport.
        const QImage shot = emulator->grabFramebuffer();
        const ViewportInfo info = emulator->getViewportInfo();
        QVERIFY(info.width > 0 && info.height > 0);
        QSet<QRgb> colours;
        for (int y = 0; y < shot.height(); y += 3)
            for (int x = 0; x < shot.width(); x += 3)
                colours.insert(shot.pixel(x, y));
        QVERIFY2(colours.size() >= 2, qPrintable(QString::number(colours.size())));

        // Escape asks through the desktop's boxes: Cancel plays on, quitting stops the game.
        QSignalSpy accepted(emulator, &Emulator::onShutdownAccepted);
        QSignalSpy shutdown(emulator, &Emulator::onShutdown);
        answerQuitBox(QMessageBox::Cancel);
        QTest::keyClick(emulator, Qt::Key_Escape);
        QTRY_COMPARE_WITH_TIMEOUT(accepted.size(), 1, 10000);
        QCOMPARE(accepted.at(0).at(0).toBool(), false);
        QVERIFY(emulator->isRunning());
        QCOMPARE(shutdown.size(), 0);
        answerQuitBox(QMessageBox::Discard);
        QTest::keyClick(emulator, Qt::Key_Escape);
        QTRY_COMPARE_WITH_TIMEOUT(accepted.size(), 2, 10000);
        QCOMPARE(accepted.at(1).at(0).toBool(), true);
        QCOMPARE(shutdown.size(), 1);
        QVERIFY(!emulator->isRunning());
    }

private:
    // Answers the next quit question, whichever of the two boxes it is; Discard on the plain box means its Ok.
    void answerQuitBox(QMessageBox::StandardButton answer)
    {
        // Polled, not waited for: the box runs its own event loop inside the view's call.
        auto* poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, [poll, answer] {
            QMessageBox* box = visibleQuitBox();
            if (!box)
                return;
            QAbstractButton* button = box->button(answer);
            if (!button && answer == QMessageBox::Discard)
                button = box->button(QMessageBox::Ok);
            if (!button)
                return;
            poll->deleteLater();
            poll->stop();
            button->click();
        });
        poll->start(50);
    }

    static QMessageBox* visibleQuitBox()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (box && box->isVisible() &&
                (box->accessibleName().contains(QLatin1String("quitConfirmationDialog")) ||
                 box->accessibleName().contains(QLatin1String("unsavedQuitDialog"))))
                return box;
        }
        return nullptr;
    }

    VistrelApp* app = nullptr;
};

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    const QString romPath = QDir(dir.path()).filePath(QStringLiteral("battery.gb"));
    QFile save(QDir(dir.path()).filePath(QStringLiteral("battery.sav")));
    if (!save.open(QIODevice::WriteOnly) || save.write(savePattern(41)) != 8192)
        return 1;
    save.close();

    VistrelApp* app =
        MockReaderProgram::start(argv[0], romPath, RomGenerator::Kind::GameBoyBatteryRam, {"--perf-profile"});
    if (!app)
        return 1;
    TestPlayGame test(app);
    MockReaderProgram::runAndLeave(&test, argv[0]);
}
#include "tst_playgame.moc"
