/*
 * Draws a flat, checkable button whose icon and text are placed by hand instead of by the style.
 * When both are there, paintEvent() lets the style draw the bare button, then drawIconAndText()
 * adds the icon, the text and, while checked, the indicator bar. With one of them missing, the
 * style draws the whole button and no bar appears. sizeHint() widens the button by the same gap
 * the painting uses.
 */
#include "platform/desktop/settings/SettingsWindowSelectorButton.h"

#include "platform/desktop/widgets/uiutil.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

constexpr int IconTextGap = 15;
constexpr int IndicatorWidth = 3;
constexpr int IndicatorHeight = 11;

} // namespace

SettingsWindowSelectorButton::SettingsWindowSelectorButton(const QString& name, const QString& text, QWidget* parent)
    : QPushButton(text, parent), m_name(name)
{
    setFlat(true);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setIcon(QIcon(QStringLiteral(":/icons/%0.svg").arg(name)));
    setIconSize(QSize(20, 20));
    // Upper-cases the first letter for the accessible name, so "general" gives
    // "settingsTabGeneral"; the check keeps an empty name from being indexed.
    QString key = name;
    if (!key.isEmpty())
        key[0] = key.at(0).toUpper();
    uiutil::setAccessibleName(this, this, QStringLiteral("settingsTab%1").arg(key));
}

bool SettingsWindowSelectorButton::hasIconAndText() const
{
    return !icon().isNull() && !text().isEmpty();
}

QSize SettingsWindowSelectorButton::sizeHint() const
{
    QSize size = QPushButton::sizeHint();
    if (hasIconAndText())
        size.rwidth() += IconTextGap;
    return size;
}

QSize SettingsWindowSelectorButton::minimumSizeHint() const
{
    // QPushButton takes its minimum width from sizeHint(), which already holds the gap.
    return QPushButton::minimumSizeHint();
}

void SettingsWindowSelectorButton::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    if (option.icon.isNull() || option.text.isEmpty()) {
        painter.drawControl(QStyle::CE_PushButton, option);
        return;
    }
    const QIcon icon = option.icon;
    const QString text = option.text;
    // Emptied before the style draws, or icon and text would appear twice.
    option.icon = QIcon();
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    drawIconAndText(painter, option, icon, text);
}

void SettingsWindowSelectorButton::drawIconAndText(QStylePainter& painter, const QStyleOptionButton& option,
                                                   const QIcon& icon, const QString& text)
{
    const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    QRect iconRect = contents;
    iconRect.setWidth(option.iconSize.width());
    const QPixmap pixmap =
        icon.pixmap(option.iconSize, devicePixelRatio(), isEnabled() ? QIcon::Normal : QIcon::Disabled,
                    isChecked() ? QIcon::On : QIcon::Off);
    style()->drawItemPixmap(&painter, iconRect, Qt::AlignCenter, pixmap);

    QRect textRect = contents;
    // right() is the last column inside the icon: with contents from 0 and a 20 px icon it is 19,
    // so the text starts at 34.
    textRect.setLeft(iconRect.right() + IconTextGap);
    style()->drawItemText(&painter, textRect, Qt::AlignLeft | Qt::AlignVCenter, option.palette, isEnabled(), text);

    if (isChecked())
        drawCheckedIndicator(painter, contents);
}

void SettingsWindowSelectorButton::drawCheckedIndicator(QStylePainter& painter, const QRect& contents)
{
    // Centred by integer division: in contents 40 px high the bar starts (40 - 11) / 2 = 14 px
    // below the top.
    const QRectF bar(contents.right() - IndicatorWidth, contents.top() + (contents.height() - IndicatorHeight) / 2,
                     IndicatorWidth, IndicatorHeight);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(bar, 2, 2, Qt::AbsoluteSize);
    painter.restore();
}
