#pragma once

#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QStringList>
#include <QWidget>

// The rows of a controls-bar list in their order: an entry's text, or "---" for a rule.
inline QStringList dropdownRows(QWidget* list)
{
    QStringList texts;
    QLayout* layout = list->findChild<QWidget*>(QStringLiteral("container"))->layout();
    for (int i = 0; i < layout->count(); ++i) {
        QWidget* row = layout->itemAt(i)->widget();
        if (auto* label = qobject_cast<QLabel*>(row))
            texts.append(label->text());
        else if (qobject_cast<QFrame*>(row))
            texts.append(QStringLiteral("---"));
    }
    return texts;
}

// The entry of a list that shows `name`, checked or not.
template <typename Label> Label* dropdownEntry(QWidget* list, const QString& name)
{
    for (auto* label : list->findChildren<Label*>())
        if (label->text().mid(2) == name)
            return label;
    return nullptr;
}
