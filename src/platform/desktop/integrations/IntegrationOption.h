#pragma once

#include <QList>
#include <QPair>
#include <QString>

// What one option row of an integration panel is built from: its (value, label) pairs, settings key and default.
struct IntegrationOption
{
    QList<QPair<QString, QString>> values;
    QString key;
    QString defaultValue;
};
