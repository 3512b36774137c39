/*
 * Turns command codes into report names and registers the reader types with Qt's meta-object
 * system, so that signals carrying them can cross threads.
 */
#include "device/DeviceProperties.h"

#include "device/CartridgeProperties.h"
#include "device/DataIntegrity.h"
#include "device/DeviceOperationStatus.h"
#include "device/ErrorMessages.h"
#include "device/FlashcartDetectionResult.h"
#include "device/SignatureData.h"
#include "services/VersionProperties.h"

#include <QByteArray>
#include <QMetaType>

namespace DeviceProperties {

QString commandName(Command command)
{
    switch (command) {
    case ReadGame:
        return QStringLiteral("ReadGame");
    case WriteGame:
        return QStringLiteral("WriteGame");
    case ReadSave:
        return QStringLiteral("ReadSave");
    case WriteSave:
        return QStringLiteral("WriteSave");
    case ReadSignature:
        return QStringLiteral("ReadSignature");
    case StartPeripheral:
        return QStringLiteral("StartPeripheral");
    case UsePeripheral:
        return QStringLiteral("UsePeripheral");
    case StopPeripheral:
        return QStringLiteral("StopPeripheral");
    case Idle:
        return QStringLiteral("Idle");
    // Commands without a case of their own end here together with undefined bytes: ReadRTC (9),
    // WriteRTC (16) and the value 200 all give "Other".
    default:
        return QStringLiteral("Other");
    }
}

QString commandName(uint8_t command)
{
    // The enum's underlying type is uint8_t, so the cast is defined for all 256 byte values,
    // including those without an enumerator.
    return commandName(static_cast<Command>(command));
}

void registerMetaTypes()
{
    // Qt looks these types up by text when it queues a call, so each string has to match the
    // spelling in the signal and slot signatures, namespace included.
    qRegisterMetaType<Command>("DeviceProperties::Command");
    qRegisterMetaType<QByteArray*>("QByteArray*");
    qRegisterMetaType<DataIntegrity>("DataIntegrity");
    qRegisterMetaType<DeviceOperationStatus>("DeviceOperationStatus");
    qRegisterMetaType<ErrorMessages::ExtraMessage>("ErrorMessages::ExtraMessage");
    qRegisterMetaType<CartridgeProperties::Chip::Enum>("CartridgeProperties::Chip::Enum");
    qRegisterMetaType<SignatureData>("SignatureData");
    qRegisterMetaType<FlashcartDetectionResult>("FlashcartDetectionResult");
    qRegisterMetaType<VersionProperties::Version>("VersionProperties::Version");
}

} // namespace DeviceProperties
