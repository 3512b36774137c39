/*
 * Sets up the box for the stylesheet and gives message boxes a picture drawn from SVG resources at
 * 48 by 48 pixels.
 */
#include "platform/desktop/widgets/CustomMessageBox.h"

#include "platform/desktop/widgets/uiutil.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

CustomMessageBox::CustomMessageBox(QWidget* parent) : QMessageBox(parent)
{
    uiutil::setObjectAndAccessibleName(this, this, QStringLiteral("CustomMessageBox"));
    setAttribute(Qt::WA_StyledBackground);
}

void CustomMessageBox::setIconType(QMessageBox* box, QMessageBox::Icon icon)
{
    // Any icon other than Critical, Information included, gets the warning picture.
    const QString path =
        icon == QMessageBox::Critical ? QStringLiteral(":/icons/error.svg") : QStringLiteral(":/icons/warning.svg");
    QSvgRenderer renderer(path);
    QPixmap pixmap(48, 48);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(pixmap.rect()));
    // Painting has to end before the pixmap is handed to the box.
    painter.end();
    box->setIconPixmap(pixmap);
}
