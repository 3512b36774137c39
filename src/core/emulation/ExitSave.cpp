#include "emulation/ExitSave.h"

#include "device/CartridgeSaveWrites.h"
#include "device/DeviceBase.h"
#include "device/DeviceController.h"

#include <QDebug>
#include <QMetaObject>

#include <future>
#include <memory>
#include <optional>
#include <utility>

namespace {

// The answer of a call posted to another thread; a call destroyed without running answers the default.
template <typename T> class Answer
{
public:
    ~Answer()
    {
        if (!mSet)
            mPromise.set_value(T{});
    }
    std::future<T> future() { return mPromise.get_future(); }
    void set(T value)
    {
        mSet = true;
        mPromise.set_value(std::move(value));
    }

private:
    std::promise<T> mPromise;
    bool mSet = false;
};

template <typename T, typename Work> std::future<T> post(QObject* receiver, Work work)
{
    auto answer = std::make_shared<Answer<T>>();
    std::future<T> future = answer->future();
    QMetaObject::invokeMethod(
        receiver, [answer, work = std::move(work)]() mutable { answer->set(work()); }, Qt::QueuedConnection);
    return future;
}

template <typename T> bool arrives(std::future<T>& future, std::chrono::steady_clock::time_point deadline)
{
    return future.valid() && future.wait_until(deadline) == std::future_status::ready;
}

} // namespace

bool ExitSave::keep(QObject* host, std::function<Taken()> take, DeviceController* controller,
                    std::chrono::milliseconds timeout)
{
    using Clock = std::chrono::steady_clock;
    auto deadline = Clock::now() + timeout;
    const auto late = [timeout] {
        qWarning() << "The game's save was not kept within" << timeout.count() << "ms before the exit";
        return false;
    };
    std::future<Taken> taking = post<Taken>(host, std::move(take));
    if (!arrives(taking, deadline))
        return late();
    const Taken taken = taking.get();
    if (!taken.ran)
        return late();
    const CartridgeSaveSync::Send& send = taken.send;
    if (!send.toVault && !send.toCartridge)
        return true;
    DeviceBase* device = controller ? controller->getActiveDevice() : nullptr;
    if (!device)
        return late();
    CartridgeSaveWrites* writes = CartridgeSaveWrites::instance();
    // A save write already running (the game's own, sent before the quit) is never cut, and the reader takes
    // nothing else until it ends: the copies below wait behind it, so their time starts at its end.
    if (writes->waitWhileRunning())
        deadline = Clock::now() + timeout;
    std::future<bool> copied;
    if (send.toVault) {
        copied = post<bool>(device, [device, save = taken.vaultSave] {
            return device->writeSaveJustToArchive(save, static_cast<qulonglong>(save.size()));
        });
    }
    // The reader takes one operation at a time; one still running leaves this write unsent.
    const bool writeRefused = send.toCartridge && controller->isOperationInProgress();
    std::optional<bool> written;
    if (send.toCartridge && !writeRefused) {
        const uint64_t number = writes->begun() + 1;
        if (send.rtc.isEmpty())
            controller->writeSave(send.save, send.size, true);
        else
            controller->writeSaveAndRTC(send.save, send.size, true, send.rtc);
        // Known from the write's own end: once begun it is waited for however long the reader takes to answer.
        written = writes->waitForEnd(number, deadline);
        if (!written)
            return late();
        if (*written)
            qInfo() << "The game's save was written to the cartridge before the exit";
        else
            qWarning() << "The game's save could not be written to the cartridge before the exit";
    }
    if (send.toVault) {
        if (!arrives(copied, deadline))
            return late();
        if (!copied.get()) {
            qWarning() << "The game's save could not be kept in the vault before the exit";
            return false;
        }
    }
    if (written && !*written)
        return false;
    if (writeRefused) {
        if (!send.toVault)
            return false;
        qInfo() << "The game's save was kept in the vault only: the reader was busy with another operation";
    }
    return true;
}
