#pragma once

#include "services/CrashReportApi.h"

#include <QByteArray>

#include <utility>
#include <vector>

// One value of the crash-report interface. Objects keep their members in insertion order; setting a key again
// replaces the member in place.
struct CrashValueNode
{
    sentry_value_type_t type = SENTRY_VALUE_TYPE_NULL;
    bool boolValue = false;
    int32_t intValue = 0;
    double doubleValue = 0.0;
    QByteArray stringValue;
    std::vector<sentry_value_t> items;
    std::vector<std::pair<QByteArray, sentry_value_t>> members;

    static QByteArray toJson(const sentry_value_t& value);
    static void appendJsonString(QByteArray& out, const QByteArray& text);
};
