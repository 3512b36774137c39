// test-labels: gui
// test-env: MESA_GL_VERSION_OVERRIDE=2.1
#include "platform/common/EmulatorShader.h"

#include "EmulatorShaderTests.h"

VISTREL_WIDGET_GL_TEST_MAIN(TstEmulatorShader)
#include "moc_EmulatorShaderTests.cpp"
