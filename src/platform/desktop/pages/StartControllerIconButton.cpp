/*
 * Provides a flat icon button whose click is wired by the constructor chosen: one shows a widget,
 * the other opens a URL. Both share the same setup, which reads the icon path and tooltip stored
 * by the initializer list.
 */
#include "platform/desktop/pages/StartControllerIconButton.h"

#include "platform/desktop/widgets/uiutil.h"

#include <QDesktopServices>
#include <QGraphicsDropShadowEffect>
#include <QIcon>

StartControllerIconButton::StartControllerIconButton(const QString& iconPath, QWidget* target, QWidget* parent,
                                                     const QString& toolTip)
    : QPushButton(parent), iconPath(iconPath), toolTipText(toolTip)
{
    init();
    // Without a target a click does nothing by itself, and the creator connects its own handler.
    if (target) {
        // Slots run in the order they were connected, so the target is visible before it is
        // raised.
        connect(this, &QPushButton::clicked, target, &QWidget::show);
        connect(this, &QPushButton::clicked, target, &QWidget::raise);
    }
}

StartControllerIconButton::StartControllerIconButton(const QString& iconPath, const QUrl& url, QWidget* parent,
                                                     const QString& toolTip)
    : QPushButton(parent), iconPath(iconPath), toolTipText(toolTip), url(url)
{
    init();
    // The member is read at the time of the click, so an address set later through setUrl is used
    // without connecting again.
    connect(this, &QPushButton::clicked, this, [this] { QDesktopServices::openUrl(this->url); });
}

void StartControllerIconButton::init()
{
    setFlat(true);
    setFocusPolicy(Qt::NoFocus);
    setCheckable(false);
    setCursor(Qt::PointingHandCursor);
    setIcon(QIcon(iconPath));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    setToolTip(toolTipText);
    setGraphicsEffect(uiutil::createDropShadowEffect(this, 5, 5, 50, QColor(0, 0, 0, 100)));
}

// Hover and disabled are darker shades of the same colour: a brightness of 150 becomes 120 and
// 100.
void StartControllerIconButton::setTheme(QColor color)
{
    setStyleSheet(QStringLiteral("StartControllerIconButton { background-color: %1; } "
                                 "StartControllerIconButton:hover { background-color: %2; }"
                                 "StartControllerIconButton:disabled { background-color: %3; }")
                      .arg(color.name(QColor::HexRgb), color.darker(125).name(QColor::HexRgb),
                           color.darker(150).name(QColor::HexRgb)));
}

void StartControllerIconButton::setUrl(QUrl url)
{
    this->url = std::move(url);
}
