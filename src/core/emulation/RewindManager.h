#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <atomic>

#include <zlib.h>

class QThread;
class RetroCoreFunctions;

// The history of past core states for running the game backwards: the newest state whole, older ones as deltas in a
// ring of fixed size whose oldest entries go when room runs out. A delta that zlib shrinks is kept compressed.
// Everything but setEnabled and isRewinding runs on "RetroThread".
class RewindManager : public QObject
{
    Q_OBJECT

public:
    static RewindManager* instance();
    ~RewindManager() override;

    void initialize(RetroCoreFunctions* functions, QThread* thread);
    void loadSettings();
    // The play view's permission (off in hardcore mode); rewind needs it and the setting both.
    void setEnabled(bool enabled) { mAllowed = enabled; }
    // The setting and the permission both; safe from any thread.
    bool isEnabled() const { return mEnabled && mAllowed; }
    bool isRewinding() const { return mRewinding; }
    // States held (the base and one per delta) and the bytes they take: the base plus the entries in the ring.
    qint32 getEntryCount() const { return mEntryCount; }
    qint64 getHistoryBytes() const { return (mHasBase ? mBaseState.size() : 0) + mEntryBytes; }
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
    friend class TstRewindManager;

    RewindManager();

    bool serializeCurrentState();
    bool prepareRing();
    void releaseRing();
    qint64 nextWritePosition() const;
    void makeRoom(qint64 position, qint64 length);
    void writeEntry(qint64 position, const QByteArray& delta);
    qint64 entryLength(qint64 position) const;
    void setCrashContext(bool rewinding);

    static void computeDelta(const QByteArray& older, const QByteArray& newer, QByteArray& delta);
    // Replaces the delta with its deflated form behind a marker when that is smaller.
    void compressDelta(QByteArray& delta);
    // Into mExpanded; false when the stream is not whole.
    bool expandDelta(const char* delta, qint64 size);
    static bool isCompressed(const char* delta, qint64 size);
    static void applyDelta(QByteArray& state, const char* delta, qint64 size);

    RetroCoreFunctions* mRetroCoreFunctions = nullptr;
    QThread* mThread = nullptr;
    // The setting; the play view's permission is kept apart so the order of the two at a game's start does not count.
    std::atomic<bool> mEnabled{true};
    std::atomic<bool> mAllowed{true};
    qint32 mFrameInterval = 1;
    qint32 mBufferSize = 33554432;
    double mRewindSpeed = 1.0;
    QByteArray mBaseState;
    QByteArray mCurrentState;
    size_t mStateSize = 0;
    QByteArray mDelta;
    QByteArray mCompressed;
    QByteArray mExpanded;
    z_stream mDeflater{};
    bool mDeflaterReady = false;
    z_stream mInflater{};
    bool mInflaterReady = false;
    // Mapped on demand: pages the ring has not reached yet cost no memory. Room for one entry past the end.
    char* mRing = nullptr;
    qint64 mRingCapacity = 0;
    qint64 mRingSize = 0;
    qint64 mHead = 0;
    qint64 mTail = 0;
    bool mHasBase = false;
    qint32 mEntryCount = 0;
    qint64 mEntryBytes = 0;
    std::atomic<bool> mRewinding{false};
    bool mCapped = false;
    qint32 mFrameCounter = 0;
    double mStepAccumulator = 0.0;
};
