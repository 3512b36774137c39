// test-labels: unit
#include "input/ControlsSettings.h"
#include "platform/common/EmulatorKeyMap.h"
#include "services/SettingsStore.h"
#include "support/ConnectionWarnings.h"

#include <QCoreApplication>
#include <QTest>

namespace {

// Checks how EmulatorKeyMap turns the stored controls settings into the ids that a key press
// sends. Cases either rely on the defaults or write bindings and active devices into the
// SettingsStore singleton, under keys built by ControlsSettings, and then build a map or ask for
// the keyboard port. All cases share that store, so it is cleared before each one; otherwise a
// binding written by one case would reach the next.
void setActiveDevice(VidPidPairs::Pid type, int port, const QString& identifier)
{
    SettingsStore::instance()->setValue(ControlsSettings::instance()->getSettingsKey(type, port), identifier);
}

} // namespace

class TestEmulatorKeyMap : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        failOnConnectionWarnings();
        QCoreApplication::setOrganizationName(QStringLiteral("Corvane"));
        QCoreApplication::setApplicationName(QStringLiteral("Vistrel"));
    }

    void init()
    {
        // Armed again here because Qt Test drops its fail-on-warning patterns when a test function
        // ends, so the call in initTestCase does not cover the cases.
        failOnConnectionWarnings();
        SettingsStore::instance()->clear();
    }

    void defaultKeysPressTheirIds_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QList<int>>("ids");
        QTest::newRow("x is A") << int(Qt::Key_X) << QList<int>{8};
        QTest::newRow("return is start") << int(Qt::Key_Return) << QList<int>{3};
        QTest::newRow("up") << int(Qt::Key_Up) << QList<int>{4};
        // "C-Down" is not on the GB pad, yet its key still sends its id, which is Select's.
        QTest::newRow("k is select") << int(Qt::Key_K) << QList<int>{2};
        QTest::newRow("a is stick left") << int(Qt::Key_A) << QList<int>{17};
        QTest::newRow("unbound") << int(Qt::Key_G) << QList<int>{};
    }

    void defaultKeysPressTheirIds()
    {
        QFETCH(int, key);
        QFETCH(QList<int>, ids);
        // Nothing was written since init cleared the store, so this map holds the default
        // bindings.
        const QList<EmulatorKeyMap::Entry> map = EmulatorKeyMap::build(VidPidPairs::GbTessik, 0);
        QCOMPARE(map.size(), 21);
        // The second argument limits how many entries from the front are searched; the full size
        // searches them all. The unbound G matches none and gives an empty list.
        QCOMPARE(EmulatorKeyMap::retroIdsForKey(map, int(map.size()), key), ids);
    }

    void keyBoundTwiceSendsBothInControlOrder()
    {
        ControlsSettings* controls = ControlsSettings::instance();
        SettingsStore* store = SettingsStore::instance();
        // X is already A's default key, so binding R to it as well puts the same key on two
        // entries.
        store->setValue(controls->getButtonSettingsKey(VidPidPairs::SnTessik, 0, "Keyboard", "R"), int(Qt::Key_X));
        const QList<EmulatorKeyMap::Entry> map = EmulatorKeyMap::build(VidPidPairs::SnTessik, 0);
        QCOMPARE(EmulatorKeyMap::retroIdsForKey(map, int(map.size()), Qt::Key_X), (QList<int>{8, 11}));
        // A limit of 1 still finds id 8, so A is the first entry, while R's id 11 lies beyond the
        // limit. A limit of 0 finds nothing.
        QCOMPARE(EmulatorKeyMap::retroIdsForKey(map, 1, Qt::Key_X), QList<int>{8});
        QCOMPARE(EmulatorKeyMap::retroIdsForKey(map, 0, Qt::Key_X), QList<int>{});
        QCOMPARE(EmulatorKeyMap::retroIdsForKey(map, 99, Qt::Key_E), QList<int>{});
    }

    void keyboardPortFollowsThePortsDevices()
    {
        QCOMPARE(EmulatorKeyMap::keyboardPort(VidPidPairs::SnTessik), 0);
        QCOMPARE(EmulatorKeyMap::hotkeyDevice(VidPidPairs::SnTessik), QStringLiteral("Keyboard"));
        // A mouse does not use the keyboard but a lightgun does, so the keyboard port moves from 0
        // to 1. The hotkey device stays with port 0 and becomes the mouse.
        setActiveDevice(VidPidPairs::SnTessik, 0, QStringLiteral("Mouse"));
        setActiveDevice(VidPidPairs::SnTessik, 1, QStringLiteral("Lightgun"));
        QCOMPARE(EmulatorKeyMap::keyboardPort(VidPidPairs::SnTessik), 1);
        QCOMPARE(EmulatorKeyMap::hotkeyDevice(VidPidPairs::SnTessik), QStringLiteral("Mouse"));
        // With a mouse on port 0 and an identifier here that is none of the named devices, no port
        // is left for the keyboard and the answer is -1.
        setActiveDevice(VidPidPairs::SnTessik, 1, QStringLiteral("030000005e040000ea02000000007801"));
        QCOMPARE(EmulatorKeyMap::keyboardPort(VidPidPairs::SnTessik), -1);
        QCOMPARE(EmulatorKeyMap::keyboardPort(VidPidPairs::Pid(0)), -1);
    }

    void portsOwnBindingsAreUsed()
    {
        ControlsSettings* controls = ControlsSettings::instance();
        SettingsStore::instance()->setValue(controls->getButtonSettingsKey(VidPidPairs::N64Tessik, 1, "Keyboard", "A"),
                                            int(Qt::Key_M));
        // Both maps are built after the write, so M missing from port 0 shows that the binding did
        // not spread between ports.
        const QList<EmulatorKeyMap::Entry> port1 = EmulatorKeyMap::build(VidPidPairs::N64Tessik, 1);
        const QList<EmulatorKeyMap::Entry> port0 = EmulatorKeyMap::build(VidPidPairs::N64Tessik, 0);
        QCOMPARE(EmulatorKeyMap::retroIdsForKey(port1, int(port1.size()), Qt::Key_M), QList<int>{8});
        QCOMPARE(EmulatorKeyMap::retroIdsForKey(port0, int(port0.size()), Qt::Key_M), QList<int>{});
    }
};

QTEST_GUILESS_MAIN(TestEmulatorKeyMap)
#include "tst_emulatorkeymap.moc"
