#pragma once

#include <QObject>
#include <QString>

#include <cstdint>

namespace DeviceProperties {
Q_NAMESPACE

// The value is the command byte on the wire and, unchanged, the operation id in every operation signal.
enum Command : uint8_t
{
    ReadGame = 0,
    WriteGame = 1,
    ReadSave = 2,
    WriteSave = 3,
    ReadSignature = 4,
    RebootSysDfu = 5,
    SettingsWriteLed = 8,
    ReadRTC = 9,
    WriteRTC = 16,
    StartPeripheral = 17,
    UsePeripheral = 18,
    StopPeripheral = 19,
    DetectFlashcart = 21,
    FactoryReset = 32,
    RebootAppDfu = 53,
    Idle = 255,
};
Q_ENUM_NS(Command)

// Report name for the crash-report context; commands without a name of their own (and unknown values) are "Other".
QString commandName(Command command);
QString commandName(uint8_t command);

// Makes every reader type known to the signal system under the names used in signal and slot signatures, so they
// pass through queued connections and queued invocations by name. Safe to call more than once, from any thread.
void registerMetaTypes();

} // namespace DeviceProperties

Q_DECLARE_METATYPE(DeviceProperties::Command)
