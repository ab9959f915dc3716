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
    return figures;
}

} // namespace

const std::vector<CatalogueFigure> &catalogue()
{
    static const std::vector<CatalogueFigure> figures = build();
    return figures;
}
