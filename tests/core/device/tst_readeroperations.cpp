// test-labels: integration
// test-timeout: 120
// test-env: LD_PRELOAD=${VISTREL_UMOCKDEV_PRELOAD}
#include "device/DeviceHardware.h"
#include "device/DeviceHardwareStreaming.h"
#include "device/DeviceMocked.h"
#include "romgen/RomGenerator.h"
#include "support/ReaderEmulator.h"
#include "support/UmockdevTestbed.h"

#include <QRegularExpression>
#include <QSerialPortInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

enum class ReaderKind
{
    Legacy,
    Streaming,
    Simulated,
};

} // namespace

Q_DECLARE_METATYPE(ReaderKind)

// Behaviour that the three readers share, one row per reader kind: the legacy and the streaming dialect on the
// umockdev bench with the reader emulator, and the simulated reader.
class TestReaderOperations : public QObject
{
    Q_OBJECT

    using Kind = ReaderKind;

    std::unique_ptr<UmockdevTestbed> m_bed;
    std::unique_ptr<ReaderEmulator> m_emulator;
    std::unique_ptr<DeviceBase> m_reader;
    QTemporaryDir m_dir;

    QSerialPortInfo portInfo(const QString& tty) const
    {
        const auto ports = QSerialPortInfo::availablePorts();
        for (const QSerialPortInfo& info : ports) {
            if (info.systemLocation() == tty)
                return info;
        }
        return QSerialPortInfo(tty);
    }

    // A reader of the kind whose cartridge has gone: the serial readers lose it to a device error, the simulated
    // one never finds its ROM file. False with a skip when the bench cannot run here.
    bool readerWithoutCartridge(Kind kind)
    {
        if (kind == Kind::Simulated) {
            QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("Failed to open ROM file:.*nocart.gb"));
            m_reader = std::make_unique<DeviceMocked>(QStringLiteral("gb-tessik"),
                                                      m_dir.filePath(QStringLiteral("nocart.gb")), false);
            m_reader->openPort();
            return true;
        }
        if (!UmockdevTestbed::isPreloadActive())
            return false;
        const bool streaming = kind == Kind::Streaming;
        m_bed = std::make_unique<UmockdevTestbed>();
        if (!m_bed->isValid())
            return false;
        const QString tty =
            m_bed->addReader({0x16D0, quint16(streaming ? 0x123E : 0x123D), QStringLiteral("CVOPS00001")});
        m_emulator = std::make_unique<ReaderEmulator>(streaming ? ReaderEmulator::Dialect::Streaming
                                                                : ReaderEmulator::Dialect::Legacy);
        ReaderEmulator::CartridgeImage cart;
        cart.platform = ReaderEmulator::Platform::GameBoy;
        cart.image = RomGenerator::generate(RomGenerator::Kind::GameBoyBatteryRam);
        cart.save = QByteArray(8192, 's');
        m_emulator->setCartridge(cart);
        if (!m_emulator->start(m_bed->masterFd(tty)))
            return false;
        if (streaming)
            m_reader = std::make_unique<DeviceHardwareStreaming>(portInfo(tty), false);
        else
            m_reader = std::make_unique<DeviceHardware>(portInfo(tty), false);
        m_reader->openPort();
        if (!m_reader->isPortOpen() || !m_reader->getCartridge())
            return false;
        m_reader->stopTimer();
        m_reader->handleError(QStringLiteral("cartridge pulled"));
        return true;
    }

private slots:
    void cleanup()
    {
        m_reader.reset();
        if (m_emulator)
            m_emulator->stop();
        m_emulator.reset();
        m_bed.reset();
    }

    void saveWriteWithoutCartridgeEndsOnlyATopLevelWrite_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<bool>("nested");
        const std::pair<Kind, const char*> kinds[] = {
            {Kind::Legacy, "legacy"}, {Kind::Streaming, "streaming"}, {Kind::Simulated, "simulated"}};
        for (const auto& [kind, name] : kinds) {
            QTest::addRow("%s, top level", name) << kind << false;
            QTest::addRow("%s, nested", name) << kind << true;
        }
    }

    // The operation front announced the write before the queued call ran: a top-level write must end it, once, with
    // a failure; a composite's inner write leaves the end to the composite.
    void saveWriteWithoutCartridgeEndsOnlyATopLevelWrite()
    {
        QFETCH(Kind, kind);
        QFETCH(bool, nested);
        QVERIFY2(UmockdevTestbed::isPreloadActive(),
                 qPrintable(QStringLiteral("the umockdev preload is not active (LD_PRELOAD=%1)")
                                .arg(UmockdevTestbed::preloadValue())));
        QVERIFY2(readerWithoutCartridge(kind), "the reader bench did not come up");
        QVERIFY(!m_reader->getCartridge());

        if (!nested)
            QTest::ignoreMessage(QtCriticalMsg, "Cannot perform cartridge operation: cartridge not initialized");
        m_reader->setOperationFlag(DeviceBase::Nested, nested);
        QSignalSpy start(m_reader.get(), &DeviceBase::onOperationStart);
        QSignalSpy fail(m_reader.get(), &DeviceBase::onOperationFail);
        QSignalSpy end(m_reader.get(), &DeviceBase::onOperationEnd);
        QVERIFY(!m_reader->writeSave(QByteArray(8192, 'w'), 8192).ok);
        m_reader->setOperationFlag(DeviceBase::Nested, false);
        QCOMPARE(start.count(), 0);
        QCOMPARE(fail.count(), nested ? 0 : 1);
        QCOMPARE(end.count(), nested ? 0 : 1);
        if (!nested)
            QCOMPARE(fail.first().at(0).value<DeviceProperties::Command>(), DeviceProperties::WriteSave);
        if (m_emulator)
            QCOMPARE(m_emulator->countCommands(ReaderEmulator::WriteSave), 0);
    }
};

QTEST_GUILESS_MAIN(TestReaderOperations)
#include "tst_readeroperations.moc"
