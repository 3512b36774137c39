// test-labels: unit gui
#include "emulation/SavestateManager.h"
#include "platform/desktop/play/SavestateDropdownLabel.h"
#include "platform/desktop/play/SavestateDropdownWidget.h"

#include "DropdownRows.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTranslator>
#include <QtEndian>

#include <sys/stat.h>

namespace {

const QString Game = QStringLiteral("C0EAAF000F7685DCD8040FA6E90098EF");

// Collects the texts in child order. Tests use the index as the slot number, so the labels have to
// be created from slot 0 upwards.
QStringList slotTexts(SavestateDropdownWidget* list)
{
    QStringList texts;
    for (auto* label : list->findChildren<SavestateDropdownLabel*>(QStringLiteral("slotLabel")))
        texts.append(label->text());
    return texts;
}

// Finds an entry by the last part of its accessible name. It returns null when nothing matches,
// and the tests use the result directly, so the name has to be exact.
SavestateDropdownLabel* action(SavestateDropdownWidget* list, const QString& name)
{
    for (auto* label : list->findChildren<SavestateDropdownLabel*>())
        if (label->accessibleName() == QStringLiteral("SavestateDropdownWidget::") + name)
            return label;
    return nullptr;
}

// Creates a small state file with a chosen modification time, the time the slot entry is expected
// to show. Any failing step makes the result false, and the later steps are then not tried.
bool writeState(int slot, const QDateTime& time)
{
    QFile file(SavestateManager::instance()->getStatePath(slot));
    // The flush comes before the time is set: bytes still in the buffer would be written on
    // closing and move the modification time to now.
    return file.open(QIODevice::WriteOnly) && file.write("state") == 5 && file.flush() &&
           file.setFileTime(time, QFileDevice::FileModificationTime);
}

// Sends the enter event straight to the label, so no real pointer has to move; the label has
// handled it by the time this returns.
void hover(QWidget* label)
{
    QEnterEvent enter(QPointF(5, 5), label->mapToGlobal(QPointF(5, 5)), label->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(label, &enter);
}

void leave(QWidget* label)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(label, &event);
}

// The popup pointer can be null, so it is tested before its visibility.
bool previewShown(SavestateDropdownLabel* label)
{
    return label->previewPopup() && label->previewPopup()->isVisible();
}

// Bitwise CRC-32 as PNG chunks use it: the register starts with all bits set, takes in each byte
// from the lowest bit up, and is inverted at the end.
quint32 crc32(const QByteArray& bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        // 0u - (crc & 1u) is 0xFFFFFFFF when the low bit is set and 0 when it is clear, so the
        // constant is mixed in only for a set bit, without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A small PNG file whose header claims width x height pixels.
QByteArray pngClaiming(quint32 width, quint32 height)
{
    // The real picture stays 8 x 8; only the header fields are overwritten below, so the file
    // stays small however large the claim.
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    // Signature (8), IHDR length (4), then "IHDR" and its 13 data bytes, then its CRC.
    qToBigEndian(width, png.data() + 16);
    qToBigEndian(height, png.data() + 20);
    // The CRC covers the 4 type bytes and 13 data bytes, 17 from offset 12, and is stored right
    // behind them at 12 + 17 = 29. It has to be computed after both sizes are written, or a reader
    // would reject the header for its checksum before looking at the size.
    qToBigEndian(crc32(png.mid(12, 17)), png.data() + 29);
    return png;
}

} // namespace

// Tests the slot list against real files: helpers write states at the paths SavestateManager
// gives, setSlotStates() tells the list which slots are filled, and the tests read back label
// texts, signals and the hover preview. The manager is set up once for the whole run; the widgets
// are built anew for each test.
class TestSavestateDropdownWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        SavestateManager* manager = SavestateManager::instance();
        // The manager is a singleton that the helpers ask for paths, so it gets its identifiers
        // and its directory before the first test writes a file.
        manager->initialize(nullptr, QThread::currentThread());
        manager->setCoreIdentifier(QStringLiteral("mGBA"));
        manager->setGameIdentifier(Game);
        QVERIFY(manager->ensureSavestatesDirectory());
    }

    void init()
    {
        // State files outlive a test, so all ten are removed first. Thumbnails are not covered
        // here; the tests that create them remove them.
        for (int slot = 0; slot < 10; ++slot)
            QFile::remove(SavestateManager::instance()->getStatePath(slot));
        host = new QWidget();
        host->resize(900, 700);
        bar = new QWidget(host);
        // Places the bar low in the 900 x 700 host, leaving 600 pixels above it for the list to
        // open into.
        bar->setGeometry(180, 600, 540, 50);
        list = new SavestateDropdownWidget(0.7f, QPoint(0, 0), bar, host);
        list->finalizeLayout();
        host->show();
    }

    // Deleting the host also deletes its child widgets; init() then sets the pointers again for
    // the next test.
    void cleanup() { delete host; }

    void startsWithTenEmptySlots()
    {
        QStringList expected;
        for (int slot = 0; slot < 10; ++slot)
            expected.append(QStringLiteral("Slot %1  \u00B7  Empty").arg(slot));
        QCOMPARE(slotTexts(list), expected);
        // Slot 0 is the current slot of a new list, before any call to setCurrentSlot().
        QVERIFY(savestateSlotEntry(list, 0)->isActive());
        QVERIFY(!savestateSlotEntry(list, 1)->isActive());
        QCOMPARE(action(list, QStringLiteral("saveLabel"))->text(), QStringLiteral("Save State"));
        QVERIFY(!action(list, QStringLiteral("saveLabel"))->isDisabledState());
        // Loading and deleting need a state in the current slot. Both the label's own flag and
        // Qt's enabled flag are checked, along with the cursor and colour that show it to the
        // user.
        for (const QString& name : {QStringLiteral("loadLabel"), QStringLiteral("deleteLabel")}) {
            SavestateDropdownLabel* label = action(list, name);
            QVERIFY(label->isDisabledState());
            QVERIFY(!label->isEnabled());
            QCOMPARE(label->cursor().shape(), Qt::ArrowCursor);
            QCOMPARE(label->styleSheet(), QStringLiteral("color: #555; background-color: transparent;"));
        }

        list->show();
        QSignalSpy load(list, &SavestateDropdownWidget::loadRequested);
        QSignalSpy remove(list, &SavestateDropdownWidget::deleteRequested);
        // Pressing a disabled entry must do nothing at all: no request is sent, and the list stays
        // open, whereas an enabled action closes it.
        QTest::mousePress(action(list, QStringLiteral("loadLabel")), Qt::LeftButton);
        QTest::mousePress(action(list, QStringLiteral("deleteLabel")), Qt::LeftButton);
        QCOMPARE(load.size() + remove.size(), 0);
        QVERIFY(list->isVisible());
    }

    void slotsShowTheTimeOfTheirState()
    {
        // A state from today shows its time, so 16:05 becomes "4:05 pm".
        const QDateTime today(QDate::currentDate(), QTime(16, 5));
        // Taking last year's 7 March means the date can never be today, even when the test runs on
        // a 7 March, so the entry shows "Mar 7" instead of a time.
        const QDateTime march(QDate(QDate::currentDate().year() - 1, 3, 7), QTime(9, 0));
        QVERIFY(writeState(3, today));
        QVERIFY(writeState(4, march));
        // Slot 5 claims a state that has no file: its time cannot be read.
        QList<bool> states(10, false);
        states[3] = states[4] = states[5] = true;
        list->setSlotStates(states);
        const QStringList texts = slotTexts(list);
        QCOMPARE(texts.at(3), QStringLiteral("Slot 3  \u00B7  4:05 pm"));
        QCOMPARE(texts.at(4), QStringLiteral("Slot 4  \u00B7  Mar 7"));
        QCOMPARE(texts.at(5), QStringLiteral("Slot 5"));
        QCOMPARE(texts.at(6), QStringLiteral("Slot 6  \u00B7  Empty"));
        // The current slot is still 0, which is empty; states in other slots do not enable
        // loading.
        QVERIFY(action(list, QStringLiteral("loadLabel"))->isDisabledState());

        // Slot 3 has a state, so selecting it is enough to enable both actions without another
        // setSlotStates() call.
        list->setCurrentSlot(3);
        QVERIFY(savestateSlotEntry(list, 3)->isActive());
        QVERIFY(!savestateSlotEntry(list, 0)->isActive());
        QVERIFY(!action(list, QStringLiteral("loadLabel"))->isDisabledState());
        QVERIFY(action(list, QStringLiteral("deleteLabel"))->isEnabled());

        // Out of range slots are ignored; a short list changes only its own slots.
        list->setCurrentSlot(10);
        list->setCurrentSlot(-1);
        QVERIFY(savestateSlotEntry(list, 3)->isActive());
        // Four values reach slots 0 to 3, so slot 4 keeps its date. Slot 3 is the current one and
        // is now empty, which disables loading again.
        list->setSlotStates({false, false, false, false});
        QCOMPARE(slotTexts(list).at(3), QStringLiteral("Slot 3  \u00B7  Empty"));
        QCOMPARE(slotTexts(list).at(4), QStringLiteral("Slot 4  \u00B7  Mar 7"));
        QVERIFY(action(list, QStringLiteral("loadLabel"))->isDisabledState());
    }

    void requestsAndVisibility()
    {
        // The spy exists before the first show(), so its count follows the whole sequence: shown
        // 1, hidden by saving 2, shown again 3, hidden by loading 4.
        QSignalSpy toggled(list, &SavestateDropdownWidget::toggled);
        QSignalSpy save(list, &SavestateDropdownWidget::saveRequested);
        QSignalSpy load(list, &SavestateDropdownWidget::loadRequested);
        QSignalSpy selected(list, &SavestateDropdownWidget::slotSelected);
        list->show();
        QCOMPARE(toggled.size(), 1);
        QCOMPARE(toggled.at(0).at(0).toBool(), true);

        // Pressing a slot only asks for it. The list stays open and slot 0 stays active until the
        // owner answers with setCurrentSlot().
        QTest::mousePress(savestateSlotEntry(list, 3), Qt::LeftButton);
        QCOMPARE(selected.size(), 1);
        QCOMPARE(selected.at(0).at(0).toInt(), 3);
        QVERIFY(list->isVisible());
        QVERIFY(savestateSlotEntry(list, 0)->isActive());
        QVERIFY(!savestateSlotEntry(list, 3)->isActive());

        QTest::mousePress(action(list, QStringLiteral("saveLabel")), Qt::LeftButton);
        QCOMPARE(save.size(), 1);
        QVERIFY(!list->isVisible());
        QCOMPARE(toggled.size(), 2);
        QCOMPARE(toggled.at(1).at(0).toBool(), false);

        // Slot 0 is still current and has to hold a state, or the load entry would be disabled and
        // the press below would be ignored.
        list->setSlotStates(QList<bool>(10, true));
        list->show();
        QTest::mousePress(action(list, QStringLiteral("loadLabel")), Qt::LeftButton);
        QCOMPARE(load.size(), 1);
        QVERIFY(!list->isVisible());
        QCOMPARE(toggled.size(), 4);
    }

    void opensAboveItsButton()
    {
        list->setAnchor(QPoint(300, 0));
        list->show();
        QVERIFY(list->width() >= 200 && list->width() <= 350);
        QVERIFY(list->height() >= 200);
        // The anchor counts from the bar's left edge and marks the list's centre: with a width of
        // 200, x would be 180 + 300 - 100 = 380. The lower edge ends 10 pixels above the bar, at
        // 590.
        QCOMPARE(list->x(), bar->x() + 300 - list->width() / 2);
        QCOMPARE(list->y() + list->height(), bar->y() - 10);
    }

    void hoverShowsTheThumbnail()
    {
        QVERIFY(writeState(2, QDateTime::currentDateTime()));
        const QString thumbnail = SavestateManager::instance()->getThumbnailPath(2);
        QImage picture(160, 144, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        QVERIFY(picture.save(thumbnail, "PNG"));
        QList<bool> states(10, false);
        states[2] = true;
        list->setSlotStates(states);
        list->show();
        // The hover is tried only once the window is really on screen, since the popup belongs to
        // a visible entry.
        QVERIFY(QTest::qWaitForWindowExposed(host));
        SavestateDropdownLabel* entry = savestateSlotEntry(list, 2);

        // Leaving early starts the wait anew at the next hover.
        QElapsedTimer clock;
        // The clock starts before the first, interrupted hover. That one uses up 200 ms, so
        // reaching 650 ms means at least 450 ms passed after it; a wait that simply ran on could
        // show the preview too early.
        clock.start();
        hover(entry);
        QTest::qWait(200);
        leave(entry);
        hover(entry);
        QTRY_VERIFY_WITH_TIMEOUT(previewShown(entry), 5000);
        QVERIFY2(clock.elapsed() >= 650, qPrintable(QString::number(clock.elapsed())));
        const QPixmap shown = entry->previewPopup()->pixmap();
        // The 160 x 144 thumbnail is scaled to a width of 320, which doubles its height to 288;
        // the pixel checked next is the centre of that result.
        QCOMPARE(shown.size(), QSize(320, 288));
        QCOMPARE(QColor(shown.toImage().pixel(160, 144)), QColor(Qt::darkGreen));
        leave(entry);
        // Leaving hides the popup at once, so no retry is needed here.
        QVERIFY(!previewShown(entry));
        QFile::remove(thumbnail);
    }

    // Whatever lies at the slot's thumbnail path, the hover ends without a stalled event loop, a crash or an
    // unbounded picture.
    void unusableThumbnailShowsNothing_data()
    {
        // The test branches on this value; the row names serve only the test output. "text"
        // matches none of the named branches and so ends in the last one.
        QTest::addColumn<QString>("kind");
        QTest::newRow("fifo") << QStringLiteral("fifo");
        QTest::newRow("link to /dev/zero") << QStringLiteral("zero");
        QTest::newRow("4 GiB file") << QStringLiteral("huge file");
        QTest::newRow("30000 x 30000 pixels") << QStringLiteral("huge picture");
        QTest::newRow("no picture") << QStringLiteral("text");
    }

    void unusableThumbnailShowsNothing()
    {
        QFETCH(QString, kind);
        QVERIFY(writeState(2, QDateTime::currentDateTime()));
        const QString thumbnail = SavestateManager::instance()->getThumbnailPath(2);
        // mkfifo() and link() both fail if something already lies at the path, so it is cleared
        // first.
        QFile::remove(thumbnail);
        if (kind == QLatin1String("fifo")) {
            // Opening a FIFO for reading normally blocks until a writer appears, and none ever
            // does here.
            QCOMPARE(::mkfifo(QFile::encodeName(thumbnail).constData(), 0600), 0);
        } else if (kind == QLatin1String("zero")) {
            // Reading /dev/zero never reaches an end, so a loader that reads until the end of the
            // file would not return.
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), thumbnail));
        } else {
            QFile file(thumbnail);
            QVERIFY(file.open(QIODevice::WriteOnly));
            if (kind == QLatin1String("huge file")) {
                file.write(pngClaiming(160, 144));
                // 4LL makes the product 64 bits wide; 4 x 1024 x 1024 x 1024 = 4294967296 does not
                // fit a 32-bit int.
                QVERIFY(file.resize(4LL * 1024 * 1024 * 1024));
            } else if (kind == QLatin1String("huge picture")) {
                // At 4 bytes per pixel this claim would need 30000 x 30000 x 4 = 3.6 billion bytes
                // once decoded, although the file itself is tiny.
                file.write(pngClaiming(30000, 30000));
            } else {
                file.write("not a picture");
            }
        }
        // Tries the loader directly first, so a failure here is told apart from one in the hover
        // handling below.
        QVERIFY(SavestateDropdownLabel::loadPreview(thumbnail).isNull());

        QList<bool> states(10, false);
        states[2] = true;
        list->setSlotStates(states);
        list->show();
        QVERIFY(QTest::qWaitForWindowExposed(host));
        SavestateDropdownLabel* entry = savestateSlotEntry(list, 2);
        QSignalSpy finished(entry, &SavestateDropdownLabel::onPreviewFinished);
        hover(entry);
        // The signal has to come even when there is nothing to show, and its argument is then
        // false. The timeout leaves room for the hover delay that precedes loading.
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 10000);
        QCOMPARE(finished.at(0).at(0).toBool(), false);
        QVERIFY(!previewShown(entry));
        leave(entry);
        // For the link, this removes the link itself and not its target. The path is left free for
        // the next row.
        QVERIFY(QFile::remove(thumbnail));
    }

    void languageChangeTranslatesTheEntries()
    {
        QTranslator german;
        QVERIFY(german.load(QStringLiteral(":/i18n/main_de.qm")));
        QVERIFY(QCoreApplication::installTranslator(&german));
        // Widgets may learn of the new language through posted events, so the texts are retried
        // rather than read at once.
        QTRY_COMPARE(action(list, QStringLiteral("saveLabel"))->text(), QStringLiteral("Zustand speichern"));
        // The whole text is translated, slot word and "Empty" alike, so the entry has to be
        // rebuilt from its slot number and state.
        QTRY_COMPARE(slotTexts(list).at(1), QStringLiteral("Platz 1  \u00B7  Leer"));
        QCoreApplication::removeTranslator(&german);
        QTRY_COMPARE(action(list, QStringLiteral("saveLabel"))->text(), QStringLiteral("Save State"));
        QTRY_COMPARE(slotTexts(list).at(1), QStringLiteral("Slot 1  \u00B7  Empty"));
    }

    // The preview is a picture handed to the tooltip, not markup naming the file: any path loads as it is.
    void previewOfAnOddPathLoads()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // Quotes, an ampersand, angle brackets and spaces would each upset a path pasted into rich
        // text.
        const QString path = folder.filePath(QStringLiteral("a'b&c<d>\" onload='x y z.state0.png"));
        QImage picture(512, 224, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QVERIFY(picture.save(path, "PNG"));
        const QImage preview = SavestateDropdownLabel::loadPreview(path);
        // Scaling 512 to 320 is a factor of 0.625, and 224 x 0.625 = 140, so the proportions are
        // kept.
        QCOMPARE(preview.size(), QSize(320, 140));
        QCOMPARE(QColor(preview.pixel(10, 10)), QColor(Qt::blue));
    }

private:
    QWidget* host = nullptr;
    QWidget* bar = nullptr;
    SavestateDropdownWidget* list = nullptr;
};

QTEST_MAIN(TestSavestateDropdownWidget)
#include "tst_savestatedropdownwidget.moc"
