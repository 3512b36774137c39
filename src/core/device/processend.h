#pragma once

// The last steps of every end of the process but a few at its start that have nothing to keep, then _Exit: what
// follows an end (the teardown of Qt's windows, OpenGL contexts and audio engine, the libraries' exit handlers) keeps
// nothing for the user, and some of it can crash under a thread that still runs or abort in a library's own exit
// handler.
// It lives in the device library, the lowest layer that can hold it: it waits on the save-write registry
// (CartridgeSaveWrites) and removes the temporary image copies (TemporaryRomFiles), both of that library, and no
// library can include a layer above its own. Its callers, the host's audio output and qMain, are above it.
namespace processend {

// Waits for a save write to a cartridge that has begun and refuses any asked for later, writes the settings back,
// removes the game images' temporary copies (TemporaryRomFiles), closes the crash reporter's session and the run log,
// runs the leak check where the build has one, flushes the C streams and ends the process with `status`, running no
// destructor and no exit handler.
[[noreturn]] void endProcess(int status);

// From here on an exit() ends the process through endProcess, with exit's status: on the main thread before the exit
// handlers registered so far (Qt's audio engines, the libraries') and the destructors of the objects made so far run,
// on any other thread before any of them. An end taken by one thread holds every other that comes to an end.
void endAtExit();

} // namespace processend
