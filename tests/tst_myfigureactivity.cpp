#include "canvasmapping.h"
#include "catalogue.h"
#include "colour.h"
#include "lessonfixture.h"
#include "ownfigure.h"
#include "symmetry.h"

#include <QPoint>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace lessonfixture;

Q_DECLARE_METATYPE(OwnFigureFault)

namespace {

using Dots = QList<QPoint>;

const int own = int(catalogue().size());

// Figures of the grid, each a symmetry a pupil meets.
const Dots tiltedSquare{{0, 0}, {3, 1}, {2, 4}, {-1, 3}};
const Dots steepKite{{4, 7}, {-1, 2}, {1, -2}, {5, 0}};
const Dots rectangle{{2, 1}, {8, 1}, {8, 4}, {2, 4}};
const Dots parallelogram{{0, 0}, {4, 0}, {5, 2}, {1, 2}};
const Dots rightTriangle{{2, 1}, {6, 1}, {2, 5}};
const Dots lopsided{{0, 0}, {6, 0}, {5, 3}, {2, 3}};
// As large as the grid: 65 units from its centre, too far for the box
// turned.
const Dots wholeGrid{{-11, -7}, {11, -7}, {11, 7}, {-11, 7}};
// 38 units from its centre, its axes at no step of the line mode's.
const Dots largeTiltedSquare{{-3, -7}, {7, -3}, {3, 7}, {-7, 3}};
const Dots largeTriangle{{-11, -7}, {11, -7}, {11, 7}};

GridPoint grid(QPoint p)
{
    return {p.x(), p.y()};
}

std::vector<GridPoint> grid(const Dots &dots)
{
    std::vector<GridPoint> out;
    for (const QPoint &p : dots)
        out.push_back(grid(p));
    return out;
}

std::string sentenceOf(OwnFigureFault fault)
{
    return std::string(faultWords(fault));
}

// The pupil's figure placed dot by dot and closed on its first.
void draw(Lesson &lesson, const Dots &dots)
{
    lesson.setMode(Lesson::Mode::MyFigure);
    for (const QPoint &p : dots)
        QVERIFY(lesson.myFigure().place(grid(p)));
    QVERIFY(lesson.myFigure().place(grid(dots.front())));
    QVERIFY(lesson.myFigure().figure().closed);
}

// The dots drawn, a line of no length each, with the pen's width.
std::vector<RecordingBox::Drawn> dotsOf(const RecordingBox &box, std::uint32_t pen, std::int16_t width)
{
    std::vector<RecordingBox::Drawn> found;
    for (const RecordingBox::Drawn &d : box.with(pen, width))
        if (d.a.x == d.b.x && d.a.y == d.b.y)
            found.push_back(d);
    return found;
}

bool sameLines(const std::vector<RecordingBox::Drawn> &a, const std::vector<RecordingBox::Drawn> &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto &p, const auto &q) {
        return p.a.x == q.a.x && p.a.y == q.a.y && p.b.x == q.b.x && p.b.y == q.b.y && p.pen == q.pen
               && p.width == q.width && p.dashed == q.dashed;
    });
}

double distanceToLine(raster::Point p, raster::Point a, raster::Point b)
{
    return std::abs((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x)) / std::hypot(b.x - a.x, b.y - a.y);
}

// In [0, 180), anticlockwise, as an axis is measured.
double directionOf(const RecordingBox::Drawn &d)
{
    double degrees = std::atan2(-(d.b.y - d.a.y), d.b.x - d.a.x) * 180 / std::numbers::pi;
    degrees = std::fmod(degrees + 360, 180);
    return degrees;
}

bool redAt(const Pixels &p, Vertex at)
{
    const raster::Point c = CanvasMapping(p.canvas.scale()).toCanvas(60 + at.x, 40 - at.y);
    return p.canvas.pixels()[std::size_t(c.y) * std::size_t(p.canvas.width()) + std::size_t(c.x)] == 0xFFFF0000u;
}

} // namespace

class TestMyFigureActivity : public QObject
{
    Q_OBJECT

private slots:
    void tapsBuildTheFigure();
    void refused_data();
    void refused();
    void undoAndClear();
    void examine_data();
    void examine();
    void examineUnfinished();
    void inTheChooser_data();
    void inTheChooser();
    void shownFigureFollows();
    void keptAcrossModes();
    void restore_data();
    void restore();
    void followKept_data();
    void followKept();
    void keptUnreadable();
    void byKeys();
    void words();
    void dotsOnSides_data();
    void dotsOnSides();
    void fingerSlides();
    void cursorOnlyWhileKeys();
};

// Taps near the dots, as a pupil's finger lands; the ring where the next
// side starts, the first corner larger, the figure red once closed.
void TestMyFigureActivity::tapsBuildTheFigure()
{
    Recorded r;
    r.lesson.setMode(Lesson::Mode::MyFigure);
    MyFigureActivity &mine = r.lesson.myFigure();
    QCOMPARE(r.lesson.caption(), std::string("頂点 0"));
    QVERIFY(!mine.tap({3, 3}, 1.5));
    const std::vector<GridPoint> dots = grid(rectangle);
    for (std::size_t i = 0; i < dots.size(); ++i) {
        const raster::Point at = boxPoint(figurePoint(dots[i]));
        QVERIFY(mine.tap({at.x + 1.2, at.y - 1.1}, 2.5));
        QCOMPARE(mine.figure().corners.size(), i + 1);
        QCOMPARE(r.lesson.caption(), "頂点 " + std::to_string(i + 1));
        QVERIFY(ringAt(r.box.with(colour::guide, 2), at, 2.4));
        QVERIFY(!ringAt(r.box.with(colour::guide, 2), boxPoint(figurePoint(dots[0])), 2.4) || i == 0);
        const auto first = dotsOf(r.box, colour::black, 13);
        QCOMPARE(first.size(), std::size_t(1));
        QCOMPARE(first[0].a.x, boxPoint(figurePoint(dots[0])).x);
        QCOMPARE(first[0].a.y, boxPoint(figurePoint(dots[0])).y);
        QCOMPARE(dotsOf(r.box, colour::black, 7).size(), i);
        // The sides so far, in black; none red yet.
        QCOMPARE(r.box.with(colour::black, LessonScene::penWidth).size(), i);
        QVERIFY(r.box.with(colour::red, LessonScene::penWidth).empty());
        QCOMPARE(r.lesson.scene().figureCount(), own);
    }
    QVERIFY(r.lesson.announcement().find("4こめの頂点") != std::string::npos);
    QVERIFY(mine.tap(boxPoint(figurePoint(dots[0])), 1));
    QVERIFY(mine.figure().closed);
    QCOMPARE(r.box.with(colour::red, LessonScene::penWidth).size(), dots.size());
    QVERIFY(r.box.with(colour::guide, 2).empty());
    QVERIFY(dotsOf(r.box, colour::black, 13).empty());
    QVERIFY(r.lesson.announcement().find("図形ができました") == 0);
    QCOMPARE(r.lesson.scene().figureCount(), own + 1);
    QCOMPARE(mine.keptText(), std::string("2,1;8,1;8,4;2,4"));
}

void TestMyFigureActivity::refused_data()
{
    QTest::addColumn<Dots>("taps");
    QTest::addColumn<QPoint>("last");
    QTest::addColumn<OwnFigureFault>("fault");

    using F = OwnFigureFault;
    const Dots sixteen{{-8, 0}, {-7, -3}, {-5, -5}, {-2, -6}, {2, -6}, {5, -5}, {7, -3}, {8, 0},
                       {9, 2}, {7, 3}, {5, 5}, {2, 6}, {-2, 6}, {-5, 5}, {-7, 3}, {-9, 2}};
    QTest::newRow("a side crossing") << Dots{{0, 0}, {4, 0}, {4, 3}} << QPoint(2, -2) << F::SidesCross;
    QTest::newRow("closing across a side") << Dots{{0, 0}, {4, 0}, {0, 4}, {4, 4}} << QPoint(0, 0) << F::SidesCross;
    QTest::newRow("a 17th corner") << sixteen << QPoint(0, 0) << F::TooMany;
    QTest::newRow("a dot again") << Dots{{0, 0}, {4, 0}, {4, 3}} << QPoint(4, 0) << F::RepeatedDot;
    QTest::newRow("off the grid") << Dots{{0, 0}, {4, 0}} << QPoint(12, 0) << F::OffGrid;
    QTest::newRow("closed at two corners") << Dots{{0, 0}, {4, 0}} << QPoint(0, 0) << F::TooFew;
    QTest::newRow("back along the last side") << Dots{{0, 0}, {4, 0}} << QPoint(2, 0) << F::SidesOverlap;
    QTest::newRow("a corner on a side") << Dots{{0, 0}, {4, 0}, {4, 3}} << QPoint(2, 0) << F::SidesTouch;
    QTest::newRow("a tap on the closed figure") << Dots{{0, 0}, {4, 0}, {0, 3}, {0, 0}} << QPoint(0, 0)
                                                << F::Closed;
}

// Nothing new is drawn, and the sentence says why; the next good tap
// takes it away.
void TestMyFigureActivity::refused()
{
    QFETCH(Dots, taps);
    QFETCH(QPoint, last);
    QFETCH(OwnFigureFault, fault);

    Recorded r;
    r.lesson.setMode(Lesson::Mode::MyFigure);
    r.lesson.setFocused(true);
    MyFigureActivity &mine = r.lesson.myFigure();
    for (const QPoint &p : taps)
        QVERIFY(mine.place(grid(p)));
    const OwnFigure before = mine.figure();
    const auto lines = r.box.lines;
    const std::string caption = r.lesson.caption();

    QVERIFY(!mine.place(grid(last)));
    QVERIFY(mine.figure() == before);
    QVERIFY(sameLines(r.box.lines, lines));
    QCOMPARE(r.lesson.caption(), caption);
    QCOMPARE(mine.sentence(), sentenceOf(fault));
    QCOMPARE(r.lesson.announcement(), sentenceOf(fault));
    QVERIFY(r.lesson.description().find(sentenceOf(fault)) != std::string::npos);
    // Said again, so that a screen reader does not drop it.
    QVERIFY(!mine.place(grid(last)));
    QCOMPARE(r.lesson.announcement(), "もう一度 " + sentenceOf(fault));

    mine.undo();
    QCOMPARE(mine.sentence(), std::string());
}

// ひとつもどす opens a closed figure; the chooser keeps the last one closed
// until another is, or やりなおす.
void TestMyFigureActivity::undoAndClear()
{
    Recorded r;
    draw(r.lesson, rectangle);
    MyFigureActivity &mine = r.lesson.myFigure();
    mine.undo();
    QVERIFY(!mine.figure().closed);
    QCOMPARE(mine.figure().corners.size(), std::size_t(4));
    QVERIFY(r.lesson.announcement().find("図形を開きました") == 0);
    QCOMPARE(r.lesson.scene().figureCount(), own + 1);
    QCOMPARE(mine.keptText(), std::string("2,1;8,1;8,4;2,4"));
    // Tapped again, the first corner closes it once more.
    QVERIFY(mine.place({2, 1}));
    QVERIFY(mine.figure().closed);

    mine.undo();
    mine.undo();
    QCOMPARE(mine.figure().corners.size(), std::size_t(3));
    QVERIFY(r.lesson.announcement().find("のこり 3こ") != std::string::npos);
    QVERIFY(mine.place({4, 6}));
    QVERIFY(mine.place({2, 1}));
    QCOMPARE(mine.keptText(), std::string("2,1;8,1;8,4;4,6"));

    // In 点対称 the chooser's own figure is shown; やりなおす takes it away
    // and the start figure comes back.
    r.lesson.setMode(Lesson::Mode::Point);
    r.lesson.chooseFigure(own);
    QCOMPARE(r.lesson.figure(), own);
    QVERIFY(r.lesson.scene().chain() == MyFigureActivity::forChooser(mine.figure()));
    r.lesson.setMode(Lesson::Mode::MyFigure);
    mine.clear();
    QVERIFY(mine.figure() == OwnFigure{});
    QCOMPARE(mine.keptText(), std::string());
    QCOMPARE(r.lesson.caption(), std::string("頂点 0"));
    QCOMPARE(r.lesson.scene().figureCount(), own);
    QCOMPARE(r.lesson.figure(), 0);
    QVERIFY(!r.lesson.scene().hasOwnFigure());
    // Nothing left to take back.
    mine.undo();
    QVERIFY(mine.figure() == OwnFigure{});
}

void TestMyFigureActivity::examine_data()
{
    QTest::addColumn<Dots>("corners");
    QTest::addColumn<QList<double>>("axes");
    QTest::addColumn<bool>("point");
    QTest::addColumn<QString>("sentence");

    using A = QList<double>;
    const double third = std::atan2(1, 3) * 180 / std::numbers::pi;
    const double twice = std::atan2(2, 1) * 180 / std::numbers::pi;
    QTest::newRow("no axis") << lopsided << A{} << false << "線対称でも点対称でもありません。";
    QTest::newRow("one axis at 45°") << rightTriangle << A{45} << false
                                     << "線対称です。対称の軸は 1 本です。点対称ではありません。";
    QTest::newRow("an axis at atan 3") << steepKite << A{std::atan2(3, 1) * 180 / std::numbers::pi} << false
                                       << "線対称です。対称の軸は 1 本です。点対称ではありません。";
    QTest::newRow("two axes") << rectangle << A{0, 90} << true
                              << "線対称です。対称の軸は 2 本です。点対称でもあります。";
    QTest::newRow("point only") << parallelogram << A{} << true << "線対称ではありません。点対称です。";
    QTest::newRow("tilted square") << tiltedSquare << A{third, twice, third + 90, twice + 90} << true
                                   << "線対称です。対称の軸は 4 本です。点対称でもあります。";
}

// Every axis drawn across the box through the figure, and the centre dot
// where the centre is.
void TestMyFigureActivity::examine()
{
    QFETCH(Dots, corners);
    QFETCH(QList<double>, axes);
    QFETCH(bool, point);
    QFETCH(QString, sentence);

    Recorded r;
    draw(r.lesson, corners);
    r.lesson.myFigure().examine();
    QCOMPARE(QString::fromStdString(r.lesson.myFigure().sentence()), sentence);
    QCOMPARE(QString::fromStdString(r.lesson.announcement()), sentence);
    QVERIFY(r.lesson.description().find(sentence.toStdString()) != std::string::npos);

    // Every axis passes through the mean of the corners.
    Vertex mean;
    for (const QPoint &p : corners)
        mean = {mean.x + p.x() * gridStep / corners.size(), mean.y + p.y() * gridStep / corners.size()};
    std::vector<RecordingBox::Drawn> dashed;
    for (const RecordingBox::Drawn &d : r.box.with(colour::guide, LessonScene::thinWidth))
        if (d.dashed)
            dashed.push_back(d);
    QCOMPARE(int(dashed.size()), int(axes.size()));
    for (qsizetype i = 0; i < axes.size(); ++i) {
        const RecordingBox::Drawn &d = dashed[std::size_t(i)];
        QVERIFY2(std::abs(directionOf(d) - axes[i]) < 1e-4, qPrintable(QString::number(directionOf(d))));
        QVERIFY(distanceToLine(LessonScene::boxPoint(mean), d.a, d.b) < 1e-4);
        // Across the whole box.
        for (const raster::Point end : {d.a, d.b})
            QVERIFY(end.x < 0 || end.x > Lesson::areaWidth || end.y < 0 || end.y > Lesson::areaHeight);
    }
    QCOMPARE(r.box.circles, point ? 1 : 0);

    Pixels p(2);
    draw(*p.lesson, corners);
    p.lesson->myFigure().examine();
    QCOMPARE(redAt(p, mean), point);
    // Open again, the axes and the centre go with the sentence.
    r.lesson.myFigure().undo();
    QCOMPARE(r.lesson.myFigure().sentence(), std::string());
    QCOMPARE(r.box.circles, 0);
    QVERIFY(std::none_of(r.box.lines.begin(), r.box.lines.end(), [](const auto &d) { return d.dashed; }));
}

// しらべる before the figure is one says what is missing, and draws nothing.
void TestMyFigureActivity::examineUnfinished()
{
    Recorded r;
    r.lesson.setMode(Lesson::Mode::MyFigure);
    MyFigureActivity &mine = r.lesson.myFigure();
    const std::vector<std::pair<QPoint, std::string>> steps = {
        {{0, 0}, "まだ 点をおいていません。"},
        {{4, 0}, sentenceOf(OwnFigureFault::TooFew)},
        {{4, 3}, sentenceOf(OwnFigureFault::TooFew)},
        {{0, 3}, "まだ 図形になっていません。"},
    };
    for (const auto &[next, words] : steps) {
        mine.examine();
        QVERIFY2(mine.sentence().find(words) == 0, mine.sentence().c_str());
        QVERIFY(!mine.examined());
        QCOMPARE(r.box.circles, 0);
        QVERIFY(mine.place(grid(next)));
        QCOMPARE(mine.sentence(), std::string());
    }
}

void TestMyFigureActivity::inTheChooser_data()
{
    QTest::addColumn<Dots>("corners");

    QTest::newRow("rectangle") << rectangle;
    QTest::newRow("tilted square") << tiltedSquare;
    QTest::newRow("kite at atan 3") << steepKite;
    QTest::newRow("parallelogram") << parallelogram;
    QTest::newRow("right triangle") << rightTriangle;
    QTest::newRow("lopsided") << lopsided;
    QTest::newRow("as large as the grid") << wholeGrid;
    QTest::newRow("large tilted square") << largeTiltedSquare;
    QTest::newRow("large triangle") << largeTriangle;
}

// In 点対称 and 線対称 the own figure is like any other: in the box turned
// any way, on itself at its half turn and on each of its own axes, pixel
// for pixel, and lettered.
void TestMyFigureActivity::inTheChooser()
{
    QFETCH(Dots, corners);

    const OwnSymmetry own = symmetryOfOwn(grid(corners));
    for (double scale : {1.0, 2.0}) {
        Pixels p(scale);
        draw(*p.lesson, corners);
        p.lesson->setMode(Lesson::Mode::Point);
        p.lesson->chooseFigure(::own);
        QCOMPARE(std::string(p.lesson->scene().figureName()), std::string("自分の図形"));

        // Centred, its shape kept, within the start figure's reach.
        const std::vector<Vertex> chain = p.lesson->scene().chain();
        const std::vector<Vertex> centred = centredChain(grid(corners));
        QCOMPARE(chain.size(), centred.size());
        double farthest = 0;
        for (const Vertex &v : centred)
            farthest = std::max(farthest, std::hypot(v.x, v.y));
        const double shrink = std::min(1.0, MyFigureActivity::chooserReach / farthest);
        for (std::size_t i = 0; i < chain.size(); ++i) {
            QVERIFY(std::abs(chain[i].x - centred[i].x * shrink) < 1e-9);
            QVERIFY(std::abs(chain[i].y - centred[i].y * shrink) < 1e-9);
        }
        if (farthest > MyFigureActivity::chooserReach)
            QVERIFY(shrink < 1);

        const SymmetryAnswers answers = p.lesson->scene().answers();
        QCOMPARE(answers.point, own.centre.has_value());
        QCOMPARE(answers.axes, int(own.axes.size()));

        // Turned: in the box, and on itself where it should be.
        p.lesson->setCorrespondence(true);
        for (int angle : {90, 180, 270}) {
            turnTo(*p.lesson, angle);
            // A square falls on itself at each quarter turn.
            const bool lies = (angle == 180 && answers.point) || own.axes.size() == 4;
            QCOMPARE(p.lesson->copyLiesOnFigure(), lies);
            if (lies)
                QCOMPARE(p.redOutsideDot(), 0);
            QCOMPARE(p.lesson->labels().size(), 2 * chain.size());
            for (const Lesson::Label &l : p.lesson->labels()) {
                QVERIFY(l.at.x >= Lesson::labelRadius && l.at.x <= Lesson::areaWidth - Lesson::labelRadius);
                QVERIFY(l.at.y >= Lesson::labelRadius && l.at.y <= Lesson::areaHeight - Lesson::labelRadius);
            }
            for (const Vertex &v : chain) {
                const Vertex t = turnedAbout(v, {}, angle);
                QVERIFY(std::abs(t.x) < Lesson::areaWidth / 2 && std::abs(t.y) < Lesson::areaHeight / 2 - 2);
            }
        }
        turnTo(*p.lesson, 0);
        p.lesson->setCorrespondence(false);

        // Folded on each of its own axes, a stop of the line mode's.
        const std::vector<double> stops = axisStops(answers);
        for (std::size_t k = 0; k < own.axes.size(); ++k) {
            const double axis = answers.axisDegrees[k];
            QVERIFY(std::abs(axis - own.axes[k].degrees) < 1e-9);
            const auto stop = std::find(stops.begin(), stops.end(), axis);
            QVERIFY(stop != stops.end());
            p.lesson->chooseFigure(::own);
            p.lesson->setMode(Lesson::Mode::Line);
            p.lesson->home();
            foldOver(*p.lesson, int(stop - stops.begin()));
            QCOMPARE(p.lesson->line().axisDegrees(), axis);
            QVERIFY(p.lesson->copyLiesOnFigure());
            QCOMPARE(p.redOutsideDot(), 0);
            p.lesson->setMode(Lesson::Mode::Point);
        }
        // And not a stop beside its first axis, nor at 0 without one.
        p.lesson->chooseFigure(::own);
        p.lesson->setMode(Lesson::Mode::Line);
        p.lesson->home();
        const double beside = own.axes.empty() ? 0 : answers.axisDegrees.front();
        const int at = int(std::find(stops.begin(), stops.end(), beside) - stops.begin());
        foldOver(*p.lesson, own.axes.empty() ? 0 : at + 1);
        QVERIFY(!p.lesson->copyLiesOnFigure());
        QVERIFY(p.redOutsideDot() > 20);
    }
}

// Where a symmetry mode shows the own figure, a new one or none starts it
// afresh: the axis's stops are then the new figure's, the paper flat.
void TestMyFigureActivity::shownFigureFollows()
{
    Recorded r;
    draw(r.lesson, steepKite);
    r.lesson.chooseFigure(own);
    const auto stops = [&] { return axisStops(r.lesson.scene().answers()); };
    const double steep = r.lesson.scene().answers().axisDegrees.at(0);
    const std::vector<double> before = stops();
    foldOver(r.lesson, int(std::find(before.begin(), before.end(), steep) - before.begin()));
    QCOMPARE(r.lesson.line().axisDegrees(), steep);
    QVERIFY(r.lesson.copyLiesOnFigure());

    // Another figure closed: no axis at atan 3 any more.
    r.lesson.setMode(Lesson::Mode::MyFigure);
    r.lesson.myFigure().undo();
    r.lesson.myFigure().undo();
    QVERIFY(r.lesson.myFigure().place({6, 2}));
    QVERIFY(r.lesson.myFigure().place({4, 7}));
    r.lesson.setMode(Lesson::Mode::Line);
    QCOMPARE(r.lesson.figure(), own);
    std::vector<double> now = stops();
    QVERIFY(std::find(now.begin(), now.end(), steep) == now.end());
    QVERIFY(std::find(now.begin(), now.end(), r.lesson.line().axisDegrees()) != now.end());
    QVERIFY(!r.lesson.line().folded());

    // None: the start figure, with its stops.
    r.lesson.setMode(Lesson::Mode::MyFigure);
    r.lesson.myFigure().clear();
    r.lesson.setMode(Lesson::Mode::Line);
    QCOMPARE(r.lesson.figure(), 0);
    now = stops();
    QVERIFY(std::find(now.begin(), now.end(), r.lesson.line().axisDegrees()) != now.end());
}

// Another mode visited, the drawing is as it was left.
void TestMyFigureActivity::keptAcrossModes()
{
    Recorded r;
    r.lesson.setMode(Lesson::Mode::MyFigure);
    for (const QPoint &p : Dots{{0, 0}, {4, 0}, {4, 3}})
        r.lesson.myFigure().place(grid(p));
    const auto lines = r.box.lines;
    for (Lesson::Mode m : {Lesson::Mode::Point, Lesson::Mode::Line, Lesson::Mode::Construction}) {
        r.lesson.setMode(m);
        r.lesson.setMode(Lesson::Mode::MyFigure);
        QVERIFY(sameLines(r.box.lines, lines));
    }
    QVERIFY(r.lesson.announcement().find("頂点 3こ") != std::string::npos);
    // The window's buttons choose no figure here.
    r.lesson.click(4);
    QCOMPARE(r.lesson.figure(), 0);
    QVERIFY(sameLines(r.box.lines, lines));
    QVERIFY(r.lesson.announcement().find("使いません") != std::string::npos);
}

void TestMyFigureActivity::restore_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("taken");

    QTest::newRow("a rectangle") << QByteArray("2,1;8,1;8,4;2,4") << true;
    QTest::newRow("the grid's corners") << QByteArray("-11,-7;11,-7;11,7;-11,7") << true;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("crossing") << QByteArray("0,0;4,4;4,0;0,4") << false;
    QTest::newRow("off the grid") << QByteArray("0,0;12,0;0,3") << false;
    QTest::newRow("script") << QByteArray("<script>alert(1)</script>") << false;
}

// A figure kept in the browser comes back closed, also to the chooser;
// anything else leaves all as it was.
void TestMyFigureActivity::restore()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, taken);

    Recorded r;
    r.lesson.setMode(Lesson::Mode::MyFigure);
    r.lesson.myFigure().place({1, 1});
    const OwnFigure before = r.lesson.myFigure().figure();
    QCOMPARE(r.lesson.myFigure().restore(std::string_view(text.constData(), std::size_t(text.size()))), taken);
    if (taken) {
        QVERIFY(r.lesson.myFigure().figure().closed);
        QCOMPARE(r.lesson.myFigure().keptText(), text.toStdString());
        QCOMPARE(r.lesson.scene().figureCount(), own + 1);
        QCOMPARE(r.lesson.caption(), "頂点 " + std::to_string(r.lesson.myFigure().figure().corners.size()));
    } else {
        QVERIFY(r.lesson.myFigure().figure() == before);
        QCOMPARE(r.lesson.myFigure().keptText(), std::string());
        QCOMPARE(r.lesson.scene().figureCount(), own);
    }
}

void TestMyFigureActivity::followKept_data()
{
    QTest::addColumn<Dots>("drawn");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("drawingStays");
    QTest::addColumn<QByteArray>("said");

    // Another tab closed a figure, or cleared its own: here nothing was
    // drawn, a figure is shown closed, or one is being drawn.
    const QByteArray rectangleText("2,1;8,1;8,4;2,4");
    QTest::newRow("kept, nothing drawn") << Dots{} << false << rectangleText << true << false
                                         << QByteArray("かわりました");
    QTest::newRow("kept over the one shown") << rightTriangle << true << rectangleText << true << false
                                             << QByteArray("かわりました");
    QTest::newRow("kept while drawing") << Dots{{0, 0}, {4, 0}} << false << rectangleText << true << true
                                        << QByteArray("そのまま");
    QTest::newRow("cleared, the one shown") << rightTriangle << true << QByteArray() << true << false
                                            << QByteArray("けされました");
    QTest::newRow("cleared while drawing") << rightTriangle << true << QByteArray() << true << true
                                           << QByteArray("そのまま");
    QTest::newRow("the same") << rightTriangle << true << QByteArray("2,1;6,1;2,5") << false << false << QByteArray();
    QTest::newRow("no figure") << rightTriangle << true << QByteArray("0,0;4,4;4,0;0,4") << false << false
                               << QByteArray();
    QTest::newRow("nothing, nothing drawn") << Dots{} << false << QByteArray() << false << false << QByteArray();
}

// What another of the pupil's pages kept becomes the chooser's figure; a
// figure being drawn here stays as it is.
void TestMyFigureActivity::followKept()
{
    QFETCH(Dots, drawn);
    QFETCH(bool, closed);
    QFETCH(QByteArray, text);
    QFETCH(bool, changed);
    QFETCH(bool, drawingStays);
    QFETCH(QByteArray, said);

    Recorded r;
    MyFigureActivity &mine = r.lesson.myFigure();
    if (closed) {
        draw(r.lesson, drawn);
        // Opened again and its last corner taken: the pupil is at work on it.
        if (drawingStays) {
            mine.undo();
            mine.undo();
        }
    } else {
        r.lesson.setMode(Lesson::Mode::MyFigure);
        for (const QPoint &p : drawn)
            QVERIFY(mine.place(grid(p)));
    }
    const OwnFigure before = mine.figure();
    const std::string keptBefore = mine.keptText();
    const std::string_view given(text.constData(), std::size_t(text.size()));
    QCOMPARE(mine.followKept(given), changed);
    if (!changed) {
        QVERIFY(mine.figure() == before);
        QCOMPARE(mine.keptText(), keptBefore);
        return;
    }
    QCOMPARE(mine.keptText(), text.toStdString());
    QCOMPARE(r.lesson.scene().figureCount(), text.isEmpty() ? own : own + 1);
    if (drawingStays)
        QVERIFY(mine.figure() == before);
    else
        QCOMPARE(ownFigureText(mine.figure()), text.toStdString());
    QVERIFY(mine.sentence().starts_with("ほかのタブで"));
    QVERIFY(mine.sentence().find(said.toStdString()) != std::string::npos);
    QCOMPARE(r.lesson.announcement(), mine.sentence());
}

void TestMyFigureActivity::keptUnreadable()
{
    Recorded r;
    r.lesson.setMode(Lesson::Mode::MyFigure);
    r.lesson.myFigure().keptUnreadable();
    QVERIFY(r.lesson.myFigure().sentence().find("読みこめませんでした") != std::string::npos);
    QVERIFY(r.lesson.description().find("読みこめませんでした") != std::string::npos);
    // Until the pupil's next tap.
    QVERIFY(r.lesson.myFigure().place({0, 0}));
    QCOMPARE(r.lesson.myFigure().sentence(), std::string());
}

void TestMyFigureActivity::byKeys()
{
    Recorded r;
    r.lesson.setMode(Lesson::Mode::MyFigure);
    MyFigureActivity &mine = r.lesson.myFigure();
    r.lesson.setFocused(true);
    QCOMPARE(mine.cursor(), (GridPoint{0, 0}));
    for (const QPoint &p : parallelogram + Dots{parallelogram.front()}) {
        const GridPoint from = mine.cursor();
        r.lesson.arrow(p.x() - from.x, -(p.y() - from.y));
        QCOMPARE(mine.cursor(), grid(p));
        r.lesson.select();
    }
    QVERIFY(mine.figure().closed);
    QCOMPARE(mine.figure().corners, grid(parallelogram));
    // Kept on the grid, and a refused Space says why.
    r.lesson.arrow(100, -100);
    QCOMPARE(mine.cursor(), (GridPoint{gridMaxX, gridMaxY}));
    r.lesson.select();
    QCOMPARE(mine.sentence(), sentenceOf(OwnFigureFault::Closed));
}

void TestMyFigureActivity::words()
{
    Recorded r;
    r.lesson.setMode(Lesson::Mode::MyFigure);
    QCOMPARE(r.lesson.spokenAngle(), std::string("頂点 0こ"));
    QVERIFY(r.lesson.announcement().find("自分の図形にしました") == 0);
    QVERIFY(r.lesson.description().find("まだ 点をおいていません") != std::string::npos);
    r.lesson.myFigure().place({0, 0});
    QVERIFY(r.lesson.description().find("はじめの頂点は大きな点") != std::string::npos);
    // A tap at the box's very edge is nearest a dot beyond the grid.
    QVERIFY(!r.lesson.myFigure().tap({Lesson::areaWidth - 1, 40}, 4));
    QCOMPARE(r.lesson.myFigure().sentence(), sentenceOf(OwnFigureFault::OffGrid));
    for (const QPoint &p : Dots{{4, 0}, {0, 3}, {0, 0}})
        r.lesson.myFigure().place(grid(p));
    QCOMPARE(r.lesson.caption(), std::string("頂点 3"));
    QVERIFY(r.lesson.description().find("頂点が 3この図形ができています") != std::string::npos);
    QVERIFY(r.lesson.description().find("°") == std::string::npos);
}

void TestMyFigureActivity::dotsOnSides_data()
{
    QTest::addColumn<Dots>("taps");
    QTest::addColumn<Dots>("corners");

    QTest::newRow("a triangle, a dot on its base") << Dots{{0, 0}, {2, 0}, {4, 0}, {2, 3}}
                                                   << Dots{{0, 0}, {4, 0}, {2, 3}};
    QTest::newRow("a C of eight corners, two dots on its sides")
        << Dots{{0, 0}, {3, 0}, {6, 0}, {6, 2}, {2, 2}, {2, 4}, {6, 4}, {6, 6}, {0, 6}, {0, 3}}
        << Dots{{0, 0}, {6, 0}, {6, 2}, {2, 2}, {2, 4}, {6, 4}, {6, 6}, {0, 6}};
    QTest::newRow("the first dot on a side, found as it closes") << Dots{{2, 0}, {4, 0}, {2, 3}, {0, 0}}
                                                                << Dots{{4, 0}, {2, 3}, {0, 0}};
    QTest::newRow("a square, a dot on every side")
        << Dots{{0, 0}, {2, 0}, {4, 0}, {4, 2}, {4, 4}, {2, 4}, {0, 4}, {0, 2}}
        << Dots{{0, 0}, {4, 0}, {4, 4}, {0, 4}};
}

// A dot where the sides go on straight is no corner: 「頂点 N」 counts the
// corners, on the screen, said and printed, and the tap that puts a dot on
// a side says so. The figure is the one of its corners alone: its answers,
// the chooser's figure and its letters.
void TestMyFigureActivity::dotsOnSides()
{
    QFETCH(Dots, taps);
    QFETCH(Dots, corners);

    const std::string onSide = "辺のとちゅうの点は、頂点ではありません。";
    const std::string n = std::to_string(corners.size());
    Recorded r;
    r.lesson.setMode(Lesson::Mode::MyFigure);
    MyFigureActivity &mine = r.lesson.myFigure();
    bool said = false;
    for (const QPoint &p : taps + Dots{taps.front()}) {
        const int before = cornerCount(mine.figure());
        QVERIFY(mine.place(grid(p)));
        const int now = cornerCount(mine.figure());
        QCOMPARE(r.lesson.caption(), "頂点 " + std::to_string(now));
        QCOMPARE(r.lesson.spokenAngle(), "頂点 " + std::to_string(now) + "こ");
        // A dot more, a corner more, unless one now lies on a side; closed,
        // the ends may turn out to lie on one.
        const bool onASide = mine.sentence() == onSide;
        if (mine.figure().closed)
            QCOMPARE(now, onASide ? before - 1 : before);
        else
            QCOMPARE(now, onASide ? before : before + 1);
        if (onASide) {
            said = true;
            QVERIFY(r.lesson.announcement().ends_with(onSide));
        } else {
            QCOMPARE(mine.sentence(), std::string());
        }
    }
    QVERIFY(said);
    QVERIFY(mine.figure().closed);
    QCOMPARE(mine.figure().corners.size(), std::size_t(taps.size()));
    QCOMPARE(r.lesson.caption(), "頂点 " + n);
    QVERIFY(r.lesson.announcement().starts_with("図形ができました 頂点 " + n + "こ"));
    QVERIFY(r.lesson.description().find("頂点が " + n + "この図形ができています") != std::string::npos);
    QVERIFY(r.lesson.description().find(std::to_string(taps.size() - corners.size()) + "こあります")
            != std::string::npos);
    // Drawn open, a dot on a side has no corner's dot.
    mine.undo();
    QCOMPARE(dotsOf(r.box, colour::black, 7).size() + dotsOf(r.box, colour::black, 13).size(),
             std::size_t(cornerCount(mine.figure())));
    QVERIFY(mine.place(grid(taps.front())));

    mine.examine();
    QCOMPARE(mine.symmetry().answers().axisDegrees, symmetryOfOwn(grid(corners)).answers().axisDegrees);
    QCOMPARE(mine.symmetry().answers().point, symmetryOfOwn(grid(corners)).answers().point);
    r.lesson.setMode(Lesson::Mode::Point);
    r.lesson.chooseFigure(own);
    QCOMPARE(r.lesson.scene().corners().size(), std::size_t(corners.size()));
    r.lesson.setCorrespondence(true);
    QCOMPARE(r.lesson.labels().size(), std::size_t(2 * corners.size()));
    r.lesson.setMode(Lesson::Mode::FindCentre);
    QCOMPARE(r.lesson.findCentre().points().size(), std::size_t(corners.size()));
    QCOMPARE(r.lesson.labels().size(), std::size_t(corners.size()));
}

// A finger on a phone's grid: the dot under it shown large, with its row
// and column, following the finger; placed where the finger is lifted, the
// side to come drawn meanwhile.
void TestMyFigureActivity::fingerSlides()
{
    Recorded r;
    r.lesson.setMode(Lesson::Mode::MyFigure);
    MyFigureActivity &mine = r.lesson.myFigure();
    const auto at = [](int x, int y, double right = 0, double down = 0) {
        const raster::Point p = boxPoint(figurePoint({x, y}));
        return raster::Point{p.x + right, p.y + down};
    };
    const auto large = [&](int x, int y) { return ringAt(r.box.with(colour::guide, 2), at(x, y), 8); };

    // Nearer (1, 1) than any other dot, though farther than a tap reaches.
    QVERIFY(mine.aim(at(1, 1, 2.2, -2.1)));
    QCOMPARE(mine.aimed(), std::optional<GridPoint>(GridPoint{1, 1}));
    QVERIFY(mine.figure().corners.empty());
    QVERIFY(large(1, 1));
    QCOMPARE(r.lesson.caption(), std::string("頂点 0"));
    // Its row and its column, across the grid.
    const auto across = r.box.with(colour::guide, LessonScene::thinWidth);
    QVERIFY(std::any_of(across.begin(), across.end(), [&](const auto &d) {
        return near(d.a, at(-gridMaxX, 1), 1e-9) && near(d.b, at(gridMaxX, 1), 1e-9);
    }));
    QVERIFY(std::any_of(across.begin(), across.end(), [&](const auto &d) {
        return near(d.a, at(1, -gridMaxY), 1e-9) && near(d.b, at(1, gridMaxY), 1e-9);
    }));
    // Slid on to the next dot, and lifted there.
    QVERIFY(mine.aim(at(2, 1, -1)));
    QVERIFY(large(2, 1) && !large(1, 1));
    QVERIFY(!mine.aim(at(2, 1, 1)));
    QVERIFY(mine.release(at(2, 1, 1.5)));
    QCOMPARE(mine.figure().corners, (std::vector<GridPoint>{{2, 1}}));
    QVERIFY(!mine.aimed() && !large(2, 1));
    QVERIFY(r.lesson.announcement().find("1こめの頂点") != std::string::npos);

    // The side to come from the last corner, dashed.
    mine.aim(at(4, 3));
    const auto black = r.box.with(colour::black, LessonScene::penWidth);
    QVERIFY(std::any_of(black.begin(), black.end(), [&](const auto &d) {
        return d.dashed && near(d.a, at(2, 1), 1e-9) && near(d.b, at(4, 3), 1e-9);
    }));
    // Taken away, off the grid: nothing aimed at, nothing placed.
    QVERIFY(mine.aim({0, 0}));
    QVERIFY(!mine.aimed() && !large(4, 3));
    QCOMPARE(mine.figure().corners.size(), std::size_t(1));
    // Lifted beyond the grid: nothing, and nothing said.
    QVERIFY(!mine.release({Lesson::areaWidth - 0.5, 1}));
    QCOMPARE(mine.figure().corners.size(), std::size_t(1));
    QCOMPARE(r.lesson.announcement(), std::string());
    // Lifted where a tap is refused: refused as the tap would be.
    QVERIFY(mine.release(at(2, 1)));
    QCOMPARE(mine.sentence(), sentenceOf(OwnFigureFault::TooFew));
}

// The keys' cursor shows while the keys are in use; a tap or a finger,
// which gives the box the focus too, takes it away: on the grid of 作図 as
// of 自分の図形.
void TestMyFigureActivity::cursorOnlyWhileKeys()
{
    for (Lesson::Mode mode : {Lesson::Mode::MyFigure, Lesson::Mode::Construction}) {
        Recorded r;
        r.lesson.setMode(mode);
        GridActivity &grid = mode == Lesson::Mode::MyFigure ? static_cast<GridActivity &>(r.lesson.myFigure())
                                                            : static_cast<GridActivity &>(r.lesson.construction());
        const auto square = [&] {
            const auto lines = r.box.with(colour::guide, 2);
            const raster::Point c = boxPoint(figurePoint(grid.cursor()));
            return std::count_if(lines.begin(), lines.end(), [&](const auto &d) {
                       return std::abs(std::hypot(d.a.x - c.x, d.a.y - c.y) - 1.8 * std::sqrt(2.0)) < 1e-3
                              && std::abs(std::hypot(d.b.x - c.x, d.b.y - c.y) - 1.8 * std::sqrt(2.0)) < 1e-3;
                   }) == 4;
        };
        r.lesson.setFocused(true);
        QVERIFY(grid.cursorShown() && square());
        // A tap that places, and one that reaches no dot.
        const raster::Point dot = boxPoint(figurePoint({1, 1}));
        r.lesson.press(dot, 2);
        QVERIFY(!grid.cursorShown() && !square());
        r.lesson.arrow(1, 0);
        QVERIFY(grid.cursorShown() && square());
        r.lesson.press({dot.x + 2.5, dot.y + 2.5}, 1);
        QVERIFY(!grid.cursorShown() && !square());
        r.lesson.select();
        QVERIFY(grid.cursorShown() && square());
        grid.aim(dot);
        QVERIFY(!grid.cursorShown() && !square());
        grid.aim({0, 0});
        r.lesson.setFocused(false);
        r.lesson.setFocused(true);
        QVERIFY(square());
    }
}

QTEST_APPLESS_MAIN(TestMyFigureActivity)
#include "tst_myfigureactivity.moc"
