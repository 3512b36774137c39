#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>

#include <cstdint>

struct _SDL_Joystick;

// A controller that exists only inside SDL2 (its virtual joystick driver), for tests of the real polling thread.
// The pad holds its own joystick handle to set buttons and axes; SDL turns them into events at the next pump of
// whichever thread pumps. Rumble requests are recorded, and can be made to fail. SDL must be initialised.
class VirtualPad
{
public:
    enum Kind
    {
        Gamepad,
        PlainJoystick,
    };
    struct RumbleCall
    {
        uint16_t low = 0;
        uint16_t high = 0;
    };

    // A gamepad gets SDL's automatic mapping: 15 buttons (a, b, x, y, back, guide, start, sticks, shoulders,
    // d-pad) and 6 axes (sticks, then triggers resting at -32768, which SDL reports as 0). A plain joystick has the
    // given counts and a hat, and no mapping unless one names its vendor and product.
    VirtualPad(Kind kind, const QByteArray& name, int buttons = 15, int axes = 6, uint16_t vendor = 0,
               uint16_t product = 0);
    ~VirtualPad();
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    bool isAttached() const { return m_joystick != nullptr; }
    int32_t id() const { return m_id; }
    QString guid() const;
    // The GUID as a mapping names it (its name checksum cleared).
    QString mappingGuid() const;

    void setButton(int button, bool pressed);
    void setAxis(int axis, int16_t value);
    void setHat(uint8_t value);
    // What SDL has taken over from the values set: once they match, the events of the change are queued.
    bool appliedButton(int button) const;
    int16_t appliedAxis(int axis) const;
    uint8_t appliedHat() const;
    void detach();

    void setRumbleFails(bool fails);
    QList<RumbleCall> rumbleCalls() const;

private:
    static int rumble(void* userdata, uint16_t low, uint16_t high);

    QByteArray m_name;
    _SDL_Joystick* m_joystick = nullptr;
    int32_t m_id = -1;
    mutable QMutex m_mutex;
    bool m_rumbleFails = false;
    QList<RumbleCall> m_rumbleCalls;
};
