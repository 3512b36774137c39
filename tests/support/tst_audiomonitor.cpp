// test-labels: unit
// test-timeout: 60
#include "support/AudioMonitor.h"

#include <QTest>

Q_DECLARE_METATYPE(ToneVerdict)

// The tone check's judgement over recordings made up here: where a dropout counts, where the machine excuses it, and
// where too little is left to judge.
class TstAudioMonitor : public QObject
{
    Q_OBJECT

private slots:
    void judgesToneAndItsDropouts_data();
    void judgesToneAndItsDropouts();
    void judgesAShortRecordingByWhoStarvedIt_data();
    void judgesAShortRecordingByWhoStarvedIt();
};

namespace {

size_t frameAt(double seconds)
{
    return static_cast<size_t>(seconds * AudioMonitor::rate);
}

} // namespace

void TstAudioMonitor::judgesToneAndItsDropouts_data()
{
    // The recording is 6.5 s of tone judged from 2 s to 6 s; `silences` are [from, to) in seconds, `rightSilences`
    // the same in the right channel alone. `pauses` are the writer's pauses and `waits` the path's waits as the kernel
    // reported them, each as (from, to) in seconds with the longest run-queue wait (over a pause the writer's own,
    // over a wait any path thread's) and the program's processor time over it in milliseconds (a negative wait: the
    // kernel keeps none).
    QTest::addColumn<double>("frequency");
    QTest::addColumn<QList<double>>("silences");
    QTest::addColumn<QList<double>>("rightSilences");
    QTest::addColumn<QList<double>>("pauses");
    QTest::addColumn<QList<double>>("waits");
    QTest::addColumn<ToneVerdict>("verdict");
    const QList<double> none;
    QTest::newRow("steady tone") << 1000.0 << none << none << none << none << ToneVerdict::Holds;
    QTest::newRow("other tone") << 1500.0 << none << none << none << none << ToneVerdict::Fails;
    QTest::newRow("silence") << 1000.0 << QList<double>{0.0, 6.5} << none << none << none << ToneVerdict::Fails;
    QTest::newRow("one 60 ms gap") << 1000.0 << QList<double>{3.0, 3.06} << none << none << none << ToneVerdict::Fails;
    QTest::newRow("a 60 ms gap each second") << 1000.0 << QList<double>{2.3, 2.36, 3.3, 3.36, 4.3, 4.36, 5.3, 5.36}
                                             << none << none << none << ToneVerdict::Fails;
    QTest::newRow("gap in a pause the machine starved")
        << 1000.0 << QList<double>{3.02, 3.12} << none << QList<double>{3.0, 3.1, 95.0, 2.0}
        << QList<double>{3.0, 3.1, 95.0, 2.0} << ToneVerdict::Holds;
    QTest::newRow("gap in a pause the writer made") << 1000.0 << QList<double>{3.02, 3.12} << none
                                                    << QList<double>{3.0, 3.1, 2.0, 2.0} << none << ToneVerdict::Fails;
    QTest::newRow("gap in a pause the program's own threads starved")
        << 1000.0 << QList<double>{3.02, 3.12} << none << QList<double>{3.0, 3.1, 95.0, 190.0}
        << QList<double>{3.0, 3.1, 95.0, 190.0} << ToneVerdict::Fails;
    QTest::newRow("gap while the machine starved the server and the writer delivered")
        << 1000.0 << QList<double>{3.02, 3.12} << none << none
        << QList<double>{3.0, 3.05, 50.0, 1.0, 3.05, 3.1, 45.0, 1.0} << ToneVerdict::Holds;
    QTest::newRow("gap outside the machine's waits")
        << 1000.0 << QList<double>{4.02, 4.12} << none << QList<double>{3.0, 3.1, 95.0, 2.0}
        << QList<double>{3.0, 3.1, 95.0, 2.0} << ToneVerdict::Fails;
    QTest::newRow("second gap after the machine's wait is spent")
        << 1000.0 << QList<double>{3.02, 3.12, 3.2, 3.3} << none << QList<double>{3.0, 3.1, 95.0, 2.0}
        << QList<double>{3.0, 3.1, 95.0, 2.0} << ToneVerdict::Fails;
    // As recorded beside a loaded suite: the machine kept the writer waiting for 21 ms of a 27 ms pause and the path
    // for 26 ms in a row, and the stream, run dry, sounded again 35 ms later. The waits excuse one window; the rest
    // may be the refill's or the program's, so the play is played again.
    QTest::newRow("gap outlasting the machine's waits in a pause it starved")
        << 1000.0 << QList<double>{3.01, 3.045} << none << QList<double>{2.99, 3.017, 21.0, 1.0}
        << QList<double>{2.99, 3.016, 26.0, 1.0} << ToneVerdict::Unjudged;
    // And with the writer delivering: the path waited 37 ms in a row, the stream sounded again 47 ms later.
    QTest::newRow("gap outlasting the machine's waits while the writer delivered")
        << 1000.0 << QList<double>{3.015, 3.062} << none << none << QList<double>{3.0, 3.037, 37.0, 1.0}
        << ToneVerdict::Unjudged;
    QTest::newRow("gap far longer than the machine's wait")
        << 1000.0 << QList<double>{3.0, 3.2} << none << QList<double>{3.0, 3.04, 40.0, 1.0}
        << QList<double>{3.0, 3.04, 40.0, 1.0} << ToneVerdict::Fails;
    QTest::newRow("all starved, mostly silent")
        << 1000.0 << QList<double>{2.5, 4.5} << none << QList<double>{0.5, 6.5, 5900.0, 10.0}
        << QList<double>{0.5, 6.5, 5900.0, 10.0} << ToneVerdict::Unjudged;
    QTest::newRow("gap in a writer's own pause the machine also starved the server in")
        << 1000.0 << QList<double>{3.02, 3.12} << none << QList<double>{3.0, 3.1, 30.0, 2.0}
        << QList<double>{3.0, 3.05, 48.0, 1.0, 3.05, 3.1, 48.0, 1.0} << ToneVerdict::Fails;
    QTest::newRow("a server thread's wait does not excuse the writer's own sleep")
        << 1000.0 << QList<double>{3.02, 3.12} << none << QList<double>{3.0, 3.1, 0.0, 2.0}
        << QList<double>{3.0, 3.1, 95.0, 2.0} << ToneVerdict::Fails;
    QTest::newRow("gap in a pause the program worked through half starved")
        << 1000.0 << QList<double>{3.02, 3.12} << none << QList<double>{3.0, 3.1, 60.0, 50.0}
        << QList<double>{3.0, 3.1, 60.0, 50.0} << ToneVerdict::Unjudged;
    QTest::newRow("gap while the server waited and the program was partly busy")
        << 1000.0 << QList<double>{3.02, 3.12} << none << none << QList<double>{3.0, 3.1, 95.0, 50.0}
        << ToneVerdict::Unjudged;
    QTest::newRow("gap in a pause the kernel keeps no times for")
        << 1000.0 << QList<double>{3.02, 3.12} << none << QList<double>{3.0, 3.1, -1.0, 2.0} << none
        << ToneVerdict::Unjudged;
    QTest::newRow("pause the kernel keeps no times for, no gap")
        << 1000.0 << none << none << QList<double>{3.0, 3.1, -1.0, 2.0} << none << ToneVerdict::Holds;
    const QList<double> twentyEachSecond{2.51, 2.53, 3.51, 3.53, 4.51, 4.53, 5.51, 5.53};
    QTest::newRow("a tiny wait beside a 20 ms silence each second")
        << 1000.0 << twentyEachSecond << none << none
        << QList<double>{2.5, 2.51, 0.021, 0.1, 3.5, 3.51, 0.021, 0.1, 4.5, 4.51, 0.021, 0.1, 5.5, 5.51, 0.021, 0.1}
        << ToneVerdict::Fails;
    // Waits shorter than the silence reach no further than they lasted: a 20 ms dropout beside 15 ms of them.
    QTest::newRow("a 20 ms silence each second beside the machine's 15 ms waits")
        << 1000.0 << twentyEachSecond << none << none
        << QList<double>{2.49, 2.505, 15.0, 0.1, 3.49, 3.505, 15.0, 0.1, 4.49, 4.505, 15.0, 0.1, 5.49, 5.505, 15.0, 0.1}
        << ToneVerdict::Fails;
    // 3 ms in each 10 ms the path was read over, for a tenth of a second before each silence: 30 ms in all, while
    // the sink never ran dry.
    QList<double> spread;
    for (const double second : {2.4, 3.4, 4.4, 5.4}) {
        for (int i = 0; i < 10; ++i)
            spread << second + 0.01 * i << second + 0.01 * (i + 1) << 3.0 << 0.1;
    }
    QTest::newRow("waits the path mostly ran through beside a 20 ms silence each second")
        << 1000.0 << twentyEachSecond << none << none << spread << ToneVerdict::Fails;
    // Near each silence the path was starved four times, 6 ms of 10 ms each, 30 ms apart: 24 ms in all, more than
    // the silence, yet it ran in between each time and kept the sink filled.
    QList<double> apart;
    for (const double second : {2.3, 3.3, 4.3, 5.3}) {
        for (int i = 0; i < 4; ++i)
            apart << second + 0.04 * i << second + 0.04 * i + 0.01 << 6.0 << 0.1;
    }
    QTest::newRow("starved stretches apart adding up past a 20 ms silence each second")
        << 1000.0 << twentyEachSecond << none << none << apart << ToneVerdict::Fails;
    // The path waited 6 ms in each 10 ms all through: a 20 ms silence could be the machine's or the program's.
    QList<double> starved;
    for (int i = 0; i < 400; ++i)
        starved << 2.0 + 0.01 * i << 2.0 + 0.01 * (i + 1) << 6.0 << 0.1;
    QTest::newRow("a 20 ms silence each second while the machine starves the path throughout")
        << 1000.0 << twentyEachSecond << none << none << starved << ToneVerdict::Unjudged;
    QTest::newRow("a 20 ms silence each second, one beside a pause the machine starved")
        << 1000.0 << twentyEachSecond << none << QList<double>{2.49, 2.52, 25.0, 1.0} << none << ToneVerdict::Fails;
    QTest::newRow("a 20 ms silence each second in the right channel")
        << 1000.0 << none << twentyEachSecond << none << none << ToneVerdict::Fails;
    // The machine starved the path for 35 ms, starting 150 ms before each silence began or 90 ms after.
    QList<double> starvedBefore;
    QList<double> starvedAfter;
    for (const double second : {2.36, 3.36, 4.36, 5.36}) {
        starvedBefore << second << second + 0.035 << 35.0 << 0.1;
        starvedAfter << second + 0.24 << second + 0.275 << 35.0 << 0.1;
    }
    QTest::newRow("a 20 ms silence each second after the machine starved the path")
        << 1000.0 << twentyEachSecond << none << none << starvedBefore << ToneVerdict::Holds;
    // A stream run dry is silent in both channels.
    QTest::newRow("a 20 ms silence each second in the right channel after the machine starved the path")
        << 1000.0 << none << twentyEachSecond << none << starvedBefore << ToneVerdict::Fails;
    QTest::newRow("a 20 ms silence each second before the machine starved the path")
        << 1000.0 << twentyEachSecond << none << none << starvedAfter << ToneVerdict::Fails;
    QTest::newRow("a silent play with one doubtful pause")
        << 1000.0 << QList<double>{0.0, 6.5} << none << QList<double>{3.0, 3.1, 60.0, 50.0}
        << QList<double>{3.0, 3.1, 60.0, 50.0} << ToneVerdict::Fails;
    QTest::newRow("other tone with a gap beside a partly busy wait")
        << 1500.0 << QList<double>{3.02, 3.12} << none << none << QList<double>{3.0, 3.1, 95.0, 50.0}
        << ToneVerdict::Fails;
}

void TstAudioMonitor::judgesToneAndItsDropouts()
{
    QFETCH(double, frequency);
    QFETCH(QList<double>, silences);
    QFETCH(QList<double>, rightSilences);
    QFETCH(QList<double>, pauses);
    QFETCH(QList<double>, waits);
    QFETCH(ToneVerdict, verdict);
    AudioRecording recording;
    recording.stereo = audiotest::tone(AudioMonitor::rate, frequency, frameAt(6.5), 0);
    for (qsizetype i = 0; i + 1 < silences.size(); i += 2)
        std::fill(recording.stereo.begin() + static_cast<std::ptrdiff_t>(2 * frameAt(silences[i])),
                  recording.stereo.begin() + static_cast<std::ptrdiff_t>(2 * frameAt(silences[i + 1])), 0);
    for (qsizetype i = 0; i + 1 < rightSilences.size(); i += 2) {
        for (size_t frame = frameAt(rightSilences[i]); frame < frameAt(rightSilences[i + 1]); ++frame)
            recording.stereo[2 * frame + 1] = 0;
    }
    const auto spans = [](const QList<double>& values) {
        std::vector<PathSpan> result;
        for (qsizetype i = 0; i + 3 < values.size(); i += 4)
            result.push_back({frameAt(values[i]), frameAt(values[i + 1]), static_cast<qint64>(values[i + 2] * 1e6),
                              static_cast<qint64>(values[i + 3] * 1e6)});
        return result;
    };
    recording.pauses = spans(pauses);
    recording.waits = spans(waits);
    QString report;
    const ToneVerdict judged = AudioMonitor::judgeTone(recording, frameAt(2.0), frameAt(6.0), 1000.0, &report);
    qInfo().noquote() << report;
    QVERIFY2(judged == verdict, qPrintable(report));
}

void TstAudioMonitor::judgesAShortRecordingByWhoStarvedIt_data()
{
    // 2 s of tone recorded of the 6 s wanted, in 36 s of play. `recorderWait` is the recorder's or the server's
    // longest wait (negative: the kernel keeps none); `pathWait` and `programCpu` make one span of the path's waits
    // over the whole play, in seconds.
    QTest::addColumn<double>("recorderWait");
    QTest::addColumn<double>("pathWait");
    QTest::addColumn<double>("programCpu");
    QTest::addColumn<ToneVerdict>("verdict");
    QTest::newRow("nobody starved") << 0.01 << 0.0 << 0.5 << ToneVerdict::Fails;
    QTest::newRow("the recorder starved") << 3.0 << 0.0 << 0.5 << ToneVerdict::Unjudged;
    QTest::newRow("the path starved while the program was idle") << 0.01 << 20.0 << 0.5 << ToneVerdict::Unjudged;
    QTest::newRow("the path waited while the program kept busy") << 0.01 << 20.0 << 30.0 << ToneVerdict::Fails;
    QTest::newRow("no run-queue times") << -1.0 << 0.0 << 0.5 << ToneVerdict::Fails;
}

void TstAudioMonitor::judgesAShortRecordingByWhoStarvedIt()
{
    QFETCH(double, recorderWait);
    QFETCH(double, pathWait);
    QFETCH(double, programCpu);
    QFETCH(ToneVerdict, verdict);
    AudioRecording recording;
    recording.stereo = audiotest::tone(AudioMonitor::rate, 1000.0, frameAt(2.0), 0);
    recording.playNanoseconds = 36'000'000'000;
    recording.recorderWaitNanoseconds = static_cast<qint64>(recorderWait * 1e9);
    if (pathWait > 0)
        recording.waits.push_back({0, frameAt(36.0), static_cast<qint64>(pathWait * 1e9),
                                   static_cast<qint64>(programCpu * 1e9)});
    const audiotest::JudgedPlay judged =
        audiotest::judgePlays([&recording] { return recording; }, frameAt(2.0), frameAt(6.0), 1000.0, 1);
    QVERIFY2(judged.verdict == verdict, qPrintable(judged.report));
}

QTEST_GUILESS_MAIN(TstAudioMonitor)
#include "tst_audiomonitor.moc"
