#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

// Deciphers a blob with the openssl command line, independently of the program's own cipher code: PBKDF2 key from
// `openssl kdf`, then `openssl enc -d`. Returns an empty array when openssl refuses (wrong key, bad padding).
// scripts/install-deps.sh installs it, so a test fails (never skips) without it.
namespace opensslcli {

inline bool available()
{
    QProcess process;
    process.start(QStringLiteral("openssl"), {QStringLiteral("version")});
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

inline QByteArray deriveKeyHex(const QString& passphrase, const QString& salt)
{
    QProcess kdf;
    kdf.start(QStringLiteral("openssl"),
              {QStringLiteral("kdf"), QStringLiteral("-keylen"), QStringLiteral("32"), QStringLiteral("-kdfopt"),
               QStringLiteral("digest:SHA256"), QStringLiteral("-kdfopt"), QStringLiteral("pass:") + passphrase,
               QStringLiteral("-kdfopt"), QStringLiteral("salt:") + salt, QStringLiteral("-kdfopt"),
               QStringLiteral("iter:10000"), QStringLiteral("PBKDF2")});
    if (!kdf.waitForFinished(60000) || kdf.exitCode() != 0)
        return {};
    return kdf.readAllStandardOutput().trimmed().replace(':', QByteArray());
}

inline QByteArray decrypt(const QByteArray& blob, const QString& passphrase, const QString& salt)
{
    const QByteArray keyHex = deriveKeyHex(passphrase, salt);
    if (keyHex.size() != 64 || blob.size() < 16)
        return {};
    QProcess enc;
    enc.start(QStringLiteral("openssl"),
              {QStringLiteral("enc"), QStringLiteral("-d"), QStringLiteral("-aes-256-cbc"), QStringLiteral("-K"),
               QString::fromLatin1(keyHex), QStringLiteral("-iv"), QString::fromLatin1(blob.left(16).toHex())});
    if (!enc.waitForStarted(60000))
        return {};
    enc.write(blob.mid(16));
    enc.closeWriteChannel();
    if (!enc.waitForFinished(60000) || enc.exitStatus() != QProcess::NormalExit || enc.exitCode() != 0)
        return {};
    return enc.readAllStandardOutput();
}

} // namespace opensslcli
