#include "linesymmetryactivity.h"

#include "colour.h"
#include "linemarks.h"
#include "narration.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The axis's handle: how far from the centre, and its size in pixels.
constexpr double handleDistance = 38;
constexpr std::int16_t handleWidth = 9;

std::string description(std::string_view figure, double axisDegrees, bool folded, bool moving,
                        const std::string &moved, bool lies)
{
    std::string words(figure);
    words += "。対称の軸は、横から" + LessonNarration::degreesText(axisDegrees) + "度かたむいた直線です。";
    words += moved;
    if (moving)
        words += "折っているところです。";
    else if (folded)
        words += "写しは、軸で折り返した形です。" + std::string(overlapInWords(lies)) + "。";
    else
        words += "まだ折っていません。";
    return words;
}

// The stop nearest `degrees`, taken round the half turn.
std::size_t nearestStop(const std::vector<double> &stops, double degrees)
{
    std::size_t best = 0;
    double bestDistance = 360;
    for (std::size_t i = 0; i < stops.size(); ++i) {
        double d = std::abs(stops[i] - degrees);
        d = std::min(d, 180 - d);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

} // namespace

LineSymmetryActivity::LineSymmetryActivity(LessonScene &scene)
    : SymmetryActivity(scene, "軸"), m_stops(axisStops(scene.answers()))
{
}

bool LineSymmetryActivity::folded() const
{
    return m_foldDirection > 0 || (m_foldDirection == 0 && m_frame == foldFrames);
}

void LineSymmetryActivity::click(int command)
{
    stop();
    scene().quiet();
    if (command == 1 || command == 2)
        turnAxis(command == 1 ? 1 : -1);
}

void LineSymmetryActivity::home()
{
    stop();
    scene().quiet();
    const bool moved = pointHome();
    if (m_stop != 0)
        turnAxis(-int(m_stop));
    else
        redraw();
    if (!moved)
        return;
    const std::string turned = scene().announcement();
    scene().say(turned + (turned.empty() ? "" : " ") + LessonNarration::putBackInWords(what()));
}

void LineSymmetryActivity::figureChosen()
{
    const double axis = axisDegrees();
    m_stops = axisStops(scene().answers());
    m_stop = nearestStop(m_stops, axis);
    m_frame = 0;
    m_foldDirection = 0;
    pointHome();
}

// ---- The axis -----------------------------------------------------------------

void LineSymmetryActivity::turnAxis(int stops)
{
    stop();
    const int n = int(m_stops.size());
    m_stop = std::size_t(((int(m_stop) + stops) % n + n) % n);
    // Folded, the copy follows the axis; a fold stopped half way is undone.
    if (m_frame != foldFrames)
        m_frame = 0;
    redraw();
    if (!shown()) {
        scene().quiet();
        return;
    }
    std::string words = LessonNarration::axisInWords(axisDegrees());
    if (m_lies)
        words.append(" ").append(overlapInWords(true));
    scene().say(words);
}

// At the end of the axis's upper half, pulled in where the box is near.
raster::Point LineSymmetryActivity::axisHandle() const
{
    const double radians = axisDegrees() * std::numbers::pi / 180;
    const raster::Point c = LessonScene::boxPoint(centre());
    const double dx = std::cos(radians);
    const double dy = -std::sin(radians);
    const double keep = 2;
    double distance = handleDistance;
    if (dx > 1e-9)
        distance = std::min(distance, (LessonScene::areaWidth - keep - c.x) / dx);
    if (dx < -1e-9)
        distance = std::min(distance, (keep - c.x) / dx);
    if (dy < -1e-9)
        distance = std::min(distance, (keep - c.y) / dy);
    distance = std::max(distance, 4.0);
    return {c.x + dx * distance, c.y + dy * distance};
}

bool LineSymmetryActivity::hitsAxisHandle(raster::Point at, double reach) const
{
    const raster::Point h = axisHandle();
    return std::hypot(at.x - h.x, at.y - h.y) <= reach;
}

void LineSymmetryActivity::dragAxis(raster::Point at)
{
    const raster::Point c = LessonScene::boxPoint(centre());
    const double dx = at.x - c.x;
    const double dy = c.y - at.y;
    if (std::hypot(dx, dy) < 1)
        return;
    double degrees = std::atan2(dy, dx) * 180 / std::numbers::pi;
    if (degrees < 0)
        degrees += 180;
    const std::size_t stop = nearestStop(m_stops, degrees);
    if (stop != m_stop)
        turnAxis(int(stop) - int(m_stop));
}

// ---- The pointer and the keys ---------------------------------------------------

bool LineSymmetryActivity::press(raster::Point at, double reach)
{
    m_dragging = hitsAxisHandle(at, reach) ? Drag::Axis : hitsPoint(at, reach) ? Drag::Centre : Drag::None;
    return m_dragging != Drag::None;
}

void LineSymmetryActivity::drag(raster::Point at)
{
    stop();
    scene().quiet();
    if (m_dragging == Drag::Axis)
        dragAxis(at);
    else if (m_dragging == Drag::Centre)
        dragPoint(at);
}

// ---- The fold -----------------------------------------------------------------

// The first press folds, the next unfolds, and a press while it moves turns
// it back.
bool LineSymmetryActivity::toggleFold()
{
    if (!shown()) {
        scene().quiet();
        return false;
    }
    if (m_foldDirection != 0)
        m_foldDirection = -m_foldDirection;
    else
        m_foldDirection = m_frame == foldFrames ? -1 : 1;
    redraw();
    scene().say(m_foldDirection > 0 ? "折ります" : "開きます");
    return true;
}

bool LineSymmetryActivity::foldStep()
{
    scene().quiet();
    if (m_foldDirection == 0)
        return false;
    m_frame = std::clamp(m_frame + m_foldDirection, 0, foldFrames);
    const bool ended = m_frame == 0 || m_frame == foldFrames;
    if (ended)
        m_foldDirection = 0;
    redraw();
    if (ended) {
        if (m_frame == foldFrames)
            scene().say("折りました " + std::string(overlapInWords(m_lies)));
        else
            scene().say("開きました");
    }
    return !ended;
}

// ---- A link ---------------------------------------------------------------

namespace {

// To a thousandth, by hand as degreesText does: "71.565", "1.5", "30".
std::string stopText(double degrees)
{
    const long thousandths = std::lround(degrees * 1000);
    std::string text = std::to_string(thousandths / 1000);
    long rest = thousandths % 1000;
    if (rest == 0)
        return text;
    std::string decimals = std::to_string(rest + 1000).substr(1);
    while (decimals.back() == '0')
        decimals.pop_back();
    return text + '.' + decimals;
}

} // namespace

void LineSymmetryActivity::writeState(LessonState &state) const
{
    putPoint(state);
    if (m_stop != 0)
        state.put("x", stopText(axisDegrees()));
    const int frame = m_foldDirection > 0 ? foldFrames : m_foldDirection < 0 ? 0 : m_frame;
    if (frame != 0)
        state.put("l", LessonState::number(frame));
}

// Only a stop the figure has: the axis as its buttons leave it.
bool LineSymmetryActivity::readState(LessonState &state)
{
    if (!takePoint(state))
        return false;
    m_stop = 0;
    if (const auto x = state.take("x")) {
        const auto at = std::find_if(m_stops.begin(), m_stops.end(), [&](double s) { return stopText(s) == *x; });
        if (at == m_stops.end())
            return false;
        m_stop = std::size_t(at - m_stops.begin());
    }
    if (const auto l = state.take("l")) {
        const std::optional<int> frame = LessonState::number(*l, 0, foldFrames);
        if (!frame)
            return false;
        m_frame = *frame;
    }
    return true;
}

// ---- Words and drawing ------------------------------------------------------------

std::string LineSymmetryActivity::caption() const
{
    return "軸 " + LessonNarration::degreesText(axisDegrees()) + "\u00B0";
}

std::string LineSymmetryActivity::spokenAngle() const
{
    return LessonNarration::axisInWords(axisDegrees());
}

std::string LineSymmetryActivity::description() const
{
    return ::description(scene().figureName(), axisDegrees(), m_frame == foldFrames, moving(), movedInWords(),
                         m_lies);
}

std::string LineSymmetryActivity::shownInWords() const
{
    return "線対称にしました " + spokenAngle();
}

// Where the axis is an axis of symmetry, folded or not, each point joined
// to its partner as the textbook draws it: a right angle where the join
// crosses the axis, the same ticks on its two halves. At any other axis,
// nothing: the marks would say what is not so.
void LineSymmetryActivity::drawJoins(const std::vector<Vertex> &points)
{
    // Folded over an axis of symmetry, the copy lies on the figure.
    scene().joins(
        axisJoins(points, scene().centre(), axisDegrees(), LessonScene::markSizes(), sidesOf(scene().chain())));
}

std::vector<Vertex> LineSymmetryActivity::mirrored(const std::vector<Vertex> &chain) const
{
    std::vector<Vertex> out;
    out.reserve(chain.size());
    for (const Vertex &v : chain) {
        if (m_frame == foldFrames)
            out.push_back(reflectedIn(v, centre(), axisDegrees()));
        else
            out.push_back(foldedAt(v, centre(), axisDegrees(), m_frame));
    }
    return scene().snapped(std::move(out));
}

void LineSymmetryActivity::draw()
{
    const Vertex c = centre();
    const double radians = axisDegrees() * std::numbers::pi / 180;
    const Vertex d{std::cos(radians), std::sin(radians)};

    // The axis, across the whole box, under everything.
    scene().foreColor(colour::guide);
    scene().drawWidth(LessonScene::thinWidth);
    scene().dashes(5, 1.5f);
    const double far = 200;
    scene().line({c.x - d.x * far, c.y - d.y * far}, {c.x + d.x * far, c.y + d.y * far});
    scene().dashes(0, 0);
    scene().dot(LessonScene::figurePoint(axisHandle()), handleWidth);

    // On the flat paper there is no copy yet: folding brings it. Asked for
    // dashed, it shows where it lies before the fold, on the figure.
    const bool flat = m_frame == 0 && m_foldDirection == 0 && !scene().dashed();
    const std::vector<Vertex> copy = flat ? std::vector<Vertex>{} : mirrored(scene().chain());
    const std::vector<Vertex> copyCorners = flat ? std::vector<Vertex>{} : mirrored(scene().corners());
    m_lies = m_frame == foldFrames && sameOutline(scene().corners(), copyCorners);
    // A circle's points pair off about the axis wherever it turns: ア on the
    // axis's left, at the top while the axis lies level.
    const std::vector<Vertex> points = scene().namedPoints(axisDegrees() + 90);
    const std::vector<Vertex> copyPoints = flat ? std::vector<Vertex>{} : scene().round() ? mirrored(points) : copyCorners;
    if (scene().correspondence())
        drawJoins(points);
    scene().foreColor(colour::black);
    scene().drawWidth(LessonScene::penWidth);
    scene().figureAndCopy(copy, points, copyPoints);
    drawHeld();
}
