// test-labels: unit
// test-timeout: 120
#include "support/ProgramRun.h"

#include <QtTest>

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

// "runner:<ending>" runs this program under ProgramRun as "child:<ending>", which ends that way.
const char* roleVariable = "VISTREL_PROGRAMRUN_ROLE";
// runChild() writes this before any ending; the tests look for it to tell whether the child's
// ordinary output was passed on.
const QByteArray OrdinaryLine = "an ordinary line before the end\n";

// Of AddressSanitizer's shape, and longer than any tail of a child's output a test prints itself.
QByteArray madeUpReport()
{
    QByteArray report = "=================================================================\n"
                        "==4242==ERROR: AddressSanitizer: SEGV on unknown address 0x0000000014ea (pc 0x1 bp 0x2 sp "
                        "0x3 T15)\n"
                        "==4242==The signal is caused by a READ memory access.\n";
    // Numbered frames make a cut or a reordering visible, since childEndIsShown() searches for the
    // report as one piece: frame 0 ends in file.cpp:1, frame 299 in file.cpp:300.
    for (int frame = 0; frame < 300; ++frame)
        report += QByteArray("    #") + QByteArray::number(frame) + " 0x7f00000000 in frame" +
                  QByteArray::number(frame) + " /src/file.cpp:" + QByteArray::number(frame + 1) + "\n";
    report += "SUMMARY: AddressSanitizer: SEGV /src/file.cpp:1 in frame0\n"
              "Thread T15 created by T0 here:\n"
              "==4242==ABORTING\n";
    return report;
}

QByteArray numberedLines()
{
    QByteArray lines;
    for (int line = 1; line <= 300; ++line)
        lines += "line " + QByteArray::number(line) + " of the child's standard error\n";
    return lines;
}

// Works without a QCoreApplication. An ending that has no branch here, such as "normal", falls
// through to exit code 0.
int runChild(const QByteArray& ending)
{
    std::fputs(OrdinaryLine.constData(), stderr);
    std::fflush(stderr);
    if (ending == "report") {
        const QByteArray report = madeUpReport();
        std::fwrite(report.constData(), 1, size_t(report.size()), stderr);
        // _exit() does not flush stdio, so the report has to be pushed out first.
        std::fflush(stderr);
        ::_exit(1);
    }
    if (ending == "signal") {
        const QByteArray lines = numberedLines();
        std::fwrite(lines.constData(), 1, size_t(lines.size()), stderr);
        std::fflush(stderr);
        // The default action of SIGTERM ends the process here, again without flushing, so the
        // branches below are not reached.
        std::raise(SIGTERM);
    }
    if (ending == "fault") {
        // Near the address of the fault this report was made for, aligned so that the undefined-behaviour check does
        // not speak before AddressSanitizer does.
        volatile const int* nowhere = reinterpret_cast<volatile const int*>(quintptr(0x14e8));
        // 0x14e8 is 5352, a multiple of 4 and so aligned for an int. The volatile keeps the
        // compiler from dropping a read whose value hardly matters.
        return *nowhere;
    }
    if (ending == "stopped") {
        // The runner waits for this line before it stops or signals the child, so the ordinary
        // line has been written by then.
        ProgramRun::report(QStringLiteral("waiting"));
        ::pause();
    }
    return 0;
}

// The exit code names the step that failed: 2 the start, 3 the wait for "waiting", 4 the wait for
// the child's end, 5 the sending of the signal. childEndIsShown() demands 0.
int runRunner(int argc, char** argv, const QString& ending)
{
    QCoreApplication app(argc, argv);
    ProgramRun run(QStringLiteral("VistrelTestProgramRun"));
    const bool signalled = ending == QLatin1String("signalled");
    // The child needs a "child:" role in place of the runner's own, or it would become a runner
    // and start another. "signalled" uses the same child as "stopped"; the two differ in how the
    // runner ends it.
    if (!run.start(QCoreApplication::applicationFilePath(), {},
                   {{QString::fromLatin1(roleVariable),
                     QStringLiteral("child:") + (signalled ? QStringLiteral("stopped") : ending)}}))
        return 2;
    if (ending == QLatin1String("stopped") || signalled) {
        if (!run.waitForLine(QStringLiteral("waiting"), 30000))
            return 3;
        if (!signalled) {
            run.stop();
            return 0;
        }
        if (!run.sendFatalSignal(SIGTERM))
            return 5;
    }
    return run.process().waitForFinished(60000) ? 0 : 4;
}

} // namespace

// The child's end as the test's own output shows it: a sanitizer report whole, a death with all the child wrote.
class TestProgramRun : public QObject
{
    Q_OBJECT

private slots:
    void childEndIsShown_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::addColumn<QByteArrayList>("shown");
        QTest::addColumn<QByteArrayList>("notShown");
        QTest::newRow("sanitizer report")
            << QStringLiteral("report") << QByteArrayList{madeUpReport()} << QByteArrayList{OrdinaryLine};
        // The ordinary line and the 300 numbered lines are expected joined in one piece, so
        // nothing may be lost or inserted between them.
        QTest::newRow("death by a signal")
            << QStringLiteral("signal")
            << QByteArrayList{"died of signal " + QByteArray::number(SIGTERM), OrdinaryLine + numberedLines()}
            << QByteArrayList{};
        QTest::newRow("normal end") << QStringLiteral("normal") << QByteArrayList{} << QByteArrayList{OrdinaryLine};
        QTest::newRow("stopped by the test")
            << QStringLiteral("stopped") << QByteArrayList{} << QByteArrayList{OrdinaryLine};
        // The same signal as in the "death by a signal" row, but sent through sendFatalSignal(),
        // so it must not be reported as a death.
        QTest::newRow("ended by the test's fatal signal")
            << QStringLiteral("signalled") << QByteArrayList{} << QByteArrayList{OrdinaryLine, "died of signal"};
#ifdef __SANITIZE_ADDRESS__
        QTest::newRow("invalid read") << QStringLiteral("fault")
                                      << QByteArrayList{"ERROR: AddressSanitizer: SEGV on unknown address "
                                                        "0x0000000014e8",
                                                        "SUMMARY: AddressSanitizer: SEGV", "ABORTING"}
                                      << QByteArrayList{OrdinaryLine};
#endif
    }

    void childEndIsShown()
    {
        QFETCH(QString, ending);
        QFETCH(QByteArrayList, shown);
        QFETCH(QByteArrayList, notShown);
        // Three processes take part: this test starts the runner, and the runner starts the child.
        // The runner's standard error stands for a test's own output.
        QProcess runner;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(roleVariable), QStringLiteral("runner:") + ending);
        runner.setProcessEnvironment(environment);
        runner.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(runner.waitForFinished(90000));
        const QByteArray errors = runner.readAllStandardError();
        // Checked before the texts, because a runner that failed early would otherwise satisfy the
        // rows that list unwanted texts alone.
        QVERIFY2(runner.exitStatus() == QProcess::NormalExit && runner.exitCode() == 0, errors.constData());
        for (const QByteArray& text : shown)
            QVERIFY2(errors.contains(text), errors.constData());
        for (const QByteArray& text : notShown)
            QVERIFY2(!errors.contains(text), errors.constData());
    }
};

int main(int argc, char** argv)
{
    // The role is settled before a test can run, or runner and child would run the whole test
    // again. The mid() calls cut off the prefix, so "child:report" gives "report".
    const QByteArray role = qgetenv(roleVariable);
    if (role.startsWith("child:"))
        return runChild(role.mid(6));
    if (role.startsWith("runner:"))
        return runRunner(argc, argv, QString::fromLatin1(role.mid(7)));
    QCoreApplication app(argc, argv);
    TestProgramRun test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_programrun.moc"
