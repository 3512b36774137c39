#include "platform/desktop/play/SavestateDropdownLabel.h"

#include "emulation/SavestateManager.h"

#include <QCursor>
#include <QEnterEvent>
#include <QFileInfo>
#include <QHideEvent>
#include <QToolTip>
#include <QUrl>

SavestateDropdownLabel::SavestateDropdownLabel(QWidget* parent) : ClickableLabel(parent)
{
    setAutoFillBackground(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    hoverTimer.setSingleShot(true);
    connect(&hoverTimer, &QTimer::timeout, this, &SavestateDropdownLabel::showPreview);
}

void SavestateDropdownLabel::setSlot(int value)
{
    slot = value;
}

void SavestateDropdownLabel::setActive(bool value)
{
    active = value;
    updateStyle();
}

void SavestateDropdownLabel::setDestructive(bool value)
{
    destructive = value;
    updateStyle();
}

void SavestateDropdownLabel::setDisabledState(bool disabled)
{
    disabledState = disabled;
    setEnabled(!disabled);
    setCursor(disabled ? Qt::ArrowCursor : Qt::PointingHandCursor);
    updateStyle();
}

void SavestateDropdownLabel::updateStyle()
{
    if (disabledState)
        setStyleSheet(QStringLiteral("color: #555; background-color: transparent;"));
    else if (active)
        setStyleSheet(QStringLiteral("color: #50C878; font-weight: 600; background-color: transparent;"));
    else if (destructive)
        setStyleSheet(QStringLiteral("color: #999; background-color: transparent;"));
    else
        setStyleSheet(QStringLiteral("color: #bbb; background-color: transparent;"));
}

QString SavestateDropdownLabel::previewHtml(const QString& path)
{
    // The path holds the core's library name, which must not become markup. Qt's rich text reads attribute values
    // without decoding entities, so the characters that could end the quoted value are percent-encoded instead:
    // the address still names the same file.
    QString address = QString::fromLatin1(QUrl::fromLocalFile(path).toEncoded());
    address.replace(QLatin1Char('\''), QStringLiteral("%27")).replace(QLatin1Char('&'), QStringLiteral("%26"));
    return QStringLiteral("<img src='%1' width='%2' style='display:block;'>").arg(address).arg(PreviewWidth);
}

void SavestateDropdownLabel::enterEvent(QEnterEvent* event)
{
    ClickableLabel::enterEvent(event);
    if (disabledState)
        return;
    if (destructive)
        setStyleSheet(QStringLiteral("color: #ff6b6b; background-color: rgba(255, 107, 107, 0.15);"));
    else if (!active)
        setStyleSheet(QStringLiteral("color: #ffffff; background-color: rgba(255, 255, 255, 0.2);"));
    if (slot >= 0)
        hoverTimer.start(PreviewDelayMs);
}

void SavestateDropdownLabel::leaveEvent(QEvent* event)
{
    ClickableLabel::leaveEvent(event);
    hoverTimer.stop();
    QToolTip::hideText();
    updateStyle();
}

void SavestateDropdownLabel::hideEvent(QHideEvent* event)
{
    ClickableLabel::hideEvent(event);
    hoverTimer.stop();
    QToolTip::hideText();
}

void SavestateDropdownLabel::showPreview()
{
    if (slot < 0 || !isVisible())
        return;
    const QString path = SavestateManager::instance()->getThumbnailPath(slot);
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    QToolTip::showText(QCursor::pos(), previewHtml(path), this);
}
