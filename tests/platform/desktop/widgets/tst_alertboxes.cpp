// test-labels: gui
#include "platform/desktop/widgets/BetaLabel.h"
#include "platform/desktop/widgets/FirmwareUpdateDisclaimer.h"
#include "platform/desktop/widgets/FontLoader.h"
#include "platform/desktop/widgets/GenericAlertBox.h"
#include "platform/desktop/widgets/GenericAlertModal.h"
#include "platform/desktop/widgets/IntegrityAlertBox.h"
#include "platform/desktop/widgets/LabelIcon.h"
#include "platform/desktop/widgets/LinuxDevicePermissionBox.h"
#include "platform/desktop/widgets/ManageOperationFailBox.h"
#include "platform/desktop/widgets/MultipleInstancesBox.h"
#include "platform/desktop/widgets/QuitAlertBox.h"
#include "platform/desktop/widgets/SaveMismatchAlertBox.h"
#include "platform/desktop/widgets/UnsavedQuitAlertBox.h"
#include "platform/desktop/widgets/stylesheetutil.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyleFactory>
#include <QSvgRenderer>
#include <QSvgWidget>
#include <QTest>
#include <QTextDocument>
#include <QTranslator>

#include <functional>
#include <memory>

using BoxFactory = std::function<QMessageBox*()>;
// Lets a factory travel through a test data column and QFETCH. Rows hold factories instead of
// finished boxes, so a box is built only when its own row runs.
Q_DECLARE_METATYPE(BoxFactory)

namespace {

// Renders an icon the way the boxes are expected to: 48 by 48 on a transparent ground. The tests
// compare images for equality, so a different size or fill here would fail every icon check.
QImage iconImage(const QString& path)
{
    QPixmap pixmap(48, 48);
    // A new pixmap has undefined content, and the parts the SVG leaves uncovered would otherwise
    // differ from run to run.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QSvgRenderer(path).render(&painter, QRectF(pixmap.rect()));
    // The painter must let go of the pixmap before its content is read.
    painter.end();
    return pixmap.toImage();
}

QString labelText(QMessageBox* box, const char* name)
{
    auto* label = box->findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QString();
}

// What a label puts on screen: its text as the label itself reads it, rich or plain.
QString shownText(const QLabel* label)
{
    // A missing label yields a readable placeholder, so the comparison fails with a clear message
    // instead of a crash.
    if (!label) {
        return QStringLiteral("<no label>");
    }
    // Repeats the decision QLabel makes: with AutoText, the content is treated as HTML only if it
    // looks like it. Escaped text without any tag counts as plain, and its entities would appear
    // literally on screen.
    const bool rich = label->textFormat() == Qt::RichText ||
                      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    if (!rich) {
        return label->text();
    }
    QTextDocument document;
    // Parsing the HTML resolves tags and entities, leaving the characters a reader would see.
    document.setHtml(label->text());
    return document.toPlainText();
}

// The share of a button's pixels that are exactly the colour: its background, whatever the text covers.
double colourShare(QWidget* button, const QColor& colour)
{
    const QImage image = button->grab().toImage();
    qsizetype matching = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The comparison adds 1 for an exact match and 0 otherwise. Blended pixels at text
            // edges and corners do not count.
            matching += image.pixelColor(x, y).rgb() == colour.rgb();
        }
    }
    // Converted to double before dividing, since integer division would give 0 for any partial
    // match. A 100 by 30 button with 2000 matching pixels gives about 0.67.
    return double(matching) / double(image.width() * image.height());
}

} // namespace

// The tests build their own boxes and share nothing but the application-wide style, fonts and
// stylesheet set in initTestCase(), plus the installed translators, which the language test
// removes again.
class TestAlertBoxes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A fixed style keeps the pixel checks independent of the desktop the tests run on. It is
        // set before the stylesheet, which is applied on top of it; the application takes
        // ownership of the style object.
        qApp->setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        FontLoader::loadFonts();
        QVERIFY(stylesheetutil::loadStylesheet(qApp));
    }

    void fixedBoxes_data()
    {
        QTest::addColumn<BoxFactory>("make");
        QTest::addColumn<QString>("accessibleName");
        QTest::addColumn<QString>("text");
        // Only the beginning of the longer text is compared, so its remainder can be reworded
        // without touching the table.
        QTest::addColumn<QString>("informativeStart");
        // Button sets are stored as int, and the rows cast to match: the type streamed into a row
        // must be the type of its column.
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("defaultButton");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<bool>("richText");
        const QString warning = QStringLiteral(":/icons/warning.svg");
        const QString error = QStringLiteral(":/icons/error.svg");
        QTest::newRow("quit") << BoxFactory([] { return new QuitAlertBox(); }) << "QuitAlertBox::quitConfirmationDialog"
                              << "You are about to quit."
                              << "Are you sure you want to exit?" << int(QMessageBox::Ok | QMessageBox::Cancel)
                              << int(QMessageBox::Ok) << warning << false;
        QTest::newRow("unsaved quit") << BoxFactory([] { return new UnsavedQuitAlertBox(); })
                                      << "UnsavedQuitAlertBox::unsavedQuitDialog"
                                      << "You are about to quit."
                                      << "Do you want to overwrite the current save to your cartridge?\n"
                                      << int(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel)
                                      << int(QMessageBox::Save) << warning << false;
        QTest::newRow("integrity") << BoxFactory([] { return new IntegrityAlertBox(); })
                                   << "IntegrityAlertBox::integrityCheckDialog"
                                   << "Integrity check failed!"
                                   << "We were unable to confirm" << int(QMessageBox::Yes | QMessageBox::Cancel)
                                   << int(QMessageBox::Yes) << warning << false;
        QTest::newRow("save mismatch") << BoxFactory([] { return new SaveMismatchAlertBox(); })
                                       << "SaveMismatchAlertBox::saveMismatchDialog"
                                       << "Mismatched save size"
                                       << "The emulator core is currently reporting"
                                       << int(QMessageBox::Yes | QMessageBox::Cancel) << int(QMessageBox::Yes)
                                       << warning << false;
        // Has the same headline as the "integrity" row; the error icon, the single OK button and
        // the accessible name tell the two apart.
        QTest::newRow("operation failed")
            << BoxFactory([] { return new ManageOperationFailBox(); })
            << "ManageOperationFailBox::operationFailedDialog"
            << "Integrity check failed!"
            << "Your Tessik device did not manage" << int(QMessageBox::Ok) << int(QMessageBox::Ok) << error << false;
        // From here on the rows expect rich text; the rows above leave the format on automatic
        // detection.
        QTest::newRow("multiple instances")
            << BoxFactory([] { return new MultipleInstancesBox(); }) << "MultipleInstancesBox::multipleInstancesDialog"
            << "Multiple instances detected!"
            << "It looks like there is another" << int(QMessageBox::Close) << int(QMessageBox::Close) << error << true;
        QTest::newRow("linux permission") << BoxFactory([] { return new LinuxDevicePermissionBox(); })
                                          << "LinuxDevicePermissionBox::linuxPermissionDialog"
                                          << "Permission denied. Unable to open device."
                                          << "Please make sure you configure your Linux system"
                                          << int(QMessageBox::Close) << int(QMessageBox::Close) << error << true;
        QTest::newRow("firmware disclaimer") << BoxFactory([] { return new FirmwareUpdateDisclaimer(); })
                                             << "FirmwareUpdateDisclaimer::firmwareUpdateDialog"
                                             << "Warning! Do not disconnect your device."
                                             << "Please DO NOT disconnect" << int(QMessageBox::Ok | QMessageBox::Cancel)
                                             << int(QMessageBox::Ok) << warning << true;
    }
    void fixedBoxes()
    {
        QFETCH(BoxFactory, make);
        QFETCH(QString, accessibleName);
        QFETCH(QString, text);
        QFETCH(QString, informativeStart);
        QFETCH(int, buttons);
        QFETCH(int, defaultButton);
        QFETCH(QString, icon);
        QFETCH(bool, richText);
        // The boxes are created without a parent, so the test owns them and must delete them, also
        // when a check returns early.
        std::unique_ptr<QMessageBox> box(make());
        QCOMPARE(box->objectName(), QStringLiteral("CustomMessageBox"));
        QCOMPARE(box->accessibleName(), accessibleName);
        // This attribute makes Qt paint a stylesheet background on a widget.
        QVERIFY(box->testAttribute(Qt::WA_StyledBackground));
        QVERIFY(box->windowTitle().isEmpty());
        QCOMPARE(box->text(), text);
        // A failed startsWith() would report just "false", so the actual text is printed with it.
        QVERIFY2(box->informativeText().startsWith(informativeStart), qPrintable(box->informativeText()));
        QCOMPARE(int(box->standardButtons()), buttons);
        // Compares pointers: the default button must be the very button that the box returns for
        // that role.
        QCOMPARE(box->defaultButton(), box->button(QMessageBox::StandardButton(defaultButton)));
        QCOMPARE(box->textFormat(), richText ? Qt::RichText : Qt::AutoText);
        // Checked before the image so that a wrong size is reported as such and not as a general
        // image mismatch.
        QCOMPARE(box->iconPixmap().size(), QSize(48, 48));
        QCOMPARE(box->iconPixmap().toImage(), iconImage(icon));
    }

    void quitBoxLooksStyled()
    {
        QuitAlertBox box;
        box.show();
        // Pixels are read below, so the box has to be on screen with its style and layout applied.
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QCOMPARE(box.accessibleName(), QStringLiteral("QuitAlertBox::quitConfirmationDialog"));
        QCOMPARE(box.iconPixmap().size(), QSize(48, 48));
        // More than half, not all: the caption and its smoothed edges cover part of the
        // background. The two colours also tell Cancel and OK apart.
        QVERIFY(colourShare(box.button(QMessageBox::Cancel), QColor(0xC8, 0x18, 0x44)) > 0.5);
        QVERIFY(colourShare(box.button(QMessageBox::Ok), QColor(0x2C, 0x88, 0xF1)) > 0.5);
        // A point close to the corner, away from icon, text and buttons, shows the background of
        // the box itself.
        QCOMPARE(box.grab().toImage().pixelColor(2, 2), QColor(0x28, 0x28, 0x28));
    }

    void genericBoxShowsCallerTextsAsText_data()
    {
        QTest::addColumn<int>("extra");
        QTest::addColumn<bool>("tip");
        QTest::newRow("no extra") << 0 << false;
        QTest::newRow("pin cleaning") << 1 << true;
        // A number without a text of its own: the box must then show the message alone, just as
        // for 0.
        QTest::newRow("unknown extra") << 9 << false;
    }
    void genericBoxShowsCallerTextsAsText()
    {
        QFETCH(int, extra);
        QFETCH(bool, tip);
        // Title and message both contain markup on purpose. The caller's texts must come out as
        // typed, with the tags visible and not applied.
        GenericAlertBox box(QStringLiteral("<i>Read failed</i> & more"), QStringLiteral("<b>x</b>\n\ny"),
                            ErrorMessages::ExtraMessage(extra), QMessageBox::Ok | QMessageBox::Cancel,
                            QMessageBox::Cancel, QMessageBox::Critical);
        QCOMPARE(box.accessibleName(), QStringLiteral("GenericAlertBox::genericAlertDialog"));
        QCOMPARE(box.defaultButton(), box.button(QMessageBox::Cancel));
        QCOMPARE(box.iconPixmap().toImage(), iconImage(QStringLiteral(":/icons/error.svg")));

        QTextDocument title;
        title.setHtml(box.text());
        QCOMPARE(title.toPlainText(), QStringLiteral("<i>Read failed</i> & more"));

        QTextDocument message;
        message.setHtml(box.informativeText());
        // A line break in HTML may come back from the document as a newline or as the Unicode line
        // separator U+2028, so the split accepts both. The message then gives three lines: the
        // literal tags, an empty line and "y".
        const QStringList lines = message.toPlainText().split(QRegularExpression(QStringLiteral("[\n\u2028]")));
        QCOMPARE(lines.value(0), QStringLiteral("<b>x</b>"));
        QCOMPARE(lines.value(1), QString());
        QCOMPARE(lines.value(2), QStringLiteral("y"));
        const QString tipText = GenericAlertBox::extraMessageTexts().value(ErrorMessages::CleanCartridgePins);
        // Compared with the flag, so one line covers presence and absence. An empty tip text would
        // not slip through: every string ends with the empty string, and the rows without a tip
        // would fail.
        QCOMPARE(box.informativeText().endsWith(tipText), tip);
        QCOMPARE(box.informativeText().contains(QStringLiteral("<a href=")), tip);
        if (!tip) {
            // Pins the exact conversion when nothing is appended: angle brackets become entities
            // and each newline becomes a br tag, so two newlines give two of them.
            QCOMPARE(box.informativeText(), QStringLiteral("&lt;b&gt;x&lt;/b&gt;<br><br>y"));
        }
    }

    // Covers characters that need escaping in HTML but do not make a text look like HTML. If such
    // a message were escaped and the label then took it for plain text, the user would read the
    // entities.
    void genericBoxLabelShowsTheMessageAsWritten_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("extra");
        QTest::newRow("quotes") << QStringLiteral("The file \"empty.sav\" is empty") << 0;
        QTest::newRow("ampersand and apostrophe") << QStringLiteral("Tom & Jerry's save") << 0;
        QTest::newRow("quotes with tip") << QStringLiteral("The file \"empty.sav\" is empty") << 1;
    }
    void genericBoxLabelShowsTheMessageAsWritten()
    {
        QFETCH(QString, message);
        QFETCH(int, extra);
        GenericAlertBox box(QStringLiteral("\"Load\" Failed"), message, ErrorMessages::ExtraMessage(extra),
                            QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Critical);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        // The two object names are the ones QMessageBox gives its own labels. Going through the
        // labels tests what is displayed, not just what the getters return.
        QCOMPARE(shownText(box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))),
                 QStringLiteral("\"Load\" Failed"));
        const QString shown = shownText(box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")));
        if (extra == 0) {
            QCOMPARE(shown, message);
        } else {
            // With a tip the message must still come first, unchanged and followed by a line
            // break; the wording of the tip is left open.
            QVERIFY2(shown.startsWith(message + u'\n'), qPrintable(shown));
        }
    }

    void genericModalIsWindowModalUnderTheSameName()
    {
        GenericAlertModal box(QStringLiteral("t"), QStringLiteral("m"), ErrorMessages::NoExtraMessage, QMessageBox::Ok,
                              QMessageBox::Ok, QMessageBox::Information);
        // Window modal blocks input to the parent window and its ancestors, not to the whole
        // application.
        QCOMPARE(box.windowModality(), Qt::WindowModal);
        // The modal keeps the accessible name of the plain box, so anything that looks the dialog
        // up by that name finds either kind.
        QCOMPARE(box.accessibleName(), QStringLiteral("GenericAlertBox::genericAlertDialog"));
        QCOMPARE(box.objectName(), QStringLiteral("CustomMessageBox"));
        // Information shares the warning icon, whereas Critical gives the error icon in the tests
        // above.
        QCOMPARE(box.iconPixmap().toImage(), iconImage(QStringLiteral(":/icons/warning.svg")));
    }

    void languageChangeRetranslatesFixedBoxesOnly()
    {
        UnsavedQuitAlertBox unsaved;
        IntegrityAlertBox integrity;
        // A fixed box sets its own text again on a language change, so this replacement is lost. A
        // caller that changes the text of such a box has to set it again afterwards.
        integrity.setText(QStringLiteral("Replaced by the caller"));
        GenericAlertBox generic(QStringLiteral("Title"), QStringLiteral("Message"), ErrorMessages::NoExtraMessage,
                                QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Warning);
        BetaLabel beta;
        // The list type is spelled out because the four pointers have different types and no
        // common one could be deduced.
        for (QWidget* widget : std::initializer_list<QWidget*>{&unsaved, &integrity, &generic, &beta}) {
            widget->show();
        }
        QTranslator german;
        QVERIFY(german.load(QStringLiteral(":/i18n/main_de.qm")));
        QVERIFY(QCoreApplication::installTranslator(&german));
        // Language change events are posted, so the first check waits for the event loop; the
        // checks after it compare directly.
        QTRY_COMPARE(unsaved.text(), QStringLiteral("Sie sind dabei, das Programm zu beenden."));
        QCOMPARE(unsaved.informativeText(),
                 QStringLiteral("Möchten Sie den aktuellen Spielstand auf Ihr Modul schreiben?\n"));
        QCOMPARE(integrity.text(), QStringLiteral("Integritätsprüfung fehlgeschlagen!"));
        // The generic box holds texts from its caller and has no source text to translate, so it
        // must stay as it was.
        QCOMPARE(generic.text(), QStringLiteral("Title"));
        QCOMPARE(generic.informativeText(), QStringLiteral("Message"));
        QCOMPARE(beta.findChild<QLabel*>(QStringLiteral("betaLabel"))->text(), QStringLiteral("Beta"));
        // Ends the German phase before the local translator is destroyed, and the wait below shows
        // that the box returns to its source text.
        QCoreApplication::removeTranslator(&german);
        QTRY_COMPARE(unsaved.text(), QStringLiteral("You are about to quit."));
    }

    void labelIconPlacesTheIcon_data()
    {
        QTest::addColumn<bool>("iconAfterText");
        QTest::newRow("icon first") << false;
        QTest::newRow("icon after text") << true;
    }
    void labelIconPlacesTheIcon()
    {
        QFETCH(bool, iconAfterText);
        LabelIcon labelIcon(QStringLiteral(":/icons/warning.svg"), QSize(16, 16), nullptr, QStringLiteral("Reader"),
                            iconAfterText);
        labelIcon.setLabelMinimumWidth(90);
        labelIcon.show();
        // The positions compared below are set by the layout, so the widget must be shown first.
        QVERIFY(QTest::qWaitForWindowExposed(&labelIcon));
        auto* icon = labelIcon.findChild<QSvgWidget*>();
        auto* label = labelIcon.findChild<QLabel*>();
        QCOMPARE(icon->size(), QSize(16, 16));
        QCOMPARE(label->minimumWidth(), 90);
        QCOMPARE(label->text(), QStringLiteral("Reader"));
        // One comparison serves both rows: the icon lies to the right of the label exactly when it
        // was requested after the text.
        QCOMPARE(icon->x() > label->x(), iconAfterText);
        // The label pointer fetched earlier is reused, so setText() has to update the existing
        // label and not replace it.
        labelIcon.setText(QStringLiteral("Other"));
        QCOMPARE(label->text(), QStringLiteral("Other"));
    }

    void betaLabelIsNamed()
    {
        BetaLabel beta;
        auto* label = beta.findChild<QLabel*>(QStringLiteral("betaLabel"));
        // Stops here if the label is missing, because the next lines dereference it.
        QVERIFY(label);
        QCOMPARE(label->accessibleName(), QStringLiteral("BetaLabel::betaLabel"));
        QCOMPARE(label->text(), QStringLiteral("beta"));
        // The expanding policy lets the widget take up spare width in a row.
        QCOMPARE(beta.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    }
};

QTEST_MAIN(TestAlertBoxes)
#include "tst_alertboxes.moc"
