// test-labels: integration gui
#include "input/InputController.h"
#include "input/InputState.h"
#include "platform/desktop/settings/DeadzoneWidget.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "support/input/VirtualPad.h"

#include "core/input/InputTestRig.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include <memory>

// Checks a settings widget that edits a gamepad's deadzone through a slider, a percent label and a
// mode list. The parts are found by object name, and signal spies tell changes made through the
// controls from values loaded out of a stored profile. SDL and the shared input state are started
// once and stay up between the tests, so the virtual pads plugged in by different tests meet the
// same input controller. Loading a profile must move the controls without reporting a change, and
// an identifier without a profile must leave them as they are.
class TestDeadzoneWidget : public QObject
{
    Q_OBJECT

private:
    static QSlider* slider(DeadzoneWidget& widget)
    {
        return widget.findChild<QSlider*>(QStringLiteral("deadzoneSlider"));
    }
    static QLabel* valueLabel(DeadzoneWidget& widget)
    {
        return widget.findChild<QLabel*>(QStringLiteral("deadzoneValueLabel"));
    }
    static QComboBox* modeCombo(DeadzoneWidget& widget)
    {
        return widget.findChild<QComboBox*>(QStringLiteral("deadzoneModeCombo"));
    }

private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Corvane"));
        QCoreApplication::setApplicationName(QStringLiteral("Vistrel"));
        QVERIFY(initSdl());
        InputState::instance()->initialize();
        QVERIFY(InputState::instance()->getInputController());
    }

    void cleanupTestCase()
    {
        // Reverse of the start: the input state is shut down while SDL still runs.
        InputState::instance()->shutdown();
        SDL_Quit();
    }

    void startsAtFifteenPercentRadial()
    {
        DeadzoneWidget widget;
        QVERIFY(slider(widget));
        QCOMPARE(slider(widget)->accessibleName(), QStringLiteral("DeadzoneWidget::deadzoneSlider"));
        QCOMPARE(slider(widget)->value(), 15);
        QCOMPARE(slider(widget)->maximum(), 95);
        QCOMPARE(slider(widget)->minimum(), 0);
        QCOMPARE(valueLabel(widget)->text(), QStringLiteral("15%"));
        QCOMPARE(modeCombo(widget)->accessibleName(), QStringLiteral("DeadzoneWidget::deadzoneModeCombo"));
        QCOMPARE(modeCombo(widget)->currentText(), QStringLiteral("Radial"));
        QCOMPARE(modeCombo(widget)->count(), 3);
        QCOMPARE(modeCombo(widget)->itemText(0), QStringLiteral("Linear"));
        QCOMPARE(modeCombo(widget)->itemText(2), QStringLiteral("Scaled"));
    }

    void movingTheSliderShowsAndReportsTheValue()
    {
        DeadzoneWidget widget;
        QSignalSpy value(&widget, &DeadzoneWidget::deadzoneValueChanged);
        QSignalSpy mode(&widget, &DeadzoneWidget::deadzoneModeChanged);
        slider(widget)->setValue(50);
        QCOMPARE(valueLabel(widget)->text(), QStringLiteral("50%"));
        QCOMPARE(value.size(), 1);
        QCOMPARE(value.at(0).at(0).toInt(), 50);
        // The list starts at Radial, index 1, so index 0 is a real change; setting the current
        // index again would emit nothing.
        modeCombo(widget)->setCurrentIndex(0);
        QCOMPARE(mode.size(), 1);
        QCOMPARE(mode.at(0).at(0).toInt(), 0);
    }

    void loadsAPadsProfileWithoutReportingIt()
    {
        // The first pad serves to learn the guid and is unplugged again, so that the profile is in
        // the store before the pad used by the test is opened.
        auto pad = std::make_unique<VirtualPad>(VirtualPad::Gamepad, "Vistrel Deadzone Pad");
        const QString guid = pad->guid();
        pad.reset();
        const QString group = SettingsKeys::INPUT_DEVICE_PROFILES + QLatin1Char('/') + guid;
        SettingsStore::instance()->setGroupValue(group, QStringLiteral("name"), QStringLiteral("Vistrel Deadzone Pad"));
        SettingsStore::instance()->setGroupValue(group, QStringLiteral("deadzone"), 0.35f);
        SettingsStore::instance()->setGroupValue(group, QStringLiteral("deadzoneMode"), 2);
        pad = std::make_unique<VirtualPad>(VirtualPad::Gamepad, "Vistrel Deadzone Pad");
        QCOMPARE(pad->guid(), guid);
        // Waits until the input controller has opened the pad. The mode check after it shows that
        // the stored profile was read by then: 2 in the store comes back as Scaled.
        const std::shared_ptr<InputDevice> device =
            waitForDevice(*InputState::instance()->getInputController(), pad->id());
        QVERIFY(device);
        QCOMPARE(device->getDeadzoneMode(), InputDevice::Scaled);

        DeadzoneWidget widget;
        QSignalSpy value(&widget, &DeadzoneWidget::deadzoneValueChanged);
        QSignalSpy mode(&widget, &DeadzoneWidget::deadzoneModeChanged);
        widget.setInputDevice(guid);
        QCOMPARE(slider(widget)->value(), 35);
        QCOMPARE(valueLabel(widget)->text(), QStringLiteral("35%"));
        QCOMPARE(modeCombo(widget)->currentText(), QStringLiteral("Scaled"));
        QCOMPARE(value.size(), 0);
        QCOMPARE(mode.size(), 0);
    }

    void loadsNothingForOtherDevices_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::newRow("keyboard") << QStringLiteral("Keyboard");
        QTest::newRow("mouse") << QStringLiteral("Mouse");
        QTest::newRow("unknown pad") << QStringLiteral("0300000000000000ffff000000000000");
    }

    void loadsNothingForOtherDevices()
    {
        QFETCH(QString, identifier);
        // A pad is connected here, so the unknown identifier must not be answered with the
        // settings of whichever pad is present.
        VirtualPad pad(VirtualPad::Gamepad, "Vistrel Other Pad");
        QVERIFY(waitForDevice(*InputState::instance()->getInputController(), pad.id()));
        DeadzoneWidget widget;
        // Values away from the defaults of 15 and Radial, so a reset to the defaults would show as
        // well as a wrongly loaded profile.
        slider(widget)->setValue(60);
        modeCombo(widget)->setCurrentIndex(0);
        // Created after the slider was moved, as the signal of that move would otherwise be
        // counted.
        QSignalSpy value(&widget, &DeadzoneWidget::deadzoneValueChanged);
        widget.setInputDevice(identifier);
        QCOMPARE(slider(widget)->value(), 60);
        QCOMPARE(valueLabel(widget)->text(), QStringLiteral("60%"));
        QCOMPARE(modeCombo(widget)->currentText(), QStringLiteral("Linear"));
        QCOMPARE(value.size(), 0);
    }
};

QTEST_MAIN(TestDeadzoneWidget)
#include "tst_deadzonewidget.moc"
