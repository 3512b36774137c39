#pragma once

#include "platform/desktop/settings/CoreCapabilitiesWidget.h"
#include "platform/desktop/settings/CoreInfo.h"

#include <QMap>

// The reader's systems, each marked by whether the core runs it.
class CoreSystemsWidget : public CoreCapabilitiesWidget
{
    Q_OBJECT

public:
    CoreSystemsWidget(const VidPidPairs::Pid& productId, QWidget* parent = nullptr);

public slots:
    void initialize() override;
    void retranslate() override;

private:
    void initSystems();

    QMap<CoreInfo::System, QString> systemNames;
    QMap<VidPidPairs::Pid, QList<CoreInfo::System>> readerSystems;
};
