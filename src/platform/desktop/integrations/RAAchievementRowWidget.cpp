/*
 * Lays out one achievement as a badge, a text column and a points column, and keeps the raw texts
 * it needs to rebuild its translated labels. The constructor creates the labels in setupUi and
 * then fills the translatable ones in retranslate, which runs again on each language change. The
 * setters change a row in place, so an update needs no new widget. Two static helpers are shared
 * with the header: decodeBadge turns bytes into a scaled picture, and openPage decides whether an
 * address may be handed to the desktop.
 */
#include "platform/desktop/integrations/RAAchievementRowWidget.h"

#include "achievements/RANetworkHandler.h"
#include "platform/desktop/widgets/uiutil.h"
#include "services/WebServicePolicy.h"

#include <QDebug>
#include <QDesktopServices>
#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Texts from the achievements service are shown as they are: a tag in them neither formats nor loads anything.
QLabel* plainLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

// pointsText and rarityText are kept because their labels mix them with translated words. The
// title and description are shown untranslated, so they live only in their labels. retranslate
// writes to labels that setupUi creates and has to come second.
RAAchievementRowWidget::RAAchievementRowWidget(QWidget* parent, const QByteArray& icon, const QString& title,
                                               const QString& description, const QString& pointsText,
                                               const QString& rarityText, bool missable, bool progression,
                                               bool winCondition, bool unlockedHardcore, const QUrl& pageUrl)
    : QWidget(parent), url(pageUrl), pointsText(pointsText), rarityText(rarityText)
{
    // A QWidget subclass does not paint a style sheet background without this attribute. The
    // window gives its rows alternating object names that such a style sheet can match.
    setAttribute(Qt::WA_StyledBackground);
    setupUi(icon, title, description, missable, progression, winCondition, unlockedHardcore);
    retranslate();
}

void RAAchievementRowWidget::setupUi(const QByteArray& icon, const QString& title, const QString& description,
                                     bool missable, bool progression, bool winCondition, bool unlockedHardcore)
{
    auto* rowLayout = new QHBoxLayout(this);
    rowLayout->setAlignment(Qt::AlignLeft);
    rowLayout->setContentsMargins(20, 10, 20, 10);
    rowLayout->setSpacing(20);

    iconBox = new QWidget(this);
    iconBox->setAttribute(Qt::WA_StyledBackground);
    // The object name carries the hardcore state to the style sheet. setHardcoreUnlocked compares
    // against the same name, so the two strings must stay equal.
    iconBox->setObjectName(unlockedHardcore ? QStringLiteral("hardcoreIcon") : QString());
    iconBox->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* iconLayout = new QVBoxLayout(iconBox);
    // Leaves a rim of 2 pixels in which the box's own background shows around the badge, so a 48
    // pixel badge needs a box 52 pixels wide.
    iconLayout->setContentsMargins(2, 2, 2, 2);
    iconLabel = plainLabel(iconBox);
    uiutil::setObjectAndAccessibleName(this, iconLabel, QStringLiteral("iconLabel"));
    iconLabel->setCursor(Qt::PointingHandCursor);
    iconLayout->addStretch();
    iconLayout->addWidget(iconLabel);
    iconLayout->addStretch();
    QByteArray badge = icon;
    // setIcon ignores empty data, so without a placeholder the row would start with an unsized,
    // empty badge label.
    if (badge.isEmpty()) {
        QFile placeholder(placeholderPath);
        if (placeholder.open(QIODevice::ReadOnly))
            badge = placeholder.readAll();
    }
    setIcon(badge, QSize(48, 48));

    titleWidget = new QWidget(this);
    uiutil::setObjectAndAccessibleName(this, titleWidget, QStringLiteral("titleWidget"));
    titleWidget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto* titleLayout = new QHBoxLayout(titleWidget);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    titleLayout->setSpacing(5);
    titleLabel = plainLabel(titleWidget);
    uiutil::setObjectAndAccessibleName(this, titleLabel, QStringLiteral("rowTitle"));
    titleLabel->setText(title);
    titleLabel->setCursor(Qt::PointingHandCursor);
    missableLabel = plainLabel(titleWidget);
    uiutil::setObjectAndAccessibleName(this, missableLabel, QStringLiteral("missable"));
    progressionLabel = plainLabel(titleWidget);
    uiutil::setObjectAndAccessibleName(this, progressionLabel, QStringLiteral("progression"));
    winLabel = plainLabel(titleWidget);
    uiutil::setObjectAndAccessibleName(this, winLabel, QStringLiteral("win"));
    // A label hidden explicitly stays hidden when the row is shown and takes no room, so the
    // remaining tags close up beside the title.
    missableLabel->setVisible(missable);
    progressionLabel->setVisible(progression);
    winLabel->setVisible(winCondition);
    titleLayout->addWidget(titleLabel);
    titleLayout->addWidget(missableLabel);
    titleLayout->addWidget(progressionLabel);
    titleLayout->addWidget(winLabel);

    textColumn = new QWidget(this);
    textColumn->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* textLayout = new QVBoxLayout(textColumn);
    textLayout->setContentsMargins(0, 0, 0, 0);
    textLayout->setSpacing(5);
    descriptionLabel = plainLabel(textColumn);
    uiutil::setObjectAndAccessibleName(this, descriptionLabel, QStringLiteral("description"));
    descriptionLabel->setWordWrap(true);
    descriptionLabel->setText(description);
    detailsLabel = plainLabel(textColumn);
    uiutil::setObjectAndAccessibleName(this, detailsLabel, QStringLiteral("details"));
    // The stretch here and its counterpart at the end share the spare height, which centres the
    // text when another column is taller.
    textLayout->addStretch();
    textLayout->addWidget(titleWidget);
    textLayout->addWidget(descriptionLabel);
    textLayout->addWidget(detailsLabel);
    textLayout->addStretch();

    pointsWidget = new QWidget(this);
    uiutil::setObjectAndAccessibleName(this, pointsWidget, QStringLiteral("pointsWidget"));
    pointsWidget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* pointsLayout = new QVBoxLayout(pointsWidget);
    pointsLayout->setContentsMargins(0, 0, 0, 0);
    pointsLayout->setSpacing(5);
    pointsLabel = plainLabel(pointsWidget);
    uiutil::setObjectAndAccessibleName(this, pointsLabel, QStringLiteral("points"));
    pointsLabel->setAlignment(Qt::AlignCenter);
    progressLabel = plainLabel(pointsWidget);
    uiutil::setObjectAndAccessibleName(this, progressLabel, QStringLiteral("progressLabel"));
    progressLabel->setAlignment(Qt::AlignCenter);
    // Only setProgress shows this label, so rows without measured progress display their points
    // alone.
    progressLabel->hide();
    pointsLayout->addStretch();
    pointsLayout->addWidget(pointsLabel);
    pointsLayout->addWidget(progressLabel);
    pointsLayout->addStretch();

    rowLayout->addWidget(iconBox);
    rowLayout->addWidget(textColumn);
    rowLayout->addSpacing(20);
    rowLayout->addWidget(pointsWidget);
}

// Rewrites the texts that contain translated words. In English, points of "10" read "+10 points"
// and a rarity of "12.5" reads "12.5% of players have this achievement".
void RAAchievementRowWidget::retranslate()
{
    missableLabel->setText(tr("Missable"));
    progressionLabel->setText(tr("Progression"));
    winLabel->setText(tr("Win Condition"));
    // Passing both strings to one arg call replaces the two markers in a single pass, so a percent
    // sign followed by a digit inside either string is left alone.
    pointsLabel->setText(pointsText.isEmpty() ? QString() : QStringLiteral("+%1 %2").arg(pointsText, tr("points")));
    // Without a rarity the details label keeps the empty text it was created with.
    if (!rarityText.isEmpty())
        detailsLabel->setText(tr("%1% of players have this achievement").arg(rarityText));
}

// Empty data leaves the badge as it is, so an update that brings no picture does not blank the
// row. Bytes that fail to decode do clear it.
void RAAchievementRowWidget::setIcon(const QByteArray& data, QSize size)
{
    if (data.isEmpty())
        return;
    iconLabel->setFixedSize(size);
    iconLabel->setPixmap(decodeBadge(data, iconLabel->size()));
}

void RAAchievementRowWidget::setUrl(const QUrl& pageUrl)
{
    url = pageUrl;
}

// Style sheet rules are matched by object name when a widget is polished, so a rename alone would
// change nothing on screen. Returning early on an unchanged name spares that work during frequent
// updates.
void RAAchievementRowWidget::setHardcoreUnlocked(bool unlockedHardcore)
{
    const QString name = unlockedHardcore ? QStringLiteral("hardcoreIcon") : QString();
    if (iconBox->objectName() == name)
        return;
    iconBox->setObjectName(name);
    iconBox->style()->unpolish(iconBox);
    iconBox->style()->polish(iconBox);
}

// Wraps the text in brackets, so "3/10" reads "(3/10)". Nothing hides the label again, so later
// calls only replace its text.
void RAAchievementRowWidget::setProgress(const QString& text)
{
    progressLabel->setText(QStringLiteral("(%1)").arg(text));
    progressLabel->show();
}

// The proportions are kept, so the result can be smaller than size in one direction: a 96 by 64
// picture asked for at 48 by 48 comes out at 48 by 32. Empty data fails to load and also gives a
// null pixmap.
QPixmap RAAchievementRowWidget::decodeBadge(const QByteArray& data, QSize size)
{
    if (data.size() > RANetworkHandler::MaxImageBytes)
        return QPixmap();
    QPixmap pixmap;
    if (!pixmap.loadFromData(data))
        return QPixmap();
    return pixmap.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// Returns true only if the desktop accepted the address. An empty address is normal for an entry
// without a page and is passed over silently, while a refused one leaves a warning.
bool RAAchievementRowWidget::openPage(const QUrl& url)
{
    if (url.isEmpty())
        return false;
    if (!WebServicePolicy::isPermitted(url)) {
        // The log receives the form of the address that loggedUrl returns, not the address itself.
        qWarning().noquote() << "Achievements page address refused:" << WebServicePolicy::loggedUrl(url);
        return false;
    }
    return QDesktopServices::openUrl(url);
}

void RAAchievementRowWidget::mousePressEvent(QMouseEvent* event)
{
    // The position is relative to the row, as childAt expects, and the innermost child found there
    // is compared with the two clickable labels. A press elsewhere opens nothing but is still
    // accepted, so it ends at the row.
    QWidget* under = childAt(event->position().toPoint());
    if (under == titleLabel || under == iconLabel)
        openPage(url);
    event->accept();
}

void RAAchievementRowWidget::changeEvent(QEvent* event)
{
    // By now the new translator is installed, so tr returns the new language. The base class still
    // receives the event, whatever its type.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}
