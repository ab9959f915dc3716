#pragma once

#include "gridactivity.h"
#include "ownfigure.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// 自分の図形: the pupil makes a figure of their own on the dot grid, corner
// by corner, and 「しらべる」 finds its symmetry; once closed it is the
// chooser's 「自分の図形」, until another is closed or 「やりなおす」.
class MyFigureActivity : public GridActivity
{
public:
    // `shownFigureChanged` is called when the figure the chooser shows
    // changed with the pupil's own.
    MyFigureActivity(LessonScene &scene, std::function<void()> shownFigureChanged)
        : GridActivity(scene, {}), m_shownFigureChanged(std::move(shownFigureChanged))
    {
    }

    // The chooser's own figure reaches no farther from its centre than the
    // start figure, the farthest of the chooser's (36.06 units): a larger
    // one is made smaller, its shape kept, so that it stays in the box
    // turned any way. The grid's corners are 65 units from its centre.
    static constexpr double chooserReach = 36;
    static std::vector<Vertex> forChooser(const OwnFigure &figure);

    void draw() override;
    std::string caption() const override;
    std::string spokenAngle() const override;
    std::string description() const override;
    std::string shownInWords() const override;
    // The window's buttons do nothing here, and say so.
    bool choosesFigures() const override { return false; }
    void click(int command) override;

    // A tap or Space: the next corner, or the figure closed on its first;
    // a dot that gives no figure is refused, and the sentence says why.
    bool place(GridPoint p) override;
    // ひとつもどす: a closed figure opens, else its last corner goes.
    void undo();
    // やりなおす: nothing placed, and no figure of the pupil's in the chooser.
    void clear();
    // 「しらべる」: for a closed figure, its axes and its centre drawn, and
    // said; else what is missing.
    void examine();

    const OwnFigure &figure() const { return m_figure; }
    bool examined() const { return m_examined; }
    const OwnSymmetry &symmetry() const { return m_symmetry; }
    // Why the last tap was refused, or what 「しらべる」 found; until the
    // figure changes.
    const std::string &sentence() const { return m_sentence; }

    // The figure the chooser has, as kept in the browser; "" for none.
    std::string keptText() const { return ownFigureText(m_kept); }
    // A figure kept from before, closed, also in the chooser; text that is
    // no figure changes nothing. True if taken.
    bool restore(std::string_view text);
    // The chooser's figure as another page of the pupil's has just kept it
    // ("" for none): a figure being drawn here stays; the one shown closed
    // follows; the sentence says so. Text that is no figure changes
    // nothing. True if anything changed.
    bool followKept(std::string_view text);
    // What was kept from before could not be read: the sentence says so.
    void keptUnreadable();

    // "n": the corners of a figure begun, where it is not the chooser's;
    // "k": examined. (The chooser's figure is the lesson's "g".)
    void writeState(LessonState &state) const override;
    bool readState(LessonState &state) override;

private:
    // The chooser's figure is the last one closed.
    void keep(const OwnFigure &figure);
    void forgetSentence();

    std::function<void()> m_shownFigureChanged;
    OwnFigure m_figure;
    OwnFigure m_kept;
    bool m_examined = false;
    OwnSymmetry m_symmetry;
    std::string m_sentence;
};
