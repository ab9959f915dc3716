#include "catalogue.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The window draws some presets round twice or closes them with a link of
// length zero; the lesson labels each corner once.
CatalogueFigure fromPreset(Preset preset)
{
    FigureState s;
    loadPreset(s, preset);
    std::vector<Vertex> vertices;
    for (const Vertex &v : s.figure()) {
        if (std::find(vertices.begin(), vertices.end(), v) == vertices.end())
            vertices.push_back(v);
    }
    return {presetName(preset), std::move(vertices), preset};
}

// Flat sides at top and bottom, as a pupil draws it; each vertex's partner
// across the centre is its exact negation.
std::vector<Vertex> regularOctagon()
{
    const double r = 30;
    const double a = r * std::cos(std::numbers::pi / 8);
    const double b = r * std::sin(std::numbers::pi / 8);
    return {{-b, a}, {-a, b}, {-a, -b}, {-b, -a}, {b, -a}, {a, -b}, {a, b}, {b, a}};
}

// A corner at the top, as the pentagon: n odd. Each corner's partner across
// the upright axis is its exact mirror image.
std::vector<Vertex> regularWithCornerOnTop(int n)
{
    const double r = 30;
    std::vector<Vertex> vertices(static_cast<std::size_t>(n));
    vertices[0] = {0, r};
    for (int k = 1; k <= n / 2; ++k) {
        const double t = 2 * std::numbers::pi * k / n;
        vertices[std::size_t(k)] = {-r * std::sin(t), r * std::cos(t)};
        vertices[std::size_t(n - k)] = {r * std::sin(t), r * std::cos(t)};
    }
    return vertices;
}

// A corner every degree: at the largest screens' 17 pixels a unit, a side
// strays from the round by a fiftieth of a pixel. Built from one eighth, so
// that it is exactly symmetric in the grid's lines and diagonals.
std::vector<Vertex> circle()
{
    const double r = 30;
    std::vector<Vertex> vertices(360);
    for (int k = 0; k <= 45; ++k) {
        const double t = k * std::numbers::pi / 180;
        const double c = k == 0 ? r : r * std::cos(t);
        const double s = k == 0 ? 0 : k == 45 ? c : r * std::sin(t);
        for (const auto &[degrees, v] : {std::pair{k, Vertex{c, s}}, std::pair{90 - k, Vertex{s, c}}}) {
            vertices[std::size_t(degrees)] = v;
            vertices[std::size_t(180 - degrees)] = {-v.x, v.y};
            vertices[std::size_t((180 + degrees) % 360)] = {-v.x, -v.y};
            vertices[std::size_t((360 - degrees) % 360)] = {v.x, -v.y};
        }
    }
    return vertices;
}

std::vector<CatalogueFigure> build()
{
    std::vector<CatalogueFigure> figures;
    for (Preset p : {Preset::StartFigure, Preset::EquilateralTriangle, Preset::Square,
                     Preset::RegularPentagon, Preset::RegularHexagon})
        figures.push_back(fromPreset(p));

    // Anticlockwise from the top left, as the window's presets go round.
    figures.push_back({"長方形", {{-30, 15}, {-30, -15}, {30, -15}, {30, 15}}, {}});
    figures.push_back({"ひし形", {{0, 30}, {-20, 0}, {0, -30}, {20, 0}}, {}});
    // Sides 50 and about 32, so neither a rhombus nor a rectangle.
    figures.push_back({"平行四辺形", {{-20, 15}, {-30, -15}, {20, -15}, {30, 15}}, {}});
    // A trapezoid as the textbooks' table means it: its slanting sides
    // unequal, so that it is neither line- nor point-symmetric.
    figures.push_back({"台形", {{-10, 20}, {-25, -20}, {25, -20}, {15, 20}}, {}});
    figures.push_back({"たこ形", {{0, 30}, {-20, 10}, {0, -30}, {20, 10}}, {}});
    figures.push_back({"正八角形", regularOctagon(), {}});

    // Block letters 50 tall and 40 wide, upright strokes 12 wide; the
    // slanting strokes of N and Z are about 13.5 measured across.
    figures.push_back({"N",
                       {{-20, 25}, {-20, -25}, {-8, -25}, {-8, 0}, {8, -25},
                        {20, -25}, {20, 25}, {8, 25}, {8, 0}, {-8, 25}},
                       {}});
    figures.push_back({"Z",
                       {{-20, 25}, {-20, 13}, {2, 13}, {-20, -13}, {-20, -25},
                        {20, -25}, {20, -13}, {-2, -13}, {20, 13}, {20, 25}},
                       {}});
    figures.push_back({"H",
                       {{-20, 25}, {-20, -25}, {-8, -25}, {-8, -6}, {8, -6}, {8, -25},
                        {20, -25}, {20, 25}, {8, 25}, {8, 6}, {-8, 6}, {-8, 25}},
                       {}});
    figures.push_back({"T",
                       {{-20, 25}, {-20, 13}, {-6, 13}, {-6, -25}, {6, -25}, {6, 13},
                        {20, 13}, {20, 25}},
                       {}});

    figures.push_back({"二等辺三角形", {{0, 25}, {-20, -25}, {20, -25}}, {}});
    // Legs 36 and 48: its sides are 3 : 4 : 5, far from isosceles. Moved so
    // that the centre is inside it, not on its longest side.
    figures.push_back({"直角三角形", {{-20, 20}, {-20, -16}, {28, -16}}, {}});
    figures.push_back({"正七角形", regularWithCornerOnTop(7), {}});
    figures.push_back({"正九角形", regularWithCornerOnTop(9), {}});
    figures.push_back({"円", circle(), {}, true});

    // As N Z H T, but the bars of E and S 9 thick, to leave room between
    // them for the corners' letters. A is as a pupil writes it, two slanting
    // strokes that meet at the top and a bar across them, its counter open:
    // to be one outline, the strokes' meeting is a narrow cut down to the
    // counter, as on a stencil. S is blocks, turned onto itself by a half
    // turn as the printed letter is.
    figures.push_back({"A",
                       {{-1, 25}, {-20, -25}, {-12.4, -25}, {-8.22, -14}, {8.22, -14}, {12.4, -25},
                        {20, -25}, {1, 25}, {1, 5}, {5.56, -7}, {-5.56, -7}, {-1, 5}},
                       {}});
    figures.push_back({"E",
                       {{-20, 25}, {-20, -25}, {20, -25}, {20, -16}, {-8, -16}, {-8, -4.5},
                        {16, -4.5}, {16, 4.5}, {-8, 4.5}, {-8, 16}, {20, 16}, {20, 25}},
                       {}});
    figures.push_back({"M",
                       {{-20, 25}, {-20, -25}, {-8, -25}, {-8, -1}, {0, -17}, {8, -1},
                        {8, -25}, {20, -25}, {20, 25}, {8, 25}, {0, 9}, {-8, 25}},
                       {}});
    figures.push_back({"S",
                       {{20, 25}, {-20, 25}, {-20, -4.5}, {8, -4.5}, {8, -16}, {-20, -16},
                        {-20, -25}, {20, -25}, {20, 4.5}, {-8, 4.5}, {-8, 16}, {20, 16}},
                       {}});
    // The strokes' inner edges cross the axes at (0, ±75/7) and (±6, 0).
    const double notch = 75.0 / 7;
    figures.push_back({"X",
                       {{-20, 25}, {-6, 0}, {-20, -25}, {-8, -25}, {0, -notch}, {8, -25},
                        {20, -25}, {6, 0}, {20, 25}, {8, 25}, {0, notch}, {-8, 25}},
                       {}});
    return figures;
}

} // namespace

const std::vector<CatalogueFigure> &catalogue()
{
    static const std::vector<CatalogueFigure> figures = build();
    return figures;
}
