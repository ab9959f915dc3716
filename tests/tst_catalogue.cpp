#include "catalogue.h"
#include "simplechain.h"

#include <QTest>

#include <algorithm>
#include <cmath>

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
};

void TestCatalogue::names()
{
    const char *expected[] = {"はじめの図形", "正三角形", "正方形", "正五角形", "正六角形",
                              "長方形", "ひし形", "平行四辺形", "台形", "たこ形",
                              "正八角形", "N", "Z", "H", "T"};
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
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < catalogue().size(); ++i)
        QTest::newRow(catalogue()[i].name.data()) << int(i);
}

void TestCatalogue::outlines()
{
    QFETCH(int, index);

    const CatalogueFigure &figure = catalogue()[index];
    const std::string fault = simplechain::fault(figure.vertices);
    QVERIFY2(fault.empty(), fault.c_str());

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
    QTest::addColumn<int>("index");
    for (std::size_t i = 11; i < catalogue().size(); ++i)
        QTest::newRow(catalogue()[i].name.data()) << int(i);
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
    // Centred on the centre point, so that the letter turns in place.
    QCOMPARE(top->y + bottom->y, 0.0);
    QCOMPARE(left->x + right->x, 0.0);
}

QTEST_APPLESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
