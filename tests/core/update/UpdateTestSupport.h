/*
 * Captures log output and drives the openssl command line, so that tests can check what was logged
 * and build cipher images and certificates by a second route. LogCapture puts itself in front of
 * the installed Qt message handler for its lifetime and keeps a copy of the messages under a
 * mutex. In opensslcli, run() starts the process and the other helpers build on it:
 * encipherImage() derives key and counter through hmacPrefixHex(), while makeCertificates() writes
 * its configuration with writeText() and then chains three runs through files in one folder.
 * Failure comes back as an empty result or false.
 */
#pragma once

#include <QByteArray>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>
#include <QString>
#include <QStringList>

// Every line the program logs, from any thread, kept while the capture lives (and still passed on).
class LogCapture
{
public:
    LogCapture()
    {
        // The instance is set before the handler goes in, because a message may arrive from
        // another thread at once and handle() drops what comes while s_instance is null.
        s_instance = this;
        m_previous = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture()
    {
        // Reverse order of the constructor: the earlier handler is back in place before the
        // instance pointer is cleared.
        qInstallMessageHandler(m_previous);
        s_instance = nullptr;
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QStringList lines() const
    {
        QMutexLocker locker(&m_mutex);
        return m_lines;
    }
    QString text() const { return lines().join(QLatin1Char('\n')); }
    bool contains(const QString& fragment) const { return text().contains(fragment); }
    void clear()
    {
        QMutexLocker locker(&m_mutex);
        m_lines.clear();
    }

private:
    // Static because Qt takes a plain function pointer; it finds its object through s_instance. It
    // runs on the thread that logs, hence the lock around the append.
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        LogCapture* capture = s_instance;
        if (!capture)
            return;
        {
            QMutexLocker locker(&capture->m_mutex);
            capture->m_lines.append(message);
        }
        // Called after the lock is released, so a slow earlier handler does not hold up other
        // threads that log or read.
        if (capture->m_previous)
            capture->m_previous(type, context, message);
    }

    // A single pointer, so only one capture may live at a time.
    static inline LogCapture* s_instance = nullptr;
    mutable QMutex m_mutex;
    QStringList m_lines;
    QtMessageHandler m_previous = nullptr;
};

// The openssl command line, independent of the program's cipher and TLS code. scripts/install-deps.sh installs it,
// so a test fails (never skips) without it.
namespace opensslcli {

// Runs openssl to its end with input on standard input and returns its standard output. Empty
// means failure, but also a successful run that printed nothing, so callers must know which to
// expect. Starting and finishing may take up to 60 seconds each.
inline QByteArray run(const QStringList& arguments, const QByteArray& input = QByteArray(),
                      const QString& folder = QString())
{
    QProcess process;
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    process.start(QStringLiteral("openssl"), arguments);
    if (!process.waitForStarted(60000))
        return {};
    process.write(input);
    // Closing the channel gives openssl the end of file it reads up to; without it a command that
    // reads standard input would wait until the timeout.
    process.closeWriteChannel();
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning().noquote() << "openssl" << arguments.join(QLatin1Char(' '))
                             << "failed:" << process.readAllStandardError();
        return {};
    }
    return process.readAllStandardOutput();
}

// The first 16 bytes of HMAC-SHA256 over message keyed with the hex secret, as hex.
inline QString hmacPrefixHex(const QString& secretHex, const QByteArray& message)
{
    const QByteArray digest =
        run({QStringLiteral("dgst"), QStringLiteral("-sha256"), QStringLiteral("-mac"), QStringLiteral("HMAC"),
             QStringLiteral("-macopt"), QStringLiteral("hexkey:") + secretHex, QStringLiteral("-binary")},
            message);
    // The size check catches a failed run, which yields no bytes. The 16 bytes kept become 32 hex
    // digits.
    return digest.size() == 32 ? QString::fromLatin1(digest.left(16).toHex()) : QString();
}

// The image as the update service enciphers it for the reader with this serial number.
inline QByteArray encipherImage(const QByteArray& image, const QString& serial, const QString& secretHex,
                                const QString& label)
{
    // AES-128 takes a 16-byte key and CTR mode a 16-byte starting counter, so both prefixes fit as
    // they are. CTR adds no padding: a 20-byte image gives 20 bytes.
    const QString key = hmacPrefixHex(secretHex, serial.toUtf8());
    const QString counter = hmacPrefixHex(secretHex, serial.toUtf8() + label.toUtf8());
    if (key.isEmpty() || counter.isEmpty())
        return {};
    return run({QStringLiteral("enc"), QStringLiteral("-aes-128-ctr"), QStringLiteral("-K"), key, QStringLiteral("-iv"),
                counter},
               image);
}

inline bool writeText(const QString& path, const QByteArray& text)
{
    // Replaces an existing file; a short write counts as failure.
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

// A throwaway certificate authority and a server certificate for 127.0.0.1 signed by it, made in folder:
// "ca.pem", "server.pem" and "server.key". False when openssl refused.
inline bool makeCertificates(const QString& folder)
{
    const QDir dir(folder);
    if (!writeText(dir.filePath(QStringLiteral("ca.cnf")),
                   "[req]\ndistinguished_name = dn\nx509_extensions = ext\nprompt = no\n[dn]\nCN = Loopback Test CA\n"
                   "[ext]\nbasicConstraints = critical,CA:TRUE\nkeyUsage = critical,keyCertSign,cRLSign\n"
                   "subjectKeyIdentifier = hash\n") ||
        !writeText(dir.filePath(QStringLiteral("server.cnf")),
                   "[req]\ndistinguished_name = dn\nprompt = no\n[dn]\nCN = 127.0.0.1\n") ||
        !writeText(dir.filePath(QStringLiteral("server.ext")),
                   "basicConstraints = CA:FALSE\nkeyUsage = critical,digitalSignature\n"
                   "extendedKeyUsage = serverAuth\nsubjectAltName = IP:127.0.0.1,DNS:localhost\n"))
        return false;
    // Shared by both key requests. The -nodes option leaves the private keys unencrypted, so
    // openssl asks for no passphrase.
    const QStringList ecKey{QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                            QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
    // Success shows as the files: openssl writes nothing to standard output here.
    run(QStringList{QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-config"), QStringLiteral("ca.cnf"),
                    QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-keyout"), QStringLiteral("ca.key"),
                    QStringLiteral("-out"), QStringLiteral("ca.pem")} +
            ecKey,
        {}, folder);
    run(QStringList{QStringLiteral("req"), QStringLiteral("-new"), QStringLiteral("-config"),
                    QStringLiteral("server.cnf"), QStringLiteral("-keyout"), QStringLiteral("server.key"),
                    QStringLiteral("-out"), QStringLiteral("server.csr")} +
            ecKey,
        {}, folder);
    // Needs ca.pem, ca.key and server.csr from the two runs before. The request carries no
    // extensions, so the address the client checks comes from server.ext.
    run({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), QStringLiteral("server.csr"),
         QStringLiteral("-CA"), QStringLiteral("ca.pem"), QStringLiteral("-CAkey"), QStringLiteral("ca.key"),
         QStringLiteral("-set_serial"), QStringLiteral("1"), QStringLiteral("-days"), QStringLiteral("2"),
         QStringLiteral("-extfile"), QStringLiteral("server.ext"), QStringLiteral("-out"),
         QStringLiteral("server.pem")},
        {}, folder);
    // Checks existence alone, so folder should not already hold files of these names.
    return QFile::exists(dir.filePath(QStringLiteral("ca.pem"))) &&
           QFile::exists(dir.filePath(QStringLiteral("server.pem"))) &&
           QFile::exists(dir.filePath(QStringLiteral("server.key")));
}

} // namespace opensslcli
