/*
 * Shows one cheat as a row that starts as two edit fields and turns into a fixed label once
 * confirmed. A single button serves both states: it confirms first and asks for removal
 * afterwards. The row does not delete itself but emits its id, leaving the removal to the owner.
 * The stored description and code are separate from the edit fields, so readers of the row see
 * nothing until it is confirmed.
 */
#include "platform/desktop/settings/CustomCheatInputWidget.h"

#include "platform/desktop/widgets/uiutil.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QSvgRenderer>
#include <QSvgWidget>

CustomCheatInputWidget::CustomCheatInputWidget(int id, QWidget* parent) : QWidget(parent), id(id)
{
    rowLayout = new QHBoxLayout();
    actionButton = new QPushButton(this);
    separator = new QSvgWidget(QStringLiteral(":/icons/vertical-separator-short.svg"), this);
    descriptionLabel = new QLabel(this);
    inputLayout = new QHBoxLayout();
    inputContainer = new QWidget(this);
    descriptionEdit = new QLineEdit(this);
    codeEdit = new QLineEdit(this);
    enabledCheckBox = new QCheckBox(this);
    placeholderColor = QStringLiteral("#8E8E8E");
    removeIcon = QStringLiteral(":/icons/exit-circle.svg");
    confirmIcon = QStringLiteral(":/icons/check-circle.svg");
    separatorSize = QSize(2, 8);
    buttonSize = QSize(12, 12);

    // A subclass of QWidget does not paint a style sheet background on its own; this attribute
    // turns that on.
    setAttribute(Qt::WA_StyledBackground);

    uiutil::setObjectAndAccessibleName(this, descriptionEdit, QStringLiteral("descriptionEdit"));
    uiutil::setObjectAndAccessibleName(this, codeEdit, QStringLiteral("codeEdit"));
    for (QLineEdit* edit : {descriptionEdit, codeEdit}) {
        QPalette palette = edit->palette();
        // A palette holds separate colours for each group, so setting just one would let the
        // placeholder change colour when the window loses focus or the field is disabled.
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            palette.setColor(group, QPalette::PlaceholderText, QColor(placeholderColor));
        edit->setPalette(palette);
    }
    inputLayout->addWidget(descriptionEdit);
    inputLayout->addWidget(codeEdit);
    inputLayout->setContentsMargins(0, 0, 0, 0);
    inputLayout->setSpacing(5);
    inputContainer->setLayout(inputLayout);

    uiutil::setObjectAndAccessibleName(this, actionButton, QStringLiteral("actionButton"));
    uiutil::setObjectAndAccessibleName(this, separator, QStringLiteral("inputDecoration"));
    uiutil::setObjectAndAccessibleName(this, descriptionLabel, QStringLiteral("descriptionLabel"));
    uiutil::setObjectAndAccessibleName(this, enabledCheckBox, QStringLiteral("enabledCheckBox"));

    actionButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    actionButton->setFixedSize(buttonSize);
    actionButton->setIcon(QIcon(confirmIcon));
    actionButton->setIconSize(buttonSize);
    actionButton->setFlat(true);
    actionButton->setCursor(Qt::PointingHandCursor);

    separator->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    separator->setFixedSize(separatorSize);
    separator->renderer()->setAspectRatioMode(Qt::KeepAspectRatio);

    // The label's own text width is ignored, so a long description is cut off instead of widening
    // the row; the stretch of 1 below gives it the free space.
    descriptionLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    descriptionLabel->setWordWrap(false);
    descriptionLabel->hide();

    rowLayout->addWidget(actionButton);
    rowLayout->addWidget(separator);
    rowLayout->addWidget(descriptionLabel, 1);
    rowLayout->addWidget(inputContainer);
    rowLayout->addWidget(enabledCheckBox);
    rowLayout->setContentsMargins(10, 3, 10, 3);
    rowLayout->setSpacing(10);
    setLayout(rowLayout);

    connect(actionButton, &QPushButton::clicked, this, [this] {
        // The flag is read at click time, so one connection covers both states. The id is written
        // with this because the constructor parameter has the same name and is not captured.
        if (confirmed)
            emit onRemoveCheatInput(this->id);
        else
            confirmCheatEntry();
    });
    retranslate();
}

// Reports the tick alone, whether or not the row is confirmed, so callers that need a usable cheat
// also check the code.
bool CustomCheatInputWidget::isCheatEnabled() const
{
    return enabledCheckBox->isChecked();
}

void CustomCheatInputWidget::setCheatEnabled(bool enabled)
{
    enabledCheckBox->setChecked(enabled);
}

void CustomCheatInputWidget::confirmCheatEntry()
{
    // Both fields must hold text, otherwise the row stays editable and nothing is stored. Spaces
    // count as text, since the input is not trimmed.
    if (descriptionEdit->text().isEmpty() || codeEdit->text().isEmpty())
        return;
    description = descriptionEdit->text();
    code = codeEdit->text();
    showConfirmedEntry();
}

// Shows the stored description and does not read the edit fields, so description has to be set
// beforehand, either by confirmCheatEntry or by the setters. Nothing sets confirmed back to false.
void CustomCheatInputWidget::showConfirmedEntry()
{
    confirmed = true;
    inputContainer->hide();
    descriptionLabel->setText(description);
    descriptionLabel->show();
    actionButton->setIcon(QIcon(removeIcon));
}

void CustomCheatInputWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        return;
    }
    QWidget::changeEvent(event);
}

// Touches only the placeholders; the description in the label is the player's own text and is not
// translated.
void CustomCheatInputWidget::retranslate()
{
    descriptionEdit->setPlaceholderText(tr("Description..."));
    codeEdit->setPlaceholderText(tr("Code..."));
}
