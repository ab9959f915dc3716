#pragma once

#include "construction.h"
#include "lessonscene.h"

#include <optional>

// The dot grid that 作図 and 自分の図形 draw on, as both show it: its
// dots, the keys' cursor and the ring where the next line starts; and the
// dot a tap or the arrow keys reach.
namespace dotgrid {

// The grid's dots, grey.
void drawDots(LessonScene &scene);
// A square, so that it is not taken for the ring.
void drawCursor(LessonScene &scene, GridPoint at);
// Then the window's pen again.
void drawRing(LessonScene &scene, GridPoint at);

// The dot nearest `at`, if within `reach` units; it may lie off the grid.
std::optional<GridPoint> dotNear(raster::Point at, double reach);
// The cursor moved by the arrow keys (dy > 0 down), kept on the grid.
GridPoint moved(GridPoint cursor, int dx, int dy);

} // namespace dotgrid
