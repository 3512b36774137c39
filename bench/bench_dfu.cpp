// Flashes a 256 KiB image into a fake DFU device with a timing model of a full-speed control pipe, with real
// sleeps, through the engine and through dfu-util, and compares both with the protocol floor.
// Run by hand: build/bench/bench_dfu (it preloads the fake USB bus itself).
// build/bench/bench_dfu --whole-run: the reader appears on the bus and the manager, the reader's run, the loopback
// download of the enciphered image and the engine go for real until the end of the run, beside the engine alone.
#include "fakeusb.h"

#include "core/update/UpdateTestSupport.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "support/LoopbackHttpServer.h"
#include "update/DFUDevice.h"
#include "update/DFUDeviceManager.h"
#include "update/UpdateManager.h"
#include "update/dfu.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <libusb-1.0/libusb.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr double CostMs = 0.5;    // setup, data and status stages of one control transfer, without data packets
constexpr double PacketMs = 0.05; // one 64-byte data packet
constexpr double ProgramMsPerKiB = 8;
constexpr int EraseMs = 40;
constexpr int ManifestMs = 50;
constexpr unsigned int ImageSize = 256 * 1024;

// A partly filled packet costs as much as a full one: 64 bytes are 1 packet, 65 bytes are 2.
double packets(unsigned int bytes)
{
    return std::ceil(bytes / 64.0);
}

int programMs(unsigned int block)
{
    return int(std::ceil(ProgramMsPerKiB * block / 1024.0));
}

// Describes the fake device with the same constants that floorMs adds up; the two must change
// together or the ratios lose their meaning. At transfer size 1024 the erase poll is 40 + 8 = 48
// ms.
std::string device(unsigned int transfer)
{
    char text[256];
    std::snprintf(text, sizeof text,
                  "vid=16D0;pid=123B;serial=BENCH;alt0=Firmware;transfer=%u;busy_poll=%d;erase_poll=%d;"
                  "manifest_poll=%d;cost_ms=%g;packet_ms=%g",
                  transfer, programMs(transfer), EraseMs + programMs(transfer), ManifestMs, CostMs, PacketMs);
    return text;
}

// Every DNLOAD, its two GETSTATUS, every poll time, the completion and manifestation.
double floorMs(unsigned int transfer)
{
    double ms = 0;
    for (unsigned int sent = 0; sent < ImageSize; sent += transfer) {
        const unsigned int block = std::min(transfer, ImageSize - sent);
        // A 1024-byte block costs 1.3 ms for the data, 1.1 ms for two status requests and 8 ms of
        // programming, 10.4 ms in all.
        ms += CostMs + PacketMs * packets(block) + 2 * (CostMs + PacketMs) + programMs(transfer);
        if (sent == 0)
            ms += EraseMs;
    }
    // The completion block carries no data, so it costs no packets. At transfer size 1024 the sum
    // is 256 * 10.4 + 40 + 51.6 = 2754 ms.
    return ms + CostMs + 2 * (CostMs + PacketMs) + ManifestMs;
}

QByteArray receivedBytes(int device)
{
    // The first call only asks for the length; the second copies into a buffer of that size.
    QByteArray bytes(int(fakeusb_received(device, nullptr, 0)), '\0');
    fakeusb_received(device, reinterpret_cast<unsigned char*>(bytes.data()), size_t(bytes.size()));
    return bytes;
}

double nowMs()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double cpuMs(clockid_t clock)
{
    timespec ts;
    clock_gettime(clock, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

struct Figures
{
    double wall = 0, cpu = 0;
    bool ok = false;
};

// Flashes the image inside this process and checks the result. The bus is emptied first, so that
// only this device and its own violations count.
Figures runEngine(unsigned int transfer, const std::vector<unsigned char>& image)
{
    fakeusb_reset();
    const int id = fakeusb_add(device(transfer).c_str());
    Figures f;
    const double cpu0 = cpuMs(CLOCK_PROCESS_CPUTIME_ID), t0 = nowMs();
    const int result = dfu_run(5, 0x16D0, 0x123B, image.data(), unsigned(image.size()));
    f.wall = nowMs() - t0;
    f.cpu = cpuMs(CLOCK_PROCESS_CPUTIME_ID) - cpu0;
    // One byte longer than the image, so that a device which received too much is not taken for an
    // exact match.
    std::vector<unsigned char> received(image.size() + 1);
    f.ok = result == 0 && fakeusb_received(id, received.data(), received.size()) == image.size() &&
           std::memcmp(received.data(), image.data(), image.size()) == 0 && fakeusb_violation_count() == 0;
    return f;
}

// Runs dfu-util as a child process on the same modelled device. The child inherits LD_PRELOAD, and
// the device description and the record of the transfers pass through files. main() must have
// written image.bin to the folder before.
Figures runDfuUtil(unsigned int transfer, const std::string& dir)
{
    fakeusb_reset();
    fakeusb_add(device(transfer).c_str());
    const std::string devices = dir + "/devices", record = dir + "/record", image = dir + "/image.bin";
    // The description is saved for the child, then this process's own bus is emptied again.
    fakeusb_save_devices(devices.c_str());
    fakeusb_reset();
    Figures f;
    // Without the flush, text still in the buffer would be copied into the child and printed
    // twice.
    std::fflush(stdout);
    const double t0 = nowMs();
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("FAKEUSB_DEVICES", devices.c_str(), 1);
        setenv("FAKEUSB_RECORD", record.c_str(), 1);
        const std::string log = dir + "/dfu-util.log";
        // The first open empties the log and the second appends to it, so both streams share one
        // file. A failure leaves through _exit, which skips the exit handlers inherited from the
        // parent.
        if (!freopen(log.c_str(), "w", stdout) || !freopen(log.c_str(), "a", stderr))
            _exit(127);
        execlp("dfu-util", "dfu-util", "-d", "16d0:123b", "-a", "0", "-D", image.c_str(), (char*)nullptr);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    // wait4 reports the usage of this child alone. The wall time includes starting and ending the
    // process.
    wait4(pid, &status, 0, &usage);
    f.wall = nowMs() - t0;
    f.cpu = usage.ru_utime.tv_sec * 1000.0 + usage.ru_utime.tv_usec / 1000.0 + usage.ru_stime.tv_sec * 1000.0 +
            usage.ru_stime.tv_usec / 1000.0;
    std::ifstream in(record);
    std::string line;
    size_t bytes = 0;
    bool violation = false;
    while (std::getline(in, line)) {
        // Adds the number after the first space found from index 8 on; a line "block 0 12 1024"
        // would add 1024.
        if (line.rfind("block ", 0) == 0)
            bytes += std::strtoul(line.c_str() + line.find(' ', 8), nullptr, 10);
        violation |= line.rfind("violation", 0) == 0;
    }
    // Only the number of bytes is compared here, while runEngine also compares their content.
    f.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && bytes == ImageSize && !violation;
    return f;
}

// Appearance to the end of the run through DFUDeviceManager, at transfer size 1024.
int wholeRun(int argc, char** argv, const std::vector<unsigned char>& raw, const std::string& dir)
{
    // Nothing of the bench reaches the user's own settings.
    setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Corvane"));
    QCoreApplication::setApplicationName(QStringLiteral("VistrelBench"));
    const QString serial = QStringLiteral("BENCH1");
    const QString secret = QString::fromLatin1(QCryptographicHash::hash("bench", QCryptographicHash::Sha256).toHex());
    const QString label = QStringLiteral("Bn7x2Q");
    SettingsStore::instance()->setValue(SettingsKeys::FIRMWARE_MASTER_SECRET, secret);
    SettingsStore::instance()->setValue(SettingsKeys::FIRMWARE_LABEL_SECRET, label);
    const QByteArray image(reinterpret_cast<const char*>(raw.data()), int(raw.size()));
    // The same serial, secret and label are given to the settings and to the update manager, and
    // all must agree for the image to be deciphered.
    const QByteArray enciphered = opensslcli::encipherImage(image, serial, secret, label);
    // The enciphered image must be as long as the plain one; any other size is taken as a failure
    // of the command.
    if (enciphered.size() != image.size()) {
        std::printf("whole run: the openssl command line could not encipher the image\n");
        return 1;
    }
    LoopbackHttpServer server;
    if (!server.start())
        return 1;
    server.setResponse(QStringLiteral("/fw/core.bin"), LoopbackHttpServer::Response::withStatus(200, enciphered));

    UpdateManager updates;
    UpdateManager::Manifest manifest;
    UpdateMetadata::Device record;
    // The digest belongs to the plain image, not to the enciphered bytes that the server sends.
    record.setDetails(server.url(QStringLiteral("/fw/core.bin")).toString(), QString(),
                      QString::fromLatin1(QCryptographicHash::hash(image, QCryptographicHash::Sha256).toHex()),
                      QString(), QStringLiteral("core"));
    manifest.core[QStringLiteral("gb-tessik")][QStringLiteral("hw2")] = record;
    updates.setManifest(manifest);
    updates.setDeviceBoardRevision(QStringLiteral("gb-tessik"), 2);
    updates.setDeviceSerialNumber(QStringLiteral("gb-tessik"), serial);

    // Runs before the manager exists, and the bus is emptied afterwards, so the manager starts
    // without a reader.
    const Figures engineOnly = runEngine(1024, raw);
    fakeusb_reset();

    DFUDeviceManager manager(&updates);
    QElapsedTimer clock;
    double cpu0 = 0;
    qint64 connectedAt = -1, firstProgressAt = -1, endAt = -1;
    bool success = false;
    QObject::connect(&manager, &DFUDeviceManager::onConnected, [&] { connectedAt = clock.elapsed(); });
    // Later progress signals are ignored; the first one marks the end of the preparation.
    QObject::connect(&manager, &DFUDeviceManager::onProgress, [&] {
        if (firstProgressAt < 0)
            firstProgressAt = clock.elapsed();
    });
    QObject::connect(&manager, &DFUDeviceManager::onUpdateEnded, [&](DFUDevice*, bool ok) {
        endAt = clock.elapsed();
        success = ok;
    });
    manager.startTimer();
    int id = -1;
    // The reader appears half-way between two scans: the mean wait for the next one.
    QTimer::singleShot(DFUDeviceManager::PollIntervalMs / 2, [&] {
        // CPU time and clock start just before the reader is added, so every later figure counts
        // from its appearance.
        cpu0 = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
        clock.start();
        id = fakeusb_add(device(1024).c_str());
    });
    // After two minutes without an end, endAt stays at -1 and success stays false, so the run is
    // reported as failed.
    QTest::qWaitFor([&] { return endAt >= 0; }, 120000);
    const double cpu = cpuMs(CLOCK_PROCESS_CPUTIME_ID) - cpu0;
    // Comparing the device's content with the plain image also proves that the download was
    // deciphered correctly.
    const bool ok = success && id >= 0 && receivedBytes(id) == image;
    std::printf("\nwhole run at transfer 1024 (scan every %d ms, appearance half-way between two scans):\n",
                DFUDeviceManager::PollIntervalMs);
    std::printf("  engine only                      %10.1f ms\n", engineOnly.wall);
    std::printf("  appearance -> onConnected        %10lld ms\n", (long long)connectedAt);
    std::printf("  onConnected -> engine's blocks   %10lld ms (download, decipher, digest, temporary file, engine "
                "scan)\n",
                (long long)(firstProgressAt - connectedAt));
    std::printf("  appearance -> onUpdateEnded      %10lld ms%s\n", (long long)endAt, ok ? "" : " FAILED");
    std::printf("  above the engine alone           %10.1f ms (aim: at most %d ms)\n", endAt - engineOnly.wall,
                DFUDeviceManager::PollIntervalMs + 100);
    std::printf("  cpu                              %10.1f ms (%.3f of wall; aim: under 0.1)\n", cpu,
                endAt > 0 ? cpu / endAt : 0.0);
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    // The loader reads LD_PRELOAD only when a program starts, so the bench sets it and executes
    // itself again with the same arguments. The check ends the cycle on the second start. execv
    // returns only if it fails.
    const char* preload = std::getenv("LD_PRELOAD");
    if (!preload || !std::strstr(preload, VISTREL_FAKEUSB_PATH)) {
        setenv("LD_PRELOAD", VISTREL_FAKEUSB_PATH, 1);
        execv("/proc/self/exe", argv);
        std::perror("execv");
        return 1;
    }
    // The kernel's default 50 us timer slack would add to every modelled transfer and every poll sleep.
    prctl(PR_SET_TIMERSLACK, 1UL);

    // mkdtemp writes the final name into this array, so it cannot be a string literal.
    char dirTemplate[] = "/tmp/bench_dfu.XXXXXX";
    const std::string dir = mkdtemp(dirTemplate);
    std::vector<unsigned char> image(ImageSize);
    // The second term shifts the pattern by one every 256 bytes, so swapped or repeated blocks
    // within 64 KiB show up: offset 0 holds 0, offset 256 holds 1.
    for (size_t i = 0; i < image.size(); i++)
        image[i] = (unsigned char)(i * 13 + i / 256);
    // The temporary stream closes the file at the end of the statement, so the image is complete
    // before dfu-util opens it.
    std::ofstream(dir + "/image.bin", std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));
    if (argc > 1 && std::strcmp(argv[1], "--whole-run") == 0) {
        const int status = wholeRun(argc, argv, image, dir);
        // Setting the variable to any value, even an empty one, keeps the folder with its logs and
        // records.
        if (!std::getenv("BENCH_DFU_KEEP"))
            std::system(("rm -rf " + dir).c_str());
        return status;
    }
    const bool haveDfuUtil = std::system("command -v dfu-util >/dev/null 2>&1") == 0;

    std::printf("image %u bytes; control transfer %.2f ms + %.2f ms per 64-byte packet; programming %.0f ms/KiB "
                "(rounded up to whole ms per block), erase %d ms on block 0, manifestation %d ms\n",
                ImageSize, CostMs, PacketMs, ProgramMsPerKiB, EraseMs, ManifestMs);
    std::printf("detach delay of run-time devices (not in the figures): %u ms\n", dfu::DetachDelayMs);
    // Every modelled transfer and every poll is a sleep; what the machine adds to each explains the ratios.
    double overshoot = 0;
    for (int i = 0; i < 200; i++) {
        const double t0 = nowMs();
        usleep(1000);
        // The requested 1 ms is taken off, so only the delay added by the machine is summed.
        overshoot += nowMs() - t0 - 1.0;
    }
    overshoot /= 200;
    std::printf("mean overshoot of a 1 ms sleep on this machine: %.3f ms; 'slack' adds it to each of the four "
                "sleeps per block (three modelled transfers, one poll)\n\n",
                overshoot);
    std::printf("%8s %10s %10s | %10s %7s %8s | %10s %7s %8s\n", "transfer", "floor ms", "+slack ms", "engine ms",
                "ratio", "cpu ms", "dfu-util", "ratio", "cpu ms");
    for (unsigned int transfer : {64u, 1024u, 4096u}) {
        const double floor = floorMs(transfer);
        // The extra one is the completion block without data. At transfer size 1024 that makes 257
        // blocks, so the slack column adds 1028 overshoots to the floor.
        const double blocks = std::ceil(double(ImageSize) / transfer) + 1;
        const Figures engine = runEngine(transfer, image);
        std::printf("%8u %10.1f %10.1f | %10.1f %7.3f %8.1f%s |", transfer, floor, floor + 4 * blocks * overshoot,
                    engine.wall, engine.wall / floor, engine.cpu, engine.ok ? "" : " FAILED");
        // The peer gets the same image and device model, so both ratios refer to the same floor.
        if (haveDfuUtil) {
            const Figures peer = runDfuUtil(transfer, dir);
            std::printf(" %10.1f %7.3f %8.1f%s\n", peer.wall, peer.wall / floor, peer.cpu, peer.ok ? "" : " FAILED");
        } else {
            std::printf(" dfu-util not installed\n");
        }
    }
    if (!std::getenv("BENCH_DFU_KEEP"))
        std::system(("rm -rf " + dir).c_str());
    return 0;
}
