/*
 * Turns a copy of the lesson's figure about a movable centre, narrates each change and writes the
 * angle and centre to a link. Clicks, the arrow keys and the half-turn playback all change
 * m_state.angle through turnCounterClockwise or turnClockwise, then redraw. draw() sets m_lies,
 * and the words said afterwards read it. The half turn is driven from outside: toggleHalfTurn arms
 * m_playLeft, then playStep is called until it returns false. Because stop() zeroes m_playLeft, a
 * click, drag or home cancels playback first.
 */
#include "pointsymmetryactivity.h"

#include "commands.h"
#include "linemarks.h"
#include "narration.h"

#include <cmath>

namespace {

// True only for an odd number of half turns: 180, -180 and 540 give true; 0 and 360 give false.
bool oddHalfTurn(std::int16_t angle)
{
    return angle % 180 == 0 && (angle / 180) % 2 != 0;
}

// A pupil of this age has not met negative numbers: a clockwise turn is
// said as one, as the window says it.
std::string description(std::string_view figure, std::int16_t angle, const std::string &moved, bool lies,
                        bool playing)
{
    std::string words(figure);
    words += "。";
    // A negative angle is said as a clockwise turn of its size, so -30 becomes 右回りに plus the words
    // for 30.
    if (angle == 0)
        words += "写しは回していません。";
    else if (angle > 0)
        words += "写しを" + angleInWords(angle) + "回しました。";
    else
        words += "写しを右回りに" + angleInWords(std::int16_t(-angle)) + "回しました。";
    if (playing)
        words += "回しているところです。";
    words += moved;
    words += overlapInWords(lies);
    return words + "。";
}

} // namespace

void PointSymmetryActivity::click(int command)
{
    stop();
    scene().quiet();
    // Commands other than 1 and 2 only stop playback and silence the scene.
    if (command != 1 && command != 2)
        return;
    // The angle is kept so that turnedBy stays quiet when the turn rules refuse the step at a
    // limit.
    const std::int16_t before = m_state.angle;
    if (command == 1)
        turnCounterClockwise(m_state);
    else
        turnClockwise(m_state);
    redraw();
    turnedBy(before);
}

void PointSymmetryActivity::turnedBy(std::int16_t before)
{
    if (m_state.angle == before) {
        scene().quiet();
        return;
    }
    scene().say(turnWords());
}

std::string PointSymmetryActivity::turnWords() const
{
    std::string words = angleInWords(m_state.angle);
    if (m_lies)
        words.append(" ").append(overlapInWords(true));
    return words;
}

void PointSymmetryActivity::home()
{
    stop();
    scene().quiet();
    const std::int16_t before = m_state.angle;
    m_state.angle = 0;
    const bool moved = pointHome();
    redraw();
    // The angle is spoken only if it changed and the centre only if it moved; the two parts are
    // joined by a space, and with neither the scene stays quiet.
    std::string words = m_state.angle != before ? turnWords() : std::string();
    if (moved)
        words += (words.empty() ? "" : " ") + LessonNarration::putBackInWords(what());
    if (words.empty())
        scene().quiet();
    else
        scene().say(words);
}

void PointSymmetryActivity::figureChosen()
{
    // Silent: a new figure starts at angle 0 with the centre home.
    m_state.angle = 0;
    pointHome();
}

// ---- The half turn that plays itself ------------------------------------

bool PointSymmetryActivity::toggleHalfTurn()
{
    // A second press ends playback at whatever angle it has reached.
    if (playing()) {
        stop();
        redraw();
        scene().say("止めました " + angleInWords(m_state.angle));
        return false;
    }
    if (!shown()) {
        scene().quiet();
        return false;
    }
    // The first step is tried on a copy, so playback never starts when that step would be refused.
    FigureState next = m_state;
    turnCounterClockwise(next);
    if (next.angle == m_state.angle) {
        scene().say("これ以上は回せません " + angleInWords(m_state.angle));
        return false;
    }
    m_playLeft = playSteps;
    // The starting angle lets playStep speak once at the end, comparing against the whole half
    // turn rather than the last step.
    m_playFrom = m_state.angle;
    scene().say("写しを180度回します");
    return true;
}

bool PointSymmetryActivity::playStep()
{
    scene().quiet();
    if (!playing())
        return false;
    const std::int16_t before = m_state.angle;
    turnCounterClockwise(m_state);
    // A refused step ends playback early, and the words are said now.
    if (m_state.angle == before)
        m_playLeft = 0;
    else
        --m_playLeft;
    redraw();
    if (!playing())
        turnedBy(m_playFrom);
    return playing();
}

// ---- The centre ---------------------------------------------------------

void PointSymmetryActivity::drag(raster::Point at)
{
    stop();
    scene().quiet();
    dragPoint(at);
}

// ---- A link ---------------------------------------------------------------

void PointSymmetryActivity::writeState(LessonState &state) const
{
    putPoint(state);
    // Pending steps are applied to a copy, so a link taken mid-play holds the angle the half turn
    // ends at: at 60 with 20 steps left, it writes 180 unless the rules refuse a step. An angle of
    // 0 is left out.
    FigureState end = m_state;
    for (int i = 0; i < m_playLeft; ++i)
        turnCounterClockwise(end);
    if (end.angle != 0)
        state.put("a", LessonState::number(end.angle));
}

// Any angle the window's buttons reach: a multiple of 6 from -32766 to 996.
bool PointSymmetryActivity::readState(LessonState &state)
{
    // A centre that does not read fails the whole state; a missing "a" keeps the current angle.
    if (!takePoint(state))
        return false;
    const auto a = state.take("a");
    if (!a)
        return true;
    const std::optional<int> angle = LessonState::number(*a, -32766, 996);
    // For example, "96" is accepted, while "100" (remainder 4) and "1002" (above 996) are
    // rejected.
    if (!angle || *angle % 6 != 0)
        return false;
    m_state.angle = std::int16_t(*angle);
    return true;
}

// ---- Words and drawing ------------------------------------------------------

std::string PointSymmetryActivity::caption() const
{
    return std::to_string(m_state.angle) + "\u00B0";
}

std::string PointSymmetryActivity::spokenAngle() const
{
    return angleInWords(m_state.angle);
}

std::string PointSymmetryActivity::description() const
{
    return ::description(scene().figureName(), m_state.angle, movedInWords(), m_lies, playing());
}

std::string PointSymmetryActivity::shownInWords() const
{
    return "点対称にしました " + spokenAngle();
}

// kaiten's turn, about the centre wherever it is.
std::vector<Vertex> PointSymmetryActivity::turned(const std::vector<Vertex> &chain) const
{
    // A standard counterclockwise rotation: at 90 degrees, c is about 0 and s is 1, so (1, 0) goes
    // to (0, 1). Away from the origin, each point is first taken relative to the centre.
    const double rad = 3.14159 / 180;
    const double t = m_state.angle * rad;
    const double c = std::cos(t);
    const double s = std::sin(t);
    const Vertex o = centre();
    std::vector<Vertex> out;
    out.reserve(chain.size());
    for (const Vertex &v : chain) {
        if (o.x == 0 && o.y == 0)
            out.push_back({v.x * c - v.y * s, v.x * s + v.y * c});
        else
            out.push_back({o.x + ((v.x - o.x) * c - (v.y - o.y) * s), o.y + ((v.x - o.x) * s + (v.y - o.y) * c)});
    }
    return scene().snapped(std::move(out));
}

void PointSymmetryActivity::draw()
{
    const std::vector<Vertex> copy = turned(scene().chain());
    const std::vector<Vertex> copyCorners = turned(scene().corners());
    // Corners are compared rather than the full chain; turnWords and copyLiesOnFigure report this
    // result.
    m_lies = sameOutline(scene().corners(), copyCorners);
    // ア on top, as 中心をさがそう has a circle's points.
    const std::vector<Vertex> points = scene().namedPoints(90);
    // Round figures turn their named points; other figures use the turned corners as the copy's
    // points.
    const std::vector<Vertex> copyPoints = scene().round() ? turned(points) : copyCorners;
    // Joins through the centre are drawn only at odd half turns, where each point lands opposite
    // its partner.
    if (scene().correspondence() && oddHalfTurn(m_state.angle)) {
        std::vector<MarkStroke> sides = sidesOf(scene().chain());
        for (const MarkStroke &s : sidesOf(copy))
            sides.push_back(s);
        scene().joins(centreJoins(points, copyPoints, scene().centre(), LessonScene::markSizes(), sides));
    }
    scene().figureAndCopy(copy, points, copyPoints);
    // The held ring is drawn last, so it sits on top.
    drawHeld();
}
