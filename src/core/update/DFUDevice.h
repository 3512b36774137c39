#pragma once

#include <QObject>
#include <QString>

// A reader found in DFU mode, under its device name.
class DFUDevice : public QObject
{
    Q_OBJECT

public:
    explicit DFUDevice(const QString& name, QObject* parent = nullptr);

    QString getName() const { return m_name; }

private:
    QString m_name;
};
