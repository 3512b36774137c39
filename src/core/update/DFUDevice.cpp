#include "update/DFUDevice.h"

DFUDevice::DFUDevice(const QString& name, QObject* parent) : QObject(parent), m_name(name)
{
}
