#include "construction.h"
#include "simplechain.h"

#include <QPoint>
#include <QTest>

#include <algorithm>

Q_DECLARE_METATYPE(Task)

namespace {

std::vector<GridPoint> grid(const QList<QPoint> &points)
{
    std::vector<GridPoint> out;
    for (const QPoint &p : points)
        out.push_back({p.x(), p.y()});
    return out;
}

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

// Three new points to draw: enough for the order to matter.
const Task pointTask{"fixture", Symmetry::Point, 90,
                     {{-4, 2}, {-4, -2}, {-1, -3}, {2, -3}, {4, -2}},
                     {{4, -2}, {4, 2}, {1, 3}, {-2, 3}, {-4, 2}}};
const Task verticalTask{"fixture", Symmetry::Line, 90,
                        {{0, 4}, {-3, 2}, {-3, -3}, {0, -3}},
                        {{0, -3}, {3, -3}, {3, 2}, {0, 4}}};
const Task diagonalTask{"fixture", Symmetry::Line, 45,
                        {{-3, -3}, {2, -3}, {3, 3}},
                        {{3, 3}, {-3, 2}, {-3, -3}}};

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
    void mirrors_data();
    void mirrors();
    void theTasks();
    void answerIsTheMirror_data();
    void answerIsTheMirror();
    void answerIsTheOnlyOne_data();
    void answerIsTheOnlyOne();
};

void TestConstruction::check_data()
{
    QTest::addColumn<Task>("task");
    QTest::addColumn<QList<QPoint>>("drawn");
    QTest::addColumn<bool>("right");
    QTest::addColumn<QList<QPoint>>("wrong");
    QTest::addColumn<int>("missing");

    using L = QList<QPoint>;
    QTest::newRow("point: the new points") << pointTask << L{{4, 2}, {1, 3}, {-2, 3}} << true << L{} << 0;
    QTest::newRow("point: from end to end") << pointTask << L{{4, -2}, {4, 2}, {1, 3}, {-2, 3}, {-4, 2}}
                                            << true << L{} << 0;
    QTest::newRow("point: in another order") << pointTask << L{{1, 3}, {-2, 3}, {4, 2}} << true << L{} << 0;
    QTest::newRow("point: a dot tapped twice") << pointTask << L{{4, 2}, {4, 2}, {1, 3}, {-2, 3}}
                                               << true << L{} << 0;
    QTest::newRow("point: one point wrong") << pointTask << L{{4, 2}, {1, 4}, {-2, 3}}
                                            << false << L{{1, 4}} << 1;
    QTest::newRow("point: an extra point") << pointTask << L{{4, 2}, {1, 3}, {0, 0}, {-2, 3}}
                                           << false << L{{0, 0}} << 0;
    QTest::newRow("point: too few points") << pointTask << L{{4, 2}, {-2, 3}} << false << L{} << 1;
    QTest::newRow("point: nothing drawn") << pointTask << L{} << false << L{} << 3;
    QTest::newRow("point: a point of the red half") << pointTask << L{{4, 2}, {1, 3}, {-2, 3}, {-4, -2}}
                                                    << false << L{{-4, -2}} << 0;
    // The commonest slip: folding over instead of turning.
    QTest::newRow("point: reflected, not turned") << pointTask << L{{4, 2}, {1, -3}, {-2, -3}}
                                                  << false << L{{1, -3}, {-2, -3}} << 2;
    QTest::newRow("vertical: right") << verticalTask << L{{3, -3}, {3, 2}} << true << L{} << 0;
    QTest::newRow("vertical: other order") << verticalTask << L{{3, 2}, {0, 4}, {3, -3}} << true << L{} << 0;
    QTest::newRow("vertical: one point wrong") << verticalTask << L{{3, -3}, {2, 2}} << false << L{{2, 2}} << 1;
    QTest::newRow("vertical: turned, not reflected") << verticalTask << L{{3, -2}, {3, 3}}
                                                     << false << L{{3, -2}, {3, 3}} << 2;
    QTest::newRow("diagonal: right") << diagonalTask << L{{-3, 2}} << true << L{} << 0;
    QTest::newRow("diagonal: reflected in the vertical") << diagonalTask << L{{-2, -3}}
                                                         << false << L{{-2, -3}} << 1;
    QTest::newRow("diagonal: off the grid") << diagonalTask << L{{-3, 2}, {12, 0}} << false << L{{12, 0}} << 0;
}

void TestConstruction::check()
{
    QFETCH(Task, task);
    QFETCH(QList<QPoint>, drawn);
    QFETCH(bool, right);
    QFETCH(QList<QPoint>, wrong);
    QFETCH(int, missing);

    const CheckResult result = ::check(task, grid(drawn));
    QCOMPARE(result.right, right);
    QCOMPARE(qt(result.wrong), wrong);
    QCOMPARE(result.missing, missing);
}

void TestConstruction::mirrors_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("axis");
    QTest::addColumn<QPoint>("partner");

    // Of the point (3, 1).
    QTest::newRow("half turn") << int(Symmetry::Point) << 90 << QPoint(-3, -1);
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
    if (task.kind == Symmetry::Line)
        std::reverse(expected.begin(), expected.end());
    QCOMPARE(qt(task.answer), qt(expected));
    QVERIFY(task.answer.front() == task.given.back());
    QVERIFY(task.answer.back() == task.given.front());

    // The halves meet only at those ends.
    for (std::size_t i = 1; i + 1 < task.given.size(); ++i)
        QVERIFY(!contains(task.answer, task.given[i]));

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
    const std::vector<GridPoint> inner(task.answer.begin() + 1, task.answer.end() - 1);
    QVERIFY(::check(task, task.answer).right);
    QVERIFY(::check(task, inner).right);

    // Every other dot of the grid, added, spoils it; every point left out too.
    for (int x = -gridMaxX; x <= gridMaxX; ++x) {
        for (int y = -gridMaxY; y <= gridMaxY; ++y) {
            const GridPoint q{x, y};
            if (contains(task.answer, q))
                continue;
            std::vector<GridPoint> drawn = inner;
            drawn.push_back(q);
            QVERIFY2(!::check(task, drawn).right, qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
        }
    }
    for (std::size_t i = 0; i < inner.size(); ++i) {
        std::vector<GridPoint> drawn = inner;
        drawn.erase(drawn.begin() + std::ptrdiff_t(i));
        QVERIFY(!::check(task, drawn).right);
    }
}

QTEST_APPLESS_MAIN(TestConstruction)
#include "tst_construction.moc"
