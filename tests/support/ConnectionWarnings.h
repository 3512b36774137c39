#pragma once

#include <QRegularExpression>
#include <QString>
#include <QTest>

// A connection or a call by name that Qt cannot make only warns at run time. A test that calls this in init() (and
// initTestCase() for its set-up) fails on such a warning instead; Qt Test forgets the patterns after each function.
inline void failOnConnectionWarnings()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^QObject::connect")));
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^QMetaObject::invokeMethod")));
}
