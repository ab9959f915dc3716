#pragma once

#include "outline.h"

#include <array>
#include <span>
#include <vector>

// The marks the textbook draws on a line-symmetric figure with its
// corresponding points joined: where each join crosses the axis, a right
// angle; on its two halves, the same ticks.

// A short straight line of a mark, in figure units.
struct MarkStroke
{
    Vertex from;
    Vertex to;
};

// The ticks as the lesson draws them on the point mode's joins: each
// 2 * tickHalfLength across the join, tickSpacing apart along it.
inline constexpr double tickHalfLength = 1.4;
inline constexpr double tickSpacing = 0.9;

struct AxisJoin
{
    // The corners joined, by index, first < second.
    int first = 0;
    int second = 0;
    // Where the join crosses the axis: its middle.
    Vertex foot;
    // The right angle's two sides: from the join to the square's outer
    // corner, then to the axis. Every mark of one axis lies on the same
    // side, to the left of the axis and forward along it (the direction
    // of axisDegrees). The square keeps clear of the ticks on its half, by
    // their spacing where there is room: a short join gets a smaller one.
    std::array<MarkStroke, 2> rightAngle;
    // 1, 2 or 3, taking turns from join to join in the order of `first`.
    int ticks = 1;
    // `ticks` strokes on the half at `first`, then as many on the half at
    // `second`, each at its half's middle.
    std::vector<MarkStroke> tickStrokes;
};

// The joins of corresponding corners across the axis through `centre` at
// `axisDegrees` (anticlockwise from the horizontal), each pair once;
// corners on the axis are joined to nothing. Empty when that axis is not
// an axis of symmetry of the figure (reflectedIn and sameOutline, within
// outlineTolerance). `markSize` is the right angle's side in figure units.
std::vector<AxisJoin> axisJoins(std::span<const Vertex> corners, Vertex centre, double axisDegrees,
                                double markSize);
