#pragma once

#include <cstdint>

// One emulated input of one player port: pressed when digital is non-zero; analog carries an axis value.
struct InputButtonState
{
    int32_t digital = 0;
    int16_t analog = 0;
};
