#pragma once

#include <QCoreApplication>
#include <QList>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTest>

typedef struct _UMockdevTestbed UMockdevTestbed;

// USB serial readers for tests: an umockdev testbed built inside the test process, holding 0, 1 or 2 (or more)
// readers, each a USB device (idVendor, idProduct, serial, busnum/devnum) with a cdc_acm interface and a ttyACM<n>
// child whose /dev node is a pty. The program's real discovery (QSerialPortInfo) and its real libserialport I/O run
// unchanged on /dev/ttyACM<n>; a ReaderEmulator serves the pty master (masterFd).
//
// The process must run with LD_PRELOAD="<pty shim>:libumockdev-preload.so.0", shim FIRST (umockdev-wrapper puts
// umockdev first, which defeats the shim; libserialport then fails on TIOCMGET). Two ways, use both:
//   1. CTest: the test file's first lines carry
//          // test-env: LD_PRELOAD=${VISTREL_UMOCKDEV_PRELOAD}
//   2. Direct runs (scripts/test-env.sh build/tests/.../tst_x): end the file with
//          VISTREL_UMOCKDEV_GUILESS_MAIN(TstX)
//      instead of QTEST_GUILESS_MAIN; it re-executes the test under the preload when it is missing.
// The testbed sets UMOCKDEV_DIR in the process when it is built; the preload reads it at every call, so devices
// appear as soon as addReader returns. A child process (the vistrel binary, say) gets the same view through
// processEnvironment(). The testbed is part of the bench, not of the machine: a test fails (never skips) when
// isPreloadActive() is false.
//
// Recipe for a test of the real serial path:
//     UmockdevTestbed bed;
//     QVERIFY(UmockdevTestbed::isPreloadActive());
//     const QString tty = bed.addReader({0x16D0, 0x123D, "CVTEST0001"});   // "/dev/ttyACM0"
//     ReaderEmulator reader(ReaderEmulator::Dialect::Legacy);
//     reader.setCartridge(cartridge);
//     QVERIFY(reader.start(bed.masterFd(tty)));
//     ... the program (or libserialport) opens tty, 115200 8N1 ...
//     QTRY_COMPARE(reader.countCommands(ReaderEmulator::ReadSignature) > 0, true);
//     reader.stop(); bed.removeReader(tty);                // an unplug: the host's next I/O fails
class UmockdevTestbed
{
public:
    struct UsbReader
    {
        quint16 vendorId = 0x16D0;
        quint16 productId = 0x123D;
        QString serial = QStringLiteral("CVTEST0001");
        QString manufacturer = QStringLiteral("Corvane");
        QString product = QStringLiteral("GB Tessik");
    };

    UmockdevTestbed();
    ~UmockdevTestbed();
    UmockdevTestbed(const UmockdevTestbed&) = delete;
    UmockdevTestbed& operator=(const UmockdevTestbed&) = delete;

    bool isValid() const { return m_testbed != nullptr; }
    QString rootDir() const;

    // Adds a reader; returns its device path ("/dev/ttyACM<n>", n counting up from 0 and never reused within one
    // testbed, unlike the kernel: umockdev keeps a removed node's pty under its name) or an empty string.
    QString addReader(const UsbReader& reader);
    // Unplugs it: the host's open descriptors are hung up (reads and writes fail from then on, as after a real
    // unplug; needs root), then the USB device, interface and tty leave sysfs and /dev with remove uevents. Stop
    // the emulator serving it first.
    bool removeReader(const QString& devicePath);
    QStringList devicePaths() const;
    QString sysfsPath(const QString& devicePath) const; // of the tty
    // The pty master behind devicePath, owned by the testbed (ReaderEmulator::start duplicates it); -1 if unknown.
    int masterFd(const QString& devicePath) const;

    QProcessEnvironment processEnvironment() const;

    static QString ptyShimPath();
    static QString preloadValue();
    static bool isPreloadActive();
    static void ensurePreloaded(int argc, char** argv);

private:
    struct Entry
    {
        int index = 0;
        QString devicePath;
        QString usbPath;
        QString interfacePath;
        QString ttyPath;
    };
    static void hangUpHosts(int master);

    UMockdevTestbed* m_testbed = nullptr;
    QList<Entry> m_entries;
    int m_nextIndex = 0;
    int m_nextPort = 1;
    int m_nextDevnum = 5;
};

#define VISTREL_UMOCKDEV_GUILESS_MAIN(TestObject)                                                                      \
    int main(int argc, char* argv[])                                                                                   \
    {                                                                                                                  \
        UmockdevTestbed::ensurePreloaded(argc, argv);                                                                  \
        QCoreApplication app(argc, argv);                                                                              \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                                       \
        TestObject tc;                                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&tc, argc, argv);                                                                          \
    }
