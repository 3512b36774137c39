// test-labels: gui
#include "platform/common/EmulatorShaderRenderer.h"

#include "EmulatorShaderRenderingTests.h"

// Builds the shared shader rendering tests into a program of their own.
VISTREL_WIDGET_GL_TEST_MAIN(TstEmulatorShaderRendering)
#include "moc_EmulatorShaderRenderingTests.cpp"
