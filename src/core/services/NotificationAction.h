/*
 * A labelled choice on a notification, with the function it carries.
 */
#pragma once

#include <QString>

#include <functional>

struct NotificationAction
{
    QString label;
    std::function<void()> callback;
};
