// test-labels: gui
#include "platform/desktop/widgets/FontLoader.h"
#include "platform/desktop/widgets/stylesheetutil.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QTest>

namespace {

QStringList capturedMessages;

void captureMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    capturedMessages.append(message);
}

} // namespace

class TestStylesheetUtil : public QObject
{
    Q_OBJECT

private slots:
    void combinedSheetIsLoadedWithItsSections()
    {
        QCOMPARE(stylesheetutil::getStylesheetDirectory(false), QStringLiteral(":/styles"));
        QVERIFY(stylesheetutil::getStylesheetDirectory(true).endsWith(QStringLiteral("/res/qss")));
        capturedMessages.clear();
        qInstallMessageHandler(captureMessage);
        const bool loaded = stylesheetutil::loadStylesheet(qApp);
        qInstallMessageHandler(nullptr);
        QVERIFY(loaded);
        QVERIFY2(capturedMessages.join('\n').contains(QStringLiteral("Loaded combined stylesheet from:")),
                 qPrintable(capturedMessages.join('\n')));
        const QStringList lines = qApp->styleSheet().split(QLatin1Char('\n'));
        QCOMPARE(lines.value(0), QStringLiteral("/* Combined QSS file - Generated automatically */"));
        QCOMPARE(lines.value(1), QStringLiteral("/* DO NOT EDIT MANUALLY - Edit individual files in res/qss/ */"));
        QStringList sections;
        for (const QString& line : lines) {
            if (line.startsWith(QStringLiteral("/* === "))) {
                sections.append(line.mid(7, line.size() - 14));
            }
        }
        QCOMPARE(sections.size(), 25);
        QCOMPARE(sections.first(), QStringLiteral("about.qss"));
        QCOMPARE(sections.indexOf(QStringLiteral("message_box.qss")), 14);
        QCOMPARE(sections.indexOf(QStringLiteral("notifications.qss")), 16);
        QCOMPARE(sections.last(), QStringLiteral("window.qss"));
        QFile section(QStringLiteral(VISTREL_SOURCE_DIR "/res/qss/message_box.qss"));
        QVERIFY(section.open(QIODevice::ReadOnly));
        QVERIFY(qApp->styleSheet().contains(QString::fromUtf8(section.readAll())));
    }

    void fontsRegisterTheThreeFamilies()
    {
        FontLoader::loadFonts();
        const QStringList families = QFontDatabase::families();
        for (const char* family : {"Zaradozi Rovozuv", "Vevezeze Dudi", "Rerizuvadev Uriz"}) {
            QVERIFY2(families.contains(QLatin1String(family)), family);
        }
        QVERIFY(QFontDatabase::styles(QStringLiteral("Zaradozi Rovozuv")).size() >= 2);
        QFont semibold(QStringLiteral("Zaradozi Rovozuv"));
        semibold.setWeight(QFont::DemiBold);
        QCOMPARE(QFontInfo(semibold).family(), QStringLiteral("Zaradozi Rovozuv"));
        FontLoader::unloadFonts();
        QVERIFY(!QFontDatabase::families().contains(QStringLiteral("Vevezeze Dudi")));
    }

    void licenceTextShips()
    {
        QFile licence(QStringLiteral(":/text/license.txt"));
        QVERIFY(licence.open(QIODevice::ReadOnly));
        const QByteArray text = licence.readAll();
        QVERIFY(text.contains("SIL OPEN FONT LICENSE") || text.contains("Open Font License"));
        QVERIFY(text.contains("Zaradozi Rovozuv"));
    }
};

QTEST_MAIN(TestStylesheetUtil)
#include "tst_stylesheetutil.moc"
