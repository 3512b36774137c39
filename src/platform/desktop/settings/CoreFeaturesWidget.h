#pragma once

#include "platform/desktop/settings/CoreCapabilitiesWidget.h"
#include "platform/desktop/settings/CoreInfo.h"

#include <QMap>

// The program's features, each marked by whether it works with the core.
class CoreFeaturesWidget : public CoreCapabilitiesWidget
{
    Q_OBJECT

public:
    CoreFeaturesWidget(const VidPidPairs::Pid& productId, QWidget* parent = nullptr);

public slots:
    void initialize() override;
    void retranslate() override;

private:
    void initFeatures();

    QMap<CoreInfo::Feature, QString> featureNames;
};
