#include "labelplacer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <span>

namespace {

// Space kept between a letter and a line, in units: a little over a pixel.
constexpr double margin = 0.4;
// A letter is at least this much nearer its own corner than any other.
constexpr double nearer = 0.5;
// The places tried: rings this far apart out to the reach, and directions
// 5 degrees apart.
constexpr double ringStep = 0.25;
constexpr double firstRing = 0.5;
constexpr int directionCount = 72;

raster::Point unit(double x, double y)
{
    const double length = std::hypot(x, y);
    if (length < 1e-9)
        return {0, 0};
    return {x / length, y / length};
}

// Not std::hypot: this is asked thousands of times a redraw, and needs no
// care for overflow.
double distance(raster::Point p, raster::Point q)
{
    return std::sqrt((p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y));
}

bool isDot(const LabelPlacer::Stroke &s)
{
    return s.a.x == s.b.x && s.a.y == s.b.y;
}

// A stroke near a corner, with what every place tried asks of it worked
// out once.
struct Segment
{
    raster::Point a;
    raster::Point b;
    double halfWidth = 0;
    double dx = 0;
    double dy = 0;
    double length2 = 0;
    double length = 0;
    bool dot = false;

    explicit Segment(const LabelPlacer::Stroke &s)
        : a(s.a), b(s.b), halfWidth(s.halfWidth), dx(s.b.x - s.a.x), dy(s.b.y - s.a.y),
          length2(dx * dx + dy * dy), length(std::hypot(dx, dy)), dot(isDot(s))
    {
    }

    // As raster::distanceToSegment, without std::hypot.
    double distanceTo(raster::Point p) const
    {
        double t = 0;
        if (length2 > 0)
            t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0);
        const double x = p.x - (a.x + t * dx);
        const double y = p.y - (a.y + t * dy);
        return std::sqrt(x * x + y * y);
    }
};

// How far a letter of `radius` at `p` is from the nearest line or letter,
// less the `room` it keeps; stops early once below `enough`. Letters keep
// `apart` between their middles.
double clearanceAt(raster::Point p, std::span<const Segment> strokes, std::span<const raster::Point> placed,
                   double radius, double apart, double room, double enough)
{
    double nearest = std::numeric_limits<double>::infinity();
    for (const Segment &s : strokes) {
        nearest = std::min(nearest, s.distanceTo(p) - s.halfWidth - radius - room);
        if (nearest < enough)
            return nearest;
    }
    for (const raster::Point &q : placed) {
        nearest = std::min(nearest, distance(p, q) - apart - room);
        if (nearest < enough)
            return nearest;
    }
    return nearest;
}

// Calls `take` with each ring's distance from the corner, nearest first and
// the last at `reach`, until it returns true.
template<typename Take>
void rings(double reach, Take take)
{
    // A hair inside, so that rounding keeps the farthest ring within reach.
    const double last = reach - 1e-9;
    for (double d = firstRing;; d += ringStep) {
        const bool end = d >= last - 1e-9;
        if (take(end ? last : d) || end)
            return;
    }
}

// Which places one pass of the search takes: outside the letter's figure
// (and the other too) or in it, how much room the letter needs, and
// whether plainly nearer its corner.
struct Pass
{
    enum class Side { OutOfBoth, Out, In };
    Side side;
    double radius;
    double margin;
    bool plainly;
};

} // namespace

// All that a letter next to one corner can meet.
struct LabelPlacer::Corner
{
    raster::Point at;
    // Halving the outside angle, away from the figure.
    double outwards = 0;
    std::span<const raster::Point> polygon;
    std::span<const raster::Point> other;
    std::vector<Segment> strokes;
    std::vector<raster::Point> placed;
    // The corners a letter here must be farther from.
    std::vector<raster::Point> rivals;
    // Those of its figure within reach of a letter with no side to this
    // corner: across a notch, or a gap.
    std::vector<raster::Point> facing;
    // The other figure has a corner drawn on this one, whose letter is
    // still to be placed.
    bool partnerToCome = false;
};

LabelPlacer::LabelPlacer(std::vector<Stroke> strokes, raster::Point areaSize, double radius)
    : m_strokes(std::move(strokes)), m_area(areaSize), m_radius(radius)
{
    for (const Stroke &s : m_strokes)
        if (!isDot(s))
            m_touch = std::max(m_touch, 2 * s.halfWidth);
}

bool LabelPlacer::inside(std::span<const raster::Point> polygon, raster::Point p)
{
    bool in = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const raster::Point &a = polygon[i];
        const raster::Point &b = polygon[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            in = !in;
    }
    return in;
}

bool LabelPlacer::inArea(raster::Point p) const
{
    return p.x >= m_radius && p.y >= m_radius && p.x <= m_area.x - m_radius && p.y <= m_area.y - m_radius;
}

// Only what lies within the reach (and a letter's room) can matter.
LabelPlacer::Corner LabelPlacer::around(std::span<const raster::Point> polygon, std::size_t index,
                                        std::span<const raster::Point> other) const
{
    Corner c;
    c.polygon = polygon;
    c.other = other;
    const std::size_t n = polygon.size();
    const raster::Point v = polygon[index];
    c.at = v;
    const raster::Point prev = polygon[(index + n - 1) % n];
    const raster::Point next = polygon[(index + 1) % n];
    const raster::Point u1 = unit(prev.x - v.x, prev.y - v.y);
    const raster::Point u2 = unit(next.x - v.x, next.y - v.y);
    raster::Point out = unit(-(u1.x + u2.x), -(u1.y + u2.y));
    if (out.x == 0 && out.y == 0)
        out = {-u1.y, u1.x};
    if (inside(polygon, {v.x + out.x * 0.5, v.y + out.y * 0.5}))
        out = {-out.x, -out.y};
    c.outwards = std::atan2(out.y, out.x);

    const double far = reach() + m_radius + margin;
    for (const Stroke &s : m_strokes)
        if (raster::distanceToSegment(v, s.a, s.b) - s.halfWidth <= far)
            c.strokes.emplace_back(s);
    for (const raster::Point &q : m_placed)
        if (distance(v, q) <= far + m_radius)
            c.placed.push_back(q);
    // Beyond twice the reach a corner is farther from every place tried
    // than this one is; one drawn on this corner cannot be told from it.
    const double rivalry = 2 * reach() + nearer;
    for (std::size_t i = 0; i < n; ++i) {
        const double d = distance(v, polygon[i]);
        if (i != index && d > m_touch && d <= rivalry)
            c.rivals.push_back(polygon[i]);
        if (i != index && i != (index + 1) % n && index != (i + 1) % n && d > m_touch && d <= 2 * reach())
            c.facing.push_back(polygon[i]);
    }
    for (const raster::Point &q : other) {
        const double d = distance(v, q);
        if (d > m_touch && d <= rivalry)
            c.rivals.push_back(q);
        if (d <= m_touch)
            c.partnerToCome = true;
    }
    for (const raster::Point &q : m_placedCorners)
        if (distance(v, q) <= m_touch)
            c.partnerToCome = false;
    return c;
}

// Whether the segment from the corner to `p` meets a line other than where
// the line touches the corner; along a line counts as meeting it.
bool LabelPlacer::crossesLine(const Corner &corner, raster::Point p) const
{
    const raster::Point o = corner.at;
    const double rx = p.x - o.x;
    const double ry = p.y - o.y;
    const double length = std::hypot(rx, ry);
    for (const Segment &s : corner.strokes) {
        if (s.dot)
            continue;
        const double sx = s.dx;
        const double sy = s.dy;
        const double ax = s.a.x - o.x;
        const double ay = s.a.y - o.y;
        const double denominator = rx * sy - ry * sx;
        double met = -1;
        if (std::abs(denominator) < 1e-12 * length * s.length) {
            if (std::abs(ax * ry - ay * rx) > 1e-9 * length)
                continue;
            const double ta = (ax * rx + ay * ry) / (length * length);
            const double tb = ((s.b.x - o.x) * rx + (s.b.y - o.y) * ry) / (length * length);
            const double lo = std::max(0.0, std::min(ta, tb));
            const double hi = std::min(1.0, std::max(ta, tb));
            if (lo <= hi)
                met = hi * length;
        } else {
            const double t = (ax * sy - ay * sx) / denominator;
            const double u = (ax * ry - ay * rx) / denominator;
            if (t >= 0 && t <= 1 && u >= 0 && u <= 1)
                met = t * length;
        }
        if (met > m_touch)
            return true;
    }
    return false;
}

// Within reach and the box, nearer this corner than any other, and not
// across a line from it: what every place must be. `plainly`: nowhere
// towards a corner it faces either, where it would stand between the two
// (the ends of a notch) and the letters could be read the other way round.
bool LabelPlacer::nextTo(const Corner &corner, raster::Point p, bool plainly) const
{
    if (!inArea(p))
        return false;
    const double own = distance(p, corner.at);
    for (const raster::Point &q : corner.rivals)
        if (distance(p, q) < own + nearer)
            return false;
    if (plainly) {
        for (const raster::Point &q : corner.facing)
            if ((p.x - corner.at.x) * (q.x - corner.at.x) + (p.y - corner.at.y) * (q.y - corner.at.y) > 1e-9)
                return false;
    }
    return !crossesLine(corner, p);
}

template<typename Take>
void LabelPlacer::candidates(const Corner &corner, double towards, double nearest, Take take) const
{
    std::array<raster::Point, directionCount> directions;
    for (int k = 0; k < directionCount; ++k) {
        const double turn = (k % 2 == 0 ? 1 : -1) * ((k + 1) / 2) * 2 * std::numbers::pi / directionCount;
        directions[std::size_t(k)] = {std::cos(towards + turn), std::sin(towards + turn)};
    }
    rings(reach(), [&](double d) {
        if (d < nearest)
            return false;
        for (const raster::Point &u : directions) {
            if (take(raster::Point{corner.at.x + d * u.x, corner.at.y + d * u.y}))
                return true;
        }
        return false;
    });
}

// Two letters at one corner: the first placed would take the best place
// and might leave none outside for the second, so the first takes one of
// the nearest pair of clear places either side of the outward direction.
std::optional<raster::Point> LabelPlacer::besidePartner(const Corner &corner) const
{
    const auto fits = [&](raster::Point p) {
        return clearanceAt(p, corner.strokes, corner.placed, m_radius, 2 * m_radius, margin, 0) >= 0
            && !inside(corner.polygon, p) && !inside(corner.other, p) && nextTo(corner, p);
    };
    const auto at = [&](double d, double angle) {
        return raster::Point{corner.at.x + d * std::cos(angle), corner.at.y + d * std::sin(angle)};
    };
    // Each half of the pair a letter's room from the outward direction.
    const double apart = m_radius + margin / 2;
    std::optional<raster::Point> found;
    const double step = 2 * std::numbers::pi / directionCount;
    rings(reach(), [&](double d) {
        if (d < apart)
            return false;
        for (double turn = std::asin(apart / d); turn <= std::numbers::pi; turn += step) {
            const raster::Point p = at(d, corner.outwards + turn);
            if (fits(p) && fits(at(d, corner.outwards - turn))) {
                found = p;
                return true;
            }
        }
        return false;
    });
    return found;
}

raster::Point LabelPlacer::keep(const Corner &corner, raster::Point p)
{
    m_placed.push_back(p);
    m_placedCorners.push_back(corner.at);
    return p;
}

// Enough to tell a tight corner from an open one.
int LabelPlacer::room(std::span<const raster::Point> polygon, std::size_t index,
                      std::span<const raster::Point> other) const
{
    constexpr int enough = 6;
    const Corner corner = around(polygon, index, other);
    int clear = 0;
    candidates(corner, corner.outwards, m_radius + margin, [&](raster::Point p) {
        if (clearanceAt(p, corner.strokes, corner.placed, m_radius, 2 * m_radius, margin, 0) >= 0 && !inside(polygon, p)
            && nextTo(corner, p))
            ++clear;
        return clear >= enough;
    });
    return clear;
}

// Clear and outside first, nearest first; then clear on the side of the
// corner with room (a narrow notch's letter in the figure, by the notch);
// then with no more room than the letter's own height, which lets its ink
// come near the lines but not onto a letter placed before, which would
// crowd that one too; last, wherever it is least crowded.
raster::Point LabelPlacer::place(std::span<const raster::Point> polygon, std::size_t index,
                                 std::span<const raster::Point> other)
{
    const Corner corner = around(polygon, index, other);
    if (corner.partnerToCome) {
        if (const auto p = besidePartner(corner))
            return keep(corner, *p);
    }
    const double ink = heightPerRadius * m_radius / 2;
    using Side = Pass::Side;
    // Each plainly next to the corner first, where it can be. With a copy
    // the letters keep out of both figures before all, for the copy's
    // letters; a figure alone has room inside it for a letter that could
    // not be plainly its corner's outside.
    const std::array<Pass, 8> withCopy = {{{Side::OutOfBoth, m_radius, margin, true},
                                           {Side::OutOfBoth, m_radius, margin, false},
                                           {Side::In, m_radius, margin, true},
                                           {Side::In, m_radius, margin, false},
                                           {Side::Out, ink, 0, true},
                                           {Side::Out, ink, 0, false},
                                           {Side::In, ink, 0, true},
                                           {Side::In, ink, 0, false}}};
    const std::array<Pass, 8> alone = {{{Side::OutOfBoth, m_radius, margin, true},
                                        {Side::In, m_radius, margin, true},
                                        {Side::OutOfBoth, m_radius, margin, false},
                                        {Side::In, m_radius, margin, false},
                                        {Side::Out, ink, 0, true},
                                        {Side::In, ink, 0, true},
                                        {Side::Out, ink, 0, false},
                                        {Side::In, ink, 0, false}}};
    for (const Pass &pass : other.empty() ? alone : withCopy) {
        const double towards = pass.side == Side::In ? corner.outwards + std::numbers::pi : corner.outwards;
        std::optional<raster::Point> found;
        // Out of the other figure too if any place is, else the first out
        // of its own: one round of the places for both.
        std::optional<raster::Point> outOfOwn;
        candidates(corner, towards, pass.radius + pass.margin, [&](raster::Point p) {
            if (clearanceAt(p, corner.strokes, corner.placed, pass.radius, 2 * m_radius, pass.margin, 0) < 0)
                return false;
            if (inside(polygon, p) != (pass.side == Side::In))
                return false;
            if (!nextTo(corner, p, pass.plainly))
                return false;
            if (pass.side == Side::OutOfBoth && inside(other, p)) {
                if (!outOfOwn)
                    outOfOwn = p;
                return false;
            }
            found = p;
            return true;
        });
        if (!found)
            found = outOfOwn;
        if (found)
            return keep(corner, *found);
    }

    const double inf = std::numeric_limits<double>::infinity();
    raster::Point best{corner.at.x + std::cos(corner.outwards) * firstRing,
                       corner.at.y + std::sin(corner.outwards) * firstRing};
    double bestClearance = -inf;
    // Off the letters placed where it can be: on a line a letter is still
    // read, on another letter neither is.
    bool bestApart = false;
    candidates(corner, corner.outwards, 0, [&](raster::Point p) {
        const bool apart = clearanceAt(p, {}, corner.placed, 0, 2 * m_radius, 0, 0) >= 0;
        if (bestApart && !apart)
            return false;
        // Once below the best so far, it cannot win.
        const double enough = apart == bestApart ? bestClearance : -inf;
        const double c = clearanceAt(p, corner.strokes, corner.placed, ink, 2 * ink, 0, enough);
        if ((apart != bestApart || c > bestClearance) && nextTo(corner, p)) {
            bestApart = apart;
            bestClearance = c;
            best = p;
        }
        return false;
    });
    return keep(corner, best);
}
