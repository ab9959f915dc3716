/*
 * Tests the symmetry construction check. A Task has a kind (point or line symmetry), an axis in
 * degrees, a given half and an answer half of grid points. ::check takes the pupil's drawn path of
 * dots and returns the extra segments, the count of missing answer segments, and whether the
 * drawing is right. The helpers convert between GridPoint and Qt types and put each segment's ends
 * in one order, so comparisons ignore which end was drawn first. Fixed fixture tasks pin
 * particular slips. Data rows built over tasks() generate right drawings and common mistakes for
 * every task. Other tests check mirrored(), the shape of the task list, that each answer mirrors
 * its given half into one simple outline, and that any off-answer dot spoils a right drawing.
 */
#include "construction.h"
#include "simplechain.h"

#include <QLine>
#include <QPoint>
#include <QTest>

#include <algorithm>

// This lets a Task be a QTest data column.
Q_DECLARE_METATYPE(Task)

namespace {

std::vector<GridPoint> grid(const QList<QPoint> &points)
{
    std::vector<GridPoint> out;
    for (const QPoint &p : points)
        out.push_back({p.x(), p.y()});
    return out;
}

// Converts back so answers can be compared as QList<QPoint>.
QList<QPoint> qt(std::span<const GridPoint> points)
{
    QList<QPoint> out;
    for (const GridPoint &p : points)
        out.append({p.x, p.y});
    return out;
}

bool contains(std::span<const GridPoint> points, GridPoint p)
{
    return std::find(points.begin(), points.end(), p) != points.end();
}

// Either way round, for comparing.
QLine line(GridPoint a, GridPoint b)
{
    // The end with the smaller (x, y) pair comes first. A segment from (4, −2) to (1, 3) becomes
    // QLine(1, 3, 4, −2), which is how the expected rows are written.
    return std::pair(a.x, a.y) < std::pair(b.x, b.y) ? QLine(a.x, a.y, b.x, b.y) : QLine(b.x, b.y, a.x, a.y);
}

QList<QLine> lines(std::span<const Segment> segments)
{
    QList<QLine> out;
    for (const Segment &s : segments)
        out.append(line(s.a, s.b));
    return out;
}

// Whether p is a dot on one of the other half's lines.
bool onAnswer(const Task &task, GridPoint p)
{
    // For each answer segment a to b, a zero cross product puts p on that line, and the box test
    // keeps p between the ends. Example: a = (4, −2), b = (4, 2), p = (4, 0) gives 0 × 2 == 4 × 0,
    // and p lies inside the box, so the result is true.
    for (std::size_t i = 0; i + 1 < task.answer.size(); ++i) {
        const GridPoint a = task.answer[i];
        const GridPoint b = task.answer[i + 1];
        const bool inLine = (b.x - a.x) * (p.y - a.y) == (b.y - a.y) * (p.x - a.x);
        if (inLine && std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y
            && p.y <= std::max(a.y, b.y))
            return true;
    }
    return false;
}

// Three new points to draw: enough for the order to matter.
const Task pointTask{"fixture", Symmetry::Point, 90,
                     {{-4, 2}, {-4, -2}, {-1, -3}, {2, -3}, {4, -2}},
                     {{4, -2}, {4, 2}, {1, 3}, {-2, 3}, {-4, 2}}};
// Axis 90 reflects across the vertical axis, x to −x. The given (0,4), (−3,2), (−3,−3), (0,−3)
// mirror to (0,4), (3,2), (3,−3), (0,−3), and reversing that gives the answer shown.
const Task verticalTask{"fixture", Symmetry::Line, 90,
                        {{0, 4}, {-3, 2}, {-3, -3}, {0, -3}},
                        {{0, -3}, {3, -3}, {3, 2}, {0, 4}}};
// Axis 45 swaps x and y. The given (−3,−3), (2,−3), (3,3) become (−3,−3), (−3,2), (3,3), and
// reversed that is the answer. The point task above is a half turn, (x, y) to (−x, −y), kept in
// order.
const Task diagonalTask{"fixture", Symmetry::Line, 45,
                        {{-3, -3}, {2, -3}, {3, 3}},
                        {{3, 3}, {-3, 2}, {-3, -3}}};

// One row per task, named by its 1-based number and title, carrying its index into tasks().
void addTaskRows()
{
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < tasks().size(); ++i)
        QTest::addRow("%d %s", int(i + 1), tasks()[i].title.data()) << int(i);
}

} // namespace

class TestConstruction : public QObject
{
    Q_OBJECT

private slots:
    void check_data();
    void check();
    void everyTask_data();
    void everyTask();
    void anyOtherOrderIsWrong_data();
    void anyOtherOrderIsWrong();
    void mirrors_data();
    void mirrors();
    void theTasks();
    void answerIsTheMirror_data();
    void answerIsTheMirror();
    void answerIsTheOnlyOne_data();
    void answerIsTheOnlyOne();
};

// The pupil's line starts at an end of the given half.
void TestConstruction::check_data()
{
    QTest::addColumn<Task>("task");
    QTest::addColumn<QList<QPoint>>("drawn");
    QTest::addColumn<QList<QLine>>("extra");
    QTest::addColumn<int>("missing");

    using L = QList<QPoint>;
    using S = QList<QLine>;
    QTest::newRow("point: right") << pointTask << L{{4, -2}, {4, 2}, {1, 3}, {-2, 3}, {-4, 2}} << S{} << 0;
    QTest::newRow("point: from the other end") << pointTask << L{{-4, 2}, {-2, 3}, {1, 3}, {4, 2}, {4, -2}}
                                               << S{} << 0;
    // A dot tapped twice adds a zero-length step, which counts as nothing.
    QTest::newRow("point: a dot tapped twice") << pointTask << L{{4, -2}, {4, 2}, {4, 2}, {1, 3}, {-2, 3}, {-4, 2}}
                                               << S{} << 0;
    // Going back over a line already drawn adds no extra segment.
    QTest::newRow("point: back over a line") << pointTask
                                             << L{{4, -2}, {4, 2}, {1, 3}, {4, 2}, {1, 3}, {-2, 3}, {-4, 2}}
                                             << S{} << 0;
    // Stopping at grid dots partway along a side is the same as drawing that side in one go.
    QTest::newRow("point: sides in pieces") << pointTask
                                            << L{{4, -2}, {4, 0}, {4, 2}, {1, 3}, {0, 3}, {-1, 3}, {-2, 3}, {-4, 2}}
                                            << S{} << 0;
    // Looks all but done; the old check took it.
    QTest::newRow("point: the shared end left out") << pointTask << L{{4, -2}, {4, 2}, {1, 3}, {-2, 3}} << S{} << 1;
    QTest::newRow("point: in another order") << pointTask << L{{4, -2}, {1, 3}, {-2, 3}, {4, 2}, {-4, 2}}
                                             << S{{1, 3, 4, -2}, {-2, 3, 4, 2}, {-4, 2, 4, 2}} << 3;
    QTest::newRow("point: a dot left out") << pointTask << L{{4, -2}, {4, 2}, {-2, 3}, {-4, 2}}
                                           << S{{-2, 3, 4, 2}} << 2;
    // Using (1, 4) for (1, 3) makes both segments touching it extra and leaves the two answer
    // segments they replace missing.
    QTest::newRow("point: one point wrong") << pointTask << L{{4, -2}, {4, 2}, {1, 4}, {-2, 3}, {-4, 2}}
                                            << S{{1, 4, 4, 2}, {-2, 3, 1, 4}} << 2;
    // The detour through (0, 0) gives two extra segments and misses the one side it skips.
    QTest::newRow("point: an extra point") << pointTask << L{{4, -2}, {4, 2}, {1, 3}, {0, 0}, {-2, 3}, {-4, 2}}
                                           << S{{0, 0, 1, 3}, {-2, 3, 0, 0}} << 1;
    // Nothing is missing, yet the extra line alone still makes the drawing wrong.
    QTest::newRow("point: a line too many") << pointTask << L{{4, -2}, {4, 2}, {1, 3}, {-2, 3}, {-4, 2}, {0, 0}}
                                            << S{{-4, 2, 0, 0}} << 0;
    // Seen as one line, however drawn.
    QTest::newRow("point: a line too many, in pieces and twice")
        << pointTask << L{{4, -2}, {4, 2}, {1, 3}, {-2, 3}, {-4, 2}, {0, 0}, {4, -2}, {0, 0}, {-4, 2}}
        << S{{-4, 2, 4, -2}} << 0;
    // Only the overshoot from (4, 2) to (4, 5) is extra, since the rest of that run lies on the
    // answer side.
    QTest::newRow("point: past the end and back") << pointTask
                                                  << L{{4, -2}, {4, 5}, {4, 2}, {1, 3}, {-2, 3}, {-4, 2}}
                                                  << S{{4, 2, 4, 5}} << 0;
    // A lone starting dot draws no segment, so all four answer segments are missing.
    QTest::newRow("point: nothing drawn") << pointTask << L{{4, -2}} << S{} << 4;
    // Retracing a side of the given half counts as extra.
    QTest::newRow("point: over the red half") << pointTask
                                              << L{{4, -2}, {4, 2}, {1, 3}, {-2, 3}, {-4, 2}, {-4, -2}}
                                              << S{{-4, -2, -4, 2}} << 0;
    // The commonest slip: folding over instead of turning.
    QTest::newRow("point: reflected, not turned") << pointTask << L{{4, -2}, {4, 2}, {1, -3}, {-2, -3}, {-4, 2}}
                                                  << S{{1, -3, 4, 2}, {-2, -3, 1, -3}, {-4, 2, -2, -3}} << 3;
    QTest::newRow("vertical: right") << verticalTask << L{{0, -3}, {3, -3}, {3, 2}, {0, 4}} << S{} << 0;
    // Going straight across to (0, 4) adds an extra line. The bottom side from (3, −3) to (0, −3)
    // is then never drawn, so one is missing.
    QTest::newRow("vertical: across to the top first") << verticalTask << L{{0, -3}, {0, 4}, {3, 2}, {3, -3}}
                                                       << S{{0, -3, 0, 4}} << 1;
    QTest::newRow("vertical: turned, not reflected") << verticalTask << L{{0, -3}, {3, -2}, {3, 3}, {0, 4}}
                                                     << S{{0, -3, 3, -2}, {3, 2, 3, 3}, {0, 4, 3, 3}} << 3;
    QTest::newRow("diagonal: right") << diagonalTask << L{{3, 3}, {-3, 2}, {-3, -3}} << S{} << 0;
    QTest::newRow("diagonal: reflected in the vertical") << diagonalTask << L{{3, 3}, {-2, -3}, {-3, -3}}
                                                         << S{{-2, -3, 3, 3}, {-3, -3, -2, -3}} << 2;
    // A line running off the grid to (12, −3) is still taken as input and reported as extra.
    QTest::newRow("diagonal: off the grid") << diagonalTask << L{{3, 3}, {-3, 2}, {-3, -3}, {12, -3}}
                                            << S{{-3, -3, 12, -3}} << 0;
}

void TestConstruction::check()
{
    QFETCH(Task, task);
    QFETCH(QList<QPoint>, drawn);
    QFETCH(QList<QLine>, extra);
    QFETCH(int, missing);

    // Qualified with :: because inside this member an unqualified check would name the test slot
    // itself.
    const CheckResult result = ::check(task, grid(drawn));
    QCOMPARE(lines(result.extra), extra);
    QCOMPARE(result.missing, missing);
    // right must hold exactly when there are no extras and nothing is missing.
    QCOMPARE(result.right, extra.isEmpty() && missing == 0);
}

// Each task with the right drawing, from either end, and with the slips
// a pupil makes that look nearly right.
void TestConstruction::everyTask_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QList<QPoint>>("drawn");
    QTest::addColumn<QList<QLine>>("extra");
    QTest::addColumn<int>("missing");

    for (std::size_t i = 0; i < tasks().size(); ++i) {
        const Task &t = tasks()[i];
        const QList<QPoint> answer = qt(t.answer);
        const qsizetype n = answer.size();
        const int row = int(i);
        const auto add = [&](const char *what, const QList<QPoint> &drawn, const QList<QLine> &extra, int missing) {
            QTest::addRow("%d %s: %s", row + 1, t.title.data(), what) << row << drawn << extra << missing;
        };
        add("right", answer, {}, 0);
        add("from the other end", QList<QPoint>(answer.rbegin(), answer.rend()), {}, 0);
        // Dropping the last dot, the shared end, leaves one answer segment missing.
        add("the shared end left out", answer.first(n - 1), {}, 1);
        // Skipping interior dot k joins k−1 straight to k+1. That shortcut is extra, and the two
        // segments through k are missing.
        for (qsizetype k = 1; k + 1 < n; ++k) {
            QList<QPoint> drawn = answer;
            drawn.removeAt(k);
            add(qPrintable(QStringLiteral("dot %1 left out").arg(k)), drawn,
                {line(t.answer[k - 1], t.answer[k + 1])}, 2);
        }
        // Two dots in a row swapped: the lines to and from them cross over.
        for (qsizetype k = 1; k + 2 < n; ++k) {
            QList<QPoint> drawn = answer;
            // After the swap the path runs k−1, k+1, k, k+2. The segments k−1 to k+1 and k to k+2
            // are extra, k+1 to k is an answer side, and k−1 to k and k+1 to k+2 are missing.
            drawn.swapItemsAt(k, k + 1);
            add(qPrintable(QStringLiteral("dots %1 and %2 swapped").arg(k).arg(k + 1)), drawn,
                {line(t.answer[k - 1], t.answer[k + 1]), line(t.answer[k], t.answer[k + 2])}, 2);
        }
        // The shared end tapped before the last dot.
        QList<QPoint> drawn = answer;
        // The end of the path becomes n−3, n−1, n−2. Here n−3 to n−1 is extra, n−1 to n−2 is an
        // answer side, and only n−3 to n−2 is missing. This needs at least three dots, which
        // answerIsTheMirror checks.
        drawn.swapItemsAt(n - 2, n - 1);
        add("the shared end too early", drawn, {line(t.answer[n - 3], t.answer[n - 1])}, 1);
    }
}

void TestConstruction::everyTask()
{
    QFETCH(int, index);
    QFETCH(QList<QPoint>, drawn);
    QFETCH(QList<QLine>, extra);
    QFETCH(int, missing);

    const CheckResult result = ::check(tasks()[std::size_t(index)], grid(drawn));
    QCOMPARE(lines(result.extra), extra);
    QCOMPARE(result.missing, missing);
    QCOMPARE(result.right, extra.isEmpty() && missing == 0);
}

void TestConstruction::anyOtherOrderIsWrong_data()
{
    addTaskRows();
}

// The right dots, every other way round from the start: never right.
void TestConstruction::anyOtherOrderIsWrong()
{
    QFETCH(int, index);

    const Task &task = tasks()[std::size_t(index)];
    // The first dot stays fixed and only the rest are permuted.
    std::vector<GridPoint> order(task.answer.begin() + 1, task.answer.end());
    const auto byPlace = [](GridPoint a, GridPoint b) { return std::pair(a.x, a.y) < std::pair(b.x, b.y); };
    // Sorting first makes next_permutation start from the smallest order under byPlace, so the
    // loop visits every distinct order.
    std::sort(order.begin(), order.end(), byPlace);
    int orders = 0;
    do {
        std::vector<GridPoint> drawn{task.answer.front()};
        drawn.insert(drawn.end(), order.begin(), order.end());
        const bool isAnswer = drawn == task.answer;
        const CheckResult result = ::check(task, drawn);
        QCOMPARE(result.right, isAnswer);
        // A wrong order must show an extra line, not only missing ones.
        if (!isAnswer)
            QVERIFY(!result.extra.empty());
        ++orders;
    } while (std::next_permutation(order.begin(), order.end(), byPlace));
    // At least two orders must have been tried, so the wrong-order case was exercised.
    QVERIFY(orders >= 2);
}

void TestConstruction::mirrors_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("axis");
    QTest::addColumn<QPoint>("partner");

    // Of the point (3, 1).
    QTest::newRow("half turn") << int(Symmetry::Point) << 90 << QPoint(-3, -1);
    // Worked on (3, 1). Axis 0 negates y, axis 90 negates x, axis 45 swaps the coordinates, axis
    // 135 swaps and negates both, and the half turn negates both.
    QTest::newRow("axis 0") << int(Symmetry::Line) << 0 << QPoint(3, -1);
    QTest::newRow("axis 90") << int(Symmetry::Line) << 90 << QPoint(-3, 1);
    QTest::newRow("axis 45") << int(Symmetry::Line) << 45 << QPoint(1, 3);
    QTest::newRow("axis 135") << int(Symmetry::Line) << 135 << QPoint(-1, -3);
}

void TestConstruction::mirrors()
{
    QFETCH(int, kind);
    QFETCH(int, axis);
    QFETCH(QPoint, partner);

    // The given and answer halves are left empty. Only the kind and axis are set from the row.
    const Task task{"", Symmetry(kind), axis, {}, {}};
    const GridPoint got = mirrored(task, {3, 1});
    QCOMPARE(QPoint(got.x, got.y), partner);
}

void TestConstruction::theTasks()
{
    const auto &all = tasks();
    QVERIFY(all.size() >= 8);
    const auto points = std::count_if(all.begin(), all.end(),
                                      [](const Task &t) { return t.kind == Symmetry::Point; });
    // Exactly half the tasks must be point symmetry.
    QCOMPARE(std::size_t(points) * 2, all.size());
    QList<int> axes;
    for (const Task &t : all) {
        QVERIFY(!t.title.empty());
        if (t.kind == Symmetry::Line) {
            QVERIFY(t.axisDegrees == 0 || t.axisDegrees == 45 || t.axisDegrees == 90 || t.axisDegrees == 135);
            axes.append(t.axisDegrees);
        }
    }
    QVERIFY(axes.contains(0));
    QVERIFY(axes.contains(90));
    // Besides axes 0 and 90, at least one diagonal axis must appear.
    QVERIFY(axes.contains(45) || axes.contains(135));
}

void TestConstruction::answerIsTheMirror_data()
{
    addTaskRows();
}

void TestConstruction::answerIsTheMirror()
{
    QFETCH(int, index);

    const Task &task = tasks()[index];
    // Three or more given points also ensure that everyTask's swap of the last two dots has a
    // third dot before them.
    QVERIFY(task.given.size() >= 3);
    for (const GridPoint &p : task.given)
        QVERIFY(onGrid(p));
    for (const GridPoint &p : task.answer)
        QVERIFY(onGrid(p));

    // A turn keeps the way round, a reflection reverses it; either way the
    // other half runs from the given half's last point back to its first.
    std::vector<GridPoint> expected;
    for (const GridPoint &p : task.given)
        expected.push_back(mirrored(task, p));
    // The given half is mirrored and, for a line task, reversed. The result must equal the stored
    // answer.
    if (task.kind == Symmetry::Line)
        std::reverse(expected.begin(), expected.end());
    QCOMPARE(qt(task.answer), qt(expected));
    QVERIFY(task.answer.front() == task.given.back());
    QVERIFY(task.answer.back() == task.given.front());

    // The halves meet only at those ends.
    for (std::size_t i = 1; i + 1 < task.given.size(); ++i)
        QVERIFY(!contains(task.answer, task.given[i]));

    // The outline is built from every given point plus only the answer's interior points, so the
    // two shared ends appear once. An empty fault string from simplechain::fault means it accepted
    // the outline.
    std::vector<Vertex> figure;
    for (const GridPoint &p : task.given)
        figure.push_back(figurePoint(p));
    for (std::size_t i = 1; i + 1 < task.answer.size(); ++i)
        figure.push_back(figurePoint(task.answer[i]));
    const std::string fault = simplechain::fault(figure, true);
    QVERIFY2(fault.empty(), fault.c_str());
}

void TestConstruction::answerIsTheOnlyOne_data()
{
    addTaskRows();
}

void TestConstruction::answerIsTheOnlyOne()
{
    QFETCH(int, index);

    const Task &task = tasks()[index];
    // The stored answer must itself pass.
    QVERIFY(::check(task, task.answer).right);

    // Any dot off the other half's lines, added anywhere, spoils it.
    for (int x = -gridMaxX; x <= gridMaxX; ++x) {
        for (int y = -gridMaxY; y <= gridMaxY; ++y) {
            const GridPoint q{x, y};
            // Dots on the answer's lines are skipped, since passing through them can still draw
            // the right sides.
            if (onAnswer(task, q))
                continue;
            // Every place after the fixed first dot is tried, up to appending at the very end.
            for (std::size_t at = 1; at <= task.answer.size(); ++at) {
                std::vector<GridPoint> drawn = task.answer;
                drawn.insert(drawn.begin() + std::ptrdiff_t(at), q);
                const CheckResult result = ::check(task, drawn);
                // Each such drawing must be wrong and must report an extra line.
                QVERIFY2(!result.right && !result.extra.empty(),
                         qPrintable(QStringLiteral("(%1, %2) at %3").arg(x).arg(y).arg(at)));
            }
        }
    }
}

QTEST_APPLESS_MAIN(TestConstruction)
#include "tst_construction.moc"
