#pragma once

#include "device/DeviceBase.h"
#include "device/DeviceController.h"
#include "device/DeviceManager.h"
#include "emulation/AudioDevice.h"
#include "emulation/RetroCore.h"
#include "romgen/RomGenerator.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "support/emulation/FakeEmulatorView.h"
#include "update/UpdateManager.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <memory>

// What the host tests share: a locked log of every message with the thread it came from, simulated readers with a
// generated cartridge and its save, and calls run on "RetroThread".
namespace RetroCoreRig {

class EventLog
{
public:
    void add(const QString& entry)
    {
        QMutexLocker lock(&mMutex);
        mEntries.append(entry);
    }
    QStringList entries() const
    {
        QMutexLocker lock(&mMutex);
        return mEntries;
    }
    void clear()
    {
        QMutexLocker lock(&mMutex);
        mEntries.clear();
    }

private:
    mutable QMutex mMutex;
    QStringList mEntries;
};

inline EventLog*& messageLog()
{
    static EventLog* log = nullptr;
    return log;
}

inline QtMessageHandler& previousHandler()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}

inline void logMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (EventLog* log = messageLog())
        log->add(QStringLiteral("%1|%2").arg(QThread::currentThread()->objectName(), message));
    previousHandler()(type, context, message);
}

inline void captureMessages(EventLog* log)
{
    messageLog() = log;
    previousHandler() = qInstallMessageHandler(logMessages);
}

inline void releaseMessages()
{
    qInstallMessageHandler(previousHandler());
    messageLog() = nullptr;
}

// Runs a function on the object's thread and waits: everything queued there before has run by then.
template <typename Function> void runOn(QObject* object, Function function)
{
    QMetaObject::invokeMethod(object, function, Qt::BlockingQueuedConnection);
}

// Ends the host for the process: "RetroThread" stops (its end deinitialises the core), and the sound output's own
// thread has run what the last configure posted to it before the process goes.
inline void stopHost()
{
    QVERIFY(RetroCore::instance()->stopRetroThread());
    if (AudioDevice::isThreadedAudio())
        runOn(AudioDevice::instance(), [] {});
    releaseMessages();
}

// The fake view reports a running game once configured, and the host refuses to change cores while it does: every
// queued call to the view is delivered first, then the view stops.
inline void settleView(FakeEmulatorView* view)
{
    runOn(RetroCore::instance(), [] {});
    QCoreApplication::processEvents();
    view->setRunning(false);
}

inline bool loadCartridgeIntoCore()
{
    RetroCore* core = RetroCore::instance();
    bool loaded = false;
    runOn(core, [core, &loaded] { loaded = core->loadCartridgeData(); });
    return loaded;
}

// Writes the image (and its save beside it, when given) and makes a simulated reader of it; null when it failed.
inline std::unique_ptr<DeviceManager> mockManager(UpdateManager* updates, const QDir& dir, const QString& type,
                                                  RomGenerator::Kind kind, const QByteArray& save = QByteArray(),
                                                  bool regionLock = false)
{
    const QString base = type + QStringLiteral("-") + QString::number(int(kind));
    QFile rom(dir.filePath(base + QStringLiteral(".") + RomGenerator::fileSuffix(kind)));
    if (!rom.open(QIODevice::WriteOnly) || rom.write(RomGenerator::generate(kind)) < 0)
        return nullptr;
    rom.close();
    if (!save.isNull()) {
        QFile sav(dir.filePath(base + QStringLiteral(".sav")));
        if (!sav.open(QIODevice::WriteOnly) || sav.write(save) != save.size())
            return nullptr;
    }
    auto manager = std::make_unique<DeviceManager>(updates);
    manager->setRegionLock(regionLock);
    manager->setMockMode(true, type, rom.fileName());
    QSet<QString> names;
    manager->searchMockedDevices(names);
    if (!manager->getActiveDevice())
        return nullptr;
    return manager;
}

// Reads game and save through the reader's operation front, as the play page does; true once the data is ready.
inline bool readCartridge(DeviceManager* manager)
{
    DeviceBase* reader = manager->getActiveDevice();
    if (!reader || !QTest::qWaitFor([reader] { return reader->getCartridge() != nullptr; }, 20000))
        return false;
    DeviceController* controller = manager->getDeviceController();
    QSignalSpy ready(controller, &DeviceController::onCartridgeDataReady);
    controller->readAllCartridgeData();
    return ready.wait(30000) || ready.count() > 0;
}

inline void activate(DeviceBase* device)
{
    RetroCore* core = RetroCore::instance();
    runOn(core, [core, device] { core->handleActiveDeviceChange(nullptr, device); });
}

inline QByteArray coreMemory(unsigned id)
{
    RetroCore* core = RetroCore::instance();
    QByteArray copy;
    runOn(core, [core, id, &copy] {
        const QPair<qulonglong, void*> memory = core->getMemoryData(id);
        if (memory.second)
            copy = QByteArray(static_cast<const char*>(memory.second), static_cast<qsizetype>(memory.first));
    });
    return copy;
}

inline QStringList readLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

inline void chooseTestCore(VidPidPairs::Pid reader, const QString& logPath)
{
    SettingsStore::instance()->setValue(SettingsKeys::activeEmulationCoreKey(reader),
                                        QString::fromLocal8Bit(qgetenv("VISTREL_TESTCORE")));
    SettingsStore::instance()->setValue(SettingsKeys::RETRO_CORE_OPTION_PREFIX + QStringLiteral("testcore_log"),
                                        logPath);
}

inline void setTestCoreOption(const QString& key, const QString& value)
{
    SettingsStore::instance()->setValue(SettingsKeys::RETRO_CORE_OPTION_PREFIX + key, value);
}

// A save whose every byte tells its offset, so a shifted or cut copy shows.
inline QByteArray patternedSave(int size, int seed)
{
    QByteArray save(size, '\0');
    for (int i = 0; i < size; ++i)
        save[i] = char((i * 7 + seed + (i >> 8)) & 0xFF);
    return save;
}

} // namespace RetroCoreRig
