/*
 * Assembles and folds the panel that cheat subclasses fill. The constructor merely creates the
 * widgets and layouts; setupAccordion nests them, wires the drop-down button and ends in the
 * subclass's retranslate. The collapsed flag drives both the chevron and the visibility of the
 * content, while emulationRunning decides whether a switched check box is reported through
 * onCheatStateChanged.
 */
#include "platform/desktop/settings/CheatCodesWidget.h"

#include "platform/desktop/widgets/BetaLabel.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CheatCodesWidget::CheatCodesWidget(QWidget* parent)
    : QWidget(parent), headerLayout(new QHBoxLayout()), headerWidget(new QWidget(this)), title(new QLabel(this)),
      dropDownButton(new QPushButton(this)), titleRowWidget(new QWidget(this)), titleRowLayout(new QHBoxLayout()),
      contentLayout(new QVBoxLayout()), decoration(new QWidget(this)), contentWidget(new QWidget(this)),
      outerLayout(new QVBoxLayout())
{
}

QString CheatCodesWidget::expandedIcon()
{
    return QStringLiteral(":/icons/chevron-up.svg");
}

QString CheatCodesWidget::collapsedIcon()
{
    return QStringLiteral(":/icons/chevron-down.svg");
}

void CheatCodesWidget::setTitle(const QString& text)
{
    title->setText(text);
}

// Cannot be called from this class's own constructor, since it ends in the pure virtual
// retranslate; a subclass constructor is the earliest place. The layouts have no owner until this
// method installs them on their widgets.
void CheatCodesWidget::setupAccordion(bool withBetaTag)
{
    // Without this attribute a plain QWidget subclass does not paint the background its style
    // sheet sets.
    setAttribute(Qt::WA_StyledBackground);

    title->setObjectName(QStringLiteral("title"));
    titleRowWidget->setObjectName(QStringLiteral("descriptionWidget"));
    title->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    titleRowWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    titleRowLayout->addWidget(title, 0, Qt::AlignLeft);
    if (withBetaTag) {
        auto* betaLabel = new BetaLabel(this);
        betaLabel->setObjectName(QStringLiteral("betaLabel"));
        // The stretch of 1 gives the tag the spare width, and the left alignment keeps it right
        // beside the title.
        titleRowLayout->addWidget(betaLabel, 1, Qt::AlignLeft);
    }
    titleRowLayout->setSpacing(0);
    titleRowLayout->setContentsMargins(0, 0, 0, 0);
    titleRowWidget->setLayout(titleRowLayout);

    dropDownButton->setObjectName(QStringLiteral("dropDownButton"));
    headerWidget->setObjectName(QStringLiteral("accordionHeaderWidget"));
    dropDownButton->setFlat(true);
    dropDownButton->setIcon(QIcon(collapsed ? collapsedIcon() : expandedIcon()));
    dropDownButton->setIconSize(QSize(7, 7));
    dropDownButton->setCursor(Qt::PointingHandCursor);
    headerLayout->addWidget(titleRowWidget);
    headerLayout->addWidget(dropDownButton);
    headerWidget->setLayout(headerLayout);

    contentWidget->setObjectName(QStringLiteral("accordionContentWidget"));
    decoration->setObjectName(QStringLiteral("accordionDecoration"));
    // The decoration goes in first, so that widgets appended to contentLayout afterwards sit below
    // it.
    contentLayout->addWidget(decoration);
    contentLayout->setContentsMargins(10, 0, 10, 10);
    contentLayout->setSpacing(10);
    contentWidget->setLayout(contentLayout);

    outerLayout->addWidget(headerWidget);
    outerLayout->addWidget(contentWidget);
    outerLayout->setContentsMargins(0, 0, 0, 0);
    outerLayout->setSpacing(0);
    // The fixed vertical policy ties the height to the size hint, so the panel shrinks to its
    // header once the content is hidden.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setLayout(outerLayout);

    connect(dropDownButton, &QPushButton::clicked, this, &CheatCodesWidget::toggleDescriptionWidget);
    retranslate();
}

void CheatCodesWidget::connectCheckBox(QCheckBox* checkBox)
{
    connect(checkBox, &QCheckBox::stateChanged, this,
            [this](int state) { checkBoxStateChanged(static_cast<Qt::CheckState>(state)); });
}

void CheatCodesWidget::toggleDescriptionWidget()
{
    // The flag flips first because both lines below read it: the first click turns false into
    // true, shows the down chevron and hides the content.
    collapsed = !collapsed;
    dropDownButton->setIcon(QIcon(collapsed ? collapsedIcon() : expandedIcon()));
    contentWidget->setVisible(!collapsed);
}

void CheatCodesWidget::checkBoxStateChanged(Qt::CheckState state)
{
    Q_UNUSED(state);
    if (emulationRunning)
        emit onCheatStateChanged();
}

void CheatCodesWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        return;
    }
    QWidget::changeEvent(event);
}
