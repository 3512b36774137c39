// test-labels: gui
// test-env: MESA_GL_VERSION_OVERRIDE=2.1
#include "platform/common/EmulatorShaderCompiler.h"

#include "EmulatorShaderCompilerTests.h"

// Runs the same shader compiler cases with Mesa reporting GL 2.1.
VISTREL_GL_TEST_MAIN(TstEmulatorShaderCompiler)
#include "moc_EmulatorShaderCompilerTests.cpp"
