#pragma once

#include "activity.h"
#include "figurestate.h"

#include <cstdint>

// 点対称: the black copy turned about the centre, 6 degrees a click as the
// window turns it; 180°回す plays the half turn; the centre can be moved.
// With every option off, the start figure and the centre at home, it draws
// the pixels kaiten() draws.
class PointSymmetryActivity : public Activity
{
public:
    // 「180°回す」: 30 steps of 6 degrees.
    static constexpr int playSteps = 30;

    explicit PointSymmetryActivity(LessonScene &scene) : Activity(scene) {}

    void draw() override;
    std::string caption() const override;
    std::string spokenAngle() const override;
    std::string description() const override;
    std::string shownInWords() const override;
    void stop() override { m_playLeft = 0; }
    // 1 and 2 turn the copy as the window's buttons do.
    void click(int command) override;
    // The angle back to 0, the figure kept.
    void home() override;
    void figureChosen() override { m_state.angle = 0; }
    // The centre follows the pointer and the arrow keys.
    bool press(raster::Point at, double reach) override;
    void drag(raster::Point at) override;
    void arrow(int dx, int dy) override;
    bool copyLiesOnFigure() const override { return m_lies; }
    // "a": the angle; the half turn as where it ends.
    void writeState(LessonState &state) const override;
    bool readState(LessonState &state) override;

    std::int16_t angle() const { return m_state.angle; }
    // 「180°回す」: true if it now plays.
    bool toggleHalfTurn();
    // One step of 6 degrees; true while still playing.
    bool playStep();
    bool playing() const { return m_playLeft > 0; }
    // 「中心をもどす」.
    void resetCentre();

private:
    void turnedBy(std::int16_t before);
    void placeCentre(int right, int up);
    std::vector<Vertex> turned(const std::vector<Vertex> &chain) const;

    // Only its angle: the window's rules for the turns work on it.
    FigureState m_state;
    int m_playLeft = 0;
    std::int16_t m_playFrom = 0;
    bool m_lies = false;
};
