#pragma once

// Enciphers the game database's SQL text into the resource layout the program reads: Base64 of a 16-byte IV
// followed by AES-128-CBC ciphertext (PKCS#7 padding), the key being 16 bytes of PBKDF2-HMAC-SHA256 with 100000
// iterations. Header-only so that the build tool, tests and benchmarks share one implementation.

#include <QByteArray>
#include <QString>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace dbpack {

inline constexpr int kKeyIterations = 100000;
inline constexpr int kKeyLength = 16;
inline constexpr int kIvLength = 16;

// Must match the composition in VGDB.cpp.
inline QByteArray composePassphrase(const QString& secret, const QString& buildNumber)
{
    QByteArray bytes = QStringLiteral("vistrel-gamedb:%1:%2").arg(secret, buildNumber).toUtf8();
    const qsizetype zero = bytes.indexOf('\0');
    if (zero >= 0) {
        bytes.truncate(zero);
    }
    return bytes;
}

inline QByteArray composeSalt(int major, int minor, int patch, const QString& buildNumber)
{
    return QStringLiteral("V%1.%2.%3.%4").arg(major).arg(minor).arg(patch).arg(buildNumber).toUtf8();
}

// Returns the Base64 text, or empty with *error set. The IV is a keyed digest of the plaintext, so the same input
// always gives the same resource (reproducible builds) while different texts never share an IV.
inline QByteArray encrypt(const QByteArray& plaintext, const QByteArray& passphrase, const QByteArray& salt,
                          QString* error = nullptr)
{
    auto fail = [error](const char* text) {
        if (error) {
            *error = QString::fromLatin1(text);
        }
        return QByteArray();
    };

    unsigned char key[kKeyLength];
    if (PKCS5_PBKDF2_HMAC(passphrase.constData(), static_cast<int>(passphrase.size()),
                          reinterpret_cast<const unsigned char*>(salt.constData()), static_cast<int>(salt.size()),
                          kKeyIterations, EVP_sha256(), kKeyLength, key) != 1) {
        return fail("key derivation failed");
    }

    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestLength = 0;
    if (!HMAC(EVP_sha256(), key, kKeyLength, reinterpret_cast<const unsigned char*>(plaintext.constData()),
              static_cast<size_t>(plaintext.size()), digest, &digestLength)) {
        OPENSSL_cleanse(key, sizeof(key));
        return fail("IV derivation failed");
    }
    const QByteArray iv(reinterpret_cast<const char*>(digest), kIvLength);

    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    if (!context) {
        OPENSSL_cleanse(key, sizeof(key));
        return fail("no cipher context");
    }
    QByteArray out(plaintext.size() + 2 * kIvLength, '\0');
    int length = 0;
    int finalLength = 0;
    const bool ok =
        EVP_EncryptInit_ex(context, EVP_aes_128_cbc(), nullptr, key,
                           reinterpret_cast<const unsigned char*>(iv.constData())) == 1 &&
        EVP_EncryptUpdate(context, reinterpret_cast<unsigned char*>(out.data()), &length,
                          reinterpret_cast<const unsigned char*>(plaintext.constData()),
                          static_cast<int>(plaintext.size())) == 1 &&
        EVP_EncryptFinal_ex(context, reinterpret_cast<unsigned char*>(out.data()) + length, &finalLength) == 1;
    EVP_CIPHER_CTX_free(context);
    OPENSSL_cleanse(key, sizeof(key));
    if (!ok) {
        return fail("encryption failed");
    }
    out.truncate(length + finalLength);
    return (iv + out).toBase64();
}

} // namespace dbpack
