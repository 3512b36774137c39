#pragma once

#include <QWidget>

class QScrollArea;
class QVBoxLayout;

// A vertical scroll container for long screens: content goes into contentLayout(); it never scrolls sideways.
class ScrollAreaWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ScrollAreaWidget(QWidget* parent = nullptr);

    QVBoxLayout* outerLayout() const { return m_outerLayout; }
    QVBoxLayout* contentLayout() const { return m_contentLayout; }
    QScrollArea* scrollArea() const { return m_scrollArea; }
    QWidget* contentWidget() const { return m_contentWidget; }

private:
    QVBoxLayout* m_outerLayout = nullptr;
    QVBoxLayout* m_contentLayout = nullptr;
    QScrollArea* m_scrollArea = nullptr;
    QWidget* m_contentWidget = nullptr;
};
