#include "findcentreactivity.h"

#include "colour.h"
#include "narration.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

// The ring round the corner picked and the cursor's square, in units.
constexpr double pickRing = 2.4;
constexpr double cursorHalf = 1.8;
constexpr std::int16_t markWidth = LessonScene::markWidth;
// A join drawn on as a line to where it crosses the other.
constexpr float extensionDash = 2;
constexpr float extensionGap = 1.5;
// In pixels: a join as strong as the figure's sides, over them; under a
// side it runs along, where it could not be seen on the red, a band wider
// than the red, so that it shows on both sides of it.
constexpr std::int16_t joinWidth = LessonScene::penWidth;
constexpr std::int16_t sideBandWidth = LessonScene::penWidth + 4;
// The circle's points to join, on its line.
constexpr std::int16_t pointWidth = 7;
// A circle has no corners: a pupil joins points on it, every 45 degrees from
// the top, anticlockwise as the other figures' corners go. The circle's
// corners are a degree apart, from 0 degrees.
constexpr std::array<std::size_t, 8> circlePoints = {90, 135, 180, 225, 270, 315, 0, 45};

// Where the box shows it.
bool inBox(Vertex v)
{
    const raster::Point p = LessonScene::boxPoint(v);
    return p.x >= 0 && p.x <= LessonScene::areaWidth && p.y >= 0 && p.y <= LessonScene::areaHeight;
}

std::string letter(int corner)
{
    return std::string(LessonScene::letter(std::size_t(corner)));
}

std::string pairInWords(CornerJoin j)
{
    return letter(j.from) + "と" + letter(j.to);
}

// The stretches of the segment a-b, as parts of it from 0 to 1, that lie
// along a side of the closed chain.
std::vector<std::pair<double, double>> alongSides(Vertex a, Vertex b, const std::vector<Vertex> &chain)
{
    std::vector<std::pair<double, double>> out;
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    if (length2 < 1e-12)
        return out;
    const double length = std::sqrt(length2);
    const auto off = [&](Vertex p) { return std::abs((p.x - a.x) * dy - (p.y - a.y) * dx) / length; };
    const auto along = [&](Vertex p) { return ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2; };
    for (std::size_t i = 0; i < chain.size(); ++i) {
        const Vertex p = chain[i];
        const Vertex q = chain[(i + 1) % chain.size()];
        if (off(p) > outlineTolerance || off(q) > outlineTolerance)
            continue;
        const double from = std::max(0.0, std::min(along(p), along(q)));
        const double to = std::min(1.0, std::max(along(p), along(q)));
        if ((to - from) * length > outlineTolerance)
            out.push_back({from, to});
    }
    return out;
}

Vertex partWay(Vertex a, Vertex b, double t)
{
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

} // namespace

FindCentreActivity::FindCentreActivity(LessonScene &scene) : Activity(scene)
{
    figureChosen();
}

void FindCentreActivity::figureChosen()
{
    stop();
    m_points.clear();
    if (scene().round()) {
        for (std::size_t k : circlePoints) {
            if (k < scene().corners().size())
                m_points.push_back(scene().corners()[k]);
        }
    } else {
        m_points = scene().corners();
    }
    m_centre = centreOfSymmetry(m_points);
    m_joins.clear();
    m_picked.reset();
    m_cursor = 0;
    forgetCheck();
}

void FindCentreActivity::forgetCheck()
{
    m_playLeft = 0;
    m_copyShown = false;
    m_angle = 0;
    m_lies = false;
    m_sentence.clear();
    m_hint.clear();
}

void FindCentreActivity::click(int command)
{
    scene().quiet();
    if (command == 1 || command == 2)
        scene().say("中心をさがそうでは使いません");
}

// ---- Joining corners --------------------------------------------------------

// The letters sit farther from their corners than a finger reaches, and a
// pupil points at the letter as often as at the corner.
std::optional<int> FindCentreActivity::cornerAt(raster::Point at, double reach) const
{
    std::optional<int> nearest;
    double best = reach;
    const auto nearer = [&](std::size_t i, double d) {
        if (d <= best && !(nearest && d == best)) {
            best = d;
            nearest = int(i);
        }
    };
    for (std::size_t i = 0; i < m_points.size(); ++i) {
        const raster::Point p = LessonScene::boxPoint(m_points[i]);
        nearer(i, std::hypot(at.x - p.x, at.y - p.y));
    }
    // The letters are the corners', in order, where this is shown.
    const auto &labels = scene().labels();
    if (shown() && labels.size() == m_points.size()) {
        for (std::size_t i = 0; i < labels.size(); ++i) {
            const raster::Point p = labels[i].at;
            nearer(i, std::max(0.0, std::hypot(at.x - p.x, at.y - p.y) - LessonScene::labelRadius));
        }
    }
    return nearest;
}

bool FindCentreActivity::press(raster::Point at, double reach)
{
    m_cursorShown = false;
    const std::optional<int> corner = cornerAt(at, reach);
    if (corner) {
        pick(*corner);
        return false;
    }
    scene().quiet();
    m_hint = scene().round() ? "円の上の点か、その点の名前をおしましょう。"
                             : "頂点か、頂点の名前をおしましょう。";
    redraw();
    scene().say(m_hint);
    return false;
}

// Any pick starts something new: the last check's copy and sentence go.
bool FindCentreActivity::pick(int corner)
{
    stop();
    scene().quiet();
    if (corner < 0 || corner >= int(m_points.size()))
        return false;
    m_cursor = corner;
    forgetCheck();
    if (m_picked == corner) {
        m_picked.reset();
        redraw();
        scene().say(letter(corner) + "をえらぶのをやめました");
        return true;
    }
    if (!m_picked) {
        m_picked = corner;
        redraw();
        scene().say(letter(corner) + "をえらびました");
        return true;
    }
    const int from = *m_picked;
    m_picked.reset();
    join(from, corner);
    return true;
}

void FindCentreActivity::join(int from, int to)
{
    const CornerJoin j{from, to};
    std::string words = pairInWords(j) + "をむすびました";
    if (m_joins.size() == 2) {
        // Appended piece by piece: " " + a string makes GCC 12 warn of a
        // memcpy overlap that cannot happen (-Wrestrict at -O3).
        words += ' ';
        words += pairInWords(m_joins.front());
        words += "の線は消しました";
        m_joins.erase(m_joins.begin());
    }
    m_joins.push_back(j);
    forgetCheck();
    redraw();
    if (m_joins.size() == 2) {
        const Crossing c = crossingOf(m_points, m_joins[0], m_joins[1]);
        if (c.meet == JoinsMeet::At && !inBox(c.at))
            words += " 2本の線は 画面の外で交わります";
        else if (c.meet == JoinsMeet::At)
            words += " 2本の線が交わる点に しるしをつけました";
        else if (c.meet == JoinsMeet::Parallel)
            words += " 2本の線は交わりません";
        else
            words += " 2本の線が重なっています";
    }
    scene().say(words);
}

std::optional<Vertex> FindCentreActivity::crossing() const
{
    if (m_joins.size() < 2)
        return {};
    const Crossing c = crossingOf(m_points, m_joins[0], m_joins[1]);
    if (c.meet != JoinsMeet::At)
        return {};
    return c.at;
}

void FindCentreActivity::undo()
{
    stop();
    scene().quiet();
    if (m_picked) {
        const int was = *m_picked;
        m_picked.reset();
        redraw();
        scene().say(letter(was) + "をえらぶのをやめました");
        return;
    }
    if (m_joins.empty())
        return;
    const CornerJoin last = m_joins.back();
    m_joins.pop_back();
    forgetCheck();
    redraw();
    scene().say(pairInWords(last) + "の線を消しました");
}

void FindCentreActivity::clear()
{
    stop();
    scene().quiet();
    if (m_joins.empty() && !m_picked && !m_copyShown)
        return;
    m_joins.clear();
    m_picked.reset();
    forgetCheck();
    redraw();
    scene().say("線をぜんぶ消しました");
}

// ---- The keys --------------------------------------------------------------

// To the corner nearest the way the arrow points: within a right angle
// either side of it, those straight ahead before those off to a side.
void FindCentreActivity::arrow(int dx, int dy)
{
    scene().quiet();
    if (m_points.empty())
        return;
    const Vertex from = m_points[std::size_t(m_cursor)];
    const double length = std::hypot(double(dx), double(dy));
    if (length == 0)
        return;
    const Vertex way{dx / length, -dy / length};
    std::optional<int> best;
    double bestScore = 0;
    for (std::size_t i = 0; i < m_points.size(); ++i) {
        const double x = m_points[i].x - from.x;
        const double y = m_points[i].y - from.y;
        const double ahead = x * way.x + y * way.y;
        const double aside = std::abs(x * way.y - y * way.x);
        if (ahead <= 1e-9)
            continue;
        const double score = ahead + 2 * aside;
        if (!best || score < bestScore) {
            best = int(i);
            bestScore = score;
        }
    }
    m_cursorShown = true;
    m_hint.clear();
    if (!best) {
        redraw();
        return;
    }
    m_cursor = *best;
    redraw();
    std::string words = "カーソル " + letter(m_cursor);
    if (m_picked == m_cursor)
        words += " えらんでいます";
    scene().say(words);
}

void FindCentreActivity::select()
{
    m_cursorShown = true;
    pick(m_cursor);
}

void FindCentreActivity::setFocused(bool focused)
{
    scene().quiet();
    if (focused == m_cursorShown)
        return;
    m_cursorShown = focused;
    redraw();
}

// ---- The check ---------------------------------------------------------------

std::string FindCentreActivity::verdict() const
{
    std::string words;
    const bool met = m_check.crossing.meet == JoinsMeet::At;
    if (met && !inBox(m_check.crossing.at))
        words = "交わった点は、画面の外です。";
    if (met)
        words += m_lies ? "写しはぴったり重なりました。" : "写しは重なりません。";
    if (m_check.verdict == CentreVerdict::NoCentre) {
        if (m_check.crossing.meet == JoinsMeet::Parallel)
            words += "2本の線は交わりません。";
        else if (!met)
            words += "2本の線が重なっています。";
        return words + "この図形には、対称の中心がありません。";
    }
    return words + centreCheckWords(m_check);
}

bool FindCentreActivity::check()
{
    stop();
    scene().quiet();
    forgetCheck();
    if (m_joins.size() < 2) {
        m_sentence = m_joins.empty() ? "まず、対応する点を2組むすびましょう。"
                                     : "線があと1本いります。もう1組むすびましょう。";
        redraw();
        scene().say(m_sentence);
        return false;
    }
    m_check = checkCentre(m_points, m_joins[0], m_joins[1]);
    // checkCentre leaves the crossing out where there is no centre.
    m_check.crossing = crossingOf(m_points, m_joins[0], m_joins[1]);
    if (m_check.crossing.meet != JoinsMeet::At) {
        m_sentence = verdict();
        redraw();
        scene().say(m_sentence);
        return false;
    }
    m_about = m_check.crossing.at;
    m_copyShown = true;
    m_playLeft = playSteps;
    redraw();
    scene().say("写しを、交わった点のまわりに180度回します");
    return true;
}

bool FindCentreActivity::playStep()
{
    scene().quiet();
    if (!playing())
        return false;
    m_angle += 180 / playSteps;
    --m_playLeft;
    if (m_angle >= 180) {
        m_angle = 180;
        m_playLeft = 0;
    }
    m_lies = m_angle == 180 && sameOutline(scene().corners(), turned(scene().corners()));
    redraw();
    if (!playing() && m_angle == 180) {
        m_hint.clear();
        m_sentence = verdict();
        scene().say(m_sentence);
    }
    return playing();
}

// ---- A link ---------------------------------------------------------------

void FindCentreActivity::writeState(LessonState &state) const
{
    std::string joins;
    for (const CornerJoin &j : m_joins) {
        if (!joins.empty())
            joins += ',';
        joins += LessonState::number(j.from) + '-' + LessonState::number(j.to);
    }
    if (!joins.empty())
        state.put("j", joins);
    if (m_picked)
        state.put("q", LessonState::number(*m_picked));
    if (m_copyShown)
        state.put("k", LessonState::number(playing() ? 180 : m_angle));
    else if (!m_sentence.empty())
        state.put("k", "0");
}

// Picked again corner by corner and checked again, as the pupil did: what
// the picks would not give is refused.
bool FindCentreActivity::readState(LessonState &state)
{
    const int last = int(m_points.size()) - 1;
    std::vector<CornerJoin> joins;
    if (const auto j = state.take("j")) {
        std::string_view text = *j;
        while (true) {
            const std::size_t end = std::min(text.find(','), text.size());
            const std::string_view pair = text.substr(0, end);
            const std::size_t dash = pair.find('-');
            if (dash == std::string_view::npos || joins.size() == 2)
                return false;
            const std::optional<int> from = LessonState::number(pair.substr(0, dash), 0, last);
            const std::optional<int> to = LessonState::number(pair.substr(dash + 1), 0, last);
            if (!from || !to)
                return false;
            joins.push_back({*from, *to});
            if (end == text.size())
                break;
            text.remove_prefix(end + 1);
        }
    }
    for (const CornerJoin &j : joins) {
        pick(j.from);
        pick(j.to);
    }
    if (m_joins != joins)
        return false;
    if (const auto q = state.take("q")) {
        const std::optional<int> corner = LessonState::number(*q, 0, last);
        if (!corner)
            return false;
        pick(*corner);
        if (m_picked != corner)
            return false;
    }
    if (const auto k = state.take("k")) {
        const std::optional<int> angle = LessonState::number(*k, 0, 180);
        if (!angle || *angle % (180 / playSteps) != 0)
            return false;
        if (check() != (*angle > 0))
            return false;
        while (m_angle < *angle && playStep()) {
        }
        stop();
        if (m_angle != *angle)
            return false;
    }
    return true;
}

// ---- Words and drawing ------------------------------------------------------------

// Nothing turns until the check: the label has no angle to show before the
// copy does.
std::string FindCentreActivity::caption() const
{
    return m_copyShown ? std::to_string(m_angle) + "\u00B0" : std::string();
}

std::string FindCentreActivity::spokenAngle() const
{
    return m_copyShown ? angleInWords(std::int16_t(m_angle)) : std::string();
}

std::string FindCentreActivity::joinsInWords() const
{
    if (m_joins.empty())
        return "まだ、どの点もむすんでいません。";
    std::string words;
    for (std::size_t i = 0; i < m_joins.size(); ++i)
        words += (i > 0 ? "、" : "") + pairInWords(m_joins[i]);
    words += "を線でむすんでいます。";
    if (m_joins.size() == 2) {
        const Crossing c = crossingOf(m_points, m_joins[0], m_joins[1]);
        if (c.meet == JoinsMeet::At && !inBox(c.at))
            words += "2本の線は、画面の外で交わります。";
        else if (c.meet == JoinsMeet::At)
            words += "2本の線が交わる点に、しるしがあります。";
        else if (c.meet == JoinsMeet::Parallel)
            words += "2本の線は交わりません。";
        else
            words += "2本の線は重なっています。";
    }
    return words;
}

std::string FindCentreActivity::description() const
{
    std::string words(scene().figureName());
    words += "。";
    if (!hasCentre())
        words += "この図形には、対称の中心がありません。";
    words += joinsInWords();
    if (m_picked)
        words += letter(*m_picked) + "をえらんでいます。";
    if (playing())
        words += "写しを、交わった点のまわりに回しているところです。";
    else if (m_copyShown && m_angle == 180)
        words += "写しを、交わった点のまわりに180度回しました。";
    else if (m_copyShown)
        words += "写しを、交わった点のまわりに" + angleInWords(std::int16_t(m_angle)) + "回したところで止めました。";
    return words + sentence();
}

std::string FindCentreActivity::shownInWords() const
{
    return "中心をさがそうにしました";
}

std::string FindCentreActivity::figureInWords() const
{
    return hasCentre() ? "対応する点を2組むすびましょう" : "この図形には、対称の中心がありません";
}

std::vector<Vertex> FindCentreActivity::turned(const std::vector<Vertex> &chain) const
{
    std::vector<Vertex> out;
    out.reserve(chain.size());
    const Vertex o = m_about;
    if (m_angle == 180) {
        for (const Vertex &v : chain)
            out.push_back({2 * o.x - v.x, 2 * o.y - v.y});
    } else {
        const double t = m_angle * std::numbers::pi / 180;
        const double c = std::cos(t);
        const double s = std::sin(t);
        for (const Vertex &v : chain)
            out.push_back({o.x + (v.x - o.x) * c - (v.y - o.y) * s, o.y + (v.x - o.x) * s + (v.y - o.y) * c});
    }
    return scene().snapped(std::move(out));
}

void FindCentreActivity::draw()
{
    scene().foreColor(colour::guide);
    scene().drawWidth(sideBandWidth);
    for (const CornerJoin &j : m_joins) {
        const Vertex a = m_points[std::size_t(j.from)];
        const Vertex b = m_points[std::size_t(j.to)];
        for (const auto &[from, to] : alongSides(a, b, scene().chain()))
            scene().line(partWay(a, b, from), partWay(a, b, to));
    }

    scene().foreColor(colour::red);
    scene().drawWidth(LessonScene::penWidth);
    scene().chain(scene().chain());

    // The points a pupil joins on the circle, which has no corners to show
    // them.
    if (scene().round()) {
        scene().foreColor(colour::guide);
        for (const Vertex &p : m_points)
            scene().dot(p, pointWidth);
    }

    // The joins over the figure, but for their stretches along a side,
    // which the band shows.
    scene().foreColor(colour::guide);
    scene().drawWidth(joinWidth);
    for (const CornerJoin &j : m_joins) {
        const Vertex a = m_points[std::size_t(j.from)];
        const Vertex b = m_points[std::size_t(j.to)];
        double drawn = 0;
        auto sides = alongSides(a, b, scene().chain());
        std::sort(sides.begin(), sides.end());
        for (const auto &[from, to] : sides) {
            if (from > drawn)
                scene().line(partWay(a, b, drawn), partWay(a, b, from));
            drawn = std::max(drawn, to);
        }
        if (drawn < 1)
            scene().line(partWay(a, b, drawn), b);
    }
    const std::optional<Vertex> at = crossing();
    // Each join drawn on, dashed, from its nearer end to a crossing beyond it.
    if (at) {
        scene().dashes(extensionDash, extensionGap);
        for (const CornerJoin &j : m_joins) {
            const Vertex a = m_points[std::size_t(j.from)];
            const Vertex b = m_points[std::size_t(j.to)];
            const double dx = b.x - a.x;
            const double dy = b.y - a.y;
            const double t = ((at->x - a.x) * dx + (at->y - a.y) * dy) / (dx * dx + dy * dy);
            if (t < 0)
                scene().line(a, *at);
            else if (t > 1)
                scene().line(b, *at);
        }
        scene().dashes(0, 0);
    }
    // Placed before the marks and the copy, which come and go: the letters
    // stay where they are while the copy turns.
    scene().letterCorners(m_points, pickRing + 0.3);

    scene().drawWidth(markWidth);
    if (m_picked)
        scene().ring(m_points[std::size_t(*m_picked)], pickRing);
    if (m_cursorShown && !m_points.empty()) {
        const Vertex c = m_points[std::size_t(m_cursor)];
        const std::array<Vertex, 4> square = {{{c.x - cursorHalf, c.y - cursorHalf},
                                               {c.x + cursorHalf, c.y - cursorHalf},
                                               {c.x + cursorHalf, c.y + cursorHalf},
                                               {c.x - cursorHalf, c.y + cursorHalf}}};
        for (std::size_t i = 0; i < square.size(); ++i)
            scene().line(square[i], square[(i + 1) % square.size()]);
    }

    if (m_copyShown) {
        scene().foreColor(colour::black);
        scene().drawWidth(LessonScene::penWidth);
        scene().chain(turned(scene().chain()));
    }
    // On top of the copy, which turns about it.
    if (at) {
        scene().foreColor(colour::guide);
        scene().drawWidth(markWidth);
        scene().cross(*at, LessonScene::crossHalf);
    }
    scene().foreColor(colour::black);
    scene().drawWidth(LessonScene::penWidth);
}
