#pragma once

#include <QByteArray>
#include <QString>

// Deciphers a firmware image as the update service enciphers it for one reader: AES-128-CTR over the whole body,
// key and initial counter block derived from the reader's serial number with HMAC-SHA256 under the master secret.
// Keeps no state; safe on any thread.
class UpdateDownloadDecryptor
{
public:
    // The deciphered bytes, or an empty array on any failure (logged).
    static QByteArray decrypt(const QByteArray& data, const QString& serialNumber);
    // Whether the settings or the build hold usable key material: without it no image can be deciphered.
    static bool hasKeyMaterial();
};
