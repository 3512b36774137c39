#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <array>

// AES-256-CBC cipher of the archive, the vault and exported saves. A blob is a random 16-byte IV followed by the
// PKCS#7-padded ciphertext; the key is PBKDF2-HMAC-SHA256 (10000 iterations) of the passphrase, salted with the
// reader's serial number, so a blob opens only through a reader with the same serial. Safe to call from any thread:
// each call derives its own key and uses its own cipher context.
class Encryptor : public QObject
{
    Q_OBJECT

public:
    static constexpr int keyLength = 32;
    static constexpr int ivLength = 16;
    static constexpr int iterations = 10000;

    using Key = std::array<unsigned char, keyLength>;

    static Encryptor* instance();

    // The passphrase used when SettingsKeys::ARCHIVE_PASSPHRASE holds none; blobs already written depend on it.
    static QString defaultPassphrase();

    QByteArray encrypt(const QByteArray& data, const QString& salt) const;
    QByteArray decrypt(const QByteArray& data, const QString& salt) const;
    // False when no key could be derived; the cipher then refuses to run rather than use a weak key.
    bool deriveKey(const QString& salt, Key& key) const;

private:
    Encryptor();
    QString buildPassphrase() const;

    QString prefix;
    QString suffix;
};
