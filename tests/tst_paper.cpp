/*
 * Checks the printed pictures of the paper module against what the lesson shows and knows. Each
 * rendered picture is an SVG body string that is parsed back into a flat list of elements. Helpers
 * turn lines into direction-free rounded keys and circles into grid steps, so whole sets can be
 * compared whatever the drawing order. Each test puts a recorded lesson into a state, renders one
 * picture, and compares it with the screen's lines, a task's chains, the catalogue's vertices or
 * the own figure's symmetry. One test also checks that rendering left the screen unchanged.
 */
#include "construction.h"
#include "lessonfixture.h"
#include "paper.h"

#include <QTest>
#include <QXmlStreamReader>

#include <algorithm>
#include <numbers>
#include <set>

using namespace lessonfixture;

namespace {

// One element of a printed picture.
struct Element
{
    // The tag name, as parsed.
    QString name;
    // All attributes, kept so a test can also ask whether one such as a dash pattern is present.
    QXmlStreamAttributes a;
    // Character data inside the element, collected by elements() for text labels.
    QString text;
    // A missing or non-numeric attribute gives 0, since the empty view converts to 0.
    double at(const char *attribute) const { return a.value(QLatin1String(attribute)).toDouble(); }
    QString value(const char *attribute) const { return a.value(QLatin1String(attribute)).toString(); }
};

// The body may hold several top-level elements, so it is wrapped in an svg root to parse as one
// document; that root is skipped. Elements come back in document order, nested or not, and
// character data is added to the most recently opened element.
QList<Element> elements(const paper::Picture &p)
{
    QList<Element> found;
    QXmlStreamReader xml(QString::fromStdString("<svg>" + p.body + "</svg>"));
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement && xml.name() != QLatin1String("svg"))
            found.append({xml.name().toString(), xml.attributes(), {}});
        else if (token == QXmlStreamReader::Characters && !found.isEmpty())
            found.last().text += xml.text();
    }
    // A parse error only warns, and the elements read so far are still returned, so a broken body
    // shows up as failed comparisons.
    if (xml.hasError())
        qWarning("%s", qPrintable(xml.errorString()));
    return found;
}

// Lowercase "#rrggbb" with two hex digits per channel, so it matches literals such as "#ff0000"
// used below.
QString css(std::uint32_t bgr)
{
    return QString::asprintf("#%02x%02x%02x", colour::redOf(bgr), colour::greenOf(bgr), colour::blueOf(bgr));
}

// A segment either way round, to a thousandth of a unit, in box units.
using Key = std::pair<std::pair<long, long>, std::pair<long, long>>;
// Each coordinate is scaled by 1000 and rounded, e.g. (12.3456, 7) becomes (12346, 7000), so tiny
// float differences vanish. The smaller end comes first, so (a, b) and (b, a) give the same key.
Key key(raster::Point a, raster::Point b)
{
    const auto p = [](raster::Point q) { return std::pair{std::lround(q.x * 1000), std::lround(q.y * 1000)}; };
    return std::min(p(a), p(b)) == p(a) ? Key{p(a), p(b)} : Key{p(b), p(a)};
}

// Only line elements whose stroke matches the colour exactly are taken. The set collapses
// duplicates, so a segment drawn twice counts once.
std::set<Key> segments(const QList<Element> &picture, std::uint32_t colour)
{
    std::set<Key> found;
    for (const Element &e : picture)
        if (e.name == QLatin1String("line") && e.value("stroke") == css(colour))
            found.insert(key({e.at("x1"), e.at("y1")}, {e.at("x2"), e.at("y2")}));
    return found;
}

// Joins consecutive points only, with no closing edge from last to first; fewer than two points
// give an empty set. The shift in grid points builds a displaced copy, so a test can show the
// comparison would notice an offset.
std::set<Key> chainSegments(const std::vector<GridPoint> &chain, GridPoint shift = {})
{
    std::set<Key> found;
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
        const GridPoint a{chain[i].x + shift.x, chain[i].y + shift.y};
        const GridPoint b{chain[i + 1].x + shift.x, chain[i + 1].y + shift.y};
        found.insert(key(boxPoint(figurePoint(a)), boxPoint(figurePoint(b))));
    }
    return found;
}

// The grid's dots, in grid steps.
std::set<std::pair<int, int>> dots(const QList<Element> &picture)
{
    // Only circles filled in the grid's grey count as grid dots.
    std::set<std::pair<int, int>> found;
    for (const Element &e : picture) {
        if (e.name != QLatin1String("circle") || e.value("fill") != css(colour::gridGrey))
            continue;
        // The box position is mapped back to figure coordinates before dividing by the grid step.
        const Vertex v = LessonScene::figurePoint({e.at("cx"), e.at("cy")});
        const int x = int(std::lround(v.x / gridStep));
        const int y = int(std::lround(v.y / gridStep));
        // A dot more than a thousandth off a grid position becomes the sentinel {1000, 1000}, so a
        // misplaced dot can never pass for a real one.
        if (std::abs(v.x - x * gridStep) < 1e-3 && std::abs(v.y - y * gridStep) < 1e-3)
            found.insert({x, y});
        else
            found.insert({1000, 1000});
    }
    return found;
}

// Every position from -gridMaxX to gridMaxX and -gridMaxY to gridMaxY, i.e.
// (2·gridMaxX+1)(2·gridMaxY+1) dots. shiftX moves every column to build a deliberately wrong grid.
std::set<std::pair<int, int>> allDots(int shiftX = 0)
{
    std::set<std::pair<int, int>> all;
    for (int y = -gridMaxY; y <= gridMaxY; ++y)
        for (int x = -gridMaxX; x <= gridMaxX; ++x)
            all.insert({x + shiftX, y});
    return all;
}

} // namespace

// Each test slot has a _data slot that fills its row table.
class TestPaper : public QObject
{
    Q_OBJECT

private slots:
    void shownAsOnScreen_data();
    void shownAsOnScreen();
    void taskSheet_data();
    void taskSheet();
    void linesThickEnough_data();
    void linesThickEnough();
    void figures_data();
    void figures();
    void ownFigureVerdict_data();
    void ownFigureVerdict();
};

void TestPaper::shownAsOnScreen_data()
{
    QTest::addColumn<QString>("state");
    QTest::newRow("point, start") << "point";
    QTest::newRow("point, turned with letters") << "point turned letters";
    QTest::newRow("point, dashed already") << "point dashed";
    QTest::newRow("line, folded with letters") << "line folded letters";
    QTest::newRow("point, 円 at 180° with its points") << "point circle letters";
    QTest::newRow("construction, a point drawn") << "construction";
}

// The paper shows the lines the screen shows, in their order and colours,
// the copy dashed and the letters where the screen has them; the screen's
// box hears nothing of it.
void TestPaper::shownAsOnScreen()
{
    // The state string is read by substrings, so a row such as "point circle letters" combines
    // several setup steps.
    QFETCH(QString, state);
    Recorded r;
    if (state.contains("line")) {
        r.lesson.chooseFigure(5);
        foldOver(r.lesson, axisSteps(5, 90));
    }
    if (state.contains("turned"))
        turnTo(r.lesson, 100);
    if (state.contains("circle")) {
        // Chooses the index of the first catalogue figure marked round.
        r.lesson.chooseFigure(int(std::find_if(catalogue().begin(), catalogue().end(), [](const auto &f) {
                                      return f.round;
                                  }) - catalogue().begin()));
        turnTo(r.lesson, 180);
    }
    if (state.contains("letters"))
        r.lesson.setCorrespondence(true);
    if (state.contains("dashed"))
        r.lesson.setDashed(true);
    if (state.contains("construction")) {
        r.lesson.setMode(Lesson::Mode::Construction);
        r.lesson.construction().setTask(1);
        r.lesson.construction().addPoint({3, 3});
    }
    // Copies taken before rendering, compared afterwards to prove the paper leaves the box,
    // caption and labels as they were.
    const auto screen = r.box.lines;
    const auto labels = r.lesson.labels();
    const std::string caption = r.caption.text;

    const QList<Element> picture = elements(paper::shown(r.lesson, 180));

    QCOMPARE(r.box.lines.size(), screen.size());
    QCOMPARE(r.caption.text, caption);
    QCOMPARE(r.lesson.labels().size(), labels.size());
    for (std::size_t i = 0; i < labels.size(); ++i)
        QVERIFY(r.lesson.labels()[i].at.x == labels[i].at.x && r.lesson.labels()[i].at.y == labels[i].at.y);

    // The picture starts with a white background rectangle.
    QCOMPARE(picture.first().name, QStringLiteral("rect"));
    QCOMPARE(picture.first().value("fill"), QStringLiteral("#ffffff"));
    QList<Element> lines;
    QList<Element> texts;
    for (const Element &e : picture) {
        // A dot is a line of no length; the centre dot has a ring.
        if (e.name == QLatin1String("line") || (e.name == QLatin1String("circle") && !e.a.hasAttribute("stroke")))
            lines.append(e);
        if (e.name == QLatin1String("text"))
            texts.append(e);
    }
    // Screen lines and paper lines, dots included, must match one to one in the same order.
    QCOMPARE(std::size_t(lines.size()), screen.size());
    bool copyDashed = false;
    for (std::size_t i = 0; i < screen.size(); ++i) {
        const Element &e = lines[qsizetype(i)];
        const auto &s = screen[i];
        const bool dot = e.name == QLatin1String("circle");
        QCOMPARE(dot ? e.value("fill") : e.value("stroke"), css(s.pen));
        // The pen as wide as the screen's, or the least paper keeps.
        const double width = std::max(s.width * PixelCanvas::twipsPerPixel / PixelCanvas::twipsPerUnitX,
                                      paper::thinnestLine * Lesson::areaWidth / 180);
        // A dot's diameter, twice its radius, stands in for its stroke width.
        QVERIFY2(std::abs((dot ? 2 * e.at("r") : e.at("stroke-width")) - width) < 2e-3, qPrintable(e.value("stroke-width")));
        // Only the first end's x and the second end's y are compared, each rounded to thousandths
        // as the paper writes them.
        QCOMPARE(dot ? e.at("cx") : e.at("x1"), std::round(s.a.x * 1000) / 1000);
        QCOMPARE(dot ? e.at("cy") : e.at("y2"), std::round((dot ? s.a.y : s.b.y) * 1000) / 1000);
        // In the point states every black line must carry a dash pattern, and at least one must
        // appear.
        if (s.pen == colour::black && !dot && state.startsWith("point")) {
            copyDashed = true;
            QVERIFY2(e.a.hasAttribute("stroke-dasharray"), "the copy is dashed");
        }
        // A red line the screen draws solid stays solid on paper.
        if (!s.dashed && s.pen == colour::red)
            QVERIFY(!e.a.hasAttribute("stroke-dasharray"));
    }
    QCOMPARE(copyDashed, state.startsWith("point"));
    QCOMPARE(std::size_t(texts.size()), labels.size());
    QCOMPARE(texts.isEmpty(), !state.contains("letters"));
    for (std::size_t i = 0; i < labels.size(); ++i) {
        QCOMPARE(texts[qsizetype(i)].text, QString::fromStdString(labels[i].text));
        QCOMPARE(texts[qsizetype(i)].value("fill"), css(labels[i].black ? colour::black : colour::red));
        QVERIFY(std::abs(texts[qsizetype(i)].at("x") - labels[i].at.x) < 1e-3);
        QVERIFY(std::abs(texts[qsizetype(i)].at("y") - labels[i].at.y) < 1e-3);
    }
    // Only the paper's copy is dashed: the screen's option is as it was.
    QCOMPARE(r.lesson.dashed(), state.contains("dashed"));
}

void TestPaper::taskSheet_data()
{
    QTest::addColumn<int>("task");
    QTest::addColumn<bool>("answer");
    // Two rows per task: the pupil's sheet and the teacher's answer sheet.
    for (int i = 0; i < int(tasks().size()); ++i) {
        const QByteArray title(tasks()[std::size_t(i)].title.data(), qsizetype(tasks()[std::size_t(i)].title.size()));
        QTest::newRow(title + ", for pupils") << i << false;
        QTest::newRow(title + ", answers") << i << true;
    }
}

// Each task's dots where the grid is, its red half, its centre or axis, and
// the other half only on the teacher's sheet; nothing of a pupil's drawing.
void TestPaper::taskSheet()
{
    QFETCH(int, task);
    QFETCH(bool, answer);
    const Task &t = tasks()[std::size_t(task)];
    Recorded r;
    r.lesson.setMode(Lesson::Mode::Construction);
    r.lesson.construction().setTask(task);
    // A pupil's point is placed and checked so the test can show it does not reach the sheet.
    r.lesson.construction().addPoint({0, 0});
    r.lesson.construction().check();

    const QList<Element> picture = elements(paper::task(r.lesson, task, answer, 85));
    QCOMPARE(dots(picture), allDots());
    // A grid one dot off is not taken for it.
    QVERIFY(dots(picture) != allDots(1));
    QCOMPARE(segments(picture, colour::red), chainSegments(t.given));
    // A copy of the given chain one step aside must differ, so the equality above is not vacuous.
    QVERIFY(segments(picture, colour::red) != chainSegments(t.given, {1, 0}));
    // Black segments appear only on the answer sheet, and then they are exactly the answer chain.
    QCOMPARE(segments(picture, colour::black), answer ? chainSegments(t.answer) : std::set<Key>{});
    if (answer)
        QVERIFY(segments(picture, colour::black) != chainSegments(t.given));
    // The axis alone in the guide's colour: no cursor, ring or cross.
    QCOMPARE(segments(picture, colour::guide).size(), std::size_t(t.kind == Symmetry::Line ? 1 : 0));
    // A filled red circle marks the centre of a point-symmetric task.
    const auto centre = std::count_if(picture.begin(), picture.end(), [](const Element &e) {
        return e.name == QLatin1String("circle") && e.value("fill") == QLatin1String("#ff0000");
    });
    QCOMPARE(int(centre), t.kind == Symmetry::Point ? 1 : 0);
}

void TestPaper::linesThickEnough_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<double>("millimetres");
    QTest::newRow("the box on a whole page") << "shown" << 180.0;
    QTest::newRow("the box in a corner") << "shown" << 60.0;
    QTest::newRow("a task, four to a page") << "task" << 85.0;
    QTest::newRow("a card") << "figure" << 50.0;
    QTest::newRow("the table's figure") << "figure" << 18.0;
}

// No line printed thinner than paper keeps; lines thick enough already as
// wide as on the screen.
void TestPaper::linesThickEnough()
{
    QFETCH(QString, picture);
    QFETCH(double, millimetres);
    Recorded r;
    // The fold and the letters give the picture lines and text to check.
    foldOver(r.lesson, 1);
    r.lesson.setCorrespondence(true);
    const paper::Picture p = picture == QLatin1String("shown")  ? paper::shown(r.lesson, millimetres)
                             : picture == QLatin1String("task") ? paper::task(r.lesson, 6, true, millimetres)
                                                                : paper::figure(24, millimetres);
    // Millimetres per picture unit, e.g. 50 mm over a width of 100 units gives 0.5 mm per unit.
    const double perUnit = millimetres / p.width;
    // The screen pen's width converted into picture units.
    const double pen = LessonScene::penWidth * PixelCanvas::twipsPerPixel / PixelCanvas::twipsPerUnitX;
    int lines = 0;
    for (const Element &e : elements(p)) {
        if (e.name != QLatin1String("line"))
            continue;
        ++lines;
        const double width = e.at("stroke-width");
        QVERIFY2(width * perUnit >= paper::thinnestLine - 1e-3, qPrintable(e.value("stroke-width")));
        // Where the screen pen already prints thick enough, red lines keep exactly that width
        // instead of being widened.
        if (pen * perUnit >= paper::thinnestLine && e.value("stroke") == QLatin1String("#ff0000"))
            QVERIFY(std::abs(width - pen) < 1e-3);
    }
    // Guards against passing because no line was printed at all.
    QVERIFY(lines > 0);
}

void TestPaper::figures_data()
{
    QTest::addColumn<int>("figure");
    for (int i = 0; i < int(catalogue().size()); ++i)
        QTest::newRow(name(i).toUtf8()) << i;
}

// Each figure's outline in red about the square's middle, all to one scale.
void TestPaper::figures()
{
    QFETCH(int, figure);
    const paper::Picture p = paper::figure(figure, 50);
    // Every figure has the same width as figure 0, which keeps all figures at one scale.
    QCOMPARE(p.width, paper::figure(0, 50).width);
    QCOMPARE(p.height, p.width);
    const std::vector<Vertex> &v = catalogue()[std::size_t(figure)].vertices;
    std::set<Key> wanted;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const Vertex a = v[i];
        const Vertex b = v[(i + 1) % v.size()];
        // Vertices are centred in the square, and y is negated because SVG y grows downward.
        wanted.insert(key({p.width / 2 + a.x, p.width / 2 - a.y}, {p.width / 2 + b.x, p.width / 2 - b.y}));
    }
    const QList<Element> picture = elements(p);
    QCOMPARE(segments(picture, colour::red), wanted);
    // The picture holds nothing but the outline: a closed polygon has as many edges as vertices.
    QCOMPARE(std::size_t(picture.size()), v.size());
    for (const Vertex &corner : v)
        QVERIFY(std::abs(corner.x) + 1 < p.width / 2 && std::abs(corner.y) + 1 < p.width / 2);
    // An index past the catalogue's end gives an empty body.
    QVERIFY(paper::figure(int(catalogue().size()), 50).body.empty());
}

using Dots = QList<QPoint>;

void TestPaper::ownFigureVerdict_data()
{
    QTest::addColumn<Dots>("corners");
    QTest::addColumn<int>("axes");
    QTest::addColumn<bool>("centre");
    QTest::addColumn<QString>("after");
    // Each row gives the corners, the expected number of axes, whether a centre is expected, and
    // an optional step taken after examining.
    QTest::newRow("a square") << Dots{{0, 0}, {4, 0}, {4, 4}, {0, 4}} << 4 << true << "";
    QTest::newRow("a rectangle") << Dots{{-3, -1}, {3, -1}, {3, 1}, {-3, 1}} << 2 << true << "";
    QTest::newRow("a kite") << Dots{{0, 3}, {2, 0}, {0, -5}, {-2, 0}} << 1 << false << "";
    QTest::newRow("a parallelogram") << Dots{{0, 0}, {4, 0}, {5, 2}, {1, 2}} << 0 << true << "";
    QTest::newRow("lopsided") << Dots{{0, 0}, {4, 0}, {1, 3}} << 0 << false << "";
    // What しらべる found goes with the figure it was found for, and stays
    // on the own figure's sheet.
    QTest::newRow("a square opened and closed again") << Dots{{0, 0}, {4, 0}, {4, 4}, {0, 4}} << 0 << false << "reopened";
    QTest::newRow("a square, printed in 点対称") << Dots{{0, 0}, {4, 0}, {4, 4}, {0, 4}} << 0 << false << "point";
}

// The sheet of 自分の図形 after 「しらべる」 says what the panel says, and
// its box shows each axis through the figure and the centre where the
// screen has them.
void TestPaper::ownFigureVerdict()
{
    QFETCH(Dots, corners);
    QFETCH(int, axes);
    QFETCH(bool, centre);
    QFETCH(QString, after);
    Recorded r;
    r.lesson.setMode(Lesson::Mode::MyFigure);
    MyFigureActivity &own = r.lesson.myFigure();
    for (const QPoint &p : corners)
        QVERIFY(own.place({p.x(), p.y()}));
    // Placing the first corner again closes the figure before it is examined.
    QVERIFY(own.place({corners.first().x(), corners.first().y()}));
    own.examine();
    const OwnSymmetry found = own.symmetry();
    // "reopened" undoes the closing and closes the figure again; "point" leaves the own-figure
    // mode. In both cases the verdict must then be empty.
    if (after == QLatin1String("reopened")) {
        own.undo();
        QVERIFY(own.place({corners.first().x(), corners.first().y()}));
    } else if (after == QLatin1String("point")) {
        r.lesson.setMode(Lesson::Mode::Point);
    }

    const QString words = QString::fromStdString(paper::verdict(r.lesson));
    QCOMPARE(words.isEmpty(), !after.isEmpty());
    if (after.isEmpty()) {
        QCOMPARE(words, QString::fromStdString(own.sentence()));
        // The sentence names the axis count only when there is at least one axis.
        QCOMPARE(words.contains(QStringLiteral("線対称です。対称の軸は %1 本です。").arg(axes)), axes > 0);
        QCOMPARE(words.contains(QStringLiteral("点対称です。")) || words.contains(QStringLiteral("点対称でもあります。")), centre);
    }
    // After leaving the own-figure mode there is no own-figure box to inspect.
    if (after == QLatin1String("point"))
        return;

    const QList<Element> picture = elements(paper::shown(r.lesson, 180));
    QList<Element> drawnAxes;
    for (const Element &e : picture)
        if (e.name == QLatin1String("line") && e.value("stroke") == css(colour::guide) && e.a.hasAttribute("stroke-dasharray"))
            drawnAxes.append(e);
    QCOMPARE(int(drawnAxes.size()), axes);
    // Each axis found, drawn once, along it and through its point; an axis
    // a step aside or turned would not be taken for it.
    const auto along = [](const Element &e, const OwnAxis &axis, Vertex shift, double turn) {
        // The axis direction is taken as (cos, −sin) of its angle, because box y grows downward.
        const double radians = (axis.degrees + turn) * std::numbers::pi / 180;
        const raster::Point a{e.at("x1"), e.at("y1")};
        const raster::Point b{e.at("x2"), e.at("y2")};
        const raster::Point p = boxPoint({axis.through.x + shift.x, axis.through.y + shift.y});
        const double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
        // Perpendicular distance from the axis point to the drawn line: the cross product divided
        // by the line's length.
        const double across = std::abs((p.x - a.x) * dy - (p.y - a.y) * dx) / length;
        // Sine of the angle between the drawn line and the axis direction; 0 when parallel. For
        // example, a 0° axis and a horizontal line with dx = L and dy = 0 give |0 − 0|/L = 0.
        const double sine = std::abs(dx * -std::sin(radians) - dy * std::cos(radians)) / length;
        return across < 1e-2 && sine < 1e-6;
    };
    for (const OwnAxis &axis : axes > 0 ? found.axes : std::vector<OwnAxis>{}) {
        QCOMPARE(std::count_if(drawnAxes.begin(), drawnAxes.end(), [&](const Element &e) { return along(e, axis, {}, 0); }), 1);
        // A horizontal axis shifted sideways still lies on itself, and so does a vertical one
        // shifted vertically, so only one of the two shifts has to fail to match.
        QVERIFY(std::none_of(drawnAxes.begin(), drawnAxes.end(), [&](const Element &e) { return along(e, axis, {gridStep, 0}, 0); })
                || std::none_of(drawnAxes.begin(), drawnAxes.end(), [&](const Element &e) { return along(e, axis, {0, gridStep}, 0); }));
        // The same axis turned by 10° must not match any drawn line.
        QVERIFY(std::none_of(drawnAxes.begin(), drawnAxes.end(), [&](const Element &e) { return along(e, axis, {}, 10); }));
    }
    QList<Element> dots;
    for (const Element &e : picture)
        if (e.name == QLatin1String("circle") && e.value("fill") == QLatin1String("#ff0000"))
            dots.append(e);
    QCOMPARE(int(dots.size()), centre ? 1 : 0);
    if (!dots.isEmpty()) {
        // Dereferenced only when a dot is drawn, which the row table ties to a centre being found.
        const raster::Point at = boxPoint(*found.centre);
        QVERIFY(near({dots.first().at("cx"), dots.first().at("cy")}, at, 1e-3));
        // One grid step to the right must not match, so the position check is not vacuous.
        QVERIFY(!near({dots.first().at("cx"), dots.first().at("cy")}, {at.x + gridStep, at.y}, 1e-3));
    }
}

// Runs the tests without creating an application object.
QTEST_APPLESS_MAIN(TestPaper)
#include "tst_paper.moc"
