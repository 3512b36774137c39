// test-labels: unit
// test-link: vistrel_fakeusb
// test-env: LD_PRELOAD=${VISTREL_FAKEUSB_PATH}
// test-env: ASAN_OPTIONS=verify_asan_link_order=0
#include "DfuTestBench.h"

#include "update/dfu.h"

#include <QTest>

using Blocks = QList<QPair<int, int>>;

namespace {

// The one device on the bus, opened and claimed the way a run leaves it before the download.
class ClaimedInterface
{
public:
    // Takes the first device of the list, so the test must have added its device before it creates
    // this object. The quirks come from the caller and not from the ids, which lets a test try one
    // on an ordinary reader.
    explicit ClaimedInterface(uint16_t quirks = 0)
    {
        libusb_init(&m_ctx);
        libusb_device** list = nullptr;
        // A reference is taken here because freeing the list with its second argument set to 1
        // drops the one that the list holds. Without it dif.dev would dangle. An empty list or an
        // error code leaves it null.
        if (libusb_get_device_list(m_ctx, &list) > 0)
            dif.dev = libusb_ref_device(list[0]);
        libusb_free_device_list(list, 1);
        // Without a device no handle is opened, and the destructor then skips the steps that need
        // one.
        if (!dif.dev)
            return;
        libusb_device_descriptor desc;
        libusb_get_device_descriptor(dif.dev, &desc);
        dif.vendor = desc.idVendor;
        dif.product = desc.idProduct;
        dif.quirks = quirks;
        if (libusb_open(dif.dev, &dif.dev_handle) == 0) {
            // libusb requires the interface to be claimed before its alternate setting may be
            // selected.
            libusb_claim_interface(dif.dev_handle, 0);
            libusb_set_interface_alt_setting(dif.dev_handle, 0, 0);
        }
    }
    // Undoes the constructor in reverse: interface, handle, device reference, context. The context
    // goes last because the other objects belong to it. Anything left out here shows up as a
    // leftover in cleanup().
    ~ClaimedInterface()
    {
        if (dif.dev_handle) {
            libusb_release_interface(dif.dev_handle, 0);
            libusb_close(dif.dev_handle);
        }
        libusb_unref_device(dif.dev);
        libusb_exit(m_ctx);
    }
    // A copy would release the same handle and context a second time.
    ClaimedInterface(const ClaimedInterface&) = delete;
    ClaimedInterface& operator=(const ClaimedInterface&) = delete;

    dfu_alt_setting dif;

private:
    libusb_context* m_ctx = nullptr;
};

// Writes each segment as start-end/page size/type, for example 0x8000000-0x800ffff/16384/7. The
// end is the last address inside the segment. A null list gives an empty string, the expected
// value of the rows in which nothing could be parsed.
QString segmentsText(const dfuse_segment* s)
{
    QStringList parts;
    for (; s; s = s->next)
        parts.append(
            QStringLiteral("0x%1-0x%2/%3/%4").arg(s->start, 0, 16).arg(s->end, 0, 16).arg(s->pagesize).arg(s->memtype));
    return parts.join(QLatin1Char(' '));
}

} // namespace

class TstDfuEngine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Failing here stops the whole program run, so that no test sends requests to a bus other
        // than the fake one.
        if (!DfuTestBench::fakeLoaded())
            QFAIL("the fake USB bus is not preloaded (LD_PRELOAD)");
    }
    void init() { fakeusb_reset(); }
    // Locals of the test function are gone by now, ClaimedInterface included, so every handle or
    // reference still counted was leaked by the test or the engine.
    void cleanup() { QCOMPARE(DfuTestBench::leftovers(), QStringList()); }

    void quirks_data()
    {
        // The result is a bit mask. Pairs of rows with the same ids and a different bcdDevice mark
        // the edge of a rule that depends on the device release: 0908:02C4 has its quirk at 0000
        // and no longer at 0001.
        QTest::addColumn<int>("vendor");
        QTest::addColumn<int>("product");
        QTest::addColumn<int>("bcdDevice");
        QTest::addColumn<int>("quirks");
        QTest::newRow("1D50:5120") << 0x1D50 << 0x5120 << 0x0100 << 1;
        QTest::newRow("1D50:5127") << 0x1D50 << 0x5127 << 0x0100 << 0;
        QTest::newRow("1457:5117") << 0x1457 << 0x5117 << 0x0100 << 1;
        QTest::newRow("16C0:076B") << 0x16C0 << 0x076B << 0x0100 << 1;
        QTest::newRow("0908:02C4/0000") << 0x0908 << 0x02C4 << 0x0000 << 1;
        QTest::newRow("0908:02C4/0001") << 0x0908 << 0x02C4 << 0x0001 << 0;
        QTest::newRow("0763:2806") << 0x0763 << 0x2806 << 0x0100 << 1;
        // Here the rule reaches up to release 0x0200, and 0x0201 is the first one without the
        // quirk.
        QTest::newRow("1EAF:0003/0200") << 0x1EAF << 0x0003 << 0x0200 << 2;
        QTest::newRow("1EAF:0003/0201") << 0x1EAF << 0x0003 << 0x0201 << 0;
        // Two quirks at once: 4 | 8 is 12, so code that reads the mask must test bits and not
        // compare the whole value.
        QTest::newRow("28E9:0189") << 0x28E9 << 0x0189 << 0x0100 << (4 | 8);
        QTest::newRow("reader") << 0x16D0 << 0x123B << 0x0100 << 0;
    }
    void quirks()
    {
        QFETCH(int, vendor);
        QFETCH(int, product);
        QFETCH(int, bcdDevice);
        QFETCH(int, quirks);
        QCOMPARE(int(dfu_device_quirks(uint16_t(vendor), uint16_t(product), uint16_t(bcdDevice))), quirks);
    }

    void freeingAScanDropsEveryReference()
    {
        // One device with two alternate settings gives two entries in the scan list. The name of
        // alt0 is a valid memory layout, so that the test can later hang a parsed one on its
        // entry.
        fakeusb_add("vid=16D0;pid=123B;alts=2;alt0=@a/0x0/1*1Kg;alt1=second;serial=S1");
        libusb_context* ctx = nullptr;
        QCOMPARE(libusb_init(&ctx), 0);
        const int before = fakeusb_device_references();
        dfu_alt_setting* list = nullptr;
        DfuTestBench bench;
        QCOMPARE(dfu_scan_bus(ctx, {0x16D0, 0x123B, false}, &list, bench.options), 0);
        QVERIFY(list && list->next && !list->next->next);
        // Each entry holds a reference of its own to the same device, hence two more than before
        // the scan.
        QCOMPARE(fakeusb_device_references(), before + 2);
        // The scan puts a new entry at the front, so the setting found last heads the list and
        // alt0 is list->next.
        QCOMPARE(QByteArray(list->alt_name), QByteArray("second"));
        QCOMPARE(QByteArray(list->serial_name), QByteArray("S1"));
        bool oom = false;
        // Gives one entry a segment list, which dfu_free_scan() then has to free along with the
        // entry, its strings and its reference.
        list->next->mem_layout = dfuse_parse_layout(list->next->alt_name, bench.options, &oom);
        QVERIFY(list->next->mem_layout);
        dfu_free_scan(list);
        QCOMPARE(fakeusb_device_references(), before);
        libusb_exit(ctx);
    }

    void requestsCarryTheirSetup()
    {
        const int device = fakeusb_add("vid=16D0;pid=123B");
        ClaimedInterface claimed;
        dfu_alt_setting* dif = &claimed.dif;
        dfu_status_reply status;
        const unsigned char block[4] = {1, 2, 3, 4};
        // The result is the number of bytes received, and a full status reply has 6. The order
        // below follows the DFU states: a block is followed by a status request, which takes the
        // device to a state that accepts ABORT.
        QCOMPARE(dfu_req_getstatus(dif, &status), 6);
        QCOMPARE(dfu_req_dnload(dif, 0, block, 4), 4);
        QCOMPARE(dfu_req_getstatus(dif, &status), 6);
        QCOMPARE(dfu_req_abort(dif), 0);
        QCOMPARE(dfu_req_clrstatus(dif), 0);
        // Its wValue carries the detach timeout, 1000. The request is expected to fail but must
        // still be recorded like the others.
        QVERIFY(dfu_req_detach(dif, 1000) < 0);
        const QList<fakeusb_setup> sent = DfuTestBench::dfuRequests(device);
        // Columns are bmRequestType, bRequest, wValue and wLength. 0xA1 is a class request to the
        // interface that reads, 0x21 one that writes. The request numbers are DETACH 0, DNLOAD 1,
        // GETSTATUS 3, CLRSTATUS 4 and ABORT 6, which later tests use to list what was sent.
        const int expected[][4] = {{0xA1, 3, 0, 6}, {0x21, 1, 0, 4}, {0xA1, 3, 0, 6},
                                   {0x21, 6, 0, 0}, {0x21, 4, 0, 0}, {0x21, 0, 1000, 0}};
        QCOMPARE(sent.size(), 6);
        for (int i = 0; i < 6; i++) {
            QCOMPARE(int(sent[i].bmRequestType), expected[i][0]);
            QCOMPARE(int(sent[i].bRequest), expected[i][1]);
            QCOMPARE(int(sent[i].wValue), expected[i][2]);
            QCOMPARE(int(sent[i].wLength), expected[i][3]);
            QCOMPARE(int(sent[i].wIndex), 0);
            // Every request gets the same limit of 5000 ms, so a device that does not answer
            // cannot hold the engine for long.
            QCOMPARE(sent[i].timeout, 5000u);
        }
        // DETACH is not a DFU-mode request: the device stalls it and waits in dfuERROR to be cleared.
        QCOMPARE(dfu_req_clrstatus(dif), 0);
    }

    void statusPollTimeout_data()
    {
        QTest::addColumn<int>("poll");
        QTest::addColumn<int>("quirks");
        QTest::addColumn<QList<unsigned int>>("sleeps");
        QTest::newRow("300 ms") << 300 << 0 << QList<unsigned int>{300};
        // Quirk 1 replaces whatever the device asks for with 5 ms, here in place of 300.
        QTest::newRow("quirk 1") << 300 << 1 << QList<unsigned int>{5};
        // A timeout of zero means no sleep call at all, not a sleep of 0 ms.
        QTest::newRow("none") << 0 << 0 << QList<unsigned int>{};
        // 0xFFFFFF is the largest value that the three-byte field can hold, 16777215 ms or more
        // than four and a half hours. The wait is cut to 30000 ms.
        QTest::newRow("capped") << 0xFFFFFF << 0 << QList<unsigned int>{30000};
    }
    void statusPollTimeout()
    {
        QFETCH(int, poll);
        QFETCH(int, quirks);
        QFETCH(QList<unsigned int>, sleeps);
        fakeusb_add(QStringLiteral("vid=16D0;pid=123B;status_poll=%1").arg(poll).toUtf8().constData());
        ClaimedInterface claimed{uint16_t(quirks)};
        dfu_status_reply status;
        QCOMPARE(dfu_req_getstatus(&claimed.dif, &status), 6);
        // The status reply keeps the device's own figure, even the huge one. The cap is applied
        // where the engine sleeps, so it is seen in bench.sleeps and not here.
        QCOMPARE(status.bwPollTimeout, quirks ? 5u : unsigned(poll));
        QCOMPARE(int(status.bState), int(dfu::dfuIDLE));
        DfuTestBench bench;
        // The device is already in dfuIDLE, so one status request is enough and there is at most
        // one sleep to compare.
        QCOMPARE(dfu_make_idle(&claimed.dif, bench.options), 0);
        QCOMPARE(bench.sleeps, sleeps);
    }

    void shortStatusReadsAsError()
    {
        fakeusb_add("vid=16D0;pid=123B;short_status=1");
        ClaimedInterface claimed;
        dfu_status_reply status;
        // The short count is returned as it is. The reply is filled with an error state, so a
        // caller that looks only at the state does not go on with a half-read one.
        QCOMPARE(dfu_req_getstatus(&claimed.dif, &status), 5);
        QCOMPARE(int(status.bState), int(dfu::dfuERROR));
        QCOMPARE(int(status.bStatus), int(dfu::errUNKNOWN));
        QCOMPARE(status.bwPollTimeout, 0u);
    }

    void stateNames()
    {
        QCOMPARE(QByteArray(dfu_state_name(0)), QByteArray("appIDLE"));
        QCOMPARE(QByteArray(dfu_state_name(8)), QByteArray("dfuMANIFEST-WAIT-RESET"));
        QCOMPARE(QByteArray(dfu_state_name(10)), QByteArray("dfuERROR"));
        // 10 is the last defined state. Anything above gives null, so a caller has to check the
        // result before printing it.
        QCOMPARE(dfu_state_name(11), nullptr);
    }

    void makeIdle_data()
    {
        // The numbers in requests are 3 for GETSTATUS, 4 for CLRSTATUS and 6 for ABORT. Each
        // correction is followed by a new status request, since the engine goes by the reported
        // state and not by what it has just sent.
        QTest::addColumn<QString>("device");
        QTest::addColumn<int>("result");
        QTest::addColumn<QList<int>>("requests");
        QTest::addColumn<QString>("message");
        QTest::newRow("dfuIDLE") << "state=2" << 0 << QList<int>{3} << "";
        QTest::newRow("dfuDNLOAD-IDLE") << "state=5" << 0 << QList<int>{3, 6, 3} << "";
        QTest::newRow("dfuUPLOAD-IDLE") << "state=9" << 0 << QList<int>{3, 6, 3} << "";
        QTest::newRow("dfuERROR") << "state=10;status=3" << 0 << QList<int>{3, 4, 3} << "";
        // A short reply reads as dfuERROR, so it takes the same road as a device stuck there: one
        // status request, then ten rounds of clear and status, 21 requests in all.
        QTest::newRow("short reply") << "short_status=1" << 76
                                     << QList<int>{3, 4, 3, 4, 3, 4, 3, 4, 3, 4, 3, 4, 3, 4, 3, 4, 3, 4, 3, 4, 3}
                                     << "Device stays in dfuERROR after 10 tries";
        // Gives up after the first status. A device in run-time mode has to be detached first, and
        // clearing or aborting would not bring it to dfuIDLE.
        QTest::newRow("appIDLE") << "mode=runtime" << 76 << QList<int>{3} << "Device still in Run-Time Mode!";
        // The state is right but the status is an error. It is cleared once, and if the next reply
        // is good the device counts as idle.
        QTest::newRow("bad status recovers") << "state=2;status=10" << 0 << QList<int>{3, 4, 3} << "";
        // Here sticky_status keeps the error after the clear. Unlike dfuERROR, with its ten tries,
        // a bad status in dfuIDLE gets a single one.
        QTest::newRow("lasting bad status")
            << "state=2;status=10;sticky_status=1" << 76 << QList<int>{3, 4, 3} << "Status is not OK: 10";
        QTest::newRow("stuck in dfuERROR") << "state=10;status=3;stuck_error=1" << 76
                                           << QList<int>{3, 4, 3, 4, 3, 4, 3, 4, 3, 4, 3, 4, 3, 4, 3, 4, 3, 4, 3, 4, 3}
                                           << "Device stays in dfuERROR after 10 tries";
    }
    void makeIdle()
    {
        QFETCH(QString, device);
        QFETCH(int, result);
        QFETCH(QList<int>, requests);
        QFETCH(QString, message);
        const int id = fakeusb_add(("vid=16D0;pid=123B;" + device).toUtf8().constData());
        ClaimedInterface claimed;
        DfuTestBench bench;
        QCOMPARE(dfu_make_idle(&claimed.dif, bench.options), result);
        QList<int> sent;
        for (const fakeusb_setup& s : DfuTestBench::dfuRequests(id))
            sent.append(s.bRequest);
        // Compares the complete sequence, so an extra request fails the row even when the result
        // is right.
        QCOMPARE(sent, requests);
        QCOMPARE(bench.messages, message.isEmpty() ? QStringList() : QStringList{message});
    }

    void download_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("transfer");
        QTest::addColumn<Blocks>("blocks");
        QTest::addColumn<int>("result");
        // 3000 is 1024 + 1024 + 952. The zero-length block 3 tells the device that the image is
        // complete.
        QTest::newRow("3000 at 1024") << 3000 << 1024 << Blocks{{0, 1024}, {1, 1024}, {2, 952}, {3, 0}} << 0;
        // The image fills its last block exactly, so no short block marks the end. The closing
        // zero-length one must still be sent.
        QTest::newRow("2048 at 1024") << 2048 << 1024 << Blocks{{0, 1024}, {1, 1024}, {2, 0}} << 0;
        // DFU 1.1 stalls a zero-length DNLOAD in dfuIDLE.
        QTest::newRow("empty") << 0 << 1024 << Blocks{{0, 0}} << 74;
    }
    void download()
    {
        QFETCH(int, size);
        QFETCH(int, transfer);
        QFETCH(Blocks, blocks);
        QFETCH(int, result);
        const int id = fakeusb_add(QStringLiteral("vid=16D0;pid=123B;transfer=%1").arg(transfer).toUtf8().constData());
        ClaimedInterface claimed;
        DfuTestBench bench;
        QList<QPair<unsigned int, unsigned int>> progress;
        // Refers to a local list, which is fine because the engine calls it only while
        // dfu_download_image() runs.
        bench.options.progress = [&](unsigned int sent, unsigned int total) { progress.append({sent, total}); };
        const QByteArray image = DfuTestBench::image(size);
        QCOMPARE(dfu_download_image(&claimed.dif, unsigned(transfer),
                                    reinterpret_cast<const unsigned char*>(image.data()), unsigned(size),
                                    bench.options),
                 result);
        QCOMPARE(DfuTestBench::dnloads(id), blocks);
        if (result == 0)
            QCOMPARE(DfuTestBench::received(id), image);
        // The first report comes before any block and gives the total, so a progress bar has its
        // range from the start. The last one equals the image size only after a success.
        QCOMPARE(progress.first(), qMakePair(0u, unsigned(size)));
        QCOMPARE(progress.last().first, result == 0 ? unsigned(size) : 0u);
        // The device answers the completion with dfuMANIFEST: one manifestation pause.
        QCOMPARE(bench.sleeps, result == 0 ? QList<unsigned int>{1000} : QList<unsigned int>());
    }

    void blockNumbersWrap()
    {
        // The small transfer size is what makes the block number overflow with an image of half a
        // megabyte.
        const int id = fakeusb_add("vid=16D0;pid=123B;transfer=8;maxpacket=8");
        ClaimedInterface claimed;
        DfuTestBench bench;
        // 524288 / 8 gives 65536 blocks, numbered 0 to 65535. The closing block would be number
        // 65536, which does not fit into the 16-bit wValue and goes out as 0.
        const QByteArray image = DfuTestBench::image(524288);
        QCOMPARE(dfu_download_image(&claimed.dif, 8, reinterpret_cast<const unsigned char*>(image.data()),
                                    unsigned(image.size()), bench.options),
                 0);
        const Blocks blocks = DfuTestBench::dnloads(id);
        // 65536 data blocks and the closing one. The image comparison at the end shows that the
        // wrap neither dropped nor repeated a block.
        QCOMPARE(blocks.size(), 65537);
        QCOMPARE(blocks[65535], qMakePair(65535, 8));
        QCOMPARE(blocks[65536], qMakePair(0, 0));
        QCOMPARE(DfuTestBench::received(id), image);
    }

    void busyDevicePolledAtItsPollTimeout()
    {
        const int id = fakeusb_add("vid=16D0;pid=123B;busy_poll=20;busy_rounds=3");
        ClaimedInterface claimed;
        DfuTestBench bench;
        const QByteArray image = DfuTestBench::image(2500);
        QCOMPARE(dfu_download_image(&claimed.dif, 1024, reinterpret_cast<const unsigned char*>(image.data()), 2500,
                                    bench.options),
                 0);
        // 2500 bytes make three blocks of 1024, 1024 and 452. Each is reported busy three times
        // with a poll timeout of 20 ms, which gives nine sleeps, followed by the one for
        // manifestation.
        QCOMPARE(bench.sleeps, QList<unsigned int>(9, 20) << 1000);
        QCOMPARE(DfuTestBench::received(id), image);
    }

    void manifestationWaitsThePollTimeout_data()
    {
        QTest::addColumn<int>("poll");
        QTest::addColumn<QList<unsigned int>>("sleeps");
        QTest::newRow("asks for 50 ms") << 50 << QList<unsigned int>{50};
        // A device that asks for no wait still gets a full second, because writing the firmware
        // takes time even if the device does not say so.
        QTest::newRow("asks for no wait") << 0 << QList<unsigned int>{1000};
    }
    void manifestationWaitsThePollTimeout()
    {
        QFETCH(int, poll);
        QFETCH(QList<unsigned int>, sleeps);
        fakeusb_add(QStringLiteral("vid=16D0;pid=123B;manifest_poll=%1").arg(poll).toUtf8().constData());
        ClaimedInterface claimed;
        DfuTestBench bench;
        // A single block without any busy reply, so the only sleep recorded is the one for
        // manifestation.
        const QByteArray image = DfuTestBench::image(100);
        QCOMPARE(dfu_download_image(&claimed.dif, 1024, reinterpret_cast<const unsigned char*>(image.data()), 100,
                                    bench.options),
                 0);
        QCOMPARE(bench.sleeps, sleeps);
    }

    void faults_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("resets");
        // The error is found in the status reply after block 1 and not in a failed transfer. The
        // engine returns -1 and leaves no message of its own.
        QTest::newRow("errWRITE after block 1") << "err_write_after=1" << -1 << "" << 0;
        // A failed transfer hands back the libusb code itself.
        QTest::newRow("unplug at block 2")
            << "unplug_at=2" << int(LIBUSB_ERROR_NO_DEVICE) << "Error during download (LIBUSB_ERROR_NO_DEVICE)" << 0;
        QTest::newRow("DNLOAD stalled") << "stall=1" << int(LIBUSB_ERROR_PIPE)
                                        << "Error during download (LIBUSB_ERROR_PIPE)" << 0;
        // With attrs=1 the device waits for a bus reset after the download, and the host has to
        // issue it. That is why these two rows expect one reset and the others none.
        QTest::newRow("wait-reset, stays") << "attrs=1" << 0 << "" << 1;
        // The device does not return from the reset. The result is -5, LIBUSB_ERROR_NOT_FOUND,
        // although the whole image was delivered, so callers must not read this code as a failed
        // transfer.
        QTest::newRow("wait-reset, vanishes") << "attrs=1;vanish_on_reset=1" << -5 << "" << 1;
        QTest::newRow("dfuERROR after manifestation")
            << "manifest_error=1" << 76 << "Manifestation failed: state dfuERROR, status 10" << 0;
        // busy_rounds=-1 keeps the device busy without end. The limit over all polls ends the
        // loop, as each single reply looks perfectly valid.
        QTest::newRow("endless dfuDNBUSY")
            << "busy_poll=100;busy_rounds=-1" << 76 << "Device stayed in dfuDNBUSY for more than 120 s" << 0;
        QTest::newRow("endless dfuMANIFEST")
            << "manifest_poll=100;manifest_rounds=-1" << 76 << "Device stayed in dfuMANIFEST for more than 120 s" << 0;
    }
    void faults()
    {
        QFETCH(QString, device);
        QFETCH(int, result);
        QFETCH(QString, message);
        QFETCH(int, resets);
        const int id = fakeusb_add(("vid=16D0;pid=123B;" + device).toUtf8().constData());
        ClaimedInterface claimed;
        DfuTestBench bench;
        // Five blocks at 1024, the last with 904 bytes, so faults at block 1 or 2 hit the middle
        // of the download.
        const QByteArray image = DfuTestBench::image(5000);
        QCOMPARE(dfu_download_image(&claimed.dif, 1024, reinterpret_cast<const unsigned char*>(image.data()), 5000,
                                    bench.options),
                 result);
        QCOMPARE(bench.messages, message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(fakeusb_resets(id), resets);
        // -5 is included because there the reader is lost only after it has received everything.
        if (result == 0 || result == -5)
            QCOMPARE(DfuTestBench::received(id), image);
        if (device.startsWith(QLatin1String("err_write"))) {
            const QList<fakeusb_setup> sent = DfuTestBench::dfuRequests(id);
            // Blocks 0 and 1 and no closing block. The last request is the status request that
            // reported the error, so the engine neither clears nor aborts afterwards.
            QCOMPARE(DfuTestBench::dnloads(id).size(), 2);
            QCOMPARE(int(sent.last().bRequest), 3);
        }
        // Holds for every row: a single wait stays within the cap, however long the device keeps
        // the engine polling.
        for (unsigned int ms : bench.sleeps)
            QVERIFY(ms <= dfu::MaxWaitMs);
    }

    void cancelledBeforeARequest_data()
    {
        QTest::addColumn<int>("cancelAfter");
        QTest::newRow("at once") << 0;
        QTest::newRow("after block 2") << 2048;
    }
    void cancelledBeforeARequest()
    {
        QFETCH(int, cancelAfter);
        const int id = fakeusb_add("vid=16D0;pid=123B");
        ClaimedInterface claimed;
        DfuTestBench bench;
        // For the first row the flag is set before the call, so no block may be sent. For the
        // other it is set from the progress callback once 2048 bytes are out.
        std::atomic<bool> cancel{cancelAfter == 0};
        bench.options.cancel = &cancel;
        bench.options.progress = [&](unsigned int sent, unsigned int) {
            // Without the first condition, a limit of 0 would match the initial report as well.
            // That row does not depend on the callback.
            if (cancelAfter && int(sent) >= cancelAfter)
                cancel = true;
        };
        const QByteArray image = DfuTestBench::image(5000);
        QCOMPARE(dfu_download_image(&claimed.dif, 1024, reinterpret_cast<const unsigned char*>(image.data()), 5000,
                                    bench.options),
                 74);
        QCOMPARE(bench.messages, QStringList{QStringLiteral("Download cancelled")});
        // 2048 / 1024 is 2: the blocks already sent and nothing more. No closing block follows,
        // because it would tell the device that a partial image is complete.
        QCOMPARE(DfuTestBench::dnloads(id).size(), cancelAfter / 1024);
    }

    void layouts_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("segments");
        QTest::addColumn<QStringList>("errors");
        const QString name = QStringLiteral("DfuSe interface name: \"%1\"");
        // 4 pages of 16 K are 0x10000 bytes, so the first segment ends at 0x800ffff and the next
        // begins right behind it. In these rows the letters a, e and g come out as types 1, 5 and
        // 7.
        QTest::newRow("three groups") << "@Internal Flash /0x8000000/04*016Kg,01*064Kg,07*128Kg"
                                      << "0x8000000-0x800ffff/16384/7 0x8010000-0x801ffff/65536/7 "
                                         "0x8020000-0x80fffff/131072/7"
                                      << QStringList{name.arg("Internal Flash ")};
        // A blank stands where K or M could be. The size is taken as bytes, so the segment has 16
        // of them, and the parser says so.
        QTest::newRow("blank multiplier")
            << "@Flash/0x1000/01*016 e"
            << "0x1000-0x100f/16/5" << QStringList{name.arg("Flash"), "Non-valid multiplier ' ', assuming bytes"};
        // The start address has its top bit set, so the addresses need an unsigned 32-bit type.
        // The second group starts at 0xffff0004, where the first one ends, and runs for 1024
        // bytes.
        QTest::newRow("Device Feature") << "@Device Feature/0xFFFF0000/01*004 g,01*001Ka"
                                        << "0xffff0000-0xffff0003/4/5 0xffff0004-0xffff0403/1024/5"
                                        << QStringList{name.arg("Device Feature"),
                                                       "Non-valid multiplier ' ', assuming bytes"};
        // The letter is neither a multiplier nor a usable type. Parsing ends there, and the
        // well-formed group behind it is given up too.
        QTest::newRow("16*1x") << "@M/0x0/16*1x,02*1Kg"
                               << ""
                               << QStringList{name.arg("M"), "Non-valid multiplier 'x', assuming bytes",
                                              "No valid type for segment 1"};
        // A single letter that is a valid type is read as the type, with the multiplier left out.
        // 16 pages of 1 byte end at 0xf.
        QTest::newRow("16*1a") << "@M/0x0/16*1a"
                               << "0x0-0xf/1/1"
                               << QStringList{name.arg("M"),
                                              "Non-valid multiplier 'a', interpreted as type identifier instead"};
        // One bad type drops its own group, but the block with the next address is still read: 2
        // pages of 2 bytes from 0x100.
        QTest::newRow("skipped group, next block")
            << "@M/0x0/1*1Kgg/0x100/2*2Bg"
            << "0x100-0x103/2/7" << QStringList{name.arg("M"), "Parsing type identifier 'gg' failed for segment 1"};
        QTest::newRow("two blocks") << "@M/0x0/1*1Kg/0x8000/1*1Ka"
                                    << "0x0-0x3ff/1024/7 0x8000-0x83ff/1024/1" << QStringList{name.arg("M")};
        // No leading @, so not even a name can be read. A string descriptor that could not be
        // fetched may arrive here in this form.
        QTest::newRow("UNKNOWN") << "UNKNOWN"
                                 << "" << QStringList{"Could not read name, sscanf returned 0"};
        QTest::newRow("empty") << ""
                               << "" << QStringList{"Could not read name, sscanf returned 0"};
        QTest::newRow("name only") << "@Internal Flash"
                                   << "" << QStringList{name.arg("Internal Flash")};
        QTest::newRow("address not closed") << "@M/0x8000000"
                                            << "" << QStringList{name.arg("M")};
        QTest::newRow("truncated group") << "@M/0x0/04*016"
                                         << "" << QStringList{name.arg("M")};
        // What was complete before the cut is kept, and the unfinished group is dropped without a
        // further message.
        QTest::newRow("truncated after star") << "@M/0x0/1*1Kg,04*"
                                              << "0x0-0x3ff/1024/7" << QStringList{name.arg("M")};
        QTest::newRow("truncated hex") << "@M/0x"
                                       << "" << QStringList{name.arg("M")};
    }
    void layouts()
    {
        QFETCH(QString, layout);
        QFETCH(QString, segments);
        QFETCH(QStringList, errors);
        DfuTestBench bench;
        // An exact-size heap copy, so that a read past the end is caught by the address sanitizer.
        const QByteArray text = layout.toUtf8();
        std::unique_ptr<char[]> exact(new char[size_t(text.size()) + 1]);
        // Copies the terminating zero as well, which QByteArray guarantees behind its data.
        std::memcpy(exact.get(), text.constData(), size_t(text.size()) + 1);
        dfuse_segment* list = dfuse_parse_layout(exact.get(), bench.options);
        QCOMPARE(segmentsText(list), segments);
        // Includes the line with the name, which is informational. The messages are compared in
        // order and in full, so an extra warning fails the row.
        QCOMPARE(bench.messages, errors);
        // Also called with null in the rows that expect no segments, so it has to accept an empty
        // list.
        dfu_free_segments(list);
    }

    void gd32Layout_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<uint>("end");
        QTest::addColumn<QString>("warning");
        // The third character gives the flash size: B is 128 KB, so flash from 0x8000000 ends at
        // 0x801FFFF, and 8 is 64 KB, ending at 0x800FFFF.
        QTest::newRow("3CBJ") << "3CBJ" << 0x801FFFFu << "";
        QTest::newRow("3C8J") << "3C8J" << 0x800FFFFu << "";
        QTest::newRow("3C9J") << "3C9J" << 0x801FFFFu << "Unknown flash size '9' in part number; defaulting to 128KB.";
        // The last character differs, so the part is not one of those the correction knows. The
        // end must keep the value that the test has put in.
        QTest::newRow("other model") << "3CBK" << 0x8007FFFu << "";
    }
    void gd32Layout()
    {
        QFETCH(QString, serial);
        QFETCH(uint, end);
        QFETCH(QString, warning);
        DfuTestBench bench;
        dfu_alt_setting dif;
        dif.vendor = 0x28E9;
        dif.product = 0x0189;
        QByteArray serialBytes = serial.toUtf8();
        // Only borrowed from serialBytes, which owns the characters. It is set back to null at the
        // end so that the entry does not keep a pointer it must not free.
        dif.serial_name = serialBytes.data();
        dfuse_segment* list = dfuse_parse_layout("@Internal Flash  /0x08000000/512*001Kg", bench.options);
        QVERIFY(list);
        // Parsing has logged the layout's name, and the check below is about messages from the
        // correction alone.
        bench.messages.clear();
        // 32 KB, a size that none of the serials stands for, so a segment that was corrected can
        // be told from one left alone.
        list->end = 0x8007FFF;
        dfuse_fix_gd32vf103_layout(&dif, list, bench.options);
        QCOMPARE(list->end, end);
        QCOMPARE(list->pagesize, 1024u);
        if (!warning.isEmpty())
            QVERIFY(bench.messages.contains(warning));
        dif.serial_name = nullptr;
        dfu_free_segments(list);
    }

    void dfuseRoadRefuses_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("last");
        // A readable layout gets as far as the check of the file format, where a plain binary is
        // turned down. An unreadable one stops earlier, with another code.
        QTest::newRow("valid layout") << "@Internal Flash /0x8000000/04*016Kg" << 64
                                      << "(for raw binary download, use the --dfuse-address option)";
        QTest::newRow("UNKNOWN") << "UNKNOWN" << 74 << "Failed to parse memory layout for alternate interface 0";
    }
    void dfuseRoadRefuses()
    {
        QFETCH(QString, name);
        QFETCH(int, result);
        QFETCH(QString, last);
        DfuTestBench bench;
        // On the heap, with strings from strdup, because dfu_free_scan() at the end frees the
        // entry and its strings as it would after a real scan. No device is attached, so the code
        // must not touch the bus.
        auto* dif = new dfu_alt_setting;
        dif->alt_name = strdup(name.toUtf8().constData());
        dif->serial_name = strdup("UNKNOWN");
        // A plain run of bytes without any DfuSe header, which is what makes the first row fail on
        // the file version.
        const unsigned char image[16] = {};
        QCOMPARE(dfuse_download_image(dif, 1024, image, sizeof image, bench.options), result);
        QCOMPARE(bench.messages.last(), last);
        if (result == 64)
            QCOMPARE(bench.messages.at(bench.messages.size() - 2),
                     QStringLiteral("Only DfuSe file version 1.1a is supported"));
        // Covers the entire bus and not one device: both refusals have to come before the first
        // request.
        QCOMPARE(fakeusb_setup_count(), 0);
        dfu_free_scan(dif);
    }
};

QTEST_GUILESS_MAIN(TstDfuEngine)
#include "tst_dfuengine.moc"
