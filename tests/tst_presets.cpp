/*
 * Pins the figures that loadPreset produces. It checks each preset's six vertices against
 * reference coordinates, and checks that some vertices are exact sign-flipped copies of others. It
 * also checks which presets map onto themselves under a half turn, that loading changes the figure
 * but leaves the angle and the copy alone, and that loading gives the same bits whatever was
 * loaded before. loaded returns a fresh FigureState for each call. Relation rows number vertices
 * from 1.
 */
#include "preset.h"

#include <QTest>

#include <algorithm>
#include <cstring>

Q_DECLARE_METATYPE(Preset)

namespace {

using Vertex = FigureState::Vertex;

constexpr Preset allPresets[] = {
    Preset::StartFigure, Preset::EquilateralTriangle, Preset::Square,
    Preset::RegularPentagon, Preset::RegularHexagon,
};

const char *name(Preset p)
{
    switch (p) {
    case Preset::StartFigure: return "start figure";
    case Preset::EquilateralTriangle: return "triangle";
    case Preset::Square: return "square";
    case Preset::RegularPentagon: return "pentagon";
    case Preset::RegularHexagon: return "hexagon";
    }
    // Returned only for a value outside the five enumerators.
    return "?";
}

FigureState loaded(Preset p)
{
    FigureState s;
    loadPreset(s, p);
    return s;
}

// vertex `of` equals vertex `from` with each coordinate multiplied by a sign
struct Relation
{
    // Both of and from number vertices from 1; exactRelations subtracts 1 before indexing.
    int of;
    int from;
    int signX;
    int signY;
};

} // namespace

Q_DECLARE_METATYPE(Relation)

class TestPresets : public QObject
{
    Q_OBJECT

private slots:
    void vertices_data();
    void vertices();
    void exactRelations_data();
    void exactRelations();
    void pointSymmetry_data();
    void pointSymmetry();
    void loadTouchesOnlyTheFigure_data();
    void loadTouchesOnlyTheFigure();
    void loadIsRepeatable_data();
    void loadIsRepeatable();
};

void TestPresets::vertices_data()
{
    QTest::addColumn<Preset>("preset");
    QTest::addColumn<int>("vertex");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");

    // Every preset fills six vertices. The triangle repeats its three, the square wraps back to
    // its first two and the pentagon repeats its first as the sixth.
    struct Row { Preset preset; double xy[6][2]; };
    const Row rows[] = {
        {Preset::StartFigure, {{-30, 10}, {-20, -30}, {-10, -10}, {30, -10}, {20, 30}, {10, 10}}},
        {Preset::EquilateralTriangle, {{0, 30}, {-25.980762, -15}, {25.980762, -15},
                                       {0, 30}, {-25.980762, -15}, {25.980762, -15}}},
        {Preset::Square, {{-25, 25}, {-25, -25}, {25, -25}, {25, 25}, {-25, 25}, {-25, -25}}},
        // Built with 3.14159: pi would give (-28.531695, 9.270510) and (-17.633558, -24.270510).
        {Preset::RegularPentagon, {{0, 30}, {-28.531698, 9.270502}, {-17.633577, -24.270496},
                                   {17.633577, -24.270496}, {28.531698, 9.270502}, {0, 30}}},
        {Preset::RegularHexagon, {{0, 30}, {-25.980762, 15}, {-25.980762, -15},
                                  {0, -30}, {25.980762, -15}, {25.980762, 15}}},
    };
    for (const Row &row : rows)
        for (int v = 0; v < 6; ++v)
            QTest::addRow("%s vertex %d", name(row.preset), v + 1)
                << row.preset << v << row.xy[v][0] << row.xy[v][1];
}

void TestPresets::vertices()
{
    QFETCH(Preset, preset);
    QFETCH(int, vertex);
    QFETCH(double, x);
    QFETCH(double, y);

    const Vertex got = loaded(preset).figure()[vertex];
    // The tolerance is half a unit in the sixth decimal, so the reference values must match once
    // rounded to six places.
    QVERIFY2(std::abs(got.x - x) < 5e-7, qPrintable(QString::number(got.x, 'f', 9)));
    QVERIFY2(std::abs(got.y - y) < 5e-7, qPrintable(QString::number(got.y, 'f', 9)));
}

void TestPresets::exactRelations_data()
{
    QTest::addColumn<Preset>("preset");
    QTest::addColumn<Relation>("relation");

    const auto add = [](Preset p, Relation r) {
        QTest::addRow("%s: vertex %d = (%+d x, %+d y) of vertex %d", name(p), r.of, r.signX,
                      r.signY, r.from)
            << p << r;
    };
    for (Preset p : {Preset::StartFigure, Preset::RegularHexagon})
        for (int i = 1; i <= 3; ++i)
            add(p, {i + 3, i, -1, -1});
    // x5 is a product of its own, x6 a negation; both must be -x2.
    add(Preset::RegularHexagon, {6, 2, -1, 1});
    add(Preset::RegularHexagon, {5, 6, 1, -1});
    for (int i = 1; i <= 3; ++i)
        add(Preset::EquilateralTriangle, {i + 3, i, 1, 1});
    add(Preset::EquilateralTriangle, {3, 2, -1, 1});
    add(Preset::Square, {5, 1, 1, 1});
    add(Preset::Square, {6, 2, 1, 1});
    add(Preset::RegularPentagon, {6, 1, 1, 1});
    add(Preset::RegularPentagon, {5, 2, -1, 1});
    add(Preset::RegularPentagon, {4, 3, -1, 1});
}

void TestPresets::exactRelations()
{
    QFETCH(Preset, preset);
    QFETCH(Relation, relation);

    const auto v = loaded(preset).figure();
    const Vertex &of = v[relation.of - 1];
    const Vertex &from = v[relation.from - 1];
    // Exact equality, not fuzzy: these are what make the copy fall on the figure.
    QCOMPARE(of.x, relation.signX * from.x);
    QCOMPARE(of.y, relation.signY * from.y);
}

void TestPresets::pointSymmetry_data()
{
    QTest::addColumn<Preset>("preset");
    QTest::addColumn<bool>("symmetric");

    QTest::newRow("start figure") << Preset::StartFigure << true;
    QTest::newRow("triangle") << Preset::EquilateralTriangle << false;
    QTest::newRow("square") << Preset::Square << true;
    QTest::newRow("pentagon") << Preset::RegularPentagon << false;
    QTest::newRow("hexagon") << Preset::RegularHexagon << true;
}

void TestPresets::pointSymmetry()
{
    QFETCH(Preset, preset);
    QFETCH(bool, symmetric);

    // A half turn maps every corner onto some corner.
    const auto v = loaded(preset).figure();
    // Every vertex a needs some vertex b with a + b within 1e-9 of zero. For example, the
    // triangle's (0, 30) would need (0, -30), which it lacks.
    const bool mapsOntoItself = std::all_of(v.begin(), v.end(), [&v](const Vertex &a) {
        return std::any_of(v.begin(), v.end(), [&a](const Vertex &b) {
            return std::abs(a.x + b.x) < 1e-9 && std::abs(a.y + b.y) < 1e-9;
        });
    });
    QCOMPARE(mapsOntoItself, symmetric);
}

void TestPresets::loadTouchesOnlyTheFigure_data()
{
    QTest::addColumn<Preset>("preset");
    for (Preset p : allPresets)
        QTest::newRow(name(p)) << p;
}

void TestPresets::loadTouchesOnlyTheFigure()
{
    QFETCH(Preset, preset);

    FigureState s;
    s.angle = 996;
    // Writes 1000 to 1011 into the twelve doubles starting at rx1. Any of them overwritten by
    // loadPreset would then show in the copy comparison.
    double *copy = &s.rx1;
    for (int i = 0; i < 12; ++i)
        copy[i] = 1000 + i;
    const FigureState before = s;

    loadPreset(s, preset);

    QCOMPARE(s.angle, before.angle);
    QVERIFY(s.copy() == before.copy());
    // The figure must change, so a load that did nothing would fail.
    QVERIFY(s.figure() != before.figure());
}

void TestPresets::loadIsRepeatable_data()
{
    loadTouchesOnlyTheFigure_data();
}

void TestPresets::loadIsRepeatable()
{
    QFETCH(Preset, preset);

    // Whatever was loaded before, the same bits come out.
    FigureState once = loaded(preset);
    // Loading a different preset first, then the wanted one twice, must not change the result.
    FigureState twice = loaded(Preset::RegularPentagon);
    loadPreset(twice, preset);
    loadPreset(twice, preset);
    const auto a = once.figure();
    const auto b = twice.figure();
    // Compares raw bytes, so even values that == treats as equal, such as -0.0 and 0.0, count as
    // different.
    QCOMPARE(std::memcmp(a.data(), b.data(), sizeof a), 0);
}

QTEST_APPLESS_MAIN(TestPresets)
#include "tst_presets.moc"
