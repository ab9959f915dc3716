#pragma once

#include "figurestate.h"

#include <string_view>

enum class Preset {
    StartFigure,
    EquilateralTriangle,
    Square,
    RegularPentagon,
    RegularHexagon,
};

// Replaces the twelve figure coordinates and nothing else: the angle and the
// turned copy stay as they were until the next redraw.
void loadPreset(FigureState &s, Preset preset);

// What a teacher calls the figure, in UTF-8: はじめの図形 for the start figure.
std::string_view presetName(Preset preset);
