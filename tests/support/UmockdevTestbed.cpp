// GLib headers first: their struct members named "signals" clash with Qt's keyword macro.
#include <umockdev.h>

#include "support/UmockdevTestbed.h"

#include <QDebug>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#ifndef VISTREL_PTYSHIM_PATH
#define VISTREL_PTYSHIM_PATH ""
#endif

namespace {

// A bare library name, which the loader looks up on its search path; isPreloadActive() asks
// dlopen() for the same name.
const char* const umockdevPreload = "libumockdev-preload.so.0";
// Set just before the re-exec and inherited by the new process image, where it stops a second
// attempt.
const char* const reexecMarker = "VISTREL_UMOCKDEV_REEXEC";

// The sanitizer runtime insists on coming first in the list of loaded libraries, which a preload defeats; the
// option is ignored by programs built without it.
QByteArray withPreloadAsanOption(const QByteArray& options)
{
    // ASAN_OPTIONS is a colon-separated list, so the caller's own options are kept and this one
    // goes last.
    return options.isEmpty() ? QByteArray("verify_asan_link_order=0") : options + ":verify_asan_link_order=0";
}

// Four lower-case hex digits with leading zeros, as sysfs shows USB ids: 0x5A gives 005a.
QString hex4(quint16 value)
{
    return QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0'));
}

} // namespace

// On failure m_testbed stays null. rootDir(), addReader() and masterFd() check for that, and since
// no entry is ever added, removeReader() finds nothing to remove.
UmockdevTestbed::UmockdevTestbed()
{
    m_testbed = umockdev_testbed_new();
    if (!m_testbed)
        qWarning() << "umockdev testbed could not be created";
}

UmockdevTestbed::~UmockdevTestbed()
{
    if (m_testbed)
        g_object_unref(m_testbed);
}

QString UmockdevTestbed::rootDir() const
{
    if (!m_testbed)
        return {};
    // The caller owns the returned string, hence the copy and the g_free().
    gchar* dir = umockdev_testbed_get_root_dir(m_testbed);
    const QString result = QString::fromLocal8Bit(dir);
    g_free(dir);
    return result;
}

// Describes three nodes to umockdev in one text, parent before child: USB device, its interface,
// the tty. Returns the /dev path, or an empty string on failure. The counters advance before the
// add is tried, so a failed add leaves a gap in the numbering.
QString UmockdevTestbed::addReader(const UsbReader& reader)
{
    if (!m_testbed)
        return {};
    // umockdev keeps the pty of a removed node under its name, so a name is never given out twice in one testbed.
    const int index = m_nextIndex++;
    const int port = m_nextPort++;
    const int devnum = m_nextDevnum++;

    Entry entry;
    entry.index = index;
    entry.devicePath = QStringLiteral("/dev/ttyACM%1").arg(index);
    // Each path extends the one before it: port 1 and index 0 put the tty at
    // .../usb1/1-1/1-1:1.0/tty/ttyACM0.
    entry.usbPath = QStringLiteral("/sys/devices/pci0000:00/0000:00:14.0/usb1/1-%1").arg(port);
    entry.interfacePath = entry.usbPath + QStringLiteral("/1-%1:1.0").arg(port);
    entry.ttyPath = entry.interfacePath + QStringLiteral("/tty/ttyACM%1").arg(index);

    const QString vid = hex4(reader.vendorId);
    const QString pid = hex4(reader.productId);
    QString model = reader.product;
    model.replace(QLatin1Char(' '), QLatin1Char('_'));
    QString vendor = reader.manufacturer;
    vendor.replace(QLatin1Char(' '), QLatin1Char('_'));
    // What udev's usb_id builtin would have put on the tty; Qt's port listing reads these properties.
    const QString usbProperties = QStringLiteral("E: ID_VENDOR_ID=%1\nE: ID_MODEL_ID=%2\nE: ID_SERIAL_SHORT=%3\n"
                                                 "E: ID_VENDOR=%4\nE: ID_MODEL=%5\nE: ID_SERIAL=%4_%5_%3\n"
                                                 "E: ID_BUS=usb\nE: ID_USB_DRIVER=cdc_acm\n")
                                      .arg(vid, pid, reader.serial, vendor, model);

    QString description;
    // P: lines take the path without its /sys prefix, which mid(4) cuts off.
    description += QStringLiteral("P: %1\n").arg(entry.usbPath.mid(4));
    description += QStringLiteral("E: SUBSYSTEM=usb\nE: DEVTYPE=usb_device\nE: DRIVER=usb\n");
    description += QStringLiteral("E: BUSNUM=001\nE: DEVNUM=%1\n").arg(devnum, 3, 10, QLatin1Char('0'));
    // Unpadded hex, unlike idVendor and idProduct below: 0x005A is 5a here and 005a there.
    description += QStringLiteral("E: PRODUCT=%1/%2/100\n").arg(reader.vendorId, 0, 16).arg(reader.productId, 0, 16);
    description += usbProperties;
    // One arg() call takes all five strings at once, so a serial or name that itself contains
    // something like %5 goes in literally; chained calls would substitute inside it.
    description += QStringLiteral("A: idVendor=%1\nA: idProduct=%2\nA: serial=%3\nA: manufacturer=%4\nA: product=%5\n")
                       .arg(vid, pid, reader.serial, reader.manufacturer, reader.product);
    description +=
        QStringLiteral("A: busnum=1\nA: devnum=%1\nA: bDeviceClass=02\nA: speed=12\nA: bcdDevice=0100\n").arg(devnum);
    // The blank line ends one device's record; the next P: line starts another.
    description += QStringLiteral("\n");
    description += QStringLiteral("P: %1\n").arg(entry.interfacePath.mid(4));
    description += QStringLiteral("E: SUBSYSTEM=usb\nE: DEVTYPE=usb_interface\nE: DRIVER=cdc_acm\n"
                                  "E: INTERFACE=2/2/1\n");
    description += QStringLiteral("A: bInterfaceClass=02\nA: bInterfaceSubClass=02\nA: bInterfaceProtocol=01\n"
                                  "A: bInterfaceNumber=00\n");
    description += QStringLiteral("\n");
    description += QStringLiteral("P: %1\n").arg(entry.ttyPath.mid(4));
    description += QStringLiteral("N: ttyACM%1\n").arg(index);
    // The minor is the index and must agree with the dev attribute below: ttyACM2 is 166:2 in
    // both.
    description +=
        QStringLiteral("E: SUBSYSTEM=tty\nE: DEVNAME=%1\nE: MAJOR=166\nE: MINOR=%2\n").arg(entry.devicePath).arg(index);
    description += usbProperties;
    description += QStringLiteral("E: ID_USB_INTERFACE_NUM=00\n");
    description += QStringLiteral("A: dev=166:%1\n").arg(index);
    // Relative to the tty's own directory: three steps up from 1-1:1.0/tty/ttyACM0 is the USB
    // device 1-1, from where the link comes back down to the interface.
    description += QStringLiteral("L: device=../../../1-%1:1.0\n").arg(port);

    GError* error = nullptr;
    if (!umockdev_testbed_add_from_string(m_testbed, description.toUtf8().constData(), &error)) {
        qWarning() << "umockdev could not add the reader:" << (error ? error->message : "unknown error");
        if (error)
            g_error_free(error);
        return {};
    }
    // Recorded only once umockdev has accepted the description, so devicePaths() and masterFd()
    // know no reader that failed to appear.
    m_entries.append(entry);
    return entry.devicePath;
}

// Unplugs a reader: hosts lose the line first, then the nodes go. Returns false for a path that is
// not plugged in, including one already removed.
bool UmockdevTestbed::removeReader(const QString& devicePath)
{
    for (int i = 0; i < m_entries.size(); ++i) {
        const Entry entry = m_entries.at(i);
        if (entry.devicePath != devicePath)
            continue;
        // Has to come before removeAt(), because masterFd() answers -1 for a path no longer in
        // m_entries.
        hangUpHosts(masterFd(devicePath));
        // Child before parent, the reverse of the order in addReader(). Each remove event goes out
        // while its node still exists.
        for (const QString& path : {entry.ttyPath, entry.interfacePath, entry.usbPath}) {
            const QByteArray sysPath = path.toUtf8();
            umockdev_testbed_uevent(m_testbed, sysPath.constData(), "remove");
            umockdev_testbed_remove_device(m_testbed, sysPath.constData());
        }
        m_entries.removeAt(i);
        return true;
    }
    return false;
}

void UmockdevTestbed::hangUpHosts(int master)
{
    // umockdev keeps the pty master of a removed node open, so the host would only see time-outs; a real unplug
    // makes its reads and writes fail. A virtual hang-up of the slave does that (it needs root, as CI runs).
    char name[128];
    if (master < 0 || ptsname_r(master, name, sizeof name) != 0)
        return;
    // O_NOCTTY keeps this terminal from becoming the test process's controlling terminal.
    const int slave = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (slave < 0)
        return;
    // Without the privilege the ioctl fails; that is only logged, and the removal carries on with
    // the host's descriptor still open.
    if (::ioctl(slave, TIOCVHANGUP) != 0)
        qDebug() << "pty hang-up refused:" << strerror(errno);
    ::close(slave);
}

QStringList UmockdevTestbed::devicePaths() const
{
    QStringList paths;
    for (const Entry& entry : m_entries)
        paths.append(entry.devicePath);
    return paths;
}

// Gives the tty node's path, not that of the USB device above it; empty for an unknown reader.
QString UmockdevTestbed::sysfsPath(const QString& devicePath) const
{
    for (const Entry& entry : m_entries) {
        if (entry.devicePath == devicePath)
            return entry.ttyPath;
    }
    return {};
}

int UmockdevTestbed::masterFd(const QString& devicePath) const
{
    // The entry list is asked first because umockdev still holds the pty of a removed reader.
    if (!m_testbed || devicePaths().indexOf(devicePath) < 0)
        return -1;
    return umockdev_testbed_get_dev_fd(m_testbed, devicePath.toUtf8().constData());
}

// For starting the program as a child that sees this testbed's devices: the loader reads
// LD_PRELOAD at process start, and UMOCKDEV_DIR points the preloaded library at this testbed's
// root.
QProcessEnvironment UmockdevTestbed::processEnvironment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Replaces an inherited LD_PRELOAD instead of extending it.
    environment.insert(QStringLiteral("LD_PRELOAD"), preloadValue());
    environment.insert(QStringLiteral("UMOCKDEV_DIR"), rootDir());
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       QString::fromLocal8Bit(withPreloadAsanOption(qgetenv("ASAN_OPTIONS"))));
    return environment;
}

QString UmockdevTestbed::ptyShimPath()
{
    return QString::fromLocal8Bit(VISTREL_PTYSHIM_PATH);
}

// Shim first: the order decides whose ioctl() wins, and isPreloadActive() insists on it.
QString UmockdevTestbed::preloadValue()
{
    return ptyShimPath() + QLatin1Char(':') + QLatin1String(umockdevPreload);
}

bool UmockdevTestbed::isPreloadActive()
{
    // Both must be loaded, the shim before umockdev so that its ioctl() is the one the program calls.
    const QStringList entries =
        qEnvironmentVariable("LD_PRELOAD").split(QRegularExpression(QStringLiteral("[: ]")), Qt::SkipEmptyParts);
    const qsizetype shim = entries.indexOf(ptyShimPath());
    qsizetype umockdev = -1;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (entries.at(i).contains(QLatin1String("libumockdev-preload"))) {
            umockdev = i;
            break;
        }
    }
    // Shim at 0 and umockdev at 1 passes; the reverse order fails, and so does a missing umockdev,
    // whose -1 is never above the shim's position.
    if (ptyShimPath().isEmpty() || shim < 0 || umockdev <= shim)
        return false;
    // Listed is not loaded: a missing file is skipped by the loader with only a message.
    void* shimHandle = ::dlopen(ptyShimPath().toLocal8Bit().constData(), RTLD_NOW | RTLD_NOLOAD);
    void* umockdevHandle = ::dlopen(umockdevPreload, RTLD_NOW | RTLD_NOLOAD);
    // RTLD_NOLOAD yields a handle only for a library already in the process. It still takes a
    // reference, so each handle obtained is closed again.
    const bool loaded = shimHandle && umockdevHandle;
    if (shimHandle)
        ::dlclose(shimHandle);
    if (umockdevHandle)
        ::dlclose(umockdevHandle);
    return loaded;
}

// Call it first thing in main(): a successful exec starts the program over with the same
// arguments, and whatever was set up before is lost. It returns when the preload is already
// active, cannot be used or has been tried.
void UmockdevTestbed::ensurePreloaded(int argc, char** argv)
{
    Q_UNUSED(argc);
    // The marker prevents an endless loop: if the second run still finds the preload inactive, it
    // goes on without it.
    if (isPreloadActive() || std::getenv(reexecMarker) || ptyShimPath().isEmpty() || !QFileInfo::exists(ptyShimPath()))
        return;
    const QByteArray preload = preloadValue().toLocal8Bit();
    ::setenv("LD_PRELOAD", preload.constData(), 1);
    ::setenv(reexecMarker, "1", 1);
    ::setenv("ASAN_OPTIONS", withPreloadAsanOption(qgetenv("ASAN_OPTIONS")).constData(), 1);
    ::execv("/proc/self/exe", argv);
    // exec failed: carry on without the preload; the umockdev tests skip.
    ::unsetenv("LD_PRELOAD");
}
