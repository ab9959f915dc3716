/*
 * Turns taps, finger slides and keys on the dot grid into grid points, and draws the marks that
 * both grid activities share. dotAt rounds a box point to its nearest dot and checks how far away
 * it is. tap, select and release hand that dot to the subclass's place. They redraw themselves
 * only when place reports no change but a cursor or aim marker must still appear or go. The
 * cursor, the aimed dot and whether the cursor is shown are the state these calls share.
 */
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
// The dot a finger aims at: a ring wider than a fingertip, round a dot as
// wide as the first corner's, in units and pixels.
constexpr double aimRing = 8;
constexpr std::int16_t aimDotWidth = 13;
// A cell's middle is this far from its nearest dots: a finger anywhere on
// the grid aims at one, and a finger at the grid's edge too.
const double cellMiddle = gridStep * std::sqrt(0.5) + 1e-9;

} // namespace

std::optional<GridPoint> GridActivity::dotAt(raster::Point at, double reach) const
{
    const Vertex v = LessonScene::figurePoint(at);
    // Rounded in figure units, so a dot is found even beyond the grid; the distance is then
    // checked in box points against reach.
    const GridPoint p{int(std::lround(v.x / gridStep)), int(std::lround(v.y / gridStep))};
    const raster::Point dot = LessonScene::boxPoint(figurePoint(p));
    if (std::hypot(at.x - dot.x, at.y - dot.y) > reach)
        return {};
    return p;
}

bool GridActivity::tap(raster::Point at, double reach)
{
    const std::optional<GridPoint> p = dotAt(at, reach);
    if (!p) {
        scene().quiet();
        return false;
    }
    return place(*p);
}

bool GridActivity::press(raster::Point at, double reach)
{
    const bool hidden = m_cursorShown;
    m_cursorShown = false;
    // Hiding the cursor needs a new picture even when the tap placed nothing.
    if (!tap(at, reach) && hidden)
        redraw();
    return false;
}

void GridActivity::select()
{
    m_cursorShown = true;
    // place redraws only when it changes the drawing; otherwise the newly shown cursor still has
    // to appear.
    if (!place(m_cursor))
        redraw();
}

bool GridActivity::aim(raster::Point at)
{
    scene().quiet();
    std::optional<GridPoint> p = dotAt(at, cellMiddle);
    // Dots beyond the grid are not aimed at, so a finger slid off the grid clears the aim.
    if (p && !onGrid(*p))
        p.reset();
    // Nothing is redrawn only when the aim is unchanged and no cursor has to be hidden.
    if (p == m_aim && !m_cursorShown)
        return false;
    m_aim = p;
    m_cursorShown = false;
    redraw();
    return true;
}

bool GridActivity::release(raster::Point at)
{
    // Updates the aim to where the finger was lifted, so that the dot under it is the one placed.
    aim(at);
    const std::optional<GridPoint> p = m_aim;
    m_aim.reset();
    if (!p) {
        scene().quiet();
        return false;
    }
    // The aim marker is gone either way, so a picture is needed even if nothing was placed.
    if (!place(*p))
        redraw();
    return true;
}

void GridActivity::arrow(int dx, int dy)
{
    scene().quiet();
    // dy is subtracted as the grid's y runs against it; at an edge the clamp gives back the same
    // dot (x = gridMaxX with dx 1), and the key then does and says nothing.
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

void GridActivity::drawAim(std::optional<GridPoint> from)
{
    if (!m_aim)
        return;
    const Vertex at = figurePoint(*m_aim);
    // Its row and its column, which reach out beyond the finger.
    scene().foreColor(colour::guide);
    scene().drawWidth(LessonScene::thinWidth);
    scene().line(figurePoint({-gridMaxX, m_aim->y}), figurePoint({gridMaxX, m_aim->y}));
    scene().line(figurePoint({m_aim->x, -gridMaxY}), figurePoint({m_aim->x, gridMaxY}));
    if (from && *from != *m_aim) {
        scene().foreColor(colour::black);
        scene().drawWidth(LessonScene::penWidth);
        scene().dashes(2, 1.5f);
        scene().line(figurePoint(*from), at);
        scene().dashes(0, 0);
    }
    scene().foreColor(colour::guide);
    scene().drawWidth(2);
    scene().ring(at, aimRing);
    scene().dot(at, aimDotWidth);
    scene().foreColor(colour::black);
    scene().drawWidth(LessonScene::penWidth);
}

void GridActivity::drawRing(GridPoint at)
{
    scene().foreColor(colour::guide);
    scene().drawWidth(2);
    scene().ring(figurePoint(at), penRing);
    scene().foreColor(colour::black);
    scene().drawWidth(LessonScene::penWidth);
}
