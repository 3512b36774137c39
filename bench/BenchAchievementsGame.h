/*
 * Builds a synthetic game in which each id, title and condition is computed from the loop index,
 * so two calls with the same base give the same game and timings stay comparable. The achievements
 * come first, with the index modulo four choosing the condition shape. The leaderboards follow,
 * each in its own block of addresses above the caller's base.
 */
#pragma once

#include "support/FakeAchievementsService.h"

#include <QString>

#include <cstdint>

// The achievements benches' game: 200 achievements in four condition shapes over the first 64 KiB and 20 leaderboards
// from the given address on, without rich presence.
inline FakeAchievementsService::Game benchAchievementsGame(uint32_t leaderboardBase)
{
    FakeAchievementsService::Game game;
    game.id = 7001;
    game.title = QStringLiteral("Bench Quest");
    for (uint32_t i = 0; i < 200; ++i) {
        FakeAchievementsService::Achievement a;
        a.id = 10000 + i;
        a.title = QStringLiteral("Bench %1").arg(i);
        a.badgeName = QStringLiteral("%1").arg(a.id);
        // Staying below 0xFF00 leaves room for a 32-bit read inside 64 KiB. For i = 100 the
        // addresses are 31700 and, after wrapping once, 25948.
        const uint32_t address = (i * 317u) % 0xFF00u;
        const uint32_t other = (i * 911u + 0x80u) % 0xFF00u;
        switch (i % 4) {
        case 0:
            a.memAddr = QString::asprintf("0xH%04x=%u_0xH%04x=%u", address, i & 0xFF, other, (i * 3) & 0xFF);
            break;
        case 1:
            a.memAddr = QString::asprintf("0x %04x>d0x %04x_0x %04x=%u", address, address, other, i * 77);
            break;
        case 2:
            a.memAddr = QString::asprintf("0xX%04x=%u.10._0xH%04x>d0xH%04x", address, i * 1000003u, other, other);
            break;
        default:
            a.memAddr = QString::asprintf("A:0xH%04x_A:0xH%04x_0xH%04x=%u_0xH%04x=1", address, other,
                                          (address + 5) % 0xFF00u, 700 + i, (other + 9) % 0xFF00u);
            break;
        }
        game.achievements.append(a);
    }
    for (uint32_t i = 0; i < 20; ++i) {
        FakeAchievementsService::Leaderboard l;
        l.id = 20000 + i;
        l.title = QStringLiteral("Board %1").arg(i);
        // Boards are 16 bytes apart and read bytes 0 to 5 of their block, so they never share an
        // address.
        const uint32_t address = leaderboardBase + i * 16;
        l.mem = QString::asprintf("STA:0xH%04x=1_0xH%04x=2::CAN:0xH%04x=3::SUB:0xH%04x=4::VAL:0x %04x", address,
                                  address + 1, address + 2, address + 3, address + 4);
        game.leaderboards.append(l);
    }
    return game;
}
