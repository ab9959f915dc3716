#include "linemarks.h"

#include "symmetry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

Vertex at(Vertex from, Vertex direction, double distance)
{
    return {from.x + direction.x * distance, from.y + direction.y * distance};
}

// As the lesson's ticks: `count` strokes across the line from `from` to
// `to`, about its middle.
void addTicks(std::vector<MarkStroke> &strokes, Vertex from, Vertex to, int count)
{
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double length = std::hypot(dx, dy);
    const Vertex along{dx / length, dy / length};
    const Vertex across{-along.y, along.x};
    const Vertex middle{(from.x + to.x) / 2, (from.y + to.y) / 2};
    for (int i = 0; i < count; ++i) {
        const Vertex c = at(middle, along, (i - (count - 1) / 2.0) * tickSpacing);
        strokes.push_back({at(c, across, -tickHalfLength), at(c, across, tickHalfLength)});
    }
}

} // namespace

std::vector<AxisJoin> axisJoins(std::span<const Vertex> corners, Vertex centre, double axisDegrees,
                                double markSize)
{
    std::vector<Vertex> mirrored;
    for (const Vertex &v : corners)
        mirrored.push_back(reflectedIn(v, centre, axisDegrees));
    if (corners.empty() || !sameOutline(corners, mirrored))
        return {};

    const double t = axisDegrees * std::numbers::pi / 180;
    const Vertex along{std::cos(t), std::sin(t)};
    const Vertex left{-along.y, along.x};

    std::vector<AxisJoin> joins;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        std::size_t partner = i;
        double nearest = outlineTolerance;
        for (std::size_t j = 0; j < corners.size(); ++j) {
            const double d = std::hypot(corners[j].x - mirrored[i].x, corners[j].y - mirrored[i].y);
            if (d <= nearest) {
                nearest = d;
                partner = j;
            }
        }
        // On the axis, or met already from its partner.
        if (partner <= i)
            continue;
        const Vertex a = corners[i];
        const Vertex b = corners[partner];
        if (std::hypot(a.x - b.x, a.y - b.y) <= 2 * outlineTolerance)
            continue;

        AxisJoin join;
        join.first = int(i);
        join.second = int(partner);
        // On the axis exactly, so that the square sits on the line drawn.
        const double alongAxis = ((a.x + b.x) / 2 - centre.x) * along.x + ((a.y + b.y) / 2 - centre.y) * along.y;
        join.foot = at(centre, along, alongAxis);
        join.ticks = int(joins.size() % 3) + 1;
        // Short of the ticks on its half by as much as they are apart, or
        // on a join too short for that, halfway to them; some size still
        // where the ticks fill the half.
        const double length = std::hypot(a.x - b.x, a.y - b.y);
        const double ticksFrom = length / 4 - (join.ticks - 1) * tickSpacing / 2;
        const double size = std::min(markSize, std::max({ticksFrom - tickSpacing, ticksFrom / 2, length / 16}));
        const Vertex onJoin = at(join.foot, left, size);
        const Vertex outer = at(onJoin, along, size);
        join.rightAngle = {{{onJoin, outer}, {outer, at(join.foot, along, size)}}};
        addTicks(join.tickStrokes, a, join.foot, join.ticks);
        addTicks(join.tickStrokes, join.foot, b, join.ticks);
        joins.push_back(std::move(join));
    }
    return joins;
}
