/*
 * Drives the point-symmetry lesson through the lessonfixture helpers and checks what it draws. It
 * checks that the copy coincides with the figure at every 6-degree angle where fallsOnItselfTurned
 * holds, at each scale, and that moving the centre turns the copy about it to 2c - v. It also
 * checks dragging, arrow keys and putPointBack for the centre, the half-turn play stepping 6
 * degrees at a time until it stops, and that other commands stop the play. The last two tests
 * check that correspondence ticks stay visible and that the round figure's named points are drawn
 * and lettered. Recorded tests inspect recorded segments, Pixels tests count rasterised red
 * pixels, and ReplayBox tests feed markpixels.
 */
#include "catalogue.h"
#include "lessonfixture.h"
#include "markpixels.h"
#include "symmetry.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

using namespace lessonfixture;

// 点対称: the copy turned about the centre, wherever the centre is, and the
// half turn that plays itself.
class TestPointSymmetryActivity : public QObject
{
    Q_OBJECT

private slots:
    void pointCoincidence_data();
    void pointCoincidence();
    void turnAboutMovedCentre();
    void centreByDragKeysAndReset();
    void play_data();
    void play();
    void anyOtherCommandStopsThePlay();
    void marksSeen_data();
    void marksSeen();
    void circlePoints();
};

void TestPointSymmetryActivity::pointCoincidence_data()
{
    QTest::addColumn<int>("figure");
    QTest::addColumn<int>("angle");
    QTest::addColumn<double>("scale");

    for (int figure = 0; figure < int(catalogue().size()); ++figure) {
        const auto &v = catalogue()[std::size_t(figure)].vertices;
        // Rows come from 6 to 360 in 6-degree steps, keeping only the angles where the figure's
        // vertices fall on themselves.
        for (int angle = 6; angle <= 360; angle += 6) {
            if (!fallsOnItselfTurned(v, angle))
                continue;
            for (double scale : scales)
                QTest::addRow("%s %d° x%g", qPrintable(name(figure)), angle, scale) << figure << angle << scale;
        }
    }
}

void TestPointSymmetryActivity::pointCoincidence()
{
    QFETCH(int, figure);
    QFETCH(int, angle);
    QFETCH(double, scale);

    Pixels p(scale);
    p.lesson->chooseFigure(figure);
    turnTo(*p.lesson, angle);
    // Checks the same fact twice, once logically and once in pixels, at this scale.
    QVERIFY(p.lesson->copyLiesOnFigure());
    QCOMPARE(p.redOutsideDot(), 0);
}

// The red figure stays; each copy vertex is its figure vertex turned by
// 180 degrees about the moved centre: 2c - v.
void TestPointSymmetryActivity::turnAboutMovedCentre()
{
    Recorded home;
    turnTo(home.lesson, 180);
    Recorded moved;
    moved.lesson.point().placePoint(10, 4);
    QCOMPARE(moved.lesson.scene().centre(), (Vertex{10, 4}));
    turnTo(moved.lesson, 180);

    // Red segments of width 3 are the figure. With tolerance 0 they must be exactly where they
    // were with the centre at home.
    const auto redHome = home.box.with(colour::red, 3);
    const auto redMoved = moved.box.with(colour::red, 3);
    QCOMPARE(redMoved.size(), redHome.size());
    for (std::size_t i = 0; i < redHome.size(); ++i)
        QVERIFY(near(redMoved[i].a, redHome[i].a, 0) && near(redMoved[i].b, redHome[i].b, 0));

    const auto black = moved.box.with(colour::black, 3);
    // Black copy segments are matched to red ones by index. For example, with c = (5, 5) and v =
    // (8, 2), the copy vertex must be (2, 8).
    QCOMPARE(black.size(), redMoved.size());
    for (std::size_t i = 0; i < black.size(); ++i) {
        const raster::Point v = redMoved[i].a;
        const raster::Point c = boxPoint({10, 4});
        QVERIFY(near(black[i].a, {2 * c.x - v.x, 2 * c.y - v.y}, 1e-3));
    }
    QVERIFY(!moved.lesson.copyLiesOnFigure());

    Pixels p(1.5);
    // putPointBack alone, with no further turnTo, must clear the red that the moved centre
    // uncovered.
    p.lesson->point().placePoint(3, 0);
    turnTo(*p.lesson, 180);
    QVERIFY(p.redOutsideDot() > 100);
    p.lesson->point().putPointBack();
    QCOMPARE(p.redOutsideDot(), 0);
}

void TestPointSymmetryActivity::centreByDragKeysAndReset()
{
    Recorded r;
    const MovablePoint &centre = r.lesson.point().movedPoint();
    // The centre's hit test uses a tolerance of 3 in box coordinates: (61, 41) is inside it and
    // (70, 40) is not.
    QVERIFY(centre.hits({61, 41}, 3));
    QVERIFY(!centre.hits({70, 40}, 3));
    r.lesson.point().drag({75.3, 33.8});
    // The expected (15, 6) matches 75.3 - 60 and 40 - 33.8, each rounded to a whole number.
    QCOMPARE(r.lesson.scene().centre(), (Vertex{15, 6}));
    QVERIFY(centre.moved());
    r.lesson.select();
    r.lesson.arrow(-1, 1); // left and down
    // The arrow takes one off both coordinates, so "down" lowers the scene y.
    QCOMPARE(r.lesson.scene().centre(), (Vertex{14, 5}));
    // Far outside the box the dot stays in it.
    r.lesson.point().drag({500, -300});
    QVERIFY(r.lesson.scene().centre().x < 60 && r.lesson.scene().centre().y < 40);
    r.lesson.point().putPointBack();
    QVERIFY(!centre.moved());
    QCOMPARE(r.lesson.announcement(), std::string("中心をもとの位置にもどしました"));
    // A second putPointBack, with the centre already home, must announce nothing.
    r.lesson.point().putPointBack();
    QCOMPARE(r.lesson.announcement(), std::string());
}

void TestPointSymmetryActivity::play_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<bool>("starts");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("to");

    // Each step adds 6 degrees. From 960 only 6 steps fit before 996, and at 996 the play refuses
    // to start.
    QTest::newRow("from 0") << 0 << true << 30 << 180;
    QTest::newRow("from -90") << -90 << true << 30 << 90;
    QTest::newRow("stops at 996") << 960 << true << 6 << 996;
    QTest::newRow("at 996 it cannot start") << 996 << false << 0 << 996;
}

void TestPointSymmetryActivity::play()
{
    QFETCH(int, from);
    QFETCH(bool, starts);
    QFETCH(int, steps);
    QFETCH(int, to);

    Recorded r;
    turnTo(r.lesson, from);
    QCOMPARE(r.lesson.point().toggleHalfTurn(), starts);
    int moved = 0;
    // Only steps that change the angle are counted. Each must add exactly 6 and update the caption
    // to the angle with a degree sign.
    while (r.lesson.point().playing()) {
        const int before = r.lesson.point().angle();
        const bool more = r.lesson.point().playStep();
        if (r.lesson.point().angle() != before) {
            QCOMPARE(int(r.lesson.point().angle()), before + 6);
            QCOMPARE(r.caption.text, std::to_string(r.lesson.point().angle()) + "\u00B0");
            ++moved;
        }
        QCOMPARE(more, r.lesson.point().playing());
        // Caps the loop, so a play that never stops fails instead of hanging.
        QVERIFY(moved <= 30);
    }
    QCOMPARE(moved, steps);
    QCOMPARE(int(r.lesson.point().angle()), to);
    // Once stopped, a further step returns false and leaves the angle alone.
    QVERIFY(!r.lesson.point().playStep());
    QCOMPARE(int(r.lesson.point().angle()), to);
}

void TestPointSymmetryActivity::anyOtherCommandStopsThePlay()
{
    Recorded r;
    QVERIFY(r.lesson.point().toggleHalfTurn());
    r.lesson.point().playStep();
    r.lesson.point().playStep();
    // Two steps from 0 reached 12 degrees, and pressing the toggle again stops the play there.
    QVERIFY(!r.lesson.point().toggleHalfTurn()); // pressed again
    QCOMPARE(r.lesson.point().angle(), std::int16_t(12));
    QVERIFY(!r.lesson.point().playStep());

    QVERIFY(r.lesson.point().toggleHalfTurn());
    r.lesson.point().playStep();
    // Switching correspondence on stops the play after its single step, at 18 degrees.
    r.lesson.setCorrespondence(true);
    QVERIFY(!r.lesson.point().playing());
    QCOMPARE(r.lesson.point().angle(), std::int16_t(18));

    QVERIFY(r.lesson.point().toggleHalfTurn());
    r.lesson.point().playStep();
    // click(2) stops the play as well, leaving the angle at 18.
    r.lesson.click(2);
    QVERIFY(!r.lesson.point().playing());
    QCOMPARE(r.lesson.point().angle(), std::int16_t(18));
}

void TestPointSymmetryActivity::marksSeen_data()
{
    QTest::addColumn<int>("figure");
    QTest::addColumn<QPoint>("centre");
    QTest::addColumn<double>("scale");

    for (int figure = 0; figure < int(catalogue().size()); ++figure) {
        // Round figures are skipped here; circlePoints covers them. Every other figure runs with
        // the centre at home and at (4, -3), at two scales.
        if (catalogue()[std::size_t(figure)].round)
            continue;
        for (double scale : {1.0, 2.5}) {
            QTest::addRow("%s x%g", qPrintable(name(figure)), scale) << figure << QPoint() << scale;
            QTest::addRow("%s x%g, centre moved", qPrintable(name(figure)), scale) << figure << QPoint(4, -3) << scale;
        }
    }
}

// At 180°, each tick shows a good part of its pixels, where it crosses a
// join or a side: none under the centre dot or on another join's ticks.
void TestPointSymmetryActivity::marksSeen()
{
    QFETCH(int, figure);
    QFETCH(QPoint, centre);
    QFETCH(double, scale);

    markpixels::ReplayBox box;
    TextCaption caption;
    Lesson lesson(box, caption);
    lesson.chooseFigure(figure);
    lesson.point().drag(boxPoint({double(centre.x()), double(centre.y())}));
    turnTo(lesson, 180);
    lesson.setCorrespondence(true);
    QVERIFY(!markpixels::joinsOf(box).joins.empty());
    const markpixels::Marks seen = markpixels::seen(box, scale);
    QVERIFY(seen.rightAngles.empty());
    QVERIFY(!seen.ticks.empty());
    for (const markpixels::Seen &s : seen.ticks)
        QVERIFY2(s.alone > 0 && 3 * s.own >= s.alone, qPrintable("a tick " + markpixels::where(s)));
}

// 円 with 対応する点: eight points on it, drawn as dots and lettered on the
// figure and the copy; at 180°, four joins through the centre.
void TestPointSymmetryActivity::circlePoints()
{
    markpixels::ReplayBox box;
    TextCaption caption;
    Lesson lesson(box, caption);
    // Index of the first round figure in the catalogue.
    lesson.chooseFigure(int(std::find_if(catalogue().begin(), catalogue().end(), [](const auto &f) { return f.round; })
                            - catalogue().begin()));
    lesson.setCorrespondence(true);
    const std::vector<Vertex> points = lesson.scene().namedPoints(90);
    // A dot is a zero-length segment of the given pen at pointWidth. Counts how many sit exactly
    // on the given points.
    const auto dotsAt = [&](std::uint32_t pen, const std::vector<Vertex> &at) {
        int n = 0;
        for (const auto &d : box.lines())
            for (const Vertex &v : at)
                n += d.pen == pen && d.width == LessonScene::pointWidth && near(d.a, boxPoint(v), 1e-3)
                     && near(d.b, d.a, 0);
        return n;
    };
    for (int angle : {0, 90, 180}) {
        turnTo(lesson, angle);
        std::vector<Vertex> turned;
        for (const Vertex &v : points)
            turned.push_back(turnedAbout(v, {}, angle));
        const auto &labels = lesson.labels();
        // Labels 0 to 7 letter the figure and 8 to 15 the copy with the same eight letters. Each
        // must lie within 2 * labelRadius + 1 of its point.
        QCOMPARE(labels.size(), std::size_t(16));
        for (std::size_t k = 0; k < labels.size(); ++k) {
            QCOMPARE(labels[k].text, std::string(LessonScene::letter(k % 8)));
            QCOMPARE(labels[k].black, k >= 8);
            QVERIFY(near(labels[k].at, boxPoint((k < 8 ? points : turned)[k % 8]), 2 * Lesson::labelRadius + 1));
        }
        QCOMPARE(dotsAt(colour::red, points), 8);
        QCOMPARE(dotsAt(colour::black, turned), 8);
        // Joins appear only at 180 degrees; at 0 and 90 there are none.
        QCOMPARE(markpixels::joinsOf(box).joins.size(), std::size_t(angle == 180 ? 4 : 0));
    }
}

QTEST_APPLESS_MAIN(TestPointSymmetryActivity)
#include "tst_pointsymmetryactivity.moc"
