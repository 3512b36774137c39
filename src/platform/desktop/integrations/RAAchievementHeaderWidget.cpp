/*
 * Shows a game's picture, title, summary and progress in an opaque box that sits inside a
 * transparent widget, so that content behind the widget shows only around the box. The constructor
 * builds everything and loads a placeholder picture; the setters then replace the parts one by one
 * and can be called in any order. A press on the picture or title opens the stored address through
 * RAAchievementRowWidget, which also supplies the picture decoding. Each resize is announced by
 * onResized, from which the window works out how much room to keep free for the header.
 */
#include "platform/desktop/integrations/RAAchievementHeaderWidget.h"

#include "platform/desktop/integrations/RAAchievementRowWidget.h"
#include "platform/desktop/widgets/uiutil.h"

#include <QFile>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QVBoxLayout>

#include <cmath>

RAAchievementHeaderWidget::RAAchievementHeaderWidget(QWidget* parent) : QWidget(parent)
{
    uiutil::setObjectAndAccessibleName(this, this, QStringLiteral("header"));
    setAutoFillBackground(false);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    QPalette transparent = palette();
    transparent.setColor(QPalette::Window, Qt::transparent);
    setPalette(transparent);

    auto* outerLayout = new QVBoxLayout(this);
    // A child cannot paint outside its parent, so the container's shadow needs these 15 pixels
    // below it.
    outerLayout->setContentsMargins(0, 0, 0, 15);
    outerLayout->setSpacing(0);

    container = new QWidget(this);
    container->setObjectName(QStringLiteral("container"));
    QPalette filled = container->palette();
    filled.setColor(QPalette::Window, QColor(32, 32, 32, 255));
    container->setPalette(filled);
    // The outer widget paints no background, so without this fill the rows scrolled beneath the
    // header would show through its text.
    container->setAutoFillBackground(true);
    container->setGraphicsEffect(uiutil::createDropShadowEffect(container, 5, 5, 50, QColor(0, 0, 0, 100)));
    auto* containerLayout = new QHBoxLayout(container);
    containerLayout->setContentsMargins(20, 10, 20, 10);
    containerLayout->setSpacing(10);

    // Title and summary come from the achievements service: plain text, so a tag neither formats nor loads anything.
    iconLabel = new QLabel(container);
    iconLabel->setTextFormat(Qt::PlainText);
    uiutil::setObjectAndAccessibleName(this, iconLabel, QStringLiteral("headerIcon"));
    iconLabel->setCursor(Qt::PointingHandCursor);

    auto* textColumn = new QWidget(container);
    textColumn->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* textLayout = new QVBoxLayout(textColumn);
    textLayout->setContentsMargins(0, 0, 0, 0);
    textLayout->setSpacing(0);
    titleLabel = new QLabel(textColumn);
    titleLabel->setTextFormat(Qt::PlainText);
    uiutil::setObjectAndAccessibleName(this, titleLabel, QStringLiteral("headerTitle"));
    titleLabel->setCursor(Qt::PointingHandCursor);
    titleLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    descriptionLabel = new QLabel(textColumn);
    descriptionLabel->setTextFormat(Qt::PlainText);
    uiutil::setObjectAndAccessibleName(this, descriptionLabel, QStringLiteral("headerDescription"));
    descriptionLabel->setWordWrap(true);
    descriptionLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    progressBar = new QProgressBar(textColumn);
    uiutil::setObjectAndAccessibleName(this, progressBar, QStringLiteral("headerProgress"));
    // Stays hidden until the first setProgress call, as there is no count to show before that.
    progressBar->hide();
    textLayout->addWidget(titleLabel);
    textLayout->addWidget(descriptionLabel);
    textLayout->addWidget(progressBar);

    containerLayout->addWidget(iconLabel);
    containerLayout->addWidget(textColumn);
    outerLayout->addWidget(container);

    // Remains on show until setIcon receives other bytes. If the resource cannot be opened, the
    // label simply stays empty.
    QFile placeholder(placeholderPath);
    if (placeholder.open(QIODevice::ReadOnly))
        setIcon(placeholder.readAll(), QSize(96, 96));
}

// Empty data keeps the present picture, but non-empty data that fails to decode clears it. The
// label is resized first because the picture is scaled to the label's own size.
void RAAchievementHeaderWidget::setIcon(const QByteArray& data, QSize size)
{
    if (data.isEmpty())
        return;
    iconLabel->setFixedSize(size);
    iconLabel->setPixmap(RAAchievementRowWidget::decodeBadge(data, iconLabel->size()));
}

void RAAchievementHeaderWidget::setTitle(const QString& title)
{
    titleLabel->setText(title);
}

void RAAchievementHeaderWidget::setDescription(const QString& description)
{
    descriptionLabel->setText(description);
}

void RAAchievementHeaderWidget::setProgress(int earned, int total)
{
    // A range of 0 to 0 would turn the bar into a busy indicator. With a total of 0 and nothing
    // earned, the bar runs from 0 to 1 and reads 0%.
    if (total < 1)
        total = 1;
    // Rounding must not claim an empty or a complete set: 1 of 300 rounds to 0 but reads 1%, and
    // 199 of 200 is 99.5, which rounds to 100 but reads 99%.
    int percent = 0;
    if (earned == total)
        percent = 100;
    else if (earned != 0)
        percent = qBound(1, int(std::lround(100.0 * earned / total)), 99);
    // The range goes before the value, because QProgressBar ignores a value outside its current
    // range. The format holds the computed number, as the bar's own %p would not follow the limits
    // above.
    progressBar->setRange(0, total);
    progressBar->setFormat(QStringLiteral("%1%").arg(percent));
    progressBar->setTextVisible(true);
    progressBar->setValue(earned);
    progressBar->show();
}

void RAAchievementHeaderWidget::setUrl(const QUrl& pageUrl)
{
    url = pageUrl;
}

// The labels do not handle the press, so it reaches this widget, and childAt finds which of them
// lies under the pointer. Accepting the event keeps it from going on to the parent.
void RAAchievementHeaderWidget::mousePressEvent(QMouseEvent* event)
{
    QWidget* under = childAt(event->position().toPoint());
    if (under == titleLabel || under == iconLabel)
        RAAchievementRowWidget::openPage(url);
    event->accept();
}

void RAAchievementHeaderWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    emit onResized();
}
