#pragma once

#include "device/DeviceController.h"
#include "device/DeviceManager.h"
#include "platform/common/GameHost.h"
#include "platform/desktop/window/Window.h"
#include "romgen/RomGenerator.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "update/UpdateManager.h"

#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The real main window over a reader manager of its own, as the whole-window tests build it, and the simulated
// reader they insert a generated cartridge into.
struct MainWindowRig
{
    static constexpr int ReaderTimeoutMs = 15000;

    std::unique_ptr<QTemporaryDir> folder;
    GameHost host;
    std::unique_ptr<UpdateManager> updates;
    std::unique_ptr<DeviceManager> manager;
    QPointer<Window> window;

    MainWindowRig() = default;
    MainWindowRig(const MainWindowRig&) = delete;
    MainWindowRig& operator=(const MainWindowRig&) = delete;
    ~MainWindowRig() { close(); }

    // The guided tour is marked done first: its modal callouts would stop every cartridge insertion.
    void build(DeviceUpdateManager* deviceUpdates = nullptr, QCommandLineParser* parser = nullptr)
    {
        folder = std::make_unique<QTemporaryDir>();
        updates = std::make_unique<UpdateManager>();
        manager = std::make_unique<DeviceManager>(updates.get());
        SettingsStore::instance()->setValue(SettingsKeys::APP_TOUR_COMPLETED, true);
        window = new Window(&host, manager.get(), deviceUpdates, parser);
    }

    [[nodiscard]] bool open()
    {
        build();
        window->show();
        return QTest::qWaitForWindowExposed(window);
    }

    void close()
    {
        delete window;
        manager.reset();
        updates.reset();
        folder.reset();
    }

    // Writes the cartridge's image (and its save, if any) as "Homebrew" files and waits for the simulated reader to
    // report the cartridge.
    [[nodiscard]] bool startReader(const QString& type = QStringLiteral("gb-tessik"),
                                   RomGenerator::Kind kind = RomGenerator::Kind::GameBoy, bool regionLock = false,
                                   const QByteArray& save = QByteArray())
    {
        const QString romPath = folder->filePath(QStringLiteral("Homebrew.") + RomGenerator::fileSuffix(kind));
        if (!writeFile(romPath, RomGenerator::generate(kind)))
            return false;
        if (!save.isEmpty() && !writeFile(folder->filePath(QStringLiteral("Homebrew.sav")), save))
            return false;
        QSignalSpy connected(manager->getDeviceController(), &DeviceController::onCartridgeConnected);
        manager->setRegionLock(regionLock);
        manager->setMockMode(true, type, romPath);
        manager->startTimer();
        return QTest::qWaitFor([&connected] { return connected.count() >= 1; }, ReaderTimeoutMs);
    }

private:
    static bool writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }
};
