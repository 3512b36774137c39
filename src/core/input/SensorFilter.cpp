/*
 * Keeps a smoothed value per component across calls, seeded by the first reading so that it does
 * not creep up from zero.
 */
#include "input/SensorFilter.h"

#include <cmath>

const std::array<float, 3>& SensorFilter::apply(const std::array<float, 3>& raw)
{
    if (!mInitialized) {
        mValues = raw;
        mInitialized = true;
        return mValues;
    }
    for (size_t i = 0; i < raw.size(); ++i) {
        // With a threshold of 0.5, a value of 1.0 given 2.0 moves to 1.15, while 1.2 leaves it at
        // 1.0.
        const float change = raw[i] - mValues[i];
        if (std::fabs(change) >= mThreshold) {
            mValues[i] += 0.15f * change;
        }
    }
    return mValues;
}
