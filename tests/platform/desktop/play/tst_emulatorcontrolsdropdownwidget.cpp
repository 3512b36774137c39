// test-labels: unit gui
#include "platform/desktop/play/EmulatorControlsDropdownLabel.h"
#include "platform/desktop/play/EmulatorControlsDropdownWidget.h"
#include "services/Paths.h"
#include "support/UrlRecorder.h"

#include "DropdownRows.h"
#include "support/ConnectionWarnings.h"

#include <QDesktopServices>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>
#include <QUrl>

namespace {

// The text by which dropdownRows() reports the separator line above the install entry.
const QString Rule = QStringLiteral("---");

// Gives the list as text, top to bottom. A row starts with a check mark and a space if it is the
// active one, otherwise with two spaces, so an inactive "Maze" reads "  Maze".
QStringList rows(EmulatorControlsDropdownWidget* list)
{
    return dropdownRows(list);
}

// Finds a row by its bare name, without the two-character prefix that rows() shows.
EmulatorControlsDropdownLabel* entry(EmulatorControlsDropdownWidget* list, const QString& name)
{
    return dropdownEntry<EmulatorControlsDropdownLabel>(list, name);
}

} // namespace

// Each test gets a new, empty list above a stand-alone bar, fills it through its public calls and
// then reads it back as text rows. Choices are made by mouse presses sent straight to the row
// labels, and a signal spy records what was chosen.
class TestEmulatorControlsDropdownWidget : public QObject
{
    Q_OBJECT

private slots:
    // The fixed sizes matter to opensCentredAboveItsButton(): the bar stands 180 pixels from the
    // left and 500 from the top of the host, which leaves room for the list above it.
    void init()
    {
        failOnConnectionWarnings();
        host = new QWidget();
        host->resize(900, 600);
        bar = new QWidget(host);
        bar->setGeometry(180, 500, 540, 50);
        list = new EmulatorControlsDropdownWidget(0.7f, QPoint(0, 0), bar, host);
        host->show();
    }

    // The bar goes with the host as its child, and init() sets all three pointers again before the
    // next test.
    void cleanup() { delete host; }

    void entriesShowTheActiveNameChecked()
    {
        // The active name is set before any entry exists, and the entry is checked when one with
        // that name is added.
        list->setCurrentText(QStringLiteral("Grid"));
        for (const QString& name : {QStringLiteral("Standard"), QStringLiteral("Grid"), QStringLiteral("Maze")})
            list->addItem(name, QVariant());
        list->finalizeLayout();
        QCOMPARE(rows(list), QStringList({"  Standard", "\u2713 Grid", "  Maze"}));
        // The object name changes with the state, so other tests can ask whether any entry is
        // active by looking for "activeShaderLabel".
        QCOMPARE(entry(list, QStringLiteral("Grid"))->objectName(), QStringLiteral("activeShaderLabel"));
        QCOMPARE(entry(list, QStringLiteral("Maze"))->objectName(), QStringLiteral("shaderLabel"));

        list->addInstallEntry();
        QCOMPARE(rows(list), QStringList({"  Standard", "\u2713 Grid", "  Maze", Rule, "  Install shaders..."}));
        QCOMPARE(list->findChild<QLabel*>(QStringLiteral("installShadersLabel"))->text(),
                 QStringLiteral("  Install shaders..."));
    }

    void clickChoosesAndHides()
    {
        list->setCurrentText(QStringLiteral("Stock"));
        list->addItem(QStringLiteral("Stock"));
        list->addItem(QStringLiteral("Home CRT"));
        list->finalizeLayout();
        list->show();
        QSignalSpy chosen(list, &EmulatorControlsDropdownWidget::currentTextChanged);

        // The press alone chooses; no release is sent.
        QTest::mousePress(entry(list, QStringLiteral("Home CRT")), Qt::LeftButton);
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.at(0).at(0).toString(), QStringLiteral("Home CRT"));
        QVERIFY(!list->isVisible());
        // The check mark moves with the choice, so exactly one row carries it.
        QCOMPARE(rows(list), QStringList({"  Stock", "\u2713 Home CRT"}));

        // The active entry again: the same name once more.
        list->show();
        QTest::mousePress(entry(list, QStringLiteral("Home CRT")), Qt::LeftButton);
        QCOMPARE(chosen.size(), 2);
        QCOMPARE(chosen.at(1).at(0).toString(), QStringLiteral("Home CRT"));
        QVERIFY(!list->isVisible());
        // Right presses choose nothing.
        list->show();
        QTest::mousePress(entry(list, QStringLiteral("Stock")), Qt::RightButton);
        QCOMPARE(chosen.size(), 2);
        QVERIFY(list->isVisible());
    }

    void removingTheActiveEntryLeavesNoneChecked()
    {
        list->setCurrentText(QStringLiteral("B"));
        list->addItem(QStringLiteral("A"));
        list->addItem(QStringLiteral("B"));
        list->finalizeLayout();
        QVERIFY(list->containsItem(QStringLiteral("B")));
        // Names are matched with their case, so "b" is not "B".
        QVERIFY(!list->containsItem(QStringLiteral("b")));
        list->removeItem(QStringLiteral("B"));
        // Removing a name that is not in the list changes nothing.
        list->removeItem(QStringLiteral("missing"));
        QCOMPARE(rows(list), QStringList({"  A"}));
        QVERIFY(!list->findChild<QLabel*>(QStringLiteral("activeShaderLabel")));
        list->show();
        QVERIFY(list->isVisible());
        list->selectByText(QStringLiteral("A"));
        QCOMPARE(rows(list), QStringList({"\u2713 A"}));
        // Selecting an unknown name keeps the current choice instead of clearing it.
        list->selectByText(QStringLiteral("missing"));
        QCOMPARE(rows(list), QStringList({"\u2713 A"}));
    }

    void laterNamesStandAfterTheEarlierOnes()
    {
        list->setCurrentText(QStringLiteral("Stock"));
        list->addItem(QStringLiteral("Stock"));
        list->addInstallEntry();
        list->finalizeLayout();
        // The install entry is taken out around the update and added again, so names that are new
        // still land above it and it stays last.
        const auto rescan = [this](const QStringList& names) {
            list->removeInstallEntry();
            list->syncItems(names);
            list->addInstallEntry();
        };
        rescan({"Stock", "Tv", "Zebra"});
        // From Stock, Tv, Zebra this drops Tv, keeps Stock and Zebra in place and appends Apple.
        // Apple therefore stands after Zebra: the list is not sorted again.
        rescan({"Stock", "Apple", "Zebra"});
        QCOMPARE(rows(list), QStringList({"\u2713 Stock", "  Zebra", "  Apple", Rule, "  Install shaders..."}));
    }

    void widthStaysWithinBounds()
    {
        list->addItem(QStringLiteral("2x2"));
        list->finalizeLayout();
        // The short name needs less than the lower bound of 150 pixels, so the bound decides.
        QCOMPARE(list->width(), 150);
        list->addItem(QString(80, QLatin1Char('W')));
        // Checks the premise that the label asks for much more room than the short name did,
        // whatever the font.
        QVERIFY(entry(list, QString(80, QLatin1Char('W')))->sizeHint().width() > 300);
        // The width follows the added entry without another finalizeLayout() and stops at the
        // upper bound of 350 pixels.
        QCOMPARE(list->width(), 350);
    }

    void opensCentredAboveItsButton()
    {
        list->addItem(QStringLiteral("Stock"));
        list->addInstallEntry();
        list->finalizeLayout();
        // The anchor is relative to the bar, so 400 is 180 + 400 = 580 in the host. A list 150
        // pixels wide would start at 580 - 75 = 505, and its lower edge stands at 500 - 10 = 490.
        list->setAnchor(QPoint(400, 0));
        list->show();
        QVERIFY(list->width() >= 150);
        QCOMPARE(list->x(), bar->x() + 400 - list->width() / 2);
        QCOMPARE(list->y() + list->height(), bar->y() - 10);
    }

    void installEntryOpensTheShadersFolder()
    {
        UrlRecorder recorder;
        // File addresses now go to the recorder, so the test opens no file manager.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "open");
        list->addInstallEntry();
        list->finalizeLayout();
        list->show();
        QSignalSpy chosen(list, &EmulatorControlsDropdownWidget::currentTextChanged);
        QTest::mousePress(list->findChild<EmulatorControlsDropdownLabel*>(QStringLiteral("installShadersLabel")),
                          Qt::LeftButton);
        // Unregistered before the checks, since a failing one returns at once and would leave the
        // handler pointing at a destroyed recorder.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QCOMPARE(recorder.opened, QList<QUrl>({QUrl::fromLocalFile(Paths::getShadersPath())}));
        QVERIFY(!list->isVisible());
        // Opening the folder hides the list but is not a choice: no name is reported and no entry
        // becomes active.
        QCOMPARE(chosen.size(), 0);
        QVERIFY(!list->findChild<QLabel*>(QStringLiteral("activeShaderLabel")));
    }

    void languageChangeTranslatesTheInstallEntry()
    {
        list->addItem(QStringLiteral("Stock"));
        list->addInstallEntry();
        QTranslator german;
        QVERIFY(german.load(QStringLiteral(":/i18n/main_de.qm")));
        QVERIFY(QCoreApplication::installTranslator(&german));
        // The label may get its new text only once the event loop runs, so it is polled.
        QTRY_COMPARE(rows(list).last(), QStringLiteral("  Shader installieren..."));
        QCoreApplication::removeTranslator(&german);
        // Without the translator the source text returns, while the name "Stock" is shown as it
        // was given.
        QTRY_COMPARE(rows(list), QStringList({"  Stock", Rule, "  Install shaders..."}));
    }

private:
    QWidget* host = nullptr;
    QWidget* bar = nullptr;
    EmulatorControlsDropdownWidget* list = nullptr;
};

QTEST_MAIN(TestEmulatorControlsDropdownWidget)
#include "tst_emulatorcontrolsdropdownwidget.moc"
