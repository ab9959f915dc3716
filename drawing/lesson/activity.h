#pragma once

#include "lessonscene.h"
#include "lessonstate.h"

#include <string>

// One of the lesson's activities: what it draws in the box and says, and
// what the window's buttons and the box's pointer and keys do while it is
// shown. It keeps its own state; what activities share is the scene's.
class Activity
{
public:
    explicit Activity(LessonScene &scene) : m_scene(scene) {}
    virtual ~Activity() = default;
    Activity(const Activity &) = delete;
    Activity &operator=(const Activity &) = delete;

    // Its whole picture, into a box the scene has begun.
    virtual void draw() = 0;
    // The label's text: 「180°」, 「軸 45°」, 「問 1」.
    virtual std::string caption() const = 0;
    // The same as said: 「180度」, 「軸 45度」, 「問題 1」.
    virtual std::string spokenAngle() const = 0;
    // The picture in words, for a screen reader.
    virtual std::string description() const = 0;
    // What is said when it is shown: 「点対称にしました 0度」.
    virtual std::string shownInWords() const = 0;
    // Said after a figure chosen is named: 「0度」.
    virtual std::string figureInWords() const { return spokenAngle(); }

    // Shown anew; it may start afresh.
    virtual void enter() {}
    // Whatever plays by itself stops where it is.
    virtual void stop() {}
    // Command1 to Command7. Whether the figure buttons choose a figure here
    // (the shell then does), and what the others do.
    virtual bool choosesFigures() const { return true; }
    virtual void click(int command) = 0;
    virtual void home() {}
    // The scene's figure is another one: from its start.
    virtual void figureChosen() {}

    // The pointer went down on the box, within `reach` units of what it
    // may take: true if what it took follows the pointer (drag) until it
    // goes up.
    virtual bool press(raster::Point at, double reach)
    {
        (void)at;
        (void)reach;
        return false;
    }
    virtual void drag(raster::Point at) { (void)at; }
    // The arrow keys and Space with the box focused: dx > 0 right, dy > 0
    // down.
    virtual void arrow(int dx, int dy)
    {
        (void)dx;
        (void)dy;
    }
    virtual void select() {}
    // Escape on the box: true if it let go of what the keys held.
    virtual bool letGo() { return false; }
    virtual void setFocused(bool focused) { (void)focused; }

    // What it turns or folds about, where the centre dot is drawn.
    virtual Vertex centre() const { return {0, 0}; }

    // Whether the copy as drawn lies on the figure.
    virtual bool copyLiesOnFigure() const { return false; }

    // Its part of a link: what differs from its start. What moves is
    // written as where it ends.
    virtual void writeState(LessonState &state) const { (void)state; }
    // Its part read back, shown afresh over the scene the link set: false
    // for a value that is wrong or does not fit.
    virtual bool readState(LessonState &state)
    {
        (void)state;
        return true;
    }

protected:
    LessonScene &scene() { return m_scene; }
    const LessonScene &scene() const { return m_scene; }
    bool shown() const { return m_scene.shows(this); }
    // The picture anew, if it is the box's.
    void redraw()
    {
        if (!shown())
            return;
        m_scene.begin(caption());
        draw();
    }

private:
    LessonScene &m_scene;
};
