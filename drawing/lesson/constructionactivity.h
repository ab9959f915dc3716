#pragma once

#include "activity.h"
#include "construction.h"

#include <vector>

// 作図: half a figure given in red on the dot grid, with the centre or the
// axis; the pupil draws the other half dot by dot, from either end of the
// red half, and 「たしかめる」 checks it line by line. Each task keeps what
// was drawn in it until 「やりなおす」.
class ConstructionActivity : public Activity
{
public:
    explicit ConstructionActivity(LessonScene &scene) : Activity(scene) {}

    void draw() override;
    std::string caption() const override;
    std::string spokenAngle() const override;
    std::string description() const override;
    std::string shownInWords() const override;
    void enter() override { forgetCheck(); }
    // The window's buttons do nothing here, and say so.
    bool choosesFigures() const override { return false; }
    void click(int command) override;
    // A tap within `reach` of a dot draws to it.
    bool press(raster::Point at, double reach) override
    {
        tap(at, reach);
        return false;
    }
    // The cursor, a dot at a time; Space draws to it.
    void arrow(int dx, int dy) override;
    void select() override { addPoint(m_cursor); }
    void setFocused(bool focused) override;

    void setTask(int index);
    int task() const { return m_task; }
    // The grid dot nearest `at`, if within `reach` units; true if the
    // drawing changed.
    bool tap(raster::Point at, double reach);
    // Before the first point, either end of the given half makes it the
    // start of the pupil's line; true if the drawing changed.
    bool addPoint(GridPoint p);
    GridPoint cursor() const { return m_cursor; }
    // The points tapped in the present task, after the start.
    const std::vector<GridPoint> &drawn() const { return sketch().drawn; }
    // The end of the given half the pupil's line starts from.
    GridPoint start() const;
    void undo();
    void clear();
    // 「たしかめる」: the lines still wrong, extra and missing, 0 if right.
    int check();
    // Until the drawing or the task changes.
    const std::string &checkSentence() const { return m_sentence; }

private:
    struct Sketch
    {
        std::vector<GridPoint> drawn;
        // From the given half's first point rather than its last.
        bool fromFirst = false;
    };
    const Task &currentTask() const;
    Sketch &sketch() { return m_sketches[std::size_t(m_task)]; }
    const Sketch &sketch() const { return m_sketches[std::size_t(m_task)]; }
    // The pupil's line: the start, then the points drawn.
    std::vector<GridPoint> pupilLine() const;
    // A sentence about a drawing that has changed no longer holds.
    void forgetCheck();

    int m_task = 0;
    // One for each task.
    std::vector<Sketch> m_sketches = std::vector<Sketch>(tasks().size());
    GridPoint m_cursor = tasks().front().given.back();
    bool m_cursorShown = false;
    bool m_checked = false;
    CheckResult m_result;
    std::string m_sentence;
};
