// For tests: the Qt Test headers that do not look at the linked Qt modules (QTest itself does, so it stays out).
#pragma once
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest/qtestcase.h>
