#pragma once

#include <QObject>
#include <QString>

#include <atomic>

class QThread;
class RetroCoreFunctions;

// The rewind ring of past core states. This form keeps the entry points, the thread and the flags only; capture and
// rewind are not built yet.
class RewindManager : public QObject
{
    Q_OBJECT

public:
    static RewindManager* instance();

    void initialize(RetroCoreFunctions* functions, QThread* thread);
    void loadSettings();
    void setEnabled(bool enabled) { mEnabled = enabled; }
    bool isRewinding() const { return mRewinding; }
    void captureState();
    void reset();

signals:
    void onStartRewind(double speed, QString shaderFile = QString());
    void onStopRewind();
    void onBufferCapped();
    void onStateRewind();
    void onBufferEmpty();

public slots:
    void startRewind();
    void stopRewind();
    void rewindToState();

private:
    RewindManager() = default;

    RetroCoreFunctions* mRetroCoreFunctions = nullptr;
    QThread* mThread = nullptr;
    std::atomic<bool> mEnabled{true};
    std::atomic<bool> mRewinding{false};
};
