#pragma once

#include <QString>

class QApplication;

namespace stylesheetutil {

// Sets the combined sheet from the resources as the application's style sheet (or, without it, every sheet of the
// style folder). False, leaving the style sheet as it was, when the folder is missing or holds no sheet.
bool loadStylesheet(QApplication* application);

// ":/styles", or with useDevelopmentDirectory the source tree's "res/qss" two levels above the application's folder.
QString getStylesheetDirectory(bool useDevelopmentDirectory);

} // namespace stylesheetutil
