/*
 * Carries out the scene the activities share. Each pen call goes to whichever box `m_box` points
 * at, and each line is also recorded as a stroke in box units, so the letters can later be placed
 * clear of everything drawn. begin() clears the box, the strokes and the letters. The drawing
 * calls then add strokes, and figureAndCopy() ends by placing letters around those strokes.
 * drawOnto() points the pen at another box for one picture, then puts back the screen's strokes,
 * letters, width and colour. Figures load from the catalogue or from the pupil's own corners, and
 * a MovablePoint keeps itself within fixed bounds and is written as text through
 * LessonState::number.
 */
#include "lessonscene.h"

#include "activity.h"
#include "catalogue.h"
#include "colour.h"
#include "labelplacer.h"
#include "pixelcanvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

constexpr std::array<const char *, 30> letters = {
    "ア", "イ", "ウ", "エ", "オ", "カ", "キ", "ク", "ケ", "コ", "サ", "シ", "ス", "セ", "ソ",
    "タ", "チ", "ツ", "テ", "ト", "ナ", "ニ", "ヌ", "ネ", "ノ", "ハ", "ヒ", "フ", "ヘ", "ホ"};

// A copy that should fall on a corner misses it by 1e-4 units at a half
// turn (3.14159 is not pi), ten times that at 900 degrees about a moved
// centre; the window's own copy at its farthest angles, 0.02, is left as
// the window draws it.
constexpr double snapTolerance = 2e-3;
// The copy dashed: units drawn and left.
constexpr float dashLength = 3;
constexpr float gapLength = 2;
// How far a moved point goes from home, in units: the dot stays in the box.
constexpr int centreRightMost = 57;
constexpr int centreUpMost = 37;
constexpr int centreDownMost = 35;
// The window's centre dot, in units.
constexpr double centreDotRadius = 2;

} // namespace

// ---- A point the pupil moves ------------------------------------------------

bool MovablePoint::place(int right, int up)
{
    // Clamped separately on each axis, and the ranges are not symmetric: place(80, -50) ends at
    // (57, -35).
    right = std::clamp(right, -centreRightMost, centreRightMost);
    up = std::clamp(up, -centreDownMost, centreUpMost);
    // False when clamping leaves the point where it was, for example a step right while already at
    // 57.
    if (right == m_right && up == m_up)
        return false;
    m_right = right;
    m_up = up;
    return true;
}

bool MovablePoint::hits(raster::Point at, double reach) const
{
    // Compared in box units: the point is turned into a box point first, and a press exactly
    // `reach` away still hits.
    const raster::Point c = LessonScene::boxPoint(this->at());
    return std::hypot(at.x - c.x, at.y - c.y) <= reach;
}

std::string MovablePoint::text() const
{
    return LessonState::number(m_right) + ',' + LessonState::number(m_up);
}

bool MovablePoint::read(std::string_view text)
{
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos)
        return false;
    // Each half must be written as LessonState::number writes it and lie within ±999; place() then
    // clamps it.
    const std::optional<int> right = LessonState::number(text.substr(0, comma), -999, 999);
    const std::optional<int> up = LessonState::number(text.substr(comma + 1), -999, 999);
    if (!right || !up)
        return false;
    place(*right, *up);
    // True only if clamping changed nothing: "80,0" returns false because the point can go no
    // further right than 57.
    return m_right == *right && m_up == *up;
}

// ---- The scene ------------------------------------------------------------------

LessonScene::LessonScene(DrawingBox &box, Caption &caption)
    : m_screen(&box), m_box(&box), m_caption(caption)
{
    // The start figure is loaded, but nothing is drawn until an activity begins a picture.
    load(0);
}

// ---- The pen -------------------------------------------------------------

void LessonScene::begin(const std::string &caption)
{
    // Clearing the strokes here means a new picture's letters avoid only its own lines.
    m_strokes.clear();
    m_labels.clear();
    m_box->Cls();
    // Only the screen's label changes: a picture drawn for paper through drawOnto() leaves it
    // alone.
    if (m_box == m_screen)
        m_caption.setCaption(caption);
    // The recorded width starts again at penWidth.
    m_width = penWidth;
}

void LessonScene::foreColor(std::uint32_t colour)
{
    m_box->setForeColor(colour);
    // Kept so that drawOnto() can start another box with the same pen colour.
    m_colour = colour;
}

void LessonScene::drawWidth(std::int16_t pixels)
{
    m_box->setDrawWidth(pixels);
    m_width = pixels;
}

void LessonScene::dashes(float dash, float gap)
{
    // Dashes are not recorded; a dashed stroke counts as a solid one when letters are placed.
    m_box->setDashes(dash, gap);
}

// As kaiten() draws, step for step: the same arithmetic gives the same
// pixels as the window.
void LessonScene::line(Vertex from, Vertex to)
{
    // Figure units become box units by x + centreX and centreY − y, so the vertex (10, 5) is drawn
    // at (70, 35).
    m_box->Line(float(centreX + from.x), float(centreY - from.y), float(centreX + to.x), float(centreY - to.y));
    m_strokes.push_back({boxPoint(from), boxPoint(to), double(m_width)});
}

void LessonScene::chain(const std::vector<Vertex> &chain)
{
    // The index wraps, so the last vertex joins the first. A single vertex gives one line of no
    // length, and an empty chain draws nothing.
    for (std::size_t i = 0; i < chain.size(); ++i)
        line(chain[i], chain[(i + 1) % chain.size()]);
}

void LessonScene::dot(Vertex at, std::int16_t width)
{
    drawWidth(width);
    line(at, at);
}

void LessonScene::ring(Vertex at, double radius)
{
    // Twenty-four chords; each one is recorded as a stroke like any other line.
    constexpr int sides = 24;
    for (int i = 0; i < sides; ++i) {
        const double a = 2 * std::numbers::pi * i / sides;
        const double b = 2 * std::numbers::pi * (i + 1) / sides;
        line({at.x + radius * std::cos(a), at.y + radius * std::sin(a)},
             {at.x + radius * std::cos(b), at.y + radius * std::sin(b)});
    }
}

void LessonScene::cross(Vertex at, double half)
{
    line({at.x - half, at.y - half}, {at.x + half, at.y + half});
    line({at.x - half, at.y + half}, {at.x + half, at.y - half});
}

MarkSizes LessonScene::markSizes()
{
    // Pixels at scale 1 are converted to box units with PixelCanvas's twip ratios.
    constexpr double unitsPerPixel = PixelCanvas::twipsPerPixel / PixelCanvas::twipsPerUnitX;
    MarkSizes sizes;
    sizes.pen = markWidth * unitsPerPixel;
    // The dot's radius and half its ring.
    sizes.centreDot = centreDotRadius + penWidth / 2.0 * unitsPerPixel;
    sizes.line = penWidth * unitsPerPixel;
    return sizes;
}

void LessonScene::joins(const std::vector<MarkedJoin> &joins)
{
    // With no joins, nothing is drawn and the pen's colour and width stay as they are.
    if (joins.empty())
        return;
    foreColor(colour::guide);
    drawWidth(markWidth);
    for (const MarkedJoin &j : joins)
        line(j.from, j.to);
    // All the joins are drawn before any marks, so no later join is drawn over an earlier join's
    // marks.
    for (const MarkedJoin &j : joins) {
        for (const MarkStroke &s : j.rightAngle)
            line(s.from, s.to);
        for (const MarkStroke &s : j.tickStrokes)
            line(s.from, s.to);
    }
    foreColor(colour::black);
    // Ends with the black pen at penWidth, the pen the rest of a picture expects.
    drawWidth(penWidth);
}

void LessonScene::centreDot()
{
    centreDot(centre());
}

void LessonScene::centreDot(Vertex at)
{
    const raster::Point c = boxPoint(at);
    // Not recorded as a stroke; placeLetters() adds the centre dot to the obstacles itself.
    m_box->Circle(float(c.x), float(c.y), float(centreDotRadius));
}

void LessonScene::heldRing(Vertex at)
{
    foreColor(colour::guide);
    drawWidth(penWidth);
    // A ring of radius 4 units. It leaves the width at penWidth and the colour black.
    ring(at, 4);
    foreColor(colour::black);
}

std::vector<LessonScene::Label> LessonScene::drawOnto(DrawingBox &box, const std::function<void()> &draw)
{
    // The screen's letters are placed about the screen's strokes: both are
    // kept for it.
    std::vector<Stroke> strokes = m_strokes;
    std::vector<Label> labels = m_labels;
    const std::int16_t width = m_width;
    const std::uint32_t colour = m_colour;
    // A picture begins with the pen the last one ended with, as the
    // window's box keeps it.
    m_box = &box;
    box.setForeColor(colour);
    box.setDrawWidth(width);
    draw();
    m_box = m_screen;
    // The swap hands back the letters of the picture just drawn and puts the screen's letters back
    // in the scene.
    std::swap(labels, m_labels);
    m_strokes = std::move(strokes);
    m_width = width;
    m_colour = colour;
    return labels;
}

// ---- The figure ------------------------------------------------------------

int LessonScene::figureCount() const
{
    // The pupil's own figure counts only when it has corners; it comes right after the catalogue's
    // figures.
    return int(catalogue().size()) + (hasOwnFigure() ? 1 : 0);
}

void LessonScene::load(int index)
{
    m_figure = index;
    // The index just past the catalogue stands for the pupil's own figure. Its chain and its
    // corners are the same, and it is never round.
    if (index == int(catalogue().size())) {
        m_corners = m_own;
        m_chain = m_own;
        m_round = false;
    } else {
        const CatalogueFigure &f = catalogue()[std::size_t(index)];
        m_corners = f.vertices;
        m_round = f.round;
        // A preset draws its six-vertex chain, but its letters and answers come from the
        // catalogue's distinct vertices.
        if (f.preset) {
            FigureState s;
            loadPreset(s, *f.preset);
            const auto six = s.figure();
            m_chain.assign(six.begin(), six.end());
        } else {
            m_chain = f.vertices;
        }
    }
    // The answers are computed from the distinct corners, not from the chain drawn.
    m_answers = symmetryOf(m_corners);
}

std::vector<Vertex> LessonScene::namedPoints(double firstDegrees) const
{
    // Only a round figure uses `firstDegrees`; any other figure names its corners whatever the
    // angle.
    return m_round ? pointsOnCircle(m_corners, firstDegrees) : m_corners;
}

bool LessonScene::chooseFigure(int index)
{
    // Out-of-range indices change nothing. With no own figure, the index equal to the catalogue's
    // size is rejected as well.
    if (index < 0 || index >= figureCount())
        return false;
    load(index);
    return true;
}

std::string_view LessonScene::figureName() const
{
    if (m_figure == int(catalogue().size()))
        return ownFigureName;
    return catalogue()[std::size_t(m_figure)].name;
}

bool LessonScene::setOwnFigure(std::vector<Vertex> corners)
{
    const int own = int(catalogue().size());
    m_own = std::move(corners);
    // A new own figure reloads only if it is the figure shown. If it is empty, hasOwnFigure() is
    // false and the start figure is shown instead.
    if (m_figure != own)
        return false;
    load(hasOwnFigure() ? own : 0);
    return true;
}

// ---- The centre ------------------------------------------------------------

Vertex LessonScene::centre() const
{
    // When no activity is shown, the centre is the figure's centre, the origin.
    return m_shown ? m_shown->centre() : Vertex{0, 0};
}

// ---- The copy and the letters ------------------------------------------------

std::vector<Vertex> LessonScene::snapped(std::vector<Vertex> copy) const
{
    // Each copy vertex takes the first corner within snapTolerance and is left unchanged if none
    // is that close.
    for (Vertex &v : copy) {
        for (const Vertex &corner : m_corners) {
            if (std::hypot(v.x - corner.x, v.y - corner.y) <= snapTolerance) {
                v = corner;
                break;
            }
        }
    }
    return copy;
}

void LessonScene::figureAndCopy(const std::vector<Vertex> &copy, const std::vector<Vertex> &points,
                                const std::vector<Vertex> &copyPoints)
{
    // The centre dot comes first, so the red figure and the black copy are drawn over it.
    centreDot();
    foreColor(colour::red);
    chain(m_chain);
    foreColor(colour::black);
    // Dashes are turned on only around the copy and reset to (0, 0) afterwards, so later lines are
    // solid.
    if (m_dashed)
        dashes(dashLength, gapLength);
    chain(copy);
    if (m_dashed)
        dashes(0, 0);
    // A circle's points do not show as corners do: dots mark them.
    if (m_round && m_correspondence) {
        foreColor(colour::red);
        for (const Vertex &v : points)
            dot(v, pointWidth);
        foreColor(colour::black);
        for (const Vertex &v : copyPoints)
            dot(v, pointWidth);
        // dot() left the width at pointWidth, so it is set back to penWidth.
        drawWidth(penWidth);
    }
    placeLabels(points, copyPoints);
}

std::string_view LessonScene::letter(std::size_t corner)
{
    // Corners past the thirtieth get no letter: an empty string.
    return corner < letters.size() ? letters[corner] : "";
}

void LessonScene::letterCorners(const std::vector<Vertex> &corners, double mark)
{
    m_labels.clear();
    placeLetters(corners, {}, mark);
}

void LessonScene::placeLabels(const std::vector<Vertex> &points, const std::vector<Vertex> &copy)
{
    m_labels.clear();
    // The old letters are cleared even when 対応する点 is off, so none stay from an earlier picture.
    if (!m_correspondence)
        return;
    placeLetters(points, copy, 0);
}

void LessonScene::placeLetters(const std::vector<Vertex> &corners, const std::vector<Vertex> &copy, double mark)
{
    std::vector<LabelPlacer::Stroke> strokes;
    strokes.reserve(m_strokes.size() + 1 + corners.size());
    const double unitsPerPixel = PixelCanvas::twipsPerPixel / PixelCanvas::twipsPerUnitX;
    for (const Stroke &s : m_strokes)
        strokes.push_back({s.a, s.b, s.width / 2 * unitsPerPixel});
    // The centre dot; where corners are marked instead, there is none.
    const raster::Point c = boxPoint(centre());
    // When `mark` is positive, each corner is an obstacle of that radius; otherwise the centre dot
    // is a disc of radius 2.5 units.
    if (mark > 0) {
        for (const Vertex &v : corners)
            strokes.push_back({boxPoint(v), boxPoint(v), mark});
    } else {
        strokes.push_back({c, c, 2.5});
    }
    LabelPlacer placer(std::move(strokes), {areaWidth, areaHeight}, labelRadius);

    std::vector<raster::Point> figure;
    std::vector<raster::Point> turnedCopy;
    for (const Vertex &v : corners)
        figure.push_back(boxPoint(v));
    for (const Vertex &v : copy)
        turnedCopy.push_back(boxPoint(v));
    // At most thirty letters, and the copy gets as many as the figure; an empty figure places
    // none.
    const std::size_t n = std::min(figure.size(), letters.size());
    struct Corner
    {
        std::size_t label;
        int room;
    };
    // The tightest corners first, before their room is taken; in their
    // order where they have as much. (A few dozen at most: a sort of its
    // own is a fraction of the library's in the web edition's program.)
    std::vector<Corner> order;
    // With no copy, only the red letters are made.
    const std::size_t count = turnedCopy.empty() ? n : 2 * n;
    for (std::size_t i = 0; i < count; ++i) {
        const bool black = i >= n;
        m_labels.push_back({letters[i % n], {}, black});
        // Room is measured for the figure's own points, with the other set's points as the other
        // group; a copy letter's groups are swapped.
        const Corner corner{i, placer.room(black ? turnedCopy : figure, i % n, black ? figure : turnedCopy)};
        order.push_back(corner);
        std::size_t k = order.size() - 1;
        // Insertion by room: because the test is strict, corners with equal room keep their order,
        // and corner 0 stays ahead of corner 1.
        for (; k > 0 && order[k - 1].room > corner.room; --k)
            order[k] = order[k - 1];
        order[k] = corner;
    }
    // Placed in order of room, so each letter avoids the ones placed before it.
    for (const Corner &c : order) {
        const bool black = c.label >= n;
        m_labels[c.label].at = black ? placer.place(turnedCopy, c.label % n, figure)
                                     : placer.place(figure, c.label % n, turnedCopy);
    }
}

// ---- Words -------------------------------------------------------------------

void LessonScene::say(const std::string &words, const std::string &again)
{
    // `again` replaces the words only when the narration gives back something other than `words`.
    m_said = m_narration.say(words);
    if (!again.empty() && m_said != words)
        m_said = again;
}
