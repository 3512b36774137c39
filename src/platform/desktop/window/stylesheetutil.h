#pragma once

class QApplication;

namespace stylesheetutil {

// Replaces the application's style sheet with the combined sheet from the resources (or, without it, every sheet of
// the style folder in name order). False, leaving the style sheet as it was, when nothing could be read.
bool loadStylesheet(QApplication* application);

} // namespace stylesheetutil
