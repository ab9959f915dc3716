#include "symmetry.h"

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

bool fallsOnItselfTurned(std::span<const Vertex> chain, double degrees)
{
    return sameOutline(chain, mapped(chain, [degrees](Vertex v) {
                           return turnedAbout(v, {}, degrees);
                       }));
}

bool fallsOnItselfReflected(std::span<const Vertex> chain, double axisDegrees)
{
    return sameOutline(chain, mapped(chain, [axisDegrees](Vertex v) {
                           return reflectedIn(v, {}, axisDegrees);
                       }));
}

SymmetryAnswers symmetryOf(std::span<const Vertex> chain)
{
    SymmetryAnswers answers;
    const int steps = int(std::lround(180 / axisStep));
    for (int k = 0; k < steps; ++k) {
        const double axis = k * axisStep;
        if (fallsOnItselfReflected(chain, axis))
            answers.axisDegrees.push_back(axis);
    }
    answers.axes = int(answers.axisDegrees.size());
    answers.line = answers.axes > 0;
    answers.point = fallsOnItselfTurned(chain, 180);
    return answers;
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
