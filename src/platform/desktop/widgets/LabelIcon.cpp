/*
 * Lays out an SVG icon and a text in one centred row without outer margins. The side of the icon
 * is fixed at construction, while the text can change later.
 */
#include "platform/desktop/widgets/LabelIcon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSvgRenderer>
#include <QSvgWidget>

LabelIcon::LabelIcon(const QString& iconPath, QSize iconSize, QWidget* parent, const QString& text, bool iconAfterText)
    : QWidget(parent)
{
    m_layout = new QHBoxLayout(this);
    m_label = new QLabel(text, this);
    auto* icon = new QSvgWidget(iconPath, this);
    icon->setFixedSize(iconSize);
    // Without this, a picture whose proportions differ from iconSize would be stretched to fill
    // it.
    icon->renderer()->setAspectRatioMode(Qt::KeepAspectRatio);
    // The order of adding to the layout is the order on screen.
    if (iconAfterText) {
        m_layout->addWidget(m_label, 0);
        m_layout->addWidget(icon, 0);
    } else {
        m_layout->addWidget(icon, 0);
        m_layout->addWidget(m_label, 0);
    }
    m_layout->setAlignment(Qt::AlignCenter);
    m_layout->setSpacing(5);
    m_layout->setContentsMargins(0, 0, 0, 0);
}

void LabelIcon::setText(const QString& text)
{
    m_label->setText(text);
}

void LabelIcon::setLabelMinimumWidth(int width)
{
    m_label->setMinimumWidth(width);
}
