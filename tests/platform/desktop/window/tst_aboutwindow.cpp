// test-labels: gui
#include "device/DeviceController.h"
#include "device/DeviceManager.h"
#include "platform/desktop/widgets/AutoWrappingLabel.h"
#include "platform/desktop/window/AboutWindow.h"
#include "platform/desktop/window/LegalTextWindow.h"
#include "romgen/RomGenerator.h"
#include "update/UpdateManager.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Tests the About window against a DeviceManager, without a reader and with a simulated one. Qt
// Test runs init before and cleanup after each test function and data row, so a test starts with
// new objects and an empty folder. startReader writes a generated cartridge image into that
// folder, puts the manager in mock mode and waits until the cartridge is reported. The tests then
// read the labels, the illustration and the text windows.
class TestAboutWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void withoutReaderShowsPlaceholderAndEmptyLines();
    void simulatedReaderDetails_data();
    void simulatedReaderDetails();
    void copyrightNoticesOpenAndCloseWithWindow();
    void missingTextLeavesWindowEmpty();

private:
    // Null for a name that no child carries. The callers use the result at once, so the names must
    // match the object names set in the window.
    QLabel* label(const QString& name) const { return about->findChild<QLabel*>(name); }
    void startReader(const QString& type, RomGenerator::Kind kind);

    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<UpdateManager> updates;
    std::unique_ptr<DeviceManager> manager;
    std::unique_ptr<AboutWindow> about;
};

void TestAboutWindow::init()
{
    folder = std::make_unique<QTemporaryDir>();
    updates = std::make_unique<UpdateManager>();
    manager = std::make_unique<DeviceManager>(updates.get());
    about = std::make_unique<AboutWindow>(manager.get());
}

void TestAboutWindow::cleanup()
{
    // Reverse order of init: the window was given the manager, and the manager the update manager,
    // so each user goes before what it was given.
    about.reset();
    manager.reset();
    updates.reset();
    folder.reset();
}

void TestAboutWindow::startReader(const QString& type, RomGenerator::Kind kind)
{
    const QString romPath = folder->filePath(QStringLiteral("Homebrew.") + RomGenerator::fileSuffix(kind));
    QFile rom(romPath);
    QVERIFY(rom.open(QIODevice::WriteOnly));
    rom.write(RomGenerator::generate(kind));
    rom.close();
    // The image is closed, and so flushed, before the reader starts, and the spy is attached
    // before startTimer so that an early signal is counted. A failing check returns from this
    // helper only; the calling test carries on.
    QSignalSpy connected(manager->getDeviceController(), &DeviceController::onCartridgeConnected);
    manager->setMockMode(true, type, romPath);
    manager->startTimer();
    QTRY_VERIFY_WITH_TIMEOUT(connected.count() >= 1, 15000);
}

void TestAboutWindow::withoutReaderShowsPlaceholderAndEmptyLines()
{
    about->show();
    QVERIFY(QTest::qWaitForWindowExposed(about.get()));
    QCOMPARE(about->width(), 300);
    QCOMPARE(about->windowTitle(), QStringLiteral("About"));
    // Checked apart from the comparison below, since two null images would compare equal.
    QVERIFY(!about->getIllustration().isNull());
    QCOMPARE(about->getIllustration().toImage(),
             QIcon(QStringLiteral(":/illustrations/placeholder-carts.svg")).pixmap(QSize(200, 200)).toImage());
    for (const char* name :
         {"connectedDeviceName", "softwareVersion", "firmwareVersion", "coreVersion", "deviceSerial"})
        QCOMPARE(label(QString::fromLatin1(name))->text(), QString());
    QCOMPARE(label(QStringLiteral("softwareVersion"))->accessibleName(),
             QStringLiteral("AboutWindow::softwareVersion"));
}

void TestAboutWindow::simulatedReaderDetails_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("picture");
    QTest::newRow("gb") << "gb-tessik" << int(RomGenerator::Kind::GameBoy) << "GB Tessik" << true;
    QTest::newRow("64") << "n64-tessik" << int(RomGenerator::Kind::Nintendo64) << "64 Tessik" << false;
}

void TestAboutWindow::simulatedReaderDetails()
{
    QFETCH(QString, type);
    QFETCH(int, kind);
    QFETCH(QString, name);
    QFETCH(bool, picture);
    // The window was built in init, before there was a reader, so these texts must come from a
    // later refresh and not from its construction.
    startReader(type, RomGenerator::Kind(kind));
    about->show();
    QCOMPARE(label(QStringLiteral("connectedDeviceName"))->text(), name);
    QCOMPARE(label(QStringLiteral("softwareVersion"))->text(), QStringLiteral("Vistrel: v1.9.0 (2493228)"));
    QCOMPARE(label(QStringLiteral("firmwareVersion"))->text(), QStringLiteral("Firmware: v88.88.88 (NS)"));
    QCOMPARE(label(QStringLiteral("deviceSerial"))->text(), QStringLiteral("Serial: CV_MOCKED_DEVICE"));
    QCOMPARE(label(QStringLiteral("coreVersion"))->text(), QStringLiteral("System: v55.55.55"));
    QCOMPARE(!about->getIllustration().isNull(), picture);
}

void TestAboutWindow::copyrightNoticesOpenAndCloseWithWindow()
{
    about->show();
    QVERIFY(QTest::qWaitForWindowExposed(about.get()));
    QLabel* notices = label(QStringLiteral("notices"));
    QVERIFY(notices->text().contains(QLatin1String("Copyright Notices")));
    LegalTextWindow* window = about->getNoticesWindow();
    QVERIFY(!window->isVisible());
    // Emitting the label's signal replaces a click on the link, so no position inside the text is
    // needed. The window already exists, hidden, and must be visible as soon as the call returns.
    emit notices->linkActivated(QStringLiteral("#"));
    QVERIFY(window->isVisible());
    QCOMPARE(window->windowTitle(), QStringLiteral("Copyright Notices"));
    QCOMPARE(window->size(), QSize(600, 800));
    const QString text = window->textLabel()->text();
    for (const char* part : {"Qt 6", "SDL", "OpenSSL", "libsamplerate", "libzip", "libserialport", "libusb", "Boost",
                             "rcheevos", "mGBA", "bsnes", "SIL Open Font License"})
        QVERIFY2(text.contains(QLatin1String(part)), part);
    QCOMPARE(about->getLicenseWindow()->windowTitle(), QStringLiteral("Software License Agreement"));
    emit label(QStringLiteral("license"))->linkActivated(QStringLiteral("#"));
    QVERIFY(about->getLicenseWindow()->isVisible());

    // Closing must take both text windows along, but hide them and not delete them, as they are
    // queried afterwards.
    about->close();
    QVERIFY(!window->isVisible());
    QVERIFY(!about->getLicenseWindow()->isVisible());
}

void TestAboutWindow::missingTextLeavesWindowEmpty()
{
    // Has to be announced before the window tries to read the file. Qt Test also fails the test if
    // the expected message does not arrive.
    QTest::ignoreMessage(QtDebugMsg, "Could not open file \":/text/missing.txt\" for reading");
    LegalTextWindow window(QStringLiteral(":/text/missing.txt"));
    QCOMPARE(window.textLabel()->text(), QString());
}

QTEST_MAIN(TestAboutWindow)
#include "tst_aboutwindow.moc"
