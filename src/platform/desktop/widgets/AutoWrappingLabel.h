#pragma once

#include <QLabel>

// A word-wrapping label whose size hint is the height its text needs at its current width, so that long texts grow
// downwards in layouts instead of widening them.
class AutoWrappingLabel : public QLabel
{
    Q_OBJECT

public:
    explicit AutoWrappingLabel(QWidget* parent = nullptr);
    explicit AutoWrappingLabel(const QString& text, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
};
