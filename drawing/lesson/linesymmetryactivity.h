#pragma once

#include "symmetryactivity.h"

#include <vector>

// 線対称: an axis through the figure's centre and the paper folded over it.
// It starts from the flat paper, with no copy; 折る folds the copy over the
// axis onto the figure's mirror image, and folded, the copy follows the
// axis as it turns. The point the axis goes through can be moved, and is
// this mode's alone: a centre moved in 点対称 never moves the axis.
class LineSymmetryActivity : public SymmetryActivity
{
public:
    explicit LineSymmetryActivity(LessonScene &scene);

    void draw() override;
    std::string caption() const override;
    std::string spokenAngle() const override;
    std::string description() const override;
    std::string shownInWords() const override;
    void enter() override
    {
        SymmetryActivity::enter();
        m_frame = 0;
    }
    void stop() override { m_foldDirection = 0; }
    // 1 and 2 turn the axis a stop left and right.
    void click(int command) override;
    // The axis back to 0 and through the figure's centre.
    void home() override;
    void figureChosen() override;
    // The axis's handle, else the dot it goes through, follows the
    // pointer.
    bool press(raster::Point at, double reach) override;
    void drag(raster::Point at) override;
    bool copyLiesOnFigure() const override { return m_lies; }
    // "c": the point the axis goes through; "x": the axis's degrees; "l":
    // how far folded, in frames, a fold that moves as where it ends.
    void writeState(LessonState &state) const override;
    bool readState(LessonState &state) override;

    // +1 is one stop anticlockwise: a step of axisStep, or the figure's own
    // axis between two steps.
    void turnAxis(int stops);
    double axisDegrees() const { return m_stops[m_stop]; }
    raster::Point axisHandle() const;
    bool hitsAxisHandle(raster::Point at, double reach) const;
    // To the stop nearest the direction from the centre to `at`.
    void dragAxis(raster::Point at);
    // 「折る」: true if it now folds or unfolds.
    bool toggleFold();
    // One frame; true while still moving.
    bool foldStep();
    int foldFrame() const { return m_frame; }
    bool moving() const { return m_foldDirection != 0; }
    // Folded, or folding: what 「折る」 shows as pressed.
    bool folded() const;

private:
    enum class Drag { None, Axis, Centre };
    void drawJoins(const std::vector<Vertex> &points);
    std::vector<Vertex> mirrored(const std::vector<Vertex> &chain) const;

    std::vector<double> m_stops;
    std::size_t m_stop = 0;
    int m_frame = 0;
    int m_foldDirection = 0;
    Drag m_dragging = Drag::None;
    bool m_lies = false;
};
