#pragma once

#include <QMetaType>

// Carried with an integer value (a percent for the progress statuses, otherwise 0) by onOperationUpdateUI.
enum DeviceOperationStatus : int
{
    NoStatus = 0,
    EmulationRunning = 1,
    ReadingGame = 2,
    WritingGame = 3,
    ReadingSave = 4,
    WritingSave = 5,
    PreparingCartridge = 6,
    PreparingWrite = 7,
    EraseStarted = 8,
    EraseProgress = 9,
    ChipEraseFallback = 10,
    FinishingWrite = 11,
};

Q_DECLARE_METATYPE(DeviceOperationStatus)
