#include "platform/desktop/widgets/ElidingButton.h"

#include "platform/desktop/widgets/uiutil.h"

#include <QEvent>
#include <QStyleOptionButton>
#include <QTextDocument>

#include <algorithm>

ElidingButton::ElidingButton(const QString& text, QWidget* parent) : QPushButton(parent)
{
    setSizePolicy(QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed, QSizePolicy::PushButton));
    setText(text);
}

void ElidingButton::setText(const QString& text)
{
    m_fullText = text;
    // A screen reader reads the whole label, whatever width is left to show it.
    setAccessibleName(text);
    updateGeometry();
    elide();
}

QSize ElidingButton::sizeFor(const QString& text) const
{
    ensurePolished();
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text = uiutil::literalButtonText(text);
    const QSize contents = fontMetrics().size(Qt::TextShowMnemonic, option.text);
    option.rect.setSize(contents);
    return style()->sizeFromContents(QStyle::CT_PushButton, &option, contents, this);
}

QSize ElidingButton::sizeHint() const
{
    return sizeFor(m_fullText);
}

QSize ElidingButton::minimumSizeHint() const
{
    const QSize whole = sizeFor(m_fullText);
    return QSize(std::min(sizeFor(QString(QChar(0x2026))).width(), whole.width()), whole.height());
}

void ElidingButton::elide()
{
    QString shown = m_fullText;
    // Measured only once polished: polishing before the owner names the button would miss its style sheet's rules.
    if (testAttribute(Qt::WA_WState_Polished) && width() < sizeHint().width()) {
        QStyleOptionButton option;
        initStyleOption(&option);
        const int room = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).width();
        // Qt's elision steps back over whole grapheme clusters: a joined emoji, a flag or an accent is never split.
        shown = fontMetrics().elidedText(m_fullText, Qt::ElideRight, room);
    }
    // Rich text, so that a label that looks like markup shows as written there too.
    setToolTip(shown == m_fullText ? QString() : Qt::convertFromPlainText(m_fullText, Qt::WhiteSpaceNormal));
    m_shownText = shown;
    const QString literal = uiutil::literalButtonText(shown);
    if (QPushButton::text() != literal)
        QPushButton::setText(literal);
}

void ElidingButton::resizeEvent(QResizeEvent* event)
{
    QPushButton::resizeEvent(event);
    elide();
}

void ElidingButton::changeEvent(QEvent* event)
{
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        updateGeometry();
        elide();
    }
}
