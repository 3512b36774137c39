#pragma once

#include "platform/desktop/app/VistrelApp.h"
#include "platform/desktop/window/TermsOfServiceWindow.h"
#include "romgen/RomGenerator.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "services/VidPidPairs.h"

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QVariantMap>

#include <cstdio>
#include <cstdlib>
#include <vector>

// The whole program as qMain builds it, with the simulated GB reader holding a ROM file, for tests that play.
namespace MockReaderProgram {

// Qt Test sets a variable of its own when it starts. Set here, before the program's threads exist, that later setting
// replaces the value in place instead of moving the environment under a thread reading it (a port scan's getenv).
inline void settleEnvironment()
{
    qputenv("QT_QTESTLIB_RUNNING", "1");
}

namespace detail {

// Writes the ROM file and builds the application object for the simulated reader named by device. The arguments live
// as long as the application object needs them.
inline VistrelApp* construct(char* program, const QString& romPath, RomGenerator::Kind kind,
                             const QList<QByteArray>& options, const QByteArray& device)
{
    QFile rom(romPath);
    if (!rom.open(QIODevice::WriteOnly) || rom.write(RomGenerator::generate(kind)) <= 0)
        return nullptr;
    rom.close();

    static QList<QByteArray> texts;
    static std::vector<char*> arguments;
    static int count = 0;
    // The program's own options past the terms window and the tour, which are tested on their own (tst_startupwindows,
    // tst_apptour).
    texts = QList<QByteArray>{QByteArray("--skip-tos"), QByteArray("--skip-app-tour")} + options +
            QList<QByteArray>{"--mock-mode", "--device", device, "--rom-path", romPath.toLocal8Bit()};
    arguments = {program};
    for (QByteArray& text : texts)
        arguments.push_back(text.data());
    count = int(arguments.size());
    arguments.push_back(nullptr);

    settleEnvironment();
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return new VistrelApp(count, arguments.data());
}

} // namespace detail

// Writes the ROM file, then starts. Null when the file cannot be written or the program refuses its command line.
inline VistrelApp* start(char* program, const QString& romPath, RomGenerator::Kind kind = RomGenerator::Kind::GameBoy,
                         const QList<QByteArray>& options = {})
{
    VistrelApp* app = detail::construct(program, romPath, kind, options, "gb-tessik");
    if (!app)
        return nullptr;
    return app->processCLI() ? app : nullptr;
}

// The simulated SN reader with a SNES ROM, playing through the test core (VISTREL_TESTCORE) as the user's own core
// file, which logs what reaches it to logPath. Null as for start().
inline VistrelApp* startWithTestCore(char* program, const QString& romPath, const QString& logPath)
{
    VistrelApp* app = detail::construct(program, romPath, RomGenerator::Kind::SnesLoRom, {}, "sn-tessik");
    if (!app)
        return nullptr;
    // What the core selector stores when the user picks a core file for the SN reader; picking it through the
    // custom card is tested with the core selector (tst_coreselectorscreen, tst_coreselectorwindow).
    SettingsStore* store = SettingsStore::instance();
    store->setValue(SettingsKeys::activeEmulationCoreKey(VidPidPairs::SnTessik),
                    QString::fromLocal8Bit(qgetenv("VISTREL_TESTCORE")));
    store->setValue(SettingsKeys::ACTIVE_EMULATION_CORE_CUSTOM + QString::number(VidPidPairs::SnTessik), true);
    // The test core's own option naming its log: an instrument of the test, no choice of the user's.
    store->setValue(SettingsKeys::RETRO_CORE_OPTION_PREFIX + QStringLiteral("testcore_log"), logPath);
    return app->processCLI() ? app : nullptr;
}

// The command line of the same program run as a child process, logging everything; past the terms window and the
// tour as start() is.
inline QStringList arguments(const QString& romPath)
{
    return {QStringLiteral("--verbose"),       QStringLiteral("--skip-tos"),
            QStringLiteral("--skip-app-tour"), QStringLiteral("--mock-mode"),
            QStringLiteral("--device"),        QStringLiteral("gb-tessik"),
            QStringLiteral("--rom-path"),      romPath};
}

// A new profile whose network addresses lead nowhere: with arguments(), the program's own options skip the terms
// window and the tour.
inline QVariantMap serviceAddresses()
{
    return {{SettingsKeys::ANNOUNCEMENTS_URL, QStringLiteral("http://127.0.0.1:9/")},
            {SettingsKeys::COVER_ART_URL, QStringLiteral("http://127.0.0.1:9")}};
}

// serviceAddresses() with a core file of the user's own chosen for the GB reader, which the core selector keeps as it
// is; picking it through the custom card is tested with the core selector.
inline QVariantMap serviceAddressesWithOwnCore(const QString& core)
{
    QVariantMap settings = serviceAddresses();
    settings.insert(SettingsKeys::activeEmulationCoreKey(VidPidPairs::GbTessik), core);
    settings.insert(SettingsKeys::ACTIVE_EMULATION_CORE_CUSTOM + QString::number(VidPidPairs::GbTessik), true);
    return settings;
}

// A profile past the first start, for a program started without arguments(): the terms window and the tour that
// write these are tested on their own (tst_startupwindows, tst_apptour).
inline QVariantMap settledSettings()
{
    QVariantMap settings = serviceAddresses();
    settings.insert(SettingsKeys::LEGAL_TOS_ACCEPTED, true);
    settings.insert(SettingsKeys::LEGAL_TOS_VERSION, TermsOfServiceWindow::currentTermsVersion());
    settings.insert(SettingsKeys::APP_TOUR_COMPLETED, true);
    return settings;
}

// Qt Test reads only its own arguments; the program's were taken by the application object. The program's own
// ending (window, host thread, application object) is what the application test covers: this leaves without it.
[[noreturn]] inline void runAndLeave(QObject* test, char* program)
{
    char* arguments[] = {program, nullptr};
    const int status = QTest::qExec(test, 1, arguments);
    std::fflush(nullptr);
    std::_Exit(status);
}

} // namespace MockReaderProgram
