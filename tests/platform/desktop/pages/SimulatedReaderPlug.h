/*
 * Writes a generated or given ROM as "cart" plus its suffix into a folder, with an optional save
 * beside it, and switches the manager to its simulated reader on that path. The call then blocks
 * in a running event loop until the cartridge is connected or the wait runs out. Both files have
 * to exist before the device search starts.
 */
#pragma once

#include "device/DeviceBase.h"
#include "device/DeviceController.h"
#include "device/DeviceManager.h"
#include "romgen/RomGenerator.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QSignalSpy>
#include <QString>
#include <QTest>

// Makes the simulated reader with a generated cartridge (and its save beside it) the manager's active reader.
class SimulatedReaderPlug
{
public:
    // Milliseconds; the wait ends as soon as the cartridge is connected.
    static constexpr int WaitMs = 30000;

    // Null when the reader or its cartridge did not come up. An empty `rom` takes the generator's image of `kind`.
    static DeviceBase* plug(DeviceManager& manager, const QString& folder, RomGenerator::Kind kind,
                            const QByteArray& save, bool regionLock = false, const QByteArray& rom = QByteArray())
    {
        const QString base = QDir(folder).filePath(QStringLiteral("cart"));
        const QString romPath = base + QLatin1Char('.') + RomGenerator::fileSuffix(kind);
        if (!write(romPath, rom.isEmpty() ? RomGenerator::generate(kind) : rom))
            return nullptr;
        if (!save.isEmpty() && !write(base + QStringLiteral(".sav"), save))
            return nullptr;
        const bool snes = RomGenerator::platformOf(kind) == RomGenerator::Platform::Snes;
        manager.setRegionLock(regionLock);
        manager.setMockMode(true, snes ? QStringLiteral("sn-tessik") : QStringLiteral("gb-tessik"), romPath);
        // Connected before the search, so that a change signalled during the search itself is
        // counted.
        QSignalSpy changed(&manager, &DeviceManager::onActiveDeviceChanged);
        QSet<QString> names;
        manager.searchMockedDevices(names);
        DeviceBase* reader = manager.getActiveDevice();
        // Without an active reader the wait is skipped and null is returned at once.
        const bool ready = reader && QTest::qWaitFor(
                                         [reader, &changed] {
                                             return !changed.isEmpty() && reader->getCartridge() &&
                                                    reader->getCartridge()->isConnected;
                                         },
                                         WaitMs);
        return ready && !manager.getDeviceController()->isOperationInProgress() ? reader : nullptr;
    }

    // Replaces existing content; a short write counts as failure.
    static bool write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }
};
