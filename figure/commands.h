#pragma once

#include "figurestate.h"
#include "preset.h"

// What the seven buttons do to the figure state. Each front end's handler
// calls one of these and then redraws.

// ↓●↑: 6 degrees counter-clockwise while the sum stays below 1000, so the
// angle stops at 996.
void turnCounterClockwise(FigureState &s);

// ↑●↓: 6 degrees clockwise with no bound of its own, down to -32766, the
// lowest multiple of 6 that 16 bits hold; one more step would not fit, so
// the angle stays there instead of wrapping round.
void turnClockwise(FigureState &s);

// A preset figure at angle 0, also when it is shown already.
void showPreset(FigureState &s, Preset preset);
