/*
 * Keeps the rows of one port and device in memory and moves them to and from the settings. A row
 * is put into the waiting state by listen, and answer then writes the new input into it while
 * settling clashes with other rows and hotkeys. Texts reach the store through saveMappings,
 * whereas device choices are written at once by storeDevice. The rebind sequence is a mere index
 * over the same rows.
 */
#include "platform/desktop/settings/ControlsBindings.h"

#include "input/ActionHotkeySettings.h"
#include "input/ControlsSettings.h"
#include "input/InputEventProcessor.h"
#include "services/SettingsStore.h"

#include <QKeySequence>

namespace {

const QString KeyboardDevice = QStringLiteral("Keyboard");

} // namespace

// builtInDevices reads m_readerType, so that member must stay declared before m_activeDevices.
ControlsBindings::ControlsBindings(VidPidPairs::Pid readerType)
    : m_readerType(readerType), m_portCount(ControlsSettings::instance()->getPortCount(readerType)),
      m_lastInputTime(QDateTime::currentDateTime()), m_activeDevices(builtInDevices())
{
}

QList<QPair<QString, int>> ControlsBindings::storedCodes(int port, const QString& device) const
{
    const ControlsSettings* controls = ControlsSettings::instance();
    const QMap<QString, int> codes = controls->getButtonNames(m_readerType, port, device);
    QList<QPair<QString, int>> rows;
    // Walking the control names rather than the map gives the rows the order of the game controls,
    // not the map's alphabetical one. A control without an entry gets no row.
    for (const QString& name : controls->getGameControlNames()) {
        const auto code = codes.constFind(name);
        if (code != codes.cend())
            rows.append({name, code.value()});
    }
    return rows;
}

// A stored code may come from another version or a damaged file: outside the name tables it shows as unbound.
int ControlsBindings::shownCode(const QString& device, int code)
{
    // A keyboard code of -5 becomes 0, while an unknown controller code becomes -1: the two kinds
    // of device mark "unbound" differently, as saveMappings does too.
    if (device == KeyboardDevice)
        return code < 0 ? 0 : code;
    return ControlsSettings::instance()->getControllerKeyNames().contains(code) ? code : -1;
}

void ControlsBindings::setRows(int port, const QString& device, const QList<Row>& rows)
{
    // Port and device are kept with the rows, so saveMappings writes to the place the rows came
    // from even if the selectors have moved on.
    m_port = port;
    m_device = device;
    m_rows = rows;
    m_listening = -1;
}

int ControlsBindings::rowNamed(const QString& name) const
{
    for (int row = 0; row < m_rows.size(); ++row) {
        if (m_rows.at(row).name == name)
            return row;
    }
    return -1;
}

int ControlsBindings::rowShowing(const QString& text) const
{
    // Unbound rows may have an empty text; without this check an empty input would match the first
    // of them.
    if (text.isEmpty())
        return -1;
    for (int row = 0; row < m_rows.size(); ++row) {
        if (row != m_listening && m_rows.at(row).text == text)
            return row;
    }
    return -1;
}

void ControlsBindings::setText(int row, const QString& text)
{
    // Callers pass the result of rowShowing or rowNamed straight in, so a -1 has to be ignored
    // here.
    if (row >= 0 && row < m_rows.size())
        m_rows[row].text = text;
}

void ControlsBindings::saveMappings() const
{
    if (ControlsSettings::isPointerDevice(m_device))
        return;
    const ControlsSettings* controls = ControlsSettings::instance();
    SettingsStore* store = SettingsStore::instance();
    for (const Row& row : m_rows) {
        int value = -1;
        if (m_device == KeyboardDevice) {
            const QKeySequence sequence = QKeySequence::fromString(row.text, QKeySequence::PortableText);
            // Just the first key of the sequence is stored, without its modifiers.
            value = sequence.isEmpty() ? 0 : int(sequence[0].key());
        } else {
            // A text that the code table lacks is stored as -1, which reads back as unbound.
            value = controls->getControllerKeyCodes().value(row.text, -1);
        }
        store->setValue(controls->getButtonSettingsKey(m_readerType, m_port, m_device, row.name), value);
    }
}

void ControlsBindings::listen(int row)
{
    stopListening();
    if (row < 0 || row >= m_rows.size())
        return;
    // Kept for answer, which hands this text to whatever else held the new input.
    m_previousText = m_rows.at(row).text;
    m_listening = row;
}

void ControlsBindings::stopListening()
{
    m_listening = -1;
}

ControlsBindings::Answer ControlsBindings::answer(const QString& text)
{
    Answer answer;
    if (m_listening < 0)
        return answer;
    answer.row = m_listening;
    // This must run while m_listening is still set, as rowShowing skips the waiting row. If the
    // waiting row shows X and another shows Z, the answer Z leaves X on the other row and Z on the
    // waiting one, so the two trade places.
    setText(rowShowing(text), m_previousText);
    answer.hotkeysChanged = m_device == KeyboardDevice ? swapKeyboardHotkey(text) : releaseControllerHotkey(text);
    m_rows[m_listening].text = text;
    m_listening = -1;
    return answer;
}

// Gives the hotkey that used the new key the row's previous key. If either key is missing there is
// nothing to trade, and the hotkey stays as it is.
bool ControlsBindings::swapKeyboardHotkey(const QString& newText) const
{
    if (newText.isEmpty() || m_previousText.isEmpty())
        return false;
    const QKeySequence newKey = QKeySequence::fromString(newText, QKeySequence::NativeText);
    const QKeySequence previousKey = QKeySequence::fromString(m_previousText, QKeySequence::NativeText);
    if (newKey.isEmpty() || previousKey.isEmpty())
        return false;
    ActionHotkeySettings* hotkeys = ActionHotkeySettings::instance();
    const ActionHotkeySettings::Action action = hotkeys->getActionForKey(int(newKey[0].key()), KeyboardDevice);
    if (action == ActionHotkeySettings::None)
        return false;
    hotkeys->setKeyboardKey(action, KeyboardDevice, int(previousKey[0].key()));
    return true;
}

// Unlike the keyboard case, the hotkey loses its button and gets nothing in return. The result is
// true if a button was really taken from it.
bool ControlsBindings::releaseControllerHotkey(const QString& newText) const
{
    const int index = ControlsSettings::instance()->getControllerKeyCodes().value(newText, -1);
    if (index < 0)
        return false;
    ActionHotkeySettings* hotkeys = ActionHotkeySettings::instance();
    const ActionHotkeySettings::Action action =
        hotkeys->getActionForControllerButton(index, InputEventProcessor::ButtonKey, m_device);
    if (action == ActionHotkeySettings::None)
        return false;
    return hotkeys->clearControllerButton(action, m_device).sdlButton >= 0;
}

bool ControlsBindings::takesInput(const QString& name, bool axis, const QDateTime& now)
{
    // A refused axis leaves the time and the name untouched, so the wait counts from the last
    // accepted input: after one at 1000 ms, an axis at 1199 ms is refused and a different one at
    // 1200 ms passes. Buttons skip these tests.
    if (axis && m_listening >= 0 &&
        (!m_rows.at(m_listening).acceptsAxis || name == m_lastAxisName || m_lastInputTime.msecsTo(now) <= 199))
        return false;
    if (axis)
        m_lastAxisName = name;
    m_lastInputTime = now;
    return true;
}

void ControlsBindings::setRebinding(bool rebinding)
{
    m_rebinding = rebinding;
    // One before the first row, since nextRebindRow counts up before it looks. setRows leaves the
    // index alone, so a panel rebuilt in mid-sequence goes on where it was.
    m_rebindIndex = -1;
    m_lastAxisName.clear();
}

int ControlsBindings::nextRebindRow()
{
    ++m_rebindIndex;
    if (m_rebindIndex < 0 || m_rebindIndex >= m_rows.size())
        return -1;
    return m_rebindIndex;
}

QString ControlsBindings::storedDevice(int port) const
{
    return ControlsSettings::instance()->getActiveInputDevice(m_readerType, port);
}

void ControlsBindings::storeDevice(int port, const QString& identifier)
{
    SettingsStore::instance()->setValue(ControlsSettings::instance()->getSettingsKey(m_readerType, port), identifier);
}

QStringList ControlsBindings::builtInDevices() const
{
    QStringList names;
    for (const ControlsSettings::InputDeviceType& type :
         ControlsSettings::instance()->getInputDeviceTypes(m_readerType))
        names.append(type.name);
    return names;
}

void ControlsBindings::setConnectedDevices(const QStringList& identifiers)
{
    // The built-in devices come first, which makes assignFallbackDevice try them before the
    // controllers.
    m_activeDevices = builtInDevices() + identifiers;
}

void ControlsBindings::selectDevice(int port, const QString& identifier)
{
    // Read before anything is stored, as it is what the other port receives. If port 0 has the
    // keyboard and port 1 a controller, choosing that controller for port 0 moves the keyboard to
    // port 1.
    const QString previous = storedDevice(port);
    for (int other = 0; other < m_portCount; ++other) {
        if (other != port && storedDevice(other) == identifier)
            storeDevice(other, previous);
    }
    storeDevice(port, identifier);
}

void ControlsBindings::validateSavedDevices()
{
    const QStringList builtIn = builtInDevices();
    for (int port = 0; port < m_portCount; ++port) {
        const QString device = storedDevice(port);
        bool taken = false;
        // Comparing with earlier ports alone lets the lowest port keep a shared device. Ports are
        // repaired in ascending order, so later ones are compared with the repaired values.
        for (int earlier = 0; earlier < port; ++earlier)
            taken = taken || storedDevice(earlier) == device;
        if (taken || (!builtIn.contains(device) && !m_activeDevices.contains(device)))
            assignFallbackDevice(port);
    }
}

void ControlsBindings::assignFallbackDevice(int port)
{
    const bool onlyBuiltIn = m_activeDevices == builtInDevices();
    const ControlsSettings* controls = ControlsSettings::instance();
    for (const QString& identifier : std::as_const(m_activeDevices)) {
        if (ControlsSettings::isPointerDevice(identifier))
            continue;
        // With no controller connected, the first built-in device that is no pointer is stored
        // even if another port uses it. Otherwise the first device without a port is taken, and if
        // there is none the port keeps its stored value.
        if (onlyBuiltIn || controls->findPortOfInputDevice(m_readerType, identifier) == -1) {
            storeDevice(port, identifier);
            return;
        }
    }
}
