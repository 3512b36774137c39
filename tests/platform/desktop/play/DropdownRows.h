#pragma once

#include "platform/desktop/play/SavestateDropdownLabel.h"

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

// The shader list as the user sees it: `names` with `checked` marked, then the rule and the install entry.
inline QStringList shaderListRows(const QStringList& names, const QString& checked)
{
    QStringList rows;
    for (const QString& name : names)
        rows.append((name == checked ? QStringLiteral("\u2713 ") : QStringLiteral("  ")) + name);
    return rows << QStringLiteral("---") << QStringLiteral("  Install shaders...");
}

inline SavestateDropdownLabel* savestateSlotEntry(QWidget* list, int slot)
{
    for (auto* label : list->findChildren<SavestateDropdownLabel*>(QStringLiteral("slotLabel")))
        if (label->getSlot() == slot)
            return label;
    return nullptr;
}

// The built-in presets in the list's order, and what the tests' shaders folder offers: crt/royale.glslp,
// my-shader.glsl, kawase/blur-long-name.glslp, handheld/lcd/dot.glslp and Shaders/c.glsl.
const QStringList BuiltIn{"Black & White TV",   "Game Boy\u00AE Advance LCD",
                          "Game Boy\u00AE LCD", "Home CRT",
                          "No Pixels",          "Old VHS\u00AE",
                          "S-Video Cable",      "Stock"};
const QStringList UserNames{"Crt / Royale (P)", "Handheld / Lcd / ...", "Kawase / Blur Lon...", "My Shader",
                            "Shaders / C"};
