/*
 * Draws the dot grid shared by the grid activities and maps a tap or arrow key to a grid dot.
 * drawRing restores black and the pen width afterwards; drawDots and drawCursor leave their colour
 * set. dotNear rounds a tap to the nearest step without clamping.
 */
#include "dotgrid.h"

#include "colour.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// In pixels; the ring and the cursor's half side in units.
constexpr std::int16_t gridDotWidth = 4;
constexpr double penRing = 2.4;
constexpr double cursorHalf = 1.8;

} // namespace

namespace dotgrid {

void drawDots(LessonScene &scene)
{
    scene.foreColor(colour::gridGrey);
    for (int y = -gridMaxY; y <= gridMaxY; ++y)
        for (int x = -gridMaxX; x <= gridMaxX; ++x)
            scene.dot(figurePoint({x, y}), gridDotWidth);
}

void drawCursor(LessonScene &scene, GridPoint at)
{
    scene.foreColor(colour::guide);
    scene.drawWidth(2);
    const Vertex c = figurePoint(at);
    const std::array<Vertex, 4> corners = {{{c.x - cursorHalf, c.y - cursorHalf},
                                            {c.x + cursorHalf, c.y - cursorHalf},
                                            {c.x + cursorHalf, c.y + cursorHalf},
                                            {c.x - cursorHalf, c.y + cursorHalf}}};
    // The modulo joins the last corner back to the first, closing the square.
    for (std::size_t i = 0; i < corners.size(); ++i)
        scene.line(corners[i], corners[(i + 1) % corners.size()]);
}

void drawRing(LessonScene &scene, GridPoint at)
{
    scene.foreColor(colour::guide);
    scene.drawWidth(2);
    scene.ring(figurePoint(at), penRing);
    scene.foreColor(colour::black);
    scene.drawWidth(LessonScene::penWidth);
}

std::optional<GridPoint> dotNear(raster::Point at, double reach)
{
    const Vertex v = LessonScene::figurePoint(at);
    // No clamp here, so a tap past the edge can yield a dot off the grid.
    const GridPoint p{int(std::lround(v.x / gridStep)), int(std::lround(v.y / gridStep))};
    const raster::Point dot = LessonScene::boxPoint(figurePoint(p));
    // The distance is taken in box units, the same units as `at` and `reach`.
    if (std::hypot(at.x - dot.x, at.y - dot.y) > reach)
        return std::nullopt;
    return p;
}

GridPoint moved(GridPoint cursor, int dx, int dy)
{
    // dy is subtracted because figure y runs up; cursor (2, 3) with dy = 1 becomes (2, 2).
    return {std::clamp(cursor.x + dx, -gridMaxX, gridMaxX), std::clamp(cursor.y - dy, -gridMaxY, gridMaxY)};
}

} // namespace dotgrid
