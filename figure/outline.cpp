/*
 * Compares two closed chains as sets of undirected segments. segments() walks each chain's links,
 * including the closing link from the last point back to the first, and drops zero-length links
 * and repeats. sameOutline then needs equal counts of what is left and every segment of one chain
 * found in the other.
 */
#include "outline.h"

#include <cmath>
#include <vector>

namespace {

struct Segment
{
    Vertex from;
    Vertex to;
};

bool near(const Vertex &p, const Vertex &q, double tolerance)
{
    return std::hypot(p.x - q.x, p.y - q.y) <= tolerance;
}

bool sameSegment(const Segment &s, const Segment &t, double tolerance)
{
    return (near(s.from, t.from, tolerance) && near(s.to, t.to, tolerance))
           || (near(s.from, t.to, tolerance) && near(s.to, t.from, tolerance));
}

bool contains(const std::vector<Segment> &segments, const Segment &s, double tolerance)
{
    for (const Segment &t : segments) {
        if (sameSegment(s, t, tolerance))
            return true;
    }
    return false;
}

std::vector<Segment> segments(std::span<const Vertex> chain, double tolerance)
{
    std::vector<Segment> found;
    for (std::size_t i = 0; i < chain.size(); ++i) {
        // The modulo adds the closing link: for three points the links are 0-1, 1-2 and 2-0.
        const Segment s{chain[i], chain[(i + 1) % chain.size()]};
        if (!near(s.from, s.to, tolerance) && !contains(found, s, tolerance))
            found.push_back(s);
    }
    return found;
}

} // namespace

bool sameOutline(std::span<const Vertex> a, std::span<const Vertex> b, double tolerance)
{
    const std::vector<Segment> sa = segments(a, tolerance);
    const std::vector<Segment> sb = segments(b, tolerance);
    // Different counts of distinct segments settle the answer before any search.
    if (sa.size() != sb.size())
        return false;
    for (const Segment &s : sa) {
        if (!contains(sb, s, tolerance))
            return false;
    }
    return true;
}
