#pragma once

#include <QRect>

#include <cmath>

// The window's places and sizes are kept in twips, 15 to a pixel at 96 dots
// per inch; Qt scales pixels for other screens.
constexpr int twipsPerPixel = 15;

inline int pixelsFromTwips(int twips)
{
    return int(std::lround(double(twips) / twipsPerPixel));
}

inline QRect rectFromTwips(int left, int top, int width, int height)
{
    return {pixelsFromTwips(left), pixelsFromTwips(top), pixelsFromTwips(width),
            pixelsFromTwips(height)};
}
