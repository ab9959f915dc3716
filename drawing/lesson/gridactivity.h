#pragma once

#include "activity.h"
#include "construction.h"

// An activity on the dot grid, as 作図 and 自分の図形 are: a tap near a dot,
// or Space at the keys' cursor, places what the activity places there. The
// grid, the cursor and the ring where the next line starts look alike in
// both.
class GridActivity : public Activity
{
public:
    GridActivity(LessonScene &scene, GridPoint cursor) : Activity(scene), m_cursor(cursor) {}

    // A tap within `reach` of a dot places there.
    bool press(raster::Point at, double reach) override
    {
        tap(at, reach);
        return false;
    }
    // The cursor, a dot at a time, kept on the grid; Space places there.
    void arrow(int dx, int dy) override;
    void select() override { place(m_cursor); }
    void setFocused(bool focused) override;

    // The grid dot nearest `at`, if within `reach` units (it may lie off
    // the grid); true if the drawing changed.
    bool tap(raster::Point at, double reach);
    GridPoint cursor() const { return m_cursor; }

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

private:
    GridPoint m_cursor;
    bool m_cursorShown = false;
};
