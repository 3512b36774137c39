#include "platform/desktop/integrations/RAAchievementsWindow.h"

#include "platform/desktop/window/uiutil.h"

RAAchievementsWindow::RAAchievementsWindow(QWidget* parent) : QMainWindow(parent)
{
    uiutil::setObjectAndAccessibleName(this, this, QStringLiteral("achievementsWindow"));
}
