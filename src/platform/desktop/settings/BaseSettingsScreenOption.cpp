/*
 * Arranges a title, an optional badge and a value selector in a header line, with the description
 * below. The texts start empty and are set by the caller, who reaches the selector through
 * getValueSelector or just reads its index.
 */
#include "platform/desktop/settings/BaseSettingsScreenOption.h"

#include "platform/desktop/settings/SettingsWindowComboBox.h"
#include "platform/desktop/widgets/AutoWrappingLabel.h"
#include "platform/desktop/widgets/BetaLabel.h"
#include "platform/desktop/widgets/uiutil.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

BaseSettingsScreenOption::BaseSettingsScreenOption(QWidget* parent, const bool& beta)
    : QWidget(parent), header(new QWidget(this)), mainLayout(new QVBoxLayout()), headerLayout(new QHBoxLayout()),
      title(new QLabel(this)), description(new AutoWrappingLabel(this)),
      valueSelector(new SettingsWindowComboBox(this)), beta(beta)
{
    setAttribute(Qt::WA_StyledBackground);
    uiutil::setObjectAndAccessibleName(this, title, QStringLiteral("optionTitleLabel"));
    uiutil::setObjectAndAccessibleName(this, description, QStringLiteral("optionDescriptionLabel"));
    // The expanding title takes the spare width and so pushes the selector to the right end of the
    // header.
    title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    description->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    headerLayout->addWidget(title);
    // The badge must go in here, between the two other calls, because the header shows its widgets
    // in the order they are added.
    if (beta)
        addBetaLabel();
    headerLayout->addWidget(valueSelector);
    headerLayout->setSpacing(0);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    header->setLayout(headerLayout);

    mainLayout->addWidget(header);
    mainLayout->addWidget(description);
    mainLayout->setSpacing(10);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    setLayout(mainLayout);
}

void BaseSettingsScreenOption::addBetaLabel()
{
    // Undoes the expanding policy set in the constructor, so that the badge sits right beside the
    // title. The stretch of 1 gives the spare width to the badge's cell instead, which keeps the
    // selector at the right.
    title->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    headerLayout->addWidget(new BetaLabel(this), 1, Qt::AlignLeft);
}

void BaseSettingsScreenOption::setTitle(const QString& text)
{
    title->setText(text);
}

void BaseSettingsScreenOption::setDescription(const QString& text)
{
    description->setText(text);
}

int BaseSettingsScreenOption::currentIndex() const
{
    return valueSelector->currentIndex();
}

QString BaseSettingsScreenOption::capitalizeFirstLetter(const QString& text)
{
    // Keeps at(0) from reading an empty string; texts of up to one character come back unchanged.
    // From there on "fast forward" becomes "Fast forward", with the other letters left alone.
    if (text.size() <= 1)
        return text;
    QString result = text;
    result[0] = result.at(0).toUpper();
    return result;
}
