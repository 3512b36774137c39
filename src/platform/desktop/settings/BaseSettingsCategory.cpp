/*
 * Stacks a title, a description and a decoration in one column aligned to the top left. The texts
 * start empty and come in through the setters, while derived classes can append to mainLayout
 * below the decoration.
 */
#include "platform/desktop/settings/BaseSettingsCategory.h"

#include "platform/desktop/widgets/AutoWrappingLabel.h"
#include "platform/desktop/widgets/uiutil.h"

#include <QLabel>
#include <QVBoxLayout>

BaseSettingsCategory::BaseSettingsCategory(QWidget* parent)
    : QWidget(parent), mainLayout(new QVBoxLayout()), title(new QLabel(this)), description(new AutoWrappingLabel(this)),
      decoration(new QWidget(this))
{
    // Without this attribute a QWidget subclass does not paint a background given by a style
    // sheet.
    setAttribute(Qt::WA_StyledBackground);
    uiutil::setObjectAndAccessibleName(this, title, QStringLiteral("categoryTitle"));
    uiutil::setObjectAndAccessibleName(this, description, QStringLiteral("categoryDescription"));
    uiutil::setObjectAndAccessibleName(this, decoration, QStringLiteral("categoryDecoration"));
    // Both texts take the full width, but their height stays at the size hint, so spare height
    // does not stretch them.
    title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    description->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    mainLayout->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setSpacing(10);
    mainLayout->addWidget(title);
    mainLayout->addWidget(description);
    mainLayout->addWidget(decoration);
    setLayout(mainLayout);
}

void BaseSettingsCategory::setTitle(const QString& text)
{
    title->setText(text);
}

void BaseSettingsCategory::setDescription(const QString& text)
{
    description->setText(text);
}
