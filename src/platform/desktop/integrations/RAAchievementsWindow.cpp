/*
 * Shows a game's achievements as rows sorted into titled buckets that scroll beneath a floating
 * header. setAchievements rebuilds all rows from a list, and updateAchievement then changes one
 * row by its id and moves it if its bucket has changed. rows finds a widget by id, records holds
 * the matching data, and the bucket layouts decide what is on screen, so these three have to be
 * changed together. The header lies outside the layouts: each window resize places it by hand, and
 * its own resize signal then sets the list's top margin.
 */
#include "platform/desktop/integrations/RAAchievementsWindow.h"

#include "platform/desktop/integrations/RAAchievementHeaderWidget.h"
#include "platform/desktop/integrations/RAAchievementRowWidget.h"
#include "platform/desktop/widgets/ScrollAreaWidget.h"
#include "platform/desktop/widgets/uiutil.h"
#include "services/SettingsKeys.h"
#include "services/SettingsStore.h"

#include <QEvent>
#include <QLabel>
#include <QScrollArea>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

#include <cmath>

RAAchievementsWindow::RAAchievementsWindow(QWidget* parent) : QMainWindow(parent)
{
    uiutil::setObjectAndAccessibleName(this, this, QStringLiteral("achievementsWindow"));
    centralArea = new QWidget(this);
    centralLayout = new QVBoxLayout(centralArea);
    header = new RAAchievementHeaderWidget(this);
    scrollArea = new ScrollAreaWidget(centralArea);
    listWidget = new QWidget(scrollArea);
    listLayout = new QVBoxLayout(listWidget);
    setAttribute(Qt::WA_StyledBackground);
    // setupUi creates the bucket titles that retranslate writes to, so the order of these two
    // calls matters.
    setupUi();
    retranslate();
}

RAAchievementsWindow::~RAAchievementsWindow()
{
    // Runs while the child widgets still exist. Rows stay children of their bucket's content
    // widget, so they are deleted with it if their deferred deletion has not run by then.
    clearAchievements();
}

void RAAchievementsWindow::setupUi()
{
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(32, 32, 32));
    setPalette(background);
    setAutoFillBackground(true);

    centralLayout->setSpacing(0);
    centralLayout->setContentsMargins(0, 0, 0, 0);
    setupBuckets();
    centralLayout->addWidget(scrollArea);

    // The header becomes a sibling of the scroll area but is not added to centralLayout, which
    // lets it overlap the list. raise puts it on top, and show is needed because setParent hides a
    // widget.
    header->setParent(centralArea);
    header->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    header->raise();
    header->show();
    setCentralWidget(centralArea);
    connect(header, &RAAchievementHeaderWidget::onResized, this, &RAAchievementsWindow::onHeaderResized);
}

void RAAchievementsWindow::setupBuckets()
{
    listLayout->setContentsMargins(0, 0, 0, 0);
    scrollArea->outerLayout()->setContentsMargins(0, 0, 0, 0);
    scrollArea->contentLayout()->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(10);
    QWidget* content = scrollArea->contentWidget();
    uiutil::setObjectAndAccessibleName(this, content, QStringLiteral("achievementsScrollAreaWidget"));
    // The scroll area polished its content under the old name; the style sheet matches the new one only once
    // polished again.
    content->style()->unpolish(content);
    content->style()->polish(content);
    // This hides only the bars. The list can still be scrolled vertically, for example with the
    // wheel.
    scrollArea->scrollArea()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->scrollArea()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // This order is the order on screen from top to bottom, because createBucket appends to
    // listLayout.
    for (Bucket bucket : {Bucket::Unsupported, Bucket::ActiveChallenges, Bucket::Locked, Bucket::Unlocked})
        createBucket(bucket);
    // Keeps a short list at the top rather than spreading its buckets over the window's height.
    listLayout->addStretch();
    scrollArea->contentLayout()->addWidget(listWidget);
}

// Adds a title, a decoration and a content widget for the rows. They start hidden, since an empty
// bucket shows nothing, not even its title.
void RAAchievementsWindow::createBucket(Bucket bucket)
{
    BucketWidgets widgets;
    widgets.title = new QLabel(listWidget);
    widgets.title->setTextFormat(Qt::PlainText);
    uiutil::setObjectAndAccessibleName(this, widgets.title, QStringLiteral("bucketTitle"));
    widgets.title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    widgets.decoration = new QWidget(listWidget);
    widgets.decoration->setAttribute(Qt::WA_StyledBackground);
    uiutil::setObjectAndAccessibleName(this, widgets.decoration, QStringLiteral("bucketDecoration"));
    widgets.content = new QWidget(listWidget);
    widgets.content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    widgets.layout = new QVBoxLayout(widgets.content);
    widgets.layout->setContentsMargins(0, 0, 0, 0);
    widgets.layout->setSpacing(0);
    listLayout->addWidget(widgets.title);
    listLayout->addWidget(widgets.decoration);
    listLayout->addWidget(widgets.content);
    buckets.insert(bucket, widgets);
    showBucket(widgets, false);
}

// Builds the summary from the stored counts, so a language change needs no new data. Each arg call
// fills the lowest marker left, so the calls must follow the numbering, while a translation may
// place the markers in another order.
void RAAchievementsWindow::retranslate()
{
    header->setDescription(tr("You have earned %1 of %2 achievements and %3 of %4 points.")
                               .arg(earnedCount)
                               .arg(totalCount)
                               .arg(earnedPoints)
                               .arg(totalPoints));
    buckets[Bucket::Unsupported].title->setText(tr("Unsupported"));
    buckets[Bucket::ActiveChallenges].title->setText(tr("Active Challenges"));
    buckets[Bucket::Locked].title->setText(tr("Locked"));
    buckets[Bucket::Unlocked].title->setText(tr("Unlocked"));
}

QUrl RAAchievementsWindow::getGamePage() const
{
    return header->getUrl();
}

void RAAchievementsWindow::setGameInfo(const QByteArray& iconData, const QString& title, int earned, int total,
                                       const QUrl& gamePageUrl, int pointsEarned, int pointsTotal)
{
    // The counts must be stored before retranslate reads them. They are kept as given: a total of
    // 0 reads as 0 in the summary, although the progress bar treats it as 1.
    earnedCount = earned;
    totalCount = total;
    earnedPoints = pointsEarned;
    totalPoints = pointsTotal;
    header->setIcon(iconData, QSize(96, 96));
    header->setTitle(title);
    header->setProgress(earned, total);
    header->setUrl(gamePageUrl);
    retranslate();
}

// The setting is read at each call and counts as off when absent. A change to it does not move
// existing rows by itself; they follow at the next setAchievements or at their own update.
bool RAAchievementsWindow::isHardcoreSetting()
{
    return SettingsStore::instance()->getBool(SettingsKeys::HARDCORE_MODE, false);
}

// With the hardcore setting on, an achievement that has unlocked set but not unlockedHardcore
// counts as locked, and so gets the locked icon and bucket.
bool RAAchievementsWindow::isUnlocked(const RAAchievementDetails& details)
{
    return isHardcoreSetting() ? details.unlockedHardcore : details.unlocked;
}

// The order of the tests sets the priority: a disabled achievement is listed as unsupported even
// if its challenge is active, and an active challenge keeps its bucket whether or not it is
// unlocked.
RAAchievementsWindow::Bucket RAAchievementsWindow::bucketFor(const RAAchievementDetails& details)
{
    if (details.disabled)
        return Bucket::Unsupported;
    if (details.challengeActive)
        return Bucket::ActiveChallenges;
    return isUnlocked(details) ? Bucket::Unlocked : Bucket::Locked;
}

void RAAchievementsWindow::showBucket(const BucketWidgets& bucket, bool visible)
{
    bucket.title->setVisible(visible);
    bucket.decoration->setVisible(visible);
    bucket.content->setVisible(visible);
}

// Replaces the whole list. Rows keep the order of the input within their bucket, and visibility,
// stripes and minimum width are worked out once at the end, when all rows are in place.
void RAAchievementsWindow::setAchievements(const QList<RAAchievementDetails>& achievements)
{
    clearAchievements();
    records = achievements;
    for (const RAAchievementDetails& details : achievements) {
        const BucketWidgets& bucket = buckets[bucketFor(details)];
        // A rarity that is not a number would read "nan% of players".
        const QString rarityText = std::isfinite(details.rarity) ? QString::number(details.rarity, 'g', 6) : QString();
        // The window is only the row's first parent; addWidget below hands the row to the bucket's
        // content widget. The rarity has six significant digits, so 12.3456789 reads 12.3457.
        auto* row = new RAAchievementRowWidget(this, isUnlocked(details) ? details.iconData : details.lockedIcon,
                                               details.title, details.description, QString::number(details.points),
                                               rarityText, details.missable, details.progression, details.winCondition,
                                               details.unlockedHardcore, QUrl(details.pageUrl));
        row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        bucket.layout->addWidget(row);
        // A repeated id replaces the earlier entry, so later updates reach the last row made for
        // it.
        rows.insert(details.id, row);
    }
    for (const BucketWidgets& bucket : std::as_const(buckets))
        showBucket(bucket, bucket.layout->count() > 0);
    restripeRows();
    updateMinimumWidth();
}

// An id without a row is ignored. The counts and progress in the header are not touched here; they
// change through setGameInfo.
void RAAchievementsWindow::updateAchievement(RAAchievementDetails details)
{
    RAAchievementRowWidget* row = rows.value(details.id);
    if (!row)
        return;
    for (RAAchievementDetails& record : records) {
        if (record.id == details.id)
            record = details;
    }
    // An empty icon keeps the badge already shown.
    row->setIcon(isUnlocked(details) ? details.iconData : details.lockedIcon, QSize(48, 48));
    row->setUrl(QUrl(details.pageUrl));
    row->setHardcoreUnlocked(details.unlockedHardcore);
    // Empty progress leaves the earlier text on show rather than clearing it.
    if (!details.measuredProgress.isEmpty())
        row->setProgress(details.measuredProgress);
    moveRowToBucket(details, row);
}

// Finds the row's present bucket by asking each layout for it. A row already in the right bucket
// keeps its place, and a moved one goes to the end of its new bucket.
void RAAchievementsWindow::moveRowToBucket(const RAAchievementDetails& details, RAAchievementRowWidget* row)
{
    const Bucket target = bucketFor(details);
    for (auto it = buckets.cbegin(); it != buckets.cend(); ++it) {
        if (it.value().layout->indexOf(row) < 0)
            continue;
        if (it.key() == target)
            return;
        // setupBuckets inserted all the buckets, so this lookup adds no entry and the iterator
        // stays valid.
        const BucketWidgets& to = buckets[target];
        // addWidget also takes the row out of its old layout and gives it a new parent, so the
        // count tested next no longer includes it. If it was the last row there, the old bucket
        // disappears.
        to.layout->addWidget(row);
        showBucket(it.value(), it.value().layout->count() > 0);
        showBucket(to, true);
        restripeRows();
        return;
    }
}

void RAAchievementsWindow::clearAchievements()
{
    // Each row placed in a bucket also goes through rows.insert, so an empty map means the buckets
    // are empty too.
    if (rows.isEmpty())
        return;
    // Taken out of their buckets at once, not when the deferred deletion runs: a list set right after the clear
    // must not count or stripe the old rows. Rows of repeated ids are not in the map but are in the buckets.
    for (const BucketWidgets& bucket : std::as_const(buckets)) {
        // takeAt hands over the layout item, which must be deleted here; deleting it does not
        // delete the widget. Until its deferred deletion runs, the row is still a child of the
        // content widget, so it is hidden to vanish at once.
        while (QLayoutItem* item = bucket.layout->takeAt(0)) {
            if (QWidget* row = item->widget()) {
                row->hide();
                row->deleteLater();
            }
            delete item;
        }
        showBucket(bucket, false);
    }
    rows.clear();
    records.clear();
}

// Counting starts again in each bucket, so its first row is always an evenRow: three rows become
// even, odd, even. The name is looked up when a widget is polished, hence the repolish after each
// rename.
void RAAchievementsWindow::restripeRows()
{
    for (const BucketWidgets& bucket : std::as_const(buckets)) {
        int position = 0;
        for (int index = 0; index < bucket.layout->count(); ++index) {
            QWidget* row = bucket.layout->itemAt(index)->widget();
            if (!row)
                continue;
            row->setObjectName(position % 2 == 0 ? QStringLiteral("evenRow") : QStringLiteral("oddRow"));
            row->style()->unpolish(row);
            row->style()->polish(row);
            ++position;
        }
    }
}

void RAAchievementsWindow::updateMinimumWidth()
{
    listWidget->adjustSize();
    // The wider of header and list decides, plus the scroll area's frame on both sides: hints of
    // 600 and 540 with a frame of 1 give 602.
    const int width = qMax(header->minimumSizeHint().width(), listWidget->minimumSizeHint().width());
    setMinimumWidth(width + 2 * scrollArea->scrollArea()->frameWidth());
}

void RAAchievementsWindow::placeHeader()
{
    // If this changes the header's size, its resize event emits onResized and so leads to
    // onHeaderResized.
    header->setGeometry(0, 0, centralArea->width(), header->sizeHint().height());
}

// Starts the list just below the header, which would otherwise cover the first bucket. The margin
// belongs to the scrolled content, so the rows still pass beneath the header once scrolled.
void RAAchievementsWindow::onHeaderResized()
{
    listLayout->setContentsMargins(0, header->height(), 0, 0);
}

void RAAchievementsWindow::showEvent(QShowEvent* event)
{
    uiutil::centerOnActiveWindow(this);
    QMainWindow::showEvent(event);
    event->accept();
}

void RAAchievementsWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // No layout manages the header, so it has to be fitted to the new width here.
    placeHeader();
}

// Only the window's own texts are handled here. Qt passes the event on to child widgets, and each
// row retranslates itself.
void RAAchievementsWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QMainWindow::changeEvent(event);
}
