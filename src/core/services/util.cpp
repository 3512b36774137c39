/*
 * Helpers for checksums, thread checks, language numbers, BCD values, fixed build names and
 * bounded file reads. They keep no state of their own; setApplicationIdentity alone writes to the
 * process-wide application object. File reading has two layers: readRegularFile lets
 * openRegularFile open and judge the file, then enforces the size limit itself.
 */
#include "services/util.h"

#include "services/BuildInfo.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace util {

// Works bit by bit, without a table. A length of 0 returns the start value 0xFFFFFFFF and reads
// nothing.
uint32_t crc32(const char* data, size_t length)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < length; ++i) {
        crc ^= uint32_t(uint8_t(data[i])) << 24;
        for (int bit = 0; bit < 8; ++bit) {
            const bool top = crc & 0x80000000u;
            crc <<= 1;
            if (top)
                crc ^= 0x04C11DB7u;
        }
    }
    return crc;
}

bool checkThreadAffinity(QThread* expected, const char* file, int line, const char* function)
{
    QThread* current = QThread::currentThread();
    if (expected == current)
        return true;
    qCritical() << "Thread affinity violation in" << file << "at line" << line << "in" << function << ":"
                << "Function called from wrong thread!"
                << "Expected:" << expected << "Actual:" << current;
    return false;
}

// Numbers without a case give English. 7 and 8 share one locale, as do 11 and 12, so that
// distinction is lost here.
QLocale languageToLocale(unsigned language)
{
    switch (language) {
    case 0:
        return QLocale(QStringLiteral("en"));
    case 1:
        return QLocale(QStringLiteral("ja"));
    case 2:
        return QLocale(QStringLiteral("fr"));
    case 3:
        return QLocale(QStringLiteral("es"));
    case 4:
        return QLocale(QStringLiteral("de"));
    case 5:
        return QLocale(QStringLiteral("it"));
    case 6:
        return QLocale(QStringLiteral("nl"));
    case 7:
    case 8:
        return QLocale(QLocale::Portuguese);
    case 10:
        return QLocale(QStringLiteral("ko"));
    case 11:
    case 12:
        return QLocale(QLocale::Chinese);
    case 17:
        return QLocale(QStringLiteral("el"));
    case 36:
        return QLocale(QStringLiteral("ro"));
    default:
        return QLocale(QStringLiteral("en"));
    }
}

// Not an exact inverse: 7 comes back as 8 and 11 as 12, and a language outside the list becomes 0.
int localeToLanguage(const QLocale& locale)
{
    switch (locale.language()) {
    case QLocale::Japanese:
        return 1;
    case QLocale::French:
        return 2;
    case QLocale::Spanish:
        return 3;
    case QLocale::German:
        return 4;
    case QLocale::Italian:
        return 5;
    case QLocale::Dutch:
        return 6;
    case QLocale::Portuguese:
        return 8;
    case QLocale::Korean:
        return 10;
    case QLocale::Chinese:
        return 12;
    case QLocale::Greek:
        return 17;
    case QLocale::Romanian:
        return 36;
    default:
        return 0;
    }
}

QString languageCode(int language)
{
    if (language < 0)
        return QStringLiteral("en");
    // The locale name starts with the language, so 1 gives ja_JP and then ja.
    return languageToLocale(unsigned(language)).name().left(2);
}

int bcdToDecimal(uint8_t value)
{
    // 0x59 gives 5 * 10 + 9 = 59. The nibbles are not checked to be decimal digits: 0x1A gives 20.
    return (value >> 4) * 10 + (value & 0x0F);
}

int decimalToBcd(uint8_t value)
{
    // Gives BCD for 0 to 99: 59 becomes 0x59, while 100 would put 10 in the upper nibble.
    return ((value / 10) << 4) | (value % 10);
}

QString getArchiveExtension()
{
    return QStringLiteral(".cvae");
}

QString getLibraryExtension()
{
    return QStringLiteral(".so");
}

QString getPlatformName()
{
    return QStringLiteral("linux");
}

QString getReleaseChannel()
{
    return QStringLiteral("nightly");
}

VersionProperties::Version getAppVersionNumber()
{
    return VersionProperties::Version(VersionProperties::Application, buildinfo::versionMajor, buildinfo::versionMinor,
                                      buildinfo::versionPatch);
}

QString getAppVersion()
{
    return getAppVersionNumber().toString();
}

void setApplicationIdentity()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Corvane"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("corvane.com"));
    QCoreApplication::setApplicationName(QStringLiteral("Vistrel"));
}

bool openRegularFile(QFile& file, QString& error)
{
    // O_NONBLOCK lets the open of a FIFO without a writer return at once, and O_NOCTTY keeps a
    // terminal from becoming the controlling one.
    const int fd = ::open(QFile::encodeName(file.fileName()).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    struct stat info
    {
    };
    // fstat looks at the open descriptor, not the path, so replacing the path afterwards cannot
    // change the answer.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        error = QStringLiteral("not a regular file");
        return false;
    }
    // Once this succeeds the QFile owns the descriptor and closes it; until then each failure path
    // closes it here.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        error = file.errorString();
        return false;
    }
    return true;
}

bool readRegularFile(const QString& path, qint64 maxBytes, QByteArray& data, QString& error)
{
    constexpr qint64 ReadChunkSize = 1024 * 1024;
    data.clear();
    QFile file(path);
    if (!openRegularFile(file, error))
        return false;
    if (file.size() > maxBytes) {
        error = QStringLiteral("%1 bytes, more than the %2 allowed").arg(file.size()).arg(maxBytes);
        return false;
    }
    // In chunks up to the end, so that a file that grew after the size check is still caught by the bound.
    data.reserve(static_cast<qsizetype>(file.size()));
    for (QByteArray chunk = file.read(ReadChunkSize); !chunk.isEmpty(); chunk = file.read(ReadChunkSize)) {
        data += chunk;
        // The limit is inclusive, and data can pass it by at most one chunk before it is dropped.
        if (data.size() > maxBytes) {
            data.clear();
            error = QStringLiteral("more than the %1 bytes allowed").arg(maxBytes);
            return false;
        }
    }
    // read gives an empty array both at the end and on failure, so the error state has to tell the
    // two apart.
    if (file.error() != QFileDevice::NoError) {
        data.clear();
        error = file.errorString();
        return false;
    }
    return true;
}

} // namespace util
