#pragma once

#include "caption.h"
#include "drawingbox.h"
#include "lessonnarration.h"
#include "linemarks.h"
#include "outline.h"
#include "raster.h"
#include "symmetry.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Activity;

// A point the pupil moves about the box, in whole units from the figure's
// centre: 点対称's centre of turning, the point 線対称's axis goes through.
// Each mode keeps its own, so that nothing moved in one shows in another.
class MovablePoint
{
public:
    Vertex at() const { return {double(m_right), double(m_up)}; }
    int right() const { return m_right; }
    int up() const { return m_up; }
    bool moved() const { return m_right != 0 || m_up != 0; }
    // Kept in the box; true if it moved.
    bool place(int right, int up);
    bool hits(raster::Point at, double reach) const;
    // Taken hold of with the keys: only then do the arrows move it, so that
    // a presenter's remote, which sends arrows, never moves it unseen.
    bool held() const { return m_held; }
    void hold(bool on) { m_held = on; }
    // As a link carries it, "12,-3"; read back only where place() keeps it.
    std::string text() const;
    bool read(std::string_view text);

private:
    int m_right = 0;
    int m_up = 0;
    bool m_held = false;
};

// What the lesson's activities share: the drawing box and its pen, the
// figure shown, the options both symmetry modes have, the corners' letters
// and the words to say once. Points on the box are in its user units (x
// right, y down); figures and centres in figure units (y up) about the
// box's centre point, the figure's centre.
class LessonScene
{
public:
    // A corner's letter, ア イ ウ …: red for the figure, black for the copy.
    struct Label
    {
        std::string text;
        raster::Point at; // the letter's middle
        bool black = false;
    };

    static constexpr double centreX = 60;
    static constexpr double centreY = 40;
    // A letter fits in a disc of this radius, in units.
    static constexpr double labelRadius = 2.3;
    // The drawing area, in units.
    static constexpr double areaWidth = 120;
    static constexpr double areaHeight = 77.585;
    // The window's pen, and the helping lines': one pixel at scale 1.
    static constexpr std::int16_t penWidth = 3;
    static constexpr std::int16_t thinWidth = 1;
    // Joins and their marks, and 中心をさがそう's crossing: a pen twice the
    // helping lines', to be seen on a projector.
    static constexpr std::int16_t markWidth = 2;
    // The crossing's ×: each stroke 2 * crossHalf units.
    static constexpr double crossHalf = 2.4;
    // 円's points that stand for corners, in pixels at scale 1.
    static constexpr std::int16_t pointWidth = 7;
    // The marks' sizes in units, for these pens and the centre dot.
    static MarkSizes markSizes();

    // The start figure, nothing drawn yet.
    LessonScene(DrawingBox &box, Caption &caption);

    static raster::Point boxPoint(Vertex v) { return {centreX + v.x, centreY - v.y}; }
    static Vertex figurePoint(raster::Point p) { return {p.x - centreX, centreY - p.y}; }

    // ---- Which activity the box shows ----------------------------------
    void show(const Activity *activity) { m_shown = activity; }
    bool shows(const Activity *activity) const { return m_shown == activity; }

    // ---- The pen, in figure units: each call one of the box's, in order --
    // A new picture: the box cleared, the label written, the letters gone.
    void begin(const std::string &caption);
    void foreColor(std::uint32_t colour);
    void drawWidth(std::int16_t pixels);
    void dashes(float dash, float gap);
    void line(Vertex from, Vertex to);
    // A closed chain, as the window draws a figure.
    void chain(const std::vector<Vertex> &chain);
    // A round dot: a line of no length with round ends.
    void dot(Vertex at, std::int16_t width);
    // Drawn as a polygon: Circle fills, and its fill is the figure's red.
    void ring(Vertex at, double radius);
    void cross(Vertex at, double half);
    // The joins of corresponding points in the guide's colour, then their
    // marks over them.
    void joins(const std::vector<MarkedJoin> &joins);
    // The window's centre dot, at the centre of the activity shown; or at
    // `at`.
    void centreDot();
    void centreDot(Vertex at);
    // Round the centre dot: taken hold of with the keys.
    void heldRing(Vertex at);

    // One picture drawn onto `box` instead, by `draw` (which begins it):
    // for paper. The screen's box, its letters and its label are left as
    // they are; the letters of the picture drawn are returned.
    std::vector<Label> drawOnto(DrawingBox &box, const std::function<void()> &draw);

    // ---- The figure -----------------------------------------------------
    int figureCount() const;
    // A catalogue figure, or the pupil's own after them; false if there is
    // no such figure.
    bool chooseFigure(int index);
    int figure() const { return m_figure; }
    std::string_view figureName() const;
    // The chain drawn (a preset's six vertices, as the window draws it),
    // and its distinct corners, which the letters name.
    const std::vector<Vertex> &chain() const { return m_chain; }
    const std::vector<Vertex> &corners() const { return m_corners; }
    // A circle has no corners a pupil names.
    bool round() const { return m_round; }
    // What 対応する点 names and joins: the corners, or on a circle its eight
    // points from `firstDegrees` (pointsOnCircle).
    std::vector<Vertex> namedPoints(double firstDegrees) const;
    const SymmetryAnswers &answers() const { return m_answers; }
    // The pupil's own figure, centred, for the chooser; an empty one takes
    // it away. True if it was the figure shown: that is now the new one, or
    // the start figure.
    bool setOwnFigure(std::vector<Vertex> corners);
    bool hasOwnFigure() const { return !m_own.empty(); }
    static constexpr std::string_view ownFigureName = "自分の図形";

    // ---- The centre -----------------------------------------------------
    // What the activity shown turns or folds about: its own point, else
    // the figure's centre.
    Vertex centre() const;

    // ---- The symmetry modes' options ------------------------------------
    bool correspondence() const { return m_correspondence; }
    void setCorrespondence(bool on) { m_correspondence = on; }
    bool dashed() const { return m_dashed; }
    void setDashed(bool on) { m_dashed = on; }

    // ---- The copy and the letters ---------------------------------------
    // A copy vertex that lands on a corner, at that corner bit for bit.
    std::vector<Vertex> snapped(std::vector<Vertex> copy) const;
    // In the window's order: the centre dot, drawn with the black pen every
    // redraw ends with and filled red, the figure in red, the copy in black
    // (dashed if asked); then the letters of `points` (namedPoints) and of
    // `copyPoints`, theirs on the copy, where 対応する点 is on, a circle's
    // points drawn as dots. No copy, no black letters.
    void figureAndCopy(const std::vector<Vertex> &copy, const std::vector<Vertex> &points,
                       const std::vector<Vertex> &copyPoints);
    const std::vector<Label> &labels() const { return m_labels; }
    static std::string_view letter(std::size_t corner);
    // Red letters for `corners` alone, whatever 対応する点 is: where a pupil
    // names corners by them. Kept off the lines drawn so far, and off a
    // mark of radius `mark` on any corner.
    void letterCorners(const std::vector<Vertex> &corners, double mark);

    // ---- Words ------------------------------------------------------------
    // To say once; `again` instead when the words are the last ones said.
    void say(const std::string &words, const std::string &again = {});
    void quiet() { m_said.clear(); }
    const std::string &announcement() const { return m_said; }

private:
    void placeLabels(const std::vector<Vertex> &points, const std::vector<Vertex> &copy);
    void placeLetters(const std::vector<Vertex> &corners, const std::vector<Vertex> &copy, double mark);
    void load(int index);

    DrawingBox *const m_screen;
    DrawingBox *m_box;
    Caption &m_caption;
    const Activity *m_shown = nullptr;
    LessonNarration m_narration;
    std::string m_said;

    int m_figure = 0;
    std::vector<Vertex> m_chain;
    std::vector<Vertex> m_corners;
    bool m_round = false;
    SymmetryAnswers m_answers;
    std::vector<Vertex> m_own;
    bool m_correspondence = false;
    bool m_dashed = false;

    std::vector<Label> m_labels;
    struct Stroke
    {
        raster::Point a;
        raster::Point b;
        double width = 0; // pixels at scale 1
    };
    std::vector<Stroke> m_strokes;
    std::int16_t m_width = penWidth;
    std::uint32_t m_colour = 0;
};
