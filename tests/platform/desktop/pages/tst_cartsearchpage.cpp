// test-labels: gui
#include "platform/desktop/pages/CartSearchPage.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QTest>
#include <QTranslator>

namespace {

QImage rendered(const QString& path)
{
    return QIcon(path).pixmap(QSize(350, 350), QIcon::Normal, QIcon::Off).toImage();
}

} // namespace

class TestCartSearchPage : public QObject
{
    Q_OBJECT

private slots:
    void startsWithPlaceholderAndPrompt();
    void readerIllustration_data();
    void readerIllustration();
    void languageChangeKeepsPicture();
};

void TestCartSearchPage::startsWithPlaceholderAndPrompt()
{
    CartSearchPage page;
    auto* prompt = page.findChild<QLabel*>(QStringLiteral("prompt"));
    auto* picture = page.findChild<QLabel*>(QStringLiteral("imageContainer"));
    QVERIFY(prompt && picture);
    QCOMPARE(prompt->text(), QStringLiteral("Please insert a cartridge"));
    QVERIFY(page.findChild<QLabel*>(QStringLiteral("description"))->text().contains(QLatin1Char('\n')));
    QCOMPARE(page.getIllustration().size(), QSize(350, 350));
    QCOMPARE(picture->pixmap().toImage(), rendered(QStringLiteral(":/illustrations/placeholder-carts.svg")));
}

void TestCartSearchPage::readerIllustration_data()
{
    QTest::addColumn<QString>("deviceType");
    QTest::addColumn<QString>("resource");
    QTest::newRow("gb") << "gb-tessik"
                        << ":/illustrations/gb-tessik-cart.svg";
    QTest::newRow("sn") << "sn-tessik"
                        << ":/illustrations/sn-tessik-cart.svg";
    QTest::newRow("n64 has none") << "n64-tessik"
                                  << "";
    QTest::newRow("unknown") << "unknown"
                             << "";
}

void TestCartSearchPage::readerIllustration()
{
    QFETCH(QString, deviceType);
    QFETCH(QString, resource);
    CartSearchPage page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.setDeviceIllustration(deviceType);
    auto* picture = page.findChild<QLabel*>(QStringLiteral("imageContainer"));
    QVERIFY(picture->isVisible());
    if (resource.isEmpty()) {
        QVERIFY(page.getIllustration().isNull());
        QVERIFY(picture->pixmap().isNull());
    } else {
        QCOMPARE(page.getIllustration().size(), QSize(350, 350));
        QCOMPARE(picture->pixmap().toImage(), rendered(resource));
    }
    QCOMPARE(page.findChild<QLabel*>(QStringLiteral("prompt"))->text(), QStringLiteral("Please insert a cartridge"));
}

void TestCartSearchPage::languageChangeKeepsPicture()
{
    CartSearchPage page;
    page.setDeviceIllustration(QStringLiteral("gb-tessik"));
    const QImage before = page.getIllustration().toImage();
    QTranslator french;
    QVERIFY(french.load(QStringLiteral(":/i18n/main_fr.qm")));
    QCoreApplication::installTranslator(&french);
    const QString translated = QCoreApplication::translate("CartSearchPage", "Please insert a cartridge");
    QVERIFY(translated != QStringLiteral("Please insert a cartridge"));
    QTRY_COMPARE(page.findChild<QLabel*>(QStringLiteral("prompt"))->text(), translated);
    QCOMPARE(page.getIllustration().toImage(), before);
    QCoreApplication::removeTranslator(&french);
    QTRY_COMPARE(page.findChild<QLabel*>(QStringLiteral("prompt"))->text(),
                 QStringLiteral("Please insert a cartridge"));
}

QTEST_MAIN(TestCartSearchPage)
#include "tst_cartsearchpage.moc"
