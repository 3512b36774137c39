#pragma once

#include <QByteArray>
#include <QMetaType>

// Result of every read and write slot of a reader. A slot with nothing to return on success gives { true, empty }.
struct DataIntegrity
{
    bool ok = false;
    QByteArray data;
};

Q_DECLARE_METATYPE(DataIntegrity)
