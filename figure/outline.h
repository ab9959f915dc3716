#pragma once

#include "figurestate.h"

#include <span>

using Vertex = FigureState::Vertex;

// How far apart two points may be, in figure units, and still count as one:
// a tenth of a pixel at scale 1. A copy turned a whole number of times round
// (or by a symmetry angle) misses by far less: at -32760 degrees, the farthest
// the angle goes, by 0.02 units at 36 units from the centre.
inline constexpr double outlineTolerance = 0.05;

// Whether two closed chains draw the same figure: the same segments, whichever
// way round each is drawn and in whatever order, within `tolerance`. A
// segment drawn twice, and a link of length zero, add nothing.
bool sameOutline(std::span<const Vertex> a, std::span<const Vertex> b,
                 double tolerance = outlineTolerance);
