/*
 * Builds one toast of fixed width and works out its height once, in the constructor, from its
 * texts and buttons. The close button, an action button and the timeout all end in the dismissed
 * signal with the toast's id; nothing here hides or deletes the widget. The constructor leaves the
 * countdown stopped, so the toast's creator has to call startTimer. After that the pointer stops
 * it on entering and starts it again on leaving.
 */
#include "platform/desktop/window/ToastWidget.h"

#include "platform/desktop/widgets/AutoWrappingLabel.h"
#include "platform/desktop/widgets/uiutil.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int ToastWidth = 320;
// The toast's width less the layout's side margins: 320 - 15 - 15 = 290. The message is measured
// at this width, so a change of the margins or of ToastWidth has to be made here too.
constexpr int MessageWidth = 290;
constexpr int MaxMessageHeight = 200;

} // namespace

ToastWidget::ToastWidget(const Notification& notification, QWidget* parent)
    : QWidget(parent), id(notification.id), title(notification.title), message(notification.message),
      actions(notification.actions), duration(notification.durationMs)
{
    titleLabel = new QLabel(this);
    messageLabel = new AutoWrappingLabel(this);
    closeButton = new QPushButton(this);
    actionsRow = new QWidget(this);
    timer = new QTimer(this);
    timer->setSingleShot(true);

    setFixedWidth(ToastWidth);
    // A plain QWidget subclass paints the background and border of a style sheet only with this
    // attribute; without it the look set by setTheme would not appear.
    setAttribute(Qt::WA_StyledBackground);
    setObjectName(QStringLiteral("toastWidget"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    titleLabel->setObjectName(QStringLiteral("toastTitle"));
    messageLabel->setObjectName(QStringLiteral("toastMessage"));
    titleLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    messageLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    titleLabel->setTextFormat(Qt::PlainText);
    messageLabel->setTextFormat(Qt::PlainText);
    closeButton->setObjectName(QStringLiteral("toastCloseButton"));
    closeButton->setIcon(QIcon(QStringLiteral(":/icons/close.svg")));
    closeButton->setIconSize(QSize(12, 12));
    closeButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    closeButton->setCursor(Qt::PointingHandCursor);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(15, 12, 15, 12);
    layout->setSpacing(10);
    auto* header = new QHBoxLayout();
    header->setContentsMargins(0, 0, 0, 0);
    titleLabel->setText(title);
    header->addWidget(titleLabel, 0);
    header->addWidget(closeButton, 0);
    layout->addLayout(header, 0);
    messageLabel->setText(message);
    int messageHeight = messageLabel->heightForWidth(MessageWidth);
    if (messageHeight > MaxMessageHeight) {
        // A long text (a change log, a path) scrolls inside a bounded toast instead of running off the window.
        auto* area = new QScrollArea(this);
        area->setObjectName(QStringLiteral("toastMessageArea"));
        area->setFrameShape(QFrame::NoFrame);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Polishing applies the style sheet first, so that the size hints below are those of the
        // styled bar and label.
        area->verticalScrollBar()->ensurePolished();
        messageLabel->ensurePolished();
        // The bar is always shown and takes its width from the text. With a bar 10 wide the label
        // gets 290 - 10 = 280, and its height is measured again because narrower lines wrap
        // sooner.
        const int labelWidth = MessageWidth - area->verticalScrollBar()->sizeHint().width();
        messageLabel->setFixedSize(labelWidth, messageLabel->heightForWidth(labelWidth));
        area->setWidget(messageLabel);
        area->setFixedHeight(MaxMessageHeight);
        messageHeight = MaxMessageHeight;
        layout->addWidget(area, 0);
    } else {
        layout->addWidget(messageLabel, 0);
    }

    auto* actionsLayout = new QHBoxLayout(actionsRow);
    actionsLayout->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < actions.size(); ++i) {
        // Labels come from announcements too: shown as their sender wrote them.
        auto* button = new QPushButton(uiutil::literalButtonText(actions.at(i).label), actionsRow);
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        button->setObjectName(i == 0 ? QStringLiteral("toastActionPrimary") : QStringLiteral("toastActionSecondary"));
        // The index is captured and the action is looked up in the member list on the click. An
        // action without a callback still reports itself and dismisses the toast.
        connect(button, &QPushButton::clicked, this, [this, i] {
            if (actions.at(i).callback)
                actions.at(i).callback();
            emit actionTriggered(id, i);
            emit dismissed(id);
        });
        actionsLayout->addWidget(button);
    }
    actionsRow->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // An empty row stays out of the layout, so it adds neither height nor a gap to the sum below.
    if (actions.isEmpty())
        actionsRow->hide();
    else
        layout->addWidget(actionsRow, 0);

    const QMargins margins = layout->contentsMargins();
    const int headerHeight = std::max(titleLabel->sizeHint().height(), closeButton->sizeHint().height());
    const int actionsHeight = actions.isEmpty() ? 0 : actionsRow->sizeHint().height();
    // One gap lies between header and message, a second before the actions. With a header of 20, a
    // message of 60 and buttons of 30, the toast is 12 + 12 + 20 + 60 + 30 + 20 = 154 high, or 114
    // without actions.
    const int spacing = layout->spacing() * (actions.isEmpty() ? 1 : 2);
    setFixedHeight(margins.top() + margins.bottom() + headerHeight + messageHeight + actionsHeight + spacing);

    connect(timer, &QTimer::timeout, this, [this] { emit dismissed(id); });
    connect(closeButton, &QPushButton::clicked, this, [this] {
        // Stopped first, so that a timeout cannot ask for the same dismissal again.
        timer->stop();
        emit dismissed(id);
    });
}

void ToastWidget::startTimer()
{
    // A duration of 0 or less gives a toast that waits to be dismissed by hand. Each start counts
    // the full duration anew, also after the pointer has left.
    if (duration >= 1)
        timer->start(duration);
}

void ToastWidget::setTheme(QColor color)
{
    setStyleSheet(QStringLiteral("ToastWidget { background-color: #202020; border-left: 2px solid %1; "
                                 "border-radius: 8px; }")
                      .arg(color.name(QColor::HexRgb)));
}

void ToastWidget::enterEvent(QEnterEvent* event)
{
    timer->stop();
    QWidget::enterEvent(event);
}

void ToastWidget::leaveEvent(QEvent* event)
{
    startTimer();
    QWidget::leaveEvent(event);
}
