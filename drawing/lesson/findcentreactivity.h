#pragma once

#include "activity.h"
#include "findcentre.h"

#include <optional>
#include <vector>

// 中心をさがそう: a point-symmetric figure without its centre and its copy;
// the pupil joins two pairs of corners they think correspond, and
// 「たしかめる」 turns the copy half round about where the joins cross.
// A third join takes the place of the oldest, so that a pupil can go on
// trying without taking lines back first.
class FindCentreActivity : public Activity
{
public:
    // The half turn as 180°回す plays it: 30 steps of 6 degrees.
    static constexpr int playSteps = 30;

    explicit FindCentreActivity(LessonScene &scene);

    void draw() override;
    std::string caption() const override;
    std::string spokenAngle() const override;
    std::string description() const override;
    std::string shownInWords() const override;
    std::string figureInWords() const override;
    // The joins are kept; the copy and its sentence are not.
    void enter() override { forgetCheck(); }
    void stop() override { m_playLeft = 0; }
    // The turn buttons do nothing here, and say so; the others choose
    // figures.
    void click(int command) override;
    void figureChosen() override;
    // A tap within `reach` of a corner or of its letter picks it; a tap
    // that reaches none says what to tap. The keys' cursor goes, as the
    // pointer is in use.
    bool press(raster::Point at, double reach) override;
    // The cursor, from corner to corner; Space picks. Shown while the keys
    // are in use: on the box's focus and at a key, until the next tap.
    void arrow(int dx, int dy) override;
    void select() override;
    void setFocused(bool focused) override;
    bool copyLiesOnFigure() const override { return m_lies; }

    // The points a pupil joins: the figure's corners, or eight points on a
    // circle, in the letters' order.
    const std::vector<Vertex> &points() const { return m_points; }
    bool hasCentre() const { return m_centre.has_value(); }
    // The first corner of a join, or the join to it; picked again, it is
    // let go. True if anything changed.
    bool pick(int corner);
    std::optional<int> picked() const { return m_picked; }
    const std::vector<CornerJoin> &joins() const { return m_joins; }
    int cursor() const { return m_cursor; }
    bool cursorShown() const { return m_cursorShown; }
    // The corner whose place or letter is within `reach` units of `at`,
    // the nearest; a tap on a letter's disc is as near as can be.
    std::optional<int> cornerAt(raster::Point at, double reach) const;
    // Where the two joins' lines cross, drawn as a cross.
    std::optional<Vertex> crossing() const;
    // The corner picked, else the last join, taken back.
    void undo();
    void clear();
    // 「たしかめる」: true if the half turn now plays.
    bool check();
    // One step of 6 degrees; true while still playing.
    bool playStep();
    bool playing() const { return m_playLeft > 0; }
    // The copy's angle about the crossing; shown from the check on.
    int angle() const { return m_angle; }
    bool copyShown() const { return m_copyShown; }
    // Until the joins or the figure change.
    const std::string &checkSentence() const { return m_sentence; }
    // What the panel shows: what to tap after a tap that reached nothing,
    // until the next action; else the check's sentence.
    const std::string &sentence() const { return m_hint.empty() ? m_sentence : m_hint; }

    // "j": the joins, "0-2,1-3"; "q": the corner picked; "k": checked, as
    // the copy's angle (0 where the check showed no copy), a half turn that
    // plays as where it ends.
    void writeState(LessonState &state) const override;
    bool readState(LessonState &state) override;

private:
    void forgetCheck();
    void join(int from, int to);
    std::string joinsInWords() const;
    std::vector<Vertex> turned(const std::vector<Vertex> &chain) const;
    // The verdict with what the pupil sees first.
    std::string verdict() const;

    std::vector<Vertex> m_points;
    std::optional<CentreOfSymmetry> m_centre;
    std::vector<CornerJoin> m_joins;
    std::optional<int> m_picked;
    int m_cursor = 0;
    bool m_cursorShown = false;

    bool m_copyShown = false;
    int m_angle = 0;
    int m_playLeft = 0;
    Vertex m_about;
    CentreCheck m_check;
    bool m_lies = false;
    std::string m_sentence;
    std::string m_hint;
};
