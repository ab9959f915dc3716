#pragma once

#include "activity.h"

#include <string_view>

// What 点対称 and 線対称 share: a point of the mode's own that the pupil
// moves, 点対称's centre or the point 線対称's axis goes through. The
// pointer drags it; the arrow keys move it only once Space or Enter has
// taken hold of it, and Space, Enter, Escape or leaving the box lets go,
// each said. Not held, → and ← turn as the presenter's keys do, so that a
// remote's arrows never move it unseen.
class SymmetryActivity : public Activity
{
public:
    // `what`: the point as the pupil calls it, 「中心」 or 「軸」.
    SymmetryActivity(LessonScene &scene, std::string_view what) : Activity(scene), m_what(what) {}

    void enter() override { m_point.hold(false); }
    void arrow(int dx, int dy) override;
    void select() override;
    bool letGo() override;
    void setFocused(bool focused) override;
    Vertex centre() const override { return m_point.at(); }

    const MovablePoint &movedPoint() const { return m_point; }
    // Whole units right and up of the figure's centre, kept in the box, as
    // a drag leaves it; said.
    void placePoint(int right, int up);
    // 「中心をもどす」, 「軸をもどす」: nothing where nothing is moved, as
    // the button shows.
    void putPointBack();
    // A centre read from a link: false for one that does not fit.
    bool readPoint(std::string_view text) { return m_point.read(text); }

protected:
    bool hitsPoint(raster::Point at, double reach) const { return m_point.hits(at, reach); }
    void dragPoint(raster::Point at);
    // Home, silently: true if it was moved.
    bool pointHome() { return m_point.place(0, 0); }
    // 「中心を、もとの位置から右に 3 動かしています。」, "" at home.
    std::string movedInWords() const;
    std::string_view what() const { return m_what; }
    // "c", where it is moved.
    void putPoint(LessonState &state) const;
    bool takePoint(LessonState &state);
    // Round the dot while the keys hold it.
    void drawHeld();

private:
    MovablePoint m_point;
    std::string_view m_what;
};
