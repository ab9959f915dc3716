#pragma once

#include "gridactivity.h"

#include <vector>

// 作図: half a figure given in red on the dot grid, with the centre or the
// axis; the pupil draws the other half dot by dot, from either end of the
// red half, and 「たしかめる」 checks it line by line. Each task keeps what
// was drawn in it until 「やりなおす」.
class ConstructionActivity : public GridActivity
{
public:
    explicit ConstructionActivity(LessonScene &scene) : GridActivity(scene, tasks().front().given.back()) {}

    void draw() override;
    std::string caption() const override;
    std::string spokenAngle() const override;
    std::string description() const override;
    std::string shownInWords() const override;
    void enter() override { forgetCheck(); }
    // The window's buttons do nothing here, and say so.
    bool choosesFigures() const override { return false; }
    void click(int command) override;

    void setTask(int index);
    int task() const { return m_task; }
    // A tap or Space draws to the dot. Before the first point, either end
    // of the given half makes it the start of the pupil's line; true if the
    // drawing changed.
    bool addPoint(GridPoint p);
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

    // A task as printed: its grid, the given half and the centre or the
    // axis, with no drawing of a pupil's; with the other half, for the
    // teacher's answers.
    void drawTask(int index, bool withAnswer);

    // "t": the task from 1; "e": the line starts from the given half's
    // first end; "s": the points drawn in it; "k": checked.
    void writeState(LessonState &state) const override;
    bool readState(LessonState &state) override;

protected:
    bool place(GridPoint p) override { return addPoint(p); }

private:
    struct Sketch
    {
        std::vector<GridPoint> drawn;
        // From the given half's first point rather than its last.
        bool fromFirst = false;
    };
    const Task &currentTask() const;
    // The dots and the axis; the centre and the red half over the cursor.
    void drawGrid(const Task &t);
    void drawGiven(const Task &t);
    Sketch &sketch() { return m_sketches[std::size_t(m_task)]; }
    const Sketch &sketch() const { return m_sketches[std::size_t(m_task)]; }
    // The pupil's line: the start, then the points drawn.
    std::vector<GridPoint> pupilLine() const;
    // A sentence about a drawing that has changed no longer holds.
    void forgetCheck();

    int m_task = 0;
    // One for each task.
    std::vector<Sketch> m_sketches = std::vector<Sketch>(tasks().size());
    bool m_checked = false;
    CheckResult m_result;
    std::string m_sentence;
};
