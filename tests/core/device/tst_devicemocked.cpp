// test-labels: unit
// test-timeout: 180
#include "device/Archive.h"
#include "device/DeviceMocked.h"
#include "romgen/RomGenerator.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMutex>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QtEndian>

#include <atomic>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

// Drives a mocked cartridge reader that serves a ROM file, and the save file beside it, as if they
// were a plugged-in cartridge. A test writes a generated ROM into the shared temporary folder,
// builds a reader that lives on the shared worker thread, runs its calls there, and then checks
// returned data, signals and files from the test thread. Test functions use different file names
// because they share that folder. The worker thread has to be running before the first reader is
// built, and readers have to be gone before it stops, because creation helpers, calls and deletion
// wait on its event loop.
Q_DECLARE_METATYPE(RomGenerator::Kind)

namespace {

// Platforms other than SNES and Nintendo 64 fall to the default, so Game Boy, Game Boy Color and
// Game Boy Advance share one type string. The reader then tells Advance games from the others by
// the suffix of the ROM file.
QString deviceTypeOf(RomGenerator::Kind kind)
{
    switch (RomGenerator::platformOf(kind)) {
    case RomGenerator::Platform::Snes:
        return QStringLiteral("sn-tessik");
    case RomGenerator::Platform::Nintendo64:
        return QStringLiteral("n64-tessik");
    default:
        return QStringLiteral("gb-tessik");
    }
}

// Opening with WriteOnly truncates, so a name that is reused by the next data row holds just the
// new bytes. A failed write returns -1 and a short one a smaller count; both differ from the size
// and give false.
bool writeFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// An unreadable file and an empty file both give an empty array, so a comparison with non-empty
// expected bytes fails in either case.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Counts through all subfolders. A folder that does not exist yet gives 0, which lets callers take
// a "before" count of a vault folder that the tested call is about to create.
int filesUnder(const QString& path)
{
    int count = 0;
    QDirIterator it(path, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        // Moves the iterator on; without it hasNext() would stay true and the loop would not end.
        it.next();
        ++count;
    }
    return count;
}

} // namespace

// Qt Test runs the private slots as tests, and a slot with a matching _data slot runs once for
// each row of its table. State that outlives a test is limited to the two members and whatever the
// readers have put in the vault.
class TestDeviceMocked : public QObject
{
    Q_OBJECT

private:
    // Removed with its contents when the test object is destroyed.
    QTemporaryDir m_dir;
    QThread m_thread;

    // The reader lives on its own "ActiveDeviceThread" as in the program; slots are called there and waited for.
    std::unique_ptr<DeviceMocked, void (*)(DeviceMocked*)> makeReader(const QString& type, const QString& romPath)
    {
        // Created without a parent, because moveToThread() refuses an object that has one. The
        // pointer with its custom deleter is the sole owner.
        auto* reader = new DeviceMocked(type, romPath, false);
        reader->setPacketDelayMs(0);
        reader->setEraseDelayMs(0);
        // Done after the delays are set, so those setters run while the reader still belongs to
        // the calling thread. From here on its queued calls run on m_thread.
        reader->moveToThread(&m_thread);
        // Deletes the reader on the thread it lives on and waits for that. Calls queued earlier
        // are handled first. The deleter would hang if m_thread's event loop were not running, or
        // if it were called from m_thread itself.
        return {reader, [](DeviceMocked* r) {
                    QMetaObject::invokeMethod(
                        r, [r] { delete r; }, Qt::BlockingQueuedConnection);
                }};
    }

    // Runs the function on the reader's thread and hands its result back. The caller is blocked
    // meanwhile, so lambdas may capture the caller's locals by reference. It must not be called
    // from the reader's thread, where a blocking queued call deadlocks.
    template <typename F> auto onReaderThread(QObject* reader, F function)
    {
        // The result is default-constructed and assigned later, so the function needs a return
        // type that allows both. A void function does not compile here, which is why some callers
        // return a dummy true.
        decltype(function()) result{};
        QMetaObject::invokeMethod(
            reader, [&] { result = function(); }, Qt::BlockingQueuedConnection);
        return result;
    }

    // Returns once openPort() has finished, so the cartridge state and the signals emitted during
    // the opening can be checked right after it.
    void openReader(DeviceMocked* reader)
    {
        QMetaObject::invokeMethod(
            reader, [reader] { reader->openPort(); }, Qt::BlockingQueuedConnection);
    }

    // Gives the full path, or a null string when the file could not be written. QVERIFY cannot be
    // used here because it returns without a value, so a failure shows up in the caller's checks.
    QString romFile(const QString& name, const QByteArray& image)
    {
        const QString path = m_dir.filePath(name);
        if (!writeFile(path, image))
            return {};
        return path;
    }

private slots:
    // Qt Test calls this before the first test. If it fails, no test runs.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_thread.setObjectName(QStringLiteral("ActiveDeviceThread"));
        // Blocking calls to the reader are answered by this thread's event loop; without it the
        // first one would wait forever.
        m_thread.start();
    }

    // Runs after the last test. By then the readers, which are locals of the tests, have been
    // deleted through the still running event loop.
    void cleanupTestCase()
    {
        m_thread.quit();
        // quit() just asks the event loop to end. Destroying a QThread that is still running
        // aborts the program, so the end has to be waited for.
        m_thread.wait();
    }

    // The Game Boy family shares product and system and differs in cartridge type, where Advance
    // has its own value. Save sizes are in bytes, with 0 for a game that has no save.
    void signatureDescribesRomHeader_data()
    {
        QTest::addColumn<RomGenerator::Kind>("kind");
        QTest::addColumn<int>("productId");
        QTest::addColumn<int>("system");
        QTest::addColumn<int>("cartridgeType");
        QTest::addColumn<int>("saveSize");
        QTest::newRow("gb") << RomGenerator::Kind::GameBoy << 0x123D << 0 << 0x21 << 0;
        QTest::newRow("gbc") << RomGenerator::Kind::GameBoyColor << 0x123D << 0 << 0x21 << 0;
        QTest::newRow("gb battery ram") << RomGenerator::Kind::GameBoyBatteryRam << 0x123D << 0 << 0x21 << 8192;
        QTest::newRow("gb camera") << RomGenerator::Kind::GameBoyCamera << 0x123D << 0 << 0x21 << 131072;
        QTest::newRow("gb clock") << RomGenerator::Kind::GameBoyClock << 0x123D << 0 << 0x21 << 32768;
        QTest::newRow("gba") << RomGenerator::Kind::GameBoyAdvance << 0x123D << 0 << 0x31 << 0;
        QTest::newRow("snes-lorom") << RomGenerator::Kind::SnesLoRom << 0x123E << 1 << 0x51 << 0;
        QTest::newRow("snes-hirom") << RomGenerator::Kind::SnesHiRom << 0x123E << 1 << 0x51 << 0;
        QTest::newRow("n64") << RomGenerator::Kind::Nintendo64 << 0x134D << 2 << 0x60 << 0;
    }

    void signatureDescribesRomHeader()
    {
        QFETCH(RomGenerator::Kind, kind);
        QFETCH(int, productId);
        QFETCH(int, system);
        QFETCH(int, cartridgeType);
        QFETCH(int, saveSize);
        const QByteArray image = RomGenerator::generate(kind);
        // The suffix has to match the kind of ROM, since the reader chooses between the Game Boy
        // and the Advance header by it.
        const QString path = romFile(QStringLiteral("sig.") + RomGenerator::fileSuffix(kind), image);
        auto reader = makeReader(deviceTypeOf(kind), path);
        // Product and vendor are asked before a signature is made or a port opened: they follow
        // from the type string given at construction.
        QCOMPARE(int(reader->getProductId()), productId);
        QCOMPARE(reader->getVendorId(), quint16(0x16D0));

        const QByteArray signature = onReaderThread(reader.get(), [&] { return reader->generateSignature(); });
        // Layout checked below: byte 0 a fixed marker, 1 the system, 2 the cartridge type, 5 to 8
        // the ROM size, 9 to 12 the save size, 13 to 19 the seven lookup bytes, 25 another marker,
        // 26 to 31 two firmware versions, and zeros from 32 to the end. Sizes are little endian:
        // 131072 is 0x00020000 and is stored as 00 00 02 00.
        QCOMPARE(signature.size(), 64);
        QCOMPARE(uint8_t(signature[0]), uint8_t(0x55));
        QCOMPARE(int(uint8_t(signature[1])), system);
        QCOMPARE(int(uint8_t(signature[2])), cartridgeType);
        QCOMPARE(qFromLittleEndian<quint32>(signature.constData() + 5), quint32(image.size()));
        QCOMPARE(qFromLittleEndian<quint32>(signature.constData() + 9), quint32(saveSize));
        QCOMPARE(signature.mid(13, 7), RomGenerator::lookupBytes(image, RomGenerator::platformOf(kind)));
        QCOMPARE(uint8_t(signature[25]), uint8_t(0x1A));
        // 0x58 is 88 and 0x37 is 55, so these six bytes are the two version triples that the
        // getters below return.
        QCOMPARE(signature.mid(26, 6), QByteArray::fromHex("585858373737"));
        QCOMPARE(signature.mid(32), QByteArray(32, '\0'));
        // The extra parentheses keep the macro from splitting the braced value at its commas.
        QCOMPARE(reader->getDeviceFirmwareVersion(), (VersionProperties::Version{0, 88, 88, 88}));
        QCOMPARE(reader->getCoreFirmwareVersion(), (VersionProperties::Version{1, 55, 55, 55}));
        QCOMPARE(reader->getSystemCode(), system);
    }

    void gameBoySuffixIsCaseSensitive_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<int>("cartridgeType");
        QTest::newRow("gb") << QStringLiteral("gb") << 0x21;
        QTest::newRow("gba") << QStringLiteral("gba") << 0x31;
        QTest::newRow("GB") << QStringLiteral("GB") << 0x31;
    }

    // Puts the same Game Boy image under three suffixes. Just the exact lower-case "gb" gives the
    // Game Boy type; "GB" is treated like "gba", although the contents are the same.
    void gameBoySuffixIsCaseSensitive()
    {
        QFETCH(QString, suffix);
        QFETCH(int, cartridgeType);
        const QByteArray image = RomGenerator::generate(RomGenerator::Kind::GameBoy);
        auto reader = makeReader(QStringLiteral("gb-tessik"), romFile(QStringLiteral("suffix.") + suffix, image));
        const QByteArray signature = onReaderThread(reader.get(), [&] { return reader->generateSignature(); });
        QCOMPARE(int(uint8_t(signature[2])), cartridgeType);
        // The suffix also decides where the lookup bytes are read: from 0x134 on for the Game Boy
        // type, from 0xA0 on for the other. Checking the first byte shows that type and offset
        // change together.
        const int first = cartridgeType == 0x21 ? 0x134 : 0xA0;
        QCOMPARE(uint8_t(signature[13]), uint8_t(image[first]));
    }

    // An unknown type string still gives a reader and a signature, but with zeros for type and
    // lookup bytes. The getter reports system -1 while the signature byte is 0, the same value a
    // Game Boy has, so that byte alone does not reveal an unknown type.
    void unknownTypeGivesNoIdentity()
    {
        const QByteArray image = RomGenerator::generate(RomGenerator::Kind::GameBoy);
        auto reader = makeReader(QStringLiteral("xx-tessik"), romFile(QStringLiteral("unknown.gb"), image));
        QCOMPARE(int(reader->getProductId()), 0);
        QCOMPARE(reader->getSystemCode(), -1);
        const QByteArray signature = onReaderThread(reader.get(), [&] { return reader->generateSignature(); });
        QCOMPARE(uint8_t(signature[1]), uint8_t(0));
        QCOMPARE(uint8_t(signature[2]), uint8_t(0));
        QCOMPARE(signature.mid(13, 7), QByteArray(7, '\0'));
    }

    // The first two rows share a type string and differ in suffix, so that both Game Boy header
    // layouts are tried on a ROM that is too short.
    void shortRomReadsZerosPastItsEnd_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("name");
        QTest::newRow("gb") << QStringLiteral("gb-tessik") << QStringLiteral("short.gb");
        QTest::newRow("gba") << QStringLiteral("gb-tessik") << QStringLiteral("short.gba");
        QTest::newRow("snes") << QStringLiteral("sn-tessik") << QStringLiteral("short.sfc");
        QTest::newRow("n64") << QStringLiteral("n64-tessik") << QStringLiteral("short.n64");
    }

    void shortRomReadsZerosPastItsEnd()
    {
        QFETCH(QString, type);
        QFETCH(QString, name);
        // Sixteen 0xFF bytes: every header offset lies past the end.
        auto reader = makeReader(type, romFile(name, QByteArray(16, char(0xFF))));
        const QByteArray signature = onReaderThread(reader.get(), [&] { return reader->generateSignature(); });
        // The signature keeps its full length and reports the true size of 16 bytes. As the file
        // holds nothing but 0xFF, zeros in the lookup field cannot have come from it.
        QCOMPARE(signature.size(), 64);
        QCOMPARE(qFromLittleEndian<quint32>(signature.constData() + 5), quint32(16));
        QCOMPARE(signature.mid(13, 7), QByteArray(7, '\0'));
    }

    // The image is 64 KiB of zeros apart from the seven lookup bytes, so it holds no header that
    // would identify a memory map. The reader then takes the offsets as they are, with no base
    // added.
    void snesWithoutMapUsesBareOffsets()
    {
        QByteArray image(0x10000, '\0');
        const QByteArray lookup = QByteArray::fromHex("11223344556677");
        // Listed in signature order, not in address order: the byte at 0xDE (0x11) becomes
        // signature byte 13, the one at 0xDF (0x22) byte 14, and the one at 0xB2 (0x77) byte 19.
        const int offsets[] = {0xDE, 0xDF, 0xD9, 0xD7, 0xC0, 0xC6, 0xB2};
        for (int i = 0; i < 7; ++i)
            image[offsets[i]] = lookup[i];
        auto reader = makeReader(QStringLiteral("sn-tessik"), romFile(QStringLiteral("nomap.sfc"), image));
        const QByteArray signature = onReaderThread(reader.get(), [&] { return reader->generateSignature(); });
        QCOMPARE(signature.mid(13, 7), lookup);
    }

    void openPortMakesCartridgeFromDatabase()
    {
        const auto kind = RomGenerator::Kind::GameBoyBatteryRam;
        const QByteArray image = RomGenerator::generate(kind);
        auto reader = makeReader(QStringLiteral("gb-tessik"), romFile(QStringLiteral("open.gb"), image));
        // The spies are made before the port is opened, or they would miss its signals. They
        // record directly on the emitting thread, so their counts are complete when the blocking
        // call returns.
        QSignalSpy ready(reader.get(), &DeviceBase::onReady);
        QSignalSpy connected(reader.get(), &DeviceBase::onCartridgeConnected);
        QSignalSpy established(reader.get(), &DeviceBase::onConnectionEstablished);
        openReader(reader.get());
        QCOMPARE(ready.count(), 1);
        QCOMPARE(connected.count(), 1);
        QCOMPARE(established.count(), 1);
        QCOMPARE(reader->getPortName(), QStringLiteral("NO_PATH_MOCKED"));
        QCOMPARE(reader->getSerialNumber(), QStringLiteral("CV_MOCKED_DEVICE"));
        QVERIFY(reader->isPortOpen());

        const Cartridge::ConstPtr cartridge = reader->getCartridge();
        QVERIFY(cartridge);
        // The hash is filled in for games the database knows, so this also needs the generated
        // game to be listed there.
        QCOMPARE(cartridge->romHashMD5, RomGenerator::md5(image));
        QCOMPARE(cartridge->romSize, quint32(image.size()));
        QVERIFY(cartridge->isConnected);

        // A second probe of the unchanged file keeps the very same cartridge.
        QVERIFY(onReaderThread(reader.get(), [&] { return reader->probeCartridge(); }));
        QCOMPARE(reader->getCartridge().get(), cartridge.get());
        // Still one: a probe that finds the same game does not announce the cartridge again.
        QCOMPARE(connected.count(), 1);
    }

    void connectionIsAnnouncedWithItsIdentity_data()
    {
        QTest::addColumn<RomGenerator::Kind>("kind");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<int>("systemCode");
        QTest::newRow("gb") << RomGenerator::Kind::GameBoy << QStringLiteral("ident.gb") << 0;
        QTest::newRow("snes") << RomGenerator::Kind::SnesLoRom << QStringLiteral("ident.sfc") << 1;
        QTest::newRow("n64") << RomGenerator::Kind::Nintendo64 << QStringLiteral("ident.z64") << 2;
    }

    // Whoever reacts to the connection (the manager logs and reports the firmware) already sees the reader's identity.
    void connectionIsAnnouncedWithItsIdentity()
    {
        QFETCH(RomGenerator::Kind, kind);
        QFETCH(QString, fileName);
        QFETCH(int, systemCode);
        auto reader = makeReader(deviceTypeOf(kind), romFile(fileName, RomGenerator::generate(kind)));
        // The recording lambda runs on the reader's thread while the lists belong to this one, so
        // both sides take the lock.
        QMutex lock;
        QList<int> seenCodes;
        QList<VersionProperties::Version> seenVersions;
        const auto record = [&, r = reader.get()] {
            QMutexLocker locker(&lock);
            seenCodes << r->getSystemCode();
            seenVersions << r->getDeviceFirmwareVersion() << r->getCoreFirmwareVersion();
        };
        // A direct connection runs the lambda inside the emit. It therefore sees the identity as
        // it is at that very moment; a queued one could run later and hide a value that was set
        // too late.
        connect(reader.get(), &DeviceBase::onConnectionEstablished, reader.get(), record, Qt::DirectConnection);
        openReader(reader.get());
        // Probes once more after the connection is established. The list below must still hold a
        // single system code, so the repeated probe may not announce the connection again.
        QVERIFY(onReaderThread(reader.get(), [&] { return reader->probeCartridge(); }));

        QMutexLocker locker(&lock);
        QCOMPARE(seenCodes, QList<int>{systemCode});
        QCOMPARE(seenVersions.size(), 2);
        QCOMPARE(seenVersions.at(0), (VersionProperties::Version{VersionProperties::ReaderFirmware, 88, 88, 88}));
        QCOMPARE(seenVersions.at(1), (VersionProperties::Version{VersionProperties::CoreFirmware, 55, 55, 55}));
        QCOMPARE(reader->getSystemCode(), systemCode);
    }

    void missingRomMeansNoCartridge()
    {
        auto reader = makeReader(QStringLiteral("gb-tessik"), m_dir.filePath(QStringLiteral("absent.gb")));
        // Must come before the call that logs. It also makes the message compulsory: the test
        // fails if the reader does not report the missing file.
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("Failed to open ROM file:.*absent.gb"));
        openReader(reader.get());
        QVERIFY(!reader->getCartridge());

        QSignalSpy start(reader.get(), &DeviceBase::onOperationStart);
        QSignalSpy fail(reader.get(), &DeviceBase::onOperationFail);
        QSignalSpy end(reader.get(), &DeviceBase::onOperationEnd);
        // Without a cartridge the read still emits start, fail and end, once each, so a listener
        // that pairs start with end stays in balance.
        const DataIntegrity game = onReaderThread(reader.get(), [&] { return reader->readGame(); });
        QVERIFY(!game.ok);
        QCOMPARE(start.count(), 1);
        QCOMPARE(fail.count(), 1);
        QCOMPARE(end.count(), 1);

        const DataIntegrity save = onReaderThread(reader.get(), [&] { return reader->readSave(); });
        QVERIFY(!save.ok);
        // The spies are not cleared in between, so 2 means one more of each signal for the save
        // read.
        QCOMPARE(start.count(), 2);
        QCOMPARE(fail.count(), 2);
        QCOMPARE(end.count(), 2);
    }

    void romRemovedDropsCartridgeAndBackBringsIt()
    {
        const QByteArray image = RomGenerator::generate(RomGenerator::Kind::GameBoy);
        const QString path = romFile(QStringLiteral("removed.gb"), image);
        auto reader = makeReader(QStringLiteral("gb-tessik"), path);
        openReader(reader.get());
        QVERIFY(reader->getCartridge());
        QSignalSpy disconnected(reader.get(), &DeviceBase::onCartridgeDisconnected);

        QVERIFY(QFile::remove(path));
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("Failed to open ROM file:.*removed.gb"));
        // The probe's result is not checked; it is returned because the helper needs a value. What
        // counts is the cartridge being gone and the single disconnect signal.
        onReaderThread(reader.get(), [&] { return reader->probeCartridge(); });
        QVERIFY(!reader->getCartridge());
        QCOMPARE(disconnected.count(), 1);

        // The same bytes under the same path: the next probe has to pick the cartridge up again
        // without reopening the port.
        QVERIFY(writeFile(path, image));
        onReaderThread(reader.get(), [&] { return reader->probeCartridge(); });
        QVERIFY(reader->getCartridge());
    }

    void romReplacedByFifoIsRefusedWithoutBlocking_data()
    {
        QTest::addColumn<bool>("readGame");
        QTest::newRow("probe") << false;
        QTest::newRow("game read") << true;
    }

    // Opening a FIFO for reading normally blocks until someone opens it for writing, which would
    // freeze the reader's thread. The reader has to notice that the path is no longer a regular
    // file and report an open failure instead.
    void romReplacedByFifoIsRefusedWithoutBlocking()
    {
        QFETCH(bool, readGame);
        const QString path = romFile(QStringLiteral("fifo-%1.gb").arg(readGame ? "read" : "probe"),
                                     RomGenerator::generate(RomGenerator::Kind::GameBoy));
        auto reader = makeReader(QStringLiteral("gb-tessik"), path);
        openReader(reader.get());
        QVERIFY(reader->getCartridge());
        QVERIFY(QFile::remove(path));
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);

        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("Failed to open ROM file:.*fifo-.*not a regular file"));
        std::atomic<bool> done = false;
        // Starts as true so that the final check passes only if the read really ran and reported
        // failure.
        std::atomic<bool> gameRead = true;
        // Queued, since the reader lives on another thread, and not waited for: a blocking call
        // would hang the test along with the reader. The lambda uses locals by reference, so the
        // test must not return before done is set.
        QMetaObject::invokeMethod(reader.get(), [&] {
            if (readGame)
                gameRead = reader->readGame().ok;
            else
                reader->probeCartridge();
            done = true;
        });
        // Polls for up to five seconds and keeps the result, so that a blocked reader can be
        // released before the test is failed.
        const bool returned = QTest::qWaitFor([&] { return done.load(); }, 5000);
        if (!returned) {
            // Let the blocked open return, so that the reader can be taken down.
            const int writer = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
            // With O_NONBLOCK the open fails at once when no one has the FIFO open for reading, so
            // there may be nothing to close.
            if (writer >= 0)
                ::close(writer);
            QTRY_VERIFY(done.load());
        }
        QVERIFY2(returned, "the reader's thread blocked on the FIFO");
        if (readGame)
            QVERIFY(!gameRead.load());
        else
            QVERIFY(!reader->getCartridge());
    }

    void readGameReturnsRomBytesAndArchivesThem()
    {
        const QByteArray image = RomGenerator::generate(RomGenerator::Kind::GameBoyAdvance);
        auto reader = makeReader(QStringLiteral("gb-tessik"), romFile(QStringLiteral("read.gba"), image));
        openReader(reader.get());
        QSignalSpy start(reader.get(), &DeviceBase::onOperationStart);
        QSignalSpy end(reader.get(), &DeviceBase::onOperationEnd);
        QSignalSpy fail(reader.get(), &DeviceBase::onOperationFail);
        QSignalSpy progress(reader.get(), &DeviceBase::onOperationProgress);

        const DataIntegrity game = onReaderThread(reader.get(), [&] { return reader->readGame(); });
        QVERIFY(game.ok);
        QCOMPARE(game.data, image);
        QCOMPARE(start.count(), 1);
        QCOMPARE(end.count(), 1);
        QCOMPARE(fail.count(), 0);
        // Packets are 256 bytes and one report covers up to 25 of them, rounded up: 100 packets
        // give 124 / 25 = 4 reports, 101 give 5.
        const int packets = image.size() / 256;
        QCOMPARE(progress.count(), (packets + 24) / 25);
        // The third argument of the signal is a preview of the data; the first report carries the
        // first 64 bytes of the ROM.
        QCOMPARE(progress.first().at(2).toByteArray(), image.left(64));

        const Cartridge::ConstPtr cartridge = reader->getCartridge();
        QVERIFY(cartridge->isIntegrityVerified);
        QCOMPARE(cartridge->romData, image);
        // The read has stored a copy in the archive, which the second read below depends on.
        QVERIFY(QFile::exists(cartridge->archivedRomPath));

        // Archive first: the enciphered copy answers and the reader says the game is in the vault.
        QSignalSpy inVault(reader.get(), &DeviceBase::onGameInVault);
        // Setting the flag, reading and clearing it again happen in one call on the reader's
        // thread, so no other queued call can run while the flag is set.
        const DataIntegrity again = onReaderThread(reader.get(), [&] {
            reader->setOperationFlag(DeviceBase::ArchiveFirst, true);
            const DataIntegrity result = reader->readGame();
            reader->setOperationFlag(DeviceBase::ArchiveFirst, false);
            return result;
        });
        QVERIFY(again.ok);
        QCOMPARE(again.data, image);
        QCOMPARE(inVault.count(), 1);
        QCOMPARE(inVault.first().at(0).toBool(), true);
    }

    void stopReadGameEndsTheRead()
    {
        QByteArray image = RomGenerator::generate(RomGenerator::Kind::GameBoyAdvance);
        // One more MiB is 4096 more packets. Together with the packet delay set below, this keeps
        // the read going long enough to be stopped halfway.
        image.append(QByteArray(1024 * 1024, '\x5A'));
        auto reader = makeReader(QStringLiteral("gb-tessik"), romFile(QStringLiteral("stop.gba"), image));
        reader->setPacketDelayMs(1);
        openReader(reader.get());
        QSignalSpy fail(reader.get(), &DeviceBase::onOperationFail);
        QSignalSpy end(reader.get(), &DeviceBase::onOperationEnd);
        QSignalSpy progress(reader.get(), &DeviceBase::onOperationProgress);
        // Queued by name, so the test goes on while the read runs. This works only as long as
        // readGame can be invoked through the meta-object system.
        QMetaObject::invokeMethod(reader.get(), "readGame", Qt::QueuedConnection);
        QTRY_VERIFY_WITH_TIMEOUT(progress.count() > 0, 30000);
        // The stop is queued to the very thread that is busy reading. It can take effect in time
        // only if the read lets that thread handle events between packets.
        QMetaObject::invokeMethod(reader.get(), "stopReadGame", Qt::QueuedConnection);
        QTRY_COMPARE_WITH_TIMEOUT(end.count(), 1, 30000);
        QCOMPARE(fail.count(), 1);
        QCOMPARE(fail.first().at(0).value<DeviceProperties::Command>(), DeviceProperties::ReadGame);
        // Fewer reports than a full read would give, which proves that the read was cut short and
        // did not merely end as failed.
        QVERIFY(progress.count() < (image.size() / 256 + 24) / 25);
    }

    void saveComesFromSaveFileBeside()
    {
        const QByteArray image = RomGenerator::generate(RomGenerator::Kind::GameBoyBatteryRam);
        QByteArray save(8192, '\0');
        // The product is cut to one byte, so values wrap: offset 37 gives 259, stored as 3.
        // Neighbouring bytes differ, and a shifted read would not match.
        for (int i = 0; i < save.size(); ++i)
            save[i] = char(i * 7);
        const QString path = romFile(QStringLiteral("Saved Game.gbc"), image);
        QVERIFY(writeFile(m_dir.filePath(QStringLiteral("Saved Game.sav")), save));
        auto reader = makeReader(QStringLiteral("gb-tessik"), path);
        // The save path is known before the port is opened. It is the ROM path with its suffix
        // replaced by "sav", and the space in the name is kept.
        QCOMPARE(reader->getSaveFilePath(), m_dir.filePath(QStringLiteral("Saved Game.sav")));
        openReader(reader.get());

        QSignalSpy progress(reader.get(), &DeviceBase::onOperationProgress);
        const DataIntegrity read = onReaderThread(reader.get(), [&] { return reader->readSave(); });
        QVERIFY(read.ok);
        QCOMPARE(read.data, save);
        QCOMPARE(reader->getCartridge()->saveData, save);
        QCOMPARE(progress.count(), 2); // 32 packets, every 25th reported
    }

    // With no database entry to consult, the save size has to come from the ROM header, where
    // these type and RAM size codes stand for 8192 bytes. The empty hash confirms that the game is
    // unlisted; otherwise the size could have come from the database.
    void unknownGameHasTheSaveItsHeaderDeclares()
    {
        RomGenerator::GameBoyOptions options;
        options.title = "NOT LISTED";
        options.cartridgeType = 0x03;
        options.ramSizeCode = 0x02;
        const QString path = romFile(QStringLiteral("Unlisted.gb"), RomGenerator::makeGameBoy(options));
        QByteArray save(8192, '\0');
        for (int i = 0; i < save.size(); ++i)
            save[i] = char(i * 11);
        QVERIFY(writeFile(m_dir.filePath(QStringLiteral("Unlisted.sav")), save));
        auto reader = makeReader(QStringLiteral("gb-tessik"), path);
        openReader(reader.get());
        const Cartridge::ConstPtr cartridge = reader->getCartridge();
        QVERIFY(cartridge);
        QVERIFY2(cartridge->romHashMD5.isEmpty(), "the database knows the game");
        QCOMPARE(cartridge->saveSize, quint32(8192));
        const DataIntegrity read = onReaderThread(reader.get(), [&] { return reader->readSave(); });
        QVERIFY(read.ok);
        QCOMPARE(read.data, save);
    }

    // The folder depends on what is known of the game: the database name for a listed one,
    // "UNKNOWN_" plus the lookup bytes for an unlisted one, and the header title plus the lookup
    // bytes once the unlisted game has been read.
    void saveReadStoresOneVaultCopyInTheGamesOwnFolder_data()
    {
        QTest::addColumn<QByteArray>("image");
        QTest::addColumn<bool>("gameReadFirst");
        QTest::addColumn<QString>("folder");
        const QByteArray known = RomGenerator::generate(RomGenerator::Kind::GameBoyBatteryRam);
        const auto unknown = [](const QByteArray& title) {
            RomGenerator::GameBoyOptions options;
            options.title = title;
            options.cartridgeType = 0x03;
            options.ramSizeCode = 0x02;
            return RomGenerator::makeGameBoy(options);
        };
        // Seven lookup bytes become 14 upper-case hex digits, the form used in the folder names.
        const auto hex = [](const QByteArray& image) {
            return QString::fromLatin1(
                RomGenerator::lookupBytes(image, RomGenerator::Platform::GameBoy).toHex().toUpper());
        };
        // Different titles give different lookup bytes, so the two unlisted games do not share a
        // folder.
        const QByteArray first = unknown("UNLISTED ONE");
        const QByteArray second = unknown("UNLISTED TWO");
        QTest::newRow("known game") << known << false << QStringLiteral("Save Counter (World)");
        QTest::newRow("unknown game") << first << false << QStringLiteral("UNKNOWN_") + hex(first);
        QTest::newRow("unknown game read before") << second << true << QStringLiteral("UNLISTED TWO_") + hex(second);
    }
    void saveReadStoresOneVaultCopyInTheGamesOwnFolder()
    {
        QFETCH(QByteArray, image);
        QFETCH(bool, gameReadFirst);
        QFETCH(QString, folder);
        const QString path = romFile(QStringLiteral("Vault Game.gb"), image);
        QVERIFY(writeFile(m_dir.filePath(QStringLiteral("Vault Game.sav")), QByteArray(8192, 'v')));
        auto reader = makeReader(QStringLiteral("gb-tessik"), path);
        openReader(reader.get());
        // A precondition of this scenario: the test covers the save copy made for a flashcart.
        QVERIFY(reader->getCartridge()->isFlashcart);
        if (gameReadFirst)
            QVERIFY(onReaderThread(reader.get(), [&] { return reader->readGame(); }).ok);
        // The counts are taken after the optional game read, so files stored by that read are not
        // mistaken for save copies. They are compared as differences because earlier tests may
        // have left files in the vault.
        const QDir vault(reader->getArchive()->getVaultPath());
        const int rootFilesBefore = int(vault.entryList(QDir::Files).size());
        const int folderFilesBefore = filesUnder(vault.filePath(folder));

        QSignalSpy failures(reader.get(), &DeviceBase::onSaveBackupFailed);
        QVERIFY(onReaderThread(reader.get(), [&] { return reader->readSaveAndVerify(); }).ok);
        // Exactly one more file rules out a missing copy as well as a duplicate. The next check
        // makes sure that no copy went to the vault's root instead.
        QCOMPARE(filesUnder(vault.filePath(folder)), folderFilesBefore + 1);
        QCOMPARE(int(vault.entryList(QDir::Files).size()), rootFilesBefore);
        QCOMPARE(failures.size(), 0);
    }

    void saveWriteReplacesTheSaveFileAndVault()
    {
        const QByteArray image = RomGenerator::generate(RomGenerator::Kind::GameBoyBatteryRam);
        const QByteArray onDisk(1024, 'd');
        const QString path = romFile(QStringLiteral("Write Save.gb"), image);
        const QString savePath = m_dir.filePath(QStringLiteral("Write Save.sav"));
        QVERIFY(writeFile(savePath, onDisk));
        auto reader = makeReader(QStringLiteral("gb-tessik"), path);
        openReader(reader.get());
        const QString vault = reader->getArchive()->getVaultPath();
        const int vaultFilesBefore = filesUnder(vault);

        QByteArray written(512, '\0');
        for (int i = 0; i < written.size(); ++i)
            written[i] = char(255 - i);
        QSignalSpy progress(reader.get(), &DeviceBase::onOperationProgress);
        // The length argument decides, not the buffer: 300 of the 512 bytes are written. They make
        // two packets and thus one progress report.
        const DataIntegrity write = onReaderThread(reader.get(), [&] { return reader->writeSave(written, 300); });
        QVERIFY(write.ok);
        QCOMPARE(progress.count(), 1);
        QCOMPARE(progress.first().at(0).value<DeviceProperties::Command>(), DeviceProperties::WriteSave);

        // The bytes past the written ones keep what the cartridge held.
        const QByteArray expected = written.left(300) + onDisk.mid(300);
        // Cleared so that the count below belongs to the read alone. The merged save has 300 + 724
        // = 1024 bytes, which is four packets and again one report.
        progress.clear();
        const DataIntegrity read = onReaderThread(reader.get(), [&] { return reader->readSave(); });
        QVERIFY(read.ok);
        QCOMPARE(read.data, expected);
        QCOMPARE(progress.count(), 1);
        QVERIFY(filesUnder(vault) > vaultFilesBefore);

        // The save file is the cartridge's save: it holds the write, and a fresh reader starts from it.
        QCOMPARE(readFile(savePath), expected);
        // The wildcard would also match a temporary or backup file next to the save; just the save
        // itself may remain.
        QVERIFY(QDir(m_dir.path()).entryList({QStringLiteral("Write Save.sav*")}, QDir::Files).size() == 1);
        // Waits until the old reader is deleted, so the bytes the next one returns can come only
        // from the file.
        reader.reset();
        auto restarted = makeReader(QStringLiteral("gb-tessik"), path);
        openReader(restarted.get());
        const DataIntegrity fresh = onReaderThread(restarted.get(), [&] { return restarted->readSave(); });
        QCOMPARE(fresh.data, expected);
    }

    // A cartridge may have a save while no save file exists yet: reading then gives empty data,
    // and the first write creates the file with the full contents.
    void saveWriteWithoutSaveFileMakesOne()
    {
        const QString path =
            romFile(QStringLiteral("No Save.gb"), RomGenerator::generate(RomGenerator::Kind::GameBoyBatteryRam));
        const QString savePath = m_dir.filePath(QStringLiteral("No Save.sav"));
        QVERIFY(!QFile::exists(savePath));
        auto reader = makeReader(QStringLiteral("gb-tessik"), path);
        openReader(reader.get());
        QVERIFY(onReaderThread(reader.get(), [&] { return reader->readSave(); }).data.isEmpty());
        const QByteArray written(8192, 'n');
        QVERIFY(onReaderThread(reader.get(), [&] { return reader->writeSave(written, 8192); }).ok);
        QCOMPARE(readFile(savePath), written);
    }

    void saveWriteThatCannotReplaceTheSaveFileFails()
    {
        const QString path =
            romFile(QStringLiteral("Blocked.gb"), RomGenerator::generate(RomGenerator::Kind::GameBoyBatteryRam));
        // A folder where the save file would go: it cannot be replaced by a file, whoever runs the test.
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("Blocked.sav")));
        auto reader = makeReader(QStringLiteral("gb-tessik"), path);
        openReader(reader.get());
        QSignalSpy fails(reader.get(), &DeviceBase::onOperationFail);
        QSignalSpy ends(reader.get(), &DeviceBase::onOperationEnd);
        QVERIFY(!onReaderThread(reader.get(), [&] { return reader->writeSave(QByteArray(8192, 'b'), 8192); }).ok);
        QCOMPARE(fails.count(), 1);
        QCOMPARE(ends.count(), 1);
        // The refused write must not linger in the reader's memory either; a later read still
        // finds no save.
        QVERIFY(onReaderThread(reader.get(), [&] { return reader->readSave(); }).data.isEmpty());
    }

    // A written game replaces the cartridge in the reader, but the ROM file on disk keeps its old
    // bytes. This differs from a save write, which does change its file.
    void writeGameReplacesCartridge()
    {
        const QByteArray image = RomGenerator::generate(RomGenerator::Kind::GameBoyBatteryRam);
        const QString path = romFile(QStringLiteral("Replace.gb"), image);
        QVERIFY(writeFile(m_dir.filePath(QStringLiteral("Replace.sav")), QByteArray(8192, 's')));
        auto reader = makeReader(QStringLiteral("gb-tessik"), path);
        openReader(reader.get());
        const Cartridge::ConstPtr before = reader->getCartridge();

        QByteArray game(1000, '\0');
        for (int i = 0; i < game.size(); ++i)
            game[i] = char(i);
        QSignalSpy progress(reader.get(), &DeviceBase::onOperationProgress);
        QSignalSpy start(reader.get(), &DeviceBase::onOperationStart);
        QSignalSpy end(reader.get(), &DeviceBase::onOperationEnd);
        const DataIntegrity write = onReaderThread(reader.get(), [&] { return reader->writeGame(game, 1000); });
        QVERIFY(write.ok);
        // 1000 bytes are sent as four packets, the last one partly filled, which gives one report.
        QCOMPARE(progress.count(), 1);
        QCOMPARE(progress.first().at(2).toByteArray(), game.left(64));
        QCOMPARE(start.count(), 1);
        QCOMPARE(end.count(), 1);

        const Cartridge::ConstPtr after = reader->getCartridge();
        QVERIFY(after);
        // A new cartridge object takes the place of the old one, so code that kept the earlier
        // pointer does not see the new game through it.
        QVERIFY(after.get() != before.get());
        QCOMPARE(after->romSize, quint32(1000));
        const DataIntegrity read = onReaderThread(reader.get(), [&] { return reader->readGame(); });
        QCOMPARE(read.data, game);
        // The save belonged to the replaced game and is dropped with it, although its file still
        // lies beside the ROM.
        QVERIFY(onReaderThread(reader.get(), [&] { return reader->readSave(); }).data.isEmpty());
        QCOMPARE(readFile(path), image);
    }

    // Empty data is turned down before the operation starts: fail and end are emitted without a
    // start. Listeners must therefore cope with an end that has no start before it.
    void writeGameWithoutDataFailsWithoutStart()
    {
        const QByteArray image = RomGenerator::generate(RomGenerator::Kind::GameBoy);
        auto reader = makeReader(QStringLiteral("gb-tessik"), romFile(QStringLiteral("nodata.gb"), image));
        openReader(reader.get());
        QSignalSpy start(reader.get(), &DeviceBase::onOperationStart);
        QSignalSpy fail(reader.get(), &DeviceBase::onOperationFail);
        QSignalSpy end(reader.get(), &DeviceBase::onOperationEnd);
        QVERIFY(!onReaderThread(reader.get(), [&] { return reader->writeGame(QByteArray(), 0); }).ok);
        QCOMPARE(start.count(), 0);
        QCOMPARE(fail.count(), 1);
        QCOMPARE(end.count(), 1);
    }

    // The GUI thread reads the identity and the flag word while the reader's thread probes (rewriting the system
    // code and firmware versions) and switches flags: every read sees a whole value the reader really held.
    void identityAndFlagsReadFromAnotherThreadWhileProbing()
    {
        const QByteArray image = RomGenerator::generate(RomGenerator::Kind::SnesLoRom);
        auto reader = makeReader(QStringLiteral("sn-tessik"), romFile(QStringLiteral("threads.sfc"), image));
        // Set before the race begins and left alone afterwards. The loop below checks it to see
        // that switching another flag does not disturb this one.
        onReaderThread(reader.get(), [&] {
            reader->setOperationFlag(DeviceBase::SaveWriteVerifyOff, true);
            return true;
        });
        // The two values a reader may show: zeros until the first probe has read the firmware,
        // then the probed version. A mixture of both would mean a half-written value was seen.
        const VersionProperties::Version unread{VersionProperties::ReaderFirmware, 0, 0, 0};
        const VersionProperties::Version probed{VersionProperties::ReaderFirmware, 88, 88, 88};

        std::atomic<bool> done{false};
        // Runs at the same time as the reading loop below. It uses this function's locals by
        // reference, so the function must not return until done is set.
        QMetaObject::invokeMethod(reader.get(), [&] {
            reader->openPort();
            for (int i = 0; i < 300; ++i) {
                reader->probeCartridge();
                // Even rounds set the flag and odd ones clear it, so the flag word is rewritten in
                // all 300 rounds.
                reader->setOperationFlag(DeviceBase::ArchiveFirst, i % 2 == 0);
            }
            done = true;
        });

        // Mismatches are counted and not asserted inside the loop: a failing check would return at
        // once and destroy done while the reader's thread still uses it.
        int wrong = 0;
        int reads = 0;
        // The second condition guarantees at least one pass even if the other thread finishes
        // first; without it the test could succeed without having read anything.
        while (!done.load() || reads == 0) {
            ++reads;
            const VersionProperties::Version firmware = reader->getDeviceFirmwareVersion();
            if (reader->getSerialNumber() != QLatin1String("CV_MOCKED_DEVICE"))
                ++wrong;
            if (reader->getSystemCode() != 1)
                ++wrong;
            if (reader->getProductName().isEmpty())
                ++wrong;
            if (firmware != unread && firmware != probed)
                ++wrong;
            if (!reader->testOperationFlag(DeviceBase::SaveWriteVerifyOff))
                ++wrong;
            // Both answers may change while the port is being opened, so they are not compared.
            // The calls are there to read this state alongside the other thread.
            reader->isPortOpen();
            reader->isConnectionEstablished();
        }
        QCOMPARE(wrong, 0);
        QVERIFY(reader->isPortOpen());
        QCOMPARE(reader->getDeviceFirmwareVersion(), probed);
    }

    void readAllCartridgeDataAnnouncesGameThenSave()
    {
        const QByteArray image = RomGenerator::generate(RomGenerator::Kind::GameBoyBatteryRam);
        const QString path = romFile(QStringLiteral("All.gb"), image);
        QVERIFY(writeFile(m_dir.filePath(QStringLiteral("All.sav")), QByteArray(8192, 'a')));
        auto reader = makeReader(QStringLiteral("gb-tessik"), path);
        openReader(reader.get());

        // Filled on the reader's thread and read here, hence the lock. One shared list keeps the
        // order across the four signals, which separate spies would not show.
        QStringList events;
        QMutex lock;
        const auto record = [&](const QString& event) {
            QMutexLocker locker(&lock);
            events << event;
        };
        // The context object lives on the test thread, so an automatic connection would queue the
        // call until that thread handles events. Direct connections record at the moment of the
        // emit. They are made after the port is opened, so nothing from the opening ends up in the
        // list.
        connect(
            reader.get(), &DeviceBase::onOperationStart, this,
            [&](DeviceProperties::Command c) { record(QStringLiteral("start %1").arg(int(c))); }, Qt::DirectConnection);
        connect(
            reader.get(), &DeviceBase::onOperationEnd, this,
            [&](DeviceProperties::Command c) { record(QStringLiteral("end %1").arg(int(c))); }, Qt::DirectConnection);
        connect(
            reader.get(), &DeviceBase::onOperationFail, this,
            [&](DeviceProperties::Command c) { record(QStringLiteral("fail %1").arg(int(c))); }, Qt::DirectConnection);
        connect(
            reader.get(), &DeviceBase::onCartridgeDataReady, this, [&] { record(QStringLiteral("ready")); },
            Qt::DirectConnection);

        QMetaObject::invokeMethod(
            reader.get(), [&] { reader->readAllCartridgeData(); }, Qt::BlockingQueuedConnection);
        QMutexLocker locker(&lock);
        // The numbers are command values: 0 for the game read, 2 for the save read. The exact list
        // also shows that nothing failed and that "ready" comes once, after both operations have
        // ended.
        QCOMPARE(events, (QStringList{"start 0", "end 0", "start 2", "end 2", "ready"}));
        QCOMPARE(reader->getCartridge()->saveData, QByteArray(8192, 'a'));
    }
};

// Provides a main() with a QCoreApplication and no GUI, so the tests run without a display. The
// moc file is included below because the Q_OBJECT class is defined in this source file and not in
// a header.
QTEST_GUILESS_MAIN(TestDeviceMocked)
#include "tst_devicemocked.moc"
