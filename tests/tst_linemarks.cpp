#include "catalogue.h"
#include "linemarks.h"
#include "symmetry.h"

#include <QPointF>
#include <QTest>

#include <algorithm>
#include <cmath>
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

bool near(Vertex a, Vertex b, double tolerance = 1e-9)
{
    return std::hypot(a.x - b.x, a.y - b.y) < tolerance;
}

double distance(Vertex a, Vertex b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

double length(const MarkStroke &s)
{
    return distance(s.from, s.to);
}

Vertex middleOf(const MarkStroke &s)
{
    return {(s.from.x + s.to.x) / 2, (s.from.y + s.to.y) / 2};
}

double distanceTo(const MarkStroke &s, Vertex p)
{
    const double dx = s.to.x - s.from.x;
    const double dy = s.to.y - s.from.y;
    const double squared = dx * dx + dy * dy;
    const double t = squared > 0 ? std::clamp(((p.x - s.from.x) * dx + (p.y - s.from.y) * dy) / squared, 0.0, 1.0) : 0;
    return distance(p, {s.from.x + dx * t, s.from.y + dy * t});
}

double cross(Vertex o, Vertex a, Vertex b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Crossing where each one's ends lie plainly on either side of the other.
double distanceBetween(const MarkStroke &a, const MarkStroke &b)
{
    const auto straddles = [](double p, double q) { return (p > 1e-9 && q < -1e-9) || (p < -1e-9 && q > 1e-9); };
    if (straddles(cross(a.from, a.to, b.from), cross(a.from, a.to, b.to))
        && straddles(cross(b.from, b.to, a.from), cross(b.from, b.to, a.to)))
        return 0;
    return std::min({distanceTo(a, b.from), distanceTo(a, b.to), distanceTo(b, a.from), distanceTo(b, a.to)});
}

double half(const MarkedJoin &j)
{
    return distance(j.middle, j.from);
}

std::vector<MarkStroke> marksOf(const MarkedJoin &j)
{
    std::vector<MarkStroke> marks = j.tickStrokes;
    marks.insert(marks.end(), j.rightAngle.begin(), j.rightAngle.end());
    return marks;
}

// Whether a shorter join lies on the join's line.
bool aroundShorterJoin(const std::vector<MarkedJoin> &joins, const MarkedJoin &j)
{
    return std::any_of(joins.begin(), joins.end(), [&](const MarkedJoin &other) {
        return distance(other.from, other.to) < distance(j.from, j.to) - outlineTolerance
               && distanceTo({j.from, j.to}, other.from) < 1e-6 && distanceTo({j.from, j.to}, other.to) < 1e-6;
    });
}

// What every picture's marks keep to, about an axis or a centre: the same
// ticks on both halves of a join, and on two joins only where their halves
// are of one length; no marks on a join around a shorter one on its line,
// whose marks would read as the shorter one's; each length ticked on all
// its joins or on none; every mark clear of the centre dot and of every
// other join's marks.
void checkTicksAndRoom(const std::vector<MarkedJoin> &joins, Vertex centre, const MarkSizes &sizes,
                       const std::vector<MarkStroke> &sides)
{
    for (const MarkedJoin &j : joins) {
        QVERIFY(j.ticks >= 0 && j.ticks <= tickKinds);
        QCOMPARE(j.tickStrokes.size(), std::size_t(2 * j.ticks));
        QVERIFY(std::abs(distance(j.middle, j.from) - distance(j.middle, j.to)) < outlineTolerance);
        if (aroundShorterJoin(joins, j)) {
            QCOMPARE(j.ticks, 0);
            QVERIFY(j.rightAngle.empty());
        }
        const Vertex d{(j.to.x - j.from.x) / distance(j.from, j.to), (j.to.y - j.from.y) / distance(j.from, j.to)};
        for (std::size_t t = 0; t < j.tickStrokes.size(); ++t) {
            const MarkStroke &s = j.tickStrokes[t];
            const Vertex m = middleOf(s);
            // Across the join, on its own half, the other half's a mirror
            // image about the middle.
            QVERIFY(std::abs(length(s) - 2 * sizes.tickHalfLength) < 1e-9);
            QVERIFY(std::abs((s.to.x - s.from.x) * d.x + (s.to.y - s.from.y) * d.y) < 1e-9);
            const Vertex end = t < std::size_t(j.ticks) ? j.from : j.to;
            QVERIFY(distanceTo({j.middle, end}, m) < 1e-9);
            QVERIFY(distance(m, j.middle) > sizes.pen && distance(m, end) >= sizes.pen - 1e-9);
            if (t < std::size_t(j.ticks)) {
                const Vertex twin = middleOf(j.tickStrokes[t + std::size_t(j.ticks)]);
                QVERIFY(std::abs(distance(twin, j.middle) - distance(m, j.middle)) < 1e-6);
            }
        }
        for (const MarkStroke &s : marksOf(j)) {
            QVERIFY2(distanceTo(s, centre) >= sizes.centreDot + sizes.pen,
                     qPrintable(QString("a mark %1 from the centre").arg(distanceTo(s, centre))));
        }
        // The sides are drawn over the marks: but for those the join lies
        // on, a right angle keeps its ink off theirs; a tick may cross them,
        // no more than a third of it under their ink.
        std::vector<MarkStroke> others;
        for (const MarkStroke &side : sides)
            if (distanceTo({j.from, j.to}, side.from) > 1e-3 || distanceTo({j.from, j.to}, side.to) > 1e-3)
                others.push_back(side);
        for (const MarkStroke &s : j.rightAngle)
            for (const MarkStroke &side : others)
                QVERIFY2(distanceBetween(s, side) >= (sizes.line + sizes.pen) / 2 - 1e-9,
                         qPrintable(QString("a right angle %1 from a side").arg(distanceBetween(s, side))));
        for (const MarkStroke &s : j.tickStrokes) {
            int under = 0;
            for (int i = 0; i <= 100; ++i) {
                const Vertex p{s.from.x + (s.to.x - s.from.x) * i / 100, s.from.y + (s.to.y - s.from.y) * i / 100};
                under += std::any_of(others.begin(), others.end(),
                                     [&](const MarkStroke &side) { return distanceTo(side, p) < sizes.line / 2; });
            }
            QVERIFY2(under <= 101 / 3 + 1, qPrintable(QString("a tick %1% under a side").arg(under)));
            // Beside a side, it would read as part of the outline.
            for (const MarkStroke &side : others) {
                const double d = distanceBetween(s, side);
                QVERIFY2(d == 0 || d >= sizes.line / 2 + sizes.pen, qPrintable(QString("a tick %1 beside a side").arg(d)));
            }
        }
    }
    for (std::size_t a = 0; a < joins.size(); ++a) {
        for (std::size_t b = 0; b < joins.size(); ++b) {
            if (a == b)
                continue;
            const bool equal = std::abs(half(joins[a]) - half(joins[b])) <= outlineTolerance;
            if (joins[a].ticks > 0 && joins[b].ticks > 0)
                QVERIFY2((joins[a].ticks == joins[b].ticks) == equal,
                         qPrintable(QString("halves %1 and %2 with %3 and %4 ticks")
                                        .arg(half(joins[a]))
                                        .arg(half(joins[b]))
                                        .arg(joins[a].ticks)
                                        .arg(joins[b].ticks)));
            // A length is ticked on all its joins or none.
            if (equal && !aroundShorterJoin(joins, joins[a]) && !aroundShorterJoin(joins, joins[b]))
                QCOMPARE(joins[a].ticks, joins[b].ticks);
            for (const MarkStroke &s : marksOf(joins[a]))
                for (const MarkStroke &t : marksOf(joins[b]))
                    QVERIFY2(distanceBetween(s, t) >= 2 * sizes.pen - 1e-9,
                             qPrintable(QString("marks of two joins %1 apart").arg(distanceBetween(s, t))));
        }
    }
    // The shortest length ticked has one stroke, the longest the most.
    std::vector<std::pair<double, int>> ticked;
    for (const MarkedJoin &j : joins)
        if (j.ticks > 0)
            ticked.push_back({half(j), j.ticks});
    std::sort(ticked.begin(), ticked.end());
    for (std::size_t i = 1; i < ticked.size(); ++i)
        QVERIFY(ticked[i].second >= ticked[i - 1].second);
    if (!ticked.empty())
        QCOMPARE(ticked.front().second, 1);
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

int figureNamed(std::string_view name)
{
    const auto at = std::find_if(catalogue().begin(), catalogue().end(), [&](const auto &f) { return f.name == name; });
    return int(at - catalogue().begin());
}

std::vector<Vertex> turnedHalf(const std::vector<Vertex> &points, Vertex centre)
{
    std::vector<Vertex> out;
    for (const Vertex &v : points)
        out.push_back({2 * centre.x - v.x, 2 * centre.y - v.y});
    return out;
}

// The right angle's square: from the join, `side` from the foot, along
// the axis by as much, then back to the axis; in one of the four corners
// the join and the axis make.
double checkRightAngle(const MarkedJoin &j, const Frame &f)
{
    if (j.rightAngle.size() != 2)
        return -1;
    const MarkStroke &toOuter = j.rightAngle[0];
    const MarkStroke &toAxis = j.rightAngle[1];
    const double side = length(toOuter);
    const bool square = side > 0 && std::abs(length(toAxis) - side) < 1e-9 && near(toOuter.to, toAxis.from)
                        && distanceTo({j.from, j.to}, toOuter.from) < 1e-3
                        && std::abs(distance(toOuter.from, j.middle) - side) < 1e-9
                        && std::abs(f.across(toOuter.from) - f.across(toOuter.to)) < 1e-9
                        && std::abs(f.across(toAxis.to)) < 1e-9
                        && std::abs(distance(toAxis.to, j.middle) - side) < 1e-9;
    return square ? side : -1;
}

} // namespace

class TestLineMarks : public QObject
{
    Q_OBJECT

private slots:
    void fixture_data();
    void fixture();
    void ticksByLength_data();
    void ticksByLength();
    void everyAxis_data();
    void everyAxis();
    void halfTurn_data();
    void halfTurn();
    void notAnAxis_data();
    void notAnAxis();
    void circle();
};

void TestLineMarks::fixture_data()
{
    QTest::addColumn<Chain>("chain");
    QTest::addColumn<QPointF>("centre");
    QTest::addColumn<double>("axis");
    // One join: its corners, its foot, the right angle's three points and
    // the middle of the tick on each half.
    QTest::addColumn<QList<int>>("corners");
    QTest::addColumn<QPointF>("foot");
    QTest::addColumn<Chain>("rightAngle");
    QTest::addColumn<Chain>("ticks");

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
    // A join crossing at the centre: the square goes round the dot, the
    // tick beyond it, both on the half's middle as there is room.
    QTest::newRow("through the centre") << Chain{{0, 30}, {-10, 0}, {0, -30}, {10, 0}} << QPointF(0, 0) << 90.0
                                        << QList<int>{1, 3} << QPointF(0, 0) << Chain{{-3, 0}, {-3, 3}, {0, 3}}
                                        << Chain{{-5, 0}, {5, 0}};
    // A short one through the centre: short of its full size, as large as
    // goes round the dot, the tick pushed out beyond it.
    QTest::newRow("short, through the centre") << Chain{{0, 30}, {-7, 0}, {0, -30}, {7, 0}} << QPointF(0, 0)
                                               << 90.0 << QList<int>{1, 3} << QPointF(0, 0)
                                               << Chain{{-2.75, 0}, {-2.75, 2.75}, {0, 2.75}}
                                               << Chain{{-3.75, 0}, {3.75, 0}};
    // Its foot just below the centre: the square goes back, away from the dot.
    QTest::newRow("foot below the centre") << Chain{{0, 30}, {-10, -1}, {0, -30}, {10, -1}} << QPointF(0, 0)
                                           << 90.0 << QList<int>{1, 3} << QPointF(0, -1)
                                           << Chain{{-3, -1}, {-3, -4}, {0, -4}} << Chain{{-5, -1}, {5, -1}};
}

// Sizes with round numbers: a square of 3, a dot covering 2.
void TestLineMarks::fixture()
{
    QFETCH(Chain, chain);
    QFETCH(QPointF, centre);
    QFETCH(double, axis);
    QFETCH(QList<int>, corners);
    QFETCH(QPointF, foot);
    QFETCH(Chain, rightAngle);
    QFETCH(Chain, ticks);

    MarkSizes sizes;
    sizes.rightAngle = 3;
    sizes.tickHalfLength = 1.5;
    sizes.tickSpacing = 1;
    sizes.pen = 0.5;
    sizes.centreDot = 2;
    const std::vector<MarkedJoin> got = axisJoins(vertices(chain), {centre.x(), centre.y()}, axis, sizes);
    QCOMPARE(got.size(), std::size_t(1));
    const MarkedJoin &j = got[0];
    const auto v = [](QPointF p) { return Vertex{p.x(), p.y()}; };
    QCOMPARE(QList<int>({j.first, j.second}), corners);
    QVERIFY2(near(j.middle, v(foot)), qPrintable(QString("(%1, %2)").arg(j.middle.x).arg(j.middle.y)));
    QCOMPARE(j.rightAngle.size(), std::size_t(2));
    QVERIFY2(near(j.rightAngle[0].from, v(rightAngle[0]), 1e-6) && near(j.rightAngle[0].to, v(rightAngle[1]), 1e-6)
                 && near(j.rightAngle[1].from, v(rightAngle[1]), 1e-6) && near(j.rightAngle[1].to, v(rightAngle[2]), 1e-6),
             qPrintable(QString("(%1, %2) (%3, %4) (%5, %6)")
                            .arg(j.rightAngle[0].from.x)
                            .arg(j.rightAngle[0].from.y)
                            .arg(j.rightAngle[1].from.x)
                            .arg(j.rightAngle[1].from.y)
                            .arg(j.rightAngle[1].to.x)
                            .arg(j.rightAngle[1].to.y)));
    QCOMPARE(j.ticks, 1);
    QCOMPARE(j.tickStrokes.size(), std::size_t(2));
    for (int h = 0; h < 2; ++h) {
        const MarkStroke &s = j.tickStrokes[std::size_t(h)];
        QVERIFY2(near(middleOf(s), v(ticks[h]), 1e-6),
                 qPrintable(QString("(%1, %2)").arg(middleOf(s).x).arg(middleOf(s).y)));
        QVERIFY(std::abs(length(s) - 2 * sizes.tickHalfLength) < 1e-9);
    }
}

void TestLineMarks::ticksByLength_data()
{
    QTest::addColumn<int>("figure");
    // An axis, or NaN for the half turn about the centre.
    QTest::addColumn<double>("axis");
    // Each join's first corner and its ticks, in order.
    QTest::addColumn<QList<int>>("firsts");
    QTest::addColumn<QList<int>>("ticks");
    QTest::addColumn<QPointF>("centre");

    const double halfTurn = std::nan("");
    // Halves 25, 25, 16, 16, 4.5, 4.5. ウ–シ lies around エ–サ, オ–コ
    // around カ–ケ: a tick on their lines marks the shorter one. カ–ケ and
    // キ–ク have no room for ticks clear of the middle bar's sides.
    QTest::newRow("E, level axis") << figureNamed("E") << 0.0 << QList<int>{0, 2, 3, 4, 5, 6}
                                   << QList<int>{2, 0, 1, 0, 0, 0} << QPointF();
    // The legs' feet on one line: the inner pair's ticks. The counter's
    // floor, along the bar, has room for its right angle, not for ticks
    // too; the cut at the top, too narrow for a right angle, is not joined.
    QTest::newRow("A, upright axis") << figureNamed("A") << 90.0 << QList<int>{1, 2, 3, 9} << QList<int>{0, 2, 1, 0}
                                     << QPointF();
    // Four lengths: the shortest, オ–カ's next to the bottom side, goes
    // without.
    QTest::newRow("正九角形, upright axis") << figureNamed("正九角形") << 90.0 << QList<int>{1, 2, 3, 4}
                                           << QList<int>{1, 3, 2, 0} << QPointF();
    // Halves 32, 25.6, 20.5, 17.9, 9.2: the three longest.
    QTest::newRow("S, half turn") << figureNamed("S") << halfTurn << QList<int>{0, 1, 2, 3, 4, 5}
                                  << QList<int>{3, 3, 1, 0, 0, 2} << QPointF();
    QTest::newRow("start figure, half turn") << 0 << halfTurn << QList<int>{0, 1, 2} << QList<int>{2, 3, 1}
                                             << QPointF();
    // Every half the radius.
    QTest::newRow("正六角形, half turn") << 4 << halfTurn << QList<int>{0, 1, 2} << QList<int>{1, 1, 1} << QPointF();
    // About a moved centre each corner has a join of its own. The longest,
    // イ's and キ's (halves 34), have room for one stroke only: the three
    // lengths below them are ticked rather than they alone.
    QTest::newRow("S, half turn about a moved centre")
        << figureNamed("S") << halfTurn << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}
        << QList<int>{3, 0, 1, 0, 0, 2, 0, 3, 0, 0, 0, 0} << QPointF(3, 0);
}

void TestLineMarks::ticksByLength()
{
    QFETCH(int, figure);
    QFETCH(double, axis);
    QFETCH(QList<int>, firsts);
    QFETCH(QList<int>, ticks);
    QFETCH(QPointF, centre);

    const Vertex c{centre.x(), centre.y()};
    const std::vector<Vertex> &corners = catalogue()[std::size_t(figure)].vertices;
    std::vector<MarkStroke> sides = sidesOf(corners);
    if (std::isnan(axis))
        for (const MarkStroke &s : sidesOf(turnedHalf(corners, c)))
            sides.push_back(s);
    const std::vector<MarkedJoin> joins = std::isnan(axis) ? centreJoins(corners, turnedHalf(corners, c), c, {}, sides)
                                                           : axisJoins(corners, c, axis, {}, sides);
    QList<int> gotFirsts;
    QList<int> gotTicks;
    for (const MarkedJoin &j : joins) {
        gotFirsts.push_back(j.first);
        gotTicks.push_back(j.ticks);
    }
    QCOMPARE(gotFirsts, firsts);
    QCOMPARE(gotTicks, ticks);
}

void TestLineMarks::everyAxis_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("axis");
    QTest::addColumn<QPointF>("centre");
    for (std::size_t i = 0; i < catalogue().size(); ++i) {
        if (catalogue()[i].round)
            continue;
        for (double axis : symmetryOf(catalogue()[i].vertices).axisDegrees) {
            QTest::addRow("%s %g", catalogue()[i].name.data(), axis) << int(i) << axis << QPointF();
            // As the lesson moves the figure with its centre.
            QTest::addRow("%s %g, moved", catalogue()[i].name.data(), axis) << int(i) << axis << QPointF(7, -4);
        }
    }
}

// Every corner off the axis joined once to its mirror image, at right
// angles, with its right angle, but for a pair too close for one (A's
// cut); the ticks by length; nothing at all for the axis turned a step, or
// moved a unit across.
void TestLineMarks::everyAxis()
{
    QFETCH(int, index);
    QFETCH(double, axis);
    QFETCH(QPointF, centre);

    const Vertex c{centre.x(), centre.y()};
    std::vector<Vertex> corners = catalogue()[std::size_t(index)].vertices;
    for (Vertex &v : corners)
        v = {v.x + c.x, v.y + c.y};
    const MarkSizes sizes;
    const Frame f = frame(c, axis);

    const std::vector<MarkStroke> sides = sidesOf(corners);
    const std::vector<MarkedJoin> joins = axisJoins(corners, c, axis, sizes, sides);
    std::vector<int> joined(corners.size(), 0);
    int onAxis = 0;
    int tooClose = 0;
    for (const Vertex &v : corners) {
        onAxis += std::abs(f.across(v)) < outlineTolerance;
        tooClose += std::abs(f.across(v)) >= outlineTolerance && 2 * std::abs(f.across(v)) < closestJoined(sizes);
    }
    QCOMPARE(joins.size() * 2 + std::size_t(onAxis + tooClose), corners.size());

    for (std::size_t k = 0; k < joins.size(); ++k) {
        const MarkedJoin &j = joins[k];
        QVERIFY(j.first < j.second);
        QVERIFY(k == 0 || joins[k - 1].first < j.first);
        ++joined[std::size_t(j.first)];
        ++joined[std::size_t(j.second)];
        const Vertex a = corners[std::size_t(j.first)];
        const Vertex b = corners[std::size_t(j.second)];
        QVERIFY(near(j.from, a) && near(j.to, b));
        QVERIFY(distance(reflectedIn(a, c, axis), b) < outlineTolerance);
        QVERIFY(std::abs(f.across(j.middle)) < 1e-9);
        QVERIFY(distance(j.middle, {(a.x + b.x) / 2, (a.y + b.y) / 2}) < outlineTolerance);

        // A square on every crossing but those a longer join's square
        // marks: its full size where the join has room for a tick beyond
        // it, larger only to go round the centre dot.
        if (aroundShorterJoin(joins, j))
            continue;
        const double side = checkRightAngle(j, f);
        const bool roomy = std::all_of(sides.begin(), sides.end(), [&](const MarkStroke &s) {
            return distanceTo(s, j.middle) > 1.5 * sizes.rightAngle + sizes.line
                   || (distanceTo({j.from, j.to}, s.from) < 1e-3 && distanceTo({j.from, j.to}, s.to) < 1e-3);
        });
        QVERIFY2(side > 0, "no right angle");
        // Two thirds of its size at least, half where sides are near.
        QVERIFY(side >= sizes.rightAngle / 2 - 1e-9);
        QVERIFY(!roomy || side >= sizes.rightAngle * 2 / 3 - 1e-9);
        QVERIFY(side <= std::max(sizes.rightAngle, sizes.centreDot + 2 * sizes.pen) + 1e-9);
        if (roomy && half(j) / 2 >= sizes.rightAngle + 2 * sizes.pen
            && distance(j.middle, c) > sizes.centreDot + 2 * sizes.pen)
            QVERIFY(std::abs(side - sizes.rightAngle) < 1e-9);
    }
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const double across = std::abs(f.across(corners[i]));
        QCOMPARE(joined[i], across < outlineTolerance || 2 * across < closestJoined(sizes) ? 0 : 1);
    }
    checkTicksAndRoom(joins, c, sizes, sides);

    QVERIFY(axisJoins(corners, c, axis + axisStep, sizes).empty());
    QVERIFY(axisJoins(corners, c, axis - axisStep, sizes).empty());
    QVERIFY(axisJoins(corners, {c.x - f.along.y, c.y + f.along.x}, axis, sizes).empty());
}

void TestLineMarks::halfTurn_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QPointF>("centre");
    for (std::size_t i = 0; i < catalogue().size(); ++i) {
        if (catalogue()[i].round)
            continue;
        QTest::addRow("%s", catalogue()[i].name.data()) << int(i) << QPointF();
        // Turned about another point, the figure does not lie on itself.
        QTest::addRow("%s, centre moved", catalogue()[i].name.data()) << int(i) << QPointF(3, -2);
    }
}

// Each corner joined to where the half turn takes it, through the centre,
// once; no right angles; the ticks by length.
void TestLineMarks::halfTurn()
{
    QFETCH(int, index);
    QFETCH(QPointF, centre);

    const Vertex c{centre.x(), centre.y()};
    const std::vector<Vertex> &corners = catalogue()[std::size_t(index)].vertices;
    const std::vector<Vertex> turned = turnedHalf(corners, c);
    std::vector<MarkStroke> sides = sidesOf(corners);
    for (const MarkStroke &s : sidesOf(turned))
        sides.push_back(s);
    const std::vector<MarkedJoin> joins = centreJoins(corners, turned, c, {}, sides);
    std::vector<int> joined(corners.size(), 0);
    for (const MarkedJoin &j : joins) {
        QVERIFY(near(j.from, corners[std::size_t(j.first)]) && near(j.to, turned[std::size_t(j.first)]));
        QVERIFY(near(j.middle, c));
        QVERIFY(j.rightAngle.empty());
        ++joined[std::size_t(j.first)];
        if (j.second >= 0) {
            QVERIFY(near(j.to, corners[std::size_t(j.second)]));
            ++joined[std::size_t(j.second)];
        }
    }
    for (int n : joined)
        QVERIFY(n <= 1);
    QCOMPARE(std::count(joined.begin(), joined.end(), 0) == 0, true);
    checkTicksAndRoom(joins, c, MarkSizes{}, sides);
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

    QVERIFY(axisJoins(vertices(chain), {}, axis).empty());
}

// 円: eight points on it, ア first, a few joins a pupil can read at every
// stop of the axis and at the half turn, none on another's line.
void TestLineMarks::circle()
{
    const std::vector<Vertex> &circle = catalogue()[std::size_t(figureNamed("円"))].vertices;
    const std::vector<Vertex> top = pointsOnCircle(circle, 90);
    QCOMPARE(top.size(), std::size_t(8));
    QVERIFY(near(top[0], circle[90]) && near(top[1], circle[135]) && near(top[6], circle[0]));

    const MarkSizes sizes;
    const std::vector<MarkedJoin> halfTurn = centreJoins(top, turnedHalf(top, {}), {});
    QCOMPARE(halfTurn.size(), std::size_t(4));
    for (const MarkedJoin &j : halfTurn) {
        QCOMPARE(j.second, j.first + 4);
        QCOMPARE(j.ticks, 1);
    }

    for (double axis : axisStops(symmetryOf(circle))) {
        const std::vector<Vertex> points = pointsOnCircle(circle, axis + 90);
        QCOMPARE(points.size(), std::size_t(8));
        for (std::size_t k = 0; k < points.size(); ++k) {
            const double t = (axis + 90 + 45 * double(k)) * std::numbers::pi / 180;
            QVERIFY(near(points[k], {30 * std::cos(t), 30 * std::sin(t)}, 1e-9));
        }
        const std::vector<MarkStroke> sides = sidesOf(circle);
        const std::vector<MarkedJoin> joins = axisJoins(points, {}, axis, sizes, sides);
        QCOMPARE(joins.size(), std::size_t(3));
        // ア–オ through the centre, イ–エ and カ–ク; キ and ウ on the axis.
        QCOMPARE(joins[0].first, 0);
        QCOMPARE(joins[0].second, 4);
        QCOMPARE(joins[0].ticks, 2);
        QCOMPARE(joins[1].ticks, 1);
        QCOMPARE(joins[2].ticks, 1);
        checkTicksAndRoom(joins, {}, sizes, sides);
    }
}

QTEST_APPLESS_MAIN(TestLineMarks)
#include "tst_linemarks.moc"
