#pragma once

#include <QByteArray>
#include <QColor>
#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QUrl>
#include <QWidget>

class QGraphicsDropShadowEffect;

namespace uiutil {

// The accessible name is "<owner's run-time class>::<name>": read through the meta-object at the moment of the call,
// so inside a base-class constructor it names the base class.
template <typename Owner> void setAccessibleName(Owner* owner, QWidget* widget, const QString& name)
{
    const QString className = QString::fromLatin1(owner->metaObject()->className());
    widget->setAccessibleName(className + QStringLiteral("::") + name);
}

template <typename Owner> void setObjectAndAccessibleName(Owner* owner, QWidget* widget, const QString& name)
{
    const QString className = QString::fromLatin1(owner->metaObject()->className());
    widget->setObjectName(name);
    widget->setAccessibleName(className + QStringLiteral("::") + name);
}

void centerInRect(QWidget* widget, QPoint topLeft, QSize size);
void centerOnActiveWindow(QWidget* widget);
void centerOnWidget(QWidget* widget, QWidget* reference);
void centerOnWidgetGlobal(QWidget* widget, QWidget* reference);
void centerOnScreen(QWidget* widget);
bool isOutsideAvailableGeometry(QWidget* widget);
void closeAllMessageBoxes();
QGraphicsDropShadowEffect* createDropShadowEffect(QObject* parent, int xOffset, int yOffset, int blurRadius,
                                                  const QColor& color);
// What to give a button so that it shows `text` as written: a button reads "&" as the marker of a keyboard shortcut,
// "&&" as one "&".
QString literalButtonText(const QString& text);
// A plain widget (sibling of `inner`) holding it in a row without margins or spacing; fixedWidth > 0 fixes its width.
QWidget* wrapInRow(QWidget* inner, int fixedWidth = 0);
// Icon bytes from a web service, at most MaxIconBytes, decoded and scaled into side x side keeping the aspect ratio;
// null when they are larger or do not decode.
constexpr int MaxIconBytes = 256 * 1024;
QPixmap decodeIcon(const QByteArray& bytes, int side);
// Opens a web page in the user's browser when the web service policy permits its address; false, with one warning,
// otherwise.
bool openWebPage(const QUrl& url);

} // namespace uiutil
