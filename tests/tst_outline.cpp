/*
 * Tests sameOutline, which decides whether two vertex chains trace the same closed outline. The
 * rows show that the starting corner, the direction, a second lap, a zero-length link and a side
 * drawn again do not matter, and that corners within a small tolerance match. A corner 0.1 off,
 * the same corners joined in another order, a missing side, or a triangle turned by 180 degrees
 * all differ. compare() asks both ways round, so the answer must not depend on argument order.
 */
#include "outline.h"

#include <QTest>

#include <vector>

using Chain = std::vector<Vertex>;
// Lets a std::vector of Vertex be a QTest data column.
Q_DECLARE_METATYPE(Chain)

class TestOutline : public QObject
{
    Q_OBJECT

private slots:
    void compare_data();
    void compare();
};

void TestOutline::compare_data()
{
    QTest::addColumn<Chain>("a");
    QTest::addColumn<Chain>("b");
    QTest::addColumn<bool>("same");

    const Chain square{{-25, 25}, {-25, -25}, {25, -25}, {25, 25}};
    QTest::newRow("itself") << square << square << true;
    QTest::newRow("from another corner") << square << Chain{{25, -25}, {25, 25}, {-25, 25}, {-25, -25}} << true;
    QTest::newRow("the other way round") << square << Chain{{-25, 25}, {25, 25}, {25, -25}, {-25, -25}} << true;
    // As the window's square: its left side is drawn three times.
    QTest::newRow("a side drawn again") << square
                                        << Chain{{-25, 25}, {-25, -25}, {25, -25}, {25, 25}, {-25, 25}, {-25, -25}}
                                        << true;
    QTest::newRow("a link of length zero") << square << Chain{{-25, 25}, {-25, -25}, {25, -25}, {25, 25}, {25, 25}}
                                           << true;
    // Corners 0.03 off still count as the same, while 0.1 off in the next row does not, so the
    // tolerance lies between the two.
    QTest::newRow("within the tolerance") << square << Chain{{-25.03, 25}, {-25, -25.03}, {25, -25}, {25, 25}}
                                          << true;
    QTest::newRow("a corner a little off") << square << Chain{{-25.1, 25}, {-25, -25}, {25, -25}, {25, 25}}
                                           << false;
    // The same four corners, joined crosswise.
    QTest::newRow("same corners, other sides") << square << Chain{{-25, 25}, {25, -25}, {-25, -25}, {25, 25}}
                                               << false;
    QTest::newRow("a side missing") << square << Chain{{-25, 25}, {-25, -25}, {25, -25}} << false;
    // 25.980762 is 30 × cos 30°, so all three corners lie 30 from the origin.
    const Chain triangle{{0, 30}, {-25.980762, -15}, {25.980762, -15}};
    QTest::newRow("the window's triangle, twice round")
        << triangle << Chain{{0, 30}, {-25.980762, -15}, {25.980762, -15}, {0, 30}, {-25.980762, -15}, {25.980762, -15}}
        << true;
    // Turning by 180 degrees puts the apex at the bottom. This equilateral triangle has no
    // half-turn symmetry, so the outlines differ.
    QTest::newRow("turned by 180 degrees") << triangle << Chain{{0, -30}, {25.980762, 15}, {-25.980762, 15}} << false;
}

void TestOutline::compare()
{
    QFETCH(Chain, a);
    QFETCH(Chain, b);
    QFETCH(bool, same);
    QCOMPARE(sameOutline(a, b), same);
    QCOMPARE(sameOutline(b, a), same);
}

QTEST_APPLESS_MAIN(TestOutline)
#include "tst_outline.moc"
