// Times an accepted core-and-reader firmware update of an emulated GB reader from the offer to the end of the queue,
// with every part real: loopback manifest and images, the reader on the umockdev bench, its DFU modes on the fake
// USB bus with a full-speed timing model and real sleeps, the reader, DFU and update managers as the application
// wires them. Per item it splits the time into the steps below and says how long the queue itself took to act on
// the event that ended the step before.
// Run by hand: build/bench/bench_updatequeue [rounds] (it preloads the pty shim, umockdev and the fake bus itself).
#include "core/update/ReaderUpdateRig.h"
#include "device/DeviceManager.h"
#include "romgen/RomGenerator.h"
#include "services/SettingsStore.h"
#include "support/ReaderEmulator.h"
#include "support/UmockdevTestbed.h"
#include "update/DeviceUpdateManager.h"

#include <QCoreApplication>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <sys/prctl.h>
#include <unistd.h>
#include <vector>

namespace {

// A full-speed control pipe as bench_dfu models it, 1 KiB blocks, 5 ms programming per block.
const QString Timing = QStringLiteral("busy_poll=5;erase_poll=50;manifest_poll=20;cost_ms=0.125;packet_ms=0.0533");

struct Step
{
    const char* name;
    QString from;
    QString to;
    // The queue (or the managers) act on their own here: the aim is under 100 ms.
    bool queueOnly;
};

double median(std::vector<double> values)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    const std::string wanted = UmockdevTestbed::preloadValue().toStdString() + ":" + VISTREL_FAKEUSB_PATH;
    const char* preload = std::getenv("LD_PRELOAD");
    if (!preload || wanted != preload) {
        setenv("LD_PRELOAD", wanted.c_str(), 1);
        execv("/proc/self/exe", argv);
        std::perror("execv");
        return 1;
    }
    prctl(PR_SET_TIMERSLACK, 1UL);
    char dirTemplate[] = "/tmp/bench_updatequeue.XXXXXX";
    const std::string dir = mkdtemp(dirTemplate);
    // Nothing of the bench reaches the user's own settings.
    setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    setenv("XDG_DATA_HOME", dir.c_str(), 1);
    setenv("VISTREL_SHARED_MEMORY_NAME", ("VistrelBenchUpdateQueue_" + std::to_string(getpid())).c_str(), 1);
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Corvane"));
    QCoreApplication::setApplicationName(QStringLiteral("VistrelBench"));
    qSetMessagePattern(QStringLiteral("%{if-critical}%{message}%{endif}"));
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;

    UmockdevTestbed bed;
    if (!bed.isValid() || !UmockdevTestbed::isPreloadActive()) {
        std::fprintf(stderr, "the umockdev bench cannot start\n");
        return 1;
    }

    // Per item: reboot request to command at the reader, to DFU reader found, the run (download and flash), DFU
    // reader gone to serial reader back, to its firmware checked, to the item's end; then the next item's start.
    const std::vector<Step> steps = {
        {"offer -> item started", QStringLiteral("offer 3"), QStringLiteral("started 1"), true},
        {"core: item started -> reboot command at reader", QStringLiteral("started 1"), QStringLiteral("reboot 5"),
         true},
        {"core: reboot -> DFU reader found", QStringLiteral("reboot 5"), QStringLiteral("dfu reader found"), false},
        {"core: DFU reader found -> run ended", QStringLiteral("dfu reader found"), QStringLiteral("run ok"), false},
        {"core: run ended -> serial reader back, checked", QStringLiteral("run ok"),
         QStringLiteral("checked core 1.2.0, reader 9.6.0"), false},
        {"core: checked -> item ended (verification)", QStringLiteral("checked core 1.2.0, reader 9.6.0"),
         QStringLiteral("ended 1"), true},
        {"item ended -> next item started", QStringLiteral("ended 1"), QStringLiteral("started 2"), true},
        {"reader: item started -> reboot command at reader", QStringLiteral("started 2"), QStringLiteral("reboot 53"),
         true},
        {"reader: reboot -> DFU reader found", QStringLiteral("reboot 53"), QStringLiteral("dfu reader found#1"),
         false},
        {"reader: DFU reader found -> run ended", QStringLiteral("dfu reader found#1"), QStringLiteral("run ok#1"),
         false},
        {"reader: run ended -> serial reader back, checked", QStringLiteral("run ok#1"),
         QStringLiteral("checked core 1.2.0, reader 10.0.1"), false},
        {"reader: checked -> item ended (verification)", QStringLiteral("checked core 1.2.0, reader 10.0.1"),
         QStringLiteral("ended 2"), true},
        {"item ended -> queue empty", QStringLiteral("ended 2"), QStringLiteral("queue empty"), true},
        {"total: offer -> queue empty", QStringLiteral("offer 3"), QStringLiteral("queue empty"), false},
    };
    std::map<std::string, std::vector<double>> figures;
    const auto at = [](const ReaderUpdateRig& rig, const QString& key) {
        const qsizetype hash = key.indexOf(u'#');
        return hash < 0 ? rig.stampOf(key) : rig.stampOf(key.left(hash), key.mid(hash + 1).toInt());
    };

    for (int round = 0; round < rounds; ++round) {
        ReaderUpdateRig rig(bed);
        rig.dfuPollMs = DFUDeviceManager::PollIntervalMs;
        ReaderUpdateRig::Behaviour behaviour;
        behaviour.timing = Timing;
        if (!rig.start(behaviour, 64 * 1024, 128 * 1024)) {
            std::fprintf(stderr, "the rig did not start\n");
            return 1;
        }
        if (!QTest::qWaitFor([&] { return !rig.emptied.isEmpty(); }, 180000) || rig.emptied != QList<bool>{true}) {
            std::fprintf(stderr, "round %d did not update the reader:\n%s\n", round + 1, qPrintable(rig.timeline()));
            return 1;
        }
        for (const Step& step : steps) {
            const qint64 from = at(rig, step.from);
            const qint64 to = at(rig, step.to);
            if (from >= 0 && to >= from)
                figures[step.name].push_back(double(to - from));
        }
        std::printf("round %d done\n", round + 1);
        std::fflush(stdout);
    }

    std::printf("\n%-52s %10s %10s %10s\n", "step (ms, over rounds)", "median", "min", "max");
    bool queueWithinAim = true;
    for (const Step& step : steps) {
        const std::vector<double>& values = figures[step.name];
        if (values.empty()) {
            std::printf("%-52s %10s\n", step.name, "n/a");
            continue;
        }
        const double worst = *std::max_element(values.begin(), values.end());
        std::printf("%-52s %10.0f %10.0f %10.0f%s\n", step.name, median(values),
                    *std::min_element(values.begin(), values.end()), worst, step.queueOnly ? "  (queue)" : "");
        if (step.queueOnly && worst >= 100)
            queueWithinAim = false;
    }
    std::printf("\nqueue steps within 100 ms of their event: %s\n", queueWithinAim ? "yes" : "NO");
    return 0;
}
