// 100,000 clicks with the mouse, each checked against a model of the
// commands written from their stated effects, not from the program's code.
#include "buttons.h"
#include "form1.h"

#include <QLabel>
#include <QTest>

#include <algorithm>
#include <complex>
#include <random>

namespace {

const Preset presetOfButton[] = {Preset::StartFigure, Preset::EquilateralTriangle, Preset::Square,
                                 Preset::RegularPentagon, Preset::RegularHexagon};

// The angle the commands can reach runs from -32766 to 996.
constexpr int lowest = -32766;
constexpr int highest = 996;

// How the clicks are spread over the buttons in each stretch: at random, or
// mostly one way so the angle reaches its ends and stays there a while.
struct Mood
{
    const char *name;
    std::initializer_list<double> weights;
};
const Mood uniform{"at random", {1, 1, 1, 1, 1, 1, 1}};
const Mood up{"up", {90, 10, 0, 0, 0, 0, 0}};
const Mood down{"down", {2, 98, 0, 0, 0, 0, 0}};

} // namespace

class TestSoak : public QObject
{
    Q_OBJECT

private slots:
    void randomClicks();
};

void TestSoak::randomClicks()
{
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const Buttons buttons(form);
    auto *label = form.findChild<QLabel *>("Label2");

    // The model: a plain integer angle, and the preset last shown.
    int angle = 0;
    Preset shown = Preset::StartFigure;

    std::mt19937 random(1212);
    const Mood schedule[] = {uniform, down, up, uniform, down, uniform, up, uniform, down, uniform};
    const int perMood = 10'000;
    bool reachedTop = false;
    bool reachedBottom = false;

    for (const Mood &mood : schedule) {
        std::discrete_distribution<int> pick(mood.weights);
        for (int n = 0; n < perMood; ++n) {
            const int b = pick(random) + 1;
            buttons.click(b);

            if (b == 1) {
                angle = std::min(angle + 6, highest);
            } else if (b == 2) {
                angle = std::max(angle - 6, lowest);
            } else {
                angle = 0;
                shown = presetOfButton[b - 3];
            }

            const FigureState &s = form.state();
            if (s.angle != angle || label->text() != QString::number(angle) + u'°')
                QFAIL(qPrintable(QStringLiteral("%1 after a click on %2 while %3: angle %4, label %5")
                                     .arg(angle).arg(Buttons::name(b), mood.name)
                                     .arg(s.angle).arg(label->text())));
            FigureState expected;
            loadPreset(expected, shown);
            QVERIFY(s.figure() == expected.figure());

            // The turn, done another way: as complex numbers.
            const std::complex<double> turn = std::polar(1.0, angle * (3.14159 / 180));
            const auto f = s.figure();
            const auto c = s.copy();
            for (int i = 0; i < 6; ++i) {
                const std::complex<double> want = std::complex<double>(f[i].x, f[i].y) * turn;
                QVERIFY(std::abs(want - std::complex<double>(c[i].x, c[i].y)) < 1e-9);
            }
            reachedTop |= angle == highest;
            reachedBottom |= angle == lowest;
        }
    }
    QVERIFY2(reachedTop && reachedBottom, "the soak went to both ends of the angle");
}

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"
