/*
 * Keeps each URL it receives in arrival order, duplicates included.
 */
#include "support/UrlRecorder.h"

void UrlRecorder::open(const QUrl& url)
{
    opened.append(url);
}
