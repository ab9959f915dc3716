#include "catalogue.h"
#include "simplechain.h"

#include <QPointF>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

double signedArea(const std::vector<Vertex> &v)
{
    double twice = 0;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const Vertex &a = v[i];
        const Vertex &b = v[(i + 1) % v.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice / 2;
}

double length(Vertex a, Vertex b)
{
    return std::hypot(b.x - a.x, b.y - a.y);
}

bool inside(const std::vector<Vertex> &v, Vertex p)
{
    bool in = false;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        if ((v[i].y > p.y) != (v[j].y > p.y) && p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
            in = !in;
    }
    return in;
}

const CatalogueFigure &named(std::string_view name)
{
    return *std::find_if(catalogue().begin(), catalogue().end(), [&](const CatalogueFigure &f) { return f.name == name; });
}

void addRows(auto which)
{
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < catalogue().size(); ++i) {
        if (which(catalogue()[i]))
            QTest::newRow(catalogue()[i].name.data()) << int(i);
    }
}

} // namespace

class TestCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void names();
    void presets_data();
    void presets();
    void outlines_data();
    void outlines();
    void letters_data();
    void letters();
    void regular_data();
    void regular();
    void triangles();
    void round();
    void letterA_data();
    void letterA();
};

void TestCatalogue::names()
{
    const char *expected[] = {"はじめの図形", "正三角形", "正方形", "正五角形", "正六角形",
                              "長方形", "ひし形", "平行四辺形", "台形", "たこ形",
                              "正八角形", "N", "Z", "H", "T",
                              "二等辺三角形", "直角三角形", "正七角形", "正九角形", "円",
                              "A", "E", "M", "S", "X"};
    QCOMPARE(catalogue().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        QCOMPARE(catalogue()[i].name, std::string_view(expected[i]));
        QCOMPARE(catalogue()[i].preset.has_value(), i < 5);
    }
}

void TestCatalogue::presets_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("preset");
    // Which of the window's six vertices stay, in order.
    QTest::addColumn<QList<int>>("kept");

    QTest::newRow("start figure") << 0 << int(Preset::StartFigure) << QList<int>{0, 1, 2, 3, 4, 5};
    QTest::newRow("triangle") << 1 << int(Preset::EquilateralTriangle) << QList<int>{0, 1, 2};
    QTest::newRow("square") << 2 << int(Preset::Square) << QList<int>{0, 1, 2, 3};
    QTest::newRow("pentagon") << 3 << int(Preset::RegularPentagon) << QList<int>{0, 1, 2, 3, 4};
    QTest::newRow("hexagon") << 4 << int(Preset::RegularHexagon) << QList<int>{0, 1, 2, 3, 4, 5};
}

void TestCatalogue::presets()
{
    QFETCH(int, index);
    QFETCH(int, preset);
    QFETCH(QList<int>, kept);

    const CatalogueFigure &figure = catalogue()[index];
    QCOMPARE(figure.preset, std::optional(Preset(preset)));
    QCOMPARE(figure.name, presetName(Preset(preset)));

    FigureState s;
    loadPreset(s, Preset(preset));
    const auto window = s.figure();
    QCOMPARE(figure.vertices.size(), std::size_t(kept.size()));
    for (qsizetype i = 0; i < kept.size(); ++i) {
        // Bit for bit: the lesson draws them where the window does.
        QCOMPARE(figure.vertices[i].x, window[kept[i]].x);
        QCOMPARE(figure.vertices[i].y, window[kept[i]].y);
    }
    QVERIFY(sameOutline(figure.vertices, window));
}

void TestCatalogue::outlines_data()
{
    addRows([](const CatalogueFigure &) { return true; });
}

void TestCatalogue::outlines()
{
    QFETCH(int, index);

    const CatalogueFigure &figure = catalogue()[index];
    const std::string fault = simplechain::fault(figure.vertices);
    QVERIFY2(fault.empty(), fault.c_str());
    QVERIFY(signedArea(figure.vertices) > 0); // anticlockwise

    double farthest = 0;
    for (const Vertex &v : figure.vertices)
        farthest = std::max(farthest, std::hypot(v.x, v.y));
    // The window's start figure reaches 36.06 and stays as it is.
    if (!figure.preset)
        QVERIFY2(farthest <= 36, qPrintable(QString::number(farthest)));
    // About as large as the presets, whose farthest corners are 30 to 36 away.
    QVERIFY2(farthest >= 28, qPrintable(QString::number(farthest)));
}

void TestCatalogue::letters_data()
{
    addRows([](const CatalogueFigure &f) { return f.name.size() == 1; });
}

void TestCatalogue::letters()
{
    QFETCH(int, index);

    const auto &v = catalogue()[index].vertices;
    const auto [bottom, top] = std::minmax_element(v.begin(), v.end(),
                                                   [](Vertex a, Vertex b) { return a.y < b.y; });
    const auto [left, right] = std::minmax_element(v.begin(), v.end(),
                                                   [](Vertex a, Vertex b) { return a.x < b.x; });
    const double height = top->y - bottom->y;
    QVERIFY(height >= 40 && height <= 50);
    const double width = right->x - left->x;
    QVERIFY(width >= 36 && width <= 44);
    // Centred on the centre point, so that the letter turns in place.
    QCOMPARE(top->y + bottom->y, 0.0);
    QCOMPARE(left->x + right->x, 0.0);
}

void TestCatalogue::regular_data()
{
    addRows([](const CatalogueFigure &f) { return f.name.starts_with("正"); });
}

// Equal sides and corners on one circle about the centre, with a corner or
// a flat side on top, as a pupil draws it. The window's pentagon, built with
// 3.14159, is off by 1e-5.
void TestCatalogue::regular()
{
    QFETCH(int, index);

    const auto &v = catalogue()[std::size_t(index)].vertices;
    const std::size_t n = v.size();
    const double r = std::hypot(v[0].x, v[0].y);
    const double side = 2 * r * std::sin(std::numbers::pi / double(n));
    for (std::size_t i = 0; i < n; ++i) {
        QVERIFY(std::abs(std::hypot(v[i].x, v[i].y) - r) < 1e-4);
        QVERIFY(std::abs(length(v[i], v[(i + 1) % n]) - side) < 1e-4);
    }
    const double top = std::max_element(v.begin(), v.end(), [](Vertex a, Vertex b) { return a.y < b.y; })->y;
    std::vector<double> xs;
    for (const Vertex &c : v) {
        if (top - c.y < 1e-9)
            xs.push_back(c.x);
    }
    std::sort(xs.begin(), xs.end());
    if (xs.size() == 1)
        QCOMPARE(xs[0], 0.0);
    else
        QVERIFY(xs.size() == 2 && std::abs(xs[0] + xs[1]) < 1e-9);
}

void TestCatalogue::triangles()
{
    const auto sides = [](const char *name) {
        const auto &v = std::find_if(catalogue().begin(), catalogue().end(), [name](const CatalogueFigure &f) {
                            return f.name == name;
                        })->vertices;
        std::vector<double> s{length(v[0], v[1]), length(v[1], v[2]), length(v[2], v[0])};
        std::sort(s.begin(), s.end());
        return s;
    };
    // Two sides equal, the third not.
    const auto isosceles = sides("二等辺三角形");
    QVERIFY(isosceles[0] != isosceles[2]);
    QVERIFY(isosceles[0] == isosceles[1] || isosceles[1] == isosceles[2]);
    // A right angle, and no two sides alike.
    const auto right = sides("直角三角形");
    QCOMPARE(right[0] * right[0] + right[1] * right[1], right[2] * right[2]);
    QVERIFY(right[1] - right[0] > 5 && right[2] - right[1] > 5);
}

// Round at any scale, lettered nowhere: only 円.
void TestCatalogue::round()
{
    for (const CatalogueFigure &f : catalogue()) {
        QCOMPARE(f.round, f.name == "円");
        if (!f.round)
            continue;
        // The box is up to 2000 pixels wide for its 120 units; where a side
        // strays farthest from the circle, its middle, it stays within a
        // tenth of a pixel.
        const double pixelsPerUnit = 2000.0 / 120;
        const auto &v = f.vertices;
        const double r = std::hypot(v[0].x, v[0].y);
        for (std::size_t i = 0; i < v.size(); ++i) {
            const Vertex &a = v[i];
            const Vertex &b = v[(i + 1) % v.size()];
            QVERIFY(std::abs(std::hypot(a.x, a.y) - r) < 1e-9);
            QVERIFY((r - std::hypot((a.x + b.x) / 2, (a.y + b.y) / 2)) * pixelsPerUnit < 0.1);
        }
    }
}

void TestCatalogue::letterA_data()
{
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<bool>("ink");

    QTest::newRow("the bar") << QPointF(0, -10) << true;
    QTest::newRow("the bar, left") << QPointF(-6, -10) << true;
    QTest::newRow("the counter over it") << QPointF(0, -1) << false;
    QTest::newRow("the left stroke beside the counter") << QPointF(-6, -1) << true;
    QTest::newRow("the right stroke beside the counter") << QPointF(6, -1) << true;
    QTest::newRow("between the legs") << QPointF(0, -20) << false;
    QTest::newRow("the left leg") << QPointF(-15, -20) << true;
    QTest::newRow("the strokes near the top") << QPointF(-2, 20) << true;
    QTest::newRow("beside the top") << QPointF(-8, 20) << false;
}

// A as a pupil writes it, not a tower: two slanting strokes meeting at the
// top, and a bar across with the counter open over it.
void TestCatalogue::letterA()
{
    QFETCH(QPointF, at);
    QFETCH(bool, ink);
    QCOMPARE(inside(named("A").vertices, {at.x(), at.y()}), ink);
}

QTEST_APPLESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
