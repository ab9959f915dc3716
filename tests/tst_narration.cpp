/*
 * Tests what Narration says, and the copyLiesOnFigure check, on figure states built by shownAt
 * from a preset and a turn angle. The data-driven slots pair a preset and an angle with an
 * expected bool or sentence. The other slots drive one Narration object through afterPreset and
 * afterTurn calls in turn, so each expected phrase also depends on the calls before it. Every
 * angle passes through std::int16_t, so an int row must fit that range.
 */
#include "narration.h"
#include "windowstate.h"

#include <QTest>

namespace {

// Reads the std::string as UTF-8, so Narration's output can be compared with the Japanese literals
// below.
QString q(const std::string &utf8)
{
    return QString::fromStdString(utf8);
}

} // namespace

class TestNarration : public QObject
{
    Q_OBJECT

private slots:
    void copyLiesOnFigure_data();
    void copyLiesOnFigure();
    void description_data();
    void description();
    void presetSaysTheFigureAlsoWhenPressedAgain();
    void turnSaysTheAngleAndWhenTheCopyLiesOnTheFigure();
};

void TestNarration::copyLiesOnFigure_data()
{
    QTest::addColumn<Preset>("preset");
    QTest::addColumn<int>("angle");
    QTest::addColumn<bool>("lies");

    // Each row gives one expected result per entry of angles, in the same index order. The square
    // row, for example, is true at 0, 90, 180, -180 and 360 and false at 60 and 120, so only
    // multiples of 90 qualify.
    const struct
    {
        Preset preset;
        const char *name;
        // At 0, 60, 90, 120, 180, -180, 360 degrees.
        bool lies[7];
    } table[] = {
        {Preset::StartFigure, "start figure", {true, false, false, false, true, true, true}},
        {Preset::EquilateralTriangle, "triangle", {true, false, false, true, false, false, true}},
        {Preset::Square, "square", {true, false, true, false, true, true, true}},
        {Preset::RegularPentagon, "pentagon", {true, false, false, false, false, false, true}},
        {Preset::RegularHexagon, "hexagon", {true, true, false, true, true, true, true}},
    };
    const int angles[] = {0, 60, 90, 120, 180, -180, 360};
    // Expands the table into 35 rows named like "square at 90".
    for (const auto &row : table) {
        for (int i = 0; i < 7; ++i) {
            QTest::addRow("%s at %d", row.name, angles[i]) << row.preset << angles[i] << row.lies[i];
        }
    }
    // The pentagon's own turn, and the farthest the angle goes, where the
    // copy is off most by the lesson's 3.14159.
    QTest::newRow("pentagon at 72") << Preset::RegularPentagon << 72 << true;
    // 996 is not a multiple of 60 (996 / 60 = 16.6), so the hexagon copy is expected off the
    // figure.
    QTest::newRow("hexagon at 996") << Preset::RegularHexagon << 996 << false;
    // -32760 is -546 × 60, a whole number of hexagon turns, and it still fits in std::int16_t,
    // whose lowest value is -32768.
    QTest::newRow("hexagon at -32760") << Preset::RegularHexagon << -32760 << true;
}

void TestNarration::copyLiesOnFigure()
{
    QFETCH(Preset, preset);
    QFETCH(int, angle);
    QFETCH(bool, lies);
    // The :: selects the free function, not this slot of the same name. The int column is narrowed
    // to std::int16_t here.
    QCOMPARE(::copyLiesOnFigure(shownAt(preset, std::int16_t(angle))), lies);
}

void TestNarration::description_data()
{
    QTest::addColumn<Preset>("preset");
    QTest::addColumn<int>("angle");
    QTest::addColumn<QString>("words");

    QTest::newRow("square at 90") << Preset::Square << 90
                                  << "正方形。写しを90度回しました。写しは元の図形にぴったり重なっています。";
    QTest::newRow("triangle at 180") << Preset::EquilateralTriangle << 180
                                     << "正三角形。写しを180度回しました。写しは元の図形にぴったり重なっていません。";
    QTest::newRow("start figure at 0") << Preset::StartFigure << 0
                                       << "はじめの図形。写しは回していません。写しは元の図形にぴったり重なっています。";
    QTest::newRow("hexagon at -6") << Preset::RegularHexagon << -6
                                   << "正六角形。写しを右回りに6度回しました。写しは元の図形にぴったり重なっていません。";
}

void TestNarration::description()
{
    QFETCH(Preset, preset);
    QFETCH(int, angle);
    QFETCH(QString, words);
    // A fresh Narration is told the preset before description is asked. The text afterPreset
    // returns is not checked in this slot.
    Narration narration;
    narration.afterPreset(preset);
    QCOMPARE(q(narration.description(shownAt(preset, std::int16_t(angle)))), words);
}

void TestNarration::presetSaysTheFigureAlsoWhenPressedAgain()
{
    Narration narration;
    // The second press of the same preset gives a different "again" wording. The third press goes
    // back to the plain one, so the repeat wording is not kept for every later press.
    QCOMPARE(q(narration.afterPreset(Preset::Square)), "正方形を表示しました 0度");
    QCOMPARE(q(narration.afterPreset(Preset::Square)), "正方形をもう一度表示しました 0度");
    QCOMPARE(q(narration.afterPreset(Preset::Square)), "正方形を表示しました 0度");
    QCOMPARE(q(narration.afterPreset(Preset::StartFigure)), "はじめの図形を表示しました 0度");
    // A turn between two presses of the same figure means the next press gets the plain wording
    // again.
    FigureState s = shownAt(Preset::StartFigure, 6);
    narration.afterTurn(0, s);
    QCOMPARE(q(narration.afterPreset(Preset::StartFigure)), "はじめの図形を表示しました 0度");
}

void TestNarration::turnSaysTheAngleAndWhenTheCopyLiesOnTheFigure()
{
    Narration narration;
    narration.afterPreset(Preset::Square);
    // A turn that lands off a matching position says only the angle. Landing at 90, -90 or 0 adds
    // the phrase that the copy lies on the figure.
    QCOMPARE(q(narration.afterTurn(0, shownAt(Preset::Square, 6))), "6度");
    QCOMPARE(q(narration.afterTurn(84, shownAt(Preset::Square, 90))),
             "90度 写しは元の図形にぴったり重なっています");
    QCOMPARE(q(narration.afterTurn(-84, shownAt(Preset::Square, -90))),
             "-90度 写しは元の図形にぴったり重なっています");
    QCOMPARE(q(narration.afterTurn(-6, shownAt(Preset::Square, 0))),
             "0度 写しは元の図形にぴったり重なっています");
    // ↓●↑ at 996 leaves the angle: nothing new to say.
    QCOMPARE(q(narration.afterTurn(996, shownAt(Preset::Square, 996))), QString());
}

// Runs the slots without creating an application object.
QTEST_APPLESS_MAIN(TestNarration)
#include "tst_narration.moc"
