#pragma once

#include "caption.h"
#include "construction.h"
#include "drawingbox.h"
#include "symmetry.h"
#include "figurestate.h"
#include "lessonnarration.h"
#include "outline.h"
#include "raster.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The lesson page's drawing box, label and state. Points given to it and
// taken from it are in the box's user units (x right, y down) unless said
// otherwise; the centre and the figures are in figure units (y up).
//
// In point mode with every option off, the start figure and the centre at
// home, it draws the pixels kaiten() draws.
class Lesson
{
public:
    enum class Mode { Point, Line, Construction };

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
    // 「180°回す」: 30 steps of 6 degrees.
    static constexpr int playSteps = 30;
    // The drawing area, in units.
    static constexpr double areaWidth = 120;
    static constexpr double areaHeight = 77.585;

    // Draws the start figure at 0 degrees with the window's pen, as the
    // window's load does.
    Lesson(DrawingBox &box, Caption &caption);

    // Command1 to Command7. In line mode 1 and 2 turn the axis a step left
    // and right. Each stops the play and the fold.
    void click(int command);
    void home();
    void chooseFigure(int index);
    int figure() const { return m_figure; }

    void setMode(Mode mode);
    Mode mode() const { return m_mode; }
    void setCorrespondence(bool on);
    bool correspondence() const { return m_correspondence; }
    void setDashed(bool on);
    bool dashed() const { return m_dashed; }

    // 「180°回す」: true if it now plays.
    bool toggleHalfTurn();
    // One step of 6 degrees; true while still playing.
    bool playStep();
    bool playing() const { return m_playLeft > 0; }

    bool hitsCentre(raster::Point at, double reach) const;
    void dragCentre(raster::Point at);
    // Whole units in screen directions: dx > 0 right, dy > 0 down.
    void moveCentre(int dx, int dy);
    void resetCentre();
    bool centreMoved() const { return m_centreRight != 0 || m_centreUp != 0; }
    // Figure units.
    Vertex centre() const { return {double(m_centreRight), double(m_centreUp)}; }
    std::int16_t angle() const { return m_state.angle; }

    // +1 is one axisStep anticlockwise.
    void turnAxis(int steps);
    double axisDegrees() const;
    raster::Point axisHandle() const;
    bool hitsAxisHandle(raster::Point at, double reach) const;
    void dragAxis(raster::Point at);
    // 「折る」: true if it now folds or unfolds.
    bool toggleFold();
    // One frame; true while still moving.
    bool foldStep();
    int foldFrame() const { return m_frame; }
    // Folded, or folding: what 「折る」 shows as pressed.
    bool folded() const
    {
        return m_foldDirection > 0 || (m_foldDirection == 0 && m_frame == foldFrames);
    }

    const std::vector<Label> &labels() const { return m_labels; }
    // Whether the copy as drawn lies on the figure.
    bool copyLiesOnFigure() const { return m_lies; }

    // Each task keeps what was drawn in it until 「やりなおす」.
    void setTask(int index);
    int task() const { return m_task; }
    // The grid dot nearest `at`, if within `reach` units; true if the
    // drawing changed.
    bool tap(raster::Point at, double reach);
    // Before the first point, either end of the given half makes it the
    // start of the pupil's line.
    bool addPoint(GridPoint p);
    // Grid steps in screen directions.
    void moveCursor(int dx, int dy);
    void placeCursor();
    void setCursorShown(bool shown);
    GridPoint cursor() const { return m_cursor; }
    // The points tapped in the present task, after the start.
    const std::vector<GridPoint> &drawn() const { return sketch().drawn; }
    // The end of the given half the pupil's line starts from.
    GridPoint start() const;
    void undo();
    void clear();
    // 「たしかめる」: the lines still wrong, extra and missing, 0 if right.
    int check();
    // Until the drawing or the task changes.
    const std::string &checkSentence() const { return m_sentence; }

    // The label's text: 「180°」, 「軸 45°」, 「問 1」.
    std::string caption() const;
    // The same as said: 「180度」, 「軸 45度」, 「問題 1」.
    std::string spokenAngle() const;
    std::string description() const;
    // What the last command changed, to say once; "" if nothing.
    const std::string &announcement() const { return m_said; }

private:
    void redraw();
    void drawPoint();
    void drawLine();
    void drawConstruction();
    void drawFigureAndCopy(const std::vector<Vertex> &copy, const std::vector<Vertex> &copyCorners);
    void drawChain(const std::vector<Vertex> &chain);
    void line(Vertex from, Vertex to);
    void dot(Vertex at, std::int16_t width);
    void ring(Vertex at, double radius);
    void joins(const std::vector<Vertex> &from, const std::vector<Vertex> &to, std::optional<Vertex> through);
    void ticks(Vertex from, Vertex to, int count);
    void placeLabels(const std::vector<Vertex> &copy);
    std::vector<Vertex> snapped(std::vector<Vertex> copy) const;
    std::vector<Vertex> turned(const std::vector<Vertex> &chain) const;
    std::vector<Vertex> mirrored(const std::vector<Vertex> &chain) const;
    void loadFigure(int index);
    void stopMotion();
    void say(const std::string &words, const std::string &again = {});
    void turnedBy(std::int16_t before);
    void placeCentre(int right, int up);
    const Task &currentTask() const;
    struct Sketch;
    Sketch &sketch();
    const Sketch &sketch() const;
    // The pupil's line: the start, then the points drawn.
    std::vector<GridPoint> pupilLine() const;
    void forgetCheck();

    DrawingBox &m_box;
    Caption &m_caption;
    LessonNarration m_narration;
    std::string m_said;

    Mode m_mode = Mode::Point;
    FigureState m_state;
    int m_figure = 0;
    // The chain drawn (a preset's six vertices, as the window draws it),
    // and its distinct corners, which the letters name.
    std::vector<Vertex> m_chain;
    std::vector<Vertex> m_corners;
    bool m_correspondence = false;
    bool m_dashed = false;
    int m_centreRight = 0;
    int m_centreUp = 0;
    int m_playLeft = 0;
    std::int16_t m_playFrom = 0;

    int m_axisSteps = 0;
    int m_frame = 0;
    int m_foldDirection = 0;

    int m_task = 0;
    struct Sketch
    {
        std::vector<GridPoint> drawn;
        // From the given half's first point rather than its last.
        bool fromFirst = false;
    };
    // One for each task.
    std::vector<Sketch> m_sketches = std::vector<Sketch>(tasks().size());
    GridPoint m_cursor;
    bool m_cursorShown = false;
    bool m_checked = false;
    CheckResult m_result;
    std::string m_sentence;

    bool m_lies = false;
    std::vector<Label> m_labels;
    struct Stroke
    {
        raster::Point a;
        raster::Point b;
        double width = 0; // pixels at scale 1
    };
    std::vector<Stroke> m_strokes;
    std::int16_t m_width = 3;
};
