/*
 * Declares the ids that identify the supported readers and the tables keyed by them. A vendor id
 * and a Pid form a VidPid, which is the key for looking up names and type.
 */
#pragma once

#include <QByteArray>
#include <QMap>
#include <QMetaType>
#include <QString>
#include <QtGlobal>

namespace VidPidPairs {

constexpr quint16 VendorId = 0x16D0;
constexpr quint16 LegacyVendorId = 0x1D50;

enum Pid : quint16
{
    LegacyGbTessik = 0x6018,
    GbTessik = 0x123D,
    SnTessik = 0x123E,
    N64Tessik = 0x134D,
};

struct VidPid
{
    quint16 vid = 0;
    quint16 pid = 0;

    constexpr VidPid() = default;
    constexpr VidPid(quint16 vid, quint16 pid) : vid(vid), pid(pid) {}

    friend constexpr bool operator==(const VidPid& a, const VidPid& b) { return a.vid == b.vid && a.pid == b.pid; }
    // QMap needs this ordering. The vendor decides first: {0x16D0, 0x134D} sorts before {0x1D50,
    // 0x6018}, and product ids count only between equal vendors.
    friend constexpr bool operator<(const VidPid& a, const VidPid& b)
    {
        return a.vid != b.vid ? a.vid < b.vid : a.pid < b.pid;
    }
};

extern const QMap<VidPid, QString> productNames;
extern const QMap<VidPid, QString> deviceTypes;
extern const QMap<VidPid, QString> shortProductNames;

// Eight bytes the reader firmware puts into cartridge data when the contact to the cartridge is unstable.
extern const QByteArray unstableConnectionMarker;

} // namespace VidPidPairs

Q_DECLARE_METATYPE(VidPidPairs::Pid)
