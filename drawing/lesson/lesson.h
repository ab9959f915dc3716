#pragma once

#include "constructionactivity.h"
#include "findcentreactivity.h"
#include "lessonscene.h"
#include "linesymmetryactivity.h"
#include "myfigureactivity.h"
#include "pointsymmetryactivity.h"

// The lesson page's drawing box and label: one activity at a time draws
// in them, over the scene they share. What the window's buttons, the box's
// pointer and keys and the words a screen reader hears are go to the
// activity shown; what only one activity has is reached through it.
//
// In 点対称 with every option off, the start figure and the centre at
// home, it draws the pixels kaiten() draws.
//
// 点対称's centre and the point 線対称's axis goes through are each that
// mode's own: a figure chosen, ？ too, puts both home, and Home puts home
// the one of the mode shown, with its angle or axis.
class Lesson
{
public:
    enum class Mode { Point, Line, Construction, FindCentre, MyFigure };

    using Label = LessonScene::Label;
    static constexpr double centreX = LessonScene::centreX;
    static constexpr double centreY = LessonScene::centreY;
    static constexpr double labelRadius = LessonScene::labelRadius;
    static constexpr double areaWidth = LessonScene::areaWidth;
    static constexpr double areaHeight = LessonScene::areaHeight;

    // Draws the start figure at 0 degrees with the window's pen, as the
    // window's load does.
    Lesson(DrawingBox &box, Caption &caption);

    void setMode(Mode mode);
    Mode mode() const { return m_mode; }

    // Command1 to Command7: the figure buttons choose a figure where the
    // activity has figures, the others are the activity's.
    void click(int command);
    void home();
    void chooseFigure(int index);
    int figure() const { return m_scene.figure(); }
    void setCorrespondence(bool on);
    bool correspondence() const { return m_scene.correspondence(); }
    void setDashed(bool on);
    bool dashed() const { return m_scene.dashed(); }

    // The box's pointer and keys, in units: true if a drag follows.
    bool press(raster::Point at, double reach);
    void drag(raster::Point at);
    void arrow(int dx, int dy);
    void select();
    // Escape: true if it let go of what the keys held.
    bool letGo();
    void setFocused(bool focused);

    PointSymmetryActivity &point() { return m_point; }
    LineSymmetryActivity &line() { return m_line; }
    ConstructionActivity &construction() { return m_construction; }
    FindCentreActivity &findCentre() { return m_findCentre; }
    MyFigureActivity &myFigure() { return m_myFigure; }
    const LessonScene &scene() const { return m_scene; }

    const std::vector<Label> &labels() const { return m_scene.labels(); }
    // The picture shown drawn onto another box, for paper, the copy dashed
    // if asked; the screen's box is left as it is. Its letters.
    std::vector<Label> drawOnto(DrawingBox &box, bool dashedCopy);
    // A task of 作図 as printed onto `box`, whatever is shown.
    void drawTaskOnto(DrawingBox &box, int task, bool withAnswer);
    // Whether the copy as drawn lies on the figure.
    bool copyLiesOnFigure() const { return active().copyLiesOnFigure(); }
    // The label's text: 「180°」, 「軸 45°」, 「問 1」.
    std::string caption() const { return active().caption(); }
    // The same as said: 「180度」, 「軸 45度」, 「問題 1」.
    std::string spokenAngle() const { return active().spokenAngle(); }
    std::string description() const { return active().description(); }
    // What the last command changed, to say once; "" if nothing.
    const std::string &announcement() const { return m_scene.announcement(); }

    // The state as a link carries it: the mode, the figure, the options,
    // the pupil's own figure, and the shown activity's own part (点対称's
    // centre, 線対称's axis among them).
    std::string stateText() const;
    // Text that is no such state changes nothing: false.
    bool restoreState(std::string_view text);

private:
    Activity &active();
    const Activity &active() const;
    void redraw();
    // Those that show the scene's figure start from it afresh.
    void figureChanged();
    bool readState(std::string_view text);

    LessonScene m_scene;
    PointSymmetryActivity m_point{m_scene};
    LineSymmetryActivity m_line{m_scene};
    ConstructionActivity m_construction{m_scene};
    FindCentreActivity m_findCentre{m_scene};
    MyFigureActivity m_myFigure{m_scene, [this] { figureChanged(); }};
    Mode m_mode = Mode::Point;
};
