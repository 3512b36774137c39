#pragma once

// Fractions of an image left out of the colour analysis: left and right of the width, top and bottom of the height.
struct CropBoundaries
{
    double left = 0.0;
    double right = 0.0;
    double top = 0.0;
    double bottom = 0.0;
};
