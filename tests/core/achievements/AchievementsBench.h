#pragma once

// The real parts the achievements handlers run against: the fake service on loopback, the network handler with its
// "RANetworkThread", the client layer, and a QThread standing for "RetroThread" that the handlers live on.

#include "achievements/RANetworkHandler.h"
#include "achievements/RAServiceAddresses.h"
#include "achievements/rc_client.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "support/FakeAchievementsService.h"
#include "support/ThreadDrain.h"

#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>

class AchievementsBench
{
public:
    static constexpr int WaitMs = 20000;

    AchievementsBench()
    {
        s_current = this;
        m_retroThread.setObjectName(QStringLiteral("RetroThread"));
        m_retroContext.moveToThread(&m_retroThread);
        m_retroThread.start();
    }
    ~AchievementsBench()
    {
        network.abortAll();
        if (client)
            rc_client_destroy(client);
        m_retroThread.quit();
        m_retroThread.wait();
        network.shutdown();
        s_current = nullptr;
    }

    bool start()
    {
        if (!service.start())
            return false;
        const QString base = service.baseUrl().toString();
        for (const QString& key : {SettingsKeys::ACHIEVEMENTS_API_URL, SettingsKeys::ACHIEVEMENTS_IMAGE_URL,
                                   SettingsKeys::ACHIEVEMENTS_MEDIA_URL, SettingsKeys::ACHIEVEMENTS_SITE_URL})
            SettingsStore::instance()->setValue(key, base);
        RAServiceAddresses::applyToLibrary();
        client = rc_client_create(readMemory, serverCall);
        rc_client_set_hardcore_enabled(client, 0);
        return client != nullptr;
    }

    QThread* retroThread() { return &m_retroThread; }
    void onRetro(const std::function<void()>& work)
    {
        QMetaObject::invokeMethod(&m_retroContext, work, Qt::BlockingQueuedConnection);
    }
    // Every reply the network thread had received before the call has been handled, and whatever it posted back to
    // "RetroThread" and to the test's thread has been delivered.
    bool drain()
    {
        return ThreadDrain::thread(network.networkThread()) && ThreadDrain::thread(&m_retroThread) &&
               ThreadDrain::postedEvents();
    }

    FakeAchievementsService service;
    RANetworkHandler network;
    rc_client_t* client = nullptr;
    std::atomic<int> serverCalls{0};
    uint8_t memory[0x100] = {};

private:
    static uint32_t readMemory(uint32_t address, uint8_t* buffer, uint32_t count, rc_client_t*)
    {
        uint32_t read = 0;
        while (read < count && address + read < sizeof(s_current->memory)) {
            buffer[read] = s_current->memory[address + read];
            ++read;
        }
        return read;
    }
    static void serverCall(const rc_api_request_t* request, rc_client_server_callback_t callback, void* data,
                           rc_client_t*)
    {
        s_current->serverCalls++;
        s_current->network.performRequest(request, callback, data);
    }

    static inline AchievementsBench* s_current = nullptr;
    QThread m_retroThread;
    QObject m_retroContext;
};
