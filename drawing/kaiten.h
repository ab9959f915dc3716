#pragma once

#include "caption.h"
#include "drawingbox.h"
#include "figurestate.h"

// Draws the whole picture anew: the centre dot, the figure in red and the copy
// turned by `angle` in black; writes the angle into the label and the copy
// into the state. Leaves the pen black.
void kaiten(FigureState &s, DrawingBox &Picture1, Caption &Label2);
