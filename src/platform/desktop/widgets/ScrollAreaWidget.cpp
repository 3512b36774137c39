/*
 * Nests a content widget in a scroll area that fills this widget; content is stacked from the top
 * left.
 */
#include "platform/desktop/widgets/ScrollAreaWidget.h"

#include <QScrollArea>
#include <QVBoxLayout>

ScrollAreaWidget::ScrollAreaWidget(QWidget* parent) : QWidget(parent)
{
    m_outerLayout = new QVBoxLayout();
    m_contentLayout = new QVBoxLayout();
    m_scrollArea = new QScrollArea(this);
    m_contentWidget = new QWidget();

    m_contentLayout->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_contentLayout->setContentsMargins(10, 10, 10, 10);
    m_contentWidget->setLayout(m_contentLayout);

    // Lets a stylesheet background show on a plain QWidget.
    m_contentWidget->setAttribute(Qt::WA_StyledBackground);
    m_contentWidget->setObjectName(QStringLiteral("scrollAreaWidget"));

    // Takes ownership of the content widget, which must already have its layout.
    m_scrollArea->setWidget(m_contentWidget);
    // Fits the content to the visible width, as there is no horizontal scroll bar.
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    m_outerLayout->setContentsMargins(0, 0, 0, 0);
    m_outerLayout->addWidget(m_scrollArea);
    setLayout(m_outerLayout);
}
