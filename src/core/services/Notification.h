/*
 * Plain record shared by toasts and centre entries; a non-empty key ties an entry to its stored
 * dismissed and read flags.
 */
#pragma once

#include "services/NotificationAction.h"

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>

struct Notification
{
    QString id;
    QString key;
    QString title;
    QString message;
    QList<NotificationAction> actions;
    QDateTime timestamp;
    bool read = false;
    bool persistent = false;
    int durationMs = 3000; // 0 or less: the toast stays until dismissed
};

Q_DECLARE_METATYPE(Notification)
