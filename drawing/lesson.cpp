/*
 * Runs a symmetry lesson in three modes, turning a copy about a centre, folding it over an axis,
 * or having a pupil draw the missing half of a task on a grid. Each command changes the mode's
 * state, calls redraw() and speaks through say(), which writes m_said; most commands clear m_said
 * first, so only their own words remain. redraw() empties the recorded strokes and labels and then
 * draws the current mode; every stroke goes through line(), which paints on m_box and also records
 * the stroke with m_width so that placeLabels can keep letters off it. A turned or folded copy is
 * snapped onto the figure's corners so that sameOutline can set m_lies, and turns and folds then
 * report it. Motion is armed by toggleHalfTurn or toggleFold, and playStep or foldStep each
 * advance one step and return true while more steps remain.
 */
#include "lesson.h"

#include "catalogue.h"
#include "colour.h"
#include "commands.h"
#include "labelplacer.h"
#include "narration.h"
#include "pixelcanvas.h"
#include "symmetry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>

namespace {

// Corner letters: the figure's corner i and the copy's corner i share letters[i], and a figure
// with more corners than there are entries only has its first ones lettered.
constexpr std::array<const char *, 30> letters = {
    "ア", "イ", "ウ", "エ", "オ", "カ", "キ", "ク", "ケ", "コ", "サ", "シ", "ス", "セ", "ソ",
    "タ", "チ", "ツ", "テ", "ト", "ナ", "ニ", "ヌ", "ネ", "ノ", "ハ", "ヒ", "フ", "ヘ", "ホ"};

// The window's pen.
constexpr std::int16_t penWidth = 3;
// Helping lines: one pixel at scale 1, scaled with the box.
constexpr std::int16_t thinWidth = 1;
// A copy that should fall on a corner misses it by 1e-4 units at a half
// turn (3.14159 is not pi), ten times that at 900 degrees about a moved
// centre; the window's own copy at its farthest angles, 0.02, is left as
// the window draws it.
constexpr double snapTolerance = 2e-3;
// The copy dashed: units drawn and left.
constexpr float dashLength = 3;
constexpr float gapLength = 2;
// How far the centre goes from home, in units: the dot stays in the box.
constexpr int centreRightMost = 57;
constexpr int centreUpMost = 37;
constexpr int centreDownMost = 35;
// The axis's handle: how far from the centre, and its size in pixels.
constexpr double handleDistance = 38;
constexpr std::int16_t handleWidth = 9;
// The grid's dots, in pixels; the ring where the pupil's line goes on and
// the cross on a wrong piece of it, in units.
constexpr std::int16_t gridDotWidth = 4;
constexpr double penRing = 2.4;
constexpr double crossHalf = 1.4;

// Axis directions in a half turn, since an axis at θ and at θ+180 is the same line; if axisStep
// were 15 this would be 12, and m_axisSteps is kept in [0, n).
int axisPositions()
{
    return int(std::lround(180 / axisStep));
}

// Figure units (origin at the centre, y up) to box units (y down); figureUnits below is its
// inverse.
raster::Point box(Vertex v)
{
    return {Lesson::centreX + v.x, Lesson::centreY - v.y};
}

Vertex figureUnits(raster::Point p)
{
    return {p.x - Lesson::centreX, Lesson::centreY - p.y};
}

Vertex gridVertex(GridPoint p)
{
    return figurePoint(p);
}

// True for 180, 540 or -180 (C++ gives -180 % 180 == 0 and -1 % 2 == -1) and false for 0, 360 or
// 90: only then does each copied corner sit opposite its own through the centre, so the joins are
// drawn.
bool oddHalfTurn(std::int16_t angle)
{
    return angle % 180 == 0 && (angle / 180) % 2 != 0;
}

} // namespace

// The angle is set after loadFigure because loadPreset writes into m_state; the first redraw needs
// the pen width set.
Lesson::Lesson(DrawingBox &box, Caption &caption)
    : m_box(box), m_caption(caption)
{
    m_caption.setCaption({});
    loadFigure(0);
    m_box.setDrawWidth(penWidth);
    m_state.angle = 0;
    redraw();
}

// An index outside the catalogue leaves the current figure as it is. m_corners always holds the
// catalogue's vertices, used for letters and snapping, while m_chain is the outline drawn, taken
// from the preset's figure() where there is one.
void Lesson::loadFigure(int index)
{
    const auto &figures = catalogue();
    if (index < 0 || index >= int(figures.size()))
        return;
    m_figure = index;
    const CatalogueFigure &f = figures[std::size_t(index)];
    m_corners = f.vertices;
    if (f.preset) {
        loadPreset(m_state, *f.preset);
        const auto six = m_state.figure();
        m_chain.assign(six.begin(), six.end());
    } else {
        m_chain = f.vertices;
    }
}

const Task &Lesson::currentTask() const
{
    return tasks()[std::size_t(m_task)];
}

// The narration returns the words to speak; when that differs from `words` and an alternative was
// given, the alternative becomes m_said instead.
void Lesson::say(const std::string &words, const std::string &again)
{
    m_said = m_narration.say(words);
    if (!again.empty() && m_said != words)
        m_said = again;
}

// Ends a playing half turn and a fold in motion alike; m_frame stays where it was, so a fold
// stopped here stays part way until turnAxis or another fold resets it.
void Lesson::stopMotion()
{
    m_playLeft = 0;
    m_foldDirection = 0;
}

// ---- Commands -------------------------------------------------------------

void Lesson::click(int command)
{
    // Commands 1 and 2 turn the copy (point mode) or the axis (line mode) one step either way; 3
    // to 7 pick catalogue figures 0 to 4.
    stopMotion();
    m_said.clear();
    if (m_mode == Mode::Construction) {
        // The window's buttons look as they do in the other modes: a pupil
        // who presses one hears why nothing happens.
        if (command >= 1 && command <= 7)
            say("作図では使いません。問題は、つぎの問題とまえの問題で選びます");
        return;
    }
    if (command == 1 || command == 2) {
        if (m_mode == Mode::Line) {
            turnAxis(command == 1 ? 1 : -1);
            return;
        }
        // Kept so that turnedBy says nothing when the turn met its limit and the angle did not
        // change.
        const std::int16_t before = m_state.angle;
        if (command == 1)
            turnCounterClockwise(m_state);
        else
            turnClockwise(m_state);
        redraw();
        turnedBy(before);
        return;
    }
    if (command >= 3 && command <= 7)
        chooseFigure(command - 3);
}

// Must follow redraw(), which sets m_lies; the overlap words are added only when the copy lies on
// the figure.
void Lesson::turnedBy(std::int16_t before)
{
    if (m_state.angle == before) {
        m_said.clear();
        return;
    }
    std::string words = angleInWords(m_state.angle);
    if (m_lies)
        words.append(" ").append(overlapInWords(true));
    say(words);
}

void Lesson::home()
{
    stopMotion();
    m_said.clear();
    if (m_mode == Mode::Point) {
        const std::int16_t before = m_state.angle;
        m_state.angle = 0;
        redraw();
        turnedBy(before);
    } else if (m_mode == Mode::Line) {
        // turnAxis(0) still redraws and speaks the axis, so an axis already at home stays silent.
        const int before = m_axisSteps;
        turnAxis(-m_axisSteps);
        if (before == 0)
            m_said.clear();
    }
}

void Lesson::chooseFigure(int index)
{
    stopMotion();
    if (index < 0 || index >= int(catalogue().size()))
        return;
    loadFigure(index);
    // A new figure starts unturned and on flat paper.
    m_state.angle = 0;
    m_frame = 0;
    redraw();
    const std::string name(catalogue()[std::size_t(index)].name);
    if (m_mode == Mode::Construction)
        m_said.clear();
    else if (m_mode == Mode::Point)
        say(name + "を表示しました " + angleInWords(0), name + "をもう一度表示しました " + angleInWords(0));
    else
        say(name + "を表示しました " + LessonNarration::axisInWords(axisDegrees()),
            name + "をもう一度表示しました " + LessonNarration::axisInWords(axisDegrees()));
}

void Lesson::setMode(Mode mode)
{
    stopMotion();
    m_mode = mode;
    // A checked sentence from construction must not carry over into another mode.
    forgetCheck();
    m_frame = 0;
    redraw();
    switch (mode) {
    case Mode::Point: say("点対称にしました " + angleInWords(m_state.angle)); break;
    case Mode::Line: say("線対称にしました " + LessonNarration::axisInWords(axisDegrees())); break;
    case Mode::Construction: say("作図にしました " + spokenAngle()); break;
    }
}

void Lesson::setCorrespondence(bool on)
{
    stopMotion();
    m_correspondence = on;
    redraw();
    say(on ? "対応する点を表示しました" : "対応する点を消しました");
}

void Lesson::setDashed(bool on)
{
    stopMotion();
    m_dashed = on;
    redraw();
    say(on ? "写しを点線にしました" : "写しを線にもどしました");
}

// ---- The half turn that plays itself ------------------------------------

bool Lesson::toggleHalfTurn()
{
    if (playing()) {
        stopMotion();
        redraw();
        say("止めました " + angleInWords(m_state.angle));
        return false;
    }
    stopMotion();
    if (m_mode != Mode::Point) {
        m_said.clear();
        return false;
    }
    // A trial turn on a copy of the state finds whether the copy can turn any further before the
    // motion starts.
    FigureState next = m_state;
    turnCounterClockwise(next);
    if (next.angle == m_state.angle) {
        say("これ以上は回せません " + angleInWords(m_state.angle));
        return false;
    }
    // No redraw here: the first turn is made by playStep. m_playFrom lets the last step speak the
    // angle relative to where the play began.
    m_playLeft = playSteps;
    m_playFrom = m_state.angle;
    say("写しを180度回します");
    return true;
}

bool Lesson::playStep()
{
    m_said.clear();
    if (!playing())
        return false;
    const std::int16_t before = m_state.angle;
    // A turn that meets the limit leaves the angle alone and ends the play early instead of
    // counting on.
    turnCounterClockwise(m_state);
    if (m_state.angle == before)
        m_playLeft = 0;
    else
        --m_playLeft;
    redraw();
    // Once the play ends, the steps' silence gives way to the final angle, spoken only if it
    // differs from m_playFrom.
    if (!playing()) {
        m_said.clear();
        turnedBy(m_playFrom);
    }
    return playing();
}

// ---- The centre ---------------------------------------------------------

bool Lesson::hitsCentre(raster::Point at, double reach) const
{
    // The centre cannot be grabbed in construction, where it is not movable.
    if (m_mode == Mode::Construction)
        return false;
    const raster::Point c = box(centre());
    return std::hypot(at.x - c.x, at.y - c.y) <= reach;
}

void Lesson::placeCentre(int right, int up)
{
    // The ranges are not symmetric; a position that clamps to the current one (say, dragging on
    // past the right limit at 57) neither redraws nor speaks.
    right = std::clamp(right, -centreRightMost, centreRightMost);
    up = std::clamp(up, -centreDownMost, centreUpMost);
    if (right == m_centreRight && up == m_centreUp)
        return;
    m_centreRight = right;
    m_centreUp = up;
    redraw();
    say("中心 " + LessonNarration::offsetInWords(right, up));
}

void Lesson::dragCentre(raster::Point at)
{
    stopMotion();
    m_said.clear();
    if (m_mode == Mode::Construction)
        return;
    const Vertex v = figureUnits(at);
    // The centre moves in whole units, so a drag rounds to the nearest one.
    placeCentre(int(std::lround(v.x)), int(std::lround(v.y)));
}

void Lesson::moveCentre(int dx, int dy)
{
    stopMotion();
    m_said.clear();
    if (m_mode == Mode::Construction)
        return;
    // dy is in box direction, down positive, so it is taken from `up`.
    placeCentre(m_centreRight + dx, m_centreUp - dy);
}

void Lesson::resetCentre()
{
    // Unlike drag and move, this works in every mode, construction included.
    stopMotion();
    m_centreRight = 0;
    m_centreUp = 0;
    redraw();
    say("中心をもとの位置にもどしました");
}

// ---- The axis and the fold ------------------------------------------------

double Lesson::axisDegrees() const
{
    return m_axisSteps * axisStep;
}

void Lesson::turnAxis(int steps)
{
    stopMotion();
    const int n = axisPositions();
    // The double modulo keeps negative steps in range: with n = 12, steps = -1 from 0 gives ((-1 %
    // 12) + 12) % 12 = 11.
    m_axisSteps = ((m_axisSteps + steps) % n + n) % n;
    // Folded, the copy follows the axis; a fold stopped half way is undone.
    if (m_frame != foldFrames)
        m_frame = 0;
    redraw();
    if (m_mode != Mode::Line) {
        m_said.clear();
        return;
    }
    std::string words = LessonNarration::axisInWords(axisDegrees());
    if (m_lies)
        words.append(" ").append(overlapInWords(true));
    say(words);
}

// At the end of the axis's upper half, pulled in where the box is near.
raster::Point Lesson::axisHandle() const
{
    // In box units, y down: the axis angle lies in [0, 180), so dy = -sin is never positive and
    // the handle never goes below the centre, which is why there is no bottom-edge limit.
    const double radians = axisDegrees() * std::numbers::pi / 180;
    const raster::Point c = box(centre());
    const double dx = std::cos(radians);
    const double dy = -std::sin(radians);
    const double keep = 2;
    double distance = handleDistance;
    // The handle is pulled in to stay `keep` units inside the right, left and top edges; with the
    // centre 10 units from the right edge and a level axis, distance = min(38, 8) = 8.
    if (dx > 1e-9)
        distance = std::min(distance, (areaWidth - keep - c.x) / dx);
    if (dx < -1e-9)
        distance = std::min(distance, (keep - c.x) / dx);
    if (dy < -1e-9)
        distance = std::min(distance, (keep - c.y) / dy);
    // At least 4 units out, so that the handle does not sit on the centre dot.
    distance = std::max(distance, 4.0);
    return {c.x + dx * distance, c.y + dy * distance};
}

bool Lesson::hitsAxisHandle(raster::Point at, double reach) const
{
    if (m_mode != Mode::Line)
        return false;
    const raster::Point h = axisHandle();
    return std::hypot(at.x - h.x, at.y - h.y) <= reach;
}

void Lesson::dragAxis(raster::Point at)
{
    stopMotion();
    m_said.clear();
    if (m_mode != Mode::Line)
        return;
    const raster::Point c = box(centre());
    const double dx = at.x - c.x;
    const double dy = c.y - at.y;
    // A point within a unit of the centre gives no reliable direction.
    if (std::hypot(dx, dy) < 1)
        return;
    double degrees = std::atan2(dy, dx) * 180 / std::numbers::pi;
    // atan2 gives (-180, 180]; a point below the centre maps to the same axis 180 degrees on, and
    // an exact 180 rounds to n steps, which % n makes 0.
    if (degrees < 0)
        degrees += 180;
    const int n = axisPositions();
    const int steps = int(std::lround(degrees / axisStep)) % n;
    if (steps != m_axisSteps)
        turnAxis(steps - m_axisSteps);
}

// The line mode starts from the flat paper: the first press folds, the next
// unfolds, and a press while it moves turns it back.
bool Lesson::toggleFold()
{
    // Not stopMotion(): that would clear m_foldDirection, which a press during a fold reverses.
    m_playLeft = 0;
    if (m_mode != Mode::Line) {
        m_said.clear();
        return false;
    }
    if (m_foldDirection != 0)
        m_foldDirection = -m_foldDirection;
    else
        m_foldDirection = m_frame == foldFrames ? -1 : 1;
    redraw();
    say(m_foldDirection > 0 ? "折ります" : "開きます");
    return true;
}

bool Lesson::foldStep()
{
    m_said.clear();
    if (m_foldDirection == 0)
        return false;
    // The clamp keeps the frame within [0, foldFrames]; reaching either end ends the motion and
    // speaks the outcome.
    m_frame = std::clamp(m_frame + m_foldDirection, 0, foldFrames);
    const bool ended = m_frame == 0 || m_frame == foldFrames;
    if (ended)
        m_foldDirection = 0;
    redraw();
    if (ended) {
        if (m_frame == foldFrames)
            say("折りました " + std::string(overlapInWords(m_lies)));
        else
            say("開きました");
    }
    return !ended;
}

// ---- Construction ---------------------------------------------------------

Lesson::Sketch &Lesson::sketch()
{
    // One sketch per task, indexed by m_task, so each task keeps its own drawing.
    return m_sketches[std::size_t(m_task)];
}

const Lesson::Sketch &Lesson::sketch() const
{
    return m_sketches[std::size_t(m_task)];
}

GridPoint Lesson::start() const
{
    const Task &t = currentTask();
    // fromFirst picks which end of the given red line the pupil's line continues from.
    return sketch().fromFirst ? t.given.front() : t.given.back();
}

std::vector<GridPoint> Lesson::pupilLine() const
{
    // The start always comes first, so the line is never empty and back() is always defined.
    std::vector<GridPoint> line{start()};
    line.insert(line.end(), drawn().begin(), drawn().end());
    return line;
}

// A sentence about a drawing that has changed no longer holds.
void Lesson::forgetCheck()
{
    m_checked = false;
    m_sentence.clear();
}

namespace {

std::string startInWords(const Task &t, GridPoint start)
{
    // The start end is described by its grid offset from the other end.
    const GridPoint other = start == t.given.front() ? t.given.back() : t.given.front();
    return LessonNarration::endInWords(start.x - other.x, start.y - other.y);
}

} // namespace

void Lesson::setTask(int index)
{
    stopMotion();
    if (index < 0 || index >= int(tasks().size()))
        return;
    m_task = index;
    forgetCheck();
    const Task &t = currentTask();
    // Sets the mode directly, without setMode's speech; the cursor goes to where the line goes on,
    // and a task returned to reports its points already drawn.
    m_cursor = pupilLine().back();
    m_mode = Mode::Construction;
    redraw();
    std::string words = "問題 " + std::to_string(index + 1) + " " + std::string(t.title);
    if (drawn().empty())
        words += " 赤い線の" + startInWords(t, start()) + "から かきます";
    else
        words += " かいた点 " + std::to_string(drawn().size()) + "こ";
    say(words);
}

bool Lesson::addPoint(GridPoint p)
{
    stopMotion();
    m_said.clear();
    if (m_mode != Mode::Construction)
        return false;
    // Points beyond the grid are refused.
    if (std::abs(p.x) > gridMaxX || std::abs(p.y) > gridMaxY)
        return false;
    const Task &t = currentTask();
    Sketch &s = sketch();
    // Whichever end a pupil taps first is where the line starts, rather
    // than a line drawn across the figure to it.
    if (s.drawn.empty() && (p == t.given.front() || p == t.given.back())) {
        // Returns whether the start end changed, so tapping the end already chosen speaks but
        // reports no change.
        const bool changed = s.fromFirst != (p == t.given.front());
        s.fromFirst = p == t.given.front();
        m_cursor = p;
        forgetCheck();
        redraw();
        say("赤い線の" + startInWords(t, p) + "から かきます");
        return changed;
    }
    // Tapping the last point again would add a line of no length, so it is ignored.
    if (p == pupilLine().back())
        return false;
    s.drawn.push_back(p);
    m_cursor = p;
    forgetCheck();
    redraw();
    say(std::to_string(s.drawn.size()) + "こめの点をおきました");
    return true;
}

bool Lesson::tap(raster::Point at, double reach)
{
    const Vertex v = figureUnits(at);
    // The tap is rounded to the nearest grid dot and refused when it lies farther than `reach`
    // from that dot.
    const GridPoint p{int(std::lround(v.x / gridStep)), int(std::lround(v.y / gridStep))};
    const raster::Point dot = box(gridVertex(p));
    if (std::hypot(at.x - dot.x, at.y - dot.y) > reach) {
        m_said.clear();
        return false;
    }
    return addPoint(p);
}

void Lesson::moveCursor(int dx, int dy)
{
    stopMotion();
    m_said.clear();
    if (m_mode != Mode::Construction)
        return;
    // Clamped to the grid; dy is down positive in the box, hence subtracted, and moving shows the
    // cursor.
    const GridPoint next{std::clamp(m_cursor.x + dx, -gridMaxX, gridMaxX),
                         std::clamp(m_cursor.y - dy, -gridMaxY, gridMaxY)};
    if (next == m_cursor)
        return;
    m_cursor = next;
    m_cursorShown = true;
    redraw();
    say("カーソル " + LessonNarration::offsetInWords(next.x, next.y));
}

void Lesson::placeCursor()
{
    addPoint(m_cursor);
}

void Lesson::setCursorShown(bool shown)
{
    m_said.clear();
    if (shown == m_cursorShown)
        return;
    m_cursorShown = shown;
    // The cursor is drawn only in construction, so only there does a change need a redraw.
    if (m_mode == Mode::Construction)
        redraw();
}

void Lesson::undo()
{
    stopMotion();
    m_said.clear();
    if (m_mode != Mode::Construction || drawn().empty())
        return;
    sketch().drawn.pop_back();
    forgetCheck();
    redraw();
    say("ひとつもどしました のこり " + std::to_string(drawn().size()) + "こ");
}

void Lesson::clear()
{
    stopMotion();
    m_said.clear();
    if (m_mode != Mode::Construction)
        return;
    // The whole sketch is reset, the chosen start end with it, and the cursor goes back to the
    // start.
    sketch() = {};
    m_cursor = start();
    forgetCheck();
    redraw();
    say("はじめからかき直します");
}

int Lesson::check()
{
    stopMotion();
    m_said.clear();
    if (m_mode != Mode::Construction)
        return 0;
    // The result and sentence stay until forgetCheck; drawConstruction overlays the checked
    // drawing while m_checked holds. The return is the count of wrong pieces plus missing ones, 0
    // when all is right.
    m_result = ::check(currentTask(), pupilLine());
    m_checked = true;
    const int extra = int(m_result.extra.size());
    m_sentence = LessonNarration::checkSentence(extra, m_result.missing, !drawn().empty());
    redraw();
    say(m_sentence);
    return extra + m_result.missing;
}

// ---- Words ------------------------------------------------------------------

std::string Lesson::caption() const
{
    switch (m_mode) {
    case Mode::Point: return std::to_string(m_state.angle) + "\u00B0";
    case Mode::Line: return "軸 " + LessonNarration::degreesText(axisDegrees()) + "\u00B0";
    case Mode::Construction: return "問 " + std::to_string(m_task + 1);
    }
    return {};
}

std::string Lesson::spokenAngle() const
{
    switch (m_mode) {
    case Mode::Point: return angleInWords(m_state.angle);
    case Mode::Line: return LessonNarration::axisInWords(axisDegrees());
    case Mode::Construction: return "問題 " + std::to_string(m_task + 1);
    }
    return {};
}

std::string Lesson::description() const
{
    const std::string_view name = catalogue()[std::size_t(m_figure)].name;
    switch (m_mode) {
    case Mode::Point:
        return LessonNarration::pointDescription(name, m_state.angle, m_centreRight, m_centreUp, m_lies, playing());
    case Mode::Line:
        return LessonNarration::lineDescription(name, axisDegrees(), m_frame == foldFrames, m_foldDirection != 0,
                                                m_centreRight, m_centreUp, m_lies);
    case Mode::Construction: {
        const Task &t = currentTask();
        return LessonNarration::taskDescription(m_task + 1, t.title, t.kind == Symmetry::Point,
                                                int(drawn().size()), startInWords(t, start()), m_sentence);
    }
    }
    return {};
}

// ---- Drawing ------------------------------------------------------------------

void Lesson::redraw()
{
    m_strokes.clear();
    m_labels.clear();
    // Reset so that construction, which never sets it, does not keep a value from another mode.
    m_lies = false;
    switch (m_mode) {
    case Mode::Point: drawPoint(); break;
    case Mode::Line: drawLine(); break;
    case Mode::Construction: drawConstruction(); break;
    }
}

// As kaiten() draws, step for step: the same arithmetic gives the same
// pixels as the window.
void Lesson::line(Vertex from, Vertex to)
{
    m_box.Line(float(centreX + from.x), float(centreY - from.y), float(centreX + to.x), float(centreY - to.y));
    // Recorded in box units with m_width in pixels; placeLabels turns the width into units, so
    // every width change here sets m_width along with the box's draw width.
    m_strokes.push_back({{centreX + from.x, centreY - from.y}, {centreX + to.x, centreY - to.y}, double(m_width)});
}

void Lesson::drawChain(const std::vector<Vertex> &chain)
{
    // Closed: the last vertex joins back to the first; an empty chain draws nothing.
    for (std::size_t i = 0; i < chain.size(); ++i)
        line(chain[i], chain[(i + 1) % chain.size()]);
}

// A round dot: a line of no length with round ends.
void Lesson::dot(Vertex at, std::int16_t width)
{
    // Leaves the box's width and m_width at `width`; callers set them back.
    m_box.setDrawWidth(width);
    m_width = width;
    line(at, at);
}

// Drawn as a polygon: Circle fills, and its fill is the figure's red.
void Lesson::ring(Vertex at, double radius)
{
    // Each of the 24 sides is a recorded stroke, so letters are kept off the ring too.
    constexpr int sides = 24;
    for (int i = 0; i < sides; ++i) {
        const double a = 2 * std::numbers::pi * i / sides;
        const double b = 2 * std::numbers::pi * (i + 1) / sides;
        line({at.x + radius * std::cos(a), at.y + radius * std::sin(a)},
             {at.x + radius * std::cos(b), at.y + radius * std::sin(b)});
    }
}

// kaiten's turn, about the centre wherever it is.
std::vector<Vertex> Lesson::turned(const std::vector<Vertex> &chain) const
{
    const double rad = 3.14159 / 180;
    const double t = m_state.angle * rad;
    const double c = std::cos(t);
    const double s = std::sin(t);
    const Vertex o = centre();
    std::vector<Vertex> out;
    out.reserve(chain.size());
    for (const Vertex &v : chain) {
        // About the home centre the formula with no offsets is used; elsewhere each vertex is
        // turned about the moved centre.
        if (o.x == 0 && o.y == 0)
            out.push_back({v.x * c - v.y * s, v.x * s + v.y * c});
        else
            out.push_back({o.x + ((v.x - o.x) * c - (v.y - o.y) * s), o.y + ((v.x - o.x) * s + (v.y - o.y) * c)});
    }
    return snapped(std::move(out));
}

std::vector<Vertex> Lesson::mirrored(const std::vector<Vertex> &chain) const
{
    std::vector<Vertex> out;
    out.reserve(chain.size());
    for (const Vertex &v : chain) {
        // Fully folded it is a reflection in the axis; any other frame is drawn part way by
        // foldedAt.
        if (m_frame == foldFrames)
            out.push_back(reflectedIn(v, centre(), axisDegrees()));
        else
            out.push_back(foldedAt(v, centre(), axisDegrees(), m_frame));
    }
    return snapped(std::move(out));
}

// A copy vertex that lands on a corner is drawn at that corner, bit for
// bit, so that both cover the same pixels at every scale.
std::vector<Vertex> Lesson::snapped(std::vector<Vertex> copy) const
{
    for (Vertex &v : copy) {
        for (const Vertex &corner : m_corners) {
            // The first corner within tolerance wins; vertices farther from every corner are left
            // as computed.
            if (std::hypot(v.x - corner.x, v.y - corner.y) <= snapTolerance) {
                v = corner;
                break;
            }
        }
    }
    return copy;
}

void Lesson::ticks(Vertex from, Vertex to, int count)
{
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double length = std::hypot(dx, dy);
    if (length < 1e-9)
        return;
    const Vertex along{dx / length, dy / length};
    const Vertex across{-along.y, along.x};
    const Vertex middle{(from.x + to.x) / 2, (from.y + to.y) / 2};
    constexpr double half = 1.4;
    constexpr double spacing = 0.9;
    for (int i = 0; i < count; ++i) {
        // Ticks are centred on the midpoint of the segment: count 3 gives shifts -0.9, 0 and 0.9
        // along it.
        const double shift = (i - (count - 1) / 2.0) * spacing;
        const Vertex at{middle.x + along.x * shift, middle.y + along.y * shift};
        line({at.x - across.x * half, at.y - across.y * half}, {at.x + across.x * half, at.y + across.y * half});
    }
}

// Each corner joined to its partner, the two halves (at the centre, or at
// the join's middle on the axis) marked alike; a pair met twice (ア to エ
// and エ to ア) is drawn once.
void Lesson::joins(const std::vector<Vertex> &from, const std::vector<Vertex> &to, std::optional<Vertex> through)
{
    m_box.setForeColor(colour::guide);
    m_box.setDrawWidth(thinWidth);
    m_width = thinWidth;
    std::vector<std::pair<Vertex, Vertex>> done;
    int pair = 0;
    for (std::size_t i = 0; i < from.size(); ++i) {
        const Vertex a = from[i];
        const Vertex b = to[i];
        // A corner that its copy lands on has nothing to join.
        if (std::hypot(a.x - b.x, a.y - b.y) < 1e-6)
            continue;
        const bool seen = std::any_of(done.begin(), done.end(), [&](const auto &d) {
            return (d.first == a && d.second == b) || (d.first == b && d.second == a);
        });
        if (seen)
            continue;
        done.push_back({a, b});
        const Vertex middle = through ? *through : Vertex{(a.x + b.x) / 2, (a.y + b.y) / 2};
        line(a, b);
        // Tick counts cycle 1, 2, 3, 1, … so that neighbouring pairs can be told apart; each half
        // gets the same count.
        const int count = pair % 3 + 1;
        ticks(a, middle, count);
        ticks(middle, b, count);
        ++pair;
    }
    m_box.setForeColor(colour::black);
    m_box.setDrawWidth(penWidth);
    m_width = penWidth;
}

void Lesson::placeLabels(const std::vector<Vertex> &copy)
{
    m_labels.clear();
    if (!m_correspondence)
        return;
    std::vector<LabelPlacer::Stroke> strokes;
    strokes.reserve(m_strokes.size() + 1);
    // Stroke widths are in pixels; halving and converting gives the half-width in units that the
    // placer expects.
    const double unitsPerPixel = PixelCanvas::twipsPerPixel / PixelCanvas::twipsPerUnitX;
    for (const Stroke &s : m_strokes)
        strokes.push_back({s.a, s.b, s.width / 2 * unitsPerPixel});
    // The centre dot.
    const raster::Point c = box(centre());
    // The centre dot is drawn by Circle, not line(), so it is added here by hand.
    strokes.push_back({c, c, 2.5});
    LabelPlacer placer(std::move(strokes), {areaWidth, areaHeight}, labelRadius);

    std::vector<raster::Point> figure;
    std::vector<raster::Point> turnedCopy;
    for (const Vertex &v : m_corners)
        figure.push_back(box(v));
    for (const Vertex &v : copy)
        turnedCopy.push_back(box(v));
    const std::size_t n = std::min(figure.size(), letters.size());
    struct Corner
    {
        std::size_t label;
        int room;
    };
    std::vector<Corner> order;
    // No copy, no black letters.
    const std::size_t count = turnedCopy.empty() ? n : 2 * n;
    for (std::size_t i = 0; i < count; ++i) {
        const bool black = i >= n;
        m_labels.push_back({letters[i % n], {}, black});
        // Room is measured before any letter is placed, so each corner's count depends only on the
        // strokes and both figures.
        order.push_back({i, placer.room(black ? turnedCopy : figure, i % n, black ? figure : turnedCopy)});
    }
    // The tightest corners first, before their room is taken.
    std::stable_sort(order.begin(), order.end(), [](const Corner &a, const Corner &b) { return a.room < b.room; });
    for (const Corner &c : order) {
        const bool black = c.label >= n;
        m_labels[c.label].at = black ? placer.place(turnedCopy, c.label % n, figure)
                                     : placer.place(figure, c.label % n, turnedCopy);
    }
}

void Lesson::drawPoint()
{
    m_box.Cls();
    m_caption.setCaption(caption());
    m_width = penWidth;

    const std::vector<Vertex> copy = turned(m_chain);
    // The corners are turned apart from the outline because m_chain may be a preset outline whose
    // vertices are not the catalogue corners.
    const std::vector<Vertex> copyCorners = turned(m_corners);
    m_lies = sameOutline(m_corners, copyCorners);
    if (m_correspondence && oddHalfTurn(m_state.angle))
        joins(m_corners, copyCorners, centre());

    drawFigureAndCopy(copy, copyCorners);
}

// In the window's order: the centre dot, drawn with the black pen every
// redraw ends with and filled red, the figure in red, the copy in black.
void Lesson::drawFigureAndCopy(const std::vector<Vertex> &copy, const std::vector<Vertex> &copyCorners)
{
    const raster::Point c = box(centre());
    // Not recorded as a stroke; placeLabels adds it.
    m_box.Circle(float(c.x), float(c.y), 2);

    m_box.setForeColor(colour::red);
    drawChain(m_chain);
    m_box.setForeColor(colour::black);
    if (m_dashed)
        m_box.setDashes(dashLength, gapLength);
    drawChain(copy);
    // Dashes are reset so that everything drawn after the copy is solid.
    if (m_dashed)
        m_box.setDashes(0, 0);
    // Letters come last, once every stroke they must avoid is recorded.
    placeLabels(copyCorners);
}

void Lesson::drawLine()
{
    m_box.Cls();
    m_caption.setCaption(caption());
    const Vertex c = centre();
    const double radians = axisDegrees() * std::numbers::pi / 180;
    const Vertex d{std::cos(radians), std::sin(radians)};

    // The axis, across the whole box, under everything.
    m_box.setForeColor(colour::guide);
    m_box.setDrawWidth(thinWidth);
    m_width = thinWidth;
    m_box.setDashes(5, 1.5f);
    const double far = 200;
    // 200 units each way reaches past the box from any allowed centre.
    line({c.x - d.x * far, c.y - d.y * far}, {c.x + d.x * far, c.y + d.y * far});
    m_box.setDashes(0, 0);
    // The handle dot leaves the width at handleWidth; the pen is reset before the figure.
    dot(figureUnits(axisHandle()), handleWidth);

    // On the flat paper there is no copy yet: folding brings it.
    const bool flat = m_frame == 0 && m_foldDirection == 0;
    // With no copy, placeLabels puts only the red letters.
    const std::vector<Vertex> copy = flat ? std::vector<Vertex>{} : mirrored(m_chain);
    const std::vector<Vertex> copyCorners = flat ? std::vector<Vertex>{} : mirrored(m_corners);
    // The copy can only lie on the figure when fully folded; a fold part way never counts.
    m_lies = m_frame == foldFrames && sameOutline(m_corners, copyCorners);
    if (m_correspondence && m_lies)
        joins(m_corners, copyCorners, {});
    m_box.setForeColor(colour::black);
    m_box.setDrawWidth(penWidth);
    m_width = penWidth;
    drawFigureAndCopy(copy, copyCorners);
}

void Lesson::drawConstruction()
{
    m_box.Cls();
    m_caption.setCaption(caption());
    const Task &t = currentTask();

    m_box.setForeColor(colour::gridGrey);
    // Each grid dot is a recorded stroke like any other line.
    for (int y = -gridMaxY; y <= gridMaxY; ++y)
        for (int x = -gridMaxX; x <= gridMaxX; ++x)
            dot(gridVertex({x, y}), gridDotWidth);

    m_box.setForeColor(colour::guide);
    m_box.setDrawWidth(thinWidth);
    m_width = thinWidth;
    // The dashed axis of a line task passes through the box's centre at the task's own angle.
    if (t.kind == Symmetry::Line) {
        const double radians = t.axisDegrees * std::numbers::pi / 180;
        const Vertex d{std::cos(radians), std::sin(radians)};
        m_box.setDashes(5, 1.5f);
        line({-d.x * 200, -d.y * 200}, {d.x * 200, d.y * 200});
        m_box.setDashes(0, 0);
    }
    // The cursor a square, so that it is not taken for the ring where the
    // line goes on.
    if (m_cursorShown) {
        m_box.setDrawWidth(2);
        m_width = 2;
        const Vertex c = gridVertex(m_cursor);
        constexpr double half = 1.8;
        const std::array<Vertex, 4> corners = {
            {{c.x - half, c.y - half}, {c.x + half, c.y - half}, {c.x + half, c.y + half}, {c.x - half, c.y + half}}};
        for (std::size_t i = 0; i < corners.size(); ++i)
            line(corners[i], corners[(i + 1) % corners.size()]);
    }

    m_box.setForeColor(colour::black);
    m_box.setDrawWidth(penWidth);
    m_width = penWidth;
    // A point task marks its fixed centre at the box's centre.
    if (t.kind == Symmetry::Point)
        m_box.Circle(float(centreX), float(centreY), 2);

    m_box.setForeColor(colour::red);
    // The given half and the pupil's line are open chains: unlike drawChain, no side joins last to
    // first.
    for (std::size_t i = 0; i + 1 < t.given.size(); ++i)
        line(gridVertex(t.given[i]), gridVertex(t.given[i + 1]));

    m_box.setForeColor(colour::black);
    const std::vector<GridPoint> chain = pupilLine();
    for (std::size_t i = 0; i + 1 < chain.size(); ++i)
        line(gridVertex(chain[i]), gridVertex(chain[i + 1]));

    // Where the next line starts: at first the start, then the last point.
    m_box.setForeColor(colour::guide);
    m_box.setDrawWidth(2);
    m_width = 2;
    ring(gridVertex(chain.back()), penRing);
    m_box.setForeColor(colour::black);
    m_box.setDrawWidth(penWidth);
    m_width = penWidth;

    if (!m_checked)
        return;
    // The pupil's half turned or reflected onto the given half: black
    // covers red where they agree.
    for (std::size_t i = 0; i + 1 < chain.size(); ++i)
        line(gridVertex(::mirrored(t, chain[i])), gridVertex(::mirrored(t, chain[i + 1])));
    // A cross on each line that does not belong, also seen without colour.
    m_box.setForeColor(colour::guide);
    m_box.setDrawWidth(penWidth);
    // A diagonal cross marks the midpoint of each piece that the check found extra.
    for (const Segment &piece : m_result.extra) {
        const Vertex a = gridVertex(piece.a);
        const Vertex b = gridVertex(piece.b);
        const Vertex m{(a.x + b.x) / 2, (a.y + b.y) / 2};
        line({m.x - crossHalf, m.y - crossHalf}, {m.x + crossHalf, m.y + crossHalf});
        line({m.x - crossHalf, m.y + crossHalf}, {m.x + crossHalf, m.y - crossHalf});
    }
    m_box.setForeColor(colour::black);
}
