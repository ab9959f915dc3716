#include "labelplacer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

// Space kept between a letter and a line, in units: a little over a pixel.
constexpr double margin = 0.4;
// How much farther from its corner than its own radius a letter may go.
constexpr double maxBeyond = 18;

raster::Point unit(double x, double y)
{
    const double length = std::hypot(x, y);
    if (length < 1e-9)
        return {0, 0};
    return {x / length, y / length};
}

} // namespace

LabelPlacer::LabelPlacer(std::vector<Stroke> strokes, raster::Point areaSize, double radius)
    : m_strokes(std::move(strokes)), m_area(areaSize), m_radius(radius)
{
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

double LabelPlacer::clearance(raster::Point p) const
{
    double nearest = std::numeric_limits<double>::infinity();
    for (const Stroke &s : m_strokes)
        nearest = std::min(nearest, raster::distanceToSegment(p, s.a, s.b) - s.halfWidth - m_radius - margin);
    for (const raster::Point &q : m_placed)
        nearest = std::min(nearest, std::hypot(p.x - q.x, p.y - q.y) - 2 * m_radius - margin);
    return nearest;
}

// Candidates fan out from the direction that halves the corner's outside
// angle, nearest first.
template<typename Take>
void LabelPlacer::candidates(std::span<const raster::Point> polygon, std::size_t index, Take take) const
{
    const std::size_t n = polygon.size();
    const raster::Point v = polygon[index];
    const raster::Point prev = polygon[(index + n - 1) % n];
    const raster::Point next = polygon[(index + 1) % n];
    const raster::Point u1 = unit(prev.x - v.x, prev.y - v.y);
    const raster::Point u2 = unit(next.x - v.x, next.y - v.y);
    raster::Point out = unit(-(u1.x + u2.x), -(u1.y + u2.y));
    if (out.x == 0 && out.y == 0)
        out = {-u1.y, u1.x};
    if (inside(polygon, {v.x + out.x * 0.5, v.y + out.y * 0.5}))
        out = {-out.x, -out.y};
    const double base = std::atan2(out.y, out.x);

    constexpr int turns = 37;
    std::array<raster::Point, turns> directions;
    for (int k = 0; k < turns; ++k) {
        const double turn = (k % 2 == 0 ? 1 : -1) * ((k + 1) / 2) * std::numbers::pi / 18;
        directions[std::size_t(k)] = {std::cos(base + turn), std::sin(base + turn)};
    }
    for (double beyond = 1; beyond <= maxBeyond; beyond += 1) {
        const double distance = m_radius + beyond;
        for (const raster::Point &d : directions) {
            const raster::Point p{v.x + distance * d.x, v.y + distance * d.y};
            if (inArea(p) && !inside(polygon, p) && take(p))
                return;
        }
    }
}

// Enough to tell a tight corner from an open one.
int LabelPlacer::room(std::span<const raster::Point> polygon, std::size_t index) const
{
    constexpr int enough = 6;
    int clear = 0;
    candidates(polygon, index, [&](raster::Point p) {
        clear += clearance(p) >= 0;
        return clear >= enough;
    });
    return clear;
}

// The first clear place wins; out of the other figure where there is one.
raster::Point LabelPlacer::place(std::span<const raster::Point> polygon, std::size_t index,
                                 std::span<const raster::Point> other)
{
    raster::Point best = polygon[index];
    double bestClearance = -std::numeric_limits<double>::infinity();
    for (int pass = 0; pass < 2; ++pass) {
        bool found = false;
        candidates(polygon, index, [&](raster::Point p) {
            if (pass == 0 && !other.empty() && inside(other, p))
                return false;
            const double c = clearance(p);
            if (c > bestClearance) {
                bestClearance = c;
                best = p;
            }
            found = c >= 0;
            return found;
        });
        if (found)
            break;
    }
    m_placed.push_back(best);
    return best;
}
