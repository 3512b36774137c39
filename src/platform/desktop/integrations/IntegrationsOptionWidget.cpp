/*
 * Puts a list of string pairs behind a combo box and converts between the selected row and the
 * value callers exchange with it. The constructor stores the choices in option, fills the box from
 * them in the same order and selects the default. From then on a combo index is also an index into
 * option.values, and both reading and setting the value depend on that match. Callers pass and
 * receive values, not the visible text, which is the first string of a pair.
 */
#include "platform/desktop/integrations/IntegrationsOptionWidget.h"

#include "platform/desktop/widgets/AutoWrappingLabel.h"
#include "platform/desktop/widgets/uiutil.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

IntegrationsOptionWidget::IntegrationsOptionWidget(const QList<QPair<QString, QString>>& values, const QString& key,
                                                   const QString& defaultValue, QWidget* parent)
    : QWidget(parent), option{values, key, defaultValue}, mainLayout(new QVBoxLayout()),
      headerLayout(new QHBoxLayout()), title(new QLabel(this)), comboBox(new QComboBox(this)),
      description(new AutoWrappingLabel(this))
{
    setupLayout();
}

// The second string of the pair, or the first when the second is empty: ("Low", "1") gives "1",
// while ("Low", "") gives "Low".
QString IntegrationsOptionWidget::displayValue(const QPair<QString, QString>& entry)
{
    return entry.second.isEmpty() ? entry.first : entry.second;
}

void IntegrationsOptionWidget::setupLayout()
{
    setAttribute(Qt::WA_StyledBackground);
    uiutil::setObjectAndAccessibleName(this, title, QStringLiteral("optionTitle"));
    uiutil::setObjectAndAccessibleName(this, comboBox, QStringLiteral("optionComboBox"));
    uiutil::setObjectAndAccessibleName(this, description, QStringLiteral("optionDescription"));
    title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    comboBox->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    description->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    populateComboBox();

    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->setSpacing(0);
    headerLayout->addWidget(title);
    headerLayout->addStretch();
    headerLayout->addWidget(comboBox);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setSpacing(10);
    mainLayout->addLayout(headerLayout);
    mainLayout->addWidget(description);
    // Both layouts were created without a parent. addLayout gave headerLayout to mainLayout, and
    // this call gives mainLayout to the widget, which then owns them.
    setLayout(mainLayout);
}

void IntegrationsOptionWidget::populateComboBox()
{
    // Items left from an earlier call would shift the combo indexes away from option.values.
    comboBox->clear();
    for (const auto& entry : qAsConst(option.values))
        comboBox->addItem(entry.first, displayValue(entry));
    setCurrentValue(option.defaultValue);
}

void IntegrationsOptionWidget::setTitle(const QString& text)
{
    title->setText(text);
}

void IntegrationsOptionWidget::setDescription(const QString& text)
{
    description->setText(text);
}

// Selects the first entry whose value equals the argument exactly, case included. Without a match
// the present selection stays.
void IntegrationsOptionWidget::setCurrentValue(const QString& value)
{
    for (int index = 0; index < option.values.size(); ++index) {
        if (displayValue(option.values.at(index)) == value) {
            comboBox->setCurrentIndex(index);
            return;
        }
    }
}

QString IntegrationsOptionWidget::currentValue() const
{
    // The index is -1 when nothing is selected, for instance with an empty list.
    const int index = comboBox->currentIndex();
    if (index >= 0 && index < option.values.size())
        return displayValue(option.values.at(index));
    return option.defaultValue;
}

void IntegrationsOptionWidget::restoreDefault()
{
    setCurrentValue(option.defaultValue);
}
