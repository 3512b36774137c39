#include "emulation/RAController.h"

#include <QTest>

#include <libretro.h>

class TstRAController : public QObject
{
    Q_OBJECT

private slots:
    void memoryIsReadThroughTheHostReader_data();
    void memoryIsReadThroughTheHostReader();
    void memoryReadWithoutReaderOrRegionCopiesNothing();
};

void TstRAController::memoryIsReadThroughTheHostReader_data()
{
    QTest::addColumn<uint32_t>("address");
    QTest::addColumn<uint32_t>("numBytes");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("whole region") << 0u << 8u << QByteArray("01234567");
    QTest::newRow("inside") << 2u << 3u << QByteArray("234");
    QTest::newRow("cut at the end") << 6u << 8u << QByteArray("67");
    QTest::newRow("at the end") << 8u << 4u << QByteArray();
    QTest::newRow("past the end") << 100u << 4u << QByteArray();
}

void TstRAController::memoryIsReadThroughTheHostReader()
{
    QFETCH(uint32_t, address);
    QFETCH(uint32_t, numBytes);
    QFETCH(QByteArray, expected);

    QByteArray region("01234567");
    QList<unsigned> askedIds;
    RAController controller;
    controller.setMemoryReader([&](unsigned id) {
        askedIds.append(id);
        return QPair<qulonglong, void*>(region.size(), region.data());
    });

    QByteArray buffer(16, '\xff');
    const uint32_t copied =
        controller.getMemoryInfo(address, reinterpret_cast<uint8_t*>(buffer.data()), numBytes, RETRO_MEMORY_SYSTEM_RAM);
    QCOMPARE(askedIds, QList<unsigned>{RETRO_MEMORY_SYSTEM_RAM});
    QCOMPARE(copied, uint32_t(expected.size()));
    QCOMPARE(buffer.left(copied), expected);
    QCOMPARE(buffer.mid(copied), QByteArray(buffer.size() - copied, '\xff'));
}

void TstRAController::memoryReadWithoutReaderOrRegionCopiesNothing()
{
    uint8_t buffer[4] = {0xff, 0xff, 0xff, 0xff};
    RAController unwired;
    QCOMPARE(unwired.getMemoryInfo(0, buffer, sizeof buffer, RETRO_MEMORY_SAVE_RAM), 0u);

    RAController noRegion;
    noRegion.setMemoryReader([](unsigned) { return QPair<qulonglong, void*>(0, nullptr); });
    QCOMPARE(noRegion.getMemoryInfo(0, buffer, sizeof buffer, RETRO_MEMORY_SAVE_RAM), 0u);

    uint8_t region[2] = {1, 2};
    RAController noBuffer;
    noBuffer.setMemoryReader([&region](unsigned) { return QPair<qulonglong, void*>(sizeof region, region); });
    QCOMPARE(noBuffer.getMemoryInfo(0, nullptr, sizeof buffer, RETRO_MEMORY_SAVE_RAM), 0u);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(buffer), sizeof buffer), QByteArray(4, '\xff'));
}

QTEST_GUILESS_MAIN(TstRAController)
#include "tst_racontroller.moc"
