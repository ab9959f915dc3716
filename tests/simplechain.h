#pragma once

#include "outline.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>
#include <string>

// Whether a closed chain is an outline a pupil can read: at least three
// corners, no corner on a straight run, and no side touching another except
// its neighbours at their shared corner.
namespace simplechain {

inline double cross(Vertex o, Vertex a, Vertex b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

inline bool onSegment(Vertex p, Vertex a, Vertex b)
{
    return std::abs(cross(a, b, p)) < 1e-9 && std::min(a.x, b.x) - 1e-9 <= p.x
           && p.x <= std::max(a.x, b.x) + 1e-9 && std::min(a.y, b.y) - 1e-9 <= p.y
           && p.y <= std::max(a.y, b.y) + 1e-9;
}

inline bool touch(Vertex a, Vertex b, Vertex c, Vertex d)
{
    const double d1 = cross(c, d, a), d2 = cross(c, d, b);
    const double d3 = cross(a, b, c), d4 = cross(a, b, d);
    if (((d1 > 1e-9 && d2 < -1e-9) || (d1 < -1e-9 && d2 > 1e-9))
        && ((d3 > 1e-9 && d4 < -1e-9) || (d3 < -1e-9 && d4 > 1e-9)))
        return true;
    return onSegment(a, c, d) || onSegment(b, c, d) || onSegment(c, a, b) || onSegment(d, a, b);
}

// Empty when the chain is simple, else what is wrong with it. A task's
// halves may meet in the middle of a straight side.
inline std::string fault(std::span<const Vertex> v, bool straightRunsAllowed = false)
{
    const std::size_t n = v.size();
    if (n < 3)
        return "fewer than three corners";
    for (std::size_t i = 0; i < n && !straightRunsAllowed; ++i) {
        if (std::abs(cross(v[(i + n - 1) % n], v[i], v[(i + 1) % n])) < 1e-9)
            return "corner " + std::to_string(i) + " is no corner";
    }
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1)
                continue;
            if (touch(v[i], v[(i + 1) % n], v[j], v[(j + 1) % n]))
                return "sides " + std::to_string(i) + " and " + std::to_string(j) + " meet";
        }
    }
    return {};
}

} // namespace simplechain
