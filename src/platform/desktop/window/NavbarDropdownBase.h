#pragma once

#include <QMargins>
#include <QRectF>
#include <QWidget>

#include <cstdint>

class ShadowOpacityEffect;

// A floating panel under the top bar with a pointer arrow on its top edge. It fades in when shown, fades out when
// dismissed, and closes on a press anywhere outside it: it filters every event of the application for that.
class NavbarDropdownBase : public QWidget
{
    Q_OBJECT

public:
    NavbarDropdownBase(uint8_t arrowSide, double arrowOffset, QWidget* parent = nullptr);
    ~NavbarDropdownBase() override;

    virtual void hideDropdown();
    QMargins panelMargins() const;

protected:
    virtual void paintContent(QPainter* painter, const QRectF& body);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    static QWidget* widgetUnderPress(QObject* receiver, const QPoint& global);

    uint8_t arrowSide = 0;
    double arrowOffset = 0.0;
    const double arrowHeight = 12.0;
    const double arrowWidth = 20.0;
    const double borderWidth = 1.0;
    const double cornerRadius = 5.0;
    int contentMargin = 5;
    ShadowOpacityEffect* fadeEffect = nullptr;
};
