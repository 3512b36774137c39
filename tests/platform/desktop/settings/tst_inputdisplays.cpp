// test-labels: unit gui
#include "device/DeviceMocked.h"
#include "platform/desktop/settings/InputGamepadDisplay.h"
#include "platform/desktop/settings/InputLightgunDisplay.h"
#include "platform/desktop/settings/InputMouseDisplay.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsSvgItem>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QPointer>
#include <QSvgRenderer>
#include <QTest>

#include <memory>

namespace {

// Builds a throwaway mocked reader of the given type and returns its own prefix, so the displays
// are keyed by what the device class derives and not by a string repeated in the tests.
QString prefixOf(const QString& readerType)
{
    const DeviceMocked reader(readerType, QString(), false);
    return reader.getDeviceTypePrefix();
}

// findChild searches the display's whole child tree and its result is dereferenced at once, so the
// display must already hold a graphics view. The returned scene is borrowed and must not be used
// after the display is gone.
QGraphicsScene* sceneOf(InputDisplayBase& display)
{
    return display.findChild<QGraphicsView*>()->scene();
}

// The element ids in the scene that the illustration draws, besides the base.
QStringList drawnElements(InputDisplayBase& display)
{
    QStringList ids;
    const QList<QGraphicsItem*> items = sceneOf(display)->items();
    for (QGraphicsItem* item : items) {
        // The cast yields null for items of another type. The elementExists check drops items
        // whose id the illustration lacks, since such an item paints nothing; this is how a
        // control that a reader does not have gives an empty list.
        const auto* svg = qgraphicsitem_cast<QGraphicsSvgItem*>(item);
        if (svg && svg->elementId() != QLatin1String("console_color") &&
            svg->renderer()->elementExists(svg->elementId()))
            ids.append(svg->elementId());
    }
    // The scene returns its items in stacking order, so sorting lets the tests write their
    // expectations alphabetically.
    ids.sort();
    return ids;
}

// `held` is the button state after the event, as Qt reports it: a press includes the button just
// pressed. With left already down, pressing right passes left and right together.
void press(auto& display, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10), button, held, Qt::NoModifier);
    display.mousePress(&event);
}

// Here `held` leaves out the button being let go, so releasing left while right stays down passes
// right alone.
void release(auto& display, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(QEvent::MouseButtonRelease, QPointF(10, 10), QPointF(10, 10), button, held, Qt::NoModifier);
    display.mouseRelease(&event);
}

} // namespace

// Drives the displays directly, without a window, and reads the result from their scenes. Two
// measures are used: the raw item count, where 1 means only the base is left, and drawnElements,
// which names what is painted above it. Each test builds its own display, so no state passes
// between them.
class TestInputDisplays : public QObject
{
    Q_OBJECT

private slots:
    void illustrationsHoldTheirBaseElement_data()
    {
        QTest::addColumn<QString>("path");
        for (const char* name : {"gb", "sn", "n64", "sn_mouse", "sn_lightgun"})
            QTest::newRow(name) << QStringLiteral(":/illustrations/%1.svg").arg(QLatin1String(name));
    }

    void illustrationsHoldTheirBaseElement()
    {
        QFETCH(QString, path);
        QSvgRenderer renderer(path);
        // A file that parses can still lack the element, so validity and the base id are checked
        // separately.
        QVERIFY(renderer.isValid());
        QVERIFY(renderer.elementExists(QStringLiteral("console_color")));
    }

    void gamepadShowsOnlyItsBaseUntilAControlIsFocused()
    {
        InputGamepadDisplay display(prefixOf(QStringLiteral("gb-tessik")));
        QGraphicsScene* scene = sceneOf(display);
        QCOMPARE(scene->items().size(), 1);
        display.focusButton(8);
        QCOMPARE(scene->items().size(), 2);
        QCOMPARE(drawnElements(display), QStringList{"a_selected"});
        // Focusing twice must not stack a second copy, and the repeated defocus below must not
        // take the base with it.
        display.focusButton(8);
        QCOMPARE(scene->items().size(), 2);
        display.defocusButton(8);
        QCOMPARE(scene->items().size(), 1);
        display.defocusButton(8);
        QCOMPARE(scene->items().size(), 1);
    }

    // The same control number is run against different readers: 9 gives cup_selected on the n64
    // reader, x_selected on the sn reader and nothing on the gb reader. The u suffixes matter,
    // because Qt Test requires each value to match its column's type.
    void oneTableServesEveryReader_data()
    {
        QTest::addColumn<QString>("reader");
        QTest::addColumn<uint>("control");
        QTest::addColumn<QStringList>("drawn");
        QTest::newRow("64 C-up") << "n64-tessik" << 9u << QStringList{"cup_selected"};
        QTest::newRow("64 Z") << "n64-tessik" << 12u << QStringList{"z_selected"};
        QTest::newRow("64 analog up") << "n64-tessik" << 16u << QStringList{"aup_selected"};
        QTest::newRow("SN X") << "sn-tessik" << 9u << QStringList{"x_selected"};
        QTest::newRow("SN Z") << "sn-tessik" << 12u << QStringList{};
        QTest::newRow("GB X") << "gb-tessik" << 9u << QStringList{};
        QTest::newRow("GB start") << "gb-tessik" << 3u << QStringList{"start_selected"};
    }

    void oneTableServesEveryReader()
    {
        QFETCH(QString, reader);
        QFETCH(uint, control);
        QFETCH(QStringList, drawn);
        InputGamepadDisplay display(prefixOf(reader));
        display.focusButton(control);
        QCOMPARE(drawnElements(display), drawn);
    }

    // Three items are the base, the selected element and the highlighted one. Dehighlighting alone
    // takes both away, although defocusButton is not called.
    void dehighlightingRemovesBothElementsWhileHeld()
    {
        InputGamepadDisplay display(prefixOf(QStringLiteral("gb-tessik")));
        QGraphicsScene* scene = sceneOf(display);
        display.focusButton(8);
        display.highlightButton(8);
        QCOMPARE(scene->items().size(), 3);
        QCOMPARE(drawnElements(display), (QStringList{"a_highlighted", "a_selected"}));
        display.dehighlightButton(8);
        QCOMPARE(scene->items().size(), 1);
    }

    void cleanupEmptiesTheSceneDownToTheBase()
    {
        InputGamepadDisplay display(prefixOf(QStringLiteral("n64-tessik")));
        for (uint control = 0; control < 20; ++control)
            display.highlightButton(control);
        // One item for each of the 20 controls would give only 21 with the base, so passing 30
        // shows that highlighting alone adds more than one item for some controls.
        QVERIFY(sceneOf(display)->items().size() > 30);
        display.cleanup();
        QCOMPARE(sceneOf(display)->items().size(), 1);
    }

    void mouseButtonsLightTheirElements()
    {
        InputMouseDisplay display(prefixOf(QStringLiteral("sn-tessik")));
        press(display, Qt::LeftButton, Qt::LeftButton);
        QCOMPARE(drawnElements(display), QStringList{"left_selected"});
        press(display, Qt::RightButton, Qt::LeftButton | Qt::RightButton);
        QCOMPARE(drawnElements(display), (QStringList{"left_selected", "right_selected"}));
        release(display, Qt::LeftButton, Qt::RightButton);
        QCOMPARE(drawnElements(display), QStringList{"right_selected"});
        release(display, Qt::RightButton, Qt::NoButton);
        // The middle button has no element, so the count stays at the base alone.
        press(display, Qt::MiddleButton, Qt::MiddleButton);
        QCOMPARE(sceneOf(display)->items().size(), 1);
    }

    // The element stands for the whole set of held buttons, not for each button: left is trigger,
    // right is cursor, both together are turbo. Left with middle matches nothing and clears the
    // picture, and letting middle go brings trigger back.
    void lightgunShowsTheElementOfTheHeldCombination()
    {
        InputLightgunDisplay display(prefixOf(QStringLiteral("sn-tessik")));
        press(display, Qt::LeftButton, Qt::LeftButton);
        QCOMPARE(drawnElements(display), QStringList{"trigger_selected"});
        press(display, Qt::RightButton, Qt::LeftButton | Qt::RightButton);
        QCOMPARE(drawnElements(display), QStringList{"turbo_selected"});
        release(display, Qt::LeftButton, Qt::RightButton);
        QCOMPARE(drawnElements(display), QStringList{"cursor_selected"});
        release(display, Qt::RightButton, Qt::NoButton);
        QCOMPARE(sceneOf(display)->items().size(), 1);

        press(display, Qt::LeftButton, Qt::LeftButton);
        press(display, Qt::MiddleButton, Qt::LeftButton | Qt::MiddleButton);
        QCOMPARE(sceneOf(display)->items().size(), 1);
        release(display, Qt::MiddleButton, Qt::LeftButton);
        QCOMPARE(drawnElements(display), QStringList{"trigger_selected"});
    }

    void lightgunCleanupForgetsTheHeldButtons()
    {
        InputLightgunDisplay display(prefixOf(QStringLiteral("sn-tessik")));
        press(display, Qt::LeftButton, Qt::LeftButton);
        display.cleanup();
        QCOMPARE(sceneOf(display)->items().size(), 1);
        // If cleanup had kept the left button as held, this press would count as both buttons and
        // show turbo_selected.
        press(display, Qt::RightButton, Qt::RightButton);
        QCOMPARE(drawnElements(display), QStringList{"cursor_selected"});
    }

    void destroyingADisplayLeavesNoItemAlive()
    {
        auto display = std::make_unique<InputGamepadDisplay>(prefixOf(QStringLiteral("n64-tessik")));
        for (uint control = 0; control < 20; ++control)
            display->highlightButton(control);
        // The guarded pointers are taken before anything is removed, so they also follow the items
        // that dehighlightButton takes out of the scene below.
        QList<QPointer<QGraphicsObject>> items;
        for (QGraphicsItem* item : sceneOf(*display)->items())
            items.append(item->toGraphicsObject());
        QCOMPARE(items.size(), 43);
        display->dehighlightButton(8);
        display.reset();
        // Objects released through deleteLater stay alive until their deferred delete event is
        // delivered, and no event loop runs here to do it, so the events are sent by hand before
        // the check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const QPointer<QGraphicsObject>& item : std::as_const(items))
            QVERIFY(item.isNull());
    }
};

QTEST_MAIN(TestInputDisplays)
#include "tst_inputdisplays.moc"
