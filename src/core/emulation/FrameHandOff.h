#pragma once

#include <QByteArray>
#include <QMutex>

#include <memory>
#include <utility>

// Carries software frames from "RetroThread" to the view: each frame is copied once into its own reference-counted
// buffer, at most one waits for the view (a newer one replaces it), and the frame the view took last stays alive
// until it takes the next, so the bytes it reads are never freed or reused under it.
class FrameHandOff
{
public:
    // Larger than any frame a console core draws; a bigger one is dropped.
    static constexpr qsizetype MaxFrameBytes = 64 * 1024 * 1024;

    struct Frame
    {
        std::shared_ptr<const QByteArray> bytes;
        unsigned width = 0;
        unsigned height = 0;
        unsigned pitch = 0;
    };

    // Answers true when no frame was waiting, i.e. the view must be told.
    bool offer(const void* data, unsigned width, unsigned height, size_t pitch, bool& accepted);
    Frame take();
    bool hasWaiting() const;
    void clear();

private:
    mutable QMutex mMutex;
    Frame mWaiting;
    Frame mShown;
};
