#pragma once

#include <QString>

// Deletes run logs ("runtime_<epoch seconds>.txt") older than maxAgeDays and all but the newest maxFiles of the rest,
// and the run log of the older single-file layout.
void rotateLogs(const QString& folder, int maxAgeDays, int maxFiles);
