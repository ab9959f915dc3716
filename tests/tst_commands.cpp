/*
 * Drives Form1 with real mouse clicks on buttons found by object name. It checks the state's
 * angle, the Label2 caption and the Picture1 image. The Fixture shows the form and waits for it to
 * be exposed. Its click helpers press one button several times or run a list of Clicks. scribble
 * draws a stray line on the box, so a picture that comes back unchanged proves a redraw happened.
 * Command1 turns by +6° and Command2 by −6°, each stopping at a limit. Command3 to Command7 load
 * presets and reset the angle to 0.
 */
#include "form1.h"
#include "picturebox.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>


namespace {

// One step of a click sequence: a button's object name and how many times to press it.
struct Clicks
{
    const char *button;
    int times;
};

class Fixture
{
public:
    Form1 form;

    Fixture()
    {
        form.show();
        if (!QTest::qWaitForWindowExposed(&form))
            qFatal("window not exposed");
    }

    QPushButton *button(const char *name) { return form.findChild<QPushButton *>(name); }
    PictureBox *box() { return form.findChild<PictureBox *>("Picture1"); }
    QString label() { return form.findChild<QLabel *>("Label2")->text(); }
    QImage picture() { return box()->grab().toImage(); }

    // Each press is a full press and release through QTest, so the button emits clicked as it
    // would for a user.
    void click(const char *name, int times = 1)
    {
        QPushButton *b = button(name);
        for (int i = 0; i < times; ++i)
            QTest::mouseClick(b, Qt::LeftButton);
    }

    void click(const QList<Clicks> &sequence)
    {
        for (const Clicks &c : sequence)
            click(c.button, c.times);
    }

    // Something the next redraw must wipe away.
    void scribble() { box()->Line(2, 2, 118, 75); }
};

// The reference a preset button is compared against: the preset loaded into a fresh FigureState.
FigureState presetAtZero(Preset p)
{
    FigureState s;
    loadPreset(s, p);
    return s;
}

} // namespace

// These declarations let Preset and Clicks be data columns and be read back with QFETCH.
Q_DECLARE_METATYPE(Preset)
Q_DECLARE_METATYPE(Clicks)

class TestCommands : public QObject
{
    Q_OBJECT

private slots:
    void startsWithTheFigureBeforeShowing();
    void turns_data();
    void turns();
    void limitsKeepTheAngleAndRedraw_data();
    void limitsKeepTheAngleAndRedraw();
    void presetsResetTheAngle_data();
    void presetsResetTheAngle();
    void startFigureButtonRightAfterStartChangesNoPixel();
    void clicksElsewhereChangeNothing();
};

void TestCommands::startsWithTheFigureBeforeShowing()
{
    Form1 form;
    // Before show() the form already holds the start figure and shows a 0° caption. The picture
    // grabbed while it is hidden must equal the shown one.
    QVERIFY(!form.isVisible());
    QCOMPARE(form.findChild<QLabel *>("Label2")->text(), QStringLiteral("0°"));
    const FigureState expected = presetAtZero(Preset::StartFigure);
    QVERIFY(form.state().figure() == expected.figure());
    QVERIFY(form.state().copy() == expected.figure());
    QCOMPARE(form.state().angle, std::int16_t(0));
    const QImage hidden = form.findChild<PictureBox *>("Picture1")->grab().toImage();

    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.findChild<PictureBox *>("Picture1")->grab().toImage(), hidden);
}

void TestCommands::turns_data()
{
    QTest::addColumn<QList<Clicks>>("clicks");
    QTest::addColumn<int>("angle");

    // Each click is 6°: 30 clicks give 180, and 60 give 360 with no wrap back to 0. In the last
    // row the preset resets the angle, so only the click after it counts, leaving −6.
    QTest::newRow("one turn counter-clockwise") << QList<Clicks>{{"Command1", 1}} << 6;
    QTest::newRow("half a turn shows 180") << QList<Clicks>{{"Command1", 30}} << 180;
    QTest::newRow("a full turn is not brought back to 0") << QList<Clicks>{{"Command1", 60}} << 360;
    QTest::newRow("one turn clockwise") << QList<Clicks>{{"Command2", 1}} << -6;
    QTest::newRow("half a turn clockwise") << QList<Clicks>{{"Command2", 30}} << -180;
    QTest::newRow("on below -360") << QList<Clicks>{{"Command2", 61}} << -366;
    QTest::newRow("there and back") << QList<Clicks>{{"Command1", 5}, {"Command2", 7}} << -12;
    QTest::newRow("after a preset") << QList<Clicks>{{"Command1", 3}, {"Command5", 1}, {"Command2", 1}} << -6;
}

void TestCommands::turns()
{
    QFETCH(QList<Clicks>, clicks);
    QFETCH(int, angle);

    Fixture f;
    f.click(clicks);
    QCOMPARE(f.form.state().angle, std::int16_t(angle));
    QCOMPARE(f.label(), QString::number(angle) + QStringLiteral("°"));
}

void TestCommands::limitsKeepTheAngleAndRedraw_data()
{
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<int>("clicksToLimit");
    QTest::addColumn<int>("limit");

    // 166 × 6 = 996. The next click would pass the limit, so the angle stays at 996.
    QTest::newRow("Command1 stops at 996") << QByteArray("Command1") << 166 << 996;
    // 5461 × 6 = 32766. One more step would give −32772, below the int16 minimum of −32768, so the
    // angle stays at −32766 rather than wrapping.
    QTest::newRow("Command2 stops at -32766, no wrap") << QByteArray("Command2") << 5461 << -32766;
}

void TestCommands::limitsKeepTheAngleAndRedraw()
{
    QFETCH(QByteArray, button);
    QFETCH(int, clicksToLimit);
    QFETCH(int, limit);

    Fixture f;
    f.click(button.constData(), clicksToLimit);
    QCOMPARE(f.form.state().angle, std::int16_t(limit));
    const QString caption = QString::number(limit) + QStringLiteral("°");
    QCOMPARE(f.label(), caption);
    const QImage atLimit = f.picture();

    // The scribble must change the picture, or the later comparison would prove nothing about a
    // redraw.
    f.scribble();
    QVERIFY(f.picture() != atLimit);
    // A click at the limit leaves the angle and caption as they were but still redraws the box.
    f.click(button.constData());
    QCOMPARE(f.form.state().angle, std::int16_t(limit));
    QCOMPARE(f.label(), caption);
    QCOMPARE(f.picture(), atLimit); // redrawn: the scribble is gone
}

void TestCommands::presetsResetTheAngle_data()
{
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<Preset>("preset");
    QTest::addColumn<QList<Clicks>>("before");

    const struct { const char *button; Preset preset; const char *name; } presets[] = {
        {"Command3", Preset::StartFigure, "start figure"},
        {"Command4", Preset::EquilateralTriangle, "triangle"},
        {"Command5", Preset::Square, "square"},
        {"Command6", Preset::RegularPentagon, "pentagon"},
        {"Command7", Preset::RegularHexagon, "hexagon"},
    };
    for (const auto &p : presets) {
        // Each preset is tried from 180, from −36 and from the 996 limit; 170 clicks pass the 166
        // needed. The last row presses the preset itself and then turns twice, to 12°.
        QTest::addRow("%s from 180", p.name) << QByteArray(p.button) << p.preset << QList<Clicks>{{"Command1", 30}};
        QTest::addRow("%s from -36", p.name) << QByteArray(p.button) << p.preset << QList<Clicks>{{"Command2", 6}};
        QTest::addRow("%s from 996", p.name) << QByteArray(p.button) << p.preset << QList<Clicks>{{"Command1", 170}};
        QTest::addRow("%s pressed again", p.name) << QByteArray(p.button) << p.preset
                                                  << QList<Clicks>{{p.button, 1}, {"Command1", 2}};
    }
}

void TestCommands::presetsResetTheAngle()
{
    QFETCH(QByteArray, button);
    QFETCH(Preset, preset);
    QFETCH(QList<Clicks>, before);

    Fixture f;
    f.click(before);
    // A non-zero angle beforehand makes the reset to 0 observable.
    QVERIFY(f.form.state().angle != 0);
    f.click(button.constData());
    const FigureState expected = presetAtZero(preset);
    QCOMPARE(f.form.state().angle, std::int16_t(0));
    QCOMPARE(f.label(), QStringLiteral("0°"));
    QVERIFY(f.form.state().figure() == expected.figure());
    QVERIFY(f.form.state().copy() == expected.figure());

    // Pressed again at 0 it still redraws.
    const QImage shown = f.picture();
    // Pressed again at 0, the preset must still redraw, or the scribble would stay.
    f.scribble();
    f.click(button.constData());
    QCOMPARE(f.picture(), shown);
}

void TestCommands::startFigureButtonRightAfterStartChangesNoPixel()
{
    Fixture f;
    // The whole form is grabbed, so no pixel anywhere may change.
    const QImage atStart = f.form.grab().toImage();
    const FigureState state = f.form.state();
    f.click("Command3");
    QCOMPARE(f.form.grab().toImage(), atStart);
    QVERIFY(f.form.state() == state);
}

void TestCommands::clicksElsewhereChangeNothing()
{
    Fixture f;
    f.click("Command1", 5);
    const FigureState state = f.form.state();
    const QImage before = f.picture();
    // Single and double clicks on the box, the label and both images must leave the state alone.
    // So must a click on a point of the form itself.
    for (const char *name : {"Picture1", "Label2", "Image1", "Image2"}) {
        auto *w = f.form.findChild<QWidget *>(name);
        QTest::mouseClick(w, Qt::LeftButton);
        QTest::mouseDClick(w, Qt::LeftButton);
    }
    QTest::mouseClick(&f.form, Qt::LeftButton, {}, QPoint(2, 438));
    QVERIFY(f.form.state() == state);
    QCOMPARE(f.picture(), before);
    // Five Command1 clicks give 5 × 6 = 30°, unchanged by the clicks elsewhere.
    QCOMPARE(f.label(), QStringLiteral("30°"));
}

QTEST_MAIN(TestCommands)
#include "tst_commands.moc"
