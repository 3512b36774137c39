/*
 * Connects the host to the reader layer, once, for the life of both. Cartridge data and operation
 * results flow to the host, saves and camera requests flow to the controller. Apart from the two
 * direct connections for a changing or removed device, the calls are queued, so each runs from its
 * receiver's event loop and the sender does not wait for it.
 */
#include "emulation/HostReaderLink.h"

#include "device/DeviceController.h"
#include "device/DeviceManager.h"
#include "emulation/ActiveReader.h"
#include "emulation/RetroCore.h"
#include "emulation/RetroCoreCallbacks.h"
#include "emulation/SaveExchange.h"

void HostReaderLink::connect(RetroCore* host, DeviceManager* manager, RetroCoreCallbacks* callbacks,
                             SaveExchange* saves, const ActiveReader* reader)
{
    DeviceController* controller = manager->getDeviceController();
    // Directly: the reader is let go on the manager's thread and deleted on its own, so the host's thread must have
    // stopped using it before the manager returns.
    QObject::connect(manager, &DeviceManager::onActiveDeviceChanged, host, &RetroCore::handleActiveDeviceChange,
                     Qt::DirectConnection);
    QObject::connect(manager, &DeviceManager::onDeviceRemoving, host, &RetroCore::forgetDevice, Qt::DirectConnection);
    QObject::connect(controller, &DeviceController::onCartridgeDataReady, host, &RetroCore::loadCartridgeData,
                     Qt::QueuedConnection);
    QObject::connect(host, &RetroCore::writeSaveReady, controller, &DeviceController::writeSave, Qt::QueuedConnection);
    QObject::connect(host, &RetroCore::writeSaveAndRTCReady, controller, &DeviceController::writeSaveAndRTC,
                     Qt::QueuedConnection);
    QObject::connect(host, &RetroCore::onRequestArchiveSave, controller, &DeviceController::writeSaveToArchive,
                     Qt::QueuedConnection);
    // The host is the context object: the lambda runs in the host's thread and is disconnected
    // when the host is destroyed. saves is a bare pointer and must live as long as that.
    QObject::connect(
        controller, &DeviceController::onOperationFail, host,
        [saves](DeviceProperties::Command command) { saves->handleOperationFail(command); }, Qt::QueuedConnection);
    QObject::connect(
        controller, &DeviceController::onOperationEnd, host,
        [saves](DeviceProperties::Command command) { saves->handleOperationEnd(command); }, Qt::QueuedConnection);
    // Wraps a controller request so that it is made just for a camera cartridge. The cartridge is
    // looked up when the slot runs, not here at setup, so the one in the reader at that moment
    // decides; with none, nothing is requested.
    const auto forCameraCartridge = [controller, reader](void (DeviceController::*request)()) {
        return [controller, reader, request] {
            const Cartridge::ConstPtr cartridge = reader->cartridge();
            if (cartridge && cartridge->isCamera)
                (controller->*request)();
        };
    };
    QObject::connect(host, &RetroCore::onPause, host, forCameraCartridge(&DeviceController::stopPeripheral),
                     Qt::QueuedConnection);
    QObject::connect(host, &RetroCore::onResume, host, forCameraCartridge(&DeviceController::startPeripheral),
                     Qt::QueuedConnection);
    // The core's own camera requests go straight to the controller, without the cartridge check
    // above.
    QObject::connect(callbacks, &RetroCoreCallbacks::onCameraStart, controller, &DeviceController::startPeripheral,
                     Qt::QueuedConnection);
    QObject::connect(callbacks, &RetroCoreCallbacks::onCameraStop, controller, &DeviceController::stopPeripheral,
                     Qt::QueuedConnection);
}
