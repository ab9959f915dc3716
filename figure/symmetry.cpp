#include "symmetry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

struct Direction
{
    double c = 1;
    double s = 0;
};

// Exact at the quarter turns, so that an axis or turn along the grid leaves
// grid points on the grid.
Direction direction(double degrees)
{
    double d = std::fmod(degrees, 360.0);
    if (d < 0)
        d += 360;
    if (d == 0)
        return {1, 0};
    if (d == 90)
        return {0, 1};
    if (d == 180)
        return {-1, 0};
    if (d == 270)
        return {0, -1};
    const double t = d * std::numbers::pi / 180;
    return {std::cos(t), std::sin(t)};
}

// An axis this near a multiple of the step is that multiple. The window's
// pentagon, built with 3.14159, has its corners up to 5e-5 degrees off its
// axes; a grid figure's axis that is no multiple lies 2e-3 or more away.
constexpr double stepSnap = 2e-4;

// From the centre, in (-180, 180].
double directionOf(Vertex v, Vertex centre)
{
    return std::atan2(v.y - centre.y, v.x - centre.x) * 180 / std::numbers::pi;
}

double distance(Vertex v, Vertex centre)
{
    return std::hypot(v.x - centre.x, v.y - centre.y);
}

// A line's direction in [0, 180).
double asAxis(double degrees)
{
    double a = std::fmod(degrees, 180.0);
    if (a < 0)
        a += 180;
    const double steps = std::round(a / axisStep);
    if (std::abs(a - steps * axisStep) <= stepSnap)
        a = steps * axisStep;
    return a >= 180 ? a - 180 : a;
}

// Whether the outline runs once round a circle about the centre, never
// farther from it than the tolerance: corners on it, and the sides' middles,
// where a chord strays most.
bool drawnAsCircle(std::span<const Vertex> chain, Vertex centre)
{
    const std::size_t n = chain.size();
    if (n < 3)
        return false;
    const double r = distance(chain[0], centre);
    if (r <= outlineTolerance)
        return false;
    double turned = 0;
    int sense = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Vertex a = chain[i];
        const Vertex b = chain[(i + 1) % n];
        if (std::abs(distance(a, centre) - r) > outlineTolerance
            || r - distance({(a.x + b.x) / 2, (a.y + b.y) / 2}, centre) > outlineTolerance)
            return false;
        double step = directionOf(b, centre) - directionOf(a, centre);
        if (step > 180)
            step -= 360;
        else if (step <= -180)
            step += 360;
        if (step == 0)
            continue;
        const int s = step > 0 ? 1 : -1;
        if (sense != 0 && s != sense)
            return false;
        sense = s;
        turned += step;
    }
    return std::abs(std::abs(turned) - 360) < 1e-6;
}

std::vector<Vertex> mapped(std::span<const Vertex> chain, auto map)
{
    std::vector<Vertex> out;
    out.reserve(chain.size());
    for (const Vertex &v : chain)
        out.push_back(map(v));
    return out;
}

} // namespace

Vertex turnedAbout(Vertex v, Vertex centre, double degrees)
{
    const double rad = 3.14159 / 180;
    const double t = degrees * rad;
    const double c = std::cos(t);
    const double sn = std::sin(t);
    const double x = v.x - centre.x;
    const double y = v.y - centre.y;
    return {centre.x + (x * c - y * sn), centre.y + (x * sn + y * c)};
}

Vertex reflectedIn(Vertex v, Vertex centre, double axisDegrees)
{
    // A reflection in the axis at a is the map with cos 2a and sin 2a.
    const Direction d = direction(2 * axisDegrees);
    const double x = v.x - centre.x;
    const double y = v.y - centre.y;
    return {centre.x + (x * d.c + y * d.s), centre.y + (x * d.s - y * d.c)};
}

bool fallsOnItselfTurned(std::span<const Vertex> chain, double degrees, Vertex centre)
{
    return sameOutline(chain, mapped(chain, [degrees, centre](Vertex v) {
                           return turnedAbout(v, centre, degrees);
                       }));
}

bool fallsOnItselfReflected(std::span<const Vertex> chain, double axisDegrees, Vertex centre)
{
    return sameOutline(chain, mapped(chain, [axisDegrees, centre](Vertex v) {
                           return reflectedIn(v, centre, axisDegrees);
                       }));
}

SymmetryAnswers symmetryAbout(std::span<const Vertex> chain, Vertex centre)
{
    SymmetryAnswers answers;
    if (drawnAsCircle(chain, centre)) {
        answers.countless = true;
        answers.line = true;
        answers.point = true;
        return answers;
    }

    // A reflection that lays the outline on itself takes each corner to a
    // corner as far from the centre, and its axis halves the angle between
    // the two. The farthest corner has the fewest partners to try.
    const auto farthest = std::max_element(chain.begin(), chain.end(), [centre](Vertex a, Vertex b) {
        return distance(a, centre) < distance(b, centre);
    });
    if (farthest != chain.end() && distance(*farthest, centre) > outlineTolerance) {
        const double r = distance(*farthest, centre);
        const double from = directionOf(*farthest, centre);
        std::vector<double> candidates;
        for (const Vertex &v : chain) {
            if (std::abs(distance(v, centre) - r) <= outlineTolerance)
                candidates.push_back(asAxis((from + directionOf(v, centre)) / 2));
        }
        std::sort(candidates.begin(), candidates.end());
        candidates.erase(std::unique(candidates.begin(), candidates.end(),
                                     [](double a, double b) { return b - a < 1e-9; }),
                         candidates.end());
        for (const double axis : candidates) {
            if (fallsOnItselfReflected(chain, axis, centre))
                answers.axisDegrees.push_back(axis);
        }
    }
    answers.axes = int(answers.axisDegrees.size());
    answers.line = answers.axes > 0;
    answers.point = fallsOnItselfTurned(chain, 180, centre);
    return answers;
}

SymmetryAnswers symmetryOf(std::span<const Vertex> chain)
{
    return symmetryAbout(chain, {});
}

std::vector<double> axisStops(const SymmetryAnswers &answers)
{
    const int steps = int(std::lround(180 / axisStep));
    std::vector<double> stops;
    stops.reserve(std::size_t(steps) + answers.axisDegrees.size());
    for (int k = 0; k < steps; ++k)
        stops.push_back(k * axisStep);
    for (const double axis : answers.axisDegrees) {
        if (std::round(axis / axisStep) * axisStep != axis)
            stops.push_back(axis);
    }
    std::sort(stops.begin(), stops.end());
    return stops;
}

Vertex foldedAt(Vertex v, Vertex centre, double axisDegrees, int frame, int frames)
{
    if (frame <= 0 || frames <= 0)
        return v;
    if (frame >= frames)
        return reflectedIn(v, centre, axisDegrees);
    const Direction d = direction(axisDegrees);
    const double x = v.x - centre.x;
    const double y = v.y - centre.y;
    const double along = x * d.c + y * d.s;
    const double across = -x * d.s + y * d.c;
    // Exactly on the axis halfway, where the paper stands upright.
    const double scale = 2 * frame == frames ? 0 : std::cos(std::numbers::pi * frame / frames);
    const double a = across * scale;
    return {centre.x + (along * d.c - a * d.s), centre.y + (along * d.s + a * d.c)};
}
