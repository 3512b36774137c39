#pragma once

#include "achievements/rc_client.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <atomic>

// Asks the client to identify a game by its hash and load its achievements, one load at a time. Lives on
// "RetroThread"; the client completes the load on "RANetworkThread", so the pending handle is atomic and the callback
// clears it before it emits.
class RAGameLoader : public QObject
{
    Q_OBJECT

public:
    RAGameLoader(rc_client_t* client, QObject* parent = nullptr);
    ~RAGameLoader() override;

    void loadGameByHash(QString hash);
    void abortLoad();
    bool isLoading() const { return m_pendingLoad.load() != nullptr; }

    static void loadGameCallback(int result, const char* errorMessage, rc_client_t* client, void* userdata);

signals:
    void onLoadStarted();
    void onLoadCompleted(bool success, uint gameId, QString errorMsg);

private:
    void handleLoadResponse(int result, const char* errorMessage);
    static rc_client_async_handle_t* startingMarker();

    rc_client_t* m_client = nullptr;
    std::atomic<rc_client_async_handle_t*> m_pendingLoad{nullptr};
    QByteArray m_hashBytes;
};
