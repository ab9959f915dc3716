/*
 * Tests the text form of a lesson's state. Each case drives a Lesson through scripted steps, reads
 * stateText(), restores that text with restoreState() into a fresh Lesson, and compares caption,
 * description, placed labels and every canvas pixel. The Picture snapshot and the compare helper
 * carry all picture checks, so anything new a page shows must be added there before it is tested.
 * Other cases cover links opened over a lesson that was already changed, animations written as
 * their end, malformed texts that must be refused with nothing changed, defaults written out
 * explicitly, first-version links, and agreement with index.html's keys.
 */
#include "catalogue.h"
#include "construction.h"
#include "lessonfixture.h"
#include "lessonstate.h"
#include "symmetry.h"

#include <QTest>

#include <functional>

using namespace lessonfixture;

namespace {

using Steps = std::function<void(Lesson &)>;

// The index one past the last catalogue figure. Rows use it to choose the pupil's own figure, and
// the refused rows expect it to fail when no g= key supplies that figure.
const int own = int(catalogue().size());

// The pupil's own figure, closed on its first corner.
void makeOwn(Lesson &lesson, const std::vector<GridPoint> &dots)
{
    // Mode is set before placing, so the dots go to the MyFigure tool rather than to whatever mode
    // the lesson was in.
    lesson.setMode(Lesson::Mode::MyFigure);
    for (const GridPoint &p : dots)
        lesson.myFigure().place(p);
    // Placing the first dot again closes the figure. longestIsShort checks that closed is true
    // after this.
    lesson.myFigure().place(dots.front());
}

// A kite whose axis is at no step of the axis buttons'.
const std::vector<GridPoint> steepKite{{4, 7}, {-1, 2}, {1, -2}, {5, 0}};
// The expected texts for this shape echo its corners in order as g=0,0;4,0;5,2;1,2.
const std::vector<GridPoint> parallelogram{{0, 0}, {4, 0}, {5, 2}, {1, 2}};

// Runs the half turn to its end: playStep() is called until it returns false.
void playHalfTurn(Lesson &lesson)
{
    while (lesson.point().playStep()) {
    }
}

// The parts of a page compared between two lessons: raw canvas pixels, caption text, each label as
// text@x,y, and the description.
struct Picture
{
    // width × height values copied from the canvas, row after row.
    std::vector<std::uint32_t> pixels;
    std::string caption;
    // Position is folded into each entry, so a label moved without changing its text still shows
    // as a difference.
    std::vector<std::string> letters;
    std::string description;
};

Picture pictureOf(const Pixels &p)
{
    Picture out;
    // Copies exactly width × height values, read straight from the canvas buffer, so both lessons
    // being compared must use the same scale.
    out.pixels.assign(p.canvas.pixels(), p.canvas.pixels() + std::size_t(p.canvas.width()) * p.canvas.height());
    out.caption = p.caption.text;
    for (const Lesson::Label &l : p.lesson->labels())
        out.letters.push_back(l.text + "@" + std::to_string(l.at.x) + "," + std::to_string(l.at.y));
    out.description = p.lesson->description();
    return out;
}

// The text fields are checked before the pixels, so a wrong caption or description is reported by
// name. Each QCOMPARE that fails returns only from this helper, not from the test that called it.
// QTest still records the failure.
void compare(const Picture &got, const Picture &want)
{
    QCOMPARE(got.caption, want.caption);
    QCOMPARE(got.description, want.description);
    QCOMPARE(got.letters, want.letters);
    // A single message on mismatch rather than a dump of the whole pixel vector.
    QVERIFY2(got.pixels == want.pixels, "the canvas differs");
}

} // namespace

// Both declarations are needed so QFETCH can pull Steps and Vertex out of the data tables.
Q_DECLARE_METATYPE(Steps)
Q_DECLARE_METATYPE(Vertex)

// A link to the lesson's state: written by the core, read back exactly, and
// anything else refused whole.
class TestLessonState : public QObject
{
    Q_OBJECT

private slots:
    // Each row pairs steps with the exact text expected. overAnotherState reuses the same table.
    void roundTrip_data();
    void roundTrip();
    void overAnotherState_data() { roundTrip_data(); }
    void overAnotherState();
    void movingWrittenAsItsEnd_data();
    void movingWrittenAsItsEnd();
    void refused_data();
    void refused();
    void refusedChangesNothing();
    void longestIsShort();
    void defaultsWrittenOut_data();
    void defaultsWrittenOut();
    void firstVersion_data();
    void firstVersion();
    void windowsFiguresWrittenAlike();
};

void TestLessonState::roundTrip_data()
{
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<QString>("text");

    // A lesson left at its start writes only the version key.
    QTest::newRow("start") << Steps([](Lesson &) {}) << "v=2";
    // Each step shows up as its own key: chooseFigure(3) as f=3, placePoint(4,2) as c=4,2, turnTo
    // 90 as a=90, and the two options as o=cd. The expected text puts o before c, whatever order
    // the calls came in.
    QTest::newRow("point turned, centre moved, both options")
        << Steps([](Lesson &l) {
               l.chooseFigure(3);
               turnTo(l, 90);
               l.point().placePoint(4, 2);
               l.setCorrespondence(true);
               l.setDashed(true);
           })
        << "v=2&f=3&o=cd&c=4,2&a=90";
    // Forty clicks on control 2 are expected to come to a=-240. Only the dashed option is on, so
    // o=d.
    QTest::newRow("point far clockwise, dashed") << Steps([](Lesson &l) {
        l.chooseFigure(1);
        for (int i = 0; i < 40; ++i)
            l.click(2);
        l.setDashed(true);
    }) << "v=2&f=1&o=d&a=-240";
    QTest::newRow("line folded at a step, correspondence")
        << Steps([](Lesson &l) {
               l.chooseFigure(2);
               l.setCorrespondence(true);
               foldOver(l, axisSteps(2, 90));
           })
        << "v=2&m=line&f=2&o=c&x=90&l=40";
    // turnAxis(3) is expected to write x=4.5, and thirteen fold steps l=13. A fold left part way
    // is written as its step count.
    QTest::newRow("line half folded, centre moved")
        << Steps([](Lesson &l) {
               l.setMode(Lesson::Mode::Line);
               l.line().turnAxis(3);
               l.line().placePoint(-5, -3);
               l.line().toggleFold();
               for (int i = 0; i < 13; ++i)
                   l.line().foldStep();
               l.setDashed(true);
           })
        << "v=2&m=line&o=d&c=-5,-3&x=4.5&l=13";
    // Turns the axis until axisDegrees() is no longer a multiple of axisStep, capped at 200 tries,
    // and then folds fully. The expected x=71.565 is the steep kite's own axis, which no axis
    // button step reaches.
    QTest::newRow("line along the own figure's axis")
        << Steps([](Lesson &l) {
               makeOwn(l, steepKite);
               l.chooseFigure(own);
               l.setMode(Lesson::Mode::Line);
               for (int i = 0; i < 200 && std::fmod(l.line().axisDegrees(), axisStep) == 0; ++i)
                   l.line().turnAxis(1);
               l.line().toggleFold();
               while (l.line().foldStep()) {
               }
           })
        << "v=2&m=line&g=4,7;-1,2;1,-2;5,0&f=" + QString::number(own) + "&x=71.565&l=40";
    // Task 1 is written as t=2, and e=1 follows a drawing begun from the given's first point. Only
    // the two added points appear in s=.
    QTest::newRow("construction drawn from the first end, checked")
        << Steps([](Lesson &l) {
               l.setMode(Lesson::Mode::Construction);
               l.construction().setTask(1);
               const Task &t = tasks()[1];
               l.construction().addPoint(t.given.front());
               l.construction().addPoint({0, 0});
               l.construction().addPoint({-3, 2});
               l.construction().check();
           })
        << "v=2&m=construction&t=2&e=1&s=0,0;-3,2&k=1";
    // The first task, index 0, writes no t=. Its answer points after the first are added and
    // written in s= as three points.
    QTest::newRow("construction right") << Steps([](Lesson &l) {
        l.setMode(Lesson::Mode::Construction);
        const Task &t = tasks()[0];
        for (std::size_t i = 1; i < t.answer.size(); ++i)
            l.construction().addPoint(t.answer[i]);
        l.construction().check();
    }) << "v=2&m=construction&s=6,-5;6,2;0,6&k=1";
    QTest::newRow("find centre: crossing found, turned")
        << Steps([](Lesson &l) {
               // partner[i] is the corner opposite corner i about the figure's centre. The
               // expected j=0-2,1-3 shows partner[0] is 2 and partner[1] is 3 for figure 2, and
               // the full turn writes k=180.
               l.setMode(Lesson::Mode::FindCentre);
               l.chooseFigure(2);
               const std::vector<int> partner = centreOfSymmetry(l.findCentre().points())->partner;
               l.findCentre().pick(0);
               l.findCentre().pick(partner[0]);
               l.findCentre().pick(1);
               l.findCentre().pick(partner[1]);
               l.findCentre().check();
               while (l.findCentre().playStep()) {
               }
           })
        << "v=2&m=findcentre&f=2&j=0-2,1-3&k=180";
    QTest::newRow("find centre: a corner picked, stopped mid turn")
        << Steps([](Lesson &l) {
               l.setMode(Lesson::Mode::FindCentre);
               l.chooseFigure(2);
               l.findCentre().pick(0);
               l.findCentre().pick(2);
               l.findCentre().pick(1);
               l.findCentre().pick(2);
               l.findCentre().pick(3);
               l.findCentre().check();
               for (int i = 0; i < 9; ++i)
                   l.findCentre().playStep();
               l.click(1);
           })
        << "v=2&m=findcentre&f=2&j=0-2,1-2&q=3&k=54";
    // Checking a single join writes k=0.
    QTest::newRow("find centre: one join checked") << Steps([](Lesson &l) {
        l.setMode(Lesson::Mode::FindCentre);
        l.findCentre().pick(0);
        l.findCentre().pick(1);
        l.findCentre().check();
    }) << "v=2&m=findcentre&j=0-1&k=0";
    QTest::newRow("own figure examined") << Steps([](Lesson &l) {
        makeOwn(l, parallelogram);
        l.myFigure().examine();
    }) << "v=2&m=myfigure&g=0,0;4,0;5,2;1,2&k=1";
    // The two undos reopen the closed figure and drop its last corner. The added {2,4} starts the
    // new figure n=, while g= keeps the closed one.
    QTest::newRow("own figure reopened, another begun")
        << Steps([](Lesson &l) {
               makeOwn(l, parallelogram);
               l.myFigure().undo();
               l.myFigure().undo();
               l.myFigure().place({2, 4});
           })
        << "v=2&m=myfigure&g=0,0;4,0;5,2;1,2&n=0,0;4,0;5,2;2,4";
    // In point mode the own figure still writes g= so that f=own can be restored, and no m= is
    // written.
    QTest::newRow("own figure chosen in point mode, turned")
        << Steps([](Lesson &l) {
               makeOwn(l, steepKite);
               l.setMode(Lesson::Mode::Point);
               l.chooseFigure(own);
               turnTo(l, 180);
               l.setCorrespondence(true);
           })
        << "v=2&g=4,7;-1,2;1,-2;5,0&f=" + QString::number(own) + "&o=c&a=180";
}

// Drawn, written, read into a fresh lesson: the same pixels, label, letters
// and words, at every scale, and the same text again.
void TestLessonState::roundTrip()
{
    // The same steps are run at three scales, so the pixel comparison also covers layout at 1.5
    // and 2.
    QFETCH(Steps, steps);
    QFETCH(QString, text);
    for (const double scale : {1.0, 1.5, 2.0}) {
        Pixels shown(scale);
        steps(*shown.lesson);
        const std::string written = shown.lesson->stateText();
        QCOMPARE(QString::fromStdString(written), text);
        Pixels opened(scale);
        QVERIFY2(opened.lesson->restoreState(written), written.c_str());
        QCOMPARE(opened.lesson->mode(), shown.lesson->mode());
        // Writing the restored lesson must give the same text back, which makes restoreState and
        // stateText inverses on these rows.
        QCOMPARE(opened.lesson->stateText(), written);
        compare(pictureOf(opened), pictureOf(shown));
        // A restored lesson is expected to have no pending announcement.
        QCOMPARE(opened.lesson->announcement(), std::string());
    }
}

// A link opened on a page that was somewhere else already (one pasted into
// its address bar): every part the link has is set, whatever was there.
void TestLessonState::overAnotherState()
{
    // Reuses roundTrip's rows: the target picture is drawn on a lesson that starts clean.
    QFETCH(Steps, steps);
    Pixels shown(1.25);
    steps(*shown.lesson);
    Pixels busy(1.25);
    // Changes something in every mode, including an own figure, a checked construction, picks, a
    // fold and point options. Restoring must then overwrite all of it, not only the keys the link
    // carries.
    Lesson &l = *busy.lesson;
    makeOwn(l, {{-2, -2}, {2, -2}, {0, 3}});
    l.setMode(Lesson::Mode::Construction);
    l.construction().setTask(1);
    l.construction().addPoint({1, 1});
    l.construction().check();
    l.setMode(Lesson::Mode::FindCentre);
    l.chooseFigure(2);
    l.findCentre().pick(0);
    l.findCentre().pick(1);
    l.findCentre().pick(3);
    // foldOver is called here in find-centre mode, before returning to point mode.
    foldOver(l, 7);
    l.setMode(Lesson::Mode::Point);
    l.chooseFigure(own);
    turnTo(l, 66);
    l.point().placePoint(3, -3);
    l.setCorrespondence(true);
    l.setDashed(true);
    // No comparison of stateText here. Only the picture has to match the lesson the link came
    // from.
    QVERIFY(l.restoreState(shown.lesson->stateText()));
    compare(pictureOf(busy), pictureOf(shown));
}

void TestLessonState::movingWrittenAsItsEnd_data()
{
    QTest::addColumn<Steps>("start");
    QTest::addColumn<Steps>("finish");

    // Each row has a start that leaves an animation running and a finish that plays it out.
    QTest::newRow("half turn") << Steps([](Lesson &l) {
        turnTo(l, 30);
        l.point().toggleHalfTurn();
        l.point().playStep();
        l.point().playStep();
    }) << Steps(playHalfTurn);
    QTest::newRow("half turn near the top") << Steps([](Lesson &l) {
        // Starts at 900 degrees so the half turn runs near the top of the angle range.
        turnTo(l, 900);
        l.point().toggleHalfTurn();
        l.point().playStep();
    }) << Steps(playHalfTurn);
    QTest::newRow("folding") << Steps([](Lesson &l) {
        l.setMode(Lesson::Mode::Line);
        l.line().toggleFold();
        l.line().foldStep();
    }) << Steps([](Lesson &l) {
        while (l.line().foldStep()) {
        }
    });
    // Folds first and then toggles, so the animation that runs is the unfold.
    QTest::newRow("unfolding") << Steps([](Lesson &l) {
        foldOver(l, 4);
        l.line().toggleFold();
        l.line().foldStep();
    }) << Steps([](Lesson &l) {
        while (l.line().foldStep()) {
        }
    });
    QTest::newRow("centre check turning") << Steps([](Lesson &l) {
        l.setMode(Lesson::Mode::FindCentre);
        l.chooseFigure(2);
        const std::vector<int> partner = centreOfSymmetry(l.findCentre().points())->partner;
        l.findCentre().pick(0);
        l.findCentre().pick(partner[0]);
        l.findCentre().pick(1);
        l.findCentre().pick(partner[1]);
        l.findCentre().check();
        l.findCentre().playStep();
    }) << Steps([](Lesson &l) {
        while (l.findCentre().playStep()) {
        }
    });
}

// What plays by itself is written as where it ends: the link opens on the
// picture the class would have seen a moment later.
void TestLessonState::movingWrittenAsItsEnd()
{
    QFETCH(Steps, start);
    QFETCH(Steps, finish);
    Pixels shown(1);
    start(*shown.lesson);
    // Written mid-animation. The check below requires that playing to the end leaves the written
    // text the same.
    const std::string written = shown.lesson->stateText();
    finish(*shown.lesson);
    QCOMPARE(shown.lesson->stateText(), written);
    Pixels opened(1);
    QVERIFY(opened.lesson->restoreState(written));
    compare(pictureOf(opened), pictureOf(shown));
}

void TestLessonState::refused_data()
{
    // Every row must be refused by restoreState and leave a fresh lesson.
    QTest::addColumn<QString>("text");
    const QString ownIndex = QString::number(own);
    // Kept apart so that a truncated copy, with its last two characters dropped, can form a row
    // whose last corner has one coordinate.
    const QString kite = "g=4,7;-1,2;1,-2;5,0";
    const QStringList bad = {
        // Not our text at all.
        "", "v", "=", "&", "v=1&", "&v=1", "v=1&&a=6", "v=1&a", "v=1&=6", "a=6", "x=1&y=2",
        "<img src=x onerror=alert(1)>", "v=1&m=<script>alert(1)</script>", "v=1&m=%3Cscript%3E",
        "javascript:alert(1)", "v=1&a=6#", "v=1 ", " v=1", "v=1&a=6\n", "V=1", "v=1&A=6", "v=1&aaa=6",
        // A version we do not know, or written otherwise.
        "v=3", "v=0", "v=01", "v=1.0", "v=-1", "v=+1", "v=02", "v=2.0",
        // Keys no part knows, twice, or another mode's.
        "v=1&z=1", "v=1&v=1", "v=1&a=6&a=12", "v=1&m=line&a=6", "v=1&x=30", "v=1&m=point&j=0-1",
        "v=1&m=construction&n=1,1", "v=1&m=line&m=point", "v=2&m=construction&c=1,1", "v=2&m=findcentre&c=0,0",
        "v=2&m=line&a=0", "v=2&x=0",
        // Modes and numbers that look right.
        "v=1&m=Line", "v=1&m=lines", "v=1&m=", "v=1&m=1", "v=1&a=5", "v=1&a=+6", "v=1&a=06", "v=1&a=-0",
        "v=1&a=1002", "v=1&a=-32772", "v=1&a=32766", "v=1&a=6.0", "v=1&a=6e1", "v=1&a=nan",
        "v=1&a=NaN", "v=1&a=inf", "v=1&a=99999999999999999999", "v=1&a=-99999999999", "v=1&a=",
        "v=1&f=00", "v=1&f=-1", "v=1&f=" + ownIndex, "v=1&f=" + QString::number(own + 1), "v=1&f=1e1",
        "v=1&f=3&" + kite.left(kite.size() - 2), "v=1&g=0,0;1,0", "v=1&g=0,0;2,0;1,1;1,-1",
        "v=1&g=4,7;-1,2;1,-2;5,0;4,7", "v=1&g=04,7;-1,2;1,-2;5,0", "v=1&g=4,7;-1,2;1,-2;5,0;",
        "v=1&g=40,7;-1,2;1,-2;5,0",
        "v=1&c=58,0", "v=1&c=-58,0", "v=1&c=0,38", "v=1&c=0,-36", "v=1&c=0,00", "v=1&c=5", "v=1&c=5,",
        "v=1&c=,5", "v=1&c=5,5,5", "v=1&c=5;5", "v=1&c=1000000,0",
        "v=1&o=dc", "v=1&o=cc", "v=1&o=", "v=1&o=x", "v=1&o=cdd",
        // 線対称.
        "v=1&m=line&x=0.0", "v=1&m=line&x=2", "v=1&m=line&x=1.50", "v=1&m=line&x=180", "v=1&m=line&x=-1.5",
        "v=1&m=line&x=30.0", "v=1&m=line&x=71.565", "v=1&m=line&l=00", "v=1&m=line&l=41", "v=1&m=line&l=-1",
        // 作図.
        "v=1&m=construction&t=01", "v=1&m=construction&t=0", "v=1&m=construction&t=99", "v=1&m=construction&s=",
        "v=1&m=construction&s=1,2;", "v=1&m=construction&s=12,0", "v=1&m=construction&s=0,8",
        "v=1&m=construction&s=1,1;1,1", "v=1&m=construction&s=1", "v=1&m=construction&s=1,2,3",
        "v=1&m=construction&e=0", "v=1&m=construction&k=2", "v=1&m=construction&e=1&s=1,2;;3,4",
        // 中心をさがそう.
        "v=1&m=findcentre&j=0-0", "v=1&m=findcentre&j=0-1,1-2,2-3", "v=1&m=findcentre&j=0-99",
        "v=1&m=findcentre&j=0--1", "v=1&m=findcentre&j=0-", "v=1&m=findcentre&j=0-1,", "v=1&m=findcentre&j=01",
        "v=1&m=findcentre&q=99", "v=1&m=findcentre&k=90", "v=1&m=findcentre&k=7",
        "v=1&m=findcentre&j=0-1,1-2&k=0", "v=1&m=findcentre&j=0-1&k=180", "v=1&m=findcentre&k=181",
        // 自分の図形.
        "v=1&m=myfigure&n=0,0;0,0", "v=1&m=myfigure&n=0,0;2,2;2,0;0,2", "v=1&m=myfigure&k=1",
        "v=1&m=myfigure&n=", "v=1&m=myfigure&" + kite + "&n=4,7;-1,2;1,-2;5,0;4,7", "v=1&m=myfigure&" + kite + "&k=1&n=4,7",
        "v=1&m=myfigure&n=0,0;1,0;0,0",
    };
    // Row names are cut to 60 characters so the long texts still give readable names.
    for (const QString &t : bad)
        QTest::newRow(t.left(60).toUtf8().constData()) << t;
    // Far too long, made of what a link may hold.
    QTest::newRow("long") << "v=1&m=myfigure&n=" + QString("1,1;").repeated(300) + "1,1";
    // 200 repeated unknown fields.
    QTest::newRow("many fields") << "v=1" + QString("&aa=1").repeated(200);
    // 67 points in s=: 33 pairs and one more.
    QTest::newRow("many points") << "v=1&m=construction&s=" + QString("1,1;2,2;").repeated(33) + "1,1";
}

// Refused whole: the lesson stays at its start, its picture as it was.
void TestLessonState::refused()
{
    QFETCH(QString, text);
    // A separate fresh lesson supplies the expected picture, so a failed restore is compared with
    // a lesson that was never touched.
    Pixels fresh(1);
    const Picture before = pictureOf(fresh);
    Pixels opened(1);
    QVERIFY(!opened.lesson->restoreState(text.toStdString()));
    // Fresh and refused lessons both write only v=2 and stay in point mode.
    QCOMPARE(opened.lesson->stateText(), std::string("v=2"));
    QCOMPARE(opened.lesson->mode(), Lesson::Mode::Point);
    compare(pictureOf(opened), before);
}

// A link refused half way (its figure and mode read, its angle not) leaves a
// lesson that was somewhere else where it was.
void TestLessonState::refusedChangesNothing()
{
    // The lesson is moved away from its start first, so a partly applied link would show up in its
    // text or picture.
    Pixels shown(1.5);
    makeOwn(*shown.lesson, parallelogram);
    shown.lesson->setMode(Lesson::Mode::Point);
    shown.lesson->chooseFigure(4);
    turnTo(*shown.lesson, 42);
    shown.lesson->setCorrespondence(true);
    const std::string was = shown.lesson->stateText();
    const Picture before = pictureOf(shown);
    // Each text begins with keys that could be read and ends in a value that is refused. The first
    // and third end as rows in refused_data do. Each must leave the earlier state untouched, both
    // in its written text and in its pixels.
    for (const std::string text : {"v=1&f=2&c=3,3&m=line&x=2", "v=1&g=0,0;3,0;3,3&f=2&a=7",
                                   "v=1&m=findcentre&f=2&j=0-1,1-2&k=0"}) {
        QVERIFY(!shown.lesson->restoreState(text));
        QCOMPARE(shown.lesson->stateText(), was);
        compare(pictureOf(shown), before);
    }
}

// The longest state a pupil can make: the chooser's own figure of 16
// corners, the most the grid's far corners take, another of 15 begun, in
// 自分の図形 with every shared part set.
void TestLessonState::longestIsShort()
{
    // Eight corners at y=-7 (x from -11 to 10 in steps of 3) and eight back at y=7 (x from 10 to
    // -11) make 16 corners.
    std::vector<GridPoint> ring;
    for (int x = -11; x <= 11; x += 3)
        ring.push_back({x, -7});
    for (int x = 10; x >= -11; x -= 3)
        ring.push_back({x, 7});
    Pixels shown(1);
    makeOwn(*shown.lesson, ring);
    QVERIFY(shown.lesson->myFigure().figure().closed);
    QCOMPARE(shown.lesson->myFigure().figure().corners.size(), std::size_t(16));
    shown.lesson->setMode(Lesson::Mode::Point);
    shown.lesson->chooseFigure(own);
    // The centre is placed at -50,-30, and every option is set, so each shared key is written.
    shown.lesson->point().placePoint(-50, -30);
    shown.lesson->setCorrespondence(true);
    shown.lesson->setDashed(true);
    shown.lesson->setMode(Lesson::Mode::MyFigure);
    // Two undos reopen the 16-corner figure and leave 15 corners in progress, so both g= and n=
    // are written.
    shown.lesson->myFigure().undo();
    shown.lesson->myFigure().undo();
    const std::string written = shown.lesson->stateText();
    qInfo("the longest state, %zu characters: %s", written.size(), written.c_str());
    // The state text must stay under 300 characters.
    QVERIFY(written.size() < 300);
    Pixels opened(1);
    QVERIFY(opened.lesson->restoreState(written));
    compare(pictureOf(opened), pictureOf(shown));
}

void TestLessonState::defaultsWrittenOut_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("written");

    // Each row gives text with start values written out and the shorter text the lesson writes
    // back.
    QTest::newRow("every start value") << "v=2&m=point&f=0&c=0,0&a=0" << "v=2";
    // Version 1 text is accepted and written again as version 2.
    QTest::newRow("the first version's") << "v=1&f=0&c=0,0&a=0" << "v=2";
    QTest::newRow("line at its start") << "v=2&m=line&c=0,0&x=0&l=0" << "v=2&m=line";
    QTest::newRow("the first task") << "v=2&m=construction&t=1" << "v=2&m=construction";
    // Only the keys whose values differ from the start, f and a, survive being written again.
    QTest::newRow("with what differs") << "v=2&f=2&c=0,0&a=90" << "v=2&f=2&a=90";
}

// A value equal to the start's, written as the page would write it, is
// read: a link a teacher wrote by hand from the README opens.
void TestLessonState::defaultsWrittenOut()
{
    QFETCH(QString, text);
    QFETCH(QString, written);
    Pixels opened(1);
    // The text itself is the failure message, so a refused row shows what was given.
    QVERIFY2(opened.lesson->restoreState(text.toStdString()), qPrintable(text));
    QCOMPARE(QString::fromStdString(opened.lesson->stateText()), written);
    Pixels again(1);
    // Restoring the short form must give the same picture as the long form.
    QVERIFY(again.lesson->restoreState(written.toStdString()));
    compare(pictureOf(opened), pictureOf(again));
}

void TestLessonState::firstVersion_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("written");
    QTest::addColumn<Vertex>("centre");
    QTest::addColumn<Vertex>("axis");

    // The centre and axis columns give the expected moved points of point mode and line mode after
    // a v=1 link is read.
    QTest::newRow("point") << "v=1&f=3&c=4,2&o=cd&a=90" << "v=2&f=3&o=cd&c=4,2&a=90" << Vertex{4, 2}
                           << Vertex{0, 0};
    // In line mode, version 1's c= goes to the line's point, and point mode's centre stays at 0,0.
    QTest::newRow("line") << "v=1&m=line&c=-5,-3&o=d&x=4.5&l=13" << "v=2&m=line&o=d&c=-5,-3&x=4.5&l=13"
                          << Vertex{0, 0} << Vertex{-5, -3};
    // The centre every mode shared is 点対称's: there it was moved.
    QTest::newRow("find centre") << "v=1&m=findcentre&f=2&c=3,3&j=0-2" << "v=2&m=findcentre&f=2&j=0-2"
                                 << Vertex{3, 3} << Vertex{0, 0};
}

// Links handed out before the second version open as they did, the centre
// in the mode that turns or folds about it, and are written anew in the
// second.
void TestLessonState::firstVersion()
{
    // Each row checks where the one c= value lands, then that the text written anew as v=2
    // restores to the same picture.
    QFETCH(QString, text);
    QFETCH(QString, written);
    QFETCH(Vertex, centre);
    QFETCH(Vertex, axis);
    Pixels opened(1.5);
    QVERIFY(opened.lesson->restoreState(text.toStdString()));
    QCOMPARE(QString::fromStdString(opened.lesson->stateText()), written);
    QCOMPARE(opened.lesson->point().movedPoint().at(), centre);
    QCOMPARE(opened.lesson->line().movedPoint().at(), axis);
    Pixels again(1.5);
    QVERIFY(again.lesson->restoreState(written.toStdString()));
    compare(pictureOf(opened), pictureOf(again));
}

// One meaning for each key: what the lesson page writes of one of the
// window's figures at an angle is what index.html writes of it, the
// figure by the same number, so that either page opens the other's link.
void TestLessonState::windowsFiguresWrittenAlike()
{
    // Five figures at four angles each make 20 cases. 996 is among the values expected to be
    // written as given.
    for (int figure = 0; figure < 5; ++figure) {
        for (int angle : {0, 90, -240, 996}) {
            // Recorded owns its lesson as a member, where Pixels holds a pointer, so these checks
            // compare no pixels.
            Recorded r;
            r.lesson.chooseFigure(figure);
            turnTo(r.lesson, angle);
            // Builds the text index.html is said to write: f= and a= are left out when they are 0.
            std::string window = "v=2";
            if (figure != 0)
                window += "&f=" + std::to_string(figure);
            if (angle != 0)
                window += "&a=" + std::to_string(angle);
            QCOMPARE(r.lesson.stateText(), window);
            Recorded opened;
            QVERIFY(opened.lesson.restoreState(window));
            QCOMPARE(opened.lesson.figure(), figure);
            // The angle read back must match the one written, including -240 and 996.
            QCOMPARE(int(opened.lesson.point().angle()), angle);
            QCOMPARE(std::string(opened.lesson.scene().figureName()),
                     std::string(catalogue()[std::size_t(figure)].name));
        }
    }
}

// No application object is created. Each test builds its own lessons, and the moc file is included
// because the test class is declared in this file.
QTEST_APPLESS_MAIN(TestLessonState)
#include "tst_lessonstate.moc"
