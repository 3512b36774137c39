// test-labels: gui
// test-env: VISTREL_OWN_DISPLAY=1
#include "achievements/RAAchievementDetails.h"
#include "achievements/RANetworkHandler.h"
#include "platform/desktop/integrations/RAAchievementHeaderWidget.h"
#include "platform/desktop/integrations/RAAchievementRowWidget.h"
#include "platform/desktop/integrations/RAAchievementsWindow.h"
#include "platform/desktop/widgets/stylesheetutil.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"
#include "support/ConnectionWarnings.h"
#include "support/UrlRecorder.h"

#include <QApplication>
#include <QBuffer>
#include <QDesktopServices>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QTest>
#include <QTranslator>
#include <QVBoxLayout>

#include <limits>
#include <memory>

using Bucket = RAAchievementsWindow::Bucket;

namespace {

// The schemes that clicksOpenOnlyPermittedPages tries. Each gets a handler, so an address opened
// by mistake lands in the recorder and not with a desktop program.
const QStringList PageSchemes = {"https", "http", "file", "javascript"};

// Encodes a plain 48 by 48 badge in memory. PNG is lossless, so the colour can be compared exactly
// after decoding.
QByteArray pngBytes(const QColor& color)
{
    QImage image(48, 48, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Two distinct colours tell which of its two badge images a row displays.
const QColor UnlockedColor(0, 200, 0);
const QColor LockedColor(90, 90, 90);

// Builds a record with 10 points, an https page and both badge images. It sets no state flags, so
// tests switch on just what they need, and the id appears in the texts and the address.
RAAchievementDetails record(uint32_t id)
{
    RAAchievementDetails details;
    details.id = id;
    details.title = QStringLiteral("Achievement %1").arg(id);
    details.description = QStringLiteral("Do thing %1").arg(id);
    details.points = 10;
    details.rarity = 12.5f;
    details.pageUrl = QStringLiteral("https://site.test/achievement/%1").arg(id);
    details.iconData = pngBytes(UnlockedColor);
    details.lockedIcon = pngBytes(LockedColor);
    return details;
}

// Two locked, one unlocked in softcore, one in hardcore (both bits set, as the client reports it), one disabled.
QList<RAAchievementDetails> fiveRecords()
{
    QList<RAAchievementDetails> list{record(1), record(2), record(3), record(4), record(5)};
    // The index is the id less one: list[2] is achievement 3, list[3] is 4 and list[4] is 5.
    list[2].unlocked = true;
    list[3].unlocked = true;
    list[3].unlockedHardcore = true;
    list[4].disabled = true;
    return list;
}

// Returns the bucket's row widgets in layout order, which is the order on screen and the one the
// striping follows. Layout items without a widget, such as spacers, are skipped.
QList<QWidget*> rowsIn(RAAchievementsWindow* window, Bucket bucket)
{
    QList<QWidget*> widgets;
    QLayout* layout = window->getBucketContent(bucket)->layout();
    for (int index = 0; index < layout->count(); ++index) {
        if (QWidget* widget = layout->itemAt(index)->widget())
            widgets.append(widget);
    }
    return widgets;
}

// isHidden() asks for the widget's own state and not that of its ancestors, so this also works
// before the window is shown. A bucket counts as shown only if both its title and its content are.
bool bucketShown(RAAchievementsWindow* window, Bucket bucket)
{
    return !window->getBucketTitle(bucket)->isHidden() && !window->getBucketContent(bucket)->isHidden();
}

// Looks up a descendant by object name and type, with QLabel as the default, and returns null if
// there is none. Rows use the same names for their parts, so the search has to start at one row or
// at the header.
template <typename T = QLabel> T* part(QWidget* owner, const char* name)
{
    return owner->findChild<T*>(QString::fromLatin1(name));
}

// Renders the cover art illustration into a square of the given side, keeping its proportions, to
// compare pixel by pixel with what a label shows. It returns a null image if the resource cannot
// be opened.
QImage placeholder(int side)
{
    QFile file(QStringLiteral(":/illustrations/cover-art.svg"));
    if (!file.open(QIODevice::ReadOnly))
        return QImage();
    QPixmap pixmap;
    pixmap.loadFromData(file.readAll());
    return pixmap.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation).toImage();
}

// Reads the label's pixmap itself, not the painted label, so the window need not be shown.
QColor centreOf(const QLabel* label)
{
    const QImage image = label->pixmap().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// Each text of the window's and the row's contexts comes back in German.
class GermanTranslator : public QTranslator
{
public:
    // A null string tells Qt that this translator has no entry, and it goes on to the next
    // translator or the source text. That happens for other contexts and for texts missing from
    // the table.
    QString translate(const char* context, const char* sourceText, const char* disambiguation, int n) const override
    {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        static const QHash<QString, QString> texts{
            {"You have earned %1 of %2 achievements and %3 of %4 points.",
             "Du hast %1 von %2 Erfolgen und %3 von %4 Punkten erhalten."},
            {"Locked", "Gesperrt"},
            {"points", "Punkte"},
            {"Missable", "Verpassbar"},
        };
        const QByteArray name(context);
        if (name != "RAAchievementsWindow" && name != "RAAchievementRowWidget")
            return QString();
        return texts.value(QString::fromUtf8(sourceText));
    }
    // Without loaded data the base class reports itself as empty, and installTranslator() would
    // then return false and send no language change event.
    bool isEmpty() const override { return false; }
};

} // namespace

// Each test gets a new window from init() and drives it with setGameInfo(), setAchievements(),
// updateAchievement() and clearAchievements(). It then reads back the bucket layouts, labels and
// pixmaps. Addresses opened by clicks end up in the recorder, and the hardcore setting lives in
// the shared settings store, so init() resets both.
class TestRAAchievementsWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<RAAchievementsWindow> window;
    UrlRecorder recorder;

    // Needed where a test reads isVisible(), geometry or grabbed pixels. Tests that look just at
    // layouts, texts and pixmaps leave the window hidden.
    void showWindow()
    {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

private slots:
    void initTestCase()
    {
        // Skipping here skips the whole test class. The tests compare exact window positions and
        // need real activation, so they run on the xcb platform alone.
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("No X display: the window tests need the Xvfb display of scripts/run-tests.sh");
        QVERIFY(stylesheetutil::loadStylesheet(qApp));
        for (const QString& scheme : PageSchemes)
            QDesktopServices::setUrlHandler(scheme, &recorder, "open");
    }
    void cleanupTestCase()
    {
        // The handlers hold a pointer to the recorder and have to go before it does.
        for (const QString& scheme : PageSchemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }
    void init()
    {
        failOnConnectionWarnings();
        // recordsGoToTheirBucketsStriped switches this shared setting on, so it is set back before
        // the window is built; the other tests expect softcore sorting.
        SettingsStore::instance()->setValue(SettingsKeys::HARDCORE_MODE, false);
        recorder.opened.clear();
        window = std::make_unique<RAAchievementsWindow>();
    }
    void cleanup() { window.reset(); }

    void newWindowHeaderFloatsOverTheList()
    {
        showWindow();
        QVERIFY(window->height() >= 650);
        RAAchievementHeaderWidget* header = window->getHeader();
        // The sizes go up and then below the first, so the header has to follow the window when it
        // shrinks as well as when it grows.
        for (const QSize size : {QSize(700, 700), QSize(900, 760), QSize(520, 660)}) {
            window->resize(size);
            // Layouts adapt through the event loop after a resize, hence the repeated check before
            // the position and height are read.
            QTRY_COMPARE(header->width(), window->centralWidget()->width());
            QCOMPARE(header->pos(), QPoint(0, 0));
            QCOMPARE(header->height(), header->sizeHint().height());
            // The header lies over the list at (0, 0). A top margin equal to its height keeps the
            // first row from being covered, so the two values must change together.
            QTRY_COMPARE(window->getListLayout()->contentsMargins(), QMargins(0, header->height(), 0, 0));
        }
        for (const Bucket bucket : {Bucket::Unsupported, Bucket::ActiveChallenges, Bucket::Locked, Bucket::Unlocked})
            QVERIFY(!bucketShown(window.get(), bucket));
        const QImage expected = placeholder(96);
        // Guards the comparison below: two null images would compare equal.
        QVERIFY(!expected.isNull());
        QCOMPARE(part(header, "headerIcon")->pixmap().toImage(), expected);
    }

    void everyShowCentresOnTheActiveWindow()
    {
        QWidget active;
        // Two positions show that the place is worked out at each show and not just at the first.
        for (const QPoint where : {QPoint(40, 30), QPoint(400, 120)}) {
            active.setGeometry(QRect(where, QSize(640, 560)));
            active.show();
            active.activateWindow();
            // The window is centred on whichever window is active, so the activation must have
            // arrived before show() is called.
            QVERIFY(QTest::qWaitForWindowActive(&active));
            window->show();
            // The offset is negative when the window is larger than the active one: with a height
            // of 650 it is (560 - 650) / 2 = -45, so the window starts above the active window's
            // top.
            const QPoint expected = active.mapToGlobal(QPoint(0, 0)) + QPoint((active.width() - window->width()) / 2,
                                                                              (active.height() - window->height()) / 2);
            QTRY_COMPARE(window->pos(), expected);
            // Hidden again so that the next round is a real show and the other window can become
            // active.
            window->hide();
        }
    }

    void recordsGoToTheirBucketsStriped()
    {
        window->resize(700, 900);
        showWindow();
        window->setAchievements(fiveRecords());
        QCOMPARE(rowsIn(window.get(), Bucket::Unsupported).size(), 1);
        // In softcore mode achievements 1 and 2 are locked, 3 and 4 unlocked, and the disabled 5
        // is unsupported.
        QCOMPARE(rowsIn(window.get(), Bucket::Locked).size(), 2);
        QCOMPARE(rowsIn(window.get(), Bucket::Unlocked).size(), 2);
        QVERIFY(!bucketShown(window.get(), Bucket::ActiveChallenges));
        QVERIFY(bucketShown(window.get(), Bucket::Locked));
        QCOMPARE(rowsIn(window.get(), Bucket::Locked), QList<QWidget*>({window->getRow(1), window->getRow(2)}));
        QCOMPARE(rowsIn(window.get(), Bucket::Unlocked), QList<QWidget*>({window->getRow(3), window->getRow(4)}));
        for (const Bucket bucket : {Bucket::Unsupported, Bucket::Locked, Bucket::Unlocked}) {
            const QList<QWidget*> rows = rowsIn(window.get(), bucket);
            // Stripes are counted from 0 within each bucket, not by id: achievement 3 is first in
            // its bucket and so an "evenRow".
            for (int position = 0; position < rows.size(); ++position)
                QCOMPARE(rows[position]->objectName(), position % 2 ? "oddRow" : "evenRow");
        }

        QWidget* content = window->findChild<QWidget*>(QStringLiteral("achievementsScrollAreaWidget"));
        QVERIFY(content);
        // The list must have reached its full width, because a pixel near the right end of a row
        // is read below.
        QTRY_COMPARE(window->getListWidget()->width(), content->width());
        const QImage picture = content->grab().toImage();
        // Reads a pixel 4 in from the row's top left corner, clear of its contents. The picture is
        // in device pixels, so the point is scaled: at a ratio of 2, a row starting at (0, 100) is
        // read at (8, 208).
        const auto backgroundOf = [&](QWidget* row) {
            return picture.pixelColor(row->mapTo(content, QPoint(4, 4)) * picture.devicePixelRatio());
        };
        QCOMPARE(backgroundOf(window->getRow(1)), QColor(0x28, 0x28, 0x28));
        // The same stripe colour near the right edge shows that the background spans the whole
        // row.
        const QPoint farEnd = window->getRow(1)->mapTo(content, QPoint(window->getRow(1)->width() - 4, 4));
        QCOMPARE(picture.pixelColor(farEnd * picture.devicePixelRatio()), QColor(0x28, 0x28, 0x28));
        QCOMPARE(backgroundOf(window->getRow(2)), QColor(0x20, 0x20, 0x20));
        // The same colour as row 1, since the striping starts afresh in the next bucket.
        QCOMPARE(backgroundOf(window->getRow(3)), QColor(0x28, 0x28, 0x28));

        // The badge label sits in a box, and the hardcore frame belongs to that box. A row
        // unlocked in softcore has a box without an object name and without the frame colour.
        QWidget* hardcoreBox = part(window->getRow(4), "iconLabel")->parentWidget();
        QCOMPARE(hardcoreBox->objectName(), QStringLiteral("hardcoreIcon"));
        const QImage frame = hardcoreBox->grab().toImage();
        QCOMPARE(frame.pixelColor(0, 0), QColor(0xFF, 0xD8, 0x00));
        // Column 1 at half height is still frame colour, so the frame is at least two pixels wide
        // on the left.
        QCOMPARE(frame.pixelColor(1, frame.height() / 2), QColor(0xFF, 0xD8, 0x00));
        QWidget* softcoreBox = part(window->getRow(3), "iconLabel")->parentWidget();
        QCOMPARE(softcoreBox->objectName(), QString());
        QVERIFY(softcoreBox->grab().toImage().pixelColor(0, 0) != QColor(0xFF, 0xD8, 0x00));
        QCOMPARE(centreOf(part(window->getRow(3), "iconLabel")), UnlockedColor);
        QCOMPARE(centreOf(part(window->getRow(1), "iconLabel")), LockedColor);

        // The setting is applied when the list is set again. Achievement 3 has just the softcore
        // bit, so in hardcore mode it counts as locked and shows the locked badge; 4 has both bits
        // and stays unlocked.
        SettingsStore::instance()->setValue(SettingsKeys::HARDCORE_MODE, true);
        window->setAchievements(fiveRecords());
        QCOMPARE(rowsIn(window.get(), Bucket::Locked),
                 QList<QWidget*>({window->getRow(1), window->getRow(2), window->getRow(3)}));
        QCOMPARE(rowsIn(window.get(), Bucket::Unlocked), QList<QWidget*>({window->getRow(4)}));
        QCOMPARE(centreOf(part(window->getRow(3), "iconLabel")), LockedColor);
        QCOMPARE(part(window->getRow(3), "iconLabel")->parentWidget()->objectName(), QString());
        QCOMPARE(part(window->getRow(4), "iconLabel")->parentWidget()->objectName(), QStringLiteral("hardcoreIcon"));
    }

    void rowShowsPointsRarityAndFlaggedTags_data()
    {
        QTest::addColumn<bool>("missable");
        QTest::addColumn<bool>("progression");
        QTest::addColumn<bool>("winCondition");
        // One row per flag, plus none and all, so a tag tied to the wrong flag would be noticed.
        QTest::newRow("none") << false << false << false;
        QTest::newRow("missable") << true << false << false;
        QTest::newRow("progression") << false << true << false;
        QTest::newRow("win") << false << false << true;
        QTest::newRow("all") << true << true << true;
    }
    void rowShowsPointsRarityAndFlaggedTags()
    {
        QFETCH(bool, missable);
        QFETCH(bool, progression);
        QFETCH(bool, winCondition);
        RAAchievementDetails details = record(7);
        details.missable = missable;
        details.progression = progression;
        details.winCondition = winCondition;
        // The record is locked, so the row would use this image. With it empty, the placeholder is
        // expected instead.
        details.lockedIcon.clear();
        window->setAchievements({details});
        showWindow();
        RAAchievementRowWidget* row = window->getRow(7);
        // The word goes through the row's own translation context, so the comparison holds under
        // an installed translation too.
        QCOMPARE(part(row, "points")->text(),
                 QStringLiteral("+10 ") + QCoreApplication::translate("RAAchievementRowWidget", "points"));
        QCOMPARE(part(row, "details")->text(), QStringLiteral("12.5% of players have this achievement"));
        QCOMPARE(part(row, "missable")->isVisible(), missable);
        QCOMPARE(part(row, "progression")->isVisible(), progression);
        QCOMPARE(part(row, "win")->isVisible(), winCondition);
        // The tag texts are present even while a tag is hidden; summaryFollowsTheLanguage relies
        // on this as well.
        QCOMPARE(part(row, "missable")->text(), QStringLiteral("Missable"));
        QCOMPARE(part(row, "progression")->text(), QStringLiteral("Progression"));
        QCOMPARE(part(row, "win")->text(), QStringLiteral("Win Condition"));
        QCOMPARE(part(row, "iconLabel")->pixmap().toImage(), placeholder(48));
        // No measured progress was given, so the label for it stays hidden.
        QVERIFY(part(row, "progressLabel")->isHidden());
    }

    void serviceTextsArePlainText()
    {
        RAAchievementDetails details = record(8);
        details.title = QStringLiteral("<b>x</b>");
        details.description =
            QStringLiteral("<img src=\":/illustrations/cover-art.svg\" width=\"300\" height=\"300\">");
        details.measuredProgress = QStringLiteral("<h1>3</h1>");
        window->setGameInfo({}, QStringLiteral("<img src=\":/illustrations/cover-art.svg\" height=\"300\">"), 0, 1,
                            QUrl(), 0, 0);
        window->setAchievements({details});
        // The record goes through both setAchievements() and updateAchievement(), so each path
        // gets the markup in title, description and progress.
        window->updateAchievement(details);
        showWindow();
        RAAchievementRowWidget* row = window->getRow(8);
        QCOMPARE(part(row, "rowTitle")->text(), QStringLiteral("<b>x</b>"));
        const int line = part(row, "description")->fontMetrics().height();
        // As plain text the description needs fewer than three lines. Rendered as markup, the
        // image in it would ask for a height of 300.
        QVERIFY(part(row, "description")->sizeHint().height() < 3 * line);
        QVERIFY(part(window->getHeader(), "headerTitle")->sizeHint().height() < 100);
        const QList<QLabel*> labels = window->findChildren<QLabel*>();
        // Makes sure that the loop below has labels to check and does not pass on an empty list.
        QVERIFY(labels.size() > 10);
        for (QLabel* label : labels)
            QVERIFY2(label->textFormat() == Qt::PlainText, qPrintable(label->accessibleName()));
    }

    void rarityThatIsNotANumberShowsNoSentence_data()
    {
        QTest::addColumn<float>("rarity");
        // None of these three values can be written as a percentage, so the row must leave the
        // sentence out completely.
        QTest::newRow("nan") << std::numeric_limits<float>::quiet_NaN();
        QTest::newRow("infinity") << std::numeric_limits<float>::infinity();
        QTest::newRow("minus infinity") << -std::numeric_limits<float>::infinity();
    }
    void rarityThatIsNotANumberShowsNoSentence()
    {
        QFETCH(float, rarity);
        RAAchievementDetails details = record(9);
        details.rarity = rarity;
        window->setAchievements({details});
        QCOMPARE(part(window->getRow(9), "details")->text(), QString());
    }

    void badgesAboveTheImageBoundAreNotDecoded_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("shown");
        // The bound itself is still accepted; one byte more is refused. The cast matches the int
        // column, whose type must be the one that QFETCH names.
        QTest::newRow("at the bound") << int(RANetworkHandler::MaxImageBytes) << true;
        QTest::newRow("above the bound") << int(RANetworkHandler::MaxImageBytes) + 1 << false;
    }
    void badgesAboveTheImageBoundAreNotDecoded()
    {
        QFETCH(int, size);
        QFETCH(bool, shown);
        // A real picture with trailing bytes: the decoder stops at its end, so only the bound tells them apart.
        QByteArray padded = pngBytes(UnlockedColor);
        // Fills the array up to exactly the requested size.
        padded.append(QByteArray(size - padded.size(), '\0'));
        RAAchievementDetails details = record(10);
        // An unlocked row displays iconData, which is the padded image. Left locked, it would show
        // lockedIcon and the test would prove nothing.
        details.unlocked = true;
        details.iconData = padded;
        window->setAchievements({details});
        // Bytes past the bound leave the label without a pixmap, unlike an empty badge, which gets
        // the placeholder. The header picture follows the same bound.
        QCOMPARE(!part(window->getRow(10), "iconLabel")->pixmap().isNull(), shown);
        window->setGameInfo(padded, QStringLiteral("Game"), 0, 1, QUrl(), 0, 0);
        QCOMPARE(!part(window->getHeader(), "headerIcon")->pixmap().isNull(), shown);
    }

    void progressBarReadsRoundedPercent_data()
    {
        QTest::addColumn<int>("earned");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<QString>("text");
        // With no achievements the maximum is 1 and not 0, because a QProgressBar whose minimum
        // and maximum are both 0 shows a busy indicator. The value 0 of 1 reads as 0%.
        QTest::newRow("0 of 0") << 0 << 0 << 1 << "0%";
        // 1 of 200 is 0.5%, which rounds to 1%. The bar's built-in percentage cuts off the
        // fraction and would read 0%.
        QTest::newRow("1 of 200") << 1 << 200 << 200 << "1%";
        QTest::newRow("100 of 200") << 100 << 200 << 200 << "50%";
        // 199 of 200 is 99.5%, which plain rounding would turn into 100%. The expected 99% keeps
        // the full figure for a complete set.
        QTest::newRow("199 of 200") << 199 << 200 << 200 << "99%";
        QTest::newRow("200 of 200") << 200 << 200 << 200 << "100%";
    }
    void progressBarReadsRoundedPercent()
    {
        QFETCH(int, earned);
        QFETCH(int, total);
        QFETCH(int, maximum);
        QFETCH(QString, text);
        window->setGameInfo({}, QStringLiteral("Game"), earned, total, QUrl(), 0, 0);
        showWindow();
        auto* bar = part<QProgressBar>(window->getHeader(), "headerProgress");
        QVERIFY(bar->isVisible());
        QCOMPARE(bar->minimum(), 0);
        QCOMPARE(bar->maximum(), maximum);
        QCOMPARE(bar->value(), earned);
        QVERIFY(bar->isTextVisible());
        QCOMPARE(bar->text(), text);
    }

    void summaryFollowsTheLanguage()
    {
        window->setGameInfo({}, QStringLiteral("Game"), 1, 200, QUrl(), 5, 400);
        window->setAchievements({record(1)});
        QLabel* summary = part(window->getHeader(), "headerDescription");
        QCOMPARE(summary->text(), QStringLiteral("You have earned 1 of 200 achievements and 5 of 400 points."));
        GermanTranslator german;
        // Installing succeeds because the translator does not report itself as empty, and it makes
        // Qt announce the language change.
        QVERIFY(QCoreApplication::installTranslator(&german));
        // The change reaches the widgets as events, so the text is polled. The header has to keep
        // the four numbers from setGameInfo() to build the sentence again.
        QTRY_COMPARE(summary->text(), QStringLiteral("Du hast 1 von 200 Erfolgen und 5 von 400 Punkten erhalten."));
        QCOMPARE(window->getBucketTitle(Bucket::Locked)->text(), QStringLiteral("Gesperrt"));
        QCOMPARE(part(window->getRow(1), "points")->text(), QStringLiteral("+10 Punkte"));
        // This tag is hidden, as the record is not missable, but its text must still be
        // translated.
        QCOMPARE(part(window->getRow(1), "missable")->text(), QStringLiteral("Verpassbar"));
        // Taking the translator out announces another language change, and the texts must return
        // to the source language without new data being set.
        QCoreApplication::removeTranslator(&german);
        QTRY_COMPARE(summary->text(), QStringLiteral("You have earned 1 of 200 achievements and 5 of 400 points."));
        QCOMPARE(window->getBucketTitle(Bucket::Locked)->text(), QStringLiteral("Locked"));
    }

    void challengeMovesTheRowAndBack()
    {
        window->setAchievements(fiveRecords());
        RAAchievementDetails first = record(1);
        first.challengeActive = true;
        // An active challenge moves the row from its bucket to the active challenges. Row 2 is
        // then alone in Locked and moves from position 1 to 0, so its stripe changes from odd to
        // even.
        window->updateAchievement(first);
        QCOMPARE(rowsIn(window.get(), Bucket::ActiveChallenges), QList<QWidget*>({window->getRow(1)}));
        QVERIFY(bucketShown(window.get(), Bucket::ActiveChallenges));
        QCOMPARE(rowsIn(window.get(), Bucket::Locked), QList<QWidget*>({window->getRow(2)}));
        QCOMPARE(window->getRow(2)->objectName(), QStringLiteral("evenRow"));

        RAAchievementDetails second = record(2);
        second.challengeActive = true;
        window->updateAchievement(second);
        // The last row has left, so the bucket disappears. The content is checked separately
        // below, since bucketShown() is false as soon as either part is hidden.
        QVERIFY(!bucketShown(window.get(), Bucket::Locked));
        QVERIFY(window->getBucketContent(Bucket::Locked)->isHidden());
        QCOMPARE(rowsIn(window.get(), Bucket::ActiveChallenges),
                 QList<QWidget*>({window->getRow(1), window->getRow(2)}));
        QCOMPARE(window->getRow(1)->objectName(), QStringLiteral("evenRow"));
        // A row that enters a bucket goes to its end, so row 2 gets position 1 here.
        QCOMPARE(window->getRow(2)->objectName(), QStringLiteral("oddRow"));

        first.challengeActive = false;
        // Ending the challenge sends the row back to Locked, which has to reappear. Both buckets
        // now hold one row, so both rows are even.
        window->updateAchievement(first);
        QVERIFY(bucketShown(window.get(), Bucket::Locked));
        QCOMPARE(rowsIn(window.get(), Bucket::Locked), QList<QWidget*>({window->getRow(1)}));
        QCOMPARE(window->getRow(1)->objectName(), QStringLiteral("evenRow"));
        QCOMPARE(window->getRow(2)->objectName(), QStringLiteral("evenRow"));
    }

    void updateShowsProgressBadgeAndFrame()
    {
        window->setAchievements(fiveRecords());
        RAAchievementDetails first = record(1);
        first.measuredProgress = QStringLiteral("3/10");
        window->updateAchievement(first);
        showWindow();
        QLabel* progress = part(window->getRow(1), "progressLabel");
        QVERIFY(progress->isVisible());
        // The parentheses are added by the row; the record holds the bare "3/10".
        QCOMPARE(progress->text(), QStringLiteral("(3/10)"));

        first.unlocked = true;
        first.unlockedHardcore = true;
        first.measuredProgress.clear();
        window->updateAchievement(first);
        // Row 1 has moved into the bucket but does not go in front of row 3, although its id is
        // lower.
        QCOMPARE(rowsIn(window.get(), Bucket::Unlocked).first(), window->getRow(3));
        QVERIFY(rowsIn(window.get(), Bucket::Unlocked).contains(window->getRow(1)));
        QCOMPARE(centreOf(part(window->getRow(1), "iconLabel")), UnlockedColor);
        QCOMPARE(part(window->getRow(1), "iconLabel")->parentWidget()->objectName(), QStringLiteral("hardcoreIcon"));
        // An update with empty progress leaves the earlier text in place. The label pointer was
        // taken before the update, so the row must be moved and not rebuilt.
        QCOMPARE(progress->text(), QStringLiteral("(3/10)"));
    }

    void updateForAnUnknownIdIsIgnored()
    {
        window->setAchievements(fiveRecords());
        // Id 99 is not in the list. The active challenge and the progress would make an effect
        // visible if the update were applied.
        RAAchievementDetails stranger = record(99);
        stranger.challengeActive = true;
        stranger.measuredProgress = QStringLiteral("1/2");
        window->updateAchievement(stranger);
        QVERIFY(!bucketShown(window.get(), Bucket::ActiveChallenges));
        QCOMPARE(rowsIn(window.get(), Bucket::Locked).size(), 2);
        // Counts the row widgets throughout the window, so a row created for the unknown id would
        // be found even outside the buckets.
        QCOMPARE(window->findChildren<RAAchievementRowWidget*>().size(), 5);
        QCOMPARE(window->getAchievements().size(), 5);
    }

    void clicksOpenOnlyPermittedPages_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("opens");
        const QString https = QStringLiteral("https://site.test/achievement/11");
        QTest::newRow("row title") << https << "rowTitle" << true;
        QTest::newRow("badge") << https << "iconLabel" << true;
        QTest::newRow("description") << https << "description" << false;
        QTest::newRow("points") << https << "points" << false;
        QTest::newRow("header title") << https << "headerTitle" << true;
        QTest::newRow("header picture") << https << "headerIcon" << true;
        QTest::newRow("summary") << https << "headerDescription" << false;
        // For plain http the host decides: the loopback address is permitted, any other host in
        // this table is not.
        QTest::newRow("loopback http") << "http://127.0.0.1:8080/achievement/11"
                                       << "rowTitle" << true;
        QTest::newRow("http elsewhere") << "http://site.test/achievement/11"
                                        << "rowTitle" << false;
        QTest::newRow("http elsewhere, header") << "http://site.test/game/3"
                                                << "headerTitle" << false;
        QTest::newRow("file") << "file:///etc/passwd"
                              << "rowTitle" << false;
        QTest::newRow("script") << "javascript:alert(1)"
                                << "iconLabel" << false;
        // The scheme alone is not enough: an https address with an empty host is refused.
        QTest::newRow("https without host") << "https:///achievement/11"
                                            << "rowTitle" << false;
        QTest::newRow("empty") << ""
                               << "headerTitle" << false;
    }
    void clicksOpenOnlyPermittedPages()
    {
        QFETCH(QString, page);
        QFETCH(QString, target);
        QFETCH(bool, opens);
        RAAchievementDetails details = record(11);
        details.pageUrl = page;
        // The game and its one achievement get the same address, so a data row can aim at a part
        // of the header or of the row.
        window->setGameInfo({}, QStringLiteral("Game"), 0, 1, QUrl(page), 0, 0);
        window->setAchievements({details});
        showWindow();
        // Searching from the window is unambiguous here, because with a single achievement the
        // part names of a row occur once.
        QWidget* widget = window->findChild<QWidget*>(target);
        QVERIFY(widget);
        QTRY_VERIFY(widget->isVisible());
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        // Compares the complete list, so a permitted click must open the page exactly once and
        // with the address unchanged.
        QCOMPARE(recorder.opened, opens ? QList<QUrl>({QUrl(page)}) : QList<QUrl>());
    }

    void clearHidesBucketsAndDeletesRows()
    {
        window->setAchievements(fiveRecords());
        // QPointer turns null when its widget is deleted, so the deletion can be observed without
        // touching a dead widget.
        QList<QPointer<QWidget>> rows;
        for (uint32_t id = 1; id <= 5; ++id)
            rows.append(window->getRow(id));
        window->clearAchievements();
        for (const Bucket bucket : {Bucket::Unsupported, Bucket::ActiveChallenges, Bucket::Locked, Bucket::Unlocked})
            QVERIFY(!bucketShown(window.get(), bucket));
        // The lookup by id must be emptied together with the buckets, or it would hand out
        // pointers to deleted rows.
        QVERIFY(!window->getRow(1));
        for (const QPointer<QWidget>& row : rows)
            QTRY_VERIFY(row.isNull());
    }

    void clearOnAnEmptyWindowChangesNothing()
    {
        // Clearing affects the achievements alone; the title and the summary set here must survive
        // it.
        window->setGameInfo({}, QStringLiteral("Game"), 1, 2, QUrl(), 3, 4);
        const QString summary = part(window->getHeader(), "headerDescription")->text();
        window->clearAchievements();
        for (const Bucket bucket : {Bucket::Unsupported, Bucket::ActiveChallenges, Bucket::Locked, Bucket::Unlocked})
            QVERIFY(!bucketShown(window.get(), bucket));
        QCOMPARE(part(window->getHeader(), "headerDescription")->text(), summary);
        QCOMPARE(part(window->getHeader(), "headerTitle")->text(), QStringLiteral("Game"));
    }

    void aNewListCountsOnlyItsOwnRows()
    {
        window->setAchievements({record(1), record(2), record(3)});
        RAAchievementDetails unlocked = record(4);
        unlocked.unlocked = true;
        // A new list replaces the old one. Row 5 is alone in Locked and even; had the three
        // earlier rows still been counted, it would be at position 3 and odd.
        window->setAchievements({record(5), unlocked});
        QCOMPARE(rowsIn(window.get(), Bucket::Locked), QList<QWidget*>({window->getRow(5)}));
        QCOMPARE(window->getRow(5)->objectName(), QStringLiteral("evenRow"));
        // No locked record is left, so the Locked bucket must hide again although it was filled
        // just before.
        window->setAchievements({unlocked});
        QVERIFY(!bucketShown(window.get(), Bucket::Locked));
        QCOMPARE(rowsIn(window.get(), Bucket::Unlocked), QList<QWidget*>({window->getRow(4)}));
    }

    void clearRemovesRowsOfRepeatedIds()
    {
        // Two records with the same id give two rows, while getRow() returns the later one.
        window->setAchievements({record(1), record(1)});
        const QList<QWidget*> rows = rowsIn(window.get(), Bucket::Locked);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(window->getRow(1), rows.last());
        // The earlier row cannot be reached by its id, so clearing has to go through the bucket
        // and not just through the lookup by id. The pointer is taken first to watch its deletion.
        QPointer<QWidget> earlier = rows.first();
        window->clearAchievements();
        QVERIFY(!bucketShown(window.get(), Bucket::Locked));
        QTRY_VERIFY(earlier.isNull());
        // A following list must start from an empty bucket, with no row left over from the
        // repeated id.
        window->setAchievements({record(2)});
        QCOMPARE(rowsIn(window.get(), Bucket::Locked), QList<QWidget*>({window->getRow(2)}));
    }
};

// Supplies main() with a QApplication. The moc output below is included here because the Q_OBJECT
// class has no header of its own.
QTEST_MAIN(TestRAAchievementsWindow)
#include "tst_raachievementswindow.moc"
