/*
 * Builds, places and paints a tour callout. The constructor copies what it needs from the step and
 * wires the buttons to accept() and reject(), whose result the tour reads from exec(). Showing the
 * dialog sizes it, picks the side of the widget it goes on and reserves room for the arrow in the
 * margins. Painting then reads the chosen vertical and horizontal placement, so the arithmetic for
 * position, margins and drawing must stay in step.
 */
#include "platform/desktop/window/AppTourInfo.h"

#include "platform/desktop/widgets/uiutil.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

AppTourInfo::AppTourInfo(const AppTour::Step& step, QWidget* parent) : QDialog(parent)
{
    mainLayout = new QVBoxLayout();
    descriptionLabel = new QLabel(step.description, this);
    headerLayout = new QHBoxLayout();
    header = new QWidget(this);
    progressLabel = new QLabel(this);
    titleLabel = new QLabel(step.title, this);
    link = step.link;
    buttonsLayout = new QHBoxLayout();
    buttons = new QWidget(this);
    nextButton = new QPushButton(this);
    skipButton = new QPushButton(this);
    target = step.widget;
    // The link and target must be set by now: setupLayout() tests the target and
    // setupConnections() tests the link.
    setupLayout();
    setupObjectNames();
    setupConnections();
}

void AppTourInfo::setupLayout()
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    // Lets what lies behind show through beside the arrow and outside the rounded corners, where
    // paintEvent() draws nothing.
    setAttribute(Qt::WA_TranslucentBackground);
    descriptionLabel->setWordWrap(true);

    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->addWidget(titleLabel, 0, Qt::AlignLeft);
    // The counter joins the header only when there is a widget to point at; the welcome callout
    // has neither.
    if (target)
        headerLayout->addWidget(progressLabel, 1, Qt::AlignRight);
    else
        progressLabel->hide();
    header->setLayout(headerLayout);

    buttonsLayout->setAlignment(Qt::AlignBottom | Qt::AlignRight);
    buttonsLayout->setContentsMargins(0, 0, 0, 0);
    buttonsLayout->addWidget(skipButton);
    buttonsLayout->addWidget(nextButton);
    buttons->setLayout(buttonsLayout);

    mainLayout->addWidget(header);
    mainLayout->addWidget(descriptionLabel);
    mainLayout->addWidget(buttons);
    mainLayout->setContentsMargins(contentMargin, contentMargin, contentMargin, contentMargin);
    setLayout(mainLayout);
}

void AppTourInfo::setupObjectNames()
{
    uiutil::setObjectAndAccessibleName(this, progressLabel, QStringLiteral("progress"));
    uiutil::setObjectAndAccessibleName(this, titleLabel, QStringLiteral("title"));
    uiutil::setObjectAndAccessibleName(this, descriptionLabel, QStringLiteral("description"));
    uiutil::setObjectAndAccessibleName(this, nextButton, QStringLiteral("nextButton"));
    uiutil::setObjectAndAccessibleName(this, skipButton, QStringLiteral("skipButton"));
}

void AppTourInfo::setupConnections()
{
    connect(nextButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(skipButton, &QPushButton::clicked, this, &QDialog::reject);
    // Without a valid link nothing is connected, and a click on an anchor in the text has no
    // effect.
    if (!link.isEmpty() && link.isValid()) {
        // The anchor's own target is a placeholder: the step's link is what opens.
        connect(descriptionLabel, &QLabel::linkActivated, this, [this](const QString&) { uiutil::openWebPage(link); });
    }
}

// On the first show the size is measured without the arrow's 18 pixels. A content height of 140
// gives 150, the minimum; with the arrow it needs 158, so the callout grows and is placed again. A
// height of 120 becomes 138, still fits in 150 and needs no second placement.
void AppTourInfo::showEvent(QShowEvent* event)
{
    updateSize();
    updatePosition();
    // The arrow's room joins the margins only once the side is known; a callout whose content no longer fits grows.
    const QSize fitted = size();
    updateSize();
    if (size() != fitted)
        updatePosition();
    QDialog::showEvent(event);
}

void AppTourInfo::updateSize()
{
    const QSize hint = sizeHint();
    setFixedSize(std::max(hint.width(), minimumWidth), std::max(hint.height(), minimumHeight));
}

// Sets the position and then the margins, which depend on the side calculateY() has just chosen.
// The parent should be a top-level window, as its geometry() is compared with global coordinates.
// Without a target the placement stays 0, so the margins stay even.
void AppTourInfo::updatePosition()
{
    QWidget* parent = parentWidget();
    if (!target) {
        if (parent)
            move(parent->geometry().center() - rect().center());
        updateMargins();
        return;
    }
    const QPoint topLeft = target->mapToGlobal(QPoint(0, 0));
    const int y = calculateY(topLeft);
    const int x = calculateX(topLeft);
    move(x, y);
    updateMargins();
}

// Prefers the place below the widget, with a gap of 10. For a widget at y 700, 40 high, and a
// callout of 150, the parent's bottom must reach 900. If so, y is 750; if not, the callout goes
// above at 700 - 150 - 10 = 540. The parameter is the widget's global top left and hides the
// member of the same name.
int AppTourInfo::calculateY(const QPoint& target)
{
    const QRect bounds = parentWidget() ? parentWidget()->geometry() : QRect();
    vertical = 1;
    if (bounds.bottom() >= target.y() + this->target->height() + height() + 10)
        return target.y() + this->target->height() + 10;
    vertical = 2;
    return target.y() - height() - 10;
}

// Puts the arrow's tip under or over the widget's centre, to within a pixel. With the centre at
// 250 the left edge is 250 - 16 = 234. With the centre at 1200, a width of 330 and the parent's
// right edge at 1279, 1184 + 330 would stick out, so the arrow moves to the right end and x is
// 1200 - 313 = 887.
int AppTourInfo::calculateX(const QPoint& target)
{
    const QRect bounds = parentWidget() ? parentWidget()->geometry() : QRect();
    horizontal = 1;
    const int centre = target.x() + this->target->width() / 2;
    int x = centre - int(arrowWidth / 2 + arrowInset);
    if (x + width() > bounds.right()) {
        horizontal = 2;
        x = centre - int(width() - arrowInset - arrowWidth / 2);
    }
    return x;
}

void AppTourInfo::updateMargins()
{
    // 6.5 + 12 is cut to 18, so the margin on the arrow's side becomes 28 and the content keeps
    // clear of the arrow.
    const int arrow = int(arrowInset + arrowHeight);
    if (vertical == 1)
        mainLayout->setContentsMargins(contentMargin, contentMargin + arrow, contentMargin, contentMargin);
    else if (vertical == 2)
        mainLayout->setContentsMargins(contentMargin, contentMargin, contentMargin, contentMargin + arrow);
    else
        mainLayout->setContentsMargins(contentMargin, contentMargin, contentMargin, contentMargin);
}

void AppTourInfo::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(borderColor, borderWidth));
    painter.setBrush(fillColor);
    // The pen is centred on the path, so half its width is kept free at the edges or the border
    // would be clipped.
    const double h = borderWidth / 2;
    if (!target) {
        painter.drawRoundedRect(QRectF(h, h, width() - borderWidth, height() - borderWidth), 5, 5);
        return;
    }
    const bool below = vertical != 2;
    // The body is the box without the arrow's 12 pixels. In a callout 150 high it spans 12.5 to
    // 149.5 when below the widget and 0.5 to 137.5 when above.
    const QRectF body = below ? QRectF(h, arrowHeight + h, width() - borderWidth, height() - arrowHeight - borderWidth)
                              : QRectF(h, h, width() - borderWidth, height() - arrowHeight - borderWidth);
    // The inset of 6.5 keeps the arrow's foot beyond the corner curve, which takes up 5; a smaller
    // inset than that would make the outline cross itself.
    const double left = horizontal == 2 ? body.right() - arrowInset - arrowWidth : body.left() + arrowInset;
    const double right = left + arrowWidth;
    const double tip = left + arrowWidth / 2;
    QPainterPath path;
    // Runs from the tip to the arrow's left foot, then down the left side, along the bottom and up
    // the right side to the right foot. The corners are curves with the body's own corner as
    // control point.
    if (below) {
        path.moveTo(tip, h);
        path.lineTo(left, body.top());
        path.lineTo(body.left() + 5, body.top());
        path.quadTo(body.topLeft(), QPointF(body.left(), body.top() + 5));
        path.lineTo(body.left(), body.bottom() - 5);
        path.quadTo(body.bottomLeft(), QPointF(body.left() + 5, body.bottom()));
        path.lineTo(body.right() - 5, body.bottom());
        path.quadTo(body.bottomRight(), QPointF(body.right(), body.bottom() - 5));
        path.lineTo(body.right(), body.top() + 5);
        path.quadTo(body.topRight(), QPointF(body.right() - 5, body.top()));
        path.lineTo(right, body.top());
    } else {
        // The same outline mirrored: from the tip at the bottom up the left side, over the top and
        // down the right.
        path.moveTo(tip, height() - h);
        path.lineTo(left, body.bottom());
        path.lineTo(body.left() + 5, body.bottom());
        path.quadTo(body.bottomLeft(), QPointF(body.left(), body.bottom() - 5));
        path.lineTo(body.left(), body.top() + 5);
        path.quadTo(body.topLeft(), QPointF(body.left() + 5, body.top()));
        path.lineTo(body.right() - 5, body.top());
        path.quadTo(body.topRight(), QPointF(body.right(), body.top() + 5));
        path.lineTo(body.right(), body.bottom() - 5);
        path.quadTo(body.bottomRight(), QPointF(body.right() - 5, body.bottom()));
        path.lineTo(right, body.bottom());
    }
    // Draws the last edge, from the right foot back to the tip.
    path.closeSubpath();
    painter.drawPath(path);
}
