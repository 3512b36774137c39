#pragma once

#include <QProcess>
#include <QString>

// An X server of the test's own, for a test that ends a display under the program. Tests run in a network namespace
// of their own, where the display numbers' abstract sockets all look free: an X server left to choose its number
// there takes the shared display's and unlinks that display's socket file, cutting every later test off. This one
// takes a number whose socket and lock files do not exist, and the lock file keeps every other server off it.
class OwnXServer
{
public:
    // A display name no X server of this machine serves, from `first` upwards: neither its socket file nor its lock
    // file exists.
    static QString unusedDisplayName(int first = 4711);

    OwnXServer() = default;
    ~OwnXServer();
    OwnXServer(const OwnXServer&) = delete;
    OwnXServer& operator=(const OwnXServer&) = delete;

    // False when no server started within the time; name() is then empty.
    bool start(int timeoutMs = 20000);
    QString name() const { return m_name; }
    // Ends the server as a closed session does (SIGTERM) and waits for it.
    bool terminate(int timeoutMs = 10000);

private:
    QProcess m_process;
    QString m_name;
};
