#pragma once

#include "services/VersionProperties.h"

#include <QByteArray>
#include <QLocale>
#include <QString>

#include <cstddef>
#include <cstdint>

class QThread;

class QFile;

namespace util {

// CRC-32/MPEG-2 (poly 0x04C11DB7, init 0xFFFFFFFF, no reflection, no final XOR), as the reader protocols use it.
uint32_t crc32(const char* data, size_t length);

// Logs a critical line and yields false when the caller is not on `expected`; the caller decides what to skip.
bool checkThreadAffinity(QThread* expected, const char* file, int line, const char* function);

// Language numbers are libretro's retro_language values.
QLocale languageToLocale(unsigned language);
int localeToLanguage(const QLocale& locale);
QString languageCode(int language);

int bcdToDecimal(uint8_t value);
int decimalToBcd(uint8_t value);

QString getArchiveExtension();
QString getLibraryExtension();
QString getPlatformName();
QString getReleaseChannel();
VersionProperties::Version getAppVersionNumber();
QString getAppVersion();

// Organisation name, domain and application name: settings and data folders are found through them, so every entry
// point sets the same three before the settings store is first used.
void setApplicationIdentity();

// Reads a user-given file whole when it is a regular file of at most maxBytes; a FIFO, a device or a larger file is
// refused before a byte is read, so the call never blocks on the file or grows without bound. On refusal `data` is
// empty and `error` says why.
// Opens `file` (its file name set) for reading only if it is a regular file, judged on what was opened without
// blocking, so a FIFO or device swapped in after any earlier check can neither stall the open nor the reads.
bool openRegularFile(QFile& file, QString& error);
bool readRegularFile(const QString& path, qint64 maxBytes, QByteArray& data, QString& error);

} // namespace util

// Opens a method of a QObject that may only run on the object's thread: elsewhere it logs where it was called from
// and yields false, and the method returns without touching anything.
#define VISTREL_ON_THREAD(name) ::util::checkThreadAffinity(thread(), __FILE__, __LINE__, name)
