#include "catalogue.h"
#include "linemarks.h"
#include "symmetry.h"

#include <QPointF>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

using Chain = QList<QPointF>;

std::vector<Vertex> vertices(const Chain &chain)
{
    std::vector<Vertex> out;
    for (const QPointF &p : chain)
        out.push_back({p.x(), p.y()});
    return out;
}

bool near(Vertex a, QPointF b)
{
    return std::hypot(a.x - b.x(), a.y - b.y()) < 1e-9;
}

double length(const MarkStroke &s)
{
    return std::hypot(s.to.x - s.from.x, s.to.y - s.from.y);
}

struct Frame
{
    Vertex centre;
    Vertex along;
    // Across the axis, positive to its left.
    double across(Vertex v) const { return -(v.x - centre.x) * along.y + (v.y - centre.y) * along.x; }
    double on(Vertex v) const { return (v.x - centre.x) * along.x + (v.y - centre.y) * along.y; }
};

Frame frame(Vertex centre, double degrees)
{
    const double t = degrees * std::numbers::pi / 180;
    return {centre, {std::cos(t), std::sin(t)}};
}

} // namespace

class TestLineMarks : public QObject
{
    Q_OBJECT

private slots:
    void fixture_data();
    void fixture();
    void everyAxis_data();
    void everyAxis();
    void notAnAxis_data();
    void notAnAxis();
};

void TestLineMarks::fixture_data()
{
    QTest::addColumn<Chain>("chain");
    QTest::addColumn<QPointF>("centre");
    QTest::addColumn<double>("axis");
    // One join: its corners, its foot, the right angle's three points and
    // the middle of each half.
    QTest::addColumn<QList<int>>("corners");
    QTest::addColumn<QPointF>("foot");
    QTest::addColumn<Chain>("rightAngle");
    QTest::addColumn<Chain>("halves");

    // A kite on the axis x = 10: ア and ウ on it, イ and エ joined.
    const Chain kite{{10, 30}, {-10, 10}, {10, -30}, {30, 10}};
    QTest::newRow("kite, moved") << kite << QPointF(10, -5) << 90.0 << QList<int>{1, 3} << QPointF(10, 10)
                                 << Chain{{7, 10}, {7, 13}, {10, 13}} << Chain{{0, 10}, {20, 10}};
    // The same axis named the other way round: the marks go to its other side.
    QTest::newRow("kite, axis at 270") << kite << QPointF(10, 0) << 270.0 << QList<int>{1, 3} << QPointF(10, 10)
                                       << Chain{{13, 10}, {13, 7}, {10, 7}} << Chain{{0, 10}, {20, 10}};
    // On the diagonal y = x: イ (20, 0) and ウ (0, 20) joined, the square
    // turned with it.
    const double r = 3 / std::sqrt(2.0);
    QTest::newRow("triangle, diagonal axis") << Chain{{0, 0}, {20, 0}, {0, 20}} << QPointF(0, 0) << 45.0
                                             << QList<int>{1, 2} << QPointF(10, 10)
                                             << Chain{{10 - r, 10 + r}, {10, 10 + 2 * r}, {10 + r, 10 + r}}
                                             << Chain{{15, 5}, {5, 15}};
    // A join four squares long: its ticks as far from the axis as the
    // square's side would reach. The square stops a tick's spacing short.
    QTest::newRow("join of four squares") << Chain{{0, 30}, {-6, 0}, {0, -30}, {6, 0}} << QPointF(0, 0) << 90.0
                                          << QList<int>{1, 3} << QPointF(0, 0)
                                          << Chain{{-2.1, 0}, {-2.1, 2.1}, {0, 2.1}} << Chain{{-3, 0}, {3, 0}};
    // A join 1 long: no room for the spacing, the square halfway to the
    // tick.
    QTest::newRow("short join") << Chain{{0, 30}, {-0.5, 0}, {0, -30}, {0.5, 0}} << QPointF(0, 0) << 90.0
                                << QList<int>{1, 3} << QPointF(0, 0)
                                << Chain{{-0.125, 0}, {-0.125, 0.125}, {0, 0.125}} << Chain{{-0.25, 0}, {0.25, 0}};
}

void TestLineMarks::fixture()
{
    QFETCH(Chain, chain);
    QFETCH(QPointF, centre);
    QFETCH(double, axis);
    QFETCH(QList<int>, corners);
    QFETCH(QPointF, foot);
    QFETCH(Chain, rightAngle);
    QFETCH(Chain, halves);

    const std::vector<AxisJoin> got = axisJoins(vertices(chain), {centre.x(), centre.y()}, axis, 3);
    QCOMPARE(got.size(), std::size_t(1));
    const AxisJoin &j = got[0];
    QCOMPARE(QList<int>({j.first, j.second}), corners);
    QVERIFY2(near(j.foot, foot), qPrintable(QString("(%1, %2)").arg(j.foot.x).arg(j.foot.y)));
    QVERIFY(near(j.rightAngle[0].from, rightAngle[0]));
    QVERIFY(near(j.rightAngle[0].to, rightAngle[1]));
    QVERIFY(near(j.rightAngle[1].from, rightAngle[1]));
    QVERIFY(near(j.rightAngle[1].to, rightAngle[2]));
    QCOMPARE(j.ticks, 1);
    QCOMPARE(j.tickStrokes.size(), std::size_t(2));
    for (int h = 0; h < 2; ++h) {
        const MarkStroke &s = j.tickStrokes[std::size_t(h)];
        QVERIFY(near({(s.from.x + s.to.x) / 2, (s.from.y + s.to.y) / 2}, halves[h]));
        QVERIFY(std::abs(length(s) - 2 * tickHalfLength) < 1e-9);
    }
}

void TestLineMarks::everyAxis_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("axis");
    QTest::addColumn<QPointF>("centre");
    for (std::size_t i = 0; i < catalogue().size(); ++i) {
        for (double axis : symmetryOf(catalogue()[i].vertices).axisDegrees) {
            QTest::addRow("%s %g", catalogue()[i].name.data(), axis) << int(i) << axis << QPointF();
            // As the lesson moves the figure with its centre.
            QTest::addRow("%s %g, moved", catalogue()[i].name.data(), axis) << int(i) << axis << QPointF(7, -4);
        }
    }
}

// Every corner off the axis joined once to its mirror image, at right
// angles; the marks where the textbook draws them; and nothing at all for
// the axis turned a step, or moved a unit across.
void TestLineMarks::everyAxis()
{
    QFETCH(int, index);
    QFETCH(double, axis);
    QFETCH(QPointF, centre);

    const Vertex c{centre.x(), centre.y()};
    std::vector<Vertex> corners = catalogue()[std::size_t(index)].vertices;
    for (Vertex &v : corners)
        v = {v.x + c.x, v.y + c.y};
    const double size = 3;
    const Frame f = frame(c, axis);

    const std::vector<AxisJoin> joins = axisJoins(corners, c, axis, size);
    std::vector<int> joined(corners.size(), 0);
    int onAxis = 0;
    for (const Vertex &v : corners)
        onAxis += std::abs(f.across(v)) < outlineTolerance;
    QCOMPARE(joins.size() * 2 + std::size_t(onAxis), corners.size());

    for (std::size_t k = 0; k < joins.size(); ++k) {
        const AxisJoin &j = joins[k];
        QVERIFY(j.first < j.second);
        QVERIFY(k == 0 || joins[k - 1].first < j.first);
        ++joined[std::size_t(j.first)];
        ++joined[std::size_t(j.second)];
        const Vertex a = corners[std::size_t(j.first)];
        const Vertex b = corners[std::size_t(j.second)];
        const Vertex m = reflectedIn(a, c, axis);
        QVERIFY(std::hypot(m.x - b.x, m.y - b.y) < outlineTolerance);

        QVERIFY(std::abs(f.across(j.foot)) < 1e-9);
        QVERIFY(std::hypot(j.foot.x - (a.x + b.x) / 2, j.foot.y - (a.y + b.y) / 2) < outlineTolerance);

        // A square, left of the axis and forward along it, of side `size`
        // where the join is long enough, else smaller.
        const auto &[toOuter, toAxis] = j.rightAngle;
        const double side = length(toOuter);
        QVERIFY(side > 0 && side <= size + 1e-9);
        QVERIFY(std::abs(length(toAxis) - side) < 1e-9);
        QVERIFY(toOuter.to == toAxis.from);
        QVERIFY(std::abs(f.across(toOuter.from) - side) < 1e-9);
        QVERIFY(std::abs(f.on(toOuter.from) - f.on(j.foot)) < 1e-9);
        QVERIFY(std::abs(f.across(toAxis.to)) < 1e-9);
        QVERIFY(std::abs(f.on(toAxis.to) - f.on(j.foot) - side) < 1e-9);

        // As the point mode's joins count them.
        QCOMPARE(j.ticks, int(k % 3) + 1);
        QCOMPARE(j.tickStrokes.size(), std::size_t(2 * j.ticks));
        double nearestTick = std::numeric_limits<double>::infinity();
        for (std::size_t t = 0; t < j.tickStrokes.size(); ++t) {
            const MarkStroke &s = j.tickStrokes[t];
            const Vertex mid{(s.from.x + s.to.x) / 2, (s.from.y + s.to.y) / 2};
            // Across the join, on its own half.
            QVERIFY(std::abs(length(s) - 2 * tickHalfLength) < 1e-9);
            QVERIFY(std::abs((s.to.x - s.from.x) * (b.x - a.x) + (s.to.y - s.from.y) * (b.y - a.y)) < 1e-9);
            QVERIFY(std::abs(f.on(mid) - f.on(j.foot)) < outlineTolerance);
            const double half = f.across(t < std::size_t(j.ticks) ? a : b) / 2;
            QVERIFY(std::abs(f.across(mid) - half) <= tickSpacing + 1e-9);
            if (f.across(mid) > 0)
                nearestTick = std::min(nearestTick, f.across(mid));
        }
        // The square clear of the ticks on its side: by a tick's spacing
        // where the half has room for it, else half the way to them; full
        // size wherever that leaves room.
        QVERIFY2(nearestTick - side >= std::min(tickSpacing, nearestTick / 2) - 1e-9,
                 qPrintable(QString("a side of %1, a tick %2 from the axis").arg(side).arg(nearestTick)));
        QVERIFY(side >= std::min(size, nearestTick / 2) - 1e-9);
        QVERIFY(nearestTick < size + tickSpacing || std::abs(side - size) < 1e-9);
    }
    for (std::size_t i = 0; i < corners.size(); ++i)
        QCOMPARE(joined[i], std::abs(f.across(corners[i])) < outlineTolerance ? 0 : 1);

    QVERIFY(axisJoins(corners, c, axis + axisStep, size).empty());
    QVERIFY(axisJoins(corners, c, axis - axisStep, size).empty());
    QVERIFY(axisJoins(corners, {c.x - f.along.y, c.y + f.along.x}, axis, size).empty());
}

void TestLineMarks::notAnAxis_data()
{
    QTest::addColumn<Chain>("chain");
    QTest::addColumn<double>("axis");

    const Chain kite{{0, 30}, {-20, 10}, {0, -30}, {20, 10}};
    QTest::newRow("kite, a step off") << kite << 91.5;
    QTest::newRow("kite, across") << kite << 0.0;
    // Every corner has its mirror image among the corners; the sides do not.
    QTest::newRow("kite's corners in another order") << Chain{{0, 30}, {-20, 10}, {20, 10}, {0, -30}} << 90.0;
    QTest::newRow("no corners") << Chain{} << 90.0;
}

void TestLineMarks::notAnAxis()
{
    QFETCH(Chain, chain);
    QFETCH(double, axis);

    QVERIFY(axisJoins(vertices(chain), {}, axis, 3).empty());
}

QTEST_APPLESS_MAIN(TestLineMarks)
#include "tst_linemarks.moc"
