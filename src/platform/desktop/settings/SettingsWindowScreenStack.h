#pragma once

#include <QStackedLayout>

// The settings window's stack of screens, one shown at a time, at fixed positions.
class SettingsWindowScreenStack : public QStackedLayout
{
    Q_OBJECT

public:
    explicit SettingsWindowScreenStack(QWidget* parent = nullptr);
};
