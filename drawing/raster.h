#pragma once

#include <cstdint>

// Solid shapes straight into 32-bit pixels. A pixel is painted when its
// centre lies inside the shape, so the same shape always covers the same
// pixels, whichever way round it was given.
namespace raster {

struct Point
{
    double x = 0;
    double y = 0;
};

// Columns [left, right) of rows [top, bottom).
struct Rect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool isEmpty() const { return left >= right || top >= bottom; }
    Rect intersected(const Rect &other) const;
    Rect united(const Rect &other) const;
    friend bool operator==(const Rect &, const Rect &) = default;
};

// Where to draw: rows of `stride` pixels; shapes are given relative to
// `origin`, and only pixels inside `clip` (relative to the origin too) are
// painted. Whole-pixel origins keep the arithmetic the same wherever the
// area lies in the image.
struct Target
{
    std::uint32_t *pixels = nullptr;
    int stride = 0;
    int originX = 0;
    int originY = 0;
    Rect clip;
};

// How far p is from the nearest point of the segment from a to b.
double distanceToSegment(Point p, Point a, Point b);

void fillRect(const Target &target, const Rect &rect, std::uint32_t pixel);
// A segment with round ends, `width` across.
void fillLine(const Target &target, Point a, Point b, double width, std::uint32_t pixel);
void fillDisc(const Target &target, Point centre, double radius, std::uint32_t pixel);
void fillRing(const Target &target, Point centre, double inner, double outer, std::uint32_t pixel);

} // namespace raster
