#pragma once

// The last steps of every end of the process but a few at its start that have nothing to keep, then _Exit: what
// follows an end (the teardown of Qt's windows, OpenGL contexts and audio engine, the libraries' exit handlers) keeps
// nothing for the user, and some of it can crash under a thread that still runs or abort in a library's own exit
// handler.
// It lives in the device library, the lowest layer that can hold it: it waits on the save-write registry
// (CartridgeSaveWrites) and removes the temporary image copies (TemporaryRomFiles), both of that library, and no
// library can include a layer above its own. Its callers, the host's audio output and qMain, are above it; the exit()
// that leads here is the executable's own (exit.cpp beside main.cpp), the one object the loader always searches first.
namespace processend {

// Waits for a save write to a cartridge that has begun and refuses any asked for later, writes the settings back,
// removes the game images' temporary copies (TemporaryRomFiles), closes the crash reporter's session and the run log,
// runs the leak check where the build has one, flushes the C streams and ends the process with `status`, running no
// destructor and no exit handler.
// The first end to begin holds: one begun on another thread (beginEnd or this) stops the caller here for good. Called
// again on the thread already taking these steps, it ends at once with the first status.
[[noreturn]] void endProcess(int status);

// This thread begins an end of its own that ends in endProcess (a quit, the window closed, the display lost): an
// exit() from any other thread from now on waits for that end instead of cutting its steps short. Does not return when
// another thread's end began first.
void beginEnd();

// From here on an exit() ends the process through endProcess, with exit's status, on any thread before any exit
// handler or destructor runs: the handlers that Qt and the libraries registered destroy what the other threads still
// use. In a child made by fork() an exit() ends the child at once, its output flushed.
void endAtExit();

// The next exit() on the main thread goes on to the C library's exit, whose handlers the caller has just added to:
// the lost display's end, which runs from the exit(1) of Qt's X11 platform.
void letMainThreadExitRunHandlers();

// The first step of the program's exit(): takes the end as endAtExit says, and returns only where the C library's exit
// is to run (before endAtExit, or as letMainThreadExitRunHandlers asked).
void takeEndAtExit(int status);

} // namespace processend
