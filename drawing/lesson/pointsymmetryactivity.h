#pragma once

#include "figurestate.h"
#include "symmetryactivity.h"

#include <cstdint>

// 点対称: the black copy turned about the centre, 6 degrees a click as the
// window turns it; 180°回す plays the half turn; the centre can be moved,
// and is this mode's alone. With every option off, the start figure and the
// centre at home, it draws the pixels kaiten() draws.
class PointSymmetryActivity : public SymmetryActivity
{
public:
    // 「180°回す」: 30 steps of 6 degrees.
    static constexpr int playSteps = 30;

    explicit PointSymmetryActivity(LessonScene &scene) : SymmetryActivity(scene, "中心") {}

    void draw() override;
    std::string caption() const override;
    std::string spokenAngle() const override;
    std::string description() const override;
    std::string shownInWords() const override;
    void stop() override { m_playLeft = 0; }
    // 1 and 2 turn the copy as the window's buttons do.
    void click(int command) override;
    // The angle back to 0 and the centre home, the figure kept.
    void home() override;
    // From 0 about the figure's centre.
    void figureChosen() override;
    // The centre follows the pointer.
    bool press(raster::Point at, double reach) override { return hitsPoint(at, reach); }
    void drag(raster::Point at) override;
    bool copyLiesOnFigure() const override { return m_lies; }
    // "a": the angle, the half turn as where it ends; "c": the centre.
    void writeState(LessonState &state) const override;
    bool readState(LessonState &state) override;

    std::int16_t angle() const { return m_state.angle; }
    // 「180°回す」: true if it now plays.
    bool toggleHalfTurn();
    // One step of 6 degrees; true while still playing.
    bool playStep();
    bool playing() const { return m_playLeft > 0; }

private:
    void turnedBy(std::int16_t before);
    std::string turnWords() const;
    std::vector<Vertex> turned(const std::vector<Vertex> &chain) const;

    // Only its angle: the window's rules for the turns work on it.
    FigureState m_state;
    int m_playLeft = 0;
    std::int16_t m_playFrom = 0;
    bool m_lies = false;
};
