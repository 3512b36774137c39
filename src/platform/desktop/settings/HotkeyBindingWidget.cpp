/*
 * Lists one row per hotkey action and runs the capture of a new binding. A click on a row marks it
 * as waiting, takes the keyboard focus and blocks controller input; the next key or controller
 * button is then written to ActionHotkeySettings, announced by a signal and shown by refreshing
 * the rows. m_waiting and m_waitingRow change together, and finishRebind is the common way out
 * that resets both and lifts the block.
 */
#include "platform/desktop/settings/HotkeyBindingWidget.h"

#include "input/ActionHotkeySettings.h"
#include "input/InputState.h"
#include "platform/desktop/settings/HotkeyBindingRow.h"
#include "platform/desktop/widgets/uiutil.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QVBoxLayout>

HotkeyBindingWidget::HotkeyBindingWidget(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The loop relies on the action values being consecutive from Play to Fullscreen; an action
    // added outside that range would get no row.
    for (int action = ActionHotkeySettings::Play; action <= ActionHotkeySettings::Fullscreen; ++action) {
        auto* container = new QWidget(this);
        uiutil::setObjectAndAccessibleName(this, container, QStringLiteral("buttonContainer"));
        auto* row = new HotkeyBindingRow(action, this);
        auto* containerLayout = new QVBoxLayout(container);
        containerLayout->setContentsMargins(0, 0, 0, 0);
        containerLayout->setSpacing(0);
        containerLayout->addWidget(row);
        connect(row, &HotkeyBindingRow::rebindKeyboardRequested, this, &HotkeyBindingWidget::handleRebindRequest);
        m_rows.append(row);
        layout->addWidget(container);
    }
    // Lets the widget take focus when handleRebindRequest asks for it.
    setFocusPolicy(Qt::StrongFocus);
}

// A child widget deleted while visible gets no hide event, and the settings window deletes the controls screen on
// every reader change: a block left set would drop every controller input of every later game.
HotkeyBindingWidget::~HotkeyBindingWidget()
{
    if (m_waiting)
        InputState::instance()->setUIInputBlocked(0);
}

void HotkeyBindingWidget::setDeviceIdentifier(const QString& identifier)
{
    if (identifier == m_deviceIdentifier)
        return;
    m_deviceIdentifier = identifier;
    refreshBindings();
}

QString HotkeyBindingWidget::keyToText(int key)
{
    if (key == 0)
        return tr("None");
    return QKeySequence(key).toString(QKeySequence::PortableText);
}

void HotkeyBindingWidget::handleControllerButton(int sdlButton, int keyType, QString deviceIdentifier)
{
    if (!m_waiting || !m_waitingRow)
        return;
    // A chosen device wins over the one that sent the press; the sender's identifier is used only
    // while none is chosen.
    const QString device = m_deviceIdentifier.isEmpty() ? deviceIdentifier : m_deviceIdentifier;
    const auto action = static_cast<ActionHotkeySettings::Action>(m_waitingRow->action());
    ActionHotkeySettings::instance()->setControllerButton(action, device, sdlButton, keyType);
    emit controllerButtonBoundToHotkey(sdlButton, keyType, device);
    refreshBindings();
    finishRebind();
}

void HotkeyBindingWidget::handleKeyPress(QKeyEvent* event)
{
    if (!m_waiting || !m_waitingRow) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Escape ends the wait without a change, so it cannot itself be bound here.
    if (event->key() == Qt::Key_Escape) {
        finishRebind();
        return;
    }
    const auto action = static_cast<ActionHotkeySettings::Action>(m_waitingRow->action());
    ActionHotkeySettings* hotkeys = ActionHotkeySettings::instance();
    // The old text has to be read before setKeyboardKey replaces the binding.
    const QString oldText = keyToText(hotkeys->getKeyboardKey(action, device()));
    const QString newText = keyToText(event->key());
    hotkeys->setKeyboardKey(action, device(), event->key());
    emit keyBindingChanged(oldText, newText);
    refreshBindings();
    finishRebind();
}

void HotkeyBindingWidget::refreshBindings()
{
    for (HotkeyBindingRow* row : std::as_const(m_rows))
        row->updateBinding(m_deviceIdentifier, &HotkeyBindingWidget::keyToText);
}

void HotkeyBindingWidget::handleRebindRequest(HotkeyBindingRow* row)
{
    if (!row)
        return;
    // A second click on the waiting row cancels the wait.
    if (m_waiting && m_waitingRow == row) {
        finishRebind();
        return;
    }
    // When another row was waiting, its binding text is restored first; the block simply stays set
    // for the new row.
    if (m_waiting && m_waitingRow)
        m_waitingRow->updateBinding(m_deviceIdentifier, &HotkeyBindingWidget::keyToText);
    m_waitingRow = row;
    m_waiting = true;
    row->setWaiting(true);
    setFocus();
    InputState::instance()->setUIInputBlocked(1);
}

void HotkeyBindingWidget::showEvent(QShowEvent* event)
{
    refreshBindings();
    QWidget::showEvent(event);
}

void HotkeyBindingWidget::hideEvent(QHideEvent* event)
{
    // A hidden widget can no longer receive the awaited key, so the wait ends and controller input
    // is released.
    if (m_waiting)
        finishRebind();
    QWidget::hideEvent(event);
}

void HotkeyBindingWidget::finishRebind()
{
    m_waiting = false;
    m_waitingRow = nullptr;
    // Also replaces the waiting row's "..." with its binding, whether or not that changed.
    refreshBindings();
    InputState::instance()->setUIInputBlocked(0);
}

QString HotkeyBindingWidget::device() const
{
    return m_deviceIdentifier.isEmpty() ? QStringLiteral("Keyboard") : m_deviceIdentifier;
}
