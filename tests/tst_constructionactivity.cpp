#include "construction.h"
#include "lessonfixture.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

using namespace lessonfixture;

// 作図: the pupil's line from either end of the red half, checked line by
// line, kept per task, by pointer and keys.
class TestConstructionActivity : public QObject
{
    Q_OBJECT

private slots:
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
};

void TestConstructionActivity::constructionRight_data()
{
    QTest::addColumn<int>("task");
    QTest::addColumn<double>("scale");
    for (int task = 0; task < int(tasks().size()); ++task)
        for (double scale : {1.0, 1.25, 3.0})
            QTest::addRow("%d x%g", task + 1, scale) << task << scale;
}

// Tapped in, the right half turned onto the given half leaves no red.
void TestConstructionActivity::constructionRight()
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

void TestConstructionActivity::constructionWrong()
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

void TestConstructionActivity::constructionStart_data()
{
    QTest::addColumn<int>("task");
    for (int task = 0; task < int(tasks().size()); ++task)
        QTest::addRow("%d", task + 1) << task;
}

// Ringed and said before the first tap; the other end, tapped first, is
// where the line starts instead of a line across the figure.
void TestConstructionActivity::constructionStart()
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

void TestConstructionActivity::constructionSentenceGoes_data()
{
    QTest::addColumn<QString>("action");
    for (const char *action : {"tap", "undo", "clear", "next task", "previous task", "other mode and back"})
        QTest::newRow(action) << QString(action);
}

// A sentence about a drawing no longer there is not left standing, on the
// page or in what a screen reader reads of the box.
void TestConstructionActivity::constructionSentenceGoes()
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
void TestConstructionActivity::constructionKept()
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
void TestConstructionActivity::gridDotsSeen()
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

void TestConstructionActivity::constructionByKeys()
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

QTEST_APPLESS_MAIN(TestConstructionActivity)
#include "tst_constructionactivity.moc"
