#include "catalogue.h"
#include "kaiten.h"
#include "labelplacer.h"
#include "lessonfixture.h"
#include "letterrules.h"
#include "preset.h"
#include "symmetry.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

using namespace lessonfixture;

Q_DECLARE_METATYPE(Vertex)

namespace {

// How much room a letter at `p` has from the lines drawn, the centre dot
// and the other letters, beyond its own disc: negative where it is on one.
double room(const Recorded &r, const std::vector<Lesson::Label> &labels, std::size_t i, raster::Point p)
{
    const double unitsPerPixel = PixelCanvas::twipsPerPixel / PixelCanvas::twipsPerUnitX;
    double least = std::numeric_limits<double>::infinity();
    for (const auto &line : r.box.lines)
        least = std::min(least, raster::distanceToSegment(p, line.a, line.b) - line.width / 2.0 * unitsPerPixel
                                    - Lesson::labelRadius);
    // A disc of 2 units, ringed with the window's pen.
    const raster::Point dot = boxPoint(r.lesson.scene().centre());
    least = std::min(least, std::hypot(p.x - dot.x, p.y - dot.y) - 2 - 1.5 * unitsPerPixel - Lesson::labelRadius);
    for (std::size_t j = 0; j < labels.size(); ++j)
        if (j != i)
            least = std::min(least, std::hypot(p.x - labels[j].at.x, p.y - labels[j].at.y) - 2 * Lesson::labelRadius);
    return least;
}

// A place the letter labels[i] could have had, where the others are: next
// to its corner, in the box, outside its figure if asked, and clear by
// more than the placer's margin, so that its coarser search finds it too.
std::optional<raster::Point> freePlace(const Recorded &r, const std::vector<Lesson::Label> &labels, std::size_t i,
                                       const std::vector<raster::Point> &own, const std::vector<raster::Point> &other,
                                       bool outside)
{
    constexpr double roomy = 0.4 + 0.5;
    const std::size_t k = i % own.size();
    std::vector<letterrules::Line> lines;
    for (const auto &d : r.box.lines)
        lines.push_back({d.a, d.b});
    for (double d = 0.1; d <= letterrules::farthest; d += 0.1) {
        for (int degree = 0; degree < 360; ++degree) {
            const double a = degree * M_PI / 180;
            const raster::Point p{own[k].x + d * std::cos(a), own[k].y + d * std::sin(a)};
            if (p.x < Lesson::labelRadius || p.x > Lesson::areaWidth - Lesson::labelRadius
                || p.y < Lesson::labelRadius || p.y > Lesson::areaHeight - Lesson::labelRadius)
                continue;
            if ((outside && LabelPlacer::inside(own, p)) || room(r, labels, i, p) < roomy)
                continue;
            // Plainly nearer its own corner, as the placer keeps it.
            const auto plainly = [&](const std::vector<raster::Point> &corners) {
                return std::all_of(corners.begin(), corners.end(), [&](raster::Point q) {
                    return near(q, own[k], letterrules::penWidth) || !near(p, q, d + 1);
                });
            };
            if (plainly(own) && plainly(other) && letterrules::fault(p, own, k, other, lines).isEmpty())
                return p;
        }
    }
    return std::nullopt;
}

} // namespace

// The lesson's shell and the scene its activities share: the window's
// pixels, the letters, the joins, the options, the words.
class TestLesson : public QObject
{
    Q_OBJECT

private slots:
    void sameAsTheWindow_data();
    void sameAsTheWindow();
    void redShowsWhereNotSymmetric_data();
    void redShowsWhereNotSymmetric();
    void labelsOutsideAndOffLines_data();
    void labelsOutsideAndOffLines();
    void roomLeftIsFound();
    void joinsAndTicks_data();
    void joinsAndTicks();
    void dashedCopy();
    void words();
    void keysTakeHoldFirst_data();
    void keysTakeHoldFirst();
    void eachModeItsOwnPoint();
    void movedPointsGoHome_data();
    void movedPointsGoHome();
};

// The figure in point mode turned by `angle` degrees, or in line mode with
// the axis `angle` steps round, with 対応する点 on.
static void showWithCorrespondence(Lesson &lesson, int figure, int mode, int angle)
{
    lesson.chooseFigure(figure);
    if (mode == 1) {
        foldOver(lesson, angle);
    } else {
        turnTo(lesson, angle);
    }
    lesson.setCorrespondence(true);
}

// The joins go through the centre (or are halved by the axis at right
// angles); each half carries the same number of ticks across it, at its
// middle, and each pair has its own number.
// The right angle where a join crosses the axis, as the textbook marks it:
// a stroke from the join along the axis and one from there to the axis,
// as long as each other. The strokes it took.
static int rightAngleAt(const std::vector<RecordingBox::Drawn> &strokes, const RecordingBox::Drawn &join,
                        raster::Point foot, double axis)
{
    const raster::Point along{std::cos(axis), -std::sin(axis)};
    const auto onJoin = [&](raster::Point p) { return raster::distanceToSegment(p, join.a, join.b) < 1e-3; };
    const auto onAxis = [&](raster::Point p) {
        return std::abs((p.x - foot.x) * along.y - (p.y - foot.y) * along.x) < 1e-3;
    };
    int found = 0;
    for (const auto &first : strokes) {
        const raster::Point start = onJoin(first.a) ? first.a : first.b;
        const raster::Point corner = onJoin(first.a) ? first.b : first.a;
        if (!onJoin(start) || onJoin(corner))
            continue;
        const double side = std::hypot(start.x - foot.x, start.y - foot.y);
        // Along the axis from the join.
        if (std::abs((corner.x - start.x) * along.y - (corner.y - start.y) * along.x) > 1e-3
            || std::abs(std::hypot(corner.x - start.x, corner.y - start.y) - side) > 1e-3)
            continue;
        for (const auto &second : strokes) {
            const bool fromCorner = near(second.a, corner, 1e-3) || near(second.b, corner, 1e-3);
            const raster::Point end = near(second.a, corner, 1e-3) ? second.b : second.a;
            if (fromCorner && &second != &first && onAxis(end) && near(end, foot, side + 1e-3))
                found = 2;
        }
    }
    return found;
}

// The window's pixels, with the presets the window has: the same picture
// at every scale and angle, also after the centre went away and came back.
void TestLesson::sameAsTheWindow_data()
{
    QTest::addColumn<int>("figure");
    QTest::addColumn<int>("angle");
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("centreMovedBack");

    for (int figure = 0; figure < 5; ++figure)
        for (int angle : {0, 6, 90, 180, -180})
            for (double scale : scales)
                QTest::addRow("%s %d° x%g", qPrintable(name(figure)), angle, scale)
                    << figure << angle << scale << false;
    QTest::newRow("start figure at 996 x1.25") << 0 << 996 << 1.25 << false;
    QTest::newRow("hexagon at 180 x1.5, centre moved and back") << 4 << 180 << 1.5 << true;
}

void TestLesson::sameAsTheWindow()
{
    QFETCH(int, figure);
    QFETCH(int, angle);
    QFETCH(double, scale);
    QFETCH(bool, centreMovedBack);

    PixelCanvas window(PixelCanvas::Format::Xrgb32);
    window.setGeometry(400, 259, scale);
    window.setDrawWidth(3);
    TextCaption label;
    FigureState s;
    loadPreset(s, *catalogue()[std::size_t(figure)].preset);
    s.angle = std::int16_t(angle);
    kaiten(s, window, label);

    Pixels lesson(scale);
    lesson.lesson->click(3 + figure);
    if (centreMovedBack)
        lesson.lesson->point().placePoint(7, 3);
    turnTo(*lesson.lesson, angle);
    if (centreMovedBack)
        lesson.lesson->point().putPointBack();

    QCOMPARE(lesson.caption.text, label.text);
    QCOMPARE(lesson.canvas.width(), window.width());
    QCOMPARE(lesson.canvas.height(), window.height());
    const std::size_t n = std::size_t(window.width()) * std::size_t(window.height());
    QVERIFY(std::equal(window.pixels(), window.pixels() + n, lesson.canvas.pixels()));
}

void TestLesson::redShowsWhereNotSymmetric_data()
{
    QTest::addColumn<int>("figure");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("angle"); // or axis steps

    for (int figure = 0; figure < int(catalogue().size()); ++figure) {
        const SymmetryAnswers answers = symmetryOf(catalogue()[std::size_t(figure)].vertices);
        // A circle falls on itself turned any way and folded on any axis.
        if (answers.countless)
            continue;
        QTest::addRow("%s 6°", qPrintable(name(figure))) << figure << 0 << 6;
        if (!answers.point)
            QTest::addRow("%s 180°", qPrintable(name(figure))) << figure << 0 << 180;
        const int axis = answers.axisDegrees.empty() ? 0 : axisSteps(figure, answers.axisDegrees.front());
        QTest::addRow("%s beside an axis", qPrintable(name(figure))) << figure << 1 << axis + 1;
    }
}

void TestLesson::redShowsWhereNotSymmetric()
{
    QFETCH(int, figure);
    QFETCH(int, mode);
    QFETCH(int, angle);

    for (double scale : {1.0, 2.0}) {
        Pixels p(scale);
        p.lesson->chooseFigure(figure);
        if (mode == 0) {
            turnTo(*p.lesson, angle);
        } else {
            foldOver(*p.lesson, angle);
        }
        QVERIFY(!p.lesson->copyLiesOnFigure());
        QVERIFY2(p.redOutsideDot() > 20, qPrintable(QString::number(p.redOutsideDot())));
    }
}

void TestLesson::labelsOutsideAndOffLines_data()
{
    QTest::addColumn<int>("figure");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("angle"); // degrees, or the axis's stops in line mode

    for (int figure = 0; figure < int(catalogue().size()); ++figure) {
        for (int angle : {0, 90, 180})
            QTest::addRow("%s %d°", qPrintable(name(figure)), angle) << figure << 0 << angle;
        const SymmetryAnswers answers = symmetryOf(catalogue()[std::size_t(figure)].vertices);
        if (!answers.axisDegrees.empty())
            QTest::addRow("%s on its axis", qPrintable(name(figure)))
                << figure << 1 << axisSteps(figure, answers.axisDegrees.front());
        QTest::addRow("%s axis 10 stops", qPrintable(name(figure))) << figure << 1 << 10;
    }
    // Round the letters' notches and bars, where the letters placed last
    // have least room and could take the room of those placed before.
    const auto figureNamed = [](std::string_view n) {
        return int(std::find_if(catalogue().begin(), catalogue().end(), [&](const auto &f) { return f.name == n; })
                   - catalogue().begin());
    };
    for (const auto &[n, angle] : {std::pair{"A", 60}, {"A", 300}, {"M", 270}, {"S", 84}, {"S", 96}})
        QTest::addRow("%s %d°", n, angle) << figureNamed(n) << 0 << angle;
    for (const auto &[n, degrees] : {std::pair{"A", 61.5}, {"A", 120.0}, {"E", 67.5}, {"X", 61.5}})
        QTest::addRow("%s axis %g°", n, degrees) << figureNamed(n) << 1 << axisSteps(figureNamed(n), degrees);
}

void TestLesson::labelsOutsideAndOffLines()
{
    QFETCH(int, figure);
    QFETCH(int, mode);
    QFETCH(int, angle);

    Recorded r;
    showWithCorrespondence(r.lesson, figure, mode, angle);

    // A circle's letters name its eight points, which pair off about the
    // axis.
    const std::vector<Vertex> corners = r.lesson.scene().namedPoints(mode == 1 ? r.lesson.line().axisDegrees() + 90 : 90);
    std::vector<Vertex> copy;
    for (const Vertex &v : corners)
        copy.push_back(mode == 1 ? reflectedIn(v, {0, 0}, r.lesson.line().axisDegrees())
                                 : turnedAbout(v, {0, 0}, angle));
    const auto figurePolygon = boxPolygon(corners);
    const auto copyPolygon = boxPolygon(copy);

    const auto &labels = r.lesson.labels();
    QCOMPARE(labels.size(), 2 * corners.size());
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const Lesson::Label &l = labels[i];
        const std::size_t k = i % corners.size();
        QCOMPARE(l.black, i >= corners.size());
        QCOMPARE(labels[k].text, l.text);
        const auto &own = l.black ? copyPolygon : figurePolygon;
        const auto &other = l.black ? figurePolygon : copyPolygon;
        const QString where = QStringLiteral("%1 %2 at %3, %4").arg(QString::fromStdString(l.text)).arg(l.black).arg(l.at.x).arg(l.at.y);
        QVERIFY2(near(l.at, own[k], letterrules::farthest), qPrintable(where + " far from its corner"));
        QVERIFY(l.at.x >= Lesson::labelRadius && l.at.x <= Lesson::areaWidth - Lesson::labelRadius);
        QVERIFY(l.at.y >= Lesson::labelRadius && l.at.y <= Lesson::areaHeight - Lesson::labelRadius);
        // Inside its figure, or on a line or a letter, only where no clear
        // place was left outside it.
        const bool crowded = room(r, labels, i, l.at) < 0;
        if (!crowded && !LabelPlacer::inside(own, l.at))
            continue;
        const auto free = freePlace(r, labels, i, own, other, !crowded);
        QVERIFY2(!free, qPrintable(where + (crowded ? " crowded" : " inside") + QStringLiteral(", with room at %1, %2")
                                                .arg(free ? free->x : 0).arg(free ? free->y : 0)));
    }

    r.lesson.setCorrespondence(false);
    QVERIFY(r.lesson.labels().empty());
}

// The check above on letters moved to places that look next to their
// corner, though a clear place outside was left.
void TestLesson::roomLeftIsFound()
{
    Recorded r;
    showWithCorrespondence(r.lesson, 2, 0, 90);
    const auto &corners = catalogue()[2].vertices;
    std::vector<Vertex> turned;
    for (const Vertex &v : corners)
        turned.push_back(turnedAbout(v, {0, 0}, 90));
    const auto square = boxPolygon(corners);
    const auto copy = boxPolygon(turned);
    auto labels = r.lesson.labels();
    QVERIFY(!LabelPlacer::inside(square, labels[0].at));
    QVERIFY(room(r, labels, 0, labels[0].at) >= 0);

    // Just inside its corner, clear of the lines.
    labels[0].at = {square[0].x + 3, square[0].y + 3};
    QVERIFY(LabelPlacer::inside(square, labels[0].at));
    QVERIFY(room(r, labels, 0, labels[0].at) >= 0);
    QVERIFY(freePlace(r, labels, 0, square, copy, true));
    // Outside, but on the side.
    labels[0].at = {square[0].x - 1, square[0].y + 3};
    QVERIFY(room(r, labels, 0, labels[0].at) < 0);
    QVERIFY(freePlace(r, labels, 0, square, copy, false));
    // On the black letter at the same corner, the copy's turned from the
    // fourth.
    const raster::Point black = labels[corners.size() + 3].at;
    QVERIFY(near(black, square[0], letterrules::farthest));
    labels[0].at = {black.x + 1, black.y};
    QVERIFY(room(r, labels, 0, labels[0].at) < 0);
    QVERIFY(freePlace(r, labels, 0, square, copy, false));
    // On the centre dot, far from every line.
    labels[0].at = boxPoint({1, 1});
    QVERIFY(room(r, labels, 0, labels[0].at) < 0);
}

void TestLesson::joinsAndTicks_data()
{
    QTest::addColumn<int>("figure");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("angle"); // degrees, or axis steps
    QTest::addColumn<int>("joins");

    const auto figureNamed = [](std::string_view n) {
        return int(std::find_if(catalogue().begin(), catalogue().end(), [&](const auto &f) { return f.name == n; })
                   - catalogue().begin());
    };
    QTest::newRow("start figure at 180") << 0 << 0 << 180 << 3;
    QTest::newRow("triangle at 180: no vertex on a vertex") << 1 << 0 << 180 << 3;
    QTest::newRow("H at -180") << 13 << 0 << -180 << 6;
    QTest::newRow("S at 180: five lengths") << figureNamed("S") << 0 << 180 << 6;
    QTest::newRow("start figure at 540") << 0 << 0 << 540 << 3;
    QTest::newRow("none at 360") << 0 << 0 << 360 << 0;
    QTest::newRow("none at 90") << 2 << 0 << 90 << 0;
    QTest::newRow("circle at 180: four of its points") << figureNamed("円") << 0 << 180 << 4;
    QTest::newRow("square, horizontal axis") << 2 << 1 << 0 << 2;
    QTest::newRow("square, diagonal axis") << 2 << 1 << 30 << 1;
    QTest::newRow("hexagon, upright axis: two corners on it") << 4 << 1 << 60 << 2;
    QTest::newRow("none off an axis") << 2 << 1 << 5 << 0;
    QTest::newRow("none one step off an axis") << 2 << 1 << 29 << 0;
    QTest::newRow("pentagon, upright axis: its top on it") << 3 << 1 << 60 << 2;
    QTest::newRow("E, level axis: joins on one line") << figureNamed("E") << 1 << 0 << 6;
    QTest::newRow("A, upright axis: its feet on one line") << figureNamed("A") << 1 << 60 << 4;
    QTest::newRow("正九角形, axis at 10°: four lengths") << figureNamed("正九角形") << 1
                                                      << axisSteps(figureNamed("正九角形"), 10) << 4;
    QTest::newRow("circle, level axis: three of its points") << figureNamed("円") << 1 << 0 << 3;
    QTest::newRow("circle, axis at 1.5°") << figureNamed("円") << 1 << 1 << 3;
}

// The joins go through the centre (or are halved by the axis at right
// angles); each half carries the same number of ticks across it, on the
// half, and halves of one length the same number, of different lengths a
// different one. A join around a shorter one on its line has neither
// ticks nor a right angle of its own.
void TestLesson::joinsAndTicks()
{
    QFETCH(int, figure);
    QFETCH(int, mode);
    QFETCH(int, angle);
    QFETCH(int, joins);

    Recorded r;
    showWithCorrespondence(r.lesson, figure, mode, angle);

    std::vector<RecordingBox::Drawn> joinLines;
    std::vector<RecordingBox::Drawn> tickLines;
    for (const auto &d : r.box.with(colour::guide, LessonScene::markWidth)) {
        if (d.dashed)
            continue; // the axis
        (std::hypot(d.b.x - d.a.x, d.b.y - d.a.y) > 5 ? joinLines : tickLines).push_back(d);
    }
    QCOMPARE(int(joinLines.size()), joins);

    const raster::Point centre = boxPoint({0, 0});
    const double axis = r.lesson.line().axisDegrees() * M_PI / 180;
    const auto length = [](const RecordingBox::Drawn &j) { return std::hypot(j.b.x - j.a.x, j.b.y - j.a.y); };
    const auto around = [&](const RecordingBox::Drawn &j) {
        return std::any_of(joinLines.begin(), joinLines.end(), [&](const RecordingBox::Drawn &k) {
            return length(k) < length(j) - 0.1 && raster::distanceToSegment(k.a, j.a, j.b) < 1e-3
                   && raster::distanceToSegment(k.b, j.a, j.b) < 1e-3;
        });
    };
    // A tick is the shortest join's it lies on.
    const auto across = [&](const RecordingBox::Drawn &t, const RecordingBox::Drawn &j) {
        const raster::Point m{(t.a.x + t.b.x) / 2, (t.a.y + t.b.y) / 2};
        return raster::distanceToSegment(m, j.a, j.b) < 1e-3
               && std::abs((t.b.x - t.a.x) * (j.b.x - j.a.x) + (t.b.y - t.a.y) * (j.b.y - j.a.y)) < 1e-3 * length(j);
    };
    const auto owner = [&](const RecordingBox::Drawn &t) {
        const RecordingBox::Drawn *best = nullptr;
        for (const auto &j : joinLines)
            if (across(t, j) && (!best || length(j) < length(*best)))
                best = &j;
        return best;
    };
    std::vector<std::pair<double, int>> ticked;
    int ticksSeen = 0;
    for (const auto &j : joinLines) {
        const double dx = j.b.x - j.a.x;
        const double dy = j.b.y - j.a.y;
        raster::Point middle{(j.a.x + j.b.x) / 2, (j.a.y + j.b.y) / 2};
        if (mode == 0) {
            QVERIFY(raster::distanceToSegment(centre, j.a, j.b) < 1e-3);
            middle = centre;
        } else {
            // Across the axis at right angles, its middle on the axis.
            QVERIFY(std::abs(dx * std::cos(axis) - dy * std::sin(axis)) < 1e-3 * length(j));
            QVERIFY(std::abs((middle.x - centre.x) * std::sin(axis) + (middle.y - centre.y) * std::cos(axis)) < 1e-3);
        }
        int half[2] = {0, 0};
        for (const auto &t : tickLines) {
            if (owner(t) != &j)
                continue;
            const raster::Point m{(t.a.x + t.b.x) / 2, (t.a.y + t.b.y) / 2};
            ++half[raster::distanceToSegment(m, j.a, middle) < 1e-3 ? 0 : 1];
            ++ticksSeen;
        }
        QCOMPARE(half[0], half[1]);
        if (around(j))
            QCOMPARE(half[0], 0);
        if (half[0] > 0)
            ticked.push_back({std::hypot(j.a.x - middle.x, j.a.y - middle.y), half[0]});
        // One right angle where joins on one line cross the axis.
        if (mode == 1 && !around(j)) {
            QCOMPARE(rightAngleAt(tickLines, j, middle, axis), 2);
            ticksSeen += 2;
        }
    }
    QCOMPARE(ticksSeen, int(tickLines.size()));
    for (const auto &[a, ticksA] : ticked)
        for (const auto &[b, ticksB] : ticked)
            QVERIFY2((ticksA == ticksB) == (std::abs(a - b) < outlineTolerance),
                     qPrintable(QString("halves %1 and %2 with %3 and %4 ticks").arg(a).arg(b).arg(ticksA).arg(ticksB)));
}

// Dashes leave the solid drawing as it was, and let the red show between
// them.
void TestLesson::dashedCopy()
{
    for (double scale : {1.0, 1.5, 3.0}) {
        Pixels solid(scale);
        Pixels dashed(scale);
        dashed.lesson->setDashed(true);
        QVERIFY(dashed.redOutsideDot() > 30);
        dashed.lesson->setDashed(false);
        const std::size_t n = std::size_t(solid.canvas.width()) * std::size_t(solid.canvas.height());
        QVERIFY(std::equal(solid.canvas.pixels(), solid.canvas.pixels() + n, dashed.canvas.pixels()));
    }
    // A dashed line begins and ends with a dash.
    PixelCanvas canvas(PixelCanvas::Format::Xrgb32);
    canvas.setGeometry(400, 259, 1);
    canvas.setDrawWidth(3);
    canvas.setDashes(3, 2);
    canvas.Line(10, 40, 110, 40);
    const CanvasMapping map(1);
    const auto at = [&](double x, double y) {
        const raster::Point p = map.toCanvas(x, y);
        return canvas.pixels()[std::size_t(p.y) * canvas.width() + std::size_t(p.x)];
    };
    QCOMPARE(at(10.2, 40), 0xFF000000u);
    QCOMPARE(at(109.8, 40), 0xFF000000u);
    int gaps = 0;
    for (double x = 10; x < 110; x += 0.25)
        gaps += at(x, 40) != 0xFF000000u;
    QVERIFY(gaps > 20);
}

void TestLesson::words()
{
    Recorded r;
    turnTo(r.lesson, 180);
    QCOMPARE(r.lesson.caption(), std::string("180°"));
    QCOMPARE(r.lesson.spokenAngle(), std::string("180度"));
    QVERIFY(r.lesson.announcement().find("ぴったり重なっています") != std::string::npos);
    const std::string description = r.lesson.description();
    QVERIFY(description.find("はじめの図形") == 0);
    QVERIFY(description.find("°") == std::string::npos);

    // Said once: a play's steps in between say nothing, its end says where.
    r.lesson.click(3);
    QVERIFY(r.lesson.point().toggleHalfTurn());
    r.lesson.point().playStep();
    QCOMPARE(r.lesson.announcement(), std::string());
    while (r.lesson.point().playStep()) {
    }
    QVERIFY(r.lesson.announcement().find("180度") == 0);

    r.lesson.setMode(Lesson::Mode::Line);
    r.lesson.line().turnAxis(30);
    QCOMPARE(r.lesson.spokenAngle(), std::string("軸 45度"));
    r.lesson.setMode(Lesson::Mode::Construction);
    r.lesson.construction().setTask(0);
    QCOMPARE(r.lesson.caption(), std::string("問 1"));
    QCOMPARE(r.lesson.spokenAngle(), std::string("問題 1"));
    QVERIFY(r.lesson.description().find("°") == std::string::npos);
}

void TestLesson::keysTakeHoldFirst_data()
{
    QTest::addColumn<int>("mode");
    // → ← ↑ ↓ on the box, S Space or Enter, E Escape, B the focus leaving.
    QTest::addColumn<QString>("keys");
    QTest::addColumn<Vertex>("point");
    QTest::addColumn<bool>("held");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("said");

    const QString howPoint = "中心を動かすときは、スペースキーでつかみます";
    const QString howLine = "軸を動かすときは、スペースキーでつかみます";
    const QString heldPoint = "中心をつかみました。矢印キーで動かせます。スペースキーかエンターキーで、はなします。";
    const QString heldLine = "軸をつかみました。矢印キーで動かせます。スペースキーかエンターキーで、はなします。";
    struct Row
    {
        const char *name;
        int mode;
        const char *keys;
        Vertex point;
        bool held;
        const char *caption;
        QString said;
    };
    const Row rows[] = {
        {"point: → turns as ↓●↑", 0, "→", {0, 0}, false, "6°", "6度"},
        {"point: ← turns as ↑●↓", 0, "←←", {0, 0}, false, "-12°", "-12度"},
        {"point: ↑ says how to hold", 0, "↑", {0, 0}, false, "0°", howPoint},
        {"point: held", 0, "S", {0, 0}, true, "0°", heldPoint},
        {"point: held, moved", 0, "S→→↑", {2, 1}, true, "0°", "中心 右に 2、上に 1"},
        {"point: let go with Space", 0, "S→S", {1, 0}, false, "0°", "中心をはなしました"},
        {"point: let go with Escape", 0, "S↓E", {0, -1}, false, "0°", "中心をはなしました"},
        {"point: let go by leaving", 0, "S↓B", {0, -1}, false, "0°", "中心をはなしました"},
        {"point: let go, → turns again", 0, "S←E→", {-1, 0}, false, "6°", "6度"},
        {"point: Escape holding nothing", 0, "E", {0, 0}, false, "0°", ""},
        {"line: → turns the axis", 1, "→", {0, 0}, false, "軸 1.5°", "軸 1.5度"},
        {"line: ← turns it back", 1, "→←←", {0, 0}, false, "軸 178.5°", "軸 178.5度"},
        {"line: ↓ says how to hold", 1, "↓", {0, 0}, false, "軸 0°", howLine},
        {"line: held", 1, "S", {0, 0}, true, "軸 0°", heldLine},
        {"line: held, moved", 1, "S←↓↓", {-1, -2}, true, "軸 0°", "軸 左に 1、下に 2"},
        {"line: let go with Enter", 1, "S→S", {1, 0}, false, "軸 0°", "軸をはなしました"},
        {"line: let go by leaving", 1, "S→B→", {1, 0}, false, "軸 1.5°", "軸 1.5度"},
    };
    for (const Row &r : rows)
        QTest::newRow(r.name) << r.mode << QString::fromUtf8(r.keys) << r.point << r.held
                              << QString::fromUtf8(r.caption) << r.said;
}

// The arrows move the centre, or the point the axis goes through, only once
// Space or Enter has taken hold of it, said; otherwise → and ← turn as the
// presenter's keys do, and ↑ and ↓ say how to take hold.
void TestLesson::keysTakeHoldFirst()
{
    QFETCH(int, mode);
    QFETCH(QString, keys);
    QFETCH(Vertex, point);
    QFETCH(bool, held);
    QFETCH(QString, caption);
    QFETCH(QString, said);

    Recorded r;
    r.lesson.setMode(mode == 0 ? Lesson::Mode::Point : Lesson::Mode::Line);
    r.lesson.setFocused(true);
    for (const QChar key : keys) {
        if (key == QChar(u'→'))
            r.lesson.arrow(1, 0);
        else if (key == QChar(u'←'))
            r.lesson.arrow(-1, 0);
        else if (key == QChar(u'↑'))
            r.lesson.arrow(0, -1);
        else if (key == QChar(u'↓'))
            r.lesson.arrow(0, 1);
        else if (key == u'S')
            r.lesson.select();
        else if (key == u'E')
            r.lesson.letGo();
        else if (key == u'B')
            r.lesson.setFocused(false);
    }
    QCOMPARE(r.lesson.scene().centre(), point);
    const MovablePoint &moved = mode == 0 ? r.lesson.point().movedPoint() : r.lesson.line().movedPoint();
    QCOMPARE(moved.held(), held);
    QCOMPARE(QString::fromStdString(r.caption.text), caption);
    QCOMPARE(QString::fromStdString(r.lesson.announcement()), said);
    // Held, a ring round the dot shows it.
    const auto guide = r.box.with(colour::guide, LessonScene::penWidth);
    QCOMPARE(ringAt(guide, boxPoint(point), 4), held);
}

// What is moved in one mode shows in no other: each mode turns or folds
// about its own point, says where it is, and keeps it while another is
// shown.
void TestLesson::eachModeItsOwnPoint()
{
    Recorded r;
    r.lesson.point().placePoint(9, -5);
    QCOMPARE(r.lesson.scene().centre(), (Vertex{9, -5}));
    QVERIFY(r.lesson.description().find("中心を、もとの位置から右に 9、下に 5 動かしています。")
            != std::string::npos);
    r.lesson.setMode(Lesson::Mode::Line);
    QCOMPARE(r.lesson.scene().centre(), (Vertex{0, 0}));
    QVERIFY(r.lesson.description().find("動かしています") == std::string::npos);
    r.lesson.line().placePoint(-3, 4);
    QCOMPARE(r.lesson.scene().centre(), (Vertex{-3, 4}));
    QVERIFY(r.lesson.description().find("軸を、もとの位置から左に 3、上に 4 動かしています。") != std::string::npos);
    r.lesson.setMode(Lesson::Mode::Construction);
    QCOMPARE(r.lesson.scene().centre(), (Vertex{0, 0}));
    r.lesson.setMode(Lesson::Mode::Point);
    QCOMPARE(r.lesson.scene().centre(), (Vertex{9, -5}));
    r.lesson.setMode(Lesson::Mode::Line);
    QCOMPARE(r.lesson.scene().centre(), (Vertex{-3, 4}));
    r.lesson.line().putPointBack();
    QCOMPARE(r.lesson.scene().centre(), (Vertex{0, 0}));
    QCOMPARE(r.lesson.announcement(), std::string("軸をもとの位置にもどしました"));
    QCOMPARE(r.lesson.point().movedPoint().at(), (Vertex{9, -5}));
}

void TestLesson::movedPointsGoHome_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("action");
    QTest::addColumn<bool>("bothHome");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("said");

    // 0 Home, 3 to 7 the window's buttons, 100 + n the chooser's figure n.
    // Home puts home the mode shown's point, with its angle or axis; a
    // figure, ？ among them, both, the axis kept at its angle.
    QTest::newRow("point, Home") << 0 << 0 << false << "0°"
                                 << "0度 写しは元の図形にぴったり重なっています 中心をもとの位置にもどしました";
    QTest::newRow("point, ？") << 0 << 3 << true << "0°" << "はじめの図形を表示しました 0度";
    QTest::newRow("point, a figure") << 0 << 5 << true << "0°" << "正方形を表示しました 0度";
    QTest::newRow("line, Home") << 1 << 0 << false << "軸 0°" << "軸 0度 軸をもとの位置にもどしました";
    QTest::newRow("line, ？") << 1 << 3 << true << "軸 3°" << "はじめの図形を表示しました 軸 3度";
    QTest::newRow("line, the chooser") << 1 << 108 << true << "軸 3°" << "台形を表示しました 軸 3度";
}

void TestLesson::movedPointsGoHome()
{
    QFETCH(int, mode);
    QFETCH(int, action);
    QFETCH(bool, bothHome);
    QFETCH(QString, caption);
    QFETCH(QString, said);

    Recorded r;
    r.lesson.point().placePoint(9, -5);
    turnTo(r.lesson, 30);
    r.lesson.setMode(Lesson::Mode::Line);
    r.lesson.line().placePoint(-3, 4);
    r.lesson.line().turnAxis(2);
    r.lesson.setMode(mode == 0 ? Lesson::Mode::Point : Lesson::Mode::Line);
    if (action == 0)
        r.lesson.home();
    else if (action <= 7)
        r.lesson.click(action);
    else
        r.lesson.chooseFigure(action - 100);
    QCOMPARE(r.lesson.scene().centre(), (Vertex{0, 0}));
    QCOMPARE(QString::fromStdString(r.caption.text), caption);
    QCOMPARE(QString::fromStdString(r.lesson.announcement()), said);
    const bool pointHome = !r.lesson.point().movedPoint().moved();
    const bool lineHome = !r.lesson.line().movedPoint().moved();
    QCOMPARE(pointHome && lineHome, bothHome);
    QVERIFY(mode == 0 ? pointHome : lineHome);
}

QTEST_APPLESS_MAIN(TestLesson)
#include "tst_lesson.moc"
