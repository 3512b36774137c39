// test-labels: unit
#include "platform/common/EmulatorProfiling.h"

#include "MessageLog.h"
#include "support/ConnectionWarnings.h"

#include <QTest>

// Feeds render times to EmulatorProfiling and checks what it stores, averages and logs. Most cases
// call addSample directly, so the numbers are exact; one times a real frame through beginFrame and
// endFrame. Samples count only while profiling is enabled, and every sixtieth frame logs a summary
// over the stored samples, of which at most 120 are kept. Where log lines matter, the MessageLog
// is created before profiling is enabled, so that it also catches the message about enabling.
class TstEmulatorProfiling : public QObject
{
    Q_OBJECT

private slots:
    void init() { failOnConnectionWarnings(); }
    void summaryEverySixtyFrames_data();
    void summaryEverySixtyFrames();
    void zeroSampleCountsButIsNotStored();
    void summaryTimesHaveThreeDigits();
    void enablingTwiceKeepsSamples();
    void offThenOnEmptiesSamples();
    void averageIsZeroWhenNeverEnabled();
    void disabledFramesAreIgnored();
    void timedFrameGivesPositiveSample();
};

void TstEmulatorProfiling::summaryEverySixtyFrames_data()
{
    QTest::addColumn<int>("frames");
    QTest::addColumn<QStringList>("summaries");
    QTest::newRow("59") << 59 << QStringList();
    QTest::newRow("60") << 60 << QStringList{"(60 samples)"};
    // Summaries come at frames 60, 120 and 180. The third still reports 120 samples because the
    // store is full by then.
    QTest::newRow("180") << 180 << QStringList{"(60 samples)", "(120 samples)", "(120 samples)"};
}

void TstEmulatorProfiling::summaryEverySixtyFrames()
{
    QFETCH(int, frames);
    QFETCH(QStringList, summaries);
    MessageLog log;
    EmulatorProfiling profiling;
    profiling.setEnabled(true);
    for (int i = 0; i < frames; ++i)
        profiling.addSample(1.0);
    QStringList found;
    for (const QString& line : log.lines()) {
        // Cuts the line down to its count: from "(60 samples) [CPU]" the first two space-separated
        // parts are kept, giving "(60 samples)".
        if (line.startsWith(QLatin1String("Render time:")))
            found.append(line.mid(line.indexOf(QLatin1Char('('))).section(QLatin1Char(' '), 0, 1));
    }
    QCOMPARE(found, summaries);
    QCOMPARE(profiling.sampleCount(), std::min(frames, 120));
}

void TstEmulatorProfiling::zeroSampleCountsButIsNotStored()
{
    MessageLog log;
    EmulatorProfiling profiling;
    profiling.setEnabled(true);
    // The zero advances the frame count but is not stored. With the 59 samples below, frame 60
    // logs a summary of 59 samples, and the average stays 2.0 instead of 118 / 60.
    profiling.addSample(0.0);
    for (int i = 1; i < 60; ++i)
        profiling.addSample(2.0);
    QCOMPARE(profiling.sampleCount(), 59);
    QCOMPARE(log.count(QStringLiteral("(59 samples) [CPU]")), 1);
    QCOMPARE(profiling.getAverageRenderTime(), 2.0);
}

void TstEmulatorProfiling::summaryTimesHaveThreeDigits()
{
    MessageLog log;
    EmulatorProfiling profiling;
    profiling.setEnabled(true);
    // Thirty samples of each value average (1.23456 + 3.45678) / 2 = 2.34567, which three
    // significant digits show as 2.35.
    for (int i = 0; i < 60; ++i)
        profiling.addSample(i % 2 ? 1.23456 : 3.45678);
    QCOMPARE(log.count(QStringLiteral("Render time: avg: 2.35 ms, min: 1.23 ms, max: 3.46 ms (60 samples) [CPU]")), 1);
}

void TstEmulatorProfiling::enablingTwiceKeepsSamples()
{
    EmulatorProfiling profiling;
    profiling.setEnabled(true);
    profiling.addSample(4.0);
    // Enabling while already enabled must not reset anything, unlike the off and on sequence in
    // the next case.
    profiling.setEnabled(true);
    QCOMPARE(profiling.sampleCount(), 1);
    QCOMPARE(profiling.getAverageRenderTime(), 4.0);
}

void TstEmulatorProfiling::offThenOnEmptiesSamples()
{
    MessageLog log;
    EmulatorProfiling profiling;
    profiling.setEnabled(true);
    for (int i = 0; i < 30; ++i)
        profiling.addSample(1.0);
    profiling.setEnabled(false);
    profiling.setEnabled(true);
    QCOMPARE(profiling.sampleCount(), 0);
    QCOMPARE(profiling.getAverageRenderTime(), 0.0);
    // The frame count restarts too: 30 more frames make no summary.
    for (int i = 0; i < 30; ++i)
        profiling.addSample(1.0);
    // Had the count survived the restart, 30 + 30 frames would have reached 60 and logged a
    // summary.
    QCOMPARE(log.count(QStringLiteral("Render time:")), 0);
    QCOMPARE(log.count(QStringLiteral("Performance measurement enabled")), 2);
    QCOMPARE(log.count(QStringLiteral("Performance measurement disabled")), 1);
}

void TstEmulatorProfiling::averageIsZeroWhenNeverEnabled()
{
    EmulatorProfiling profiling;
    QVERIFY(!profiling.isEnabled());
    // With no samples the average is 0.0, not the result of a division by zero.
    QCOMPARE(profiling.getAverageRenderTime(), 0.0);
}

void TstEmulatorProfiling::disabledFramesAreIgnored()
{
    EmulatorProfiling profiling;
    // Both ways of recording are tried while profiling is off: a timed frame and a direct sample.
    profiling.beginFrame();
    profiling.endFrame();
    profiling.addSample(5.0);
    QCOMPARE(profiling.sampleCount(), 0);
}

void TstEmulatorProfiling::timedFrameGivesPositiveSample()
{
    EmulatorProfiling profiling;
    profiling.setEnabled(true);
    profiling.beginFrame();
    QElapsedTimer spin;
    spin.start();
    // Spins for 200000 ns, which is 0.2 ms. The loop lies wholly between beginFrame and endFrame,
    // so the measured time cannot be shorter than that.
    while (spin.nsecsElapsed() < 200000) {
    }
    profiling.endFrame();
    QCOMPARE(profiling.sampleCount(), 1);
    QVERIFY(profiling.getAverageRenderTime() >= 0.2);
}

QTEST_GUILESS_MAIN(TstEmulatorProfiling)
#include "tst_emulatorprofiling.moc"
