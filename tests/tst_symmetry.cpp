#include "catalogue.h"
#include "symmetry.h"

#include "windowstate.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <numbers>

Q_DECLARE_METATYPE(Vertex)

namespace {

const CatalogueFigure &figureNamed(const char *name)
{
    return *std::find_if(catalogue().begin(), catalogue().end(),
                         [name](const CatalogueFigure &f) { return f.name == name; });
}

// Every 180/n degrees from `first`, in [0, 180), ascending: a regular
// n-gon's axes.
QList<double> every(double first, int n)
{
    QList<double> axes;
    for (int k = 0; k < n; ++k)
        axes.append(std::fmod(first + k * 180.0 / n, 180.0));
    std::sort(axes.begin(), axes.end());
    return axes;
}

bool onStep(double degrees)
{
    return std::round(degrees / axisStep) * axisStep == degrees;
}

// Exactly where the axis is a multiple of the step, else to within 1e-9.
bool sameAxes(const std::vector<double> &got, const QList<double> &expected)
{
    if (qsizetype(got.size()) != expected.size())
        return false;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const double g = got[std::size_t(i)];
        if (onStep(expected[i]) ? g != expected[i] : !(std::abs(g - expected[i]) < 1e-9))
            return false;
    }
    return true;
}

QString listed(const std::vector<double> &axes)
{
    QStringList words;
    for (const double a : axes)
        words.append(QString::number(a, 'g', 17));
    return words.join(' ');
}

std::vector<Vertex> moved(std::vector<Vertex> chain, Vertex by)
{
    for (Vertex &v : chain)
        v = {v.x + by.x, v.y + by.y};
    return chain;
}

void addFigureRows()
{
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < catalogue().size(); ++i)
        QTest::newRow(catalogue()[i].name.data()) << int(i);
}

// Across the axis, positive to its left.
double across(Vertex v, Vertex centre, double axisDegrees)
{
    const double t = axisDegrees * std::numbers::pi / 180;
    return -(v.x - centre.x) * std::sin(t) + (v.y - centre.y) * std::cos(t);
}

double along(Vertex v, Vertex centre, double axisDegrees)
{
    const double t = axisDegrees * std::numbers::pi / 180;
    return (v.x - centre.x) * std::cos(t) + (v.y - centre.y) * std::sin(t);
}

} // namespace

class TestSymmetry : public QObject
{
    Q_OBJECT

private slots:
    void answers_data();
    void answers();
    void anyAngle_data();
    void anyAngle();
    void turns_data();
    void turns();
    void turnAboutAMovedCentre_data();
    void turnAboutAMovedCentre();
    void turnIsTheWindows();
    void reflection_data();
    void reflection();
    void stopsPassEveryAxis_data();
    void stopsPassEveryAxis();
    void fold_data();
    void fold();
};

void TestSymmetry::answers_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("line");
    // -1: 数えきれない.
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("point");
    QTest::addColumn<QList<double>>("axes");

    // 線対称 ○/×, how many axes and 点対称 ○/×, as the grade-6 textbooks'
    // tables answer them (a 台形 there is any trapezoid: neither; a
    // 直角三角形 any right triangle: neither; the letters as printed); the
    // axes' directions are those of the drawing here.
    QTest::newRow("start figure") << "はじめの図形" << false << 0 << true << QList<double>{};
    QTest::newRow("triangle") << "正三角形" << true << 3 << false << QList<double>{30, 90, 150};
    QTest::newRow("square") << "正方形" << true << 4 << true << QList<double>{0, 45, 90, 135};
    QTest::newRow("pentagon") << "正五角形" << true << 5 << false << QList<double>{18, 54, 90, 126, 162};
    QTest::newRow("hexagon") << "正六角形" << true << 6 << true << QList<double>{0, 30, 60, 90, 120, 150};
    QTest::newRow("rectangle") << "長方形" << true << 2 << true << QList<double>{0, 90};
    QTest::newRow("rhombus") << "ひし形" << true << 2 << true << QList<double>{0, 90};
    QTest::newRow("parallelogram") << "平行四辺形" << false << 0 << true << QList<double>{};
    QTest::newRow("trapezoid") << "台形" << false << 0 << false << QList<double>{};
    QTest::newRow("kite") << "たこ形" << true << 1 << false << QList<double>{90};
    QTest::newRow("octagon") << "正八角形" << true << 8 << true
                             << QList<double>{0, 22.5, 45, 67.5, 90, 112.5, 135, 157.5};
    QTest::newRow("N") << "N" << false << 0 << true << QList<double>{};
    QTest::newRow("Z") << "Z" << false << 0 << true << QList<double>{};
    QTest::newRow("H") << "H" << true << 2 << true << QList<double>{0, 90};
    QTest::newRow("T") << "T" << true << 1 << false << QList<double>{90};
    QTest::newRow("isosceles triangle") << "二等辺三角形" << true << 1 << false << QList<double>{90};
    QTest::newRow("right triangle") << "直角三角形" << false << 0 << false << QList<double>{};
    QTest::newRow("heptagon") << "正七角形" << true << 7 << false << every(90, 7);
    QTest::newRow("nonagon") << "正九角形" << true << 9 << false
                             << QList<double>{10, 30, 50, 70, 90, 110, 130, 150, 170};
    QTest::newRow("circle") << "円" << true << -1 << true << QList<double>{};
    QTest::newRow("A") << "A" << true << 1 << false << QList<double>{90};
    QTest::newRow("E") << "E" << true << 1 << false << QList<double>{0};
    QTest::newRow("M") << "M" << true << 1 << false << QList<double>{90};
    QTest::newRow("S") << "S" << false << 0 << true << QList<double>{};
    QTest::newRow("X") << "X" << true << 2 << true << QList<double>{0, 90};
}

void TestSymmetry::answers()
{
    QFETCH(QString, name);
    QFETCH(bool, line);
    QFETCH(int, count);
    QFETCH(bool, point);
    QFETCH(QList<double>, axes);

    const CatalogueFigure &figure = figureNamed(name.toUtf8().constData());
    QCOMPARE(QString::fromUtf8(figure.name.data(), figure.name.size()), name);
    const SymmetryAnswers got = symmetryOf(figure.vertices);
    QCOMPARE(got.line, line);
    QCOMPARE(got.countless, count < 0);
    QCOMPARE(got.axes, std::max(count, 0));
    QCOMPARE(got.point, point);
    QVERIFY2(sameAxes(got.axisDegrees, axes), qPrintable(listed(got.axisDegrees)));
}

void TestSymmetry::anyAngle_data()
{
    QTest::addColumn<QList<Vertex>>("chain");
    QTest::addColumn<Vertex>("centre");
    QTest::addColumn<bool>("countless");
    QTest::addColumn<bool>("point");
    QTest::addColumn<QList<double>>("axes");

    const auto chainOf = [](const std::vector<Vertex> &v) { return QList<Vertex>(v.begin(), v.end()); };
    const double atan3 = std::atan(3.0) * 180 / std::numbers::pi;
    QList<Vertex> heptagon;
    for (int k = 0; k < 7; ++k)
        heptagon.append({30 * std::cos(2 * std::numbers::pi * k / 7), 30 * std::sin(2 * std::numbers::pi * k / 7)});
    QTest::newRow("heptagon with a corner on the right") << heptagon << Vertex{} << false << false << every(0, 7);
    // Reflected in 71.5, the nearest step, its corners miss by 0.023: within
    // the outline's tolerance.
    QTest::newRow("small triangle, apex at the centre, axis at atan 3")
        << QList<Vertex>{{0, 0}, {10, 0}, {-8, 6}} << Vertex{} << false << false << QList<double>{atan3};
    QTest::newRow("grid kite along atan 3")
        << QList<Vertex>{{25, 0}, {5, 15}, {-20, 15}, {-5, -15}} << Vertex{} << false << false
        << QList<double>{atan3};
    QTest::newRow("grid kite with a corner a little off")
        << QList<Vertex>{{25, 0}, {5, 15}, {-20, 15.2}, {-5, -15}} << Vertex{} << false << false
        << QList<double>{};
    QTest::newRow("heptagon moved, about its centre")
        << chainOf(moved(figureNamed("正七角形").vertices, {7, -3})) << Vertex{7, -3} << false << false
        << every(90, 7);
    QTest::newRow("heptagon moved, about the centre point")
        << chainOf(moved(figureNamed("正七角形").vertices, {7, -3})) << Vertex{} << false << false
        << QList<double>{};
    QTest::newRow("H moved, about its centre")
        << chainOf(moved(figureNamed("H").vertices, {-4.5, 2})) << Vertex{-4.5, 2} << false << true
        << QList<double>{0, 90};
    QTest::newRow("H moved, about the centre point")
        << chainOf(moved(figureNamed("H").vertices, {-4.5, 2})) << Vertex{} << false << false << QList<double>{};
    QTest::newRow("circle moved, about its centre")
        << chainOf(moved(figureNamed("円").vertices, {3, 1})) << Vertex{3, 1} << true << true << QList<double>{};
    QList<Vertex> bump = chainOf(figureNamed("円").vertices);
    bump[0] = {31, 0};
    QTest::newRow("circle with a bump: one axis, through it") << bump << Vertex{} << false << false << QList<double>{0};
    QList<Vertex> polygon24;
    for (int k = 0; k < 24; ++k)
        polygon24.append({30 * std::cos(std::numbers::pi * k / 12), 30 * std::sin(std::numbers::pi * k / 12)});
    QTest::newRow("24 corners are still counted") << polygon24 << Vertex{} << false << true << every(0, 24);
}

void TestSymmetry::anyAngle()
{
    QFETCH(QList<Vertex>, chain);
    QFETCH(Vertex, centre);
    QFETCH(bool, countless);
    QFETCH(bool, point);
    QFETCH(QList<double>, axes);

    const std::vector<Vertex> v(chain.begin(), chain.end());
    const SymmetryAnswers got = symmetryAbout(v, centre);
    QCOMPARE(got.countless, countless);
    QCOMPARE(got.line, countless || !axes.isEmpty());
    QCOMPARE(got.axes, int(axes.size()));
    QCOMPARE(got.point, point);
    QVERIFY2(sameAxes(got.axisDegrees, axes), qPrintable(listed(got.axisDegrees)));
    if (centre == Vertex{}) {
        const SymmetryAnswers of = symmetryOf(v);
        QCOMPARE(of.axisDegrees, got.axisDegrees);
        QCOMPARE(of.countless, got.countless);
    }
}

void TestSymmetry::turns_data()
{
    QTest::addColumn<int>("index");
    // How many times the figure falls on itself in one whole turn.
    QTest::addColumn<int>("order");

    const int orders[] = {2, 3, 4, 5, 6, 2, 2, 2, 1, 1, 8, 2, 2, 2, 1,
                          1, 1, 7, 9, 360, 1, 1, 1, 2, 2};
    QCOMPARE(std::size(orders), catalogue().size());
    for (std::size_t i = 0; i < catalogue().size(); ++i)
        QTest::newRow(catalogue()[i].name.data()) << int(i) << orders[i];
}

void TestSymmetry::turns()
{
    QFETCH(int, index);
    QFETCH(int, order);

    const auto &chain = catalogue()[index].vertices;
    QList<int> falls;
    QList<int> expected;
    for (int degrees = 1; degrees < 360; ++degrees) {
        if (fallsOnItselfTurned(chain, degrees))
            falls.append(degrees);
        if (degrees * order % 360 == 0)
            expected.append(degrees);
    }
    QCOMPARE(falls, expected);
    // Between whole degrees, as 正七角形's.
    for (int k = 1; k < order; ++k)
        QVERIFY2(fallsOnItselfTurned(chain, 360.0 * k / order), qPrintable(QString::number(k)));
    // As far as the window's angle goes, and below zero.
    QCOMPARE(fallsOnItselfTurned(chain, 996), 996 * order % 360 == 0);
    QCOMPARE(fallsOnItselfTurned(chain, -180), order % 2 == 0);
}

void TestSymmetry::turnAboutAMovedCentre_data()
{
    QTest::addColumn<Vertex>("v");
    QTest::addColumn<Vertex>("centre");
    QTest::addColumn<double>("degrees");
    QTest::addColumn<Vertex>("expected");

    QTest::newRow("quarter turn about the centre point") << Vertex{10, 0} << Vertex{} << 90.0 << Vertex{0, 10};
    QTest::newRow("quarter turn about a moved centre") << Vertex{10, 0} << Vertex{5, 5} << 90.0 << Vertex{10, 10};
    QTest::newRow("half turn about a moved centre") << Vertex{-30, 10} << Vertex{5, -3} << 180.0 << Vertex{40, -16};
    QTest::newRow("clockwise") << Vertex{0, 10} << Vertex{0, -10} << -90.0 << Vertex{20, -10};
    QTest::newRow("the centre stays") << Vertex{7, -4} << Vertex{7, -4} << 123.0 << Vertex{7, -4};
    QTest::newRow("30 degrees") << Vertex{20, 0} << Vertex{10, 0} << 30.0 << Vertex{18.660254, 5};
}

void TestSymmetry::turnAboutAMovedCentre()
{
    QFETCH(Vertex, v);
    QFETCH(Vertex, centre);
    QFETCH(double, degrees);
    QFETCH(Vertex, expected);

    // The window's 3.14159 is off by about 1e-6 of a turn.
    const Vertex got = turnedAbout(v, centre, degrees);
    QVERIFY2(std::hypot(got.x - expected.x, got.y - expected.y) < 1e-4,
             qPrintable(QStringLiteral("(%1, %2)").arg(got.x, 0, 'f', 7).arg(got.y, 0, 'f', 7)));
}

void TestSymmetry::turnIsTheWindows()
{
    for (const Preset p : {Preset::StartFigure, Preset::EquilateralTriangle, Preset::Square,
                           Preset::RegularPentagon, Preset::RegularHexagon}) {
        for (const int angle : {6, 90, 180, 354, 996, -32760}) {
            const FigureState s = shownAt(p, std::int16_t(angle));
            for (std::size_t i = 0; i < 6; ++i) {
                const Vertex got = turnedAbout(s.figure()[i], {}, angle);
                QCOMPARE(got.x, s.copy()[i].x);
                QCOMPARE(got.y, s.copy()[i].y);
            }
        }
    }
}

void TestSymmetry::reflection_data()
{
    QTest::addColumn<Vertex>("v");
    QTest::addColumn<Vertex>("centre");
    QTest::addColumn<double>("axis");
    QTest::addColumn<Vertex>("expected");
    QTest::addColumn<bool>("exact");

    QTest::newRow("horizontal") << Vertex{10, 5} << Vertex{} << 0.0 << Vertex{10, -5} << true;
    QTest::newRow("vertical") << Vertex{10, 5} << Vertex{} << 90.0 << Vertex{-10, 5} << true;
    QTest::newRow("45") << Vertex{10, 5} << Vertex{} << 45.0 << Vertex{5, 10} << true;
    QTest::newRow("135") << Vertex{10, 5} << Vertex{} << 135.0 << Vertex{-5, -10} << true;
    QTest::newRow("180 is 0") << Vertex{10, 5} << Vertex{} << 180.0 << Vertex{10, -5} << true;
    QTest::newRow("-45 is 135") << Vertex{10, 5} << Vertex{} << -45.0 << Vertex{-5, -10} << true;
    QTest::newRow("30") << Vertex{10, 0} << Vertex{} << 30.0 << Vertex{5, 8.660254037844386} << false;
    QTest::newRow("22.5") << Vertex{10, 0} << Vertex{} << 22.5 << Vertex{7.0710678118654755, 7.0710678118654755} << false;
    QTest::newRow("vertical through a moved centre") << Vertex{10, 5} << Vertex{5, -3} << 90.0 << Vertex{0, 5} << true;
    QTest::newRow("45 through a moved centre") << Vertex{10, 5} << Vertex{5, -3} << 45.0 << Vertex{13, 2} << true;
    QTest::newRow("a point on the axis stays") << Vertex{-12, -12} << Vertex{} << 45.0 << Vertex{-12, -12} << true;
}

void TestSymmetry::reflection()
{
    QFETCH(Vertex, v);
    QFETCH(Vertex, centre);
    QFETCH(double, axis);
    QFETCH(Vertex, expected);
    QFETCH(bool, exact);

    const Vertex got = reflectedIn(v, centre, axis);
    if (exact) {
        QCOMPARE(got.x, expected.x);
        QCOMPARE(got.y, expected.y);
    } else {
        QVERIFY(std::hypot(got.x - expected.x, got.y - expected.y) < 1e-12);
    }
    const Vertex back = reflectedIn(got, centre, axis);
    QVERIFY(std::hypot(back.x - v.x, back.y - v.y) < 1e-12);
}

void TestSymmetry::stopsPassEveryAxis_data()
{
    addFigureRows();
}

void TestSymmetry::stopsPassEveryAxis()
{
    QFETCH(int, index);

    // Found another way: every axis of a polygon passes through a corner or
    // the middle of a side, or runs at right angles to such a line. The
    // window's pentagon, built with 3.14159, has its corners 1e-5 degrees
    // off its axes.
    const auto &v = catalogue()[index].vertices;
    const SymmetryAnswers answers = symmetryOf(v);
    QList<double> axes;
    if (!answers.countless) {
        for (std::size_t i = 0; i < v.size(); ++i) {
            const Vertex &next = v[(i + 1) % v.size()];
            for (const Vertex p : {v[i], Vertex{(v[i].x + next.x) / 2, (v[i].y + next.y) / 2}}) {
                if (std::hypot(p.x, p.y) < 1e-9)
                    continue;
                const double direction = std::atan2(p.y, p.x) * 180 / std::numbers::pi;
                for (const double d : {direction, direction + 90}) {
                    double c = std::fmod(d + 360, 180);
                    if (c > 180 - 1e-9)
                        c = 0;
                    const bool known = std::any_of(axes.begin(), axes.end(),
                                                   [c](double a) { return std::abs(a - c) < 1e-3; });
                    if (!known && fallsOnItselfReflected(v, c))
                        axes.append(c);
                }
            }
        }
        std::sort(axes.begin(), axes.end());
    }
    QCOMPARE(answers.axes, int(axes.size()));
    for (qsizetype i = 0; i < axes.size(); ++i)
        QVERIFY(std::abs(answers.axisDegrees[std::size_t(i)] - axes[i]) < 1e-3);

    // Turned stop by stop, the axis moves by the step or less and stops on
    // every axis: a step's multiple, or the figure's own axis exactly.
    const std::vector<double> stops = axisStops(answers);
    QCOMPARE(stops.front(), 0.0);
    QVERIFY(stops.back() < 180);
    QVERIFY(180 - stops.back() <= axisStep);
    for (std::size_t i = 1; i < stops.size(); ++i) {
        QVERIFY(stops[i] > stops[i - 1]);
        QVERIFY(stops[i] - stops[i - 1] <= axisStep);
    }
    const int steps = int(std::lround(180 / axisStep));
    int onSteps = 0;
    for (const double stop : stops) {
        if (onStep(stop)) {
            ++onSteps;
            continue;
        }
        QVERIFY2(std::find(answers.axisDegrees.begin(), answers.axisDegrees.end(), stop) != answers.axisDegrees.end(),
                 qPrintable(QString::number(stop, 'g', 17)));
        QVERIFY(fallsOnItselfReflected(v, stop));
    }
    QCOMPARE(onSteps, steps);
    for (const double axis : answers.axisDegrees)
        QVERIFY(std::find(stops.begin(), stops.end(), axis) != stops.end());
    if (answers.countless) {
        QCOMPARE(int(stops.size()), steps);
        for (const double stop : stops)
            QVERIFY(fallsOnItselfReflected(v, stop));
    }
}

void TestSymmetry::fold_data()
{
    QTest::addColumn<Vertex>("v");
    QTest::addColumn<Vertex>("centre");
    QTest::addColumn<double>("axis");
    QTest::addColumn<int>("frames");

    QTest::newRow("vertical") << Vertex{-30, 10} << Vertex{} << 90.0 << foldFrames;
    QTest::newRow("horizontal") << Vertex{-30, 10} << Vertex{} << 0.0 << foldFrames;
    QTest::newRow("22.5, moved centre") << Vertex{20, 30} << Vertex{-7, 4} << 22.5 << foldFrames;
    QTest::newRow("135, right of the axis") << Vertex{25, 25} << Vertex{} << 135.0 << foldFrames;
    QTest::newRow("ten frames") << Vertex{-30, 10} << Vertex{} << 45.0 << 10;
}

void TestSymmetry::fold()
{
    QFETCH(Vertex, v);
    QFETCH(Vertex, centre);
    QFETCH(double, axis);
    QFETCH(int, frames);

    const Vertex first = foldedAt(v, centre, axis, 0, frames);
    QCOMPARE(first.x, v.x);
    QCOMPARE(first.y, v.y);
    const Vertex last = foldedAt(v, centre, axis, frames, frames);
    const Vertex mirror = reflectedIn(v, centre, axis);
    QCOMPARE(last.x, mirror.x);
    QCOMPARE(last.y, mirror.y);
    const Vertex half = foldedAt(v, centre, axis, frames / 2, frames);
    QVERIFY(std::abs(across(half, centre, axis)) < 1e-9);

    // Straight across the axis, never along it, and steadily nearer the far side.
    const double start = across(v, centre, axis);
    double previous = start;
    for (int frame = 1; frame <= frames; ++frame) {
        const Vertex p = foldedAt(v, centre, axis, frame, frames);
        QVERIFY(std::abs(along(p, centre, axis) - along(v, centre, axis)) < 1e-9);
        const double now = across(p, centre, axis);
        QVERIFY(std::abs(now - start * std::cos(std::numbers::pi * frame / frames)) < 1e-9);
        QVERIFY(std::abs(now) < std::abs(previous) || (now < 0) != (start < 0));
        if ((now < 0) == (start < 0))
            previous = now;
    }
}

QTEST_APPLESS_MAIN(TestSymmetry)
#include "tst_symmetry.moc"
