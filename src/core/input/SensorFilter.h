#pragma once

#include <array>

// Smooths one motion sensor's three readings: the first reading is taken as it is; afterwards a component moves
// 15 % of the way towards a new reading that differs from it by at least the threshold, and stays otherwise.
class SensorFilter
{
public:
    explicit SensorFilter(float threshold) : mThreshold(threshold) {}

    const std::array<float, 3>& apply(const std::array<float, 3>& raw);
    bool isInitialized() const { return mInitialized; }

private:
    float mThreshold;
    std::array<float, 3> mValues = {0.0f, 0.0f, 0.0f};
    bool mInitialized = false;
};
