#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// Drives the whole program for the play-save tests, from inside its process: the test's own executable run as the
// program, or the program's executable with this library preloaded. With driveVariable set it starts the game from the
// launcher as a user would, then copies the core's save memory into the file that variable names whenever it changes,
// so that the test can compare the files the program keeps with the game's own save.
namespace playsavedriver {

inline constexpr char driveVariable[] = "VISTREL_PLAYSAVE_CORE_FILE";
// The game rewrites all of its save, as the rest of the save memory written on the core's thread.
inline constexpr char rewriteVariable[] = "VISTREL_PLAYSAVE_REWRITE";
// Instead of playing: the save file to write to the cartridge from the DATA page's Upload Save, or "none" to start
// nothing once the launcher shows.
inline constexpr char uploadVariable[] = "VISTREL_PLAYSAVE_UPLOAD";

// The battery image's program counts its starts in byte 4 of a save that begins with "VSTL"; the rest is a pattern.
inline QByteArray batterySave(char starts, int step, int offset, int mask)
{
    QByteArray save(8192, '\0');
    for (int i = 0; i < save.size(); ++i)
        save[i] = char(((i * step + offset) & 0xFF) ^ mask);
    save.replace(0, 5, QByteArray("VSTL") + starts);
    return save;
}

inline QByteArray savePattern(char starts)
{
    return batterySave(starts, 13, 5, 0);
}

// The save of a game that rewrites all of it, every 64-byte block unlike savePattern's, with the start counter.
inline QByteArray rewrittenSave(char starts)
{
    return batterySave(starts, 7, 3, 0xA5);
}

// The line reported when the program loses its reader, for a run whose reader is in the same process.
void setReaderLostReport(std::function<QString()> describe);

} // namespace playsavedriver
