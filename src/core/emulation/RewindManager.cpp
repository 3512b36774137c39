#include "emulation/RewindManager.h"

RewindManager* RewindManager::instance()
{
    static RewindManager manager;
    return &manager;
}

void RewindManager::initialize(RetroCoreFunctions* functions, QThread* thread)
{
    mRetroCoreFunctions = functions;
    mThread = thread;
}

void RewindManager::loadSettings()
{
}
void RewindManager::captureState()
{
}
void RewindManager::reset()
{
}
void RewindManager::startRewind()
{
}
void RewindManager::stopRewind()
{
}
void RewindManager::rewindToState()
{
}
