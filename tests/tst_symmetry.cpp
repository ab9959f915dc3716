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
    void turns_data();
    void turns();
    void turnAboutAMovedCentre_data();
    void turnAboutAMovedCentre();
    void turnIsTheWindows();
    void reflection_data();
    void reflection();
    void stepReachesEveryAxis_data();
    void stepReachesEveryAxis();
    void fold_data();
    void fold();
};

void TestSymmetry::answers_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("point");
    QTest::addColumn<QList<double>>("axes");

    // Whether each is line- and point-symmetric and how many axes it has, as
    // the grade-6 textbooks' table answers it (a 台形 there is any trapezoid:
    // neither); the axes' directions are those of the drawing here.
    QTest::newRow("start figure") << "はじめの図形" << true << QList<double>{};
    QTest::newRow("triangle") << "正三角形" << false << QList<double>{30, 90, 150};
    QTest::newRow("square") << "正方形" << true << QList<double>{0, 45, 90, 135};
    QTest::newRow("pentagon") << "正五角形" << false << QList<double>{18, 54, 90, 126, 162};
    QTest::newRow("hexagon") << "正六角形" << true << QList<double>{0, 30, 60, 90, 120, 150};
    QTest::newRow("rectangle") << "長方形" << true << QList<double>{0, 90};
    QTest::newRow("rhombus") << "ひし形" << true << QList<double>{0, 90};
    QTest::newRow("parallelogram") << "平行四辺形" << true << QList<double>{};
    QTest::newRow("trapezoid") << "台形" << false << QList<double>{};
    QTest::newRow("kite") << "たこ形" << false << QList<double>{90};
    QTest::newRow("octagon") << "正八角形" << true
                             << QList<double>{0, 22.5, 45, 67.5, 90, 112.5, 135, 157.5};
    QTest::newRow("N") << "N" << true << QList<double>{};
    QTest::newRow("Z") << "Z" << true << QList<double>{};
    QTest::newRow("H") << "H" << true << QList<double>{0, 90};
    QTest::newRow("T") << "T" << false << QList<double>{90};
}

void TestSymmetry::answers()
{
    QFETCH(QString, name);
    QFETCH(bool, point);
    QFETCH(QList<double>, axes);

    const CatalogueFigure &figure = figureNamed(name.toUtf8().constData());
    QCOMPARE(QString::fromUtf8(figure.name.data(), figure.name.size()), name);
    const SymmetryAnswers got = symmetryOf(figure.vertices);
    QCOMPARE(got.point, point);
    QCOMPARE(got.line, !axes.isEmpty());
    QCOMPARE(got.axes, int(axes.size()));
    QCOMPARE(QList<double>(got.axisDegrees.begin(), got.axisDegrees.end()), axes);
}

void TestSymmetry::turns_data()
{
    QTest::addColumn<int>("index");
    // How many times the figure falls on itself in one whole turn.
    QTest::addColumn<int>("order");

    const int orders[] = {2, 3, 4, 5, 6, 2, 2, 2, 1, 1, 8, 2, 2, 2, 1};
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
    for (int degrees = 1; degrees < 360; ++degrees) {
        if (fallsOnItselfTurned(chain, degrees))
            falls.append(degrees);
    }
    QList<int> expected;
    for (int k = 1; k < order; ++k)
        expected.append(k * 360 / order);
    QCOMPARE(falls, expected);
    // As far as the window's angle goes, and below zero.
    QCOMPARE(fallsOnItselfTurned(chain, 996), order % 2 == 0 && 996 % (360 / order) == 0);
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

void TestSymmetry::stepReachesEveryAxis_data()
{
    addFigureRows();
}

void TestSymmetry::stepReachesEveryAxis()
{
    QFETCH(int, index);

    // Every axis of a polygon passes through a corner or the middle of a
    // side; found that way, not by stepping. The window's pentagon, built
    // with 3.14159, has its corners 1e-5 degrees off its axes.
    const auto &v = catalogue()[index].vertices;
    QList<double> candidates;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const Vertex &next = v[(i + 1) % v.size()];
        for (const Vertex p : {v[i], Vertex{(v[i].x + next.x) / 2, (v[i].y + next.y) / 2}}) {
            if (std::hypot(p.x, p.y) < 1e-9)
                continue;
            double degrees = std::atan2(p.y, p.x) * 180 / std::numbers::pi;
            degrees = std::fmod(degrees + 360, 180);
            if (degrees > 180 - 1e-9)
                degrees = 0;
            candidates.append(degrees);
        }
    }
    QList<double> axes;
    for (const double c : candidates) {
        const bool known = std::any_of(axes.begin(), axes.end(),
                                       [c](double a) { return std::abs(a - c) < 1e-3; });
        if (!known && fallsOnItselfReflected(v, c))
            axes.append(c);
    }
    std::sort(axes.begin(), axes.end());

    const SymmetryAnswers got = symmetryOf(v);
    QCOMPARE(got.axes, int(axes.size()));
    for (qsizetype i = 0; i < axes.size(); ++i) {
        const double steps = axes[i] / axisStep;
        QVERIFY2(std::abs(steps - std::round(steps)) < 1e-3, qPrintable(QString::number(axes[i])));
        QVERIFY(std::abs(got.axisDegrees[i] - axes[i]) < 1e-3);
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
