/*
 * Turns an enciphered firmware image back into plain bytes with OpenSSL. The hexadecimal master
 * secret and the label come from the settings or the build, and two HMAC runs over the serial
 * number turn them into the AES key and the starting counter block. Secrets live in holders that
 * wipe themselves, so an early return needs no cleanup of its own. An empty result means failure,
 * and the caller has to check the content itself, because the cipher mode cannot detect a wrong
 * key.
 */
#include "update/UpdateDownloadDecryptor.h"

#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"

#include <QDebug>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <climits>
#include <memory>

// Set by the build (cache variables, empty by default): a real build needs the maker's values.
#ifndef VISTREL_FIRMWARE_MASTER_SECRET
#define VISTREL_FIRMWARE_MASTER_SECRET ""
#endif
#ifndef VISTREL_FIRMWARE_KEY_LABEL
#define VISTREL_FIRMWARE_KEY_LABEL ""
#endif

namespace {

constexpr int blockBytes = 16;
// Counted twice: as characters of the text and as bytes of its UTF-8 form, so a label with a
// non-ASCII character does not pass.
constexpr int labelLength = 6;

// Bytes of key material, wiped when they go out of scope on every path.
class SecretBytes
{
public:
    SecretBytes() = default;
    // QByteArray shares its buffer between copies. Detaching makes this object the sole owner, so
    // the later wipe reaches the buffer that was really used.
    explicit SecretBytes(QByteArray bytes) : m_bytes(std::move(bytes)) { m_bytes.detach(); }
    ~SecretBytes() { wipe(); }
    SecretBytes(const SecretBytes&) = delete;
    SecretBytes& operator=(const SecretBytes&) = delete;

    // May run early and again from the destructor: clear() leaves the array empty, and the second
    // call then skips the cleansing.
    void wipe()
    {
        if (!m_bytes.isEmpty())
            OPENSSL_cleanse(m_bytes.data(), static_cast<size_t>(m_bytes.size()));
        m_bytes.clear();
    }
    const QByteArray& bytes() const { return m_bytes; }
    // Do not keep a copy of this array: it would share the buffer, and wipe() would then detach
    // and cleanse a fresh one instead.
    QByteArray& bytes() { return m_bytes; }

private:
    QByteArray m_bytes;
};

// Fixed-size counterpart for derived values. OPENSSL_cleanse is used because a compiler may drop a
// plain memset on memory that is about to die.
template <size_t N> struct WipedBuffer
{
    unsigned char data[N] = {};
    ~WipedBuffer() { OPENSSL_cleanse(data, N); }
};

// QByteArray::fromHex skips characters that are not hexadecimal, so a mistyped secret would
// quietly become a different key. "0aF3" passes and gives two bytes; "0a1" fails for its odd
// length.
bool isHexText(const QString& text)
{
    if (text.isEmpty() || text.size() % 2 != 0)
        return false;
    for (const QChar ch : text) {
        if (!((ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) ||
              (ch >= QLatin1Char('a') && ch <= QLatin1Char('f')) || (ch >= QLatin1Char('A') && ch <= QLatin1Char('F'))))
            return false;
    }
    return true;
}

// The master secret and the label: the settings when set, else the build's values. Empty when either is unusable.
bool loadKeyMaterial(SecretBytes& secret, SecretBytes& label)
{
    SettingsStore* settings = SettingsStore::instance();
    QString secretText =
        settings->getString(SettingsKeys::FIRMWARE_MASTER_SECRET, QString::fromLatin1(VISTREL_FIRMWARE_MASTER_SECRET));
    QString labelText =
        settings->getString(SettingsKeys::FIRMWARE_LABEL_SECRET, QString::fromLatin1(VISTREL_FIRMWARE_KEY_LABEL));
    // Both texts are judged before either output is filled.
    const bool usable = isHexText(secretText) && labelText.size() == labelLength;
    if (usable) {
        secret.bytes() = QByteArray::fromHex(secretText.toLatin1());
        label.bytes() = labelText.toUtf8();
    }
    // The texts are copies of what the settings hold; wipe ours at least.
    if (!secretText.isEmpty())
        OPENSSL_cleanse(secretText.data(), static_cast<size_t>(secretText.size()) * sizeof(QChar));
    if (!labelText.isEmpty())
        OPENSSL_cleanse(labelText.data(), static_cast<size_t>(labelText.size()) * sizeof(QChar));
    // Six characters can be more than six bytes: "abcdé1" takes seven in UTF-8 and is refused
    // here, after the outputs were filled. Callers must go by the result, not by the outputs.
    return usable && label.bytes().size() == labelLength;
}

// Writes the first 16 of the 32 HMAC-SHA256 bytes to out, which must have room for them; on
// failure out is left untouched.
bool hmacPrefix(const SecretBytes& secret, const QByteArray& message, unsigned char* out)
{
    WipedBuffer<EVP_MAX_MD_SIZE> digest;
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), secret.bytes().constData(), static_cast<int>(secret.bytes().size()),
              reinterpret_cast<const unsigned char*>(message.constData()), static_cast<size_t>(message.size()),
              digest.data, &length) ||
        length < blockBytes)
        return false;
    std::copy(digest.data, digest.data + blockBytes, out);
    return true;
}

} // namespace

bool UpdateDownloadDecryptor::hasKeyMaterial()
{
    SecretBytes secret;
    SecretBytes label;
    return loadKeyMaterial(secret, label);
}

QByteArray UpdateDownloadDecryptor::decrypt(const QByteArray& data, const QString& serialNumber)
{
    if (data.isEmpty() || serialNumber.isEmpty()) {
        qCritical() << "UpdateDownloadDecryptor::decrypt - empty input";
        return {};
    }
    SecretBytes secret;
    SecretBytes label;
    if (!loadKeyMaterial(secret, label)) {
        qCritical() << "UpdateDownloadDecryptor::decrypt - no firmware key material: configure the build with "
                       "VISTREL_FIRMWARE_MASTER_SECRET (hexadecimal) and VISTREL_FIRMWARE_KEY_LABEL (six characters)";
        return {};
    }
    // EVP_DecryptUpdate takes its length as an int, and this limit also leaves room for the 32
    // spare bytes added below.
    if (data.size() > INT_MAX - 2 * blockBytes) {
        qCritical() << "UpdateDownloadDecryptor::decrypt - decryption failed";
        return {};
    }

    WipedBuffer<blockBytes> key;
    WipedBuffer<blockBytes> counter;
    {
        // For serial "R1" and label "abcdef" the key comes from "R1" and the counter block from
        // "R1abcdef". The block scope wipes the joined text as soon as both are derived.
        const QByteArray serial = serialNumber.toUtf8();
        SecretBytes labelled(serial + label.bytes());
        const bool derived = hmacPrefix(secret, serial, key.data) && hmacPrefix(secret, labelled.bytes(), counter.data);
        // Wiped before the result is looked at, so the failure path is covered too.
        secret.wipe();
        label.wipe();
        if (!derived) {
            qCritical() << "UpdateDownloadDecryptor::decrypt - failed to init decryption";
            return {};
        }
    }

    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                  &EVP_CIPHER_CTX_free);
    if (!context) {
        qCritical() << "UpdateDownloadDecryptor::decrypt - failed to create cipher context";
        return {};
    }
    if (EVP_DecryptInit_ex(context.get(), EVP_aes_128_ctr(), nullptr, key.data, counter.data) != 1) {
        qCritical() << "UpdateDownloadDecryptor::decrypt - failed to init decryption";
        return {};
    }
    // The spare two blocks are headroom for the cipher calls. A 1000-byte image gets a 1032-byte
    // buffer, and the resize below cuts it to the 1000 bytes written, since CTR adds no padding.
    QByteArray plain(data.size() + 2 * blockBytes, Qt::Uninitialized);
    auto* out = reinterpret_cast<unsigned char*>(plain.data());
    int written = 0;
    if (EVP_DecryptUpdate(context.get(), out, &written, reinterpret_cast<const unsigned char*>(data.constData()),
                          static_cast<int>(data.size())) != 1) {
        qCritical() << "UpdateDownloadDecryptor::decrypt - decryption failed";
        return {};
    }
    int finished = 0;
    if (EVP_DecryptFinal_ex(context.get(), out + written, &finished) != 1) {
        qCritical() << "UpdateDownloadDecryptor::decrypt - finalization failed";
        return {};
    }
    plain.resize(written + finished);
    qInfo() << "UpdateDownloadDecryptor::decrypt - decrypted" << plain.size() << "bytes";
    return plain;
}
