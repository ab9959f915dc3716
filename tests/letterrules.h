#pragma once

#include "lesson.h"
#include "pixelcanvas.h"
#include "raster.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

// Where a corner's letter may be: nearer its corner than any other, within
// two letters' heights of it, and with no line between the two.
namespace letterrules {

// The page sets a letter's font size to 1.5 radii: its height.
inline constexpr double letterHeight = Lesson::labelRadius * 1.5;
inline constexpr double farthest = 2 * letterHeight;
// The pen's width in units: a line that comes this near a corner is drawn
// touching it, and two corners this near each other are drawn as one.
inline const double penWidth = 3 * PixelCanvas::twipsPerPixel / PixelCanvas::twipsPerUnitX;

inline double distance(raster::Point p, raster::Point q)
{
    return std::hypot(p.x - q.x, p.y - q.y);
}

inline double cross(raster::Point o, raster::Point a, raster::Point b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// How far from `from`, along the segment to `to`, the line from a to b
// meets it; negative where it does not. A line lying along the segment
// meets it as far out as they share.
inline double meets(raster::Point from, raster::Point to, raster::Point a, raster::Point b)
{
    const double rx = to.x - from.x;
    const double ry = to.y - from.y;
    const double sx = b.x - a.x;
    const double sy = b.y - a.y;
    const double length = std::hypot(rx, ry);
    const double denominator = rx * sy - ry * sx;
    if (std::abs(denominator) < 1e-12 * length * std::hypot(sx, sy)) {
        if (std::abs(cross(from, to, a)) > 1e-9 * length)
            return -1;
        const double ta = ((a.x - from.x) * rx + (a.y - from.y) * ry) / (length * length);
        const double tb = ((b.x - from.x) * rx + (b.y - from.y) * ry) / (length * length);
        const double lo = std::max(0.0, std::min(ta, tb));
        const double hi = std::min(1.0, std::max(ta, tb));
        return lo <= hi ? hi * length : -1;
    }
    const double t = ((a.x - from.x) * sy - (a.y - from.y) * sx) / denominator;
    const double u = ((a.x - from.x) * ry - (a.y - from.y) * rx) / denominator;
    if (t < 0 || t > 1 || u < 0 || u > 1)
        return -1;
    return t * length;
}

using Line = std::pair<raster::Point, raster::Point>;

// What is wrong with a letter at `at` naming own[k], or "" if nothing.
inline QString fault(raster::Point at, const std::vector<raster::Point> &own, std::size_t k,
              const std::vector<raster::Point> &other, const std::vector<Line> &lines)
{
    const raster::Point corner = own[k];
    const double d = distance(at, corner);
    if (d > farthest)
        return QStringLiteral("too far: %1 from its corner").arg(d);
    for (std::size_t j = 0; j < own.size(); ++j)
        if (j != k && distance(at, own[j]) <= d)
            return QStringLiteral("nearer corner %1 of its own figure").arg(j);
    // A corner of the other drawn on this one cannot be told from it.
    for (std::size_t j = 0; j < other.size(); ++j)
        if (distance(other[j], corner) > penWidth && distance(at, other[j]) <= d)
            return QStringLiteral("nearer corner %1 of the other figure").arg(j);
    for (const Line &l : lines) {
        if (distance(l.first, l.second) < 1e-9)
            continue; // a dot
        const double where = meets(corner, at, l.first, l.second);
        if (where > penWidth)
            return QStringLiteral("across the line %1,%2 to %3,%4, %5 from the corner")
                .arg(l.first.x).arg(l.first.y).arg(l.second.x).arg(l.second.y).arg(where);
    }
    return {};
}

} // namespace letterrules
