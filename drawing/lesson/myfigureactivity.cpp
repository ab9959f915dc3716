/*
 * Runs the pupil's own-figure mode: each tap goes through tapDot, which either refuses the dot
 * with a fault, whose words become the sentence, or extends the chain, and the tap that closes it
 * hands the figure to keep. m_figure is the figure on the grid and m_kept the chooser's; they
 * differ only while a new figure is begun, and writeState, readState and followKept all decide by
 * that difference. examine works out the symmetry only for a closed figure, and forgetSentence
 * drops that result and the sentence whenever the figure changes. Each sentence is both spoken and
 * kept for description.
 */
#include "myfigureactivity.h"

#include "colour.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// In pixels: the corners placed, and the first larger, where the figure
// closes.
constexpr std::int16_t cornerWidth = 7;
constexpr std::int16_t firstCornerWidth = 13;

// With no axis the answer rests on the centre alone; otherwise the axes are counted, so three axes
// give "3 本", followed by whether there is a centre.
std::string symmetryInWords(const OwnSymmetry &s)
{
    if (s.axes.empty())
        return s.centre ? "線対称ではありません。点対称です。" : "線対称でも点対称でもありません。";
    return "線対称です。対称の軸は " + std::to_string(s.axes.size()) + " 本です。"
           + (s.centre ? "点対称でもあります。" : "点対称ではありません。");
}

std::string count(int corners)
{
    return std::to_string(corners) + "こ";
}

// The corners list keeps every dot tapped, side dots included, while cornerCount counts only true
// corners: five dots with four corners give 1.
int onSides(const OwnFigure &figure)
{
    return int(figure.corners.size()) - cornerCount(figure);
}

// A dot tapped on a straight run is kept, as tapped, but is no corner.
constexpr std::string_view onSideWords = "辺のとちゅうの点は、頂点ではありません。";

} // namespace

// An open figure gives the chooser nothing. Vertices are measured from the origin, and a figure
// reaching 45 is scaled by 0.8, so its farthest point lands on 36.
std::vector<Vertex> MyFigureActivity::forChooser(const OwnFigure &figure)
{
    if (!figure.closed)
        return {};
    std::vector<Vertex> chain = centredChain(figure.corners);
    double farthest = 0;
    for (const Vertex &v : chain)
        farthest = std::max(farthest, std::hypot(v.x, v.y));
    if (farthest > chooserReach) {
        const double scale = chooserReach / farthest;
        for (Vertex &v : chain)
            v = {v.x * scale, v.y * scale};
    }
    return chain;
}

// Only commands 1 to 7 are answered; any other stays silent.
void MyFigureActivity::click(int command)
{
    scene().quiet();
    if (command >= 1 && command <= 7)
        scene().say("自分の図形では使いません。点をおして、図形をかきます");
}

void MyFigureActivity::forgetSentence()
{
    m_examined = false;
    m_symmetry = {};
    m_sentence.clear();
}

// An equal figure returns at once, so neither the chooser nor the callback hears of it twice; the
// callback runs only if the scene reports a change and one was given.
void MyFigureActivity::keep(const OwnFigure &figure)
{
    if (figure == m_kept)
        return;
    m_kept = figure;
    if (scene().setOwnFigure(forChooser(m_kept)) && m_shownFigureChanged)
        m_shownFigureChanged();
}

bool MyFigureActivity::place(GridPoint p)
{
    scene().quiet();
    const bool wasClosed = m_figure.closed;
    const OwnFigure before = m_figure;
    const OwnFigureFault fault = tapDot(m_figure, p);
    if (fault != OwnFigureFault::None) {
        // Nothing changes but the sentence, which says why: not even the
        // cursor.
        m_sentence = faultWords(fault);
        redraw();
        scene().say(m_sentence);
        return false;
    }
    // Cleared before the side-dot sentence is set, so what remains after this tap is about this
    // tap alone.
    forgetSentence();
    setCursor(p);
    // Said when a dot turns out to lie on a side: the one before, as the
    // side goes on straight, or the first, as the figure closes.
    if (onSides(m_figure) > onSides(before))
        m_sentence = onSideWords;
    redraw();
    const int corners = cornerCount(m_figure);
    std::string words = std::to_string(corners) + "こめの頂点をおきました";
    // Only the tap that turns the figure closed keeps it, and its words replace the corner count.
    if (m_figure.closed && !wasClosed) {
        keep(m_figure);
        words = "図形ができました 頂点 " + count(corners);
    }
    if (!m_sentence.empty())
        words += " " + m_sentence;
    scene().say(words);
    return true;
}

// Nothing placed: returns without a word. m_kept is not touched, so a closed figure reopened here
// differs from the chooser's and is written as one begun.
void MyFigureActivity::undo()
{
    scene().quiet();
    if (m_figure.corners.empty())
        return;
    const bool wasClosed = m_figure.closed;
    undoTap(m_figure);
    forgetSentence();
    redraw();
    if (wasClosed)
        scene().say("図形を開きました 頂点 " + count(cornerCount(m_figure)));
    else
        scene().say("ひとつもどしました のこり " + count(cornerCount(m_figure)));
}

void MyFigureActivity::clear()
{
    scene().quiet();
    m_figure = {};
    forgetSentence();
    // The empty figure goes to the chooser as well, which fires the callback if the scene reports
    // a change.
    keep({});
    redraw();
    scene().say("はじめからかき直します");
}

void MyFigureActivity::examine()
{
    scene().quiet();
    forgetSentence();
    // The corners count here includes side dots, so the too-few branch looks at every dot tapped,
    // not only the true corners.
    if (m_figure.closed) {
        m_examined = true;
        m_symmetry = symmetryOfOwn(m_figure.corners);
        m_sentence = symmetryInWords(m_symmetry);
    } else if (m_figure.corners.empty()) {
        m_sentence = "まだ 点をおいていません。点をおして、図形をかきましょう。";
    } else if (m_figure.corners.size() < std::size_t(ownFigureMinCorners)) {
        m_sentence = faultWords(OwnFigureFault::TooFew);
    } else {
        m_sentence = "まだ 図形になっていません。はじめの頂点に もどると、図形ができます。";
    }
    redraw();
    scene().say(m_sentence);
}

bool MyFigureActivity::restore(std::string_view text)
{
    const std::optional<OwnFigure> kept = parseOwnFigure(text);
    if (!kept)
        return false;
    // The figure read becomes both the one drawn and the chooser's, so nothing counts as begun.
    m_figure = *kept;
    setCursor(m_figure.corners.front());
    forgetSentence();
    keep(m_figure);
    redraw();
    return true;
}

bool MyFigureActivity::followKept(std::string_view text)
{
    // Empty text stands for no figure: kept stays default-constructed, as after clear.
    OwnFigure kept;
    if (!text.empty()) {
        const std::optional<OwnFigure> parsed = parseOwnFigure(text);
        if (!parsed)
            return false;
        kept = *parsed;
    }
    // Nothing new: returns false, and nothing is said.
    if (kept == m_kept)
        return false;
    scene().quiet();
    // A figure drawn here and not yet closed is the pupil's work of now.
    const bool drawing = m_figure != m_kept;
    if (!drawing) {
        m_figure = kept;
        if (!m_figure.corners.empty())
            setCursor(m_figure.corners.front());
    }
    forgetSentence();
    keep(kept);
    m_sentence = kept.closed ? "ほかのタブで、自分の図形が かわりました。" : "ほかのタブで、自分の図形が けされました。";
    if (drawing)
        m_sentence += "かいている図形は そのままです。";
    redraw();
    scene().say(m_sentence);
    return true;
}

void MyFigureActivity::keptUnreadable()
{
    forgetSentence();
    m_sentence = "まえに かいた 自分の図形を、読みこめませんでした。";
    redraw();
}

// ---- A link ---------------------------------------------------------------

void MyFigureActivity::writeState(LessonState &state) const
{
    // Written only while the drawn figure differs from the chooser's; otherwise readState takes
    // m_kept back.
    if (m_figure != m_kept)
        state.put("n", LessonState::points(m_figure.corners));
    if (m_examined)
        state.put("k", "1");
}

// A figure begun is tapped again corner by corner; one the taps would not
// give, or one closed (that is the chooser's), is refused.
bool MyFigureActivity::readState(LessonState &state)
{
    // The corners are tapped again one by one, so any list tapDot would refuse fails whole; a
    // closed result, or one equal to the chooser's, is refused too.
    forgetSentence();
    if (const auto n = state.take("n")) {
        const std::optional<std::vector<GridPoint>> corners = LessonState::points(*n);
        if (!corners)
            return false;
        OwnFigure begun;
        for (const GridPoint &p : *corners) {
            if (tapDot(begun, p) != OwnFigureFault::None)
                return false;
        }
        if (begun.closed || begun == m_kept)
            return false;
        m_figure = begun;
        if (!m_figure.corners.empty())
            setCursor(m_figure.corners.back());
    } else {
        m_figure = m_kept;
    }
    if (const auto k = state.take("k")) {
        // "k" is only ever "1", and only with a closed figure; examine then recomputes the
        // symmetry rather than reading it back.
        if (*k != "1" || !m_figure.closed)
            return false;
        examine();
    }
    return true;
}

// ---- Words and drawing ------------------------------------------------------------

std::string MyFigureActivity::caption() const
{
    return "頂点 " + std::to_string(cornerCount(m_figure));
}

std::string MyFigureActivity::spokenAngle() const
{
    return "頂点 " + count(cornerCount(m_figure));
}

std::string MyFigureActivity::description() const
{
    std::string words = "自分の図形。";
    const std::string corners = count(cornerCount(m_figure));
    if (m_figure.closed)
        words += "頂点が " + corners + "の図形ができています。";
    else if (m_figure.corners.empty())
        words += "まだ 点をおいていません。";
    else
        words += "おいた頂点は " + corners + "です。はじめの頂点は大きな点です。";
    if (const int dots = onSides(m_figure); dots > 0)
        words += "辺のとちゅうに、頂点でない点が " + count(dots) + "あります。";
    return words + m_sentence;
}

std::string MyFigureActivity::shownInWords() const
{
    return "自分の図形にしました " + spokenAngle();
}

void MyFigureActivity::draw()
{
    drawDots();
    drawCursor();

    // Every axis across the whole box, under the figure.
    if (m_examined) {
        scene().foreColor(colour::guide);
        scene().drawWidth(LessonScene::thinWidth);
        scene().dashes(5, 1.5f);
        for (const OwnAxis &axis : m_symmetry.axes) {
            const double radians = axis.degrees * std::numbers::pi / 180;
            // Two hundred units each way from the point the axis goes through, well past the
            // grid's corners, so the line crosses the whole box.
            const Vertex d{std::cos(radians) * 200, std::sin(radians) * 200};
            scene().line({axis.through.x - d.x, axis.through.y - d.y}, {axis.through.x + d.x, axis.through.y + d.y});
        }
        scene().dashes(0, 0);
    }

    std::vector<Vertex> corners;
    for (const GridPoint &p : m_figure.corners)
        corners.push_back(figurePoint(p));
    scene().drawWidth(LessonScene::penWidth);
    // A closed figure returns early: no corner dots and no ring at the last corner.
    if (m_figure.closed) {
        // A figure now, red as the chooser's are.
        scene().foreColor(colour::red);
        scene().chain(corners);
        scene().foreColor(colour::black);
        if (m_examined && m_symmetry.centre)
            scene().centreDot(*m_symmetry.centre);
        drawAim({});
        return;
    }
    scene().foreColor(colour::black);
    for (std::size_t i = 0; i + 1 < corners.size(); ++i)
        scene().line(corners[i], corners[i + 1]);
    // A dot on a side is drawn as no corner: the line goes on through it.
    for (std::size_t i = 0; i < corners.size(); ++i) {
        // isCornerDot leaves side dots undrawn; the first corner gets the larger dot, where the
        // chain is to be closed.
        if (isCornerDot(m_figure, i))
            scene().dot(corners[i], i == 0 ? firstCornerWidth : cornerWidth);
    }
    scene().drawWidth(LessonScene::penWidth);
    if (!m_figure.corners.empty())
        drawRing(m_figure.corners.back());
    drawAim(m_figure.corners.empty() ? std::nullopt : std::optional<GridPoint>(m_figure.corners.back()));
}
