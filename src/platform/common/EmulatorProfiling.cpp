/*
 * Keeps the latest frame times in a ring and regularly logs their average, minimum and maximum.
 * beginFrame restarts the timer and endFrame passes its reading to addSample; nothing is recorded
 * while measurement is off.
 */
#include "platform/common/EmulatorProfiling.h"

#include <QDebug>

#include <algorithm>
#include <limits>
#include <numeric>

void EmulatorProfiling::setEnabled(bool on)
{
    if (on == enabled)
        return;
    enabled = on;
    // Cleared on both switches, so the average reads 0 once disabled and a new measurement starts
    // without old samples.
    samples.clear();
    nextSample = 0;
    measuredFrames = 0;
    if (on) {
        samples.reserve(MaxSamples);
        timer.start();
        qInfo() << "Performance measurement enabled";
    } else {
        qInfo() << "Performance measurement disabled";
    }
}

void EmulatorProfiling::beginFrame()
{
    if (enabled)
        timer.restart();
}

void EmulatorProfiling::endFrame()
{
    if (!enabled)
        return;
    addSample(double(timer.nsecsElapsed()) / 1e6);
}

void EmulatorProfiling::addSample(double milliseconds)
{
    if (!enabled)
        return;
    // A reading of zero or less is not stored, but the frame still counts towards the log
    // interval.
    if (milliseconds > 0) {
        if (samples.size() < MaxSamples) {
            samples.append(milliseconds);
        } else {
            // nextSample stays 0 while the list fills, so the 121st sample overwrites slot 0, the
            // oldest, and the 122nd slot 1.
            samples[nextSample] = milliseconds;
            nextSample = (nextSample + 1) % MaxSamples;
        }
    }
    ++measuredFrames;
    if (measuredFrames % LogInterval == 0 && !samples.isEmpty())
        logStatistics();
}

double EmulatorProfiling::getAverageRenderTime() const
{
    if (samples.isEmpty())
        return 0.0;
    return std::accumulate(samples.cbegin(), samples.cend(), 0.0) / double(samples.size());
}

void EmulatorProfiling::logStatistics() const
{
    if (samples.isEmpty())
        return;
    double minimum = std::numeric_limits<double>::max();
    double maximum = 0.0;
    for (const double sample : samples) {
        minimum = std::min(minimum, sample);
        maximum = std::max(maximum, sample);
    }
    qInfo().nospace().noquote() << qSetRealNumberPrecision(3) << "Render time: avg: " << getAverageRenderTime()
                                << " ms, min: " << minimum << " ms, max: " << maximum << " ms (" << samples.size()
                                << " samples) [CPU]";
}
