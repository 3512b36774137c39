// test-labels: unit
#include "emulation/CartridgeSaveSync.h"

#include <QTest>

// Each row plays a script against one sync: "write" asks for a cartridge write, "taken", "failed" and "refused" end the
// reader's operation (a completed save write, a save write that failed, another operation's end while ours waited),
// "update" is a save change the core announces, "tick" runs frames until the backup is due, "exit" is a quit that ends
// the process, and "core=<hex>" changes
// the core's save. Every step but "core=" yields what was to be sent: "-" for nothing, else "vault", "cart <hex>" and
// "rtc <hex>" joined by "+".
class TstCartridgeSaveSync : public QObject
{
    Q_OBJECT

private slots:
    void exchangeFollowsTheScript_data();
    void exchangeFollowsTheScript();
};

namespace {

// Turns a Send into one comparable string, with its parts in a fixed order. A "size" part appears
// only when the announced size disagrees with the bytes; no row expects one, so such a mismatch
// fails the row.
QString describe(const CartridgeSaveSync::Send& send)
{
    QStringList parts;
    if (!send.accepted)
        parts << QStringLiteral("refused");
    if (send.toVault)
        parts << QStringLiteral("vault");
    if (send.toCartridge)
        parts << QStringLiteral("cart ") + QString::fromLatin1(send.save.toHex());
    if (send.size != qulonglong(send.save.size()))
        parts << QStringLiteral("size %1").arg(send.size);
    if (!send.rtc.isEmpty())
        parts << QStringLiteral("rtc ") + QString::fromLatin1(send.rtc.toHex());
    return parts.isEmpty() ? QStringLiteral("-") : parts.join(QLatin1Char('+'));
}

// Uses the array's own buffer. constData() is not null even for an empty array, so a missing save
// or clock shows only in the size of 0.
CartridgeSaveSync::Bytes bytesOf(const QByteArray& data)
{
    return {reinterpret_cast<const uint8_t*>(data.constData()), static_cast<size_t>(data.size())};
}

} // namespace

void TstCartridgeSaveSync::exchangeFollowsTheScript_data()
{
    QTest::addColumn<QByteArray>("cartridgeSave");
    // Kept apart from the bytes because a cartridge may have room for a save while its save data
    // is empty.
    QTest::addColumn<qint64>("cartridgeSaveSize");
    QTest::addColumn<bool>("clockSupported");
    QTest::addColumn<bool>("autosave");
    QTest::addColumn<bool>("coreAnnouncesSaves");
    QTest::addColumn<QByteArray>("coreSave");
    QTest::addColumn<QByteArray>("coreRtc");
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QStringList>("sent");
    // What isDifferent() must answer for the core's last save once the script has run: true as
    // long as the cartridge is not known to hold that save.
    QTest::addColumn<bool>("differentAtEnd");

    // Differs from the core's save in each byte but has the same length, so these rows do not
    // depend on padding.
    const QByteArray cart = QByteArray::fromHex("00000000");
    const QByteArray core = QByteArray::fromHex("01020304");
    const QByteArray clock = QByteArray::fromHex("aabb");
    const bool on = true;
    const bool off = false;

    // The second write only reaches the vault, as the first is still under way. When the first is
    // taken, the queued one goes out with the core's save of that moment, 05060708, and the second
    // "taken" finds nothing left to send.
    QTest::newRow("a write while one is in flight queues")
        << cart << qint64(4) << off << on << off << core << QByteArray()
        << QStringList{"write", "core=05060708", "write", "taken", "taken"}
        << QStringList{"vault+cart 01020304", "vault", "vault+cart 05060708", "-"} << false;
    // Here the core's save did not change in between, so once the first write is taken the
    // cartridge already holds what the queued one would bring.
    QTest::newRow("a queued write the taken one made needless is dropped")
        << cart << qint64(4) << off << on << off << core << QByteArray() << QStringList{"write", "write", "taken"}
        << QStringList{"vault+cart 01020304", "vault", "-"} << false;
    // The tick sends to the vault only, although autosave is on: the save that was turned down is
    // not offered to the cartridge again by itself.
    QTest::newRow("a refused write keeps the difference for the vault")
        << cart << qint64(4) << off << on << off << core << QByteArray() << QStringList{"write", "refused", "tick"}
        << QStringList{"vault+cart 01020304", "-", "vault"} << true;
    QTest::newRow("a failed write keeps the difference for the vault")
        << cart << qint64(4) << off << on << off << core << QByteArray() << QStringList{"write", "failed", "tick"}
        << QStringList{"vault+cart 01020304", "-", "vault"} << true;
    // Unlike in the two rows above, the save is no longer the one turned down, so the tick may
    // offer it to the cartridge again.
    QTest::newRow("a refused save goes out again once the game changed it")
        << cart << qint64(4) << off << on << off << core << QByteArray()
        << QStringList{"write", "refused", "core=09090909", "tick"}
        << QStringList{"vault+cart 01020304", "-", "vault+cart 09090909"} << true;
    // The core knows two bytes of a six-byte save. The write carries 0102 followed by the
    // cartridge's own a3a4a5a6, and the comparison at the end does not count those four extra
    // bytes as a difference.
    QTest::newRow("bytes past the core's save stay the cartridge's")
        << QByteArray::fromHex("a1a2a3a4a5a6") << qint64(6) << off << on << off << QByteArray::fromHex("0102")
        << QByteArray() << QStringList{"write", "taken"} << QStringList{"vault+cart 0102a3a4a5a6", "-"} << false;
    // Ends as different because the script stops before the write is taken: sending alone does not
    // count as stored.
    QTest::newRow("the clock goes along when the reader supports it")
        << cart << qint64(4) << on << on << off << core << clock << QStringList{"write"}
        << QStringList{"vault+cart 01020304+rtc aabb"} << true;
    QTest::newRow("no clock when the reader does not support it")
        << cart << qint64(4) << off << on << off << core << clock << QStringList{"write"}
        << QStringList{"vault+cart 01020304"} << true;
    QTest::newRow("an empty cartridge save differs from the core's")
        << QByteArray() << qint64(4) << off << off << off << core << QByteArray() << QStringList{"tick"}
        << QStringList{"vault"} << true;
    // A tick compares first and sends nothing for equal saves. An announced update goes to the
    // vault even so, but not to the cartridge.
    QTest::newRow("an equal save is not sent on a tick")
        << core << qint64(4) << off << on << off << core << QByteArray() << QStringList{"tick", "update"}
        << QStringList{"-", "vault"} << false;
    QTest::newRow("autosave on a tick for a core that does not announce saves")
        << cart << qint64(4) << off << on << off << core << QByteArray() << QStringList{"tick"}
        << QStringList{"vault+cart 01020304"} << true;
    // For such a core the tick leaves the cartridge to the announcement and only backs up to the
    // vault; the update then does the cartridge write.
    QTest::newRow("no autosave on a tick for a core that announces saves")
        << cart << qint64(4) << off << on << on << core << QByteArray() << QStringList{"tick", "update"}
        << QStringList{"vault", "vault+cart 01020304"} << true;
    QTest::newRow("autosave off keeps the save in the vault")
        << cart << qint64(4) << off << off << off << core << QByteArray() << QStringList{"tick", "update"}
        << QStringList{"vault", "vault"} << true;
    // Autosave governs what happens by itself; a write that was asked for reaches the cartridge
    // regardless.
    QTest::newRow("with autosave off a write still goes to the vault first")
        << cart << qint64(4) << off << off << off << core << QByteArray() << QStringList{"write", "taken"}
        << QStringList{"vault+cart 01020304", "-"} << false;
    QTest::newRow("a quit keeps a changed save in the vault and on the cartridge")
        << cart << qint64(4) << off << on << off << core << QByteArray() << QStringList{"exit", "taken"}
        << QStringList{"vault+cart 01020304", "-"} << false;
    QTest::newRow("a quit with autosave off keeps a changed save in the vault")
        << cart << qint64(4) << off << off << off << core << QByteArray() << QStringList{"exit"} << QStringList{"vault"}
        << true;
    // The cartridge is busy with 01020304, so the newer 05060708 can only be kept in the vault.
    QTest::newRow("a quit during a write keeps the newer save in the vault")
        << cart << qint64(4) << off << on << off << core << QByteArray()
        << QStringList{"write", "core=05060708", "exit"} << QStringList{"vault+cart 01020304", "vault"} << true;
    QTest::newRow("a quit with the cartridge's save sends nothing")
        << core << qint64(4) << off << on << off << core << QByteArray() << QStringList{"exit"} << QStringList{"-"}
        << false;
    QTest::newRow("a core without save memory sends nothing")
        << cart << qint64(4) << off << on << off << QByteArray() << QByteArray() << QStringList{"write", "update"}
        << QStringList{"refused", "vault"} << false;
}

void TstCartridgeSaveSync::exchangeFollowsTheScript()
{
    QFETCH(QByteArray, cartridgeSave);
    QFETCH(qint64, cartridgeSaveSize);
    QFETCH(bool, clockSupported);
    QFETCH(bool, autosave);
    QFETCH(bool, coreAnnouncesSaves);
    // QFETCH makes a local copy, so a "core=" step changes this variable and not the row's data.
    QFETCH(QByteArray, coreSave);
    QFETCH(QByteArray, coreRtc);
    QFETCH(QStringList, script);
    QFETCH(QStringList, sent);
    QFETCH(bool, differentAtEnd);

    // Has to be set up before the script runs. Qt Test also fails the row if an expected message
    // does not arrive, so this checks that the empty save is reported.
    if (coreSave.isEmpty())
        QTest::ignoreMessage(QtCriticalMsg, "Core reported a save size of 0.");
    CartridgeSaveSync sync;
    sync.begin(cartridgeSave, cartridgeSaveSize, false, clockSupported);
    // Captures by reference and is called anew for each step, so a step after "core=" sees the new
    // save and not the replaced buffer.
    const auto core = [&] { return CartridgeSaveSync::CoreSave{bytesOf(coreSave), bytesOf(coreRtc)}; };
    QStringList results;
    for (const QString& step : script) {
        if (step.startsWith(QLatin1String("core="))) {
            coreSave = QByteArray::fromHex(step.mid(5).toLatin1());
            continue;
        }
        CartridgeSaveSync::Send send;
        if (step == QLatin1String("write")) {
            send = sync.writeToCartridge(core());
        } else if (step == QLatin1String("taken")) {
            send = sync.handleOperationEnd(DeviceProperties::WriteSave, core());
        } else if (step == QLatin1String("failed")) {
            // The failure is reported before the end of the same operation; the end alone would
            // count as a completed write, as in "taken".
            sync.handleOperationFail(DeviceProperties::WriteSave);
            send = sync.handleOperationEnd(DeviceProperties::WriteSave, core());
        } else if (step == QLatin1String("refused")) {
            // The end of a different operation than WriteSave, while a write was asked for, is how
            // the sync learns that its write was not done.
            send = sync.handleOperationEnd(DeviceProperties::ReadRTC, core());
        } else if (step == QLatin1String("exit")) {
            send = sync.keepBeforeExit(core(), autosave);
        } else if (step == QLatin1String("update")) {
            send = sync.saveUpdated(core(), autosave);
        } else if (step == QLatin1String("tick")) {
            // Counts calls including the one that answers true. Each call stands for one frame of
            // 1000/60 ms, so it may be made only once per frame.
            int frames = 1;
            while (!sync.isBackupDue(1000.0 / 60))
                ++frames;
            // 16666 us x 18 ticks falls just short of 300000: the backup comes at the 19th tick of ten frames.
            QCOMPARE(frames, 190);
            send = sync.backup(core(), autosave, coreAnnouncesSaves);
        } else {
            // Leaves the test at once, so a misspelt step cannot pass as one that sends nothing.
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
        results << describe(send);
    }
    QCOMPARE(results, sent);
    QCOMPARE(sync.isDifferent(bytesOf(coreSave)), differentAtEnd);

    // Without a game nothing is exchanged.
    sync.end();
    QTest::ignoreMessage(QtCriticalMsg, "Cartridge is null.");
    QVERIFY(!sync.writeToCartridge(core()).accepted);
    // Some rows end with a write not yet taken, so this also checks that end() forgets it.
    QVERIFY(!sync.isWriteInFlight());
}

QTEST_GUILESS_MAIN(TstCartridgeSaveSync)
#include "tst_cartridgesavesync.moc"
