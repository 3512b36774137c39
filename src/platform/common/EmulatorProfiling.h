#pragma once

#include <QElapsedTimer>
#include <QList>

// Time the game view spends on each frame the core hands it, from arrival to the repaint request (painting not
// included). GUI thread only.
class EmulatorProfiling
{
public:
    static constexpr int MaxSamples = 120;
    static constexpr int LogInterval = 60;

    void setEnabled(bool on);
    bool isEnabled() const { return enabled; }
    void beginFrame();
    void endFrame();
    double getAverageRenderTime() const;
    void logStatistics() const;

    int sampleCount() const { return int(samples.size()); }
    // Ends the frame with a measured time instead of the timer's; what endFrame does with its reading.
    void addSample(double milliseconds);

private:
    bool enabled = false;
    QElapsedTimer timer;
    QList<double> samples;
    int nextSample = 0;
    int measuredFrames = 0;
};
