#include "PlaySaveDriver.h"

#include "device/DeviceManager.h"
#include "emulation/RetroCore.h"
#include "platform/common/Emulator.h"
#include "platform/desktop/app/VistrelApp.h"
#include "platform/desktop/pages/CartDetailsWidget.h"
#include "platform/desktop/pages/ManagePage.h"
#include "platform/desktop/pages/ModalAnswerer.h"
#include "platform/desktop/pages/StartControllerButton.h"
#include "platform/desktop/pages/StartControllerWidget.h"
#include "platform/desktop/window/ViewRouter.h"
#include "platform/desktop/window/Window.h"
#include "support/ProgramRun.h"

#include <QCoreApplication>
#include <QSaveFile>
#include <QTimer>

#include <algorithm>
#include <memory>

#include <libretro.h>

namespace {

std::function<QString()> readerLostReport;

// Starts the game from the launcher as a user would, then copies the core's save memory into the file the test names
// whenever it changes, so that the test can compare the files the program keeps with the game's own save.
void driveGame()
{
    const QString coreFile = QString::fromLocal8Bit(qgetenv(playsavedriver::driveVariable));
    const bool rewrite = !qEnvironmentVariableIsEmpty(playsavedriver::rewriteVariable);
    const QString upload = qEnvironmentVariable(playsavedriver::uploadVariable);
    auto answers = std::make_shared<ModalAnswerer>();
    auto* timer = new QTimer(QCoreApplication::instance());
    auto started = std::make_shared<bool>(false);
    auto watchingLoss = std::make_shared<bool>(false);
    auto last = std::make_shared<QByteArray>();
    auto taken = std::make_shared<QByteArray>();
    auto reading = std::make_shared<QAtomicInt>(0);
    auto reports = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        auto* app = qobject_cast<VistrelApp*>(QCoreApplication::instance());
        Window* window = app ? app->getWindow() : nullptr;
        if (!window)
            return;
        RetroCore* core = RetroCore::instance();
        if (readerLostReport && app->getDeviceManager() && !*watchingLoss) {
            *watchingLoss = true;
            QObject::connect(app->getDeviceManager(), &DeviceManager::onLost, timer,
                             [] { ProgramRun::report(readerLostReport()); });
        }
        if (!*started && !upload.isEmpty()) {
            ViewRouter* router = window->getRouter();
            if (router->currentIndex() != int(ViewRouter::GameLauncher))
                return;
            *started = true;
            ProgramRun::report(QStringLiteral("launcher shown"));
            if (upload == QLatin1String("none"))
                return;
            router->setView(ViewRouter::UploadSave);
            answers->chooseFile(upload);
            qobject_cast<ManagePage*>(router->widget(ViewRouter::UploadSave))->getPageActionButton()->click();
            return;
        }
        if (upload.isEmpty() && !*started) {
            if (window->getRouter()->currentIndex() != int(ViewRouter::GameLauncher) || !core->isCoreLoaded())
                return;
            window->getRouter()->getCartDetailsWidget()->getStartControllerWidget()->getStartButton()->click();
            *started = true;
            return;
        }
        if (!upload.isEmpty() || !window->getEmulator()->isRunning())
            return;
        if (reading->loadAcquire() == 2) {
            reading->storeRelease(0);
            if (!taken->isEmpty() && *taken != *last) {
                *last = *taken;
                QSaveFile file(coreFile);
                if (file.open(QIODevice::WriteOnly) && file.write(*last) == last->size() && file.commit())
                    ProgramRun::report(QStringLiteral("core-save %1").arg(++*reports));
            }
        }
        if (reading->loadAcquire() != 0)
            return;
        reading->storeRelease(1);
        QMetaObject::invokeMethod(
            core,
            [core, taken, reading, rewrite] {
                const QPair<qulonglong, void*> memory = core->getMemoryData(RETRO_MEMORY_SAVE_RAM);
                // The battery image's program changes its start counter only. A game that rewrites its whole save
                // is played by writing the rest of the save memory here, on the core's thread, as its program would.
                if (rewrite && memory.second && memory.first == 8192 &&
                    QByteArray(static_cast<const char*>(memory.second), 4) == "VSTL") {
                    const QByteArray rest = playsavedriver::rewrittenSave(0).mid(5);
                    std::copy(rest.cbegin(), rest.cend(), static_cast<char*>(memory.second) + 5);
                }
                *taken = memory.second ? QByteArray(static_cast<const char*>(memory.second), qsizetype(memory.first))
                                       : QByteArray();
                reading->storeRelease(2);
            },
            Qt::QueuedConnection);
    });
    timer->start(50);
}

// Loaded with the program, in the test's own executable or preloaded into the program's: the drive starts with the
// application object.
__attribute__((constructor)) void driveWhenAsked()
{
    if (!qEnvironmentVariableIsEmpty(playsavedriver::driveVariable))
        qAddPreRoutine(driveGame);
}

} // namespace

namespace playsavedriver {

void setReaderLostReport(std::function<QString()> describe)
{
    readerLostReport = std::move(describe);
}

} // namespace playsavedriver
