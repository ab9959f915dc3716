#include "catalogue.h"
#include "lessonfixture.h"
#include "markpixels.h"
#include "preset.h"
#include "symmetry.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

using namespace lessonfixture;

// 線対称: the axis, its stops and handle, and the fold from the flat paper.
class TestLineSymmetryActivity : public QObject
{
    Q_OBJECT

private slots:
    void lineCoincidence_data();
    void lineCoincidence();
    void foldPlaysFrameByFrame();
    void joinsOnTheFlatPaper();
    void marksSeen_data();
    void marksSeen();
    void circlePoints();
    void axisByStepsAndHandle();
    void axisKeepsToItsFigure_data();
    void axisKeepsToItsFigure();
    void dashedOnTheFlatPaper();
};

void TestLineSymmetryActivity::lineCoincidence_data()
{
    QTest::addColumn<int>("figure");
    QTest::addColumn<int>("steps");
    QTest::addColumn<double>("scale");

    for (int figure = 0; figure < int(catalogue().size()); ++figure) {
        for (double axis : symmetryOf(catalogue()[std::size_t(figure)].vertices).axisDegrees)
            for (double scale : scales)
                QTest::addRow("%s axis %g x%g", qPrintable(name(figure)), axis, scale)
                    << figure << axisSteps(figure, axis) << scale;
    }
}

void TestLineSymmetryActivity::lineCoincidence()
{
    QFETCH(int, figure);
    QFETCH(int, steps);
    QFETCH(double, scale);

    Pixels p(scale);
    p.lesson->chooseFigure(figure);
    foldOver(*p.lesson, steps);
    QVERIFY(p.lesson->copyLiesOnFigure());
    QCOMPARE(p.redOutsideDot(), 0);
}

// The line mode starts from the flat paper, with no copy; each frame draws
// the copy folded as far as the frame says; the fold ends on the reflection
// and unfolds back to the flat paper.
void TestLineSymmetryActivity::foldPlaysFrameByFrame()
{
    Recorded r;
    r.lesson.chooseFigure(2); // square
    r.lesson.setMode(Lesson::Mode::Line);
    r.lesson.line().turnAxis(4); // 6 degrees: not one of its axes
    const double axis = 4 * axisStep;
    FigureState s;
    loadPreset(s, Preset::Square);
    const auto chain = s.figure();

    const auto copyAt = [&](int frame) {
        for (std::size_t i = 0; i < chain.size(); ++i) {
            const auto black = r.box.with(colour::black, 3);
            if (black.size() != chain.size())
                return false;
            const Vertex v = foldedAt(chain[i], {0, 0}, axis, frame);
            if (!near(black[i].a, boxPoint(v), 1e-4))
                return false;
        }
        return true;
    };

    QCOMPARE(r.lesson.line().foldFrame(), 0);
    QVERIFY(r.box.with(colour::black, 3).empty());
    QVERIFY(!r.lesson.line().folded());
    QVERIFY(r.lesson.description().find("まだ折っていません") != std::string::npos);
    QVERIFY(r.lesson.line().toggleFold());
    QVERIFY(r.lesson.line().folded());
    QCOMPARE(r.lesson.line().foldFrame(), 0);
    QVERIFY(copyAt(0));
    for (int frame = 1; frame <= foldFrames; ++frame) {
        QCOMPARE(r.lesson.line().foldStep(), frame < foldFrames);
        QCOMPARE(r.lesson.line().foldFrame(), frame);
        QVERIFY2(copyAt(frame), qPrintable(QString::number(frame)));
    }
    QVERIFY(!r.lesson.line().foldStep());
    QVERIFY(r.lesson.line().folded());

    // Folded, the copy follows the axis.
    r.lesson.line().turnAxis(1);
    r.lesson.line().turnAxis(-1);
    QVERIFY(r.lesson.line().folded());
    QVERIFY(copyAt(foldFrames));

    // Pressed again, it unfolds.
    QVERIFY(r.lesson.line().toggleFold());
    QVERIFY(!r.lesson.line().folded());
    int steps = 0;
    while (r.lesson.line().foldStep())
        ++steps;
    QCOMPARE(steps + 1, foldFrames);
    QCOMPARE(r.lesson.line().foldFrame(), 0);
    QVERIFY(r.box.with(colour::black, 3).empty());

    // Turned while flat, the paper stays flat; a fold stopped half way by
    // another button is undone when the axis turns.
    r.lesson.line().turnAxis(1);
    QCOMPARE(r.lesson.line().foldFrame(), 0);
    QVERIFY(r.lesson.line().toggleFold());
    r.lesson.line().foldStep();
    r.lesson.setDashed(false);
    QCOMPARE(r.lesson.line().foldFrame(), 1);
    QVERIFY(!r.lesson.line().folded());
    r.lesson.line().turnAxis(1);
    QCOMPARE(r.lesson.line().foldFrame(), 0);
    QVERIFY(r.box.with(colour::black, 3).empty());
}

// The joins belong to the figure: on an axis of symmetry they show before
// the paper is folded too, and nowhere else.
void TestLineSymmetryActivity::joinsOnTheFlatPaper()
{
    Recorded r;
    r.lesson.chooseFigure(2); // square
    r.lesson.setMode(Lesson::Mode::Line);
    r.lesson.setCorrespondence(true);
    const auto joins = [&] {
        int n = 0;
        for (const auto &d : r.box.with(colour::guide, LessonScene::markWidth))
            n += !d.dashed && std::hypot(d.b.x - d.a.x, d.b.y - d.a.y) > 6;
        return n;
    };
    QVERIFY(!r.lesson.line().folded());
    QCOMPARE(joins(), 2);
    r.lesson.line().turnAxis(1);
    QCOMPARE(joins(), 0);
    r.lesson.line().turnAxis(29);
    QCOMPARE(joins(), 1);
}

void TestLineSymmetryActivity::marksSeen_data()
{
    QTest::addColumn<int>("figure");
    QTest::addColumn<int>("steps");
    QTest::addColumn<double>("scale");

    for (int figure = 0; figure < int(catalogue().size()); ++figure) {
        if (catalogue()[std::size_t(figure)].round)
            continue;
        for (double axis : symmetryOf(catalogue()[std::size_t(figure)].vertices).axisDegrees)
            for (double scale : {1.0, 2.5})
                QTest::addRow("%s axis %g x%g", qPrintable(name(figure)), axis, scale)
                    << figure << axisSteps(figure, axis) << scale;
    }
}

// Folded over every axis of symmetry, each right angle shows most of its
// pixels and each tick a good part of them, where it crosses a join or a
// side: none under the centre dot or on another join's marks.
void TestLineSymmetryActivity::marksSeen()
{
    QFETCH(int, figure);
    QFETCH(int, steps);
    QFETCH(double, scale);

    markpixels::ReplayBox box;
    TextCaption caption;
    Lesson lesson(box, caption);
    lesson.chooseFigure(figure);
    foldOver(lesson, steps);
    lesson.setCorrespondence(true);
    QVERIFY(!markpixels::joinsOf(box).joins.empty());
    const markpixels::Marks seen = markpixels::seen(box, scale);
    QVERIFY(!seen.rightAngles.empty());
    for (const markpixels::Seen &s : seen.rightAngles)
        QVERIFY2(s.alone > 0 && 2 * s.own >= s.alone, qPrintable("a right angle " + markpixels::where(s)));
    for (const markpixels::Seen &s : seen.ticks)
        QVERIFY2(s.alone > 0 && 3 * s.own >= s.alone, qPrintable("a tick " + markpixels::where(s)));
}

// 円 at every stop of the axis: eight points pair off about it, drawn as
// dots and lettered, and three joins.
void TestLineSymmetryActivity::circlePoints()
{
    markpixels::ReplayBox box;
    TextCaption caption;
    Lesson lesson(box, caption);
    lesson.chooseFigure(int(std::find_if(catalogue().begin(), catalogue().end(), [](const auto &f) { return f.round; })
                            - catalogue().begin()));
    lesson.setMode(Lesson::Mode::Line);
    lesson.setCorrespondence(true);
    const std::size_t stops = axisStops(lesson.scene().answers()).size();
    for (std::size_t stop = 0; stop < stops; ++stop) {
        const std::vector<Vertex> points = lesson.scene().namedPoints(lesson.line().axisDegrees() + 90);
        QCOMPARE(points.size(), std::size_t(8));
        QCOMPARE(markpixels::joinsOf(box).joins.size(), std::size_t(3));
        const auto &labels = lesson.labels();
        QCOMPARE(labels.size(), std::size_t(8));
        int dots = 0;
        for (std::size_t k = 0; k < labels.size(); ++k) {
            QCOMPARE(labels[k].text, std::string(LessonScene::letter(k)));
            QVERIFY(near(labels[k].at, boxPoint(points[k]), 2 * Lesson::labelRadius + 1));
            for (const auto &d : box.lines())
                dots += d.pen == colour::red && d.width == LessonScene::pointWidth && near(d.a, boxPoint(points[k]), 1e-4);
        }
        QCOMPARE(dots, 8);
        lesson.line().turnAxis(1);
    }
}

void TestLineSymmetryActivity::axisByStepsAndHandle()
{
    Recorded r;
    r.lesson.setMode(Lesson::Mode::Line);
    r.lesson.click(1);
    QCOMPARE(r.lesson.line().axisDegrees(), axisStep);
    r.lesson.click(2);
    r.lesson.click(2);
    QCOMPARE(r.lesson.line().axisDegrees(), 180 - axisStep);
    r.lesson.home();
    QCOMPARE(r.lesson.line().axisDegrees(), 0.0);

    // Dragged, it snaps to the step; the handle then lies on the axis.
    r.lesson.line().dragAxis({60 + 30 * std::cos(0.79), 40 - 30 * std::sin(0.79)}); // 45.26 degrees
    QCOMPARE(r.lesson.line().axisDegrees(), 45.0);
    const raster::Point h = r.lesson.line().axisHandle();
    QVERIFY(r.lesson.line().hitsAxisHandle(h, 1));
    QVERIFY(std::abs((h.x - 60) + (h.y - 40)) < 1e-9);
    QCOMPARE(r.caption.text, std::string("軸 45°"));
    r.lesson.line().dragAxis({60 - 30, 40 + 0.2}); // just below the horizontal, to the left
    QCOMPARE(r.lesson.line().axisDegrees(), 0.0);
    r.lesson.line().turnAxis(15);
    QCOMPARE(r.caption.text, std::string("軸 22.5°"));
    QCOMPARE(r.lesson.spokenAngle(), std::string("軸 22.5度"));
}

namespace {

// What a class does before it folds: the centre moved in 点対称, by the
// pointer or by the keys once held, or the arrows of a presenter's remote
// pressed on the box in 線対称 without holding anything.
enum Before { CentreDragged, CentreByKeys, ArrowsInLine };

} // namespace

void TestLineSymmetryActivity::axisKeepsToItsFigure_data()
{
    QTest::addColumn<int>("figure");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("before");

    for (int figure = 0; figure < int(catalogue().size()); ++figure) {
        for (double axis : symmetryOf(catalogue()[std::size_t(figure)].vertices).axisDegrees) {
            const int steps = axisSteps(figure, axis);
            QTest::addRow("%s axis %g, centre dragged", qPrintable(name(figure)), axis)
                << figure << steps << int(CentreDragged);
            QTest::addRow("%s axis %g, centre by keys", qPrintable(name(figure)), axis)
                << figure << steps << int(CentreByKeys);
            QTest::addRow("%s axis %g, arrows in line", qPrintable(name(figure)), axis)
                << figure << steps << int(ArrowsInLine);
        }
    }
}

// An axis the pupil has not moved goes through the figure's centre: folded
// over any of its axes, every figure is covered, whatever was moved in
// 点対称 and whatever arrows were pressed.
void TestLineSymmetryActivity::axisKeepsToItsFigure()
{
    QFETCH(int, figure);
    QFETCH(int, steps);
    QFETCH(int, before);

    Pixels p(1.25);
    Lesson &lesson = *p.lesson;
    lesson.chooseFigure(figure);
    if (before == CentreDragged) {
        QVERIFY(lesson.press(boxPoint({0, 0}), 2));
        lesson.drag(boxPoint({9, -5}));
    } else if (before == CentreByKeys) {
        lesson.select();
        for (int i = 0; i < 4; ++i)
            lesson.arrow(1, -1);
    }
    if (before != ArrowsInLine)
        QVERIFY(lesson.scene().centre() != (Vertex{0, 0}));
    lesson.setMode(Lesson::Mode::Line);
    if (before == ArrowsInLine) {
        // ↑ and ↓ move nothing; → and ← turn the axis and back.
        for (const auto &[dx, dy] : {std::pair{0, -1}, {0, -1}, {1, 0}, {0, 1}, {-1, 0}})
            lesson.arrow(dx, dy);
    }
    QCOMPARE(lesson.scene().centre(), (Vertex{0, 0}));
    QCOMPARE(lesson.line().axisDegrees(), 0.0);
    foldOver(lesson, steps);
    QVERIFY(lesson.copyLiesOnFigure());
    QCOMPARE(p.redOutsideDot(), 0);
    QVERIFY(lesson.description().find("動かしています") == std::string::npos);
}

// 写しを点線で on the flat paper shows the copy where it lies before the
// fold, dashed on the figure; pressed off, the flat paper has no copy.
void TestLineSymmetryActivity::dashedOnTheFlatPaper()
{
    Recorded r;
    r.lesson.chooseFigure(2); // square
    r.lesson.setMode(Lesson::Mode::Line);
    const auto copy = [&] { return r.box.with(colour::black, 3); };
    QVERIFY(copy().empty());
    r.lesson.setDashed(true);
    const auto &corners = r.lesson.scene().chain();
    QCOMPARE(copy().size(), corners.size());
    for (std::size_t i = 0; i < corners.size(); ++i) {
        QVERIFY(copy()[i].dashed);
        QVERIFY(near(copy()[i].a, boxPoint(corners[i]), 1e-4));
    }
    QVERIFY(!r.lesson.line().folded());
    QVERIFY(!r.lesson.copyLiesOnFigure());
    r.lesson.setDashed(false);
    QVERIFY(copy().empty());
}

QTEST_APPLESS_MAIN(TestLineSymmetryActivity)
#include "tst_linesymmetryactivity.moc"
