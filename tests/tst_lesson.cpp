#include "catalogue.h"
#include "construction.h"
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

namespace {

const QList<double> scales = {1, 1.25, 1.5, 2, 3};

QString name(int figure)
{
    return QString::fromUtf8(catalogue()[std::size_t(figure)].name.data(),
                             qsizetype(catalogue()[std::size_t(figure)].name.size()));
}

raster::Point boxPoint(Vertex v)
{
    return {Lesson::centreX + v.x, Lesson::centreY - v.y};
}

bool near(raster::Point p, raster::Point q, double tolerance)
{
    return std::hypot(p.x - q.x, p.y - q.y) <= tolerance;
}

std::vector<raster::Point> boxPolygon(const std::vector<Vertex> &chain)
{
    std::vector<raster::Point> out;
    for (const Vertex &v : chain)
        out.push_back(boxPoint(v));
    return out;
}

// Lines that all start `radius` from `at`, enough of them for a ring.
bool ringAt(const std::vector<RecordingBox::Drawn> &lines, raster::Point at, double radius)
{
    if (lines.size() < 12)
        return false;
    return std::all_of(lines.begin(), lines.end(), [&](const RecordingBox::Drawn &d) {
        return std::abs(std::hypot(d.a.x - at.x, d.a.y - at.y) - radius) < 1e-3;
    });
}

// How many stops of the line mode's axis from 0 to `degrees`, for the
// figure.
int axisSteps(int figure, double degrees)
{
    const std::vector<double> stops = axisStops(symmetryOf(catalogue()[std::size_t(figure)].vertices));
    const auto at = std::find_if(stops.begin(), stops.end(), [&](double s) { return std::abs(s - degrees) < 1e-9; });
    return int(at - stops.begin());
}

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

class TestLesson : public QObject
{
    Q_OBJECT

private slots:
    void sameAsTheWindow_data();
    void sameAsTheWindow();
    void pointCoincidence_data();
    void pointCoincidence();
    void redShowsWhereNotSymmetric_data();
    void redShowsWhereNotSymmetric();
    void lineCoincidence_data();
    void lineCoincidence();
    void turnAboutMovedCentre();
    void centreByDragKeysAndReset();
    void labelsOutsideAndOffLines_data();
    void labelsOutsideAndOffLines();
    void roomLeftIsFound();
    void joinsAndTicks_data();
    void joinsAndTicks();
    void play_data();
    void play();
    void anyOtherCommandStopsThePlay();
    void foldPlaysFrameByFrame();
    void joinsOnTheFlatPaper();
    void axisByStepsAndHandle();
    void dashedCopy();
    void constructionRight_data();
    void constructionRight();
    void constructionWrong();
    void constructionStart_data();
    void constructionStart();
    void constructionSentenceGoes_data();
    void constructionSentenceGoes();
    void constructionKept();
    void gridDotsSeen();
    void constructionByKeys();
    void words();
};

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
    if (centreMovedBack)
        lesson.lesson->point().arrow(7, -3);
    lesson.lesson->click(3 + figure);
    turnTo(*lesson.lesson, angle);
    if (centreMovedBack)
        lesson.lesson->point().resetCentre();

    QCOMPARE(lesson.caption.text, label.text);
    QCOMPARE(lesson.canvas.width(), window.width());
    QCOMPARE(lesson.canvas.height(), window.height());
    const std::size_t n = std::size_t(window.width()) * std::size_t(window.height());
    QVERIFY(std::equal(window.pixels(), window.pixels() + n, lesson.canvas.pixels()));
}

void TestLesson::pointCoincidence_data()
{
    QTest::addColumn<int>("figure");
    QTest::addColumn<int>("angle");
    QTest::addColumn<double>("scale");

    for (int figure = 0; figure < int(catalogue().size()); ++figure) {
        const auto &v = catalogue()[std::size_t(figure)].vertices;
        for (int angle = 6; angle <= 360; angle += 6) {
            if (!fallsOnItselfTurned(v, angle))
                continue;
            for (double scale : scales)
                QTest::addRow("%s %d° x%g", qPrintable(name(figure)), angle, scale) << figure << angle << scale;
        }
    }
}

void TestLesson::pointCoincidence()
{
    QFETCH(int, figure);
    QFETCH(int, angle);
    QFETCH(double, scale);

    Pixels p(scale);
    p.lesson->chooseFigure(figure);
    turnTo(*p.lesson, angle);
    QVERIFY(p.lesson->copyLiesOnFigure());
    QCOMPARE(p.redOutsideDot(), 0);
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

void TestLesson::lineCoincidence_data()
{
    QTest::addColumn<int>("figure");
    QTest::addColumn<int>("steps");
    QTest::addColumn<double>("scale");

    for (int figure = 0; figure < int(catalogue().size()); ++figure) {
        for (double axis : symmetryOf(catalogue()[std::size_t(figure)].vertices).axisDegrees)
            for (double scale : scales)
                QTest::addRow("%s axis %g x%g", qPrintable(name(figure)), axis, scale)
                    << figure << axisSteps(figure, axis) << scale;
    }
}

void TestLesson::lineCoincidence()
{
    QFETCH(int, figure);
    QFETCH(int, steps);
    QFETCH(double, scale);

    Pixels p(scale);
    p.lesson->chooseFigure(figure);
    foldOver(*p.lesson, steps);
    QVERIFY(p.lesson->copyLiesOnFigure());
    QCOMPARE(p.redOutsideDot(), 0);
}

// The red figure stays; each copy vertex is its figure vertex turned by
// 180 degrees about the moved centre: 2c - v.
void TestLesson::turnAboutMovedCentre()
{
    Recorded home;
    turnTo(home.lesson, 180);
    Recorded moved;
    moved.lesson.point().arrow(10, -4); // 10 right, 4 up
    QCOMPARE(moved.lesson.scene().centre(), (Vertex{10, 4}));
    turnTo(moved.lesson, 180);

    const auto redHome = home.box.with(colour::red, 3);
    const auto redMoved = moved.box.with(colour::red, 3);
    QCOMPARE(redMoved.size(), redHome.size());
    for (std::size_t i = 0; i < redHome.size(); ++i)
        QVERIFY(near(redMoved[i].a, redHome[i].a, 0) && near(redMoved[i].b, redHome[i].b, 0));

    const auto black = moved.box.with(colour::black, 3);
    QCOMPARE(black.size(), redMoved.size());
    for (std::size_t i = 0; i < black.size(); ++i) {
        const raster::Point v = redMoved[i].a;
        const raster::Point c = boxPoint({10, 4});
        QVERIFY(near(black[i].a, {2 * c.x - v.x, 2 * c.y - v.y}, 1e-3));
    }
    QVERIFY(!moved.lesson.copyLiesOnFigure());

    Pixels p(1.5);
    p.lesson->point().arrow(3, 0);
    turnTo(*p.lesson, 180);
    QVERIFY(p.redOutsideDot() > 100);
    p.lesson->point().resetCentre();
    QCOMPARE(p.redOutsideDot(), 0);
}

void TestLesson::centreByDragKeysAndReset()
{
    Recorded r;
    QVERIFY(r.lesson.scene().hitsCentre({61, 41}, 3));
    QVERIFY(!r.lesson.scene().hitsCentre({70, 40}, 3));
    r.lesson.point().drag({75.3, 33.8});
    QCOMPARE(r.lesson.scene().centre(), (Vertex{15, 6}));
    QVERIFY(r.lesson.scene().centreMoved());
    r.lesson.point().arrow(-1, 1); // left and down
    QCOMPARE(r.lesson.scene().centre(), (Vertex{14, 5}));
    // Far outside the box the dot stays in it.
    r.lesson.point().drag({500, -300});
    QVERIFY(r.lesson.scene().centre().x < 60 && r.lesson.scene().centre().y < 40);
    // A preset keeps the moved centre and sets the angle to 0.
    turnTo(r.lesson, 30);
    r.lesson.click(5);
    QVERIFY(r.lesson.scene().centreMoved());
    QCOMPARE(r.lesson.point().angle(), std::int16_t(0));
    r.lesson.point().resetCentre();
    QVERIFY(!r.lesson.scene().centreMoved());
}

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

    const auto &corners = catalogue()[std::size_t(figure)].vertices;
    std::vector<Vertex> copy;
    for (const Vertex &v : corners)
        copy.push_back(mode == 1 ? reflectedIn(v, {0, 0}, r.lesson.line().axisDegrees())
                                 : turnedAbout(v, {0, 0}, angle));
    const auto figurePolygon = boxPolygon(corners);
    const auto copyPolygon = boxPolygon(copy);

    const auto &labels = r.lesson.labels();
    // A circle has no corners to name.
    if (catalogue()[std::size_t(figure)].round) {
        QVERIFY(labels.empty());
        return;
    }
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

void TestLesson::joinsAndTicks_data()
{
    QTest::addColumn<int>("figure");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("angle"); // degrees, or axis steps
    QTest::addColumn<int>("joins");

    QTest::newRow("start figure at 180") << 0 << 0 << 180 << 3;
    QTest::newRow("triangle at 180: no vertex on a vertex") << 1 << 0 << 180 << 3;
    QTest::newRow("H at -180") << 13 << 0 << -180 << 6;
    QTest::newRow("start figure at 540") << 0 << 0 << 540 << 3;
    QTest::newRow("none at 360") << 0 << 0 << 360 << 0;
    QTest::newRow("none at 90") << 2 << 0 << 90 << 0;
    QTest::newRow("square, horizontal axis") << 2 << 1 << 0 << 2;
    QTest::newRow("square, diagonal axis") << 2 << 1 << 30 << 1;
    QTest::newRow("hexagon, upright axis: two corners on it") << 4 << 1 << 60 << 2;
    QTest::newRow("none off an axis") << 2 << 1 << 5 << 0;
    QTest::newRow("none one step off an axis") << 2 << 1 << 29 << 0;
    QTest::newRow("pentagon, upright axis: its top on it") << 3 << 1 << 60 << 2;
}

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
    for (const auto &d : r.box.with(colour::guide, 1)) {
        if (d.dashed)
            continue; // the axis
        (std::hypot(d.b.x - d.a.x, d.b.y - d.a.y) > 6 ? joinLines : tickLines).push_back(d);
    }
    QCOMPARE(int(joinLines.size()), joins);

    const raster::Point centre = boxPoint({0, 0});
    const double axis = angle * axisStep * M_PI / 180;
    std::vector<int> counts;
    int ticksSeen = 0;
    for (const auto &j : joinLines) {
        const double dx = j.b.x - j.a.x;
        const double dy = j.b.y - j.a.y;
        const double length = std::hypot(dx, dy);
        raster::Point middle{(j.a.x + j.b.x) / 2, (j.a.y + j.b.y) / 2};
        if (mode == 0) {
            QVERIFY(raster::distanceToSegment(centre, j.a, j.b) < 1e-3);
            middle = centre;
        } else {
            // Across the axis at right angles, its middle on the axis.
            QVERIFY(std::abs(dx * std::cos(axis) - dy * std::sin(axis)) < 1e-3 * length);
            QVERIFY(std::abs((middle.x - centre.x) * std::sin(axis) + (middle.y - centre.y) * std::cos(axis)) < 1e-3);
        }
        int half[2] = {0, 0};
        for (const auto &t : tickLines) {
            const raster::Point m{(t.a.x + t.b.x) / 2, (t.a.y + t.b.y) / 2};
            if (raster::distanceToSegment(m, j.a, j.b) > 1e-3)
                continue;
            QVERIFY(std::abs((t.b.x - t.a.x) * dx + (t.b.y - t.a.y) * dy) < 1e-3 * length); // across
            const raster::Point mid0{(j.a.x + middle.x) / 2, (j.a.y + middle.y) / 2};
            const raster::Point mid1{(middle.x + j.b.x) / 2, (middle.y + j.b.y) / 2};
            if (near(m, mid0, 2))
                ++half[0];
            else if (near(m, mid1, 2))
                ++half[1];
            else
                QFAIL("a tick away from the middle of a half");
            ++ticksSeen;
        }
        QVERIFY(half[0] >= 1);
        QCOMPARE(half[0], half[1]);
        QVERIFY2(std::find(counts.begin(), counts.end(), half[0]) == counts.end() || counts.size() >= 3,
                 "two pairs marked alike");
        counts.push_back(half[0]);
        if (mode == 1) {
            QCOMPARE(rightAngleAt(tickLines, j, middle, axis), 2);
            ticksSeen += 2;
        }
    }
    QCOMPARE(ticksSeen, int(tickLines.size()));
}

void TestLesson::play_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<bool>("starts");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("to");

    QTest::newRow("from 0") << 0 << true << 30 << 180;
    QTest::newRow("from -90") << -90 << true << 30 << 90;
    QTest::newRow("stops at 996") << 960 << true << 6 << 996;
    QTest::newRow("at 996 it cannot start") << 996 << false << 0 << 996;
}

void TestLesson::play()
{
    QFETCH(int, from);
    QFETCH(bool, starts);
    QFETCH(int, steps);
    QFETCH(int, to);

    Recorded r;
    turnTo(r.lesson, from);
    QCOMPARE(r.lesson.point().toggleHalfTurn(), starts);
    int moved = 0;
    while (r.lesson.point().playing()) {
        const int before = r.lesson.point().angle();
        const bool more = r.lesson.point().playStep();
        if (r.lesson.point().angle() != before) {
            QCOMPARE(int(r.lesson.point().angle()), before + 6);
            QCOMPARE(r.caption.text, std::to_string(r.lesson.point().angle()) + "\u00B0");
            ++moved;
        }
        QCOMPARE(more, r.lesson.point().playing());
        QVERIFY(moved <= 30);
    }
    QCOMPARE(moved, steps);
    QCOMPARE(int(r.lesson.point().angle()), to);
    QVERIFY(!r.lesson.point().playStep());
    QCOMPARE(int(r.lesson.point().angle()), to);
}

void TestLesson::anyOtherCommandStopsThePlay()
{
    Recorded r;
    QVERIFY(r.lesson.point().toggleHalfTurn());
    r.lesson.point().playStep();
    r.lesson.point().playStep();
    QVERIFY(!r.lesson.point().toggleHalfTurn()); // pressed again
    QCOMPARE(r.lesson.point().angle(), std::int16_t(12));
    QVERIFY(!r.lesson.point().playStep());

    QVERIFY(r.lesson.point().toggleHalfTurn());
    r.lesson.point().playStep();
    r.lesson.setCorrespondence(true);
    QVERIFY(!r.lesson.point().playing());
    QCOMPARE(r.lesson.point().angle(), std::int16_t(18));

    QVERIFY(r.lesson.point().toggleHalfTurn());
    r.lesson.point().playStep();
    r.lesson.click(2);
    QVERIFY(!r.lesson.point().playing());
    QCOMPARE(r.lesson.point().angle(), std::int16_t(18));
}

// The line mode starts from the flat paper, with no copy; each frame draws
// the copy folded as far as the frame says; the fold ends on the reflection
// and unfolds back to the flat paper.
void TestLesson::foldPlaysFrameByFrame()
{
    Recorded r;
    r.lesson.chooseFigure(2); // square
    r.lesson.setMode(Lesson::Mode::Line);
    r.lesson.line().turnAxis(4); // 6 degrees: not one of its axes
    const double axis = 4 * axisStep;
    FigureState s;
    loadPreset(s, Preset::Square);
    const auto chain = s.figure();

    const auto copyAt = [&](int frame) {
        for (std::size_t i = 0; i < chain.size(); ++i) {
            const auto black = r.box.with(colour::black, 3);
            if (black.size() != chain.size())
                return false;
            const Vertex v = foldedAt(chain[i], {0, 0}, axis, frame);
            if (!near(black[i].a, boxPoint(v), 1e-4))
                return false;
        }
        return true;
    };

    QCOMPARE(r.lesson.line().foldFrame(), 0);
    QVERIFY(r.box.with(colour::black, 3).empty());
    QVERIFY(!r.lesson.line().folded());
    QVERIFY(r.lesson.description().find("まだ折っていません") != std::string::npos);
    QVERIFY(r.lesson.line().toggleFold());
    QVERIFY(r.lesson.line().folded());
    QCOMPARE(r.lesson.line().foldFrame(), 0);
    QVERIFY(copyAt(0));
    for (int frame = 1; frame <= foldFrames; ++frame) {
        QCOMPARE(r.lesson.line().foldStep(), frame < foldFrames);
        QCOMPARE(r.lesson.line().foldFrame(), frame);
        QVERIFY2(copyAt(frame), qPrintable(QString::number(frame)));
    }
    QVERIFY(!r.lesson.line().foldStep());
    QVERIFY(r.lesson.line().folded());

    // Folded, the copy follows the axis.
    r.lesson.line().turnAxis(1);
    r.lesson.line().turnAxis(-1);
    QVERIFY(r.lesson.line().folded());
    QVERIFY(copyAt(foldFrames));

    // Pressed again, it unfolds.
    QVERIFY(r.lesson.line().toggleFold());
    QVERIFY(!r.lesson.line().folded());
    int steps = 0;
    while (r.lesson.line().foldStep())
        ++steps;
    QCOMPARE(steps + 1, foldFrames);
    QCOMPARE(r.lesson.line().foldFrame(), 0);
    QVERIFY(r.box.with(colour::black, 3).empty());

    // Turned while flat, the paper stays flat; a fold stopped half way by
    // another button is undone when the axis turns.
    r.lesson.line().turnAxis(1);
    QCOMPARE(r.lesson.line().foldFrame(), 0);
    QVERIFY(r.lesson.line().toggleFold());
    r.lesson.line().foldStep();
    r.lesson.setDashed(false);
    QCOMPARE(r.lesson.line().foldFrame(), 1);
    QVERIFY(!r.lesson.line().folded());
    r.lesson.line().turnAxis(1);
    QCOMPARE(r.lesson.line().foldFrame(), 0);
    QVERIFY(r.box.with(colour::black, 3).empty());
}

// The joins belong to the figure: on an axis of symmetry they show before
// the paper is folded too, and nowhere else.
void TestLesson::joinsOnTheFlatPaper()
{
    Recorded r;
    r.lesson.chooseFigure(2); // square
    r.lesson.setMode(Lesson::Mode::Line);
    r.lesson.setCorrespondence(true);
    const auto joins = [&] {
        int n = 0;
        for (const auto &d : r.box.with(colour::guide, 1))
            n += !d.dashed && std::hypot(d.b.x - d.a.x, d.b.y - d.a.y) > 6;
        return n;
    };
    QVERIFY(!r.lesson.line().folded());
    QCOMPARE(joins(), 2);
    r.lesson.line().turnAxis(1);
    QCOMPARE(joins(), 0);
    r.lesson.line().turnAxis(29);
    QCOMPARE(joins(), 1);
}

void TestLesson::axisByStepsAndHandle()
{
    Recorded r;
    r.lesson.setMode(Lesson::Mode::Line);
    r.lesson.click(1);
    QCOMPARE(r.lesson.line().axisDegrees(), axisStep);
    r.lesson.click(2);
    r.lesson.click(2);
    QCOMPARE(r.lesson.line().axisDegrees(), 180 - axisStep);
    r.lesson.home();
    QCOMPARE(r.lesson.line().axisDegrees(), 0.0);

    // Dragged, it snaps to the step; the handle then lies on the axis.
    r.lesson.line().dragAxis({60 + 30 * std::cos(0.79), 40 - 30 * std::sin(0.79)}); // 45.26 degrees
    QCOMPARE(r.lesson.line().axisDegrees(), 45.0);
    const raster::Point h = r.lesson.line().axisHandle();
    QVERIFY(r.lesson.line().hitsAxisHandle(h, 1));
    QVERIFY(std::abs((h.x - 60) + (h.y - 40)) < 1e-9);
    QCOMPARE(r.caption.text, std::string("軸 45°"));
    r.lesson.line().dragAxis({60 - 30, 40 + 0.2}); // just below the horizontal, to the left
    QCOMPARE(r.lesson.line().axisDegrees(), 0.0);
    r.lesson.line().turnAxis(15);
    QCOMPARE(r.caption.text, std::string("軸 22.5°"));
    QCOMPARE(r.lesson.spokenAngle(), std::string("軸 22.5度"));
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

void TestLesson::constructionRight_data()
{
    QTest::addColumn<int>("task");
    QTest::addColumn<double>("scale");
    for (int task = 0; task < int(tasks().size()); ++task)
        for (double scale : {1.0, 1.25, 3.0})
            QTest::addRow("%d x%g", task + 1, scale) << task << scale;
}

// Tapped in, the right half turned onto the given half leaves no red.
void TestLesson::constructionRight()
{
    QFETCH(int, task);
    QFETCH(double, scale);

    Pixels p(scale);
    p.lesson->setMode(Lesson::Mode::Construction);
    p.lesson->construction().setTask(task);
    QCOMPARE(p.lesson->mode(), Lesson::Mode::Construction);
    const Task &t = tasks()[std::size_t(task)];
    QVERIFY(p.redOutsideDot() > 0);
    for (std::size_t i = 1; i < t.answer.size(); ++i) {
        const raster::Point at = boxPoint(figurePoint(t.answer[i]));
        QVERIFY(p.lesson->construction().tap({at.x + 1.2, at.y - 1.1}, 2.5));
    }
    QCOMPARE(p.lesson->construction().check(), 0);
    QCOMPARE(p.lesson->construction().checkSentence(), std::string("できました。ぴったり重なります。"));
    QCOMPARE(p.redOutsideDot(), 0);
}

void TestLesson::constructionWrong()
{
    Recorded r;
    r.lesson.setMode(Lesson::Mode::Construction);
    r.lesson.construction().setTask(1);
    const Task &t = tasks()[1];
    // Out of reach: nothing added.
    const raster::Point first = boxPoint(figurePoint(t.answer[1]));
    QVERIFY(!r.lesson.construction().tap({first.x + 2, first.y + 2}, 2));
    QVERIFY(r.lesson.construction().drawn().empty());
    QCOMPARE(r.lesson.construction().check(), int(t.answer.size()) - 1);
    QCOMPARE(r.lesson.construction().checkSentence(), std::string("まだ 何も かいていません。"));

    // One point a dot off: two lines that do not belong, one not drawn.
    std::vector<GridPoint> points(t.answer.begin() + 1, t.answer.end());
    points[0].x += 1;
    for (const GridPoint &g : points)
        QVERIFY(r.lesson.construction().addPoint(g));
    QCOMPARE(r.lesson.construction().check(), 3);
    QCOMPARE(r.lesson.construction().checkSentence(), std::string("ちがう線が 2 本、まだ かいていない線が 1 本あります。"));
    // Each marked with a cross at its middle: from the start to the dot
    // off, and from there to the right dot beside it.
    const auto crosses = r.box.with(colour::guide, 3);
    QCOMPARE(crosses.size(), std::size_t(4));
    const auto middle = [](GridPoint a, GridPoint b) {
        return boxPoint({(figurePoint(a).x + figurePoint(b).x) / 2, (figurePoint(a).y + figurePoint(b).y) / 2});
    };
    for (const raster::Point m : {middle(t.answer[0], points[0]), middle(points[0], t.answer[1])}) {
        const int through = int(std::count_if(crosses.begin(), crosses.end(), [&](const RecordingBox::Drawn &d) {
            return near({(d.a.x + d.b.x) / 2, (d.a.y + d.b.y) / 2}, m, 1e-6);
        }));
        QCOMPARE(through, 2);
    }

    // Taken back and put right.
    r.lesson.construction().undo();
    r.lesson.construction().undo();
    QCOMPARE(r.lesson.construction().drawn().size(), points.size() - 2);
    r.lesson.construction().clear();
    QVERIFY(r.lesson.construction().drawn().empty());
    // Right, then one too many.
    for (std::size_t i = 1; i < t.answer.size(); ++i)
        r.lesson.construction().addPoint(t.answer[i]);
    QCOMPARE(r.lesson.construction().check(), 0);
    QVERIFY(r.box.with(colour::guide, 3).empty());
    r.lesson.construction().addPoint({0, 0});
    QCOMPARE(r.lesson.construction().check(), 1);
    QCOMPARE(r.lesson.construction().checkSentence(), std::string("ちがう線が 1 本あります。"));

    // Two of six lines.
    const Task &longer = tasks()[7];
    r.lesson.construction().setTask(7);
    r.lesson.construction().addPoint(longer.answer[1]);
    r.lesson.construction().addPoint(longer.answer[2]);
    const int left = int(longer.answer.size()) - 3;
    QCOMPARE(r.lesson.construction().check(), left);
    QCOMPARE(r.lesson.construction().checkSentence(), "まだ かいていない線が " + std::to_string(left) + " 本あります。");
}

void TestLesson::constructionStart_data()
{
    QTest::addColumn<int>("task");
    for (int task = 0; task < int(tasks().size()); ++task)
        QTest::addRow("%d", task + 1) << task;
}

// Ringed and said before the first tap; the other end, tapped first, is
// where the line starts instead of a line across the figure.
void TestLesson::constructionStart()
{
    QFETCH(int, task);

    Recorded r;
    r.lesson.setMode(Lesson::Mode::Construction);
    r.lesson.construction().setTask(task);
    const Task &t = tasks()[std::size_t(task)];
    QCOMPARE(r.lesson.construction().start(), t.given.back());
    QVERIFY(ringAt(r.box.with(colour::guide, 2), boxPoint(figurePoint(t.given.back())), 2.4));
    QVERIFY(r.box.with(colour::black, 3).empty());
    QVERIFY(r.lesson.description().find("はしから かきはじめます") != std::string::npos);
    QVERIFY(r.lesson.announcement().find("はしから かきます") != std::string::npos);

    const std::string atFirst = r.lesson.description();
    QVERIFY(r.lesson.construction().addPoint(t.given.front()));
    QCOMPARE(r.lesson.construction().start(), t.given.front());
    QVERIFY(r.lesson.construction().drawn().empty());
    QVERIFY(r.box.with(colour::black, 3).empty());
    QVERIFY(ringAt(r.box.with(colour::guide, 2), boxPoint(figurePoint(t.given.front())), 2.4));
    QVERIFY(r.lesson.description() != atFirst);
    // Tapped again, it stays the start.
    QVERIFY(!r.lesson.construction().addPoint(t.given.front()));
    QCOMPARE(r.lesson.construction().start(), t.given.front());

    for (std::size_t i = t.answer.size() - 1; i-- > 0;)
        QVERIFY(r.lesson.construction().addPoint(t.answer[i]));
    QCOMPARE(r.lesson.construction().check(), 0);
    // The ring goes on with the line, to its end.
    QVERIFY(ringAt(r.box.with(colour::guide, 2), boxPoint(figurePoint(t.given.back())), 2.4));

    // Once a line is drawn, an end of the red half is a point like any other.
    r.lesson.construction().clear();
    QCOMPARE(r.lesson.construction().start(), t.given.back());
    QVERIFY(r.lesson.construction().addPoint(t.answer[1]));
    QVERIFY(r.lesson.construction().addPoint(t.given.back()));
    QCOMPARE(r.lesson.construction().drawn().size(), std::size_t(2));
    QCOMPARE(r.lesson.construction().start(), t.given.back());
}

void TestLesson::constructionSentenceGoes_data()
{
    QTest::addColumn<QString>("action");
    for (const char *action : {"tap", "undo", "clear", "next task", "previous task", "other mode and back"})
        QTest::newRow(action) << QString(action);
}

// A sentence about a drawing no longer there is not left standing, on the
// page or in what a screen reader reads of the box.
void TestLesson::constructionSentenceGoes()
{
    QFETCH(QString, action);

    Recorded r;
    r.lesson.setMode(Lesson::Mode::Construction);
    r.lesson.construction().setTask(3);
    const Task &t = tasks()[3];
    for (std::size_t i = 1; i + 1 < t.answer.size(); ++i)
        r.lesson.construction().addPoint(t.answer[i]);
    QVERIFY(r.lesson.construction().check() > 0);
    const std::string sentence = r.lesson.construction().checkSentence();
    QVERIFY(!sentence.empty());
    QVERIFY(r.lesson.description().find(sentence) != std::string::npos);
    if (action == "tap") {
        const raster::Point at = boxPoint(figurePoint(t.answer.back()));
        QVERIFY(r.lesson.construction().tap(at, 1));
    } else if (action == "undo") {
        r.lesson.construction().undo();
    } else if (action == "clear") {
        r.lesson.construction().clear();
    } else if (action == "next task") {
        r.lesson.construction().setTask(4);
    } else if (action == "previous task") {
        r.lesson.construction().setTask(2);
    } else {
        r.lesson.setMode(Lesson::Mode::Line);
        r.lesson.setMode(Lesson::Mode::Construction);
    }
    QCOMPARE(r.lesson.construction().checkSentence(), std::string());
    QVERIFY(r.lesson.description().find(sentence) == std::string::npos);
    QVERIFY(r.box.with(colour::guide, 3).empty());
}

// Each task keeps its drawing, and where it starts, until やりなおす.
void TestLesson::constructionKept()
{
    Recorded r;
    r.lesson.setMode(Lesson::Mode::Construction);
    r.lesson.construction().setTask(0);
    const Task &first = tasks()[0];
    r.lesson.construction().addPoint(first.given.front());
    r.lesson.construction().addPoint(first.answer[first.answer.size() - 2]);
    r.lesson.construction().addPoint(first.answer[first.answer.size() - 3]);
    const std::vector<GridPoint> drawn = r.lesson.construction().drawn();
    const auto lines = r.box.lines;

    r.lesson.construction().setTask(1);
    QVERIFY(r.lesson.construction().drawn().empty());
    r.lesson.construction().addPoint(tasks()[1].answer[1]);
    r.lesson.construction().setTask(0);
    QVERIFY(r.lesson.construction().drawn() == drawn);
    QCOMPARE(r.lesson.construction().start(), first.given.front());
    QCOMPARE(r.lesson.construction().cursor(), drawn.back());
    QCOMPARE(r.box.lines.size(), lines.size());
    QVERIFY(r.lesson.announcement().find("かいた点 2こ") != std::string::npos);

    r.lesson.setMode(Lesson::Mode::Point);
    r.lesson.setMode(Lesson::Mode::Construction);
    QVERIFY(r.lesson.construction().drawn() == drawn);
    r.lesson.construction().clear();
    QVERIFY(r.lesson.construction().drawn().empty());
    QCOMPARE(r.lesson.construction().start(), first.given.back());
    r.lesson.construction().setTask(1);
    QCOMPARE(r.lesson.construction().drawn().size(), std::size_t(1));
}

// On a projector's washed-out light yellow the dots still show, and they
// stay lighter than the red half.
void TestLesson::gridDotsSeen()
{
    const auto luminance = [](std::uint32_t bgr) {
        const auto linear = [](int c) {
            const double v = c / 255.0;
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(colour::redOf(bgr)) + 0.7152 * linear(colour::greenOf(bgr))
               + 0.0722 * linear(colour::blueOf(bgr));
    };
    const double grid = luminance(colour::gridGrey);
    QVERIFY((luminance(colour::lightYellow) + 0.05) / (grid + 0.05) >= 3);
    QVERIFY(grid > luminance(colour::red));

    // Drawn in that grey, wider than a helping line.
    Recorded r;
    r.lesson.setMode(Lesson::Mode::Construction);
    r.lesson.construction().setTask(0);
    const auto dots = r.box.with(colour::gridGrey, 4);
    QCOMPARE(dots.size(), std::size_t((2 * gridMaxX + 1) * (2 * gridMaxY + 1)));
}

void TestLesson::constructionByKeys()
{
    Recorded r;
    r.lesson.setMode(Lesson::Mode::Construction);
    r.lesson.construction().setTask(0);
    const Task &t = tasks()[0];
    QCOMPARE(r.lesson.construction().cursor(), t.given.back());
    for (std::size_t i = 1; i < t.answer.size(); ++i) {
        const GridPoint from = r.lesson.construction().cursor();
        const GridPoint to = t.answer[i];
        r.lesson.construction().arrow(to.x - from.x, -(to.y - from.y));
        QCOMPARE(r.lesson.construction().cursor(), to);
        r.lesson.construction().select();
    }
    QCOMPARE(r.lesson.construction().check(), 0);
    // Kept on the grid.
    r.lesson.construction().arrow(100, -100);
    QCOMPARE(r.lesson.construction().cursor(), (GridPoint{gridMaxX, gridMaxY}));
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

QTEST_APPLESS_MAIN(TestLesson)
#include "tst_lesson.moc"
