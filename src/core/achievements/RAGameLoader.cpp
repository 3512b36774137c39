#include "achievements/RAGameLoader.h"

#include <QDebug>

RAGameLoader::RAGameLoader(rc_client_t* client, QObject* parent) : QObject(parent), m_client(client)
{
}

RAGameLoader::~RAGameLoader()
{
    abortLoad();
}

void RAGameLoader::loadGameByHash(QString hash)
{
    if (!m_client) {
        qWarning() << "Client reference is null, cannot load game.";
        emit onLoadCompleted(false, 0, QStringLiteral("Client not initialized."));
        return;
    }
    if (isLoading()) {
        qWarning() << "A game load is already in progress.";
        emit onLoadCompleted(false, 0, QStringLiteral("Another game load is already in progress."));
        return;
    }
    if (hash.isEmpty() || hash.size() != 32) {
        qWarning() << "Invalid or empty game hash provided:" << hash;
        emit onLoadCompleted(false, 0, QStringLiteral("Invalid or empty game hash."));
        return;
    }
    emit onLoadStarted();
    qDebug() << "Attempting to load game with hash" << hash;
    m_hashBytes = hash.toUtf8();
    // The reply may complete the load on the network thread before the handle is back: the marker stands for the
    // load until then, and a callback that has already cleared it keeps the spent handle out.
    m_pendingLoad.store(startingMarker());
    rc_client_async_handle_t* handle =
        rc_client_begin_load_game(m_client, m_hashBytes.constData(), loadGameCallback, this);
    rc_client_async_handle_t* expected = startingMarker();
    const bool unanswered = m_pendingLoad.compare_exchange_strong(expected, handle);
    // A client that refuses at once may already have answered through the callback: one outcome only.
    if (!handle && unanswered) {
        qWarning() << "RA Failed to initiate game load with hash async process.";
        emit onLoadCompleted(false, 0, QStringLiteral("Failed to start async load process with hash."));
    }
}

rc_client_async_handle_t* RAGameLoader::startingMarker()
{
    static rc_client_async_handle_t marker{};
    return &marker;
}

void RAGameLoader::loadGameCallback(int result, const char* errorMessage, rc_client_t*, void* userdata)
{
    if (!userdata)
        return;
    static_cast<RAGameLoader*>(userdata)->handleLoadResponse(result, errorMessage);
}

void RAGameLoader::handleLoadResponse(int result, const char* errorMessage)
{
    // An abandoned load whose answer was already on its way ends here without a word.
    if (!m_pendingLoad.exchange(nullptr))
        return;
    if (result != RC_OK) {
        const QString message = QString::fromUtf8(errorMessage ? errorMessage : rc_error_str(result));
        emit onLoadCompleted(false, 0, message);
        return;
    }
    if (const rc_client_game_t* game = rc_client_get_game_info(m_client)) {
        emit onLoadCompleted(true, game->id, QString());
        return;
    }
    emit onLoadCompleted(true, 0, QStringLiteral("Load OK, but game info not fully available (unidentified?)."));
}

void RAGameLoader::abortLoad()
{
    rc_client_async_handle_t* handle = m_pendingLoad.exchange(nullptr);
    if (handle && handle != startingMarker() && m_client)
        rc_client_abort_async(m_client, handle);
}
