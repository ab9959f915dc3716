/*
 * Tests the figure a learner builds by tapping grid dots. tapDot grows or closes an OwnFigure and
 * returns an OwnFigureFault when it refuses a tap, and undoTap steps back. faultOf judges a
 * finished corner list, while cornerCount and isCornerDot leave out dots on straight runs.
 * symmetryOfOwn finds mirror axes and a centre, centredChain moves the figure about the origin for
 * the lesson's symmetryOf, and parseOwnFigure and ownFigureText read and write a "x,y;x,y" text
 * form. Several slots check one part against another: reported axes must map the chain onto itself
 * by reflectedIn, and the symmetry of the centred chain must match the grid result.
 */
#include "ownfigure.h"
#include "simplechain.h"
#include "symmetry.h"

#include <QPoint>
#include <QPointF>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <numbers>

// Lets OwnFigureFault be a QTest data column and a QCOMPARE operand.
Q_DECLARE_METATYPE(OwnFigureFault)

namespace {

using Dots = QList<QPoint>;

// Converts Qt points to GridPoint, keeping their order, which is the order of the corners.
std::vector<GridPoint> grid(const Dots &dots)
{
    std::vector<GridPoint> out;
    for (const QPoint &p : dots)
        out.push_back({p.x(), p.y()});
    return out;
}

// Converts back so corner lists can be compared as QList<QPoint>, whose failures QTest can print.
Dots qt(std::span<const GridPoint> points)
{
    Dots out;
    for (const GridPoint &p : points)
        out.append({p.x, p.y});
    return out;
}

// Takes the list by value and shifts every dot by the same offset.
Dots moved(Dots dots, QPoint by)
{
    for (QPoint &p : dots)
        p += by;
    return dots;
}

// Direction of (x, y) in degrees from the x axis. For example, degrees(1, 3) is about 18.43 and
// degrees(3, 1) is about 71.57.
double degrees(double y, double x)
{
    return std::atan2(y, x) * 180 / std::numbers::pi;
}

// The figures of the symmetry table. A kite whose axis runs at atan 3,
// away from the centre point.
const Dots steepKite{{4, 7}, {-1, 2}, {1, -2}, {5, 0}};
// Sides (3, 1) and (-1, 3) are equally long and perpendicular, so this is a square set at an
// angle.
const Dots tiltedSquare{{0, 0}, {3, 1}, {2, 4}, {-1, 3}};
// A 6 by 3 rectangle whose centre on the grid is (5, 2.5).
const Dots rectangle{{2, 1}, {8, 1}, {8, 4}, {2, 4}};
// Has no mirror axis but is symmetric about its centre.
const Dots parallelogram{{0, 0}, {4, 0}, {5, 2}, {1, 2}};
// An L whose arms are equal, so its one axis runs at 45 degrees. It is shifted by (-6, -3) so it
// does not sit at the origin.
const Dots ell = moved({{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}}, {-6, -3});
// A T with one vertical axis, shifted by (4, 1).
const Dots tee = moved({{-3, 3}, {3, 3}, {3, 2}, {1, 2}, {1, -3}, {-1, -3}, {-1, 2}, {-3, 2}}, {4, 1});

// Round a lattice oval, 16 corners.
const Dots sixteen{{-8, 0}, {-7, -3}, {-5, -5}, {-2, -6}, {2, -6}, {5, -5}, {7, -3}, {8, 0},
                   {9, 2}, {7, 3}, {5, 5}, {2, 6}, {-2, 6}, {-5, 5}, {-7, 3}, {-9, 2}};

// Passes the length explicitly because a string_view need not end in a NUL.
QString utf8(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

} // namespace

class TestOwnFigure : public QObject
{
    Q_OBJECT

private slots:
    void taps_data();
    void taps();
    void corners_data();
    void corners();
    void undoAndClear();
    void faults_data();
    void faults();
    void words();
    void symmetry_data();
    void symmetry();
    void centred_data();
    void centred();
    void text_data();
    void text();
    void badText_data();
    void badText();
};

// Each row is a tap sequence in which only the last tap may be refused. The expected corners show
// that a refused tap leaves the figure unchanged. Tapping the first dot again closes the figure
// without adding a corner: the triangle row has four taps but three corners.
void TestOwnFigure::taps_data()
{
    QTest::addColumn<Dots>("taps");
    // What the last tap did, and the figure after it.
    QTest::addColumn<OwnFigureFault>("fault");
    QTest::addColumn<Dots>("corners");
    QTest::addColumn<bool>("closed");

    using F = OwnFigureFault;
    const Dots triangle{{0, 0}, {4, 0}, {0, 3}};
    QTest::newRow("triangle, closed") << triangle + Dots{{0, 0}} << F::None << triangle << true;
    QTest::newRow("open") << triangle << F::None << triangle << false;
    // Every accepted dot is stored, including (2, 0) on a straight run. Only cornerCount leaves
    // such dots out.
    QTest::newRow("straight on") << Dots{{0, 0}, {2, 0}, {4, 0}} << F::None << Dots{{0, 0}, {2, 0}, {4, 0}} << false;
    QTest::newRow("16 corners, closed") << sixteen + Dots{{-8, 0}} << F::None << sixteen << true;
    // A 17th dot is refused, so 16 corners is the limit.
    QTest::newRow("a 17th corner") << sixteen + Dots{{0, 0}} << F::TooMany << sixteen << false;
    // Closing is refused while fewer than three dots are placed.
    QTest::newRow("closed at two corners") << Dots{{0, 0}, {4, 0}, {0, 0}} << F::TooFew << Dots{{0, 0}, {4, 0}}
                                           << false;
    QTest::newRow("the first dot twice") << Dots{{0, 0}, {0, 0}} << F::TooFew << Dots{{0, 0}} << false;
    // Tapping a dot that is already placed, other than the first one, is refused.
    QTest::newRow("a dot again") << Dots{{0, 0}, {4, 0}, {4, 3}, {4, 0}} << F::RepeatedDot
                                 << Dots{{0, 0}, {4, 0}, {4, 3}} << false;
    QTest::newRow("back along the last side") << Dots{{0, 0}, {4, 0}, {2, 0}} << F::SidesOverlap
                                              << Dots{{0, 0}, {4, 0}} << false;
    QTest::newRow("back past the start") << Dots{{0, 0}, {4, 0}, {-2, 0}} << F::SidesOverlap
                                         << Dots{{0, 0}, {4, 0}} << false;
    QTest::newRow("along an earlier side") << Dots{{0, 0}, {4, 0}, {4, 2}, {-2, 2}, {-2, 0}, {2, 0}}
                                           << F::SidesOverlap << Dots{{0, 0}, {4, 0}, {4, 2}, {-2, 2}, {-2, 0}}
                                           << false;
    QTest::newRow("a side crossing") << Dots{{0, 0}, {4, 0}, {4, 3}, {2, -2}} << F::SidesCross
                                     << Dots{{0, 0}, {4, 0}, {4, 3}} << false;
    QTest::newRow("a corner on a side") << Dots{{0, 0}, {4, 0}, {4, 3}, {2, 0}} << F::SidesTouch
                                        << Dots{{0, 0}, {4, 0}, {4, 3}} << false;
    // The side from (4, 4) to (-2, -2) runs through the first corner (0, 0).
    QTest::newRow("a side through the first corner") << Dots{{0, 0}, {4, 0}, {4, 4}, {-2, -2}} << F::SidesTouch
                                                     << Dots{{0, 0}, {4, 0}, {4, 4}} << false;
    QTest::newRow("closing across a side") << Dots{{0, 0}, {4, 0}, {0, 4}, {4, 4}, {0, 0}} << F::SidesCross
                                           << Dots{{0, 0}, {4, 0}, {0, 4}, {4, 4}} << false;
    QTest::newRow("closing back along the first side") << Dots{{0, 0}, {2, 0}, {2, 2}, {4, 0}, {0, 0}}
                                                       << F::SidesOverlap << Dots{{0, 0}, {2, 0}, {2, 2}, {4, 0}}
                                                       << false;
    // Any tap after closing is refused with Closed, and the figure stays closed.
    QTest::newRow("a tap on a closed figure") << triangle + Dots{{0, 0}, {1, 1}} << F::Closed << triangle << true;
    // x = 12 lies outside the grid, while the next row shows (-11, -7) and (11, 7) are accepted.
    // The limits ±11 and ±7 are inclusive.
    QTest::newRow("off the grid") << Dots{{0, 0}, {12, 0}} << F::OffGrid << Dots{{0, 0}} << false;
    QTest::newRow("at the grid's corner") << Dots{{-11, -7}, {11, -7}, {11, 7}} << F::None
                                          << Dots{{-11, -7}, {11, -7}, {11, 7}} << false;
}

void TestOwnFigure::taps()
{
    QFETCH(Dots, taps);
    QFETCH(OwnFigureFault, fault);
    QFETCH(Dots, corners);
    QFETCH(bool, closed);

    OwnFigure figure;
    OwnFigureFault last = OwnFigureFault::None;
    // Every tap before the last must be accepted, so a row cannot pass because an earlier tap was
    // refused.
    for (qsizetype i = 0; i < taps.size(); ++i) {
        last = tapDot(figure, {taps[i].x(), taps[i].y()});
        if (i + 1 < taps.size())
            QCOMPARE(last, OwnFigureFault::None);
    }
    QCOMPARE(last, fault);
    QCOMPARE(qt(figure.corners), corners);
    QCOMPARE(figure.closed, closed);
    // A figure closed by tapping must also pass faultOf and the simplechain check on its figure
    // points, so the tap rules and both checkers agree.
    if (closed) {
        QCOMPARE(faultOf(figure.corners), OwnFigureFault::None);
        std::vector<Vertex> chain;
        for (const GridPoint &p : figure.corners)
            chain.push_back(figurePoint(p));
        QCOMPARE(simplechain::fault(chain), std::string());
    }
}

// Expected cornerCount after every tap in the row is accepted.
void TestOwnFigure::corners_data()
{
    QTest::addColumn<Dots>("taps");
    QTest::addColumn<int>("corners");

    QTest::newRow("nothing") << Dots{} << 0;
    QTest::newRow("one dot") << Dots{{0, 0}} << 1;
    // In an open figure the two ends count as corners, but the dot between them on a straight run
    // does not.
    QTest::newRow("straight on, open: the ends only") << Dots{{0, 0}, {2, 0}, {4, 0}} << 2;
    QTest::newRow("a turn after a dot on the way") << Dots{{0, 0}, {2, 0}, {4, 0}, {2, 3}} << 3;
    QTest::newRow("a triangle, a dot on its base") << Dots{{0, 0}, {2, 0}, {4, 0}, {2, 3}, {0, 0}} << 3;
    // The closing dot (2, 0) sits midway on the side from (0, 0) to (4, 0). It is judged with
    // neighbours taken round the closed loop, so it is no corner.
    QTest::newRow("the first dot on a side, closed") << Dots{{2, 0}, {4, 0}, {2, 3}, {0, 0}, {2, 0}} << 3;
    QTest::newRow("the last dot on a side, closed") << Dots{{0, 0}, {4, 0}, {4, 4}, {2, 2}, {0, 0}} << 3;
    QTest::newRow("a dot on the closing side") << Dots{{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 2}, {0, 0}} << 4;
    QTest::newRow("a square, a dot on every side")
        << Dots{{0, 0}, {2, 0}, {4, 0}, {4, 2}, {4, 4}, {2, 4}, {0, 4}, {0, 2}, {0, 0}} << 4;
    QTest::newRow("16 corners, none on a side") << sixteen + Dots{{-8, 0}} << 16;
}

// A dot where the sides go on straight is no corner; the ends of a figure
// not closed are.
void TestOwnFigure::corners()
{
    QFETCH(Dots, taps);
    QFETCH(int, corners);

    OwnFigure figure;
    for (const QPoint &p : taps)
        QCOMPARE(tapDot(figure, {p.x(), p.y()}), OwnFigureFault::None);
    QCOMPARE(cornerCount(figure), corners);
    // An index one past the last dot is never reported as a corner.
    QVERIFY(!isCornerDot(figure, figure.corners.size()));
    // A closed figure's corners are those its symmetry and the chooser
    // take.
    if (figure.closed)
        QCOMPARE(int(centredChain(figure.corners).size()), corners);
}

// Undo reopens a closed figure without losing a corner. Undo on an empty figure leaves it equal to
// a default one, and assigning {} clears a figure for new taps.
void TestOwnFigure::undoAndClear()
{
    OwnFigure figure;
    for (GridPoint p : {GridPoint{0, 0}, GridPoint{4, 0}, GridPoint{0, 3}, GridPoint{0, 0}})
        tapDot(figure, p);
    QVERIFY(figure.closed);
    const OwnFigure closed = figure;

    // Open again, the corners kept; then closed once more the same way.
    undoTap(figure);
    QCOMPARE(figure.closed, false);
    QCOMPARE(qt(figure.corners), Dots({{0, 0}, {4, 0}, {0, 3}}));
    // Tapping the first dot again after undo gives a figure equal to the closed one saved at the
    // start.
    QCOMPARE(tapDot(figure, {0, 0}), OwnFigureFault::None);
    QVERIFY(figure == closed);

    undoTap(figure);
    undoTap(figure);
    QCOMPARE(qt(figure.corners), Dots({{0, 0}, {4, 0}}));
    // The refused tap leaves both corners in place, so the next two undos remove exactly those.
    QCOMPARE(tapDot(figure, {2, 0}), OwnFigureFault::SidesOverlap);
    QCOMPARE(qt(figure.corners), Dots({{0, 0}, {4, 0}}));
    undoTap(figure);
    undoTap(figure);
    undoTap(figure);
    QVERIFY(figure == OwnFigure{});

    figure = closed;
    figure = {};
    QCOMPARE(tapDot(figure, {5, 5}), OwnFigureFault::None);
    QCOMPARE(qt(figure.corners), Dots({{5, 5}}));
}

// faultOf takes a corner list as already closed and names the first fault it finds.
void TestOwnFigure::faults_data()
{
    QTest::addColumn<Dots>("corners");
    QTest::addColumn<OwnFigureFault>("fault");

    using F = OwnFigureFault;
    QTest::newRow("triangle") << Dots{{0, 0}, {4, 0}, {0, 3}} << F::None;
    // A concave figure is accepted. Only crossing, touching or overlapping sides are faults.
    QTest::newRow("arrowhead") << Dots{{0, 0}, {4, 2}, {0, 4}, {1, 2}} << F::None;
    // Two sides on one line, a notch between them.
    QTest::newRow("notch") << Dots{{0, 0}, {2, 0}, {2, 2}, {4, 2}, {4, 0}, {6, 0}, {6, 4}, {0, 4}} << F::None;
    QTest::newRow("a dot halfway along a side") << Dots{{2, 1}, {5, 1}, {8, 1}, {8, 4}, {2, 4}} << F::None;
    QTest::newRow("16 corners") << sixteen << F::None;
    QTest::newRow("17 corners") << sixteen + Dots{{-9, 1}} << F::TooMany;
    QTest::newRow("two corners") << Dots{{0, 0}, {4, 0}} << F::TooFew;
    QTest::newRow("none") << Dots{} << F::TooFew;
    // y = 8 lies past the grid's limit of 7.
    QTest::newRow("off the grid") << Dots{{0, 0}, {4, 0}, {0, 8}} << F::OffGrid;
    QTest::newRow("a dot twice") << Dots{{0, 0}, {4, 0}, {4, 3}, {0, 0}, {-4, 3}} << F::RepeatedDot;
    QTest::newRow("bow tie") << Dots{{0, 0}, {4, 4}, {4, 0}, {0, 4}} << F::SidesCross;
    // The corner (3, 0) lies on the side from (0, 0) to (6, 0).
    QTest::newRow("a corner on a far side") << Dots{{0, 0}, {6, 0}, {6, 4}, {3, 0}, {0, 4}} << F::SidesTouch;
    // Three dots on one line give SidesOverlap rather than TooFew, since three is enough.
    QTest::newRow("all on a line") << Dots{{0, 0}, {1, 0}, {2, 0}} << F::SidesOverlap;
    // The closing side from (6, 0) to (0, 0) runs back along the first side, from (0, 0) to (4,
    // 0).
    QTest::newRow("closing back along the first side") << Dots{{0, 0}, {4, 0}, {4, 3}, {6, 0}} << F::SidesOverlap;
    // A dot on the way to the first corner: no corner, but no fault.
    QTest::newRow("straight through the first corner") << Dots{{0, 0}, {4, 0}, {4, 3}, {-2, 0}} << F::None;
    // The sides (6, 3)→(4, 0) and (4, 0)→(2, 0) lead to a side that runs along part of the first
    // side, (0, 0)→(6, 0).
    QTest::newRow("along a far side") << Dots{{0, 0}, {6, 0}, {6, 3}, {4, 0}, {2, 0}, {0, 3}} << F::SidesOverlap;
}

void TestOwnFigure::faults()
{
    QFETCH(Dots, corners);
    QFETCH(OwnFigureFault, fault);

    QCOMPARE(faultOf(grid(corners)), fault);
}

// None has no words. Each of the other eight faults has its own sentence, ending in the
// ideographic full stop.
void TestOwnFigure::words()
{
    QCOMPARE(utf8(faultWords(OwnFigureFault::SidesCross)), QString("辺が交わっています。"));
    QVERIFY(faultWords(OwnFigureFault::None).empty());
    QStringList seen;
    for (OwnFigureFault f : {OwnFigureFault::OffGrid, OwnFigureFault::Closed, OwnFigureFault::TooMany,
                             OwnFigureFault::TooFew, OwnFigureFault::RepeatedDot, OwnFigureFault::SidesCross,
                             OwnFigureFault::SidesTouch, OwnFigureFault::SidesOverlap}) {
        const QString w = utf8(faultWords(f));
        QVERIFY(w.endsWith("。"));
        QVERIFY(!seen.contains(w));
        seen << w;
    }
}

// Each row gives the expected axis angles in degrees, the point every axis passes through, and
// whether the figure is symmetric about a point. Figure units are five grid steps: the rectangle's
// centre (5, 2.5) on the grid is expected at (25, 12.5).
void TestOwnFigure::symmetry_data()
{
    QTest::addColumn<Dots>("corners");
    QTest::addColumn<QList<double>>("axes");
    // Every axis passes through it, figure units.
    QTest::addColumn<QPointF>("through");
    QTest::addColumn<bool>("point");

    using A = QList<double>;
    const double third = degrees(1, 3);
    const double twice = degrees(2, 1);
    QTest::newRow("kite at atan 3") << steepKite << A{degrees(3, 1)} << QPointF(11.25, 8.75) << false;
    QTest::newRow("kite at atan 1/2") << Dots{{4, 2}, {0, 5}, {-2, -1}, {4, -3}} << A{degrees(1, 2)}
                                      << QPointF(7.5, 3.75) << false;
    // Four axes: the sides' directions, about 18.43 and 108.43 degrees, and the diagonals', about
    // 63.43 and 153.43 degrees.
    QTest::newRow("tilted square") << tiltedSquare << A{third, twice, third + 90, twice + 90} << QPointF(5, 10)
                                   << true;
    QTest::newRow("tilted rhombus") << Dots{{0, 0}, {2, 1}, {3, 3}, {1, 2}} << A{45, 135} << QPointF(7.5, 7.5)
                                    << true;
    QTest::newRow("rectangle") << rectangle << A{0, 90} << QPointF(25, 12.5) << true;
    QTest::newRow("rectangle with a dot on a side") << Dots{{2, 1}, {5, 1}, {8, 1}, {8, 4}, {2, 4}} << A{0, 90}
                                                    << QPointF(25, 12.5) << true;
    // The axis passes through the centroid of the corners, (10/3, 7/3) on the grid, given in
    // figure units.
    QTest::newRow("right triangle") << Dots{{2, 1}, {6, 1}, {2, 5}} << A{45} << QPointF(50 / 3.0, 35 / 3.0) << false;
    QTest::newRow("L") << ell << A{45} << QPointF(50 / 6.0 - 30, 50 / 6.0 - 15) << false;
    QTest::newRow("T") << tee << A{90} << QPointF(20, 10) << false;
    // With no axis, the through column is not read, since the loop in symmetry() runs once per
    // axis found.
    QTest::newRow("parallelogram") << parallelogram << A{} << QPointF() << true;
    QTest::newRow("Z") << Dots{{-4, 3}, {4, 3}, {4, 2}, {-2, -2}, {4, -2}, {4, -3}, {-4, -3}, {-4, -2}, {2, 2}, {-4, 2}}
                       << A{} << QPointF() << true;
    // One dot off: looks a kite, is none.
    QTest::newRow("kite, a dot off") << Dots{{4, 7}, {-1, 2}, {1, -2}, {5, 1}} << A{} << QPointF() << false;
    QTest::newRow("trapezoid, a dot off") << Dots{{0, 0}, {6, 0}, {5, 3}, {2, 3}} << A{} << QPointF() << false;
    QTest::newRow("16 corners") << sixteen << A{90} << QPointF(0, 1.25) << false;
    // A bow tie with crossing sides gets neither an axis nor a centre.
    QTest::newRow("no figure") << Dots{{0, 0}, {4, 4}, {4, 0}, {0, 4}} << A{} << QPointF() << false;
}

void TestOwnFigure::symmetry()
{
    QFETCH(Dots, corners);
    QFETCH(QList<double>, axes);
    QFETCH(QPointF, through);
    QFETCH(bool, point);

    const std::vector<GridPoint> dots = grid(corners);
    const OwnSymmetry got = symmetryOfOwn(dots);
    QCOMPARE(int(got.axes.size()), int(axes.size()));
    // A dot on a straight run is no corner of the outline.
    std::vector<Vertex> chain;
    for (std::size_t i = 0; i < dots.size(); ++i) {
        const std::size_t n = dots.size();
        const Vertex v = figurePoint(dots[i]);
        if (simplechain::cross(figurePoint(dots[(i + n - 1) % n]), v, figurePoint(dots[(i + 1) % n])) != 0)
            chain.push_back(v);
    }
    // Each axis must match its angle and passing point to 1e-9. Reflecting the chain in it must
    // give the same outline, but not when the axis is turned by one axisStep, so the angle is
    // exact to the step.
    for (std::size_t i = 0; i < got.axes.size(); ++i) {
        const OwnAxis &a = got.axes[i];
        QVERIFY2(std::abs(a.degrees - axes[qsizetype(i)]) < 1e-9, qPrintable(QString::number(a.degrees, 'g', 17)));
        QVERIFY(std::hypot(a.through.x - through.x(), a.through.y - through.y()) < 1e-9);
        // The lesson's own reflection agrees, and not a step either side.
        std::vector<Vertex> mirrored;
        for (const Vertex &v : chain)
            mirrored.push_back(reflectedIn(v, a.through, a.degrees));
        QVERIFY(sameOutline(chain, mirrored));
        mirrored.clear();
        for (const Vertex &v : chain)
            mirrored.push_back(reflectedIn(v, a.through, a.degrees + axisStep));
        QVERIFY(!sameOutline(chain, mirrored));
    }
    QCOMPARE(got.centre.has_value(), point);
    const SymmetryAnswers answers = got.answers();
    QCOMPARE(answers.line, !axes.isEmpty());
    QCOMPARE(answers.axes, int(axes.size()));
    QCOMPARE(answers.point, point);
    // Point symmetry is checked by mapping each vertex v to 2c − v about the reported centre c.
    if (point) {
        std::vector<Vertex> turned;
        for (const Vertex &v : chain)
            turned.push_back({2 * got.centre->x - v.x, 2 * got.centre->y - v.y});
        QVERIFY(sameOutline(chain, turned));
    }
}

void TestOwnFigure::centred_data()
{
    QTest::addColumn<Dots>("corners");

    QTest::newRow("rectangle") << rectangle;
    QTest::newRow("rectangle with a dot on a side") << Dots{{2, 1}, {5, 1}, {8, 1}, {8, 4}, {2, 4}};
    QTest::newRow("tilted rhombus") << Dots{{0, 0}, {2, 1}, {3, 3}, {1, 2}};
    QTest::newRow("parallelogram") << parallelogram;
    QTest::newRow("L") << ell;
    QTest::newRow("T") << tee;
    QTest::newRow("kite at atan 3") << steepKite;
    QTest::newRow("tilted square") << tiltedSquare;
}

// About (0,0) the lesson finds the same symmetry as the core found on the
// grid, every axis at any angle, and its axis stops at each of them.
void TestOwnFigure::centred()
{
    QFETCH(Dots, corners);

    const std::vector<GridPoint> dots = grid(corners);
    const std::vector<Vertex> chain = centredChain(dots);
    QCOMPARE(simplechain::fault(chain), std::string());
    Vertex sum;
    for (const Vertex &v : chain)
        sum = {sum.x + v.x, sum.y + v.y};
    QVERIFY(std::hypot(sum.x, sum.y) < 1e-9);

    const SymmetryAnswers own = symmetryOfOwn(dots).answers();
    const SymmetryAnswers lesson = symmetryOf(chain);
    QCOMPARE(lesson.point, own.point);
    QCOMPARE(lesson.axisDegrees.size(), own.axisDegrees.size());
    const std::vector<double> stops = axisStops(lesson);
    for (std::size_t i = 0; i < own.axisDegrees.size(); ++i) {
        const double a = own.axisDegrees[i];
        const double got = lesson.axisDegrees[i];
        // A step exactly, as the grid has it; any other to within a rounding.
        if (std::round(a / axisStep) * axisStep == a)
            QCOMPARE(got, a);
        else
            QVERIFY2(std::abs(got - a) < 1e-9,
                     qPrintable(QString("%1, not %2").arg(got, 0, 'g', 17).arg(a, 0, 'g', 17)));
        QVERIFY(std::find(stops.begin(), stops.end(), got) != stops.end());
    }
}

// The text lists each corner as "x,y", with corners separated by ";" and the first corner not
// repeated at the end.
void TestOwnFigure::text_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Dots>("corners");

    QTest::newRow("triangle") << "0,0;4,0;0,3" << Dots{{0, 0}, {4, 0}, {0, 3}};
    QTest::newRow("the grid's corners") << "-11,-7;11,-7;11,7;-11,7" << Dots{{-11, -7}, {11, -7}, {11, 7}, {-11, 7}};
    QTest::newRow("16 corners") << "-8,0;-7,-3;-5,-5;-2,-6;2,-6;5,-5;7,-3;8,0;9,2;7,3;5,5;2,6;-2,6;-5,5;-7,3;-9,2"
                                << sixteen;
}

void TestOwnFigure::text()
{
    QFETCH(QString, text);
    QFETCH(Dots, corners);

    // A parsed text gives a closed figure, and writing it back must reproduce the input exactly.
    const std::optional<OwnFigure> got = parseOwnFigure(text.toStdString());
    QVERIFY(got);
    QVERIFY(got->closed);
    QCOMPARE(qt(got->corners), corners);
    QCOMPARE(QString::fromStdString(ownFigureText(*got)), text);
    // A figure that is not closed is written as an empty string.
    QCOMPARE(ownFigureText(OwnFigure{got->corners, false}), std::string());
}

// Every row must be refused. The parser takes only plain integers without "+", leading zeros or
// spaces, exactly two numbers per corner, nothing after the last corner, points inside the grid, 3
// to 16 corners, and no fault in the figure.
void TestOwnFigure::badText_data()
{
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("junk") << QByteArray("quelmora");
    QTest::newRow("JSON") << QByteArray("[[0,0],[4,0],[0,3]]");
    QTest::newRow("huge number") << QByteArray("0,0;4,0;0,99999999999999999999");
    QTest::newRow("int overflow") << QByteArray("4294967296,0;4,0;0,3");
    QTest::newRow("leading zeros") << QByteArray("0,0;004,0;0,3");
    QTest::newRow("NaN") << QByteArray("NaN,0;4,0;0,3");
    QTest::newRow("inf") << QByteArray("0,0;4,0;0,inf");
    QTest::newRow("a fraction") << QByteArray("0,0;4.5,0;0,3");
    QTest::newRow("a plus") << QByteArray("0,0;+4,0;0,3");
    QTest::newRow("two minus signs") << QByteArray("0,0;--4,0;0,3");
    QTest::newRow("a minus alone") << QByteArray("0,0;-,0;0,3");
    QTest::newRow("a space") << QByteArray("0,0; 4,0;0,3");
    QTest::newRow("one number") << QByteArray("0;4,0;0,3");
    QTest::newRow("three numbers") << QByteArray("0,0,1;4,0;0,3");
    QTest::newRow("an empty corner") << QByteArray("0,0;;4,0;0,3");
    QTest::newRow("trailing semicolon") << QByteArray("0,0;4,0;0,3;");
    QTest::newRow("trailing garbage") << QByteArray("0,0;4,0;0,3x");
    QTest::newRow("trailing newline") << QByteArray("0,0;4,0;0,3\n");
    // The length 16 is given so that the embedded NUL and the ";1,1" after it stay in the array.
    QTest::newRow("a NUL inside") << QByteArray("0,0;4,0;0,3\0;1,1", 16);
    QTest::newRow("off the grid, x") << QByteArray("12,0;4,0;0,3");
    QTest::newRow("off the grid, y") << QByteArray("0,-8;4,0;0,3");
    QTest::newRow("two corners") << QByteArray("0,0;4,0");
    QTest::newRow("17 corners")
        << QByteArray("-8,0;-7,-3;-5,-5;-2,-6;2,-6;5,-5;7,-3;8,0;9,2;7,3;5,5;2,6;-2,6;-5,5;-7,3;-9,2;-9,1");
    // "0,0;" repeated 1000 times plus "0,0" gives 1001 corners.
    QTest::newRow("a thousand corners") << QByteArray("0,0;").repeated(1000) + "0,0";
    QTest::newRow("crossing sides") << QByteArray("0,0;4,4;4,0;0,4");
    QTest::newRow("a dot twice") << QByteArray("0,0;4,0;4,3;4,0");
    QTest::newRow("all on a line") << QByteArray("0,0;1,0;2,0");
}

void TestOwnFigure::badText()
{
    QFETCH(QByteArray, text);

    // Builds the view with an explicit size, so the row with a NUL reaches the parser whole.
    QVERIFY(!parseOwnFigure(std::string_view(text.constData(), std::size_t(text.size()))));
}

QTEST_APPLESS_MAIN(TestOwnFigure)
#include "tst_ownfigure.moc"
