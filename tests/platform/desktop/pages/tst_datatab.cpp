// test-labels: gui
#include "device/DeviceController.h"
#include "device/DeviceManager.h"
#include "device/DeviceMocked.h"
#include "platform/desktop/pages/ManagePage.h"
#include "platform/desktop/pages/PhotosPage.h"
#include "platform/desktop/window/MainWindowRig.h"
#include "platform/desktop/window/Navbar.h"
#include "platform/desktop/window/NavbarDeviceStatus.h"
#include "platform/desktop/window/NavbarMenu.h"
#include "platform/desktop/window/NavbarSubmenu.h"
#include "platform/desktop/window/ViewRouter.h"
#include "platform/desktop/window/Window.h"
#include "romgen/RomGenerator.h"
#include "services/NotificationService.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "update/UpdateManager.h"

#include "camerasave/CameraSaveGenerator.h"
#include "platform/desktop/pages/ModalAnswerer.h"
#include "platform/desktop/pages/SimulatedReaderPlug.h"

#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The DATA tab of the real main window: its submenu reaches the transfer pages and the gallery at their ids.
class TestDataTab : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void backupSaveThroughTheDataTab();
    void photoGalleryThroughTheDataTab();

private:
    // Looked up at each call and not stored, because the rig is opened and closed around every
    // test.
    Navbar* navbar() const { return rig.window->getNavbar(); }

    MainWindowRig rig;
};

// The settings are cleared before the rig opens, so the window is built on defaults, and old
// toasts are dismissed so that they cannot count towards a test.
void TestDataTab::init()
{
    SettingsStore::instance()->clear();
    NotificationService::instance()->dismissAllToasts();
    QVERIFY(rig.open());
}

void TestDataTab::cleanup()
{
    rig.close();
}

void TestDataTab::backupSaveThroughTheDataTab()
{
    // As many bytes as the cartridge's battery RAM takes here, all of one value; the file written
    // at the end must match them exactly.
    const QByteArray save(8192, '\x3c');
    DeviceBase* reader =
        SimulatedReaderPlug::plug(*rig.manager, rig.folder->path(), RomGenerator::Kind::GameBoyBatteryRam, save);
    QVERIFY(reader);
    auto* simulated = qobject_cast<DeviceMocked*>(reader);
    // The delay and the report interval stretch the simulated transfer, so that the status label
    // passes through several percentages. The check below needs at least two.
    simulated->setPacketDelayMs(10);
    simulated->setProgressInterval(2);
    QTest::mouseClick(navbar()->getMenu()->getDataTab(), Qt::LeftButton);
    // The item is chosen by position; the accessible name on the next line makes sure it is still
    // the intended one.
    QPushButton* item = navbar()->getSubmenu()->getItem(2);
    QCOMPARE(item->accessibleName(), QStringLiteral("NavbarSubmenu::navbarBackupSaveButton"));
    QTest::mouseClick(item, Qt::LeftButton);
    QCOMPARE(rig.window->getRouter()->currentIndex(), int(ViewRouter::BackupSave));
    auto* page = qobject_cast<ManagePage*>(rig.window->getRouter()->currentWidget());
    QVERIFY(page);
    QCOMPARE(page->getPageActionButton()->accessibleName(), QStringLiteral("ManagePage::actionButton"));

    // The bar's status follows the transfer in percent.
    QList<int> percents;
    const QRegularExpression percent(QStringLiteral("(\\d+)\\s*%"));
    // Label texts without a percentage are skipped, and "42 %" and "42%" both give 42. The match
    // is done at each update because the label holds only the latest value.
    connect(rig.manager->getDeviceController(), &DeviceController::onOperationUpdateUI, this, [&] {
        const QRegularExpressionMatch match = percent.match(navbar()->getDeviceStatus()->getStatusLabel()->text());
        if (match.hasMatch())
            percents.append(match.captured(1).toInt());
    });
    QSignalSpy toasts(NotificationService::instance(), &NotificationService::toastAdded);
    const QString target = rig.folder->filePath(QStringLiteral("Save Counter.sav"));
    ModalAnswerer answers;
    // Registered before the click, since a modal file dialog would hold up the click until it is
    // answered.
    answers.chooseFile(target);
    QTest::mouseClick(page->getPageActionButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(toasts.count(), 1, SimulatedReaderPlug::WaitMs);
    QCOMPARE(toasts.first().at(0).value<Notification>().title, QStringLiteral("Save Backup Complete"));
    QCOMPARE(toasts.first().at(0).value<Notification>().message, QStringLiteral("File was created: Save Counter.sav"));
    QFile written(target);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), save);
    // Also guards the loop below, which would pass without comparing anything if fewer than two
    // values had been collected.
    QVERIFY2(percents.size() >= 2, qPrintable(QString::number(percents.size())));
    // Equal neighbours are allowed, as two updates can fall within the same whole percent; only a
    // step backwards fails.
    for (qsizetype i = 1; i < percents.size(); ++i)
        QVERIFY(percents.at(i) >= percents.at(i - 1));
    // The setting keeps the folder of the chosen file, not the file itself.
    QCOMPARE(SettingsStore::instance()->getString(SettingsKeys::MANAGE_PAGE_OPERATION_LAST_USED_PATH, QString()),
             rig.folder->path());
}

void TestDataTab::photoGalleryThroughTheDataTab()
{
    // Photos at positions 0, 3 and 29 make the three that the count label reports; gaps between
    // them must not matter.
    QVERIFY(SimulatedReaderPlug::plug(*rig.manager, rig.folder->path(), RomGenerator::Kind::GameBoyCamera,
                                      CameraSaveGenerator::saveWithPhotos({0, 3, 29})));
    QTest::mouseClick(navbar()->getMenu()->getDataTab(), Qt::LeftButton);
    QPushButton* item = navbar()->getSubmenu()->getItem(4);
    QVERIFY(item->isEnabled());
    QSignalSpy ends(rig.manager->getDeviceController(), &DeviceController::onOperationEnd);
    QTest::mouseClick(item, Qt::LeftButton);
    QCOMPARE(rig.window->getRouter()->currentIndex(), int(ViewRouter::Photos));
    auto* page = qobject_cast<PhotosPage*>(rig.window->getRouter()->currentWidget());
    QVERIFY(page);
    // No button is pressed on the page: opening the view has to start the read by itself, so the
    // text is awaited and not compared at once.
    QTRY_COMPARE_WITH_TIMEOUT(page->findChild<QLabel*>(QStringLiteral("photoCountLabel"))->text(),
                              QStringLiteral("Found 3 photos on your Game Boy Camera."), SimulatedReaderPlug::WaitMs);
}

// Supplies main() with a QApplication. The class with Q_OBJECT is defined in this source file, so
// its moc output has to be included after it.
QTEST_MAIN(TestDataTab)
#include "tst_datatab.moc"
