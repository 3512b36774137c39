/*
 * Connects a DFU run to a simulated USB bus and gathers what the test checks afterwards. The
 * options passed to the run record its sleeps and messages in the bench. The static methods read
 * the fake's global state, each narrowing the setup list further: all setups, class requests, then
 * downloads. Creating a bench does not reset that state.
 */
#pragma once

#include "fakeusb.h"

#include "update/dfu.h"

#include <libusb-1.0/libusb.h>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstring>

// What a test needs around the fake USB bus: a recording sleep that advances the fake's clock, the messages of a
// run, and the requests each device received.
class DfuTestBench
{
public:
    DfuTestBench()
    {
        // No real time passes: the wait is recorded and the fake's clock moves on instead. Both
        // callbacks capture this bench, so it must outlive the run that uses them.
        options.sleep = [this](unsigned int ms) {
            sleeps.append(ms);
            fakeusb_advance_clock(ms);
        };
        options.message = [this](const std::string& line) { messages.append(QString::fromStdString(line)); };
    }

    static bool fakeLoaded() { return std::strcmp(libusb_get_version()->describe, "fake") == 0; }

    static QList<fakeusb_setup> setups(int device = -1)
    {
        QList<fakeusb_setup> out;
        for (int i = 0; i < fakeusb_setup_count(); i++) {
            fakeusb_setup s;
            fakeusb_setup_at(i, &s);
            // A negative device number selects the requests of all devices.
            if (device < 0 || s.device == device)
                out.append(s);
        }
        return out;
    }

    // The class requests only (no standard GET_DESCRIPTOR).
    static QList<fakeusb_setup> dfuRequests(int device = -1)
    {
        QList<fakeusb_setup> out;
        // Bits 5 and 6 hold the request type: 0x21 & 0x60 gives 0x20, a class request, while 0x80
        // gives 0, a standard one.
        for (const fakeusb_setup& s : setups(device))
            if ((s.bmRequestType & 0x60) == 0x20)
                out.append(s);
        return out;
    }

    // Request 1 is DFU_DNLOAD; each pair is the block number and the length in bytes.
    static QList<QPair<int, int>> dnloads(int device = -1)
    {
        QList<QPair<int, int>> out;
        for (const fakeusb_setup& s : dfuRequests(device))
            if (s.bRequest == 1)
                out.append({s.wValue, s.wLength});
        return out;
    }

    static QByteArray received(int device)
    {
        // The first call, without a buffer, only asks for the size; the second fills the array.
        QByteArray bytes(int(fakeusb_received(device, nullptr, 0)), '\0');
        fakeusb_received(device, reinterpret_cast<unsigned char*>(bytes.data()), size_t(bytes.size()));
        return bytes;
    }

    static QStringList violations()
    {
        QStringList out;
        for (int i = 0; i < fakeusb_violation_count(); i++)
            out.append(QString::fromUtf8(fakeusb_violation_at(i)));
        return out;
    }

    // What a run left on the bus that it should not have: violations, handles, claims, references, contexts.
    static QStringList leftovers()
    {
        // An empty list means a clean end, so call it once the run has released its handles and
        // contexts.
        QStringList out = violations();
        if (fakeusb_open_handles())
            out.append(QStringLiteral("open handles: %1").arg(fakeusb_open_handles()));
        if (fakeusb_claimed_interfaces())
            out.append(QStringLiteral("claimed interfaces: %1").arg(fakeusb_claimed_interfaces()));
        if (fakeusb_device_references())
            out.append(QStringLiteral("device references: %1").arg(fakeusb_device_references()));
        if (fakeusb_open_contexts())
            out.append(QStringLiteral("open contexts: %1").arg(fakeusb_open_contexts()));
        return out;
    }

    static QByteArray image(int size)
    {
        QByteArray bytes(size, '\0');
        // i * 7 alone would repeat every 256 bytes. The second term shifts it: byte 0 is 0, but
        // byte 256 is (1792 + 1) & 0xFF = 1, so swapped 256-byte blocks show up in a comparison.
        for (int i = 0; i < size; i++)
            bytes[i] = char((i * 7 + i / 251) & 0xFF);
        return bytes;
    }

    dfu_options options;
    QList<unsigned int> sleeps;
    QStringList messages;
};
