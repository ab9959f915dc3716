#pragma once

#include "activity.h"
#include "construction.h"

#include <optional>

// An activity on the dot grid, as 作図 and 自分の図形 are: a tap near a dot,
// or Space at the keys' cursor, places what the activity places there. The
// grid, the cursor and the ring where the next line starts look alike in
// both.
class GridActivity : public Activity
{
public:
    GridActivity(LessonScene &scene, GridPoint cursor) : Activity(scene), m_cursor(cursor) {}

    // A tap within `reach` of a dot places there. The keys' cursor goes,
    // as the pointer is in use.
    bool press(raster::Point at, double reach) override;
    // The cursor, a dot at a time, kept on the grid; Space places there.
    // Shown while the keys are in use: on the box's focus and at a key,
    // until the next tap.
    void arrow(int dx, int dy) override;
    void select() override;
    void setFocused(bool focused) override;

    // The grid dot nearest `at`, if within `reach` units (it may lie off
    // the grid); true if the drawing changed.
    bool tap(raster::Point at, double reach);
    GridPoint cursor() const { return m_cursor; }
    bool cursorShown() const { return m_cursorShown; }

    // A finger on the box. On a phone the dots are closer than a finger is
    // wide, and the finger hides the dot it is on: the dot nearest it is
    // shown large, with its row and its column, and follows the finger as
    // it slides; where the finger is lifted, that dot is placed. Any place
    // on the grid aims at its nearest dot; elsewhere (the finger taken
    // away) at none. True if the drawing changed.
    bool aim(raster::Point at);
    // The finger lifted at `at`: the dot aimed at there placed, as a tap
    // places it. True if the drawing changed.
    bool release(raster::Point at);
    std::optional<GridPoint> aimed() const { return m_aim; }

protected:
    // A dot tapped or chosen with the keys; true if the drawing changed.
    virtual bool place(GridPoint p) = 0;
    void setCursor(GridPoint p) { m_cursor = p; }

    // The grid's dots, grey.
    void drawDots();
    // Where the box has the focus: a square, so that it is not taken for
    // the ring.
    void drawCursor();
    // Then the window's pen again.
    void drawRing(GridPoint at);
    // The dot aimed at by a finger, over everything, with the line to come
    // from `from`.
    void drawAim(std::optional<GridPoint> from);

private:
    std::optional<GridPoint> dotAt(raster::Point at, double reach) const;

    GridPoint m_cursor;
    bool m_cursorShown = false;
    std::optional<GridPoint> m_aim;
};
