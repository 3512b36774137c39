// test-labels: unit
// test-link: vistrel_fakeusb
// test-env: LD_PRELOAD=${VISTREL_FAKEUSB_PATH}
// test-env: ASAN_OPTIONS=verify_asan_link_order=0
#include "DfuTestBench.h"

#include "update/dfu.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <stdio_ext.h>
#include <thread>

namespace {

// A device description is a list of key=value fields separated by semicolons. The tests extend
// this one through spec, or pass it as it stands when the plain reader is enough.
const char* const Reader = "vid=16D0;pid=123B;serial=R1;alt0=Firmware";
constexpr int ReaderVid = 0x16D0;
constexpr int ReaderPid = 0x123B;

// The extra fields go after the reader's own, so a key may occur twice. Rows that give another vid
// or pid rely on the later one winning: with "vid=1EAF;pid=0003" appended, the scan for 1EAF:0003
// has to find the device. UTF-8 is needed because one row carries non-ASCII characters in a name.
QByteArray spec(const QString& extra)
{
    return (QString::fromLatin1(Reader) + u';' + extra).toUtf8();
}

// One download block, as the number it was sent under and its payload. Both the in-process run and
// the record of dfu-util are turned into lists of these so that they can be compared block by
// block.
struct RecordedBlock
{
    int number;
    QByteArray bytes;
    friend bool operator==(const RecordedBlock& a, const RecordedBlock& b)
    {
        return a.number == b.number && a.bytes == b.bytes;
    }
};

} // namespace

// Qt Test calls init and cleanup around each test function and each data row, so a case starts on
// an empty bus and is checked for leftovers at its end. A DfuTestBench gathers the messages and
// sleeps of the runs made with its options, which is why the tests create their own and check it
// after the run.
class TstDfuRun : public QObject
{
    Q_OBJECT

    int run(DfuTestBench& bench, const QByteArray& image, unsigned int mode = 5, int vid = ReaderVid,
            int pid = ReaderPid)
    {
        // The image is passed as a bare pointer and length, so the caller's QByteArray has to stay
        // alive and unchanged until the call returns.
        return dfu_run(mode, vid, pid, reinterpret_cast<const unsigned char*>(image.constData()),
                       unsigned(image.size()), bench.options);
    }

    // The bus gives the received bytes as one run and the block lengths separately, so the
    // payloads are cut out by adding up the lengths. For lengths 1024, 1024 and 952 the cuts start
    // at 0, 1024 and 2048. A block of length zero gives empty bytes and leaves the offset where it
    // is.
    static QList<RecordedBlock> blocksOf(int device)
    {
        QList<RecordedBlock> out;
        QByteArray all = DfuTestBench::received(device);
        int offset = 0;
        for (int i = 0; i < fakeusb_block_count(device); i++) {
            int number = 0, length = 0;
            fakeusb_block_at(device, i, &number, &length);
            out.append({number, all.mid(offset, length)});
            offset += length;
        }
        return out;
    }

private slots:
    void initTestCase()
    {
        // A failure here makes Qt Test skip all the test functions, so none of them runs against a
        // libusb other than the fake one.
        if (!DfuTestBench::fakeLoaded())
            QFAIL("the fake USB bus is not preloaded (LD_PRELOAD)");
    }
    void init() { fakeusb_reset(); }
    // This also runs after a failed test. The scan tests return early on a failed comparison,
    // before dfu_free_scan and libusb_exit, so a complaint from here can be a consequence of an
    // earlier failure.
    void cleanup() { QCOMPARE(DfuTestBench::leftovers(), QStringList()); }

    void emptyBusEndsAtOnce()
    {
        DfuTestBench bench;
        QCOMPARE(run(bench, DfuTestBench::image(100)), 74);
        QCOMPARE(bench.messages, QStringList{QStringLiteral("No DFU capable USB device available")});
        // With nothing on the bus the run must not wait for a device to turn up.
        QVERIFY(bench.sleeps.isEmpty());
    }

    void moreThanOneInterface_data()
    {
        // A match is counted per alternate setting, not per device: a single reader with two
        // settings is as ambiguous as two readers. No serial number is given to the run, so
        // differing serials do not help it to choose.
        QTest::addColumn<QStringList>("devices");
        QTest::newRow("two readers") << QStringList{"serial=A", "serial=B"};
        QTest::newRow("two alternate settings") << QStringList{"alts=2;alt1=Second"};
    }
    void moreThanOneInterface()
    {
        QFETCH(QStringList, devices);
        for (const QString& d : devices)
            fakeusb_add(spec(d).constData());
        DfuTestBench bench;
        QCOMPARE(run(bench, DfuTestBench::image(100)), 74);
        QCOMPARE(bench.messages, QStringList{QStringLiteral(
                                     "More than one DFU capable USB device found! Try `--list' and specify the serial "
                                     "number or disconnect all but one device")});
        QVERIFY(DfuTestBench::dnloads().isEmpty());
    }

    void foreignDeviceIsPassedOver()
    {
        const int foreign = fakeusb_add("vid=0483;pid=DF11;serial=BOARD;alt0=Flash");
        DfuTestBench bench;
        const QByteArray image = DfuTestBench::image(3000);
        QCOMPARE(run(bench, image), 74);
        QCOMPARE(bench.messages, QStringList{QStringLiteral("No DFU capable USB device available")});
        // Not even a status or descriptor request may reach a device with other ids. The same
        // check is repeated below once a reader is present and has been flashed.
        QVERIFY(DfuTestBench::setups(foreign).isEmpty());

        const int reader = fakeusb_add(Reader);
        bench.messages.clear();
        QCOMPARE(run(bench, image), 0);
        QCOMPARE(DfuTestBench::received(reader), image);
        QVERIFY(DfuTestBench::setups(foreign).isEmpty());
    }

    void runtimeDeviceIsDetached_data()
    {
        QTest::addColumn<bool>("willDetach");
        QTest::newRow("reset by the host") << false;
        QTest::newRow("bitWillDetach") << true;
    }
    void runtimeDeviceIsDetached()
    {
        QFETCH(bool, willDetach);
        // The attributes are written in hexadecimal without a prefix, giving "d" or "5". The two
        // values differ by 0x08, the bitWillDetach flag of the DFU functional descriptor, with
        // which a device leaves the bus by itself after a detach request.
        const int id = fakeusb_add(QStringLiteral("vid=16D0;pid=123D;mode=runtime;dfu_vid=16D0;dfu_pid=123B;"
                                                  "stall_status=1;serial=R1;attrs=%1")
                                       .arg(willDetach ? 0x0D : 0x05, 0, 16)
                                       .toUtf8()
                                       .constData());
        DfuTestBench bench;
        const QByteArray image = DfuTestBench::image(3000);
        // The run is given the run-time product id 123D, while the device returns from the detach
        // as 123B. The download has to carry on with the device under its new id.
        QCOMPARE(run(bench, image, 5, 0x16D0, 0x123D), 0);
        QCOMPARE(DfuTestBench::received(id), image);
        const QList<fakeusb_setup> sent = DfuTestBench::dfuRequests(id);
        // Request 3 is DFU_GETSTATUS, which this device stalls in run-time mode. The run has to
        // take that error as no obstacle and go on to request 0, DFU_DETACH, whose wValue is the
        // detach timeout in milliseconds.
        QCOMPARE(int(sent[0].bRequest), 3);
        QCOMPARE(sent[0].result, int(LIBUSB_ERROR_PIPE));
        QCOMPARE(int(sent[1].bRequest), 0);
        QCOMPARE(int(sent[1].wValue), 1000);
        // One reset ends the download; a device without bitWillDetach needs one more after the detach.
        QCOMPARE(fakeusb_resets(id), willDetach ? 1 : 2);
        QVERIFY(bench.sleeps.contains(5000u));
    }

    void runtimeDeviceLostAfterReset()
    {
        fakeusb_add("vid=16D0;pid=123D;mode=runtime;dfu_vid=16D0;dfu_pid=123B;stall_status=1;vanish_on_reset=1");
        DfuTestBench bench;
        QCOMPARE(run(bench, DfuTestBench::image(100), 5, 0x16D0, 0x123D), 74);
        QCOMPARE(bench.messages.last(), QStringLiteral("Lost device after RESET?"));
        // There is exactly one wait for the device to return; after it the run gives up instead of
        // polling the bus again.
        QCOMPARE(bench.sleeps, QList<unsigned int>{5000});
    }

    void runtimeDeviceComingBackForeign()
    {
        // A run-time device whose DFU mode carries no reader id is not flashed.
        const int id = fakeusb_add("vid=16D0;pid=123D;mode=runtime;dfu_vid=0483;dfu_pid=DF11;stall_status=1;serial=R1");
        DfuTestBench bench;
        QCOMPARE(run(bench, DfuTestBench::image(100), 5, 0x16D0, 0x123D), 74);
        QCOMPARE(bench.messages.last(), QStringLiteral("Lost device after RESET?"));
        QVERIFY(DfuTestBench::dnloads(id).isEmpty());
    }

    void functionalDescriptor_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("transfer");
        QTest::addColumn<QString>("message");
        // A descriptor of 9 bytes ends with the version field. One of 7 bytes is the DFU 1.0 form
        // without it, so the version is 0x0100 although the device is set up with 0110. A length
        // of 8 fits neither form, and the transfer size stays 0.
        QTest::newRow("9 bytes") << "fd_len=9;version=0110;transfer=512" << 0x0110 << 512 << "";
        QTest::newRow("7 bytes") << "fd_len=7;version=0110;transfer=512" << 0x0100 << 512 << "";
        QTest::newRow("8 bytes") << "fd_len=8;version=0110;transfer=512" << 0x0100 << 0 << "";
        QTest::newRow("in the configuration") << "fd_where=config;transfer=256" << 0x0110 << 256 << "";
        QTest::newRow("by request") << "fd_where=request;transfer=128" << 0x0110 << 128 << "";
        // A missing descriptor is not a scan error: the interface is still listed, with version
        // 0x0100 and transfer size 0, and the problem is only reported as a message.
        QTest::newRow("none") << "fd_where=none" << 0x0100 << 0
                              << "Device has DFU interface, but has no DFU functional descriptor";
        // This device claims version 0100, and the scan has to replace that by 0x0110 on the
        // strength of its ids.
        QTest::newRow("quirk 2") << "vid=1EAF;pid=0003;bcd=0200;version=0100" << 0x0110 << 1024 << "";
    }
    void functionalDescriptor()
    {
        QFETCH(QString, device);
        QFETCH(int, version);
        QFETCH(int, transfer);
        QFETCH(QString, message);
        const int id = fakeusb_add(spec(device).constData());
        libusb_context* ctx = nullptr;
        libusb_init(&ctx);
        DfuTestBench bench;
        dfu_alt_setting* list = nullptr;
        // The scan filters by vid and pid, so it has to be given the ids the row put after the
        // reader's own.
        const bool quirkDevice = device.contains(QLatin1String("1EAF"));
        QCOMPARE(dfu_scan_bus(ctx, {quirkDevice ? 0x1EAF : ReaderVid, quirkDevice ? 0x0003 : ReaderPid, false}, &list,
                              bench.options),
                 0);
        QVERIFY(list);
        QCOMPARE(int(list->func_dfu.bcdDFUVersion), version);
        QCOMPARE(int(list->func_dfu.wTransferSize), transfer);
        // A row without a message requires complete silence, which is an empty list and not a list
        // holding one empty string.
        QCOMPARE(bench.messages, message.isEmpty() ? QStringList() : QStringList{message});
        // With the descriptor in neither the interface nor the configuration, it is asked for by a
        // standard GET_DESCRIPTOR: 0x80 is device to host, 6 the request, and 0x2100 is descriptor
        // type 0x21 with index 0.
        if (device.contains(QLatin1String("request"))) {
            const fakeusb_setup s = DfuTestBench::setups(id).first();
            QCOMPARE(int(s.bmRequestType), 0x80);
            QCOMPARE(int(s.bRequest), 6);
            QCOMPARE(int(s.wValue), 0x2100);
            QCOMPARE(s.timeout, 1000u);
        }
        // The list is released before the context it was scanned with is closed.
        dfu_free_scan(list);
        libusb_exit(ctx);
    }

    void dfuModeByProtocol_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<bool>("dfuMode");
        // Protocol 2 is what the DFU standard assigns to DFU mode and 1 to run-time mode. The
        // other rows are exceptions: protocol 0 counts as DFU mode with the DfuSe version 011A or
        // for vendor 0B0E, and protocol 1 does for 1FC9:000C.
        QTest::newRow("protocol 2") << "vid=16D0;pid=123B;protocol=2" << true;
        QTest::newRow("protocol 1") << "vid=16D0;pid=123B;protocol=1" << false;
        QTest::newRow("DfuSe, protocol 0") << "vid=16D0;pid=123B;protocol=0;version=011A" << true;
        QTest::newRow("protocol 0") << "vid=16D0;pid=123B;protocol=0" << false;
        QTest::newRow("1FC9:000C, protocol 1") << "vid=1FC9;pid=000C;protocol=1" << true;
        QTest::newRow("0B0E, protocol 0, one interface") << "vid=0B0E;pid=1234;protocol=0" << true;
    }
    void dfuModeByProtocol()
    {
        QFETCH(QString, device);
        QFETCH(bool, dfuMode);
        fakeusb_add(device.toUtf8().constData());
        const QStringList ids = device.split(u';');
        // The ids are read from the first two fields by dropping the four characters "vid=" or
        // "pid=", so rows must begin with these two in this order. "vid=1FC9;pid=000C;protocol=1"
        // gives 0x1FC9 and 0x000C.
        const int vid = ids[0].mid(4).toInt(nullptr, 16), pid = ids[1].mid(4).toInt(nullptr, 16);
        libusb_context* ctx = nullptr;
        libusb_init(&ctx);
        DfuTestBench bench;
        dfu_alt_setting* list = nullptr;
        QCOMPARE(dfu_scan_bus(ctx, {vid, pid, false}, &list, bench.options), 0);
        QVERIFY(list);
        QCOMPARE(list->dfu_mode, dfuMode);
        dfu_free_scan(list);
        libusb_exit(ctx);
    }

    void eightByteDescriptorNeedsATransferSize()
    {
        // The scan yields transfer size 0 for this length, as the descriptor test shows. The run
        // has no size of its own to fall back on and must stop before the first block.
        fakeusb_add(spec("fd_len=8").constData());
        DfuTestBench bench;
        QCOMPARE(run(bench, DfuTestBench::image(100)), 64);
        QCOMPARE(bench.messages.last(), QStringLiteral("Transfer size must be specified"));
        QVERIFY(DfuTestBench::dnloads().isEmpty());
    }

    void strings_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("serial");
        QTest::newRow("no serial") << "no_serial=1" << QByteArray("Firmware") << QByteArray("UNKNOWN");
        QTest::newRow("no name") << "alt0=" << QByteArray("UNKNOWN") << QByteArray("R1");
        // One question mark stands for each character and not for each byte: é and € take two and
        // three bytes in UTF-8, yet the result has just two marks.
        QTest::newRow("non-ASCII") << "alt0=Flash é€" << QByteArray("Flash ??") << QByteArray("R1");
        QTest::newRow("quirk 4 raw") << "vid=28E9;pid=0189;serial=3CBJ;serial_raw=1" << QByteArray("Firmware")
                                     << QByteArray("3CBJ");
        // The scan still succeeds and lists a device it may not open, with both strings replaced
        // by UNKNOWN. The failure only surfaces when a run tries to use the device, which
        // cannotOpenDevice checks.
        QTest::newRow("cannot open") << "open_error=-3" << QByteArray("UNKNOWN") << QByteArray("UNKNOWN");
    }
    void strings()
    {
        QFETCH(QString, device);
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, serial);
        fakeusb_add(spec(device).constData());
        libusb_context* ctx = nullptr;
        libusb_init(&ctx);
        DfuTestBench bench;
        dfu_alt_setting* list = nullptr;
        const bool gd32 = device.contains(QLatin1String("28E9"));
        QCOMPARE(dfu_scan_bus(ctx, {gd32 ? 0x28E9 : ReaderVid, gd32 ? 0x0189 : ReaderPid, false}, &list, bench.options),
                 0);
        QVERIFY(list);
        QCOMPARE(QByteArray(list->alt_name), name);
        QCOMPARE(QByteArray(list->serial_name), serial);
        dfu_free_scan(list);
        libusb_exit(ctx);
    }

    void cannotOpenDevice()
    {
        fakeusb_add(spec("open_error=-3").constData());
        DfuTestBench bench;
        QCOMPARE(run(bench, DfuTestBench::image(100)), 74);
        QCOMPARE(bench.messages.last(), QStringLiteral("Cannot open device: LIBUSB_ERROR_ACCESS"));
    }

    void download_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<int>("size");
        QTest::addColumn<unsigned int>("mode");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("blockSize");
        QTest::newRow("3000 bytes") << "" << 3000 << 5u << 0 << "" << 1024;
        // The device offers 32 bytes per transfer but has a packet size of 64, and the larger
        // value must win. The 200 bytes then travel as three blocks of 64 and one of 8.
        QTest::newRow("packet size") << "transfer=32;maxpacket=64;buffer=64" << 200 << 5u << 0 << "" << 64;
        // In this row and the next the result is an error although the whole image has arrived, so
        // a caller cannot read a negative result as nothing having been written.
        QTest::newRow("gone on the final reset") << "vanish_on_reset=1" << 3000 << 5u << -5 << "" << 1024;
        QTest::newRow("gone on the manifestation reset")
            << "attrs=1;vanish_on_reset=1" << 3000 << 5u << -5 << "" << 1024;
        QTest::newRow("mode 3") << "" << 3000 << 3u << 70 << "Unsupported mode: 3" << 0;
        QTest::newRow("1D50:5120") << "vid=1D50;pid=5120;status_poll=300" << 3000 << 5u << 0 << "" << 1024;
        // DfuSe devices need a target address, which this run does not get. It has to fail before
        // sending data, as the block size 0 in the row demands.
        QTest::newRow("DfuSe") << "version=011A;alt0=@Internal Flash /0x8000000/04*016Kg" << 3000 << 5u << 64
                               << "(for raw binary download, use the --dfuse-address option)" << 0;
        QTest::newRow("DfuSe without name") << "version=011A;alt0=" << 3000 << 5u << 74
                                            << "Failed to parse memory layout for alternate interface 0" << 0;
    }
    void download()
    {
        QFETCH(QString, device);
        QFETCH(int, size);
        QFETCH(unsigned int, mode);
        QFETCH(int, result);
        QFETCH(QString, message);
        QFETCH(int, blockSize);
        const int id = fakeusb_add(spec(device).constData());
        const bool quirkDevice = device.contains(QLatin1String("1D50"));
        DfuTestBench bench;
        const QByteArray image = DfuTestBench::image(size);
        QCOMPARE(run(bench, image, mode, quirkDevice ? 0x1D50 : ReaderVid, quirkDevice ? 0x5120 : ReaderPid), result);
        if (!message.isEmpty())
            QCOMPARE(bench.messages.last(), message);
        const QList<QPair<int, int>> blocks = DfuTestBench::dnloads(id);
        if (blockSize) {
            QCOMPARE(DfuTestBench::received(id), image);
            // Only the first block is sure to be full: 3000 bytes at 1024 leave 952 for the last
            // one that carries data.
            QCOMPARE(blocks.first().second, blockSize);
        } else {
            QVERIFY(blocks.isEmpty());
            // Only the status requests of bringing the interface to dfuIDLE.
            for (const fakeusb_setup& s : DfuTestBench::dfuRequests(id))
                QCOMPARE(int(s.bRequest), 3);
        }
        if (quirkDevice)
            for (unsigned int ms : bench.sleeps)
                QVERIFY2(ms == 5 || ms == 1000, qPrintable(QString::number(ms)));
        if (device.startsWith(QLatin1String("attrs=1"))) {
            // The device is gone after the manifestation reset: no detach or second reset is tried.
            QCOMPARE(fakeusb_resets(id), 1);
            QCOMPARE(fakeusb_detaches(id), 0);
        }
    }

    void standardOutputKeepsItsBuffering()
    {
        fakeusb_add(spec("version=011A;alt0=@Internal Flash /0x8000000/04*016Kg").constData());
        const size_t before = __fbufsize(stdout);
        const int lineBuffered = __flbf(stdout);
        DfuTestBench bench;
        QCOMPARE(run(bench, DfuTestBench::image(16)), 64);
        // The memory layout is parsed before the missing address ends the run with 64, so this
        // message is there despite the failure. It has to come through the bench, while standard
        // output keeps its buffer size and mode and holds no pending text.
        QVERIFY(bench.messages.contains(QStringLiteral("DfuSe interface name: \"Internal Flash \"")));
        QCOMPARE(__fbufsize(stdout), before);
        QCOMPARE(__flbf(stdout), lineBuffered);
        QCOMPARE(__fpending(stdout), size_t(0));
    }

    void cancelledRunSendsNothing()
    {
        const int id = fakeusb_add(Reader);
        DfuTestBench bench;
        std::atomic<bool> cancel{true};
        // The run is handed a pointer to the flag, so the flag has to outlive the call. It is
        // already set here, and the run must notice that before its first request to the device.
        bench.options.cancel = &cancel;
        QCOMPARE(run(bench, DfuTestBench::image(100)), 74);
        QCOMPARE(bench.messages, QStringList{QStringLiteral("Download cancelled")});
        QVERIFY(DfuTestBench::setups(id).isEmpty());
    }

    void twoRunsAtOnceEachHaveTheirContext()
    {
        fakeusb_add(spec("serial=A").constData());
        fakeusb_add(spec("serial=B").constData());
        const QByteArray image = DfuTestBench::image(100);
        int results[2] = {};
        // The threads only store their results, each in its own element, and the comparisons wait
        // until both have been joined. QCOMPARE in the lambda would merely return from the lambda.
        // Two readers on the bus make 74 the expected result for both.
        std::thread first([&] {
            DfuTestBench bench;
            results[0] = run(bench, image);
        });
        std::thread second([&] {
            DfuTestBench bench;
            results[1] = run(bench, image);
        });
        first.join();
        second.join();
        QCOMPARE(results[0], 74);
        QCOMPARE(results[1], 74);
    }

    void dfuUtilLeavesTheSameBlocks()
    {
        const QString dfuUtil = QStandardPaths::findExecutable(QStringLiteral("dfu-util"));
        QVERIFY2(!dfuUtil.isEmpty(), "dfu-util (installed by scripts/install-deps.sh) is missing");
        const QByteArray device = spec("busy_poll=2;busy_rounds=2;manifest_poll=2;transfer=1024");
        const QByteArray image = DfuTestBench::image(5000);

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile imageFile(dir.filePath(QStringLiteral("image.bin")));
        QVERIFY(imageFile.open(QIODevice::WriteOnly));
        imageFile.write(image);
        // Closing writes the buffered bytes to disk, where the other process will read them.
        imageFile.close();

        fakeusb_add(device.constData());
        // The other process has a bus of its own, so the device is handed over as a file. This bus
        // is then emptied and gets an identical, fresh device before the run in this process.
        QVERIFY(fakeusb_save_devices(dir.filePath(QStringLiteral("devices")).toUtf8().constData()) == 0);
        fakeusb_reset();

        QProcess peer;
        // Starting from the system environment keeps LD_PRELOAD, which puts dfu-util on the fake
        // bus too.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("FAKEUSB_DEVICES"), dir.filePath(QStringLiteral("devices")));
        env.insert(QStringLiteral("FAKEUSB_RECORD"), dir.filePath(QStringLiteral("record")));
        peer.setProcessEnvironment(env);
        peer.setProcessChannelMode(QProcess::MergedChannels);
        peer.start(dfuUtil, {QStringLiteral("-d"), QStringLiteral("16d0:123b"), QStringLiteral("-a"),
                             QStringLiteral("0"), QStringLiteral("-D"), imageFile.fileName()});
        QVERIFY(peer.waitForFinished(60000));
        const QByteArray output = peer.readAll();
        QVERIFY2(peer.exitCode() == 0, output.constData());

        QFile record(dir.filePath(QStringLiteral("record")));
        QVERIFY(record.open(QIODevice::ReadOnly));
        QList<RecordedBlock> peerBlocks;
        QStringList peerViolations;
        // The impossible count makes the check fail when the record has no line about handles.
        int peerHandles = -1;
        for (const QByteArray& line : record.readAll().split('\n')) {
            // The fields of a block line used here are the number at index 2 and the payload in
            // hex at index 4. value() returns an empty array for an absent field, so a block
            // without data and the empty piece after the last line break need no special handling.
            const QList<QByteArray> f = line.split(' ');
            if (f.value(0) == "block")
                peerBlocks.append({f.value(2).toInt(), QByteArray::fromHex(f.value(4))});
            else if (f.value(0) == "violation")
                peerViolations.append(QString::fromUtf8(line));
            else if (f.value(0) == "handles")
                peerHandles = f.value(1).toInt();
        }
        QCOMPARE(peerViolations, QStringList());
        QCOMPARE(peerHandles, 0);

        const int id = fakeusb_add(device.constData());
        DfuTestBench bench;
        QCOMPARE(run(bench, image), 0);
        const QList<RecordedBlock> ours = blocksOf(id);
        // The 5000 bytes make four blocks of 1024 and one of 904; the sixth is the empty block
        // that ends a DFU download.
        QCOMPARE(ours.size(), 6);
        // Equal sizes must be established first, because the loop uses the index of one list for
        // both.
        QCOMPARE(peerBlocks.size(), ours.size());
        for (int i = 0; i < ours.size(); i++) {
            QCOMPARE(peerBlocks[i].number, ours[i].number);
            QCOMPARE(peerBlocks[i].bytes, ours[i].bytes);
        }
    }
};

// QProcess needs an application object but no display, so the variant without a GUI is enough. The
// moc output is included because the Q_OBJECT class is defined in a source file and not in a
// header.
QTEST_GUILESS_MAIN(TstDfuRun)
#include "tst_dfurun.moc"
