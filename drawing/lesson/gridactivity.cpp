#include "gridactivity.h"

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

bool GridActivity::tap(raster::Point at, double reach)
{
    const Vertex v = LessonScene::figurePoint(at);
    const GridPoint p{int(std::lround(v.x / gridStep)), int(std::lround(v.y / gridStep))};
    const raster::Point dot = LessonScene::boxPoint(figurePoint(p));
    if (std::hypot(at.x - dot.x, at.y - dot.y) > reach) {
        scene().quiet();
        return false;
    }
    return place(p);
}

void GridActivity::arrow(int dx, int dy)
{
    scene().quiet();
    const GridPoint next{std::clamp(m_cursor.x + dx, -gridMaxX, gridMaxX),
                         std::clamp(m_cursor.y - dy, -gridMaxY, gridMaxY)};
    if (next == m_cursor)
        return;
    m_cursor = next;
    m_cursorShown = true;
    redraw();
    scene().say("カーソル " + LessonNarration::offsetInWords(next.x, next.y));
}

void GridActivity::setFocused(bool focused)
{
    scene().quiet();
    if (focused == m_cursorShown)
        return;
    m_cursorShown = focused;
    redraw();
}

void GridActivity::drawDots()
{
    scene().foreColor(colour::gridGrey);
    for (int y = -gridMaxY; y <= gridMaxY; ++y)
        for (int x = -gridMaxX; x <= gridMaxX; ++x)
            scene().dot(figurePoint({x, y}), gridDotWidth);
}

void GridActivity::drawCursor()
{
    if (!m_cursorShown)
        return;
    scene().foreColor(colour::guide);
    scene().drawWidth(2);
    const Vertex c = figurePoint(m_cursor);
    const std::array<Vertex, 4> corners = {{{c.x - cursorHalf, c.y - cursorHalf},
                                            {c.x + cursorHalf, c.y - cursorHalf},
                                            {c.x + cursorHalf, c.y + cursorHalf},
                                            {c.x - cursorHalf, c.y + cursorHalf}}};
    for (std::size_t i = 0; i < corners.size(); ++i)
        scene().line(corners[i], corners[(i + 1) % corners.size()]);
}

void GridActivity::drawRing(GridPoint at)
{
    scene().foreColor(colour::guide);
    scene().drawWidth(2);
    scene().ring(figurePoint(at), penRing);
    scene().foreColor(colour::black);
    scene().drawWidth(LessonScene::penWidth);
}
