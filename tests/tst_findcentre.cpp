#include "catalogue.h"
#include "findcentre.h"
#include "symmetry.h"

#include <QPointF>
#include <QTest>

#include <cmath>

namespace {

using Chain = QList<QPointF>;

std::vector<Vertex> vertices(const Chain &chain)
{
    std::vector<Vertex> out;
    for (const QPointF &p : chain)
        out.push_back({p.x(), p.y()});
    return out;
}

Chain qt(std::span<const Vertex> chain)
{
    Chain out;
    for (const Vertex &v : chain)
        out.append({v.x, v.y});
    return out;
}

Chain shifted(Chain chain, QPointF by)
{
    for (QPointF &p : chain)
        p += by;
    return chain;
}

// ア イ ウ エ anticlockwise from the top left; partners ア-ウ and イ-エ.
const Chain square{{-25, 25}, {-25, -25}, {25, -25}, {25, 25}};
const Chain rectangle{{-30, 15}, {-30, -15}, {30, -15}, {30, 15}};
// Its sides アイ, ウエ, オカ and キク lie on the two lines through the centre,
// so two wrong joins can cross exactly there. ア-オ, イ-カ, ウ-キ, エ-ク.
const Chain slits{{-30, 0}, {-10, 0}, {0, -10}, {0, -30}, {30, 0}, {10, 0}, {0, 10}, {0, 30}};
const Chain trapezoid{{-10, 20}, {-25, -20}, {25, -20}, {15, 20}};
// The window's start figure, moved off the centre point.
const Chain startFigure = shifted({{-30, 10}, {-20, -30}, {-10, -10}, {30, -10}, {20, 30}, {10, 10}}, {10, 5});

const CatalogueFigure &figureNamed(std::string_view name)
{
    for (const CatalogueFigure &f : catalogue()) {
        if (f.name == name)
            return f;
    }
    qFatal("no such figure");
}

Chain named(std::string_view name)
{
    return qt(figureNamed(name).vertices);
}

} // namespace

Q_DECLARE_METATYPE(JoinsMeet)
Q_DECLARE_METATYPE(CentreVerdict)

class TestFindCentre : public QObject
{
    Q_OBJECT

private slots:
    void centre_data();
    void centre();
    void catalogueCentres_data();
    void catalogueCentres();
    void crossing_data();
    void crossing();
    void check_data();
    void check();
    void rightJoinsMeetAtTheCentre_data();
    void rightJoinsMeetAtTheCentre();
};

void TestFindCentre::centre_data()
{
    QTest::addColumn<Chain>("chain");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QPointF>("centre");
    QTest::addColumn<QList<int>>("partner");

    QTest::newRow("square") << square << true << QPointF(0, 0) << QList<int>{2, 3, 0, 1};
    QTest::newRow("start figure, moved") << startFigure << true << QPointF(10, 5)
                                         << QList<int>{3, 4, 5, 0, 1, 2};
    QTest::newRow("slits") << slits << true << QPointF(0, 0) << QList<int>{4, 5, 6, 7, 0, 1, 2, 3};
    // Look nearly right, are not.
    QTest::newRow("trapezoid") << trapezoid << false << QPointF() << QList<int>{};
    QTest::newRow("parallelogram, a corner 0.5 off")
        << Chain{{-20, 15}, {-30, -15}, {20, -15}, {30.5, 15}} << false << QPointF() << QList<int>{};
    // Its corners pair off about their mean, its sides do not.
    QTest::newRow("start figure's corners in another order")
        << Chain{{-30, 10}, {-20, -30}, {-10, -10}, {30, -10}, {10, 10}, {20, 30}} << false << QPointF()
        << QList<int>{};
    QTest::newRow("kite") << named("たこ形") << false << QPointF() << QList<int>{};
}

void TestFindCentre::centre()
{
    QFETCH(Chain, chain);
    QFETCH(bool, found);
    QFETCH(QPointF, centre);
    QFETCH(QList<int>, partner);

    const std::vector<Vertex> v = vertices(chain);
    const std::optional<CentreOfSymmetry> got = centreOfSymmetry(v);
    QCOMPARE(got.has_value(), found);
    if (!got)
        return;
    QCOMPARE(QPointF(got->centre.x, got->centre.y), centre);
    QCOMPARE(QList<int>(got->partner.begin(), got->partner.end()), partner);
}

void TestFindCentre::catalogueCentres_data()
{
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < catalogue().size(); ++i)
        QTest::newRow(catalogue()[i].name.data()) << int(i);
}

// Exactly the centre point where the lesson says it is point-symmetric,
// and each partner the corner opposite.
void TestFindCentre::catalogueCentres()
{
    QFETCH(int, index);

    const auto &corners = catalogue()[std::size_t(index)].vertices;
    const std::optional<CentreOfSymmetry> got = centreOfSymmetry(corners);
    QCOMPARE(got.has_value(), symmetryOf(corners).point);
    if (!got)
        return;
    QCOMPARE(got->centre, Vertex{});
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Vertex p = corners[std::size_t(got->partner[i])];
        QVERIFY(std::hypot(p.x + corners[i].x, p.y + corners[i].y) < 1e-9);
        QCOMPARE(got->partner[std::size_t(got->partner[i])], int(i));
    }
}

void TestFindCentre::crossing_data()
{
    QTest::addColumn<Chain>("chain");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("c");
    QTest::addColumn<int>("d");
    QTest::addColumn<JoinsMeet>("meet");
    QTest::addColumn<QPointF>("at");

    using M = JoinsMeet;
    QTest::newRow("diagonals") << square << 0 << 2 << 1 << 3 << M::At << QPointF(0, 0);
    QTest::newRow("two sides at their corner") << square << 0 << 1 << 2 << 1 << M::At << QPointF(-25, -25);
    // The slanting sides, drawn on as lines, meet above the figure.
    QTest::newRow("beyond both joins") << trapezoid << 0 << 1 << 3 << 2 << M::At << QPointF(5, 60);
    QTest::newRow("moved figure") << startFigure << 0 << 3 << 4 << 1 << M::At << QPointF(10, 5);
    QTest::newRow("opposite sides") << square << 0 << 1 << 3 << 2 << M::Parallel << QPointF();
    QTest::newRow("same join") << square << 0 << 2 << 0 << 2 << M::SameLine << QPointF();
    QTest::newRow("same join, other way") << square << 0 << 2 << 2 << 0 << M::SameLine << QPointF();
    QTest::newRow("apart on one line") << slits << 0 << 1 << 5 << 4 << M::SameLine << QPointF();
    QTest::newRow("a corner to itself") << square << 1 << 1 << 0 << 2 << M::NoLine << QPointF();
    QTest::newRow("no such corner") << square << 0 << 4 << 1 << 3 << M::NoLine << QPointF();
    QTest::newRow("below zero") << square << 0 << 2 << -1 << 3 << M::NoLine << QPointF();
}

void TestFindCentre::crossing()
{
    QFETCH(Chain, chain);
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, c);
    QFETCH(int, d);
    QFETCH(JoinsMeet, meet);
    QFETCH(QPointF, at);

    const Crossing got = crossingOf(vertices(chain), {a, b}, {c, d});
    QCOMPARE(got.meet, meet);
    if (meet == JoinsMeet::At) {
        QVERIFY2(std::hypot(got.at.x - at.x(), got.at.y - at.y()) < 1e-9,
                 qPrintable(QString("(%1, %2)").arg(got.at.x).arg(got.at.y)));
    }
}

void TestFindCentre::check_data()
{
    QTest::addColumn<Chain>("chain");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("c");
    QTest::addColumn<int>("d");
    QTest::addColumn<CentreVerdict>("verdict");
    // The joins named, as from, to, from, to.
    QTest::addColumn<QList<int>>("joins");
    QTest::addColumn<bool>("atCentre");
    QTest::addColumn<QString>("words");

    using V = CentreVerdict;
    using L = QList<int>;
    const QString right = "2本の線が交わった点が、対称の中心です。";
    QTest::newRow("diagonals") << square << 0 << 2 << 1 << 3 << V::Centre << L{} << true << right;
    QTest::newRow("diagonals, drawn back") << square << 2 << 0 << 3 << 1 << V::Centre << L{} << true << right;
    QTest::newRow("moved figure") << startFigure << 1 << 4 << 2 << 5 << V::Centre << L{} << true << right;
    QTest::newRow("hexagon") << named("正六角形") << 0 << 3 << 1 << 4 << V::Centre << L{} << true << right;
    QTest::newRow("octagon") << named("正八角形") << 7 << 3 << 1 << 5 << V::Centre << L{} << true << right;
    QTest::newRow("Z") << named("Z") << 2 << 7 << 3 << 8 << V::Centre << L{} << true << right;

    QTest::newRow("one diagonal twice") << square << 0 << 2 << 2 << 0 << V::SamePair << L{0, 2} << false
                                        << "アとウを2回むすびました。ほかの対応する点もむすびましょう。";
    QTest::newRow("a corner to itself") << square << 1 << 1 << 0 << 2 << V::CornerToItself << L{1, 1} << false
                                        << "同じ点どうしはむすべません。ちがう2つの点をむすびましょう。";
    QTest::newRow("no such corner") << square << 0 << 2 << 1 << 9 << V::NoSuchCorner << L{1, 9} << false << "";
    QTest::newRow("no centre") << trapezoid << 0 << 2 << 1 << 3 << V::NoCentre << L{} << false
                               << "この図形は点対称ではありません。";

    // The one a partner off.
    QTest::newRow("a diagonal and a side") << square << 0 << 2 << 1 << 2 << V::NotCorresponding << L{1, 2}
                                           << false
                                           << "交わった点は中心ではありません。イとウは対応する点ではありません。";
    QTest::newRow("opposite sides") << square << 0 << 1 << 3 << 2 << V::NotCorresponding << L{0, 1, 3, 2}
                                    << false << "2本の線は交わりません。アとイ、エとウは対応する点ではありません。";
    // Partners across an axis of the rectangle, not across its centre.
    QTest::newRow("partners by folding") << rectangle << 0 << 3 << 1 << 2 << V::NotCorresponding << L{0, 3, 1, 2}
                                         << false << "2本の線は交わりません。アとエ、イとウは対応する点ではありません。";
    QTest::newRow("hexagon, a corner round and by folding")
        << named("正六角形") << 0 << 4 << 1 << 5 << V::NotCorresponding << L{0, 4, 1, 5} << false
        << "交わった点は中心ではありません。アとオ、イとカは対応する点ではありません。";
    QTest::newRow("a wrong join twice") << square << 0 << 1 << 1 << 0 << V::NotCorresponding << L{0, 1} << false
                                        << "2本の線が重なっています。アとイは対応する点ではありません。";
    // Right by accident: the crossing is the centre, the joins are not of
    // corresponding points.
    QTest::newRow("two sides through the centre") << slits << 0 << 1 << 2 << 3 << V::NotCorresponding
                                                  << L{0, 1, 2, 3} << true
                                                  << "交わった点は中心ですが、アとイ、ウとエは対応する点ではありません。";
    QTest::newRow("a right join and a side through the centre") << slits << 0 << 4 << 3 << 2 << V::NotCorresponding
                                                                << L{3, 2} << true
                                                                << "交わった点は中心ですが、エとウは対応する点ではありません。";
    QTest::newRow("a wrong join along a right one") << slits << 0 << 5 << 1 << 5 << V::NotCorresponding << L{0, 5}
                                                    << false
                                                    << "2本の線が重なっています。アとカは対応する点ではありません。";
    QTest::newRow("two right joins on one line") << slits << 0 << 4 << 5 << 1 << V::SameLine << L{0, 4, 5, 1} << false
                                                 << "2本の線が一直線に重なっています。ほかの対応する点をむすびましょう。";
}

void TestFindCentre::check()
{
    QFETCH(Chain, chain);
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, c);
    QFETCH(int, d);
    QFETCH(CentreVerdict, verdict);
    QFETCH(QList<int>, joins);
    QFETCH(bool, atCentre);
    QFETCH(QString, words);

    const CentreCheck got = checkCentre(vertices(chain), {a, b}, {c, d});
    QCOMPARE(got.verdict, verdict);
    QCOMPARE(got.right(), verdict == CentreVerdict::Centre);
    QList<int> named;
    for (const CornerJoin &j : got.joins)
        named << j.from << j.to;
    QCOMPARE(named, joins);
    QCOMPARE(got.atCentre, atCentre);
    QCOMPARE(QString::fromStdString(centreCheckWords(got)), words);
}

void TestFindCentre::rightJoinsMeetAtTheCentre_data()
{
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < catalogue().size(); ++i) {
        if (symmetryOf(catalogue()[i].vertices).point)
            QTest::newRow(catalogue()[i].name.data()) << int(i);
    }
}

// Any two pairs of partners, in either order, found the centre, unless they
// lie on one line.
void TestFindCentre::rightJoinsMeetAtTheCentre()
{
    QFETCH(int, index);

    const auto &corners = catalogue()[std::size_t(index)].vertices;
    const std::optional<CentreOfSymmetry> centre = centreOfSymmetry(corners);
    QVERIFY(centre);
    const int n = int(corners.size());
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            const CornerJoin first{i, centre->partner[std::size_t(i)]};
            const CornerJoin second{centre->partner[std::size_t(j)], j};
            const CentreCheck got = checkCentre(corners, first, second);
            if (j == i || j == first.to) {
                QCOMPARE(got.verdict, CentreVerdict::SamePair);
            } else {
                QCOMPARE(got.verdict, CentreVerdict::Centre);
                QVERIFY(got.atCentre);
                QVERIFY(std::hypot(got.crossing.at.x, got.crossing.at.y) < 1e-9);
            }
        }
    }
}

QTEST_APPLESS_MAIN(TestFindCentre)
#include "tst_findcentre.moc"
