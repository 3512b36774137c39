// The settings window on the start-up path and when it opens: its construction inside the main window's, the time
// from the logo menu's Settings entry to the window shown and painted, the first time and later, and the emulator
// screen's rebuild from mGBA's option registration on the GUI thread (it happens while START loads the core), and the
// rebuild of the reader's own screens at a reader change.
//   bench_settingswindow [opens]     (default 20 later opens; needs a display: run it under Xvfb)
#include "device/DeviceManager.h"
#include "emulation/CoreLibrary.h"
#include "emulation/CoreOptionsCopy.h"
#include "platform/common/Emulator.h"
#include "platform/common/GameHost.h"
#include "platform/desktop/settings/EmulatorSettingsScreen.h"
#include "platform/desktop/settings/SettingsWindow.h"
#include "platform/desktop/widgets/stylesheetutil.h"
#include "platform/desktop/window/Navbar.h"
#include "platform/desktop/window/NavbarLogoDropdown.h"
#include "platform/desktop/window/NavbarLogoDropdownButton.h"
#include "platform/desktop/window/NavbarMenu.h"
#include "platform/desktop/window/Window.h"
#include "romgen/RomGenerator.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "update/UpdateManager.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLibrary>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Notes the first paint of the watched widget after arm().
class PaintWatch : public QObject
{
public:
    void arm() { painted = false; }
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return QObject::eventFilter(watched, event);
    }
};

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double milliseconds(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

void report(const char* name, const std::vector<double>& values)
{
    std::printf("%-34s median %8.2f ms  min %8.2f  max %8.2f  (n=%zu)\n", name, median(values),
                *std::min_element(values.begin(), values.end()), *std::max_element(values.begin(), values.end()),
                values.size());
}

// From the menu entry's click to the window exposed with its first paint done.
double openFromLogoMenu(Window* window, PaintWatch* watch)
{
    SettingsWindow* settings = window->getSettingsWindow();
    QTest::mouseClick(window->getNavbar()->getMenu()->getLogoButton(), Qt::LeftButton);
    NavbarLogoDropdown* dropdown = window->getNavbar()->getLogoDropdown();
    QPushButton* entry = dropdown->entry(QStringLiteral("settingsDropdownButton"))->button();
    QTest::qWaitForWindowExposed(dropdown);
    watch->arm();
    QElapsedTimer timer;
    timer.start();
    QTest::mouseClick(entry, Qt::LeftButton);
    while (!(settings->isVisible() && settings->windowHandle() && settings->windowHandle()->isExposed() &&
             watch->painted) &&
           timer.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const double elapsed = milliseconds(timer);
    settings->close();
    QTest::qWait(50);
    return elapsed;
}

std::unique_ptr<CoreOptionsCopy>& registration()
{
    static std::unique_ptr<CoreOptionsCopy> copy;
    return copy;
}

// Answers mGBA's registration calls as the host does and keeps the host's kind of copy of its options.
bool captureEnvironment(unsigned command, void* data)
{
    switch (command) {
    case RETRO_ENVIRONMENT_GET_CORE_OPTIONS_VERSION:
        *static_cast<unsigned*>(data) = 2;
        return true;
    case RETRO_ENVIRONMENT_SET_CORE_OPTIONS_V2_INTL:
        registration() = CoreOptionsCopy::fromV2Intl(*static_cast<const retro_core_options_v2_intl*>(data));
        return true;
    case RETRO_ENVIRONMENT_SET_CORE_OPTIONS_V2:
        registration() = CoreOptionsCopy::fromV2(*static_cast<const retro_core_options_v2*>(data));
        return true;
    default:
        return false;
    }
}

// mGBA's option registration as the host passes it on; null when the built-in core cannot be loaded.
const retro_core_options_v2_intl* mgbaRegistration(QLibrary& library)
{
    library.setFileName(CoreLibrary().get(QStringLiteral("mgba")));
    using SetEnvironment = void (*)(retro_environment_t);
    auto setEnvironment = reinterpret_cast<SetEnvironment>(library.resolve("retro_set_environment"));
    if (!setEnvironment)
        return nullptr;
    setEnvironment(&captureEnvironment);
    return registration() ? registration()->v2Intl() : nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int opens = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 20;
    stylesheetutil::loadStylesheet(&app);
    SettingsStore::instance()->setValue(SettingsKeys::APP_TOUR_COMPLETED, true);
    UpdateManager updates;
    DeviceManager manager(&updates);
    GameHost host;

    std::vector<double> alone;
    std::vector<double> mainWindows;
    for (int run = 0; run < 10; ++run) {
        QElapsedTimer timer;
        timer.start();
        auto* window = new Window(&host, &manager, nullptr, nullptr);
        mainWindows.push_back(milliseconds(timer));
        // The same construction again, now that the main window's first run warmed the caches.
        timer.restart();
        auto* settings = new SettingsWindow(&host, &manager, window->getEmulator(), window);
        alone.push_back(milliseconds(timer));
        delete settings;
        delete window;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    auto* window = new Window(&host, &manager, nullptr, nullptr);
    window->show();
    QTest::qWaitForWindowExposed(window);
    PaintWatch watch;
    window->getSettingsWindow()->installEventFilter(&watch);
    const double first = openFromLogoMenu(window, &watch);
    std::vector<double> later;
    for (int run = 0; run < opens; ++run)
        later.push_back(openFromLogoMenu(window, &watch));
    window->getSettingsWindow()->removeEventFilter(&watch);

    std::vector<double> rebuilds;
    QLibrary mgba;
    if (const retro_core_options_v2_intl* options = mgbaRegistration(mgba)) {
        EmulatorSettingsScreen* screen = window->getSettingsWindow()->getEmulatorScreen();
        for (int run = 0; run < 20; ++run) {
            QElapsedTimer timer;
            timer.start();
            screen->populateOptionsV2Intl(options, nullptr);
            rebuilds.push_back(milliseconds(timer));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    } else {
        std::printf("mGBA could not be loaded: %s\n", qPrintable(mgba.errorString()));
    }
    // The simulated GB reader: the window rebuilds the core selector and the controls screen for it at every change.
    // In the program the event loop has handled what one rebuild posted long before the next reader change; left in
    // the queue, they would make every widget the next rebuild deletes search it. So the queue is emptied after each
    // rebuild, and the time that takes is the second figure.
    std::vector<double> readerChanges;
    std::vector<double> readerChangeEvents;
    QTemporaryDir folder;
    const QString romPath = folder.filePath(QStringLiteral("bench.gb"));
    QFile rom(romPath);
    if (rom.open(QIODevice::WriteOnly) && rom.write(RomGenerator::generate(RomGenerator::Kind::GameBoy)) > 0) {
        rom.close();
        manager.setMockMode(true, QStringLiteral("gb-tessik"), romPath);
        QSet<QString> names;
        manager.searchMockedDevices(names);
        if (QTest::qWaitFor([&manager] { return manager.getActiveDevice() != nullptr; }, 10000)) {
            DeviceBase* reader = manager.getActiveDevice();
            for (int run = 0; run < 20; ++run) {
                QElapsedTimer timer;
                timer.start();
                emit manager.onActiveDeviceChanged(reader, reader);
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                readerChanges.push_back(milliseconds(timer));
                timer.restart();
                QCoreApplication::sendPostedEvents();
                readerChangeEvents.push_back(milliseconds(timer));
            }
        }
    }
    delete window;

    report("main window construction", mainWindows);
    report("settings window construction", alone);
    report("first open (click to painted)", {first});
    report("later opens (click to painted)", later);
    if (!rebuilds.empty())
        report("emulator screen from mGBA (aim 40)", rebuilds);
    if (!readerChanges.empty())
        report("reader change: its screens rebuilt (aim 50)", readerChanges);
    if (!readerChangeEvents.empty())
        report("reader change: the events it posted", readerChangeEvents);
    return 0;
}
