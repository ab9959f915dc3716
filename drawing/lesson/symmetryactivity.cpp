/*
 * Drives the point the two symmetry modes let the pupil move: keys, pointer and links all move it.
 * placePoint is the path that moves it and then redraws and speaks, while pointHome moves it
 * silently. Holding, set by select, decides whether the arrow keys move the point or turn the
 * copy.
 */
#include "symmetryactivity.h"

#include <cmath>

void SymmetryActivity::arrow(int dx, int dy)
{
    stop();
    scene().quiet();
    // When held, each arrow moves one unit; a positive dy lowers the point, since up counts
    // upward.
    if (m_point.held())
        placePoint(m_point.right() + dx, m_point.up() - dy);
    else if (dx != 0)
        click(dx > 0 ? 1 : 2);
    else
        scene().say(LessonNarration::howToHoldInWords(m_what));
}

void SymmetryActivity::select()
{
    stop();
    m_point.hold(!m_point.held());
    redraw();
    scene().say(m_point.held() ? LessonNarration::heldInWords(m_what) : LessonNarration::letGoInWords(m_what));
}

bool SymmetryActivity::letGo()
{
    if (!m_point.held())
        return false;
    select();
    return true;
}

void SymmetryActivity::setFocused(bool focused)
{
    // Losing focus releases a held point, and the release is said.
    if (!focused)
        letGo();
}

void SymmetryActivity::placePoint(int right, int up)
{
    // When place reports no change, nothing is redrawn or said.
    if (!m_point.place(right, up))
        return;
    redraw();
    scene().say(std::string(m_what) + " " + LessonNarration::offsetInWords(m_point.right(), m_point.up()));
}

void SymmetryActivity::dragPoint(raster::Point at)
{
    const Vertex v = LessonScene::figurePoint(at);
    placePoint(int(std::lround(v.x)), int(std::lround(v.y)));
}

void SymmetryActivity::putPointBack()
{
    stop();
    scene().quiet();
    if (!pointHome())
        return;
    redraw();
    scene().say(LessonNarration::putBackInWords(m_what));
}

std::string SymmetryActivity::movedInWords() const
{
    return LessonNarration::movedInWords(m_what, m_point.right(), m_point.up());
}

void SymmetryActivity::putPoint(LessonState &state) const
{
    if (m_point.moved())
        state.put("c", m_point.text());
}

bool SymmetryActivity::takePoint(LessonState &state)
{
    const auto c = state.take("c");
    // An absent "c" is accepted and leaves the point where it is.
    return !c || m_point.read(*c);
}

void SymmetryActivity::drawHeld()
{
    if (m_point.held())
        scene().heldRing(m_point.at());
}
