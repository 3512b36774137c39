// test-labels: gui
// test-env: MESA_GL_VERSION_OVERRIDE=3.0
#include "platform/common/EmulatorVideo.h"

#include "EmulatorVideoTests.h"

VISTREL_GL_TEST_MAIN(TstEmulatorVideo)
#include "moc_EmulatorVideoTests.cpp"
