#include "constructionactivity.h"

#include "colour.h"

#include <cmath>
#include <numbers>

namespace {

// The cross on a wrong piece of the pupil's line, in units.
constexpr double crossHalf = 1.4;
// The pupil's half laid over the given one where it is not right yet:
// dashed, so that it is not taken for more of the drawing.
constexpr float overlayDash = 2;
constexpr float overlayGap = 1.5;

// Which end of the given half, 「右上のはし」, seen from its other end.
std::string endInWords(const Task &t, GridPoint start)
{
    const GridPoint other = start == t.given.front() ? t.given.back() : t.given.front();
    const int right = start.x - other.x;
    const int up = start.y - other.y;
    std::string words;
    if (right != 0)
        words += right > 0 ? "右" : "左";
    if (up != 0)
        words += up > 0 ? "上" : "下";
    return words + "のはし";
}

} // namespace

const Task &ConstructionActivity::currentTask() const
{
    return tasks()[std::size_t(m_task)];
}

GridPoint ConstructionActivity::start() const
{
    const Task &t = currentTask();
    return sketch().fromFirst ? t.given.front() : t.given.back();
}

std::vector<GridPoint> ConstructionActivity::pupilLine() const
{
    std::vector<GridPoint> line{start()};
    line.insert(line.end(), drawn().begin(), drawn().end());
    return line;
}

void ConstructionActivity::forgetCheck()
{
    m_checked = false;
    m_sentence.clear();
}

void ConstructionActivity::click(int command)
{
    scene().quiet();
    if (command >= 1 && command <= 7)
        scene().say("作図では使いません。問題は、つぎの問題とまえの問題で選びます");
}

void ConstructionActivity::setTask(int index)
{
    if (index < 0 || index >= int(tasks().size()))
        return;
    m_task = index;
    forgetCheck();
    const Task &t = currentTask();
    setCursor(pupilLine().back());
    redraw();
    std::string words = "問題 " + std::to_string(index + 1) + " " + std::string(t.title);
    if (drawn().empty())
        words += " 赤い線の" + endInWords(t, start()) + "から かきます";
    else
        words += " かいた点 " + std::to_string(drawn().size()) + "こ";
    scene().say(words);
}

bool ConstructionActivity::addPoint(GridPoint p)
{
    scene().quiet();
    if (!onGrid(p))
        return false;
    const Task &t = currentTask();
    Sketch &s = sketch();
    // Whichever end a pupil taps first is where the line starts, rather
    // than a line drawn across the figure to it.
    if (s.drawn.empty() && (p == t.given.front() || p == t.given.back())) {
        const bool changed = s.fromFirst != (p == t.given.front());
        s.fromFirst = p == t.given.front();
        setCursor(p);
        forgetCheck();
        redraw();
        scene().say("赤い線の" + endInWords(t, p) + "から かきます");
        return changed;
    }
    if (p == pupilLine().back())
        return false;
    s.drawn.push_back(p);
    setCursor(p);
    forgetCheck();
    redraw();
    scene().say(std::to_string(s.drawn.size()) + "こめの点をおきました");
    return true;
}

void ConstructionActivity::undo()
{
    scene().quiet();
    if (drawn().empty())
        return;
    sketch().drawn.pop_back();
    forgetCheck();
    redraw();
    scene().say("ひとつもどしました のこり " + std::to_string(drawn().size()) + "こ");
}

void ConstructionActivity::clear()
{
    scene().quiet();
    sketch() = {};
    setCursor(start());
    forgetCheck();
    redraw();
    scene().say("はじめからかき直します");
}

int ConstructionActivity::check()
{
    scene().quiet();
    m_result = ::check(currentTask(), pupilLine());
    m_checked = true;
    const int extra = int(m_result.extra.size());
    m_sentence = ::checkSentence(extra, m_result.missing, !drawn().empty());
    redraw();
    scene().say(m_sentence);
    return extra + m_result.missing;
}

// ---- A link ---------------------------------------------------------------

// A drawing of more points than a link carries leaves the task's drawing out.
void ConstructionActivity::writeState(LessonState &state) const
{
    if (m_task != 0)
        state.put("t", LessonState::number(m_task + 1));
    if (drawn().size() > LessonState::mostPoints)
        return;
    if (sketch().fromFirst)
        state.put("e", "1");
    if (!drawn().empty())
        state.put("s", LessonState::points(drawn()));
    if (m_checked)
        state.put("k", "1");
}

// Drawn again dot by dot, as the pupil drew: a drawing the taps would not
// give is refused.
bool ConstructionActivity::readState(LessonState &state)
{
    int task = 0;
    if (const auto t = state.take("t")) {
        const std::optional<int> n = LessonState::number(*t, 1, int(tasks().size()));
        if (!n)
            return false;
        task = *n - 1;
    }
    m_task = task;
    sketch() = {};
    setCursor(start());
    forgetCheck();

    const auto e = state.take("e");
    if (e && *e != "1")
        return false;
    if (e)
        addPoint(currentTask().given.front());
    if (const auto s = state.take("s")) {
        const std::optional<std::vector<GridPoint>> points = LessonState::points(*s);
        if (!points || points->empty())
            return false;
        for (const GridPoint &p : *points)
            addPoint(p);
        if (drawn() != *points)
            return false;
    }
    if (sketch().fromFirst != bool(e))
        return false;
    if (const auto k = state.take("k")) {
        if (*k != "1")
            return false;
        check();
    }
    return true;
}

// ---- Words and drawing ------------------------------------------------------------

std::string ConstructionActivity::caption() const
{
    return "問 " + std::to_string(m_task + 1);
}

std::string ConstructionActivity::spokenAngle() const
{
    return "問題 " + std::to_string(m_task + 1);
}

std::string ConstructionActivity::description() const
{
    const Task &t = currentTask();
    std::string words = "問題 " + std::to_string(m_task + 1) + "。";
    words += t.title;
    words += "。";
    words += t.kind == Symmetry::Point ? "点対称な図形になるように、赤い線の残りの半分をかきます。"
                                       : "線対称な図形になるように、赤い線の残りの半分をかきます。";
    if (drawn().empty())
        words += "赤い線の" + endInWords(t, start()) + "から かきはじめます。";
    else
        words += "かいた点は " + std::to_string(drawn().size()) + " こです。";
    return words + m_sentence;
}

std::string ConstructionActivity::shownInWords() const
{
    return "作図にしました " + spokenAngle();
}

void ConstructionActivity::drawGrid(const Task &t)
{
    drawDots();
    scene().foreColor(colour::guide);
    scene().drawWidth(LessonScene::thinWidth);
    if (t.kind == Symmetry::Line) {
        const double radians = t.axisDegrees * std::numbers::pi / 180;
        const Vertex d{std::cos(radians), std::sin(radians)};
        scene().dashes(5, 1.5f);
        scene().line({-d.x * 200, -d.y * 200}, {d.x * 200, d.y * 200});
        scene().dashes(0, 0);
    }
}

void ConstructionActivity::drawGiven(const Task &t)
{
    scene().foreColor(colour::black);
    scene().drawWidth(LessonScene::penWidth);
    if (t.kind == Symmetry::Point)
        scene().centreDot();

    scene().foreColor(colour::red);
    for (std::size_t i = 0; i + 1 < t.given.size(); ++i)
        scene().line(figurePoint(t.given[i]), figurePoint(t.given[i + 1]));
    scene().foreColor(colour::black);
}

void ConstructionActivity::drawTask(int index, bool withAnswer)
{
    if (index < 0 || index >= int(tasks().size()))
        return;
    const Task &t = tasks()[std::size_t(index)];
    drawGrid(t);
    drawGiven(t);
    if (!withAnswer)
        return;
    for (std::size_t i = 0; i + 1 < t.answer.size(); ++i)
        scene().line(figurePoint(t.answer[i]), figurePoint(t.answer[i + 1]));
}

void ConstructionActivity::draw()
{
    const Task &t = currentTask();
    drawGrid(t);
    drawCursor();
    drawGiven(t);

    const std::vector<GridPoint> chain = pupilLine();
    for (std::size_t i = 0; i + 1 < chain.size(); ++i)
        scene().line(figurePoint(chain[i]), figurePoint(chain[i + 1]));

    // Where the next line starts: at first the start, then the last point.
    drawRing(chain.back());

    if (!m_checked)
        return;
    // The pupil's half turned or reflected onto the given half: black
    // covers red where they agree, all of it when right.
    if (!m_result.right)
        scene().dashes(overlayDash, overlayGap);
    for (std::size_t i = 0; i + 1 < chain.size(); ++i)
        scene().line(figurePoint(mirrored(t, chain[i])), figurePoint(mirrored(t, chain[i + 1])));
    if (!m_result.right)
        scene().dashes(0, 0);
    // A cross on each line that does not belong, also seen without colour.
    scene().foreColor(colour::guide);
    for (const Segment &piece : m_result.extra) {
        const Vertex a = figurePoint(piece.a);
        const Vertex b = figurePoint(piece.b);
        scene().cross({(a.x + b.x) / 2, (a.y + b.y) / 2}, crossHalf);
    }
    scene().foreColor(colour::black);
}
