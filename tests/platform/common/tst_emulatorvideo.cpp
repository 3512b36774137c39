// test-labels: gui
#include "platform/common/EmulatorVideo.h"

#include "EmulatorVideoTests.h"

// Builds the shared video test class into its own test program.
VISTREL_GL_TEST_MAIN(TstEmulatorVideo)
#include "moc_EmulatorVideoTests.cpp"
