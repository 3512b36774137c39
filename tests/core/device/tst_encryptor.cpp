// test-labels: unit
#include "device/Encryptor.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"

#include "OpensslCommandLine.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QtConcurrent>
#include <QtTest>

namespace {

// Key derivation uses both: the serial is passed with each call, while the passphrase is read from
// the settings, where init() puts it.
const QString serial = QStringLiteral("TSK-0012345");
const QString passphrase = QStringLiteral("bench passphrase for the archive");

// The same size and seed give the same bytes on every run, so a failure can be repeated. The bytes
// cover the full range from 0 to 255.
QByteArray randomBytes(int size, quint32 seed)
{
    QRandomGenerator generator(seed);
    QByteArray bytes(size, '\0');
    for (char& b : bytes)
        b = static_cast<char>(generator.bounded(256));
    return bytes;
}

// Global because a Qt message handler is a plain function that cannot carry an object of its own.
// Tests clear the list before they install the handler, so counts start at zero.
QStringList capturedMessages;

void captureMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    capturedMessages.append(message);
}

} // namespace

// Checks the encrypted blob from three sides: its layout and round trip, its agreement with the
// openssl command line, and its behaviour with wrong keys, short input and failing key derivation.
// The passphrase lives in the shared settings store, so tests change it there and not through an
// argument.
class TestEncryptor : public QObject
{
    Q_OBJECT

private slots:
    // Runs before the first init(), so the names are in place when the tests first write a
    // setting.
    void initTestCase()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Corvane"));
        QCoreApplication::setApplicationName(QStringLiteral("Vistrel"));
    }

    // Runs before every test and every data row, so a test may change or remove the passphrase
    // without affecting the next one.
    void init() { SettingsStore::instance()->setValue(SettingsKeys::ARCHIVE_PASSPHRASE, passphrase); }

    void cleanup() { SettingsStore::instance()->remove(SettingsKeys::ARCHIVE_PASSPHRASE); }

    // The size is 16 bytes of IV plus the data padded to full blocks of 16. Padding is added even
    // when the data already fits: 15 bytes give 16 + 16 = 32, but 16 bytes give 16 + 32 = 48. For
    // 1000 bytes it is 16 + 16 * 63 = 1024.
    void blobIsIvPlusPaddedCiphertext_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("blobSize");
        QTest::newRow("1 byte") << 1 << 32;
        QTest::newRow("15 bytes") << 15 << 32;
        QTest::newRow("16 bytes") << 16 << 48;
        QTest::newRow("17 bytes") << 17 << 48;
        QTest::newRow("32 KiB save") << 32768 << 16 + 16 * (32768 / 16 + 1);
        QTest::newRow("odd size") << 1000 << 16 + 16 * (1000 / 16 + 1);
    }
    void blobIsIvPlusPaddedCiphertext()
    {
        QFETCH(int, size);
        QFETCH(int, blobSize);
        const QByteArray data = randomBytes(size, size);
        const QByteArray blob = Encryptor::instance()->encrypt(data, serial);
        QCOMPARE(blob.size(), blobSize);
        QCOMPARE(Encryptor::instance()->decrypt(blob, serial), data);
    }

    void blobOpensWithOpensslCommandLine_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("1 byte") << 1;
        QTest::newRow("16 bytes") << 16;
        QTest::newRow("4 KiB") << 4096;
        QTest::newRow("odd size") << 12345;
    }
    // A round trip through the same class would hide a mistake made in both directions. Here an
    // independent program has to open the blob with the same passphrase and serial.
    void blobOpensWithOpensslCommandLine()
    {
        QVERIFY2(opensslcli::available(), "the openssl command line (package openssl) is missing");
        QFETCH(int, size);
        const QByteArray data = randomBytes(size, 7 * size);
        const QByteArray blob = Encryptor::instance()->encrypt(data, serial);
        QCOMPARE(opensslcli::decrypt(blob, passphrase, serial), data);
        // Compared with the data instead of with an empty result, because a wrong key can by
        // chance leave valid padding and give some other bytes.
        QVERIFY(opensslcli::decrypt(blob, passphrase, QStringLiteral("TSK-0099999")) != data);
    }

    void builtInPassphraseIsTheDefault()
    {
        QVERIFY2(opensslcli::available(), "the openssl command line (package openssl) is missing");
        // Undoes what init() stored, so the key has to come from the built-in passphrase.
        SettingsStore::instance()->remove(SettingsKeys::ARCHIVE_PASSPHRASE);
        const QByteArray data = randomBytes(100, 3);
        const QByteArray blob = Encryptor::instance()->encrypt(data, serial);
        QCOMPARE(opensslcli::decrypt(blob, Encryptor::defaultPassphrase(), serial), data);
        QCOMPARE(Encryptor::instance()->decrypt(blob, serial), data);

        // Storing the default explicitly must lead to the same key as having no setting, so the
        // blob made earlier still opens.
        SettingsStore::instance()->setValue(SettingsKeys::ARCHIVE_PASSPHRASE, Encryptor::defaultPassphrase());
        QCOMPARE(Encryptor::instance()->decrypt(blob, serial), data);
    }

    // Data, serial and passphrase are the same both times. Only a new IV in the first 16 bytes can
    // make the two blobs differ, and the ciphertext after it must differ as well.
    void everyBlobHasFreshIv()
    {
        const QByteArray data = randomBytes(64, 11);
        const QByteArray first = Encryptor::instance()->encrypt(data, serial);
        const QByteArray second = Encryptor::instance()->encrypt(data, serial);
        QVERIFY(first.left(16) != second.left(16));
        QVERIFY(first.mid(16) != second.mid(16));
    }

    // A wrong key passes the padding test now and then (about 1 in 256), so the check is "never the original".
    void otherSerialOrPassphraseCannotRead()
    {
        const QByteArray data = randomBytes(300, 5);
        int refused = 0;
        capturedMessages.clear();
        const auto previous = qInstallMessageHandler(captureMessage);
        // Eight rounds with two wrong keys each make 16 attempts. Nearly all should be refused,
        // and the limit of 12 leaves room for a few that pass the padding test by chance.
        for (int i = 0; i < 8; ++i) {
            const QByteArray blob = Encryptor::instance()->encrypt(data, serial);
            const QByteArray otherSerial = Encryptor::instance()->decrypt(blob, QStringLiteral("TSK-0099999"));
            SettingsStore::instance()->setValue(SettingsKeys::ARCHIVE_PASSPHRASE, QStringLiteral("another one"));
            const QByteArray otherPassphrase = Encryptor::instance()->decrypt(blob, serial);
            // The right passphrase must be back before the next round encrypts; otherwise "another
            // one" would become the correct key there.
            SettingsStore::instance()->setValue(SettingsKeys::ARCHIVE_PASSPHRASE, passphrase);
            QVERIFY(otherSerial != data);
            QVERIFY(otherPassphrase != data);
            refused += int(otherSerial.isEmpty()) + int(otherPassphrase.isEmpty());
        }
        qInstallMessageHandler(previous);
        QVERIFY(refused >= 12);
        // Each refusal logs this message exactly once, and an attempt that got past the padding
        // test logs nothing, so the two counts have to be equal.
        QCOMPARE(capturedMessages.count(QStringLiteral("Decryption failed: EVP_Decrypt error")), refused);
    }

    // 15 bytes are too short to hold an IV and give an empty result without a message. 16 bytes
    // are an IV with no ciphertext, and 40 bytes leave 24 after the IV, which is no multiple of
    // 16; both reach the cipher and log its error.
    void emptyInputs_data()
    {
        QTest::addColumn<bool>("encrypting");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("message");
        QTest::newRow("encrypt nothing") << true << QByteArray() << QString();
        QTest::newRow("decrypt 15 bytes") << false << QByteArray(15, 'x') << QString();
        QTest::newRow("decrypt IV alone")
            << false << QByteArray(16, 'x') << QStringLiteral("Decryption failed: EVP_Decrypt error");
        QTest::newRow("decrypt ragged ciphertext")
            << false << QByteArray(40, 'x') << QStringLiteral("Decryption failed: EVP_Decrypt error");
    }
    void emptyInputs()
    {
        QFETCH(bool, encrypting);
        QFETCH(QByteArray, input);
        QFETCH(QString, message);
        capturedMessages.clear();
        const auto previous = qInstallMessageHandler(captureMessage);
        const QByteArray out =
            encrypting ? Encryptor::instance()->encrypt(input, serial) : Encryptor::instance()->decrypt(input, serial);
        // The handler is put back before the checks, because a failing check returns at once and
        // would leave it installed.
        qInstallMessageHandler(previous);
        QVERIFY(out.isEmpty());
        if (message.isEmpty())
            QVERIFY2(capturedMessages.isEmpty(), qPrintable(capturedMessages.join('\n')));
        else
            QCOMPARE(capturedMessages, QStringList{message});
    }

    void failedKeyDerivationFailsTheCipher()
    {
        // Made while the passphrase still works, so the decryption that fails further down cannot
        // be blamed on a bad blob.
        const QByteArray blob = Encryptor::instance()->encrypt("save bytes", serial);
        QVERIFY(!blob.isEmpty());
        SettingsStore::instance()->setValue(SettingsKeys::ARCHIVE_PASSPHRASE, QString());

        Encryptor::Key key;
        // Filled with a value other than zero, so the zeros found afterwards must have been
        // written by the failing deriveKey.
        key.fill(0xAA);
        // Has to be announced before the call and covers a single message, which is why it is
        // repeated for each of the three calls. The test also fails if an announced message does
        // not come.
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("Key derivation failed"));
        QVERIFY(!Encryptor::instance()->deriveKey(serial, key));
        QVERIFY(std::all_of(key.begin(), key.end(), [](unsigned char b) { return b == 0; }));

        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("Key derivation failed"));
        QVERIFY(Encryptor::instance()->encrypt("save bytes", serial).isEmpty());
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("Key derivation failed"));
        QVERIFY(Encryptor::instance()->decrypt(blob, serial).isEmpty());
    }

    void deriveKeyMatchesOpensslPbkdf2()
    {
        QVERIFY2(opensslcli::available(), "the openssl command line (package openssl) is missing");
        Encryptor::Key key;
        QVERIFY(Encryptor::instance()->deriveKey(serial, key));
        // Both keys are compared as lower-case hex: toHex() already gives that, and the text from
        // the command line is converted.
        const QByteArray ours = QByteArray(reinterpret_cast<const char*>(key.data()), int(key.size())).toHex();
        QCOMPARE(ours, opensslcli::deriveKeyHex(passphrase, serial).toLower());
    }

    void passphraseIsNeverLogged()
    {
        capturedMessages.clear();
        const auto previous = qInstallMessageHandler(captureMessage);
        const QByteArray blob = Encryptor::instance()->encrypt("data", serial);
        Encryptor::instance()->decrypt(blob, QStringLiteral("other"));
        // An IV without ciphertext is refused every time, so at least one message is logged.
        // Otherwise the loop over the messages could pass without having checked anything.
        Encryptor::instance()->decrypt(QByteArray(16, 'x'), serial);
        qInstallMessageHandler(previous);
        QVERIFY(!capturedMessages.isEmpty());
        for (const QString& line : std::as_const(capturedMessages)) {
            QVERIFY(!line.contains(passphrase));
            QVERIFY(!line.contains(Encryptor::defaultPassphrase()));
        }
    }

    // Sixteen sizes from 97 to 1552 bytes are handled on pool threads through the one shared
    // Encryptor. State kept between calls could mix up keys or data, and the round trip would then
    // not return the original.
    void concurrentCallsAreIndependent()
    {
        QList<int> sizes;
        for (int i = 1; i <= 16; ++i)
            sizes.append(i * 97);
        const QList<bool> results = QtConcurrent::blockingMapped(sizes, [](int size) {
            const QByteArray data = randomBytes(size, size);
            return Encryptor::instance()->decrypt(Encryptor::instance()->encrypt(data, serial), serial) == data;
        });
        // blockingMapped returns when all the sizes are done, and a single failed round trip is
        // enough to fail the test.
        QVERIFY(std::all_of(results.begin(), results.end(), [](bool ok) { return ok; }));
    }
};

QTEST_GUILESS_MAIN(TestEncryptor)
#include "tst_encryptor.moc"
