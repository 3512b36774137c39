/*
 * Encrypts and decrypts byte arrays with keys derived on the spot from a passphrase and the
 * caller's salt. Both directions take the same path: size checks, deriveKey, a new OpenSSL
 * context, then the cipher passes into an oversized buffer that is trimmed at the end. Failures
 * come back as an empty array, with no exception. The salt must be the same string in both
 * directions, since it helps decide the key.
 */
#include "device/Encryptor.h"

#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"

#include <QtDebug>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <climits>
#include <memory>

namespace {

QString passphraseTemplate()
{
    return QStringLiteral("%1::%2");
}

QString passphrasePrefix()
{
    return QStringLiteral("Corvane-Vistrel");
}

QString passphraseSuffix()
{
    return QStringLiteral("cartridge-archive-v1");
}

// Wipes a key or password buffer when it goes out of scope, so no return path leaves key material behind.
template <typename Buffer> struct ScopedCleanse
{
    // Declare the guard after its buffer, so that the wipe runs before the buffer is freed. A
    // guarded QByteArray must not be shared: data() would detach it and only the copy would be
    // wiped.
    Buffer& buffer;
    ~ScopedCleanse() { OPENSSL_cleanse(buffer.data(), static_cast<size_t>(buffer.size())); }
};

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

} // namespace

Encryptor* Encryptor::instance()
{
    static Encryptor encryptor;
    return &encryptor;
}

Encryptor::Encryptor() : QObject(nullptr), prefix(passphrasePrefix()), suffix(passphraseSuffix())
{
}

QString Encryptor::defaultPassphrase()
{
    return passphraseTemplate().arg(passphrasePrefix()).arg(passphraseSuffix());
}

QString Encryptor::buildPassphrase() const
{
    const QString builtIn = passphraseTemplate().arg(prefix).arg(suffix);
    // The setting is asked for on every derivation; nothing is cached here.
    return SettingsStore::instance()->getString(SettingsKeys::ARCHIVE_PASSPHRASE, builtIn);
}

bool Encryptor::deriveKey(const QString& salt, Key& key) const
{
    key.fill(0);
    QByteArray password = buildPassphrase().toUtf8();
    ScopedCleanse<QByteArray> passwordGuard{password};
    const QByteArray saltBytes = salt.toUtf8();

    if (password.isEmpty()) {
        qCritical() << "Key derivation failed: no passphrase is set";
        return false;
    }
    // Digest, iteration count and key length all shape the key, so changing one of them makes
    // existing blobs undecryptable.
    if (PKCS5_PBKDF2_HMAC(password.constData(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(saltBytes.constData()),
                          static_cast<int>(saltBytes.size()), iterations, EVP_sha256(), keyLength, key.data()) != 1) {
        OPENSSL_cleanse(key.data(), key.size());
        qCritical() << "Key derivation failed: PKCS5_PBKDF2_HMAC error";
        return false;
    }
    return true;
}

QByteArray Encryptor::encrypt(const QByteArray& data, const QString& salt) const
{
    if (data.isEmpty())
        return {};
    // Keeps the size plus the 48 spare bytes below within int, the length type of the EVP calls.
    if (data.size() > INT_MAX - 2 * ivLength - 16) {
        qCritical() << "Encryption failed: data too large";
        return {};
    }

    Key key;
    ScopedCleanse<Key> keyGuard{key};
    if (!deriveKey(salt, key))
        return {};

    unsigned char iv[ivLength] = {};
    // A new IV per call makes equal inputs give different blobs, so blobs cannot be compared to
    // find equal data.
    if (RAND_bytes(iv, ivLength) != 1) {
        qCritical() << "Encryption failed: RAND_bytes() error";
        return {};
    }

    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context || EVP_EncryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv) != 1) {
        qCritical() << "Encryption failed: cipher context creation error";
        return {};
    }

    // Room for the 16-byte IV, up to 16 bytes of padding and some slack. 100 bytes of data become
    // 112 of ciphertext and a 128-byte blob; 32 bytes gain a whole padding block and become 64.
    QByteArray out(data.size() + 48, '\0');
    auto* cipher = reinterpret_cast<unsigned char*>(out.data()) + ivLength;
    int updateLength = 0;
    int finalLength = 0;
    if (EVP_EncryptUpdate(context.get(), cipher, &updateLength,
                          reinterpret_cast<const unsigned char*>(data.constData()),
                          static_cast<int>(data.size())) != 1 ||
        EVP_EncryptFinal_ex(context.get(), cipher + updateLength, &finalLength) != 1) {
        qCritical() << "Encryption failed: EVP_Encrypt error";
        return {};
    }

    std::copy(iv, iv + ivLength, out.data());
    out.resize(ivLength + updateLength + finalLength);
    return out;
}

QByteArray Encryptor::decrypt(const QByteArray& data, const QString& salt) const
{
    // Too short to hold an IV. A blob of exactly 16 bytes passes here but has no ciphertext, so
    // the final step rejects it.
    if (data.size() < ivLength)
        return {};
    if (data.size() > INT_MAX - 32) {
        qCritical() << "Decryption failed: data too large";
        return {};
    }

    Key key;
    ScopedCleanse<Key> keyGuard{key};
    if (!deriveKey(salt, key))
        return {};

    const auto* iv = reinterpret_cast<const unsigned char*>(data.constData());
    const auto* cipher = iv + ivLength;
    const int cipherLength = static_cast<int>(data.size()) - ivLength;

    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context || EVP_DecryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv) != 1) {
        qCritical() << "Decryption failed: cipher context creation error";
        return {};
    }

    // EVP_DecryptUpdate may need up to a block more than its input. For a 128-byte blob,
    // cipherLength is 112; the update yields 96 bytes, holding back the last block, and the final
    // step adds 4, giving 100.
    QByteArray out(cipherLength + 32, '\0');
    auto* plain = reinterpret_cast<unsigned char*>(out.data());
    int updateLength = 0;
    int finalLength = 0;
    if (EVP_DecryptUpdate(context.get(), plain, &updateLength, cipher, cipherLength) != 1 ||
        EVP_DecryptFinal_ex(context.get(), plain + updateLength, &finalLength) != 1) {
        // Whatever was deciphered under a wrong key or from a damaged blob must not linger either.
        OPENSSL_cleanse(out.data(), static_cast<size_t>(out.size()));
        qCritical() << "Decryption failed: EVP_Decrypt error";
        return {};
    }

    out.resize(updateLength + finalLength);
    return out;
}
