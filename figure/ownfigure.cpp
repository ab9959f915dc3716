/*
 * Builds and checks a pupil's own figure on a grid of dots and finds its symmetries. tapDot grows
 * an open chain one dot at a time, turning away a dot that repeats one or makes sides cross,
 * overlap or touch, and closes the chain when the first dot is tapped again; undoTap reopens it or
 * drops the last dot. symmetryOfOwn and centredChain return nothing for a chain that faultOf
 * rejects, and parseOwnFigure turns such a chain away too. Grid arithmetic stays in 64-bit
 * integers, so the line and mirror tests are exact.
 */
#include "ownfigure.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

// Grid steps are small whole numbers: every product below is exact.
using Int = std::int64_t;

// Twice the signed area of triangle o, a, b: zero when the three points are on one line, and its
// sign tells which way o to a to b turns. For example, o=(0,0), a=(1,0), b=(0,1) gives 1.
Int cross(GridPoint o, GridPoint a, GridPoint b)
{
    return Int(a.x - o.x) * (b.y - o.y) - Int(a.y - o.y) * (b.x - o.x);
}

// Positive when a and b lie on the same side of o. adjacentFault uses this to tell a side folding
// back over its neighbour from a straight continuation.
Int dot(GridPoint o, GridPoint a, GridPoint b)
{
    return Int(a.x - o.x) * (b.x - o.x) + Int(a.y - o.y) * (b.y - o.y);
}

int sign(Int v)
{
    // Gives -1, 0 or 1 from the two comparisons, with no branch.
    return (v > 0) - (v < 0);
}

// On the segment, its ends included.
bool onSegment(GridPoint p, GridPoint a, GridPoint b)
{
    // Once p is on the line through a and b, the bounding-box test is enough to place it between
    // the ends.
    return cross(a, b, p) == 0 && std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x)
           && std::min(a.y, b.y) <= p.y && p.y <= std::max(a.y, b.y);
}

// Sides a-p and p-b, which share the corner p.
OwnFigureFault adjacentFault(GridPoint a, GridPoint p, GridPoint b)
{
    // Two sides that share p can only meet elsewhere if they lie on one line going the same way
    // from p. With p=(0,0) and a=(2,0), b=(1,0) overlaps, while b=(-1,0) continues straight on and
    // is no fault.
    return cross(p, a, b) == 0 && dot(p, a, b) > 0 ? OwnFigureFault::SidesOverlap : OwnFigureFault::None;
}

// Sides a-b and c-d with no corner in common.
OwnFigureFault apartFault(GridPoint a, GridPoint b, GridPoint c, GridPoint d)
{
    const int o1 = sign(cross(a, b, c)), o2 = sign(cross(a, b, d));
    const int o3 = sign(cross(c, d, a)), o4 = sign(cross(c, d, b));
    // Strictly opposite signs on both sides' lines mean the two sides cross inside both of them.
    if (o1 * o2 < 0 && o3 * o4 < 0)
        return OwnFigureFault::SidesCross;
    if (o1 == 0 && o2 == 0) {
        // On one line: measured along it, do they share a stretch or a point?
        const GridPoint dir{b.x - a.x, b.y - a.y};
        // Positions along a-b scaled by its squared length: a is at 0 and b at dd. With a=(0,0),
        // b=(4,0), c=(2,0), d=(6,0), c is at 8, d at 24 and b at 16, so lo=8 < hi=16 and the sides
        // overlap.
        const auto along = [&](GridPoint p) { return Int(p.x - a.x) * dir.x + Int(p.y - a.y) * dir.y; };
        const Int lo = std::max<Int>(0, std::min(along(c), along(d)));
        const Int hi = std::min<Int>(along(b), std::max(along(c), along(d)));
        if (lo < hi)
            return OwnFigureFault::SidesOverlap;
        return lo == hi ? OwnFigureFault::SidesTouch : OwnFigureFault::None;
    }
    // Not crossing and not on one line, the sides still meet where an end of one lies on the
    // other, as in a T.
    if (onSegment(c, a, b) || onSegment(d, a, b) || onSegment(a, c, d) || onSegment(b, c, d))
        return OwnFigureFault::SidesTouch;
    return OwnFigureFault::None;
}

// Orders faults by how bad they are, so that sidesFault keeps the worst. Every fault not named
// here ranks 0.
int rank(OwnFigureFault f)
{
    switch (f) {
    case OwnFigureFault::SidesCross: return 3;
    case OwnFigureFault::SidesOverlap: return 2;
    case OwnFigureFault::SidesTouch: return 1;
    default: return 0;
    }
}

// Every pair of sides of the chain of distinct dots, closed or not. Sides
// that overlap also touch at an end: the worse is said.
OwnFigureFault sidesFault(std::span<const GridPoint> p, bool closed)
{
    const std::size_t n = p.size();
    if (n < 2)
        return OwnFigureFault::None;
    // An open chain of n dots has n - 1 sides. Closing it adds side n - 1, which runs from the
    // last dot back to p[0] through the modulo.
    const std::size_t sides = closed ? n : n - 1;
    OwnFigureFault worst = OwnFigureFault::None;
    for (std::size_t i = 0; i < sides; ++i) {
        for (std::size_t j = i + 1; j < sides; ++j) {
            OwnFigureFault f;
            // Sides i and i + 1 share the corner p[j].
            if (j == i + 1)
                f = adjacentFault(p[i], p[j], p[(j + 1) % n]);
            else if (closed && i == 0 && j == n - 1)
                f = adjacentFault(p[1], p[0], p[n - 1]);
            else
                f = apartFault(p[i], p[i + 1], p[j], p[(j + 1) % n]);
            if (rank(f) > rank(worst))
                worst = f;
        }
    }
    return worst;
}

bool contains(std::span<const GridPoint> points, GridPoint p)
{
    return std::find(points.begin(), points.end(), p) != points.end();
}

// A dot halfway along a side is no corner: the figure is the same without it.
std::vector<GridPoint> trueCorners(std::span<const GridPoint> p)
{
    const std::size_t n = p.size();
    std::vector<GridPoint> out;
    for (std::size_t i = 0; i < n; ++i) {
        // The neighbours wrap round, so the first and last dots are judged as corners of the
        // closed chain. In (0,0),(2,0),(4,0),(4,2), the dot (2,0) is dropped.
        if (cross(p[(i + n - 1) % n], p[i], p[(i + 1) % n]) != 0)
            out.push_back(p[i]);
    }
    return out;
}

// The axis's direction, at right angles to d; whole and half degrees exact.
double axisDegrees(GridPoint d)
{
    // atan2(x, -y) gives the direction of d turned a quarter turn, folded into [0, 180). For
    // d=(2,0) it gives 90, a vertical axis; for d=(0,2) it gives 180, which folds to 0. Snapping
    // to within 1e-9 of a half degree can round up to 180, which is why 180 is mapped to 0 again.
    double degrees = std::atan2(double(d.x), double(-d.y)) * 180 / std::numbers::pi;
    if (degrees < 0)
        degrees += 180;
    if (degrees >= 180)
        degrees -= 180;
    const double half = std::round(degrees * 2) / 2;
    if (std::abs(degrees - half) < 1e-9)
        degrees = half;
    return degrees == 180 ? 0 : degrees;
}

// Whether the reflection that takes corner i to corner k - i (round the
// chain: a reflection reverses the way round) takes every corner to its
// partner; if so, the axis's direction.
std::optional<double> reflectionAxis(std::span<const GridPoint> v, std::size_t k)
{
    const std::size_t n = v.size();
    // For n=4 and k=1, the corners pair as 0 with 1 and 2 with 3.
    const auto partner = [&](std::size_t i) { return (k + n - i) % n; };
    // The axis is the perpendicular bisector of any corner and its
    // partner, where they differ.
    std::size_t i = 0;
    // Corners that are their own partner lie on the axis and give no segment to bisect. If every
    // corner is its own partner, no axis is reported.
    while (i < n && partner(i) == i)
        ++i;
    if (i == n)
        return {};
    const GridPoint p = v[i];
    const GridPoint q = v[partner(i)];
    const GridPoint d{q.x - p.x, q.y - p.y};
    const Int dd = Int(d.x) * d.x + Int(d.y) * d.y;
    // pq is (p + q)·d, twice the midpoint's dot product with d, so no halving is needed.
    const Int pq = Int(p.x + q.x) * d.x + Int(p.y + q.y) * d.y;
    // dd times the mirror image x - 2((x - m).d / dd) d, m the midpoint.
    for (std::size_t j = 0; j < n; ++j) {
        const GridPoint x = v[j];
        const GridPoint y = v[partner(j)];
        // s is 2(x - m)·d. Each coordinate of y times dd must equal the mirror image of x times
        // dd. With p=(0,0) and q=(2,0): d=(2,0), dd=4, pq=4; for x=(0,1), s=-4, so y must be
        // (2,1).
        const Int s = 2 * (Int(x.x) * d.x + Int(x.y) * d.y) - pq;
        if (dd * y.x != dd * x.x - s * d.x || dd * y.y != dd * x.y - s * d.y)
            return {};
    }
    return axisDegrees(d);
}

Vertex meanOf(std::span<const GridPoint> v)
{
    Int x = 0, y = 0;
    for (const GridPoint &p : v) {
        x += p.x;
        y += p.y;
    }
    // Converts to figure units by gridStep. v must not be empty, since its size divides.
    return {double(x) * gridStep / double(v.size()), double(y) * gridStep / double(v.size())};
}

// Reads an optional minus sign and one or two digits, leaving the rest of the text: "-7;1,2" gives
// -7 and leaves ";1,2". Three digits fail.
bool parseNumber(std::string_view &text, int &value)
{
    const bool negative = !text.empty() && text.front() == '-';
    if (negative)
        text.remove_prefix(1);
    // Two digits are enough for the grid and keep huge numbers out.
    std::size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9')
        ++digits;
    if (digits == 0 || digits > 2)
        return false;
    value = 0;
    for (std::size_t i = 0; i < digits; ++i)
        value = value * 10 + (text[i] - '0');
    if (negative)
        value = -value;
    text.remove_prefix(digits);
    return true;
}

bool consume(std::string_view &text, char c)
{
    if (text.empty() || text.front() != c)
        return false;
    text.remove_prefix(1);
    return true;
}

} // namespace

OwnFigureFault tapDot(OwnFigure &figure, GridPoint dot)
{
    // A closed figure turns away every tap until undoTap reopens it.
    if (figure.closed)
        return OwnFigureFault::Closed;
    if (!onGrid(dot))
        return OwnFigureFault::OffGrid;
    // Tapping the first dot again closes the chain. The closing side is checked together with all
    // the others, and a fault leaves the chain open.
    if (!figure.corners.empty() && dot == figure.corners.front()) {
        if (figure.corners.size() < std::size_t(ownFigureMinCorners))
            return OwnFigureFault::TooFew;
        const OwnFigureFault f = sidesFault(figure.corners, true);
        if (f == OwnFigureFault::None)
            figure.closed = true;
        return f;
    }
    // The front dot is handled above, so a repeat here is any other dot already placed.
    if (contains(figure.corners, dot))
        return OwnFigureFault::RepeatedDot;
    if (figure.corners.size() >= std::size_t(ownFigureMaxCorners))
        return OwnFigureFault::TooMany;
    // Tries the tap on a copy, so a faulty dot leaves the figure as it was.
    std::vector<GridPoint> longer = figure.corners;
    longer.push_back(dot);
    const OwnFigureFault f = sidesFault(longer, false);
    if (f == OwnFigureFault::None)
        figure.corners = std::move(longer);
    return f;
}

void undoTap(OwnFigure &figure)
{
    // The first undo after closing only reopens the chain and keeps every dot. Later undos drop
    // the last dot, and on an empty chain nothing happens.
    if (figure.closed)
        figure.closed = false;
    else if (!figure.corners.empty())
        figure.corners.pop_back();
}

OwnFigureFault faultOf(std::span<const GridPoint> corners)
{
    // Checks the count first, then each dot's grid and repeats in order, and the sides last.
    // first(i) holds only earlier dots, so a repeat is found at its second place.
    if (corners.size() < std::size_t(ownFigureMinCorners))
        return OwnFigureFault::TooFew;
    if (corners.size() > std::size_t(ownFigureMaxCorners))
        return OwnFigureFault::TooMany;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        if (!onGrid(corners[i]))
            return OwnFigureFault::OffGrid;
        if (contains(corners.first(i), corners[i]))
            return OwnFigureFault::RepeatedDot;
    }
    return sidesFault(corners, true);
}

bool isCornerDot(const OwnFigure &figure, std::size_t i)
{
    const std::vector<GridPoint> &p = figure.corners;
    const std::size_t n = p.size();
    if (i >= n)
        return false;
    // The ends of an open chain always count as corners, and so do all dots when there are fewer
    // than three. Other dots follow the same test as trueCorners.
    if ((!figure.closed && (i == 0 || i + 1 == n)) || n < 3)
        return true;
    return cross(p[(i + n - 1) % n], p[i], p[(i + 1) % n]) != 0;
}

int cornerCount(const OwnFigure &figure)
{
    int count = 0;
    for (std::size_t i = 0; i < figure.corners.size(); ++i)
        count += isCornerDot(figure, i) ? 1 : 0;
    return count;
}

std::string_view faultWords(OwnFigureFault fault)
{
    switch (fault) {
    case OwnFigureFault::None: return {};
    case OwnFigureFault::OffGrid: return "わくの中の点をえらびましょう。";
    case OwnFigureFault::Closed: return "図形はもうできています。直すときは「ひとつもどす」をおしましょう。";
    case OwnFigureFault::TooMany: return "おける点は16こまでです。";
    case OwnFigureFault::TooFew: return "頂点が3つ以上ないと、図形になりません。";
    case OwnFigureFault::RepeatedDot: return "同じ点を2回使っています。";
    case OwnFigureFault::SidesCross: return "辺が交わっています。";
    case OwnFigureFault::SidesTouch: return "辺がほかの辺にふれています。";
    case OwnFigureFault::SidesOverlap: return "辺が重なっています。";
    }
    return {};
}

SymmetryAnswers OwnSymmetry::answers() const
{
    SymmetryAnswers a;
    // Degrees come in symmetryOfOwn's sorted order. line is true exactly when there is an axis,
    // and point exactly when there is a centre.
    for (const OwnAxis &axis : axes)
        a.axisDegrees.push_back(axis.degrees);
    a.axes = int(axes.size());
    a.line = !axes.empty();
    a.point = centre.has_value();
    return a;
}

OwnSymmetry symmetryOfOwn(std::span<const GridPoint> corners)
{
    OwnSymmetry found;
    if (faultOf(corners) != OwnFigureFault::None)
        return found;
    // Working on true corners keeps a dot halfway along a side from hiding a symmetry. Each k
    // tries one pairing that reverses the way round, and every axis found is placed through the
    // mean.
    const std::vector<GridPoint> v = trueCorners(corners);
    const std::size_t n = v.size();
    const Vertex mean = meanOf(v);

    for (std::size_t k = 0; k < n; ++k) {
        if (const std::optional<double> degrees = reflectionAxis(v, k))
            found.axes.push_back({*degrees, mean});
    }
    std::sort(found.axes.begin(), found.axes.end(),
              [](const OwnAxis &a, const OwnAxis &b) { return a.degrees < b.degrees; });

    // A half turn keeps the way round: corner i goes to corner i + n/2.
    if (n % 2 == 0) {
        // The half turn holds when every pair i, i + n/2 has the same sum, that is, a common
        // midpoint. The square (0,0),(2,0),(2,2),(0,2) has sums (2,2), so its centre is (1,1) grid
        // steps.
        const GridPoint sum{v[0].x + v[n / 2].x, v[0].y + v[n / 2].y};
        bool turns = true;
        for (std::size_t i = 0; i < n / 2; ++i)
            turns = turns && v[i].x + v[i + n / 2].x == sum.x && v[i].y + v[i + n / 2].y == sum.y;
        if (turns)
            found.centre = Vertex{sum.x * gridStep / 2, sum.y * gridStep / 2};
    }
    return found;
}

std::vector<Vertex> centredChain(std::span<const GridPoint> corners)
{
    if (faultOf(corners) != OwnFigureFault::None)
        return {};
    // Uses true corners in figure units, shifted so that their mean is at the origin.
    const std::vector<GridPoint> v = trueCorners(corners);
    const Vertex mean = meanOf(v);
    std::vector<Vertex> chain;
    for (const GridPoint &p : v)
        chain.push_back({p.x * gridStep - mean.x, p.y * gridStep - mean.y});
    return chain;
}

std::string ownFigureText(const OwnFigure &figure)
{
    // Writes only a closed figure, as every placed dot in "x,y" joined by ';', for example
    // "0,0;2,0;2,2". parseOwnFigure reads this form back.
    if (!figure.closed)
        return {};
    std::string text;
    for (const GridPoint &p : figure.corners) {
        if (!text.empty())
            text += ';';
        text += std::to_string(p.x) + ',' + std::to_string(p.y);
    }
    return text;
}

std::optional<OwnFigure> parseOwnFigure(std::string_view text)
{
    OwnFigure figure;
    while (true) {
        GridPoint p;
        // Empty text, a missing number or a trailing ';' all fail here or at the ';' check below.
        if (!parseNumber(text, p.x) || !consume(text, ',') || !parseNumber(text, p.y))
            return {};
        // Stops once the list is full, before adding more, so long text cannot grow it further.
        if (figure.corners.size() == std::size_t(ownFigureMaxCorners))
            return {};
        figure.corners.push_back(p);
        if (text.empty())
            break;
        if (!consume(text, ';'))
            return {};
    }
    // The whole chain must pass faultOf, and then it comes back closed.
    if (faultOf(figure.corners) != OwnFigureFault::None)
        return {};
    figure.closed = true;
    return figure;
}
