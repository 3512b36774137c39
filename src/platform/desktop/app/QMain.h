#pragma once

// The program's main function: logging, crash reporting, SDL, the application object, the event loop and the
// ordered shutdown. Returns the exit status.
int qMain(int argc, char** argv);
