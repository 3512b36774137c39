/*
 * Builds a small fixed window with an animation above three centred texts. The constructor leaves
 * it hidden, so the caller has to show it. All visible text is set in retranslate(), which runs
 * once at the end of construction and again on each language change.
 */
#include "platform/desktop/window/SearchWindow.h"

#include "platform/desktop/widgets/SvgAnimationWidget.h"
#include "platform/desktop/widgets/supportlinks.h"
#include "platform/desktop/widgets/uiutil.h"

#include <QEvent>
#include <QLabel>
#include <QSvgRenderer>
#include <QSvgWidget>
#include <QVBoxLayout>

SearchWindow::SearchWindow(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("searchWindow"));
    m_centralWidget = new QWidget(this);
    m_layout = new QVBoxLayout();
    m_searching = new QLabel(m_centralWidget);
    m_description = new QLabel(m_centralWidget);
    m_support = new QLabel(m_centralWidget);
    m_animation = new SvgAnimationWidget(QStringLiteral(":/animations/puff.svg"), m_centralWidget);

    setAttribute(Qt::WA_StyledBackground);
    // The window must be created with new, and a plain pointer to it is left dangling once it
    // closes.
    setAttribute(Qt::WA_DeleteOnClose);
    // CustomizeWindowHint turns off the default title bar controls; only the title and the close
    // button are asked for again.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(375, 500);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(32, 32, 32));
    setPalette(background);
    // Makes the window fill itself with the palette colour set above.
    setAutoFillBackground(true);

    m_animation->renderer()->setViewBox(QRect(0, 0, 60, 150));
    // Scales the 60 by 150 view box without distortion: at the minimum height of 100 the picture
    // is 40 wide.
    m_animation->renderer()->setAspectRatioMode(Qt::KeepAspectRatio);
    m_animation->setMinimumHeight(100);

    uiutil::setObjectAndAccessibleName(this, m_searching, QStringLiteral("searching"));
    uiutil::setObjectAndAccessibleName(this, m_description, QStringLiteral("description"));
    uiutil::setObjectAndAccessibleName(this, m_support, QStringLiteral("support"));
    for (QLabel* label : {m_searching, m_description, m_support}) {
        label->setAlignment(Qt::AlignCenter);
    }
    m_support->setTextFormat(Qt::RichText);
    // Without this a click on the anchor only emits linkActivated() and opens nothing.
    m_support->setOpenExternalLinks(true);

    m_layout->setContentsMargins(20, 20, 20, 20);
    m_layout->setSpacing(0);
    m_layout->addWidget(m_animation, 0);
    m_layout->addWidget(m_searching, 0);
    m_layout->addWidget(m_description, 0);
    m_layout->addWidget(m_support, 0);
    m_layout->setAlignment(Qt::AlignCenter);
    m_centralWidget->setLayout(m_layout);
    setCentralWidget(m_centralWidget);

    hide();
    retranslate();
}

void SearchWindow::retranslate()
{
    m_searching->setText(tr("Searching..."));
    m_description->setText(tr("Looking for your Tessik device.\nPlease make sure it's connected."));
    m_support->setText(supportlinks::supportAnchor(tr("Not working?")));
}

void SearchWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        return;
    }
    QWidget::changeEvent(event);
}
