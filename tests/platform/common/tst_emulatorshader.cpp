// test-labels: gui
#include "platform/common/EmulatorShader.h"

#include "EmulatorShaderTests.h"

// Runs the EmulatorShaderTests.h cases without overriding Mesa's GL version.
VISTREL_WIDGET_GL_TEST_MAIN(TstEmulatorShader)
#include "moc_EmulatorShaderTests.cpp"
