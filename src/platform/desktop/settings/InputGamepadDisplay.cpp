/*
 * Turns one fixed table of control names and ids into the element lists of a gamepad picture
 * chosen by the prefix. Each table row yields two entries with the same id, so "a" with id 8
 * becomes "a_selected" and "a_highlighted".
 */
#include "platform/desktop/settings/InputGamepadDisplay.h"

namespace {

struct GamepadControl
{
    const char* name;
    uint controlId;
};

// Libretro joypad ids, and the input layer's pseudo-ids 16 to 19 for the analog stick's directions.
constexpr GamepadControl GamepadControls[] = {
    {"a", 8},     {"b", 0},      {"x", 9},       {"y", 1},     {"l", 10},     {"r", 11},     {"z", 12},
    {"start", 3}, {"select", 2}, {"dup", 4},     {"ddown", 5}, {"dleft", 6},  {"dright", 7}, {"cup", 9},
    {"cleft", 1}, {"cdown", 2},  {"cright", 13}, {"aup", 16},  {"aleft", 17}, {"adown", 18}, {"aright", 19},
};

} // namespace

InputGamepadDisplay::InputGamepadDisplay(const QString& prefix, QWidget* parent)
    : InputDisplayBase(QStringLiteral(":/illustrations/%0.svg").arg(prefix), parent)
{
    // Called here and not in the base constructor, where virtual calls would not yet reach this
    // class's overrides.
    initialize();
}

void InputGamepadDisplay::initialize()
{
    // The lists must be filled first, since load creates items only for entries already in them.
    setupElements();
    load();
}

void InputGamepadDisplay::setupElements()
{
    for (const GamepadControl& control : GamepadControls) {
        const QString name = QString::fromLatin1(control.name);
        m_selectedElements.append({name + QStringLiteral("_selected"), nullptr, control.controlId});
    }
    for (const GamepadControl& control : GamepadControls) {
        const QString name = QString::fromLatin1(control.name);
        m_highlightedElements.append({name + QStringLiteral("_highlighted"), nullptr, control.controlId});
    }
}
