// Each corner's letter next to its own corner: nearer it than any other
// corner, within two letters' heights, and not across a line from it.
#include "catalogue.h"
#include "lessonfixture.h"
#include "letterrules.h"
#include "symmetry.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace lessonfixture;
using namespace letterrules;


class TestLetters : public QObject
{
    Q_OBJECT

private slots:
    void faultsFound_data();
    void faultsFound();
    void nextToOwnCorner_data();
    void nextToOwnCorner();
    void findCentreLetters_data();
    void findCentreLetters();
};

// The checker itself, on places that look right and are not. A notch
// opens downwards from the corner (50, 50); another corner of the figure
// lies at (58, 57). The copy has a corner drawn on ours, its side from
// there going up to the right, another corner at (45, 52), and a line
// across above the corner.
void TestLetters::faultsFound_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<QString>("expected"); // how the fault begins; "" if none

    const double c = std::cos(std::numbers::pi / 3);
    const double s = std::sin(std::numbers::pi / 3);
    QTest::newRow("in the notch") << 50.0 << 54.0 << "";
    QTest::newRow("just above the corner") << 48.5 << 46.5 << "";
    QTest::newRow("past a line that touches the corner") << 55.5 << 48.5 << "";
    QTest::newRow("beside the copy's corner drawn on it") << 50.3 << 53.8 << "";
    QTest::newRow("within reach") << 50 + (farthest - 0.01) * c << 50 - (farthest - 0.01) * s << "";
    QTest::newRow("a hair too far") << 50 + (farthest + 0.01) * c << 50 - (farthest + 0.01) * s << "too far";
    QTest::newRow("nearer another corner of its figure") << 54.5 << 54.0 << "nearer corner";
    QTest::newRow("nearer the copy's corner") << 45.5 << 51.5 << "nearer corner";
    QTest::newRow("across the copy's line") << 52.0 << 44.0 << "across";
    QTest::newRow("along a side, on it") << 49.25 << 53.0 << "across";
}

void TestLetters::faultsFound()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(QString, expected);

    const std::vector<raster::Point> own = {{45, 70}, {50, 50}, {55, 70}, {58, 57}};
    const std::vector<raster::Point> other = {{50.2, 50.3}, {45, 52}};
    const std::vector<Line> lines = {{{45, 70}, {50, 50}}, {{50, 50}, {55, 70}},
                                     {{50.2, 50.3}, {60, 40}}, {{46, 45}, {52, 45.45}}};
    const QString found = fault({x, y}, own, 1, other, lines);
    if (expected.isEmpty())
        QVERIFY2(found.isEmpty(), qPrintable(found));
    else
        QVERIFY2(found.startsWith(expected), qPrintable(found.isEmpty() ? QStringLiteral("none found") : found));
}

void TestLetters::nextToOwnCorner_data()
{
    QTest::addColumn<int>("figure");
    QTest::addColumn<bool>("line");
    QTest::addColumn<int>("angle"); // degrees, or the axis's stops in line mode
    QTest::addColumn<double>("axis"); // the axis's degrees there
    QTest::addColumn<int>("right"); // the centre, in figure units
    QTest::addColumn<int>("up");

    for (int f = 0; f < int(catalogue().size()); ++f) {
        const QByteArray n = name(f).toUtf8();
        for (int angle = 0; angle <= 360; angle += 6)
            QTest::addRow("%s %d°", n.constData(), angle) << f << false << angle << 0.0 << 0 << 0;
        for (int angle : {0, 90, 180, 246})
            QTest::addRow("%s %d° about (7, -3)", n.constData(), angle) << f << false << angle << 0.0 << 7 << -3;
        for (int angle : {0, 180})
            QTest::addRow("%s %d° about a corner", n.constData(), angle)
                << f << false << angle << 0.0 << int(std::lround(catalogue()[std::size_t(f)].vertices[0].x))
                << int(std::lround(catalogue()[std::size_t(f)].vertices[0].y));
        // Every stop the axis turns to: the steps and the figure's own axes
        // between them.
        const std::vector<double> stops = axisStops(symmetryOf(catalogue()[std::size_t(f)].vertices));
        for (std::size_t k = 0; k < stops.size(); ++k)
            QTest::addRow("%s axis %g°", n.constData(), stops[k]) << f << true << int(k) << stops[k] << 0 << 0;
        for (double degrees : {0.0, 45.0, 90.0, 142.5}) {
            const int k = int(std::find(stops.begin(), stops.end(), degrees) - stops.begin());
            QTest::addRow("%s axis %g° about (7, -3)", n.constData(), degrees) << f << true << k << degrees << 7 << -3;
        }
    }
}

void TestLetters::nextToOwnCorner()
{
    QFETCH(int, figure);
    QFETCH(bool, line);
    QFETCH(int, angle);
    QFETCH(double, axis);
    QFETCH(int, right);
    QFETCH(int, up);

    Recorded r;
    r.lesson.chooseFigure(figure);
    if (line) {
        r.lesson.setMode(Lesson::Mode::Line);
        r.lesson.line().placePoint(right, up);
    } else {
        r.lesson.point().placePoint(right, up);
    }
    QCOMPARE(r.lesson.scene().centre(), (Vertex{double(right), double(up)}));
    if (line) {
        foldOver(r.lesson, angle);
        QCOMPARE(r.lesson.line().axisDegrees(), axis);
    } else {
        turnTo(r.lesson, angle);
    }
    r.lesson.setCorrespondence(true);

    // A round figure's letters name its eight points, which pair off about
    // the axis.
    const auto &labels = r.lesson.labels();
    const Vertex c = r.lesson.scene().centre();
    std::vector<raster::Point> figureCorners;
    std::vector<raster::Point> copyCorners;
    for (const Vertex &v : r.lesson.scene().namedPoints(line ? axis + 90 : 90)) {
        figureCorners.push_back(boxPoint(v));
        copyCorners.push_back(boxPoint(line ? reflectedIn(v, c, axis) : turnedAbout(v, c, angle)));
    }
    std::vector<Line> lines;
    for (const auto &d : r.box.lines)
        lines.push_back({d.a, d.b});

    const std::size_t n = figureCorners.size();
    QCOMPARE(labels.size(), 2 * n);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const bool black = i >= n;
        const auto &own = black ? copyCorners : figureCorners;
        const auto &other = black ? figureCorners : copyCorners;
        const QString found = fault(labels[i].at, own, i % n, other, lines);
        QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("%1 %2 at %3, %4 (corner %5, %6): %7")
                                                 .arg(black ? "black" : "red")
                                                 .arg(QString::fromStdString(labels[i].text))
                                                 .arg(labels[i].at.x).arg(labels[i].at.y)
                                                 .arg(own[i % n].x).arg(own[i % n].y)
                                                 .arg(found)));
    }
}

void TestLetters::findCentreLetters_data()
{
    QTest::addColumn<int>("figure");
    for (int f = 0; f < int(catalogue().size()); ++f)
        QTest::newRow(qPrintable(name(f))) << f;
}

// Where a pupil names the corners by their letters, each letter is plainly
// its own corner's: next to it, and not between it and another corner it
// faces across a gap, where the two letters could be read the other way
// round (the ends of S's notches).
void TestLetters::findCentreLetters()
{
    QFETCH(int, figure);

    Recorded r;
    r.lesson.setMode(Lesson::Mode::FindCentre);
    r.lesson.chooseFigure(figure);
    const auto &points = r.lesson.findCentre().points();
    std::vector<raster::Point> corners;
    for (const Vertex &v : points)
        corners.push_back(boxPoint(v));
    std::vector<Line> lines;
    for (const auto &d : r.box.lines)
        lines.push_back({d.a, d.b});
    const auto &labels = r.lesson.labels();
    QCOMPARE(labels.size(), corners.size());
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const raster::Point at = labels[i].at;
        const QString where = QStringLiteral("%1 at %2, %3").arg(QString::fromStdString(labels[i].text)).arg(at.x).arg(at.y);
        const QString found = fault(at, corners, i, {}, lines);
        QVERIFY2(found.isEmpty(), qPrintable(where + ": " + found));
        // Two corners facing each other across a gap, no side between
        // them: two letters each towards the other's corner, with no line
        // between them, stand side by side between the two.
        const std::size_t n = corners.size();
        for (std::size_t j = 0; j < n; ++j) {
            const double apart = distance(corners[j], corners[i]);
            if (j == i || j == (i + 1) % n || i == (j + 1) % n || apart > 2 * farthest)
                continue;
            const auto towards = [&](std::size_t from, std::size_t to) {
                const raster::Point l = labels[from].at;
                return ((l.x - corners[from].x) * (corners[to].x - corners[from].x)
                        + (l.y - corners[from].y) * (corners[to].y - corners[from].y)) / apart;
            };
            const bool parted = std::any_of(lines.begin(), lines.end(), [&](const Line &l) {
                return distance(l.first, l.second) > 1e-9 && meets(at, labels[j].at, l.first, l.second) >= 0;
            });
            QVERIFY2(towards(i, j) <= 1e-3 || towards(j, i) <= 1e-3 || parted,
                     qPrintable(where + QStringLiteral(": %1 towards corner %2, %3 away, its letter %4 back")
                                            .arg(towards(i, j)).arg(j).arg(apart).arg(towards(j, i))));
        }
    }
}

QTEST_APPLESS_MAIN(TestLetters)
#include "tst_letters.moc"
