#pragma once

#include "figurestate.h"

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
