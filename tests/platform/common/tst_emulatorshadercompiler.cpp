// test-labels: gui
#include "platform/common/EmulatorShaderCompiler.h"

#include "EmulatorShaderCompilerTests.h"

// Runs the EmulatorShaderCompilerTests.h cases without overriding Mesa's GL version.
VISTREL_GL_TEST_MAIN(TstEmulatorShaderCompiler)
#include "moc_EmulatorShaderCompilerTests.cpp"
