#include "emulation/RetroCoreCallbacks.h"

RetroCoreCallbacks::RetroCoreCallbacks(QObject* parent) : QObject(parent)
{
}
