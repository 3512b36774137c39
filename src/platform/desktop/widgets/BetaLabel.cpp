/*
 * Shows a small translated tag, set at construction and again on each language change.
 */
#include "platform/desktop/widgets/BetaLabel.h"

#include "platform/desktop/widgets/uiutil.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

BetaLabel::BetaLabel(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    m_label = new QLabel(tr("beta"), this);
    uiutil::setObjectAndAccessibleName(this, m_label, QStringLiteral("betaLabel"));
    m_label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_label->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_label);
    layout->setAlignment(Qt::AlignLeft);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The outer widget takes the full width while the label keeps its own size, so the left
    // alignment has room to act.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void BetaLabel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        return;
    }
    QWidget::changeEvent(event);
}

void BetaLabel::retranslate()
{
    m_label->setText(tr("beta"));
}
