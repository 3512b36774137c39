// test-labels: gui
// test-env: MESA_GL_VERSION_OVERRIDE=3.0
#include "platform/common/EmulatorShaderRenderer.h"

#include "EmulatorShaderRenderingTests.h"

// Builds the same shader rendering tests for a run where Mesa reports GL 3.0.
VISTREL_WIDGET_GL_TEST_MAIN(TstEmulatorShaderRendering)
#include "moc_EmulatorShaderRenderingTests.cpp"
