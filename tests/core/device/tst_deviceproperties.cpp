// test-labels: unit
#include "device/CartridgeProperties.h"
#include "device/DataIntegrity.h"
#include "device/DeviceOperationStatus.h"
#include "device/DeviceProperties.h"
#include "device/ErrorMessages.h"
#include "device/FlashcartDetectionResult.h"
#include "device/SignatureData.h"

#include <QMetaType>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

// Stands in for a reader on its own thread: slots reached by name with queued calls, signals delivered queued.
class FakeReader : public QObject
{
    Q_OBJECT

public:
    // startOperation writes both fields before it emits anything, so once a test has seen the
    // signals they hold the values of that call. They start as Idle and None, which differ from
    // the ReadSave and FLASH the test sends, so a slot that never ran shows up.
    DeviceProperties::Command lastCommand = DeviceProperties::Idle;
    CartridgeProperties::Chip::Enum lastChip = CartridgeProperties::Chip::None;

public slots:
    // The order matters to the caller: the fields are stored first, then the status goes out, then
    // the alert. A test that has received the alert can therefore expect the status signal too.
    void startOperation(DeviceProperties::Command command, CartridgeProperties::Chip::Enum chip)
    {
        lastCommand = command;
        lastChip = chip;
        emit onOperationUpdateUI(ReadingSave, 50);
        emit onOperationAlert(QStringLiteral("title"), QStringLiteral("message"), ErrorMessages::CleanCartridgePins);
    }

    // The bytes carry the size back to the caller: 3 gives "xxx" with ok set. The size is narrowed
    // to int, so it has to stay within that range.
    DataIntegrity readSave(qulonglong size) { return DataIntegrity{true, QByteArray(static_cast<int>(size), 'x')}; }

    // The type 0x31 and the size 4096 differ from the zero defaults, so a result that was not
    // copied back to the caller is noticed.
    FlashcartDetectionResult detectFlashcart() { return FlashcartDetectionResult{0x31, 1, true, 4096}; }

signals:
    void onOperationUpdateUI(DeviceOperationStatus status, int value);
    void onOperationAlert(QString title, QString message, ErrorMessages::ExtraMessage extraMessage);
    void onSignature(SignatureData data);
};

// Pins the numbers, names and defaults of the device types, then sends them through a second
// thread by name. Qt Test runs each private slot as a test, and a slot ending in _data supplies
// the rows for the test of the same name.
class TestDeviceProperties : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the tests, so the lookups by name and the queued calls below find the types
    // registered.
    void initTestCase() { DeviceProperties::registerMetaTypes(); }

    // Covers three cases: values with a name of their own, real commands that share the name
    // "Other" (5, 21 or 53), and numbers that are no command at all (6 and 254), which also give
    // "Other". 255 is named too, although it lies far from the rest.
    void commandName_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("name");

        QTest::newRow("0") << 0 << "ReadGame";
        QTest::newRow("1") << 1 << "WriteGame";
        QTest::newRow("2") << 2 << "ReadSave";
        QTest::newRow("3") << 3 << "WriteSave";
        QTest::newRow("4") << 4 << "ReadSignature";
        QTest::newRow("5 reboot") << 5 << "Other";
        QTest::newRow("6 not a command") << 6 << "Other";
        QTest::newRow("8 led") << 8 << "Other";
        QTest::newRow("9 read clock") << 9 << "Other";
        QTest::newRow("16 write clock") << 16 << "Other";
        QTest::newRow("17") << 17 << "StartPeripheral";
        QTest::newRow("18") << 18 << "UsePeripheral";
        QTest::newRow("19") << 19 << "StopPeripheral";
        QTest::newRow("21 detect flash cartridge") << 21 << "Other";
        QTest::newRow("32 factory reset") << 32 << "Other";
        QTest::newRow("53 app dfu") << 53 << "Other";
        QTest::newRow("254 not a command") << 254 << "Other";
        QTest::newRow("255") << 255 << "Idle";
    }

    // Each row is checked twice, once as a raw byte and once as the enum, so both ways of calling
    // must agree on the name.
    void commandName()
    {
        QFETCH(int, command);
        QFETCH(QString, name);
        QCOMPARE(DeviceProperties::commandName(static_cast<uint8_t>(command)), name);
        QCOMPARE(DeviceProperties::commandName(static_cast<DeviceProperties::Command>(command)), name);
    }

    // Inserting an enumerator in the middle would shift the later values without a compile error;
    // the fixed numbers here catch that.
    void commandValuesAreWireBytes()
    {
        QCOMPARE(int(DeviceProperties::ReadSignature), 4);
        QCOMPARE(int(DeviceProperties::DetectFlashcart), 21);
        QCOMPARE(int(DeviceProperties::RebootAppDfu), 53);
        QCOMPARE(int(DeviceProperties::Idle), 255);
        // Both enums must fit in one byte. Dropping a one-byte underlying type would normally make
        // them as large as an int and fail here.
        QCOMPARE(sizeof(DeviceProperties::Command), size_t(1));
        QCOMPARE(sizeof(CartridgeProperties::Chip::Enum), size_t(1));
    }

    // Nothing is passed to the constructors, so the values come from the types themselves.
    // Declaring the objects const makes the compiler insist that every plain field has an
    // initialiser.
    void defaultsAreEmpty()
    {
        const DataIntegrity result;
        QVERIFY(!result.ok);
        QVERIFY(result.data.isEmpty());
        const FlashcartDetectionResult flashcart;
        QCOMPARE(flashcart.type, 0);
        QCOMPARE(flashcart.candidates, 0);
        QVERIFY(!flashcart.dataChanging);
        QCOMPARE(flashcart.size, 0u);
        const SignatureData signature;
        QCOMPARE(signature.cartridgeType, 0);
        QCOMPARE(signature.romSize, 0u);
        QCOMPARE(signature.lookupBytes[6], 0);
        QCOMPARE(signature.extra[2], 0);
    }

    // The strings are spelled with their full scope, as in the Q_ARG and Q_RETURN_ARG calls below,
    // because the lookup goes by the text of the name.
    void typesAreKnownByTheirNames_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("command") << QByteArray("DeviceProperties::Command");
        QTest::newRow("byte array pointer") << QByteArray("QByteArray*");
        QTest::newRow("result") << QByteArray("DataIntegrity");
        QTest::newRow("status") << QByteArray("DeviceOperationStatus");
        QTest::newRow("extra message") << QByteArray("ErrorMessages::ExtraMessage");
        QTest::newRow("save chip") << QByteArray("CartridgeProperties::Chip::Enum");
        QTest::newRow("signature") << QByteArray("SignatureData");
        QTest::newRow("flash cartridge") << QByteArray("FlashcartDetectionResult");
        QTest::newRow("version") << QByteArray("VersionProperties::Version");
    }

    void typesAreKnownByTheirNames()
    {
        QFETCH(QByteArray, name);
        // fromName gives an invalid type for an unknown name; the message then shows which one was
        // missing.
        QVERIFY2(QMetaType::fromName(name).isValid(), name.constData());
    }

    void typesCrossThreadsByName()
    {
        QThread thread;
        thread.start();
        // The reader has no parent, since Qt does not move an object with a parent to another
        // thread. It is deleted through the connection to finished at the end.
        auto* reader = new FakeReader;
        reader->moveToThread(&thread);

        // The spies are attached before the call, so neither signal can be missed.
        QSignalSpy statusSpy(reader, &FakeReader::onOperationUpdateUI);
        QSignalSpy alertSpy(reader, &FakeReader::onOperationAlert);
        // A true result means that the slot was found and the call queued, not that it has run.
        // The arguments are copied for the other thread by means of their registered types.
        QVERIFY(QMetaObject::invokeMethod(reader, "startOperation", Qt::QueuedConnection,
                                          Q_ARG(DeviceProperties::Command, DeviceProperties::ReadSave),
                                          Q_ARG(CartridgeProperties::Chip::Enum, CartridgeProperties::Chip::FLASH)));
        // Keeps events running for up to 10 seconds while it waits. The alert is the last thing
        // startOperation emits, so the status count can be compared right after it without another
        // wait.
        QTRY_COMPARE_WITH_TIMEOUT(alertSpy.count(), 1, 10000);
        QCOMPARE(statusSpy.count(), 1);
        QCOMPARE(statusSpy.at(0).at(0).value<DeviceOperationStatus>(), ReadingSave);
        QCOMPARE(statusSpy.at(0).at(1).toInt(), 50);
        QCOMPARE(alertSpy.at(0).at(2).value<ErrorMessages::ExtraMessage>(), ErrorMessages::CleanCartridgePins);
        QCOMPARE(reader->lastCommand, DeviceProperties::ReadSave);
        QCOMPARE(reader->lastChip, CartridgeProperties::Chip::FLASH);

        DataIntegrity result;
        // The blocking call returns after the slot has run in the reader's thread, so result is
        // filled when the next line reads it. It would deadlock if the reader lived in the calling
        // thread.
        QVERIFY(QMetaObject::invokeMethod(reader, "readSave", Qt::BlockingQueuedConnection,
                                          Q_RETURN_ARG(DataIntegrity, result), Q_ARG(qulonglong, 3)));
        QVERIFY(result.ok);
        QCOMPARE(result.data, QByteArray("xxx"));

        FlashcartDetectionResult flashcart;
        QVERIFY(QMetaObject::invokeMethod(reader, "detectFlashcart", Qt::BlockingQueuedConnection,
                                          Q_RETURN_ARG(FlashcartDetectionResult, flashcart)));
        QCOMPARE(flashcart.type, 0x31);
        QCOMPARE(flashcart.size, 4096u);

        // A queued deleteLater could still be waiting when the loop quits; the thread's end deletes it for sure.
        connect(&thread, &QThread::finished, reader, &QObject::deleteLater);
        // The thread must have ended before the local QThread object is destroyed, since
        // destroying a running QThread aborts the program.
        thread.quit();
        QVERIFY(thread.wait(10000));
    }
};

// Creates a QCoreApplication without a display, which the waits above need for their event loop.
QTEST_GUILESS_MAIN(TestDeviceProperties)
#include "tst_deviceproperties.moc"
