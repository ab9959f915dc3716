// 100,000 clicks with the mouse, checked one by one against a model of the
// commands kept here, and resident memory watched.
#include "form1.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <complex>
#include <random>

namespace {

const char *const buttons[] = {"Command1", "Command2", "Command3", "Command4",
                               "Command5", "Command6", "Command7"};
const Preset presets[] = {Preset::StartFigure, Preset::EquilateralTriangle, Preset::Square,
                          Preset::RegularPentagon, Preset::RegularHexagon};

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

long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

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
    QPushButton *button[7];
    for (int i = 0; i < 7; ++i)
        button[i] = form.findChild<QPushButton *>(buttons[i]);
    auto *label = form.findChild<QLabel *>("Label2");

    // The model: the angle by the rules of the buttons, the figure by preset.
    int angle = 0;
    FigureState figure;
    loadPreset(figure, Preset::StartFigure);

    std::mt19937 random(1212);
    const Mood schedule[] = {uniform, down, up, uniform, down, uniform, up, uniform, down, uniform};
    const int perMood = 10'000;
    bool reachedTop = false;
    bool reachedBottom = false;
    long baseline = 0;

    for (const Mood &mood : schedule) {
        std::discrete_distribution<int> pick(mood.weights);
        for (int n = 0; n < perMood; ++n) {
            const int b = pick(random);
            QTest::mouseClick(button[b], Qt::LeftButton);

            if (b == 0 && angle + 6 < 1000)
                angle += 6;
            else if (b == 1 && angle - 6 >= -32768)
                angle -= 6;
            else if (b >= 2) {
                angle = 0;
                loadPreset(figure, presets[b - 2]);
            }

            const FigureState &s = form.state();
            if (s.angle != angle || label->text() != QString::number(angle) + u'°')
                QFAIL(qPrintable(QStringLiteral("%1 after click on %2 while %3: angle %4, label %5")
                                     .arg(angle).arg(buttons[b], mood.name).arg(s.angle).arg(label->text())));
            QVERIFY(angle >= -32766 && angle <= 996 && angle % 6 == 0);
            QVERIFY(s.figure() == figure.figure());

            // The turn, done another way: as complex numbers.
            const std::complex<double> turn = std::polar(1.0, angle * (3.14159 / 180));
            const auto f = s.figure();
            const auto c = s.copy();
            for (int i = 0; i < 6; ++i) {
                const std::complex<double> expected = std::complex<double>(f[i].x, f[i].y) * turn;
                QVERIFY(std::abs(expected - std::complex<double>(c[i].x, c[i].y)) < 1e-9);
            }
            reachedTop |= angle == 996;
            reachedBottom |= angle == -32766;
        }
        if (!baseline)
            baseline = residentKiB();
    }

    QVERIFY2(reachedTop && reachedBottom, "the soak went to both ends of the angle");
#ifdef __SANITIZE_ADDRESS__
    // AddressSanitizer holds freed memory back to catch late uses, so the
    // resident size says nothing here; LeakSanitizer watches for leaks.
    return;
#endif
    const long grown = residentKiB() - baseline;
    QVERIFY2(grown < 2048, qPrintable(QStringLiteral("resident memory grew by %1 KiB").arg(grown)));
    qInfo("resident memory after the first 10,000 clicks: %ld KiB; grown since: %ld KiB", baseline, grown);
}

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"
