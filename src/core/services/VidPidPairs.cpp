/*
 * Defines the tables that map a vendor and product id pair to display names and a device type.
 * They share the same four keys, so a new device needs an entry in each.
 */
#include "services/VidPidPairs.h"

namespace VidPidPairs {

const QMap<VidPid, QString> productNames{
    {{LegacyVendorId, LegacyGbTessik}, QStringLiteral("GB Tessik (legacy)")},
    {{VendorId, GbTessik}, QStringLiteral("GB Tessik")},
    {{VendorId, SnTessik}, QStringLiteral("SN Tessik")},
    {{VendorId, N64Tessik}, QStringLiteral("64 Tessik")},
};

// Both GB entries give the same type, so code that works by type treats the legacy reader like the
// current one.
const QMap<VidPid, QString> deviceTypes{
    {{LegacyVendorId, LegacyGbTessik}, QStringLiteral("gb-tessik")},
    {{VendorId, GbTessik}, QStringLiteral("gb-tessik")},
    {{VendorId, SnTessik}, QStringLiteral("sn-tessik")},
    {{VendorId, N64Tessik}, QStringLiteral("n64-tessik")},
};

const QMap<VidPid, QString> shortProductNames{
    {{LegacyVendorId, LegacyGbTessik}, QStringLiteral("GB")},
    {{VendorId, GbTessik}, QStringLiteral("GB")},
    {{VendorId, SnTessik}, QStringLiteral("SN")},
    {{VendorId, N64Tessik}, QStringLiteral("N64")},
};

const QByteArray unstableConnectionMarker = QByteArray::fromHex("55DEC0DEDBA11AD5");

namespace {
// The constant exists only so that its initialiser registers the enum during static
// initialisation.
const int pidMetaTypeId = qRegisterMetaType<Pid>("VidPidPairs::Pid");
}

} // namespace VidPidPairs
