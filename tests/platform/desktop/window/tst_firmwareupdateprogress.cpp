// test-labels: gui integration
// test-timeout: 180
// test-link: vistrel_fakeusb
// test-env: LD_PRELOAD=${VISTREL_FAKEUSB_PATH}
// test-env: ASAN_OPTIONS=verify_asan_link_order=0
#include "DfuTestBench.h"
#include "core/update/UpdateTestSupport.h"
#include "platform/desktop/window/FirmwareUpdateWindow.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "support/LoopbackHttpServer.h"
#include "update/DFUDevice.h"
#include "update/DFUDeviceManager.h"
#include "update/UpdateManager.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QMainWindow>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

// The real firmware window follows a real DFU run on the fake bus: it takes the main window's place when the
// reader is found, and its bar follows the engine to 100 %.
class TstFirmwareUpdateProgress : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Without the fake bus there is no reader to find, so the run stops here and Qt Test skips
        // the test function.
        if (!DfuTestBench::fakeLoaded())
            QFAIL("the fake USB bus is not preloaded (LD_PRELOAD)");
        // Qt derives the default settings location from these two names, so they are set before
        // the test first uses the store.
        QCoreApplication::setOrganizationName(QStringLiteral("Corvane"));
        QCoreApplication::setApplicationName(QStringLiteral("Vistrel"));
        QVERIFY(m_server.start());
    }

    void barFollowsTheFlashToTheEnd()
    {
        // Serial, secret and label encipher the served image, and the same three reach the
        // application through the settings and setDeviceSerialNumber. They have to agree, or the
        // image could not be restored.
        const QString serial = QStringLiteral("ABC123");
        const QString secret =
            QString::fromLatin1(QCryptographicHash::hash("window secret", QCryptographicHash::Sha256).toHex());
        const QString label = QStringLiteral("Wn4K2q");
        SettingsStore::instance()->clear();
        SettingsStore::instance()->setValue(SettingsKeys::FIRMWARE_MASTER_SECRET, secret);
        SettingsStore::instance()->setValue(SettingsKeys::FIRMWARE_LABEL_SECRET, label);
        // At 1024 bytes a transfer this makes 29 full blocks and one of 304, enough steps for the
        // bar to be seen between 0 and 100.
        const QByteArray image = DfuTestBench::image(30000);
        m_server.setResponse(
            QStringLiteral("/fw/core.bin"),
            LoopbackHttpServer::Response::withStatus(200, opensslcli::encipherImage(image, serial, secret, label)));

        UpdateManager updates;
        UpdateManager::Manifest manifest;
        UpdateMetadata::Device record;
        // The hash is that of the plain image, although the server hands out the enciphered one.
        record.setDetails(m_server.url(QStringLiteral("/fw/core.bin")).toString(), QString(),
                          QString::fromLatin1(QCryptographicHash::hash(image, QCryptographicHash::Sha256).toHex()),
                          QString(), QStringLiteral("core"));
        // Filed under hw2 to match the board revision 2 set below.
        manifest.core[QStringLiteral("gb-tessik")][QStringLiteral("hw2")] = record;
        updates.setManifest(manifest);
        updates.setDeviceBoardRevision(QStringLiteral("gb-tessik"), 2);
        updates.setDeviceSerialNumber(QStringLiteral("gb-tessik"), serial);

        QMainWindow mainWindow;
        mainWindow.show();
        FirmwareUpdateWindow window;
        auto* bar = window.findChild<QProgressBar*>(QStringLiteral("progress"));
        QVERIFY(bar);
        QCOMPARE(bar->accessibleName(), QStringLiteral("FirmwareUpdateWindow::progress"));
        QCOMPARE(bar->value(), 0);

        {
            // The inner block ends the manager before the leftovers are counted, so its
            // destruction is part of the check. The window outlives it and is used again
            // afterwards.
            DFUDeviceManager manager(&updates);
            manager.setPollInterval(100);
            // Called before the lambda on onProgress is connected. Direct slots run in the order
            // of connection, so the bar has taken in a report by the time seen records its value.
            window.follow(&manager);
            // The main window is hidden by this connection, made here in the test, and not by the
            // firmware window itself.
            connect(&manager, &DFUDeviceManager::onConnected, &mainWindow, &QWidget::hide);
            QSignalSpy ended(&manager, &DFUDeviceManager::onUpdateEnded);
            QList<int> seen;
            connect(&manager, &DFUDeviceManager::onProgress, this, [&] { seen.append(bar->value()); });
            const int reader = fakeusb_add("vid=16D0;pid=123B;serial=R1;alt0=Firmware;transfer=1024;busy_poll=2");
            manager.startTimer();

            QTRY_VERIFY_WITH_TIMEOUT(window.isVisible(), 30000);
            QVERIFY(!mainWindow.isVisible());
            QTRY_VERIFY_WITH_TIMEOUT(!ended.isEmpty(), 60000);
            QVERIFY(ended.first().at(1).toBool());
            // Compares what the fake reader received with the plain image, so download,
            // deciphering and transfer are covered together.
            QCOMPARE(DfuTestBench::received(reader), image);
            QCOMPARE(bar->value(), 100);
            QCOMPARE(window.getProgress(), 100);
            // The bar moved through the flash, not only to its end.
            QVERIFY(std::any_of(seen.cbegin(), seen.cend(), [](int v) { return v > 0 && v < 100; }));
        }
        // Pool jobs may outlast the manager, and counting before they end could report things that
        // are about to be released.
        QThreadPool::globalInstance()->waitForDone();
        QCOMPARE(DfuTestBench::leftovers(), QStringList());
        // Shown again, the window has to start from 0 and not from the 100 of the finished run.
        window.hide();
        window.show();
        QCOMPARE(bar->value(), 0);
    }

private:
    LoopbackHttpServer m_server;
};

QTEST_MAIN(TstFirmwareUpdateProgress)
#include "tst_firmwareupdateprogress.moc"
