/*
 * Runs kaiten through a recorder that logs every drawing and caption call as text, then checks the
 * order of those calls, the caption for each angle, and how the copy's coordinates relate to the
 * figure's. figureAt loads a preset and sets its angle. redraw runs kaiten once on that state with
 * a fresh recorder and returns the log, and the copy's coordinates stay in the state for the
 * checks that follow. The turn tests expect a half turn to be 3.14159 radians, so they compare
 * against exact rotations within tolerances, or measure that shortfall directly.
 */
#include "kaiten.h"
#include "preset.h"

#include <QTest>

#include <cmath>

namespace {

QString num(float v)
{
    // Nine significant digits tell any two floats apart, so a log line changes whenever a narrowed
    // coordinate does.
    return QString::number(v, 'g', 9);
}

// Writes down every call the redraw makes, in order.
class RecordingBox : public DrawingBox, public Caption
{
public:
    // Holds one entry per call, in call order. Drawing and caption calls share this list because
    // the box serves as both interfaces, so their interleaving is kept.
    QStringList calls;

    void Cls() override { calls << QStringLiteral("Cls"); }
    void Line(float x1, float y1, float x2, float y2) override
    {
        calls << QStringLiteral("Line %1 %2 %3 %4").arg(num(x1), num(y1), num(x2), num(y2));
    }
    void Circle(float x, float y, float r) override
    {
        calls << QStringLiteral("Circle %1 %2 %3").arg(num(x), num(y), num(r));
    }
    void setForeColor(std::uint32_t c) override { calls << QStringLiteral("ForeColor %1").arg(c); }
    void setDrawWidth(std::int16_t w) override { calls << QStringLiteral("DrawWidth %1").arg(w); }
    void setCaption(const std::string &text) override
    {
        calls << QStringLiteral("Caption ") + QString::fromStdString(text);
    }
};

// The angle is assigned after loadPreset, so the angle drawn is always the one the test passes.
FigureState figureAt(Preset preset, std::int16_t angle)
{
    FigureState s;
    loadPreset(s, preset);
    s.angle = angle;
    return s;
}

// A fresh recorder on each call means the list holds only this redraw. s is passed by reference
// and keeps the copy kaiten computes.
QStringList redraw(FigureState &s)
{
    RecordingBox box;
    kaiten(s, box, box);
    return box.calls;
}

} // namespace

Q_DECLARE_METATYPE(Preset)

class TestKaiten : public QObject
{
    Q_OBJECT

private slots:
    void callSequence();
    void singlePrecisionOnlyAtTheLine();
    void labelText_data();
    void labelText();
    void copyAtZeroIsTheFigure();
    void copyTurned_data();
    void copyTurned();
    void halfTurnFallsShortOfPi_data();
    void halfTurnFallsShortOfPi();
    void redrawKeepsNothing();
};

void TestKaiten::callSequence()
{
    FigureState s = figureAt(Preset::StartFigure, 0);
    // At angle 0 the copy and the figure coincide, so the two six-line runs are identical. The
    // list fixes the order: clear, caption, centre dot, then two coloured runs of six lines each.
    const QStringList expected = {
        "Cls",
        "Caption 0°",
        "Circle 60 40 2",
        "ForeColor 255",
        "Line 30 30 40 70", "Line 40 70 50 50", "Line 50 50 90 50",
        "Line 90 50 80 10", "Line 80 10 70 30", "Line 70 30 30 30",
        "ForeColor 0",
        "Line 30 30 40 70", "Line 40 70 50 50", "Line 50 50 90 50",
        "Line 90 50 80 10", "Line 80 10 70 30", "Line 70 30 30 30",
    };
    QCOMPARE(redraw(s), expected);
}

void TestKaiten::singlePrecisionOnlyAtTheLine()
{
    // 60 - 15 * sqrt(3) = 34.01923788646684, summed in double, then narrowed.
    FigureState s = figureAt(Preset::EquilateralTriangle, 0);
    const QStringList calls = redraw(s);
    // Index 4 is the first Line, after Cls, Caption, Circle and ForeColor. 34.01923788646684 kept
    // in double and narrowed only here prints as 34.0192375.
    QCOMPARE(calls.at(4), QStringLiteral("Line 60 10 34.0192375 55"));
    QCOMPARE(s.rx2, -15 * std::sqrt(3.0)); // the copy itself stays double
}

void TestKaiten::labelText_data()
{
    QTest::addColumn<int>("angle");
    QTest::addColumn<QString>("caption");

    QTest::newRow("zero") << 0 << "0°";
    QTest::newRow("positive") << 30 << "30°";
    QTest::newRow("negative, no blank") << -6 << "-6°";
    QTest::newRow("not reduced by 360") << 360 << "360°";
    QTest::newRow("highest Command1 reaches") << 996 << "996°";
    // -32766 is -6 × 5461, while -32768 and -32767 are not multiples of 6.
    QTest::newRow("lowest multiple of 6 in 16 bits") << -32766 << "-32766°";
    QTest::newRow("no digit grouping") << 32767 << "32767°";
}

void TestKaiten::labelText()
{
    QFETCH(int, angle);
    QFETCH(QString, caption);

    FigureState s = figureAt(Preset::Square, std::int16_t(angle));
    QCOMPARE(redraw(s).at(1), QStringLiteral("Caption ") + caption);
}

void TestKaiten::copyAtZeroIsTheFigure()
{
    for (Preset p : {Preset::StartFigure, Preset::EquilateralTriangle, Preset::Square,
                     Preset::RegularPentagon, Preset::RegularHexagon}) {
        FigureState s = figureAt(p, 0);
        // Junk in two copy fields makes the check below fail unless kaiten rewrites them on this
        // redraw.
        s.rx1 = s.ry6 = 12345; // stale values from an earlier redraw
        const QStringList calls = redraw(s);
        // Exact equality holds because a turn of 0 multiplies by cos 0 = 1 and adds sin 0 = 0
        // times the other coordinate.
        QVERIFY(s.copy() == s.figure());
        // Entries 4 to 9 and 11 to 16 are the two six-line runs, so both colours draw the same
        // lines.
        QCOMPARE(calls.mid(4, 6), calls.mid(11, 6));
    }
}

void TestKaiten::copyTurned_data()
{
    QTest::addColumn<Preset>("preset");
    QTest::addColumn<int>("angle");
    QTest::addColumn<int>("exactDegrees"); // the same turn, reduced, done with real pi
    QTest::addColumn<double>("tolerance");

    // 3.14159 is not pi, hence the tolerances.
    QTest::newRow("start figure, half turn") << Preset::StartFigure << 180 << 180 << 1e-4;
    QTest::newRow("hexagon, half turn") << Preset::RegularHexagon << 180 << 180 << 1e-4;
    QTest::newRow("start figure, quarter turn") << Preset::StartFigure << 90 << 90 << 5e-5;
    QTest::newRow("pentagon, quarter turn") << Preset::RegularPentagon << 90 << 90 << 5e-5;
    QTest::newRow("clockwise quarter turn") << Preset::StartFigure << -90 << -90 << 5e-5;
    // -32766 is -91 × 360 - 6, so the exact turn is -6°. The per-half-turn shortfall of 3.14159
    // grows with the unreduced angle, hence the far wider tolerance.
    QTest::newRow("lowest angle, far from exact") << Preset::Square << -32766 << -6 << 0.02;
}

void TestKaiten::copyTurned()
{
    QFETCH(Preset, preset);
    QFETCH(int, angle);
    QFETCH(int, exactDegrees);
    QFETCH(double, tolerance);

    FigureState s = figureAt(preset, std::int16_t(angle));
    redraw(s);
    const double exact = exactDegrees * M_PI / 180;
    const auto f = s.figure();
    const auto c = s.copy();
    for (int i = 0; i < 6; ++i) {
        // Counterclockwise rotation of each figure vertex by the reduced angle, using M_PI and
        // double arithmetic.
        const double x = f[i].x * std::cos(exact) - f[i].y * std::sin(exact);
        const double y = f[i].x * std::sin(exact) + f[i].y * std::cos(exact);
        const double miss = std::hypot(c[i].x - x, c[i].y - y);
        QVERIFY2(miss < tolerance, qPrintable(QStringLiteral("vertex %1 off by %2").arg(i + 1).arg(miss)));
    }
}

void TestKaiten::halfTurnFallsShortOfPi_data()
{
    QTest::addColumn<Preset>("preset");
    QTest::addColumn<int>("angle");

    QTest::newRow("start figure at 180") << Preset::StartFigure << 180;
    QTest::newRow("hexagon at -180") << Preset::RegularHexagon << -180;
    QTest::newRow("square at 540") << Preset::Square << 540;
}

// 180 degrees are 3.14159 radians, not pi: each vertex of the copy misses
// its exact half turn by its distance from the centre times the shortfall,
// the way the lesson's figures always have.
void TestKaiten::halfTurnFallsShortOfPi()
{
    QFETCH(Preset, preset);
    QFETCH(int, angle);

    FigureState s = figureAt(preset, std::int16_t(angle));
    redraw(s);
    // This is integer division: 180, -180 and 540 give 1, -1 and 3 half turns, so the shortfall is
    // signed and scales with the number of turns.
    const double shortfall = (M_PI - 3.14159) * (angle / 180); // radians
    const auto f = s.figure();
    const auto c = s.copy();
    for (int i = 0; i < 6; ++i) {
        const double radius = std::hypot(f[i].x, f[i].y);
        // An exact half turn sends v to -v, so the miss is the copy's offset from -v. To first
        // order its length is the radius times the shortfall, and the check allows 1e-9 around
        // that.
        const double missX = c[i].x - -f[i].x;
        const double missY = c[i].y - -f[i].y;
        const double miss = std::hypot(missX, missY);
        QVERIFY2(std::abs(miss - radius * std::abs(shortfall)) < 1e-9,
                 qPrintable(QStringLiteral("vertex %1 misses by %2").arg(i + 1).arg(miss, 0, 'g', 12)));
        // Short of the half turn: turned back from -v by the shortfall.
        const double side = f[i].x * missY - f[i].y * missX; // cross product with the figure's vertex
        // The cross product's sign must match the shortfall's, so a positive turn stops short on
        // one side of -v and a negative turn on the other.
        QVERIFY2(side * shortfall > 0, qPrintable(QStringLiteral("vertex %1 on the wrong side").arg(i + 1)));
    }
}

void TestKaiten::redrawKeepsNothing()
{
    // A second redraw from the state the first left must log the same calls and leave copy, angle
    // and figure unchanged, so nothing kaiten writes feeds its next run.
    FigureState s = figureAt(Preset::RegularPentagon, 42);
    const QStringList first = redraw(s);
    const FigureState afterFirst = s;
    QCOMPARE(redraw(s), first);
    QVERIFY(s.copy() == afterFirst.copy());
    QCOMPARE(s.angle, std::int16_t(42));
    QVERIFY(s.figure() == afterFirst.figure());
}

// No QApplication is created, since the recorder draws nothing on screen.
QTEST_APPLESS_MAIN(TestKaiten)
#include "tst_kaiten.moc"
