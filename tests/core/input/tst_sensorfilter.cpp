// test-labels: unit
#include "input/SensorFilter.h"

#include <QTest>

using Reading = std::array<float, 3>;
Q_DECLARE_METATYPE(Reading)

// Virtual pads have no motion sensors, so the smoothing of the readings is tested on its own.
class TestSensorFilter : public QObject
{
    Q_OBJECT

private slots:
    void firstReadingIsTakenAsItIs()
    {
        SensorFilter filter(0.05f);
        QVERIFY(!filter.isInitialized());
        QCOMPARE(filter.apply({1.0f, -9.81f, 0.5f}), (Reading{1.0f, -9.81f, 0.5f}));
        QVERIFY(filter.isInitialized());
    }

    void laterReadingsMoveAFractionPastTheThreshold_data()
    {
        QTest::addColumn<float>("threshold");
        QTest::addColumn<Reading>("next");
        QTest::addColumn<Reading>("expected");
        QTest::newRow("accelerometer, below") << 0.05f << Reading{0.04f, -0.04f, 0.0f} << Reading{0.0f, 0.0f, 0.0f};
        QTest::newRow("accelerometer, at and above")
            << 0.05f << Reading{0.05f, -1.0f, 2.0f} << Reading{0.0075f, -0.15f, 0.3f};
        QTest::newRow("gyroscope, mixed") << 0.01f << Reading{0.009f, 0.01f, -0.2f} << Reading{0.0f, 0.0015f, -0.03f};
    }

    void laterReadingsMoveAFractionPastTheThreshold()
    {
        QFETCH(float, threshold);
        QFETCH(Reading, next);
        QFETCH(Reading, expected);
        SensorFilter filter(threshold);
        filter.apply({0.0f, 0.0f, 0.0f});
        const Reading result = filter.apply(next);
        for (size_t i = 0; i < result.size(); ++i) {
            QVERIFY2(qFuzzyCompare(1.0f + result[i], 1.0f + expected[i]), qPrintable(QString::number(i)));
        }
    }
};

QTEST_GUILESS_MAIN(TestSensorFilter)
#include "tst_sensorfilter.moc"
