#include "linemarks.h"

#include "symmetry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>

namespace {

Vertex at(Vertex from, Vertex direction, double distance)
{
    return {from.x + direction.x * distance, from.y + direction.y * distance};
}

double distance(Vertex a, Vertex b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

double distanceTo(const MarkStroke &s, Vertex p)
{
    const double dx = s.to.x - s.from.x;
    const double dy = s.to.y - s.from.y;
    const double squared = dx * dx + dy * dy;
    double t = squared > 0 ? ((p.x - s.from.x) * dx + (p.y - s.from.y) * dy) / squared : 0;
    t = std::clamp(t, 0.0, 1.0);
    return distance(p, {s.from.x + dx * t, s.from.y + dy * t});
}

double cross(Vertex o, Vertex a, Vertex b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Crossing where each one's ends lie plainly on either side of the other.
double distanceBetween(const MarkStroke &a, const MarkStroke &b)
{
    const auto straddles = [](double p, double q) { return (p > 1e-9 && q < -1e-9) || (p < -1e-9 && q > 1e-9); };
    if (straddles(cross(a.from, a.to, b.from), cross(a.from, a.to, b.to))
        && straddles(cross(b.from, b.to, a.from), cross(b.from, b.to, a.to)))
        return 0;
    return std::min({distanceTo(a, b.from), distanceTo(a, b.to), distanceTo(b, a.from), distanceTo(b, a.to)});
}

// Whether the segment lies on the line through `line`.
bool onLine(const MarkStroke &segment, const MarkStroke &line)
{
    const double dx = line.to.x - line.from.x;
    const double dy = line.to.y - line.from.y;
    const double n = std::hypot(dx, dy);
    const auto off = [&](Vertex v) { return std::abs((v.x - line.from.x) * dy - (v.y - line.from.y) * dx) / n; };
    return n > 0 && off(segment.from) <= outlineTolerance && off(segment.to) <= outlineTolerance;
}

// How much of a tick the sides' ink may cover where it crosses them: a
// side straight across covers a quarter of it.
constexpr double coveredAtMost = 0.3;

// What a new mark keeps clear of: the centre dot, by half a stroke beyond
// its own half; the marks placed, by a stroke between them; the sides, a
// right angle with its ink off theirs, a tick crossing them, not along
// them, or a stroke clear of them. Sides on the join's own line are
// crossed by every mark on it.
struct Room
{
    Vertex centre;
    MarkSizes sizes;
    std::span<const MarkStroke> sides;
    std::vector<MarkStroke> taken;

    bool clear(std::span<const MarkStroke> strokes, const MarkedJoin &join, bool ticks) const
    {
        const MarkStroke joinLine{join.from, join.to};
        for (const MarkStroke &s : strokes) {
            if (distanceTo(s, centre) < sizes.centreDot + 1.5 * sizes.pen || !clearOf(s, taken)
                || !clearOfSides(s, joinLine, ticks))
                return false;
        }
        return true;
    }
    bool clearOf(const MarkStroke &s, std::span<const MarkStroke> marks) const
    {
        return std::all_of(marks.begin(), marks.end(),
                           [&](const MarkStroke &t) { return distanceBetween(s, t) >= 2 * sizes.pen; });
    }
    void take(std::span<const MarkStroke> strokes) { taken.insert(taken.end(), strokes.begin(), strokes.end()); }

private:
    bool clearOfSides(const MarkStroke &s, const MarkStroke &joinLine, bool tick) const
    {
        // Near a side it does not cross, a tick would read as part of the
        // outline.
        const double reach = tick ? sizes.line / 2 + 1.5 * sizes.pen : (sizes.line + sizes.pen) / 2;
        double under = 0;
        const double left = std::min(s.from.x, s.to.x) - reach;
        const double right = std::max(s.from.x, s.to.x) + reach;
        const double bottom = std::min(s.from.y, s.to.y) - reach;
        const double top = std::max(s.from.y, s.to.y) + reach;
        for (const MarkStroke &side : sides) {
            if (std::max(side.from.x, side.to.x) < left || std::min(side.from.x, side.to.x) > right
                || std::max(side.from.y, side.to.y) < bottom || std::min(side.from.y, side.to.y) > top)
                continue;
            const double d = distanceBetween(s, side);
            if (d >= reach || onLine(side, joinLine))
                continue;
            if (!tick || d > 0)
                return false;
            under += underInk(s, side);
        }
        return under <= coveredAtMost;
    }
    // The share of the stroke under the side's ink.
    double underInk(const MarkStroke &s, const MarkStroke &side) const
    {
        constexpr int samples = 24;
        int under = 0;
        for (int i = 0; i <= samples; ++i) {
            const double t = double(i) / samples;
            under += distanceTo(side, {s.from.x + (s.to.x - s.from.x) * t, s.from.y + (s.to.y - s.from.y) * t})
                     < sizes.line / 2;
        }
        return double(under) / (samples + 1);
    }
};

// Indices of `lengths`, the longest first, in their order where equal.
std::vector<std::size_t> longestFirst(const std::vector<double> &lengths)
{
    std::vector<std::size_t> order(lengths.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        std::size_t k = i;
        for (; k > 0 && lengths[order[k - 1]] < lengths[i]; --k)
            order[k] = order[k - 1];
        order[k] = i;
    }
    return order;
}

// `count` strokes across each half, about `from` along it from the middle.
std::vector<MarkStroke> ticksAt(const MarkedJoin &join, double from, int count, const MarkSizes &sizes)
{
    std::vector<MarkStroke> strokes;
    for (const Vertex end : {join.from, join.to}) {
        const double length = distance(join.middle, end);
        const Vertex along{(end.x - join.middle.x) / length, (end.y - join.middle.y) / length};
        const Vertex across{-along.y, along.x};
        for (int i = 0; i < count; ++i) {
            const Vertex c = at(join.middle, along, from + (i - (count - 1) / 2.0) * sizes.tickSpacing);
            strokes.push_back({at(c, across, -sizes.tickHalfLength), at(c, across, sizes.tickHalfLength)});
        }
    }
    return strokes;
}

// Where a join's ticks may go, clear of what the room holds, the nearest
// the middles of its halves first, found as they are asked for: how far
// from the middle. The outermost stroke keeps a stroke's width short of
// the end.
struct TickPlaces
{
    int next = 0;
    bool done = false;
    std::vector<double> found;

    // The n-th, or a negative number past the last.
    double at(std::size_t n, const MarkedJoin &join, int count, const Room &room)
    {
        const MarkSizes &s = room.sizes;
        const double half = distance(join.middle, join.from);
        const double spread = (count - 1) * s.tickSpacing / 2;
        // Out from the middle and in by turns: 0, +step, -step, +2 step, …
        while (found.size() <= n && !done) {
            const int k = next++;
            const double shift = ((k + 1) / 2) * s.pen / 4;
            const double from = half / 2 + (k % 2 == 1 ? shift : -shift);
            done = half / 2 + shift > half - s.pen - spread && half / 2 - shift < spread + s.pen;
            if (!done && from <= half - s.pen - spread && from >= spread + s.pen
                && room.clear(ticksAt(join, from, count, s), join, true))
                found.push_back(from);
        }
        return n < found.size() ? found[n] : -1;
    }
};

// The right angle at the join's foot, in the first of the four corners by
// the axis that keeps clear, at the smallest size from `side` up that does,
// or else the largest below it, down to half the full size.
std::vector<MarkStroke> placeRightAngle(const MarkedJoin &join, Vertex along, double side, const Room &room)
{
    const MarkSizes &s = room.sizes;
    const Vertex left{-along.y, along.x};
    const auto square = [&](double size, double toLeft, double forward) {
        const Vertex onJoin = at(join.middle, left, toLeft * size);
        const Vertex outer = at(onJoin, along, forward * size);
        return std::vector<MarkStroke>{{onJoin, outer}, {outer, at(join.middle, along, forward * size)}};
    };
    constexpr std::array<std::array<double, 2>, 4> corners = {{{1, 1}, {1, -1}, {-1, 1}, {-1, -1}}};
    // Large enough to go round the centre dot, wherever the foot is.
    const double largest = std::max(side, s.centreDot + 2 * s.pen);
    std::vector<double> sizes;
    for (double size = side; size <= largest + 1e-9; size += s.pen / 4)
        sizes.push_back(size);
    for (double size = side - s.pen / 4; size >= s.rightAngle / 2 - 1e-9; size -= s.pen / 4)
        sizes.push_back(size);
    for (double size : sizes) {
        for (const auto &[toLeft, forward] : corners) {
            std::vector<MarkStroke> strokes = square(size, toLeft, forward);
            if (room.clear(strokes, join, false))
                return strokes;
        }
    }
    return square(side, 1, 1);
}

// The ticks, length by length, each on all its joins or on none: as many
// lengths as there are kinds of tick and room for, the longest first.
void tickJoins(std::vector<MarkedJoin> &joins, const std::vector<char> &outer, const Room &room)
{
    // Halves of joins that cannot be ticked count as none.
    std::vector<double> halves;
    for (std::size_t i = 0; i < joins.size(); ++i) {
        const double a = distance(joins[i].middle, joins[i].from);
        const double b = distance(joins[i].middle, joins[i].to);
        halves.push_back(!outer[i] && std::abs(a - b) <= outlineTolerance ? a : -1);
    }
    // Each join's length, numbered from the longest, or none (-1).
    const std::vector<std::size_t> order = longestFirst(halves);
    std::vector<std::size_t> length(joins.size(), std::size_t(-1));
    std::size_t lengths = 0;
    for (std::size_t k = 0; k < order.size() && halves[order[k]] >= 0; ++k) {
        if (k == 0 || halves[order[k - 1]] - halves[order[k]] > outlineTolerance)
            ++lengths;
        length[order[k]] = lengths - 1;
    }

    // Where each join's ticks may go for each count, found once: what is
    // left to look at is the other joins' ticks.
    std::vector<TickPlaces> places(joins.size() * tickKinds);
    // Lengths chosen, longest first: the shortest gets one stroke. False,
    // the ticks left half set, where one has no room.
    const auto tick = [&](const std::vector<std::size_t> &chosen) {
        for (MarkedJoin &j : joins) {
            j.ticks = 0;
            j.tickStrokes.clear();
        }
        std::vector<MarkStroke> ticks;
        for (std::size_t k = 0; k < chosen.size(); ++k) {
            const int count = int(chosen.size() - k);
            for (std::size_t i : order) {
                if (length[i] != chosen[k])
                    continue;
                std::vector<MarkStroke> strokes;
                for (std::size_t n = 0; strokes.empty(); ++n) {
                    const double from = places[i * tickKinds + std::size_t(count - 1)].at(n, joins[i], count, room);
                    if (from < 0)
                        return false;
                    strokes = ticksAt(joins[i], from, count, room.sizes);
                    if (!std::all_of(strokes.begin(), strokes.end(),
                                     [&](const MarkStroke &s) { return room.clearOf(s, ticks); }))
                        strokes.clear();
                }
                ticks.insert(ticks.end(), strokes.begin(), strokes.end());
                joins[i].ticks = count;
                joins[i].tickStrokes = std::move(strokes);
            }
        }
        return true;
    };
    // Of the lengths with room for one stroke alone, the first choice of
    // three, else of two, else one, that has room, as in a dictionary: a
    // long length with room for no more than one stroke would otherwise
    // keep every other one out.
    std::vector<std::size_t> roomy;
    for (std::size_t l = 0; l < lengths; ++l)
        if (tick({l}))
            roomy.push_back(l);
    std::vector<std::size_t> chosen;
    const auto choose = [&](const auto &self, std::size_t size, std::size_t from) -> bool {
        if (chosen.size() == size)
            return tick(chosen);
        for (std::size_t k = from; k + size - chosen.size() <= roomy.size(); ++k) {
            chosen.push_back(roomy[k]);
            if (self(self, size, k + 1))
                return true;
            chosen.pop_back();
        }
        return false;
    };
    for (std::size_t size = std::min<std::size_t>(tickKinds, roomy.size()); size > 0; --size)
        if (choose(choose, size, 0))
            return;
    tick({});
}

// Which joins lie on one line with a shorter one, as the halves of both
// are equal about one middle: a tick on the line reads as the shorter
// one's, which it lies on, and its right angle is theirs.
std::vector<char> outerJoins(const std::vector<MarkedJoin> &joins)
{
    std::vector<char> outer(joins.size(), 0);
    for (std::size_t i = 0; i < joins.size(); ++i) {
        const double length = distance(joins[i].from, joins[i].to);
        for (const MarkedJoin &shorter : joins)
            if (distance(shorter.from, shorter.to) < length - outlineTolerance
                && onLine({shorter.from, shorter.to}, {joins[i].from, joins[i].to}))
                outer[i] = 1;
    }
    return outer;
}

} // namespace

std::vector<MarkStroke> sidesOf(std::span<const Vertex> chain)
{
    std::vector<MarkStroke> sides;
    for (std::size_t i = 0; i < chain.size(); ++i)
        sides.push_back({chain[i], chain[(i + 1) % chain.size()]});
    return sides;
}

std::vector<MarkedJoin> axisJoins(std::span<const Vertex> corners, Vertex centre, double axisDegrees,
                                  const MarkSizes &sizes, std::span<const MarkStroke> sides)
{
    std::vector<Vertex> mirrored;
    for (const Vertex &v : corners)
        mirrored.push_back(reflectedIn(v, centre, axisDegrees));
    if (corners.empty() || !sameOutline(corners, mirrored))
        return {};

    const double t = axisDegrees * std::numbers::pi / 180;
    const Vertex along{std::cos(t), std::sin(t)};

    std::vector<MarkedJoin> joins;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        std::size_t partner = i;
        double nearest = outlineTolerance;
        for (std::size_t j = 0; j < corners.size(); ++j) {
            const double d = distance(corners[j], mirrored[i]);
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
        // Closer than its right angle's two sides, a join could show neither
        // mark: the letters alone pair them.
        if (distance(a, b) < closestJoined(sizes))
            continue;
        MarkedJoin join;
        join.first = int(i);
        join.second = int(partner);
        join.from = a;
        join.to = b;
        // On the axis exactly, so that the right angle sits on the line drawn.
        const double alongAxis = ((a.x + b.x) / 2 - centre.x) * along.x + ((a.y + b.y) / 2 - centre.y) * along.y;
        join.middle = at(centre, along, alongAxis);
        joins.push_back(std::move(join));
    }

    const std::vector<char> outer = outerJoins(joins);
    Room room{centre, sizes, sides, {}};
    // The longest joins first: a short one gives way.
    std::vector<double> lengths;
    for (const MarkedJoin &j : joins)
        lengths.push_back(distance(j.from, j.to));
    for (std::size_t i : longestFirst(lengths)) {
        if (outer[i])
            continue;
        // Short of the middle of the half by two strokes, so that a tick
        // fits there; large enough to be seen where a side covers its end.
        const double half = distance(joins[i].middle, joins[i].from);
        const double side = std::clamp(half / 2 - 2 * sizes.pen, sizes.rightAngle * 2 / 3, sizes.rightAngle);
        joins[i].rightAngle = placeRightAngle(joins[i], along, side, room);
        room.take(joins[i].rightAngle);
    }
    tickJoins(joins, outer, room);
    return joins;
}

std::vector<MarkedJoin> centreJoins(std::span<const Vertex> points, std::span<const Vertex> turned, Vertex centre,
                                    const MarkSizes &sizes, std::span<const MarkStroke> sides)
{
    constexpr double same = 1e-6;
    std::vector<MarkedJoin> joins;
    for (std::size_t i = 0; i < points.size() && i < turned.size(); ++i) {
        const Vertex a = points[i];
        const Vertex b = turned[i];
        if (distance(a, b) < same)
            continue;
        const auto met = std::find_if(joins.begin(), joins.end(), [&](const MarkedJoin &j) {
            return (distance(j.from, a) < same && distance(j.to, b) < same)
                   || (distance(j.from, b) < same && distance(j.to, a) < same);
        });
        if (met != joins.end())
            continue;
        MarkedJoin join;
        join.first = int(i);
        join.second = -1;
        for (std::size_t k = 0; k < points.size(); ++k)
            if (distance(points[k], b) < same)
                join.second = int(k);
        join.from = a;
        join.to = b;
        join.middle = centre;
        joins.push_back(std::move(join));
    }
    tickJoins(joins, outerJoins(joins), Room{centre, sizes, sides, {}});
    return joins;
}

std::vector<Vertex> pointsOnCircle(std::span<const Vertex> circle, double firstDegrees)
{
    if (circle.size() != 360)
        return {};
    const double radius = std::hypot(circle[0].x, circle[0].y);
    std::vector<Vertex> points;
    for (int k = 0; k < 8; ++k) {
        double degrees = firstDegrees + 45 * k;
        degrees -= 360 * std::floor(degrees / 360);
        const double whole = std::round(degrees);
        if (std::abs(degrees - whole) < 1e-9) {
            points.push_back(circle[std::size_t(whole) % 360]);
        } else {
            const double t = degrees * std::numbers::pi / 180;
            points.push_back({radius * std::cos(t), radius * std::sin(t)});
        }
    }
    return points;
}
