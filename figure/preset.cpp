#include "preset.h"

#include <cmath>

namespace {

// Degrees to radians with the lesson's 3.14159, multiplied before dividing:
// the other order differs in the last bit.
double r(double degrees)
{
    return (degrees * 3.14159) / 180;
}

void loadStartFigure(FigureState &s)
{
    s.x1 = -30; s.y1 = 10;
    s.x2 = -20; s.y2 = -30;
    s.x3 = -10; s.y3 = -10;
    s.x4 = -s.x1; s.y4 = -s.y1;
    s.x5 = -s.x2; s.y5 = -s.y2;
    s.x6 = -s.x3; s.y6 = -s.y3;
}

// Vertices 4 to 6 go round the triangle a second time.
void loadEquilateralTriangle(FigureState &s)
{
    s.x1 = 0; s.y1 = 30;
    s.x2 = -15 * std::sqrt(3.0); s.y2 = -15;
    s.x3 = -s.x2; s.y3 = s.y2;
    s.x4 = s.x1; s.y4 = s.y1;
    s.x5 = s.x2; s.y5 = s.y2;
    s.x6 = s.x3; s.y6 = s.y3;
}

void loadSquare(FigureState &s)
{
    s.x1 = -25; s.y1 = 25;
    s.x2 = -25; s.y2 = -25;
    s.x3 = 25; s.y3 = -25;
    s.x4 = 25; s.y4 = 25;
    s.x5 = s.x1; s.y5 = s.y1;
    s.x6 = s.x2; s.y6 = s.y2;
}

// Vertex 6 repeats vertex 1, so the chain's last link has length zero.
void loadRegularPentagon(FigureState &s)
{
    s.x1 = 0; s.y1 = 30;
    s.x2 = -30 * std::cos(r(18)); s.y2 = 30 * std::sin(r(18));
    s.x3 = -30 * std::cos(r(54)); s.y3 = -30 * std::sin(r(54));
    s.x4 = -s.x3; s.y4 = s.y3;
    s.x5 = -s.x2; s.y5 = s.y2;
    s.x6 = s.x1; s.y6 = s.y1;
}

void loadRegularHexagon(FigureState &s)
{
    s.x1 = 0; s.y1 = 30;
    s.x2 = -15 * std::sqrt(3.0); s.y2 = 15;
    s.x3 = s.x2; s.y3 = -15;
    s.x4 = 0; s.y4 = -s.y1;
    s.x5 = 15 * std::sqrt(3.0); s.y5 = -15;
    s.x6 = -s.x2; s.y6 = 15;
}

} // namespace

void loadPreset(FigureState &s, Preset preset)
{
    switch (preset) {
    case Preset::StartFigure: loadStartFigure(s); break;
    case Preset::EquilateralTriangle: loadEquilateralTriangle(s); break;
    case Preset::Square: loadSquare(s); break;
    case Preset::RegularPentagon: loadRegularPentagon(s); break;
    case Preset::RegularHexagon: loadRegularHexagon(s); break;
    }
}

std::string_view presetName(Preset preset)
{
    switch (preset) {
    case Preset::StartFigure: return "はじめの図形";
    case Preset::EquilateralTriangle: return "正三角形";
    case Preset::Square: return "正方形";
    case Preset::RegularPentagon: return "正五角形";
    case Preset::RegularHexagon: return "正六角形";
    }
    return {};
}
