/*
 * Attaches a virtual joystick to SDL2 and drives it through the pad's own open handle, so that SDL
 * users see it as an ordinary device. Button, axis and hat values go in through the set methods
 * and can be read back through the applied methods once SDL has taken them over. A failed attach
 * or open leaves the handle null, as detaching does. Rumble runs the other way, from SDL into a
 * static callback, and a mutex guards what that callback shares with the test.
 */
#include "support/input/VirtualPad.h"

#include <SDL.h>

#include <QMutexLocker>

namespace {

// SDL's device indexes shift as joysticks come and go while instance ids stay, so the index is
// searched afresh when needed; -1 means the device is gone.
int deviceIndexOf(SDL_JoystickID id)
{
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        if (SDL_JoystickGetDeviceInstanceID(index) == id) {
            return index;
        }
    }
    return -1;
}

} // namespace

VirtualPad::VirtualPad(Kind kind, const QByteArray& name, int buttons, int axes, uint16_t vendor, uint16_t product)
    : m_name(name)
{
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = kind == Gamepad ? SDL_JOYSTICK_TYPE_GAMECONTROLLER : SDL_JOYSTICK_TYPE_UNKNOWN;
    desc.naxes = static_cast<Uint16>(kind == Gamepad ? 6 : axes);
    desc.nbuttons = static_cast<Uint16>(kind == Gamepad ? 15 : buttons);
    desc.nhats = kind == Gamepad ? 0 : 1;
    desc.vendor_id = vendor;
    desc.product_id = product;
    if (kind == Gamepad) {
        // One bit per button or axis present: (1u << 15) - 1 is 0x7FFF, buttons 0 to 14, and the
        // axis mask is 0x3F.
        desc.button_mask = (1u << 15) - 1;
        desc.axis_mask = (1u << 6) - 1;
    }
    desc.name = m_name.constData();
    desc.userdata = this;
    desc.Rumble = &VirtualPad::rumble;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0) {
        return;
    }
    m_joystick = SDL_JoystickOpen(index);
    if (m_joystick) {
        m_id = SDL_JoystickInstanceID(m_joystick);
    }
}

VirtualPad::~VirtualPad()
{
    detach();
}

QString VirtualPad::guid() const
{
    char text[33] = {};
    if (m_joystick) {
        SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(m_joystick), text, sizeof(text));
    }
    return QString::fromLatin1(text);
}

QString VirtualPad::mappingGuid() const
{
    QString text = guid();
    if (text.size() == 32) {
        // Characters 4 to 7 hold the checksum as four hex digits, so "0300abcd..." becomes
        // "03000000...". An unopened pad gives the empty string unchanged.
        text.replace(4, 4, QStringLiteral("0000"));
    }
    return text;
}

void VirtualPad::setButton(int button, bool pressed)
{
    SDL_JoystickSetVirtualButton(m_joystick, button, pressed ? SDL_PRESSED : SDL_RELEASED);
}

void VirtualPad::setAxis(int axis, int16_t value)
{
    SDL_JoystickSetVirtualAxis(m_joystick, axis, value);
}

void VirtualPad::setHat(uint8_t value)
{
    SDL_JoystickSetVirtualHat(m_joystick, 0, value);
}

bool VirtualPad::appliedButton(int button) const
{
    return m_joystick && SDL_JoystickGetButton(m_joystick, button) == SDL_PRESSED;
}

int16_t VirtualPad::appliedAxis(int axis) const
{
    return m_joystick ? SDL_JoystickGetAxis(m_joystick, axis) : 0;
}

uint8_t VirtualPad::appliedHat() const
{
    return m_joystick ? SDL_JoystickGetHat(m_joystick, 0) : 0;
}

void VirtualPad::detach()
{
    if (!m_joystick) {
        return;
    }
    const int index = deviceIndexOf(m_id);
    if (index >= 0) {
        SDL_JoystickDetachVirtual(index);
    }
    SDL_JoystickClose(m_joystick);
    m_joystick = nullptr;
}

void VirtualPad::setRumbleFails(bool fails)
{
    QMutexLocker lock(&m_mutex);
    m_rumbleFails = fails;
}

QList<VirtualPad::RumbleCall> VirtualPad::rumbleCalls() const
{
    QMutexLocker lock(&m_mutex);
    return m_rumbleCalls;
}

int VirtualPad::rumble(void* userdata, uint16_t low, uint16_t high)
{
    auto* pad = static_cast<VirtualPad*>(userdata);
    // SDL may call this from the polling thread while the test reads the list.
    QMutexLocker lock(&pad->m_mutex);
    pad->m_rumbleCalls.append({low, high});
    return pad->m_rumbleFails ? -1 : 0;
}
