// test-labels: gui
#include "platform/desktop/play/FpsWidget.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "support/ConnectionWarnings.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <memory>

class TestFpsWidget : public QObject
{
    Q_OBJECT

private slots:
    void init() { failOnConnectionWarnings(); }
    // The test stands in for both drivers of the counter: updateFps() is called once per frame and
    // updateFpsDisplay() whenever the text should be refreshed. The option takes effect at a
    // display update.
    void followsTheOptionAndMeasuresFrames()
    {
        SettingsStore::instance()->setValue(SettingsKeys::TESSIK_FPS_COUNTER, QStringLiteral("OFF"));
        QWidget page;
        auto* fps = new FpsWidget(&page);
        QLabel* label = fps->getLabel();
        QCOMPARE(label->accessibleName(), QStringLiteral("FpsWidget::fpsLabel"));
        QCOMPARE(label->text(), QStringLiteral("FPS: 0.00"));
        page.show();
        fps->updateFpsDisplay();
        QVERIFY(!label->isVisible());

        // Switched on while the page is hidden: measured from the first display update after the page shows.
        page.hide();
        SettingsStore::instance()->setValue(SettingsKeys::TESSIK_FPS_COUNTER, QStringLiteral("ON"));
        fps->updateFpsDisplay();
        page.show();
        QVERIFY(label->isVisible());
        fps->updateFps();
        // This first update after the page shows only begins the measurement, so the frame counted
        // just before it leaves the text at 0.00.
        fps->updateFpsDisplay();
        QCOMPARE(label->text(), QStringLiteral("FPS: 0.00"));
        // Twelve frames about 20 ms apart give 1000 / 20 = 50 a second. Longer waits only lower
        // the result, which is why the accepted range reaches far down but hardly above 50.
        for (int i = 0; i < 12; ++i) {
            QTest::qWait(20);
            fps->updateFps();
        }
        fps->updateFpsDisplay();
        bool ok = false;
        // Skips the five characters of "FPS: ".
        const double value = label->text().mid(5).toDouble(&ok);
        QVERIFY2(ok && label->text().startsWith(QStringLiteral("FPS: ")), qPrintable(label->text()));
        // Paced at 20 ms or somewhat more on a busy machine.
        QVERIFY2(value > 5.0 && value <= 51.0, qPrintable(label->text()));

        SettingsStore::instance()->setValue(SettingsKeys::TESSIK_FPS_COUNTER, QStringLiteral("OFF"));
        fps->updateFpsDisplay();
        QVERIFY(!label->isVisible());
    }
};

QTEST_MAIN(TestFpsWidget)
#include "tst_fpswidget.moc"
