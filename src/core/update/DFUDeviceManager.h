#pragma once

#include <QMap>
#include <QMutex>
#include <QObject>
#include <QString>

class DFUDevice;
class QTimer;
class UpdateManager;

// Watches for readers in DFU mode. Its poll does not run until startTimer. The map of found readers is filled by the
// scan and read from the GUI thread, so both go through one lock.
class DFUDeviceManager : public QObject
{
    Q_OBJECT

public:
    static constexpr int PollIntervalMs = 1500;

    explicit DFUDeviceManager(UpdateManager* updateManager, QObject* parent = nullptr);

    // A copy taken under the lock.
    QMap<QString, DFUDevice*> getDevices() const;
    bool isTimerActive() const;

public slots:
    void startTimer();

signals:
    void onConnected(DFUDevice* device);
    void onMissing();

private:
    void poll();

    UpdateManager* m_updateManager = nullptr;
    QTimer* m_pollTimer = nullptr;
    mutable QMutex m_devicesLock;
    QMap<QString, DFUDevice*> m_devices;
};
