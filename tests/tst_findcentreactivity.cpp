#include "catalogue.h"
#include "findcentre.h"
#include "lessonfixture.h"
#include "symmetry.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <set>

using namespace lessonfixture;

namespace {

using Drawn = RecordingBox::Drawn;

int figureNamed(std::string_view name)
{
    for (std::size_t i = 0; i < catalogue().size(); ++i) {
        if (catalogue()[i].name == name)
            return int(i);
    }
    qFatal("no such figure");
}

QString qs(const std::string &s)
{
    return QString::fromStdString(s);
}

bool near(raster::Point p, raster::Point q)
{
    return std::hypot(p.x - q.x, p.y - q.y) < 1e-4;
}

// The joins are drawn as strongly as the figure.
constexpr std::int16_t joinWidth = LessonScene::penWidth;

// Lines of the helping colour at `width`, dashed or not.
std::vector<Drawn> guides(const RecordingBox &box, std::int16_t width, bool dashed)
{
    std::vector<Drawn> out;
    for (const Drawn &d : box.with(colour::guide, width))
        if (d.dashed == dashed)
            out.push_back(d);
    return out;
}

bool hasLine(const std::vector<Drawn> &lines, raster::Point a, raster::Point b)
{
    return std::any_of(lines.begin(), lines.end(), [&](const Drawn &d) {
        return (near(d.a, a) && near(d.b, b)) || (near(d.a, b) && near(d.b, a));
    });
}

// The crossing's mark: two strokes of the marks' width crossed at `at`.
bool crossAt(const RecordingBox &box, Vertex at)
{
    const raster::Point p = LessonScene::boxPoint(at);
    int strokes = 0;
    for (const Drawn &d : guides(box, 2, false))
        if (near({(d.a.x + d.b.x) / 2, (d.a.y + d.b.y) / 2}, p) && std::hypot(d.a.x - d.b.x, d.a.y - d.b.y) > 1)
            ++strokes;
    return strokes == 2;
}

// A ring of the marks' width round `at`.
bool ringAt(const RecordingBox &box, Vertex at)
{
    const raster::Point p = LessonScene::boxPoint(at);
    int around = 0;
    for (const Drawn &d : guides(box, 2, false))
        if (std::abs(std::hypot(d.a.x - p.x, d.a.y - p.y) - 2.4) < 1e-3)
            ++around;
    return around >= 12;
}

// The pixels of `pen` across the segment a-b, part `t` of the way along it
// (a third unless told), counted once each: how wide it shows there.
int across(const PixelCanvas &canvas, Vertex a, Vertex b, std::uint32_t pen, double t = 1.0 / 3)
{
    const CanvasMapping map(canvas.scale());
    const raster::Point from = map.toCanvas(LessonScene::boxPoint(a).x, LessonScene::boxPoint(a).y);
    const raster::Point to = map.toCanvas(LessonScene::boxPoint(b).x, LessonScene::boxPoint(b).y);
    const raster::Point at{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
    const double length = std::hypot(to.x - from.x, to.y - from.y);
    const raster::Point normal{-(to.y - from.y) / length, (to.x - from.x) / length};
    std::set<std::pair<int, int>> found;
    const double half = 8 * canvas.scale();
    for (double t = -half; t <= half; t += 0.25) {
        const int x = int(std::floor(at.x + normal.x * t));
        const int y = int(std::floor(at.y + normal.y * t));
        if (x < 0 || y < 0 || x >= canvas.width() || y >= canvas.height())
            continue;
        if (canvas.pixels()[std::size_t(y) * std::size_t(canvas.width()) + std::size_t(x)] == pen)
            found.insert({x, y});
    }
    return int(found.size());
}

// Where the segment a-b runs along a side of the closed chain for some
// length, as parts of it from 0 to 1: the middle of each such stretch.
std::vector<double> alongSide(Vertex a, Vertex b, const std::vector<Vertex> &chain)
{
    std::vector<double> out;
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length = std::hypot(dx, dy);
    const auto off = [&](Vertex p) { return std::abs((p.x - a.x) * dy - (p.y - a.y) * dx) / length; };
    const auto along = [&](Vertex p) { return ((p.x - a.x) * dx + (p.y - a.y) * dy) / (length * length); };
    for (std::size_t i = 0; i < chain.size(); ++i) {
        const Vertex p = chain[i];
        const Vertex q = chain[(i + 1) % chain.size()];
        if (off(p) > 1e-6 || off(q) > 1e-6)
            continue;
        const double from = std::max(0.0, std::min(along(p), along(q)));
        const double to = std::min(1.0, std::max(along(p), along(q)));
        if ((to - from) * length > 1)
            out.push_back((from + to) / 2);
    }
    return out;
}

// As the canvas holds colour::guide and colour::red.
constexpr std::uint32_t guidePixel = 0xFF0050C0u;
constexpr std::uint32_t redPixel = 0xFFFF0000u;

// The reach of a tap at 1920x1080, in units: the page's 22 CSS pixels on
// its largest box.
constexpr double projectorReach = 2.5;

// Where a letter is drawn, with its corner, the red ones in corner order.
raster::Point letterOf(const Lesson &lesson, int corner)
{
    return lesson.labels().at(std::size_t(corner)).at;
}

int reds(const PixelCanvas &canvas)
{
    const std::uint32_t *p = canvas.pixels();
    return int(std::count(p, p + std::size_t(canvas.width()) * std::size_t(canvas.height()), 0xFFFF0000u));
}

// A finger lands a little off the corner.
void tap(Lesson &lesson, int corner)
{
    const raster::Point p = LessonScene::boxPoint(lesson.findCentre().points()[std::size_t(corner)]);
    lesson.press({p.x + 1.2, p.y - 1.5}, 3);
}

void play(FindCentreActivity &a)
{
    while (a.playStep()) {
    }
}

// The figure's box and the activity alone: the pupil's own figure is set on
// the scene, which the lesson keeps to itself.
struct Alone
{
    PixelCanvas canvas{PixelCanvas::Format::Xrgb32};
    TextCaption caption;
    LessonScene scene{canvas, caption};
    FindCentreActivity activity{scene};

    explicit Alone(double scale)
    {
        canvas.setGeometry(400, 259, scale);
        scene.show(&activity);
    }
    void choose(int figure)
    {
        scene.chooseFigure(figure);
        activity.figureChosen();
        scene.begin(activity.caption());
        activity.draw();
    }
};

// Its sides アイ, ウエ, オカ and キク lie on the two lines through the centre,
// so two wrong joins can cross exactly there. ア-オ, イ-カ, ウ-キ, エ-ク.
const std::vector<Vertex> slits{{-30, 0}, {-10, 0}, {0, -10}, {0, -30}, {30, 0}, {10, 0}, {0, 10}, {0, 30}};
const int own = -1;

} // namespace

class TestFindCentreActivity : public QObject
{
    Q_OBJECT

private slots:
    void joinsByPress();
    void keysReachEveryCorner_data();
    void keysReachEveryCorner();
    void joinByKeys();
    void rightOnEveryFigure_data();
    void rightOnEveryFigure();
    void wrongRefused_data();
    void wrongRefused();
    void noCentre_data();
    void noCentre();
    void fewJoins();
    void extendedToTheCrossing();
    void undoClearAndThirdJoin();
    void figureAndModeChange();
    void lettersStayWhileTurning();
    void ownFigure();
    void turnButtonsIdle();
    void lettersPick_data();
    void lettersPick();
    void missedTapSays_data();
    void missedTapSays();
    void circlePointsMarked();
    void joinsSeen_data();
    void joinsSeen();
    void cursorOnlyWhileKeys();
};

void TestFindCentreActivity::joinsByPress()
{
    Recorded r;
    r.lesson.setMode(Lesson::Mode::FindCentre);
    r.lesson.chooseFigure(figureNamed("正方形"));
    FindCentreActivity &a = r.lesson.findCentre();
    const auto &p = a.points();
    QCOMPARE(p.size(), std::size_t(4));
    // No centre dot, no copy: only the figure in red, lettered; nothing
    // has turned, and the label shows no angle.
    QCOMPARE(r.lesson.caption(), std::string());
    QCOMPARE(r.lesson.spokenAngle(), std::string());
    QCOMPARE(r.box.circles, 0);
    QVERIFY(r.box.with(colour::black, LessonScene::penWidth).empty());
    QCOMPARE(r.lesson.labels().size(), std::size_t(4));
    QVERIFY(std::none_of(r.lesson.labels().begin(), r.lesson.labels().end(), [](const auto &l) { return l.black; }));

    // Beyond reach of any corner: nothing picked, and it says what to tap.
    r.lesson.press({LessonScene::centreX, LessonScene::centreY}, 3);
    QVERIFY(!a.picked());
    QCOMPARE(qs(r.lesson.announcement()), QString("頂点か、頂点の名前をおしましょう。"));

    tap(r.lesson, 0);
    QCOMPARE(a.picked(), std::optional<int>(0));
    QVERIFY(ringAt(r.box, p[0]));
    QCOMPARE(qs(r.lesson.announcement()), QString("アをえらびました"));
    // The ring round a corner picked leaves every letter whole.
    for (const auto &l : r.lesson.labels())
        for (const Vertex &corner : p) {
            const raster::Point c = LessonScene::boxPoint(corner);
            QVERIFY(std::hypot(l.at.x - c.x, l.at.y - c.y) >= 2.4 + LessonScene::labelRadius);
        }
    // The same corner again lets it go.
    tap(r.lesson, 0);
    QVERIFY(!a.picked());
    QVERIFY(!ringAt(r.box, p[0]));
    QCOMPARE(qs(r.lesson.announcement()), QString("アをえらぶのをやめました"));

    tap(r.lesson, 0);
    tap(r.lesson, 2);
    QVERIFY(!a.picked());
    QVERIFY(a.joins() == (std::vector<CornerJoin>{{0, 2}}));
    QVERIFY(hasLine(guides(r.box, joinWidth, false), LessonScene::boxPoint(p[0]), LessonScene::boxPoint(p[2])));
    QVERIFY(!ringAt(r.box, p[0]));
    QCOMPARE(qs(r.lesson.announcement()), QString("アとウをむすびました"));
    QVERIFY(!a.crossing());

    tap(r.lesson, 3);
    tap(r.lesson, 1);
    QVERIFY(a.joins() == (std::vector<CornerJoin>{{0, 2}, {3, 1}}));
    QVERIFY(a.crossing());
    QVERIFY(crossAt(r.box, {0, 0}));
    QCOMPARE(r.box.circles, 0);
    QCOMPARE(qs(r.lesson.announcement()), QString("エとイをむすびました 2本の線が交わる点に しるしをつけました"));
    QVERIFY(qs(r.lesson.description()).contains("アとウ、エとイを線でむすんでいます。"));
}

void TestFindCentreActivity::keysReachEveryCorner_data()
{
    QTest::addColumn<int>("figure");
    for (int i = 0; i < int(catalogue().size()); ++i)
        QTest::newRow(qPrintable(name(i))) << i;
}

// From ア, the four arrows lead to every corner.
void TestFindCentreActivity::keysReachEveryCorner()
{
    QFETCH(int, figure);

    Recorded r;
    r.lesson.setMode(Lesson::Mode::FindCentre);
    r.lesson.chooseFigure(figure);
    FindCentreActivity &a = r.lesson.findCentre();
    const int n = int(a.points().size());
    QVERIFY(n >= 3);
    std::set<int> reached{0};
    std::vector<int> next{0};
    while (!next.empty()) {
        const int from = next.back();
        next.pop_back();
        for (const auto &[dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            // Picked and let go: the cursor there, nothing else changed.
            a.pick(from);
            a.pick(from);
            a.arrow(dx, dy);
            if (reached.insert(a.cursor()).second)
                next.push_back(a.cursor());
        }
    }
    QCOMPARE(int(reached.size()), n);
    QVERIFY(a.joins().empty());
}

void TestFindCentreActivity::joinByKeys()
{
    Recorded r;
    r.lesson.setMode(Lesson::Mode::FindCentre);
    r.lesson.chooseFigure(figureNamed("正方形"));
    FindCentreActivity &a = r.lesson.findCentre();
    r.lesson.setFocused(true);
    QCOMPARE(a.cursor(), 0);
    // The cursor a square, not the ring of the corner picked.
    QVERIFY(!ringAt(r.box, a.points()[0]));
    QVERIFY(guides(r.box, 2, false).size() == 4);
    r.lesson.select();
    QCOMPARE(a.picked(), std::optional<int>(0));
    // ア is top left: right to エ, down to ウ.
    r.lesson.arrow(1, 0);
    QCOMPARE(a.cursor(), 3);
    QCOMPARE(qs(r.lesson.announcement()), QString("カーソル エ"));
    r.lesson.arrow(0, 1);
    QCOMPARE(a.cursor(), 2);
    r.lesson.arrow(1, 0);
    QCOMPARE(a.cursor(), 2);
    r.lesson.select();
    QVERIFY(a.joins() == (std::vector<CornerJoin>{{0, 2}}));
    r.lesson.arrow(-1, 0);
    r.lesson.select();
    r.lesson.arrow(0, -1);
    r.lesson.select();
    QVERIFY(a.joins() == (std::vector<CornerJoin>{{0, 2}, {1, 0}}));
    r.lesson.setFocused(false);
    QVERIFY(guides(r.box, 2, false).size() == 2);
}

void TestFindCentreActivity::rightOnEveryFigure_data()
{
    QTest::addColumn<int>("figure");
    QTest::addColumn<double>("scale");
    for (int i = 0; i < int(catalogue().size()); ++i) {
        if (!symmetryOf(catalogue()[std::size_t(i)].vertices).point)
            continue;
        for (double scale : {1.0, 1.5, 2.0})
            QTest::addRow("%s x%g", qPrintable(name(i)), scale) << i << scale;
    }
}

// Two pairs of corresponding corners joined: the half turn about their
// crossing covers the figure, with no red left, and the sentence says it is
// the centre.
void TestFindCentreActivity::rightOnEveryFigure()
{
    QFETCH(int, figure);
    QFETCH(double, scale);

    Pixels px(scale);
    Lesson &lesson = *px.lesson;
    lesson.setMode(Lesson::Mode::FindCentre);
    lesson.chooseFigure(figure);
    FindCentreActivity &a = lesson.findCentre();
    QVERIFY(a.hasCentre());
    const std::optional<CentreOfSymmetry> centre = centreOfSymmetry(a.points());
    QVERIFY(centre);
    const int n = int(a.points().size());
    int second = -1;
    for (int k = 1; k < n && second < 0; ++k) {
        if (k != centre->partner[0]
            && crossingOf(a.points(), {0, centre->partner[0]}, {k, centre->partner[std::size_t(k)]}).meet
                   == JoinsMeet::At)
            second = k;
    }
    QVERIFY(second > 0);
    tap(lesson, 0);
    tap(lesson, centre->partner[0]);
    tap(lesson, centre->partner[std::size_t(second)]);
    tap(lesson, second);
    QCOMPARE(a.joins().size(), std::size_t(2));
    QVERIFY(reds(px.canvas) > 100);

    QVERIFY(a.check());
    QVERIFY(a.playing());
    QVERIFY(qs(lesson.announcement()).contains("180度回します"));
    int steps = 1;
    while (a.playStep())
        ++steps;
    QCOMPARE(steps, FindCentreActivity::playSteps);
    QCOMPARE(a.angle(), 180);
    QCOMPARE(qs(lesson.caption()), QString("180°"));
    QVERIFY(lesson.copyLiesOnFigure());
    QCOMPARE(reds(px.canvas), 0);
    const QString right = "写しはぴったり重なりました。2本の線が交わった点が、対称の中心です。";
    QCOMPARE(qs(a.checkSentence()), right);
    QCOMPARE(qs(lesson.announcement()), right);
    QVERIFY(qs(lesson.description()).endsWith(right));
}

void TestFindCentreActivity::wrongRefused_data()
{
    QTest::addColumn<int>("figure");
    QTest::addColumn<QList<int>>("joins");
    QTest::addColumn<bool>("plays");
    QTest::addColumn<bool>("covers");
    QTest::addColumn<QString>("sentence");

    using L = QList<int>;
    const int square = figureNamed("正方形");
    QTest::newRow("square, a diagonal and a side") << square << L{0, 2, 1, 2} << true << false
                                                  << "写しは重なりません。交わった点は中心ではありません。"
                                                     "イとウは対応する点ではありません。";
    // 1.9 units from the centre, a few pixels: it looks right.
    QTest::newRow("H, crossing near the centre") << figureNamed("H") << L{3, 9, 6, 10} << true << false
                                                 << "写しは重なりません。交わった点は中心ではありません。"
                                                    "キとサは対応する点ではありません。";
    QTest::newRow("hexagon, a corner round and by folding")
        << figureNamed("正六角形") << L{0, 4, 1, 5} << true << false
        << "写しは重なりません。交わった点は中心ではありません。アとオ、イとカは対応する点ではありません。";
    // Crossing at the centre by accident: the copy covers, the joins are
    // still wrong.
    QTest::newRow("two sides through the centre") << own << L{0, 1, 2, 3} << true << true
                                                  << "写しはぴったり重なりました。交わった点は中心ですが、"
                                                     "アとイ、ウとエは対応する点ではありません。";
    QTest::newRow("a right join and a side through the centre")
        << own << L{0, 4, 3, 2} << true << true
        << "写しはぴったり重なりました。交わった点は中心ですが、エとウは対応する点ではありません。";
    // No crossing: nothing plays.
    QTest::newRow("rectangle, partners by folding") << figureNamed("長方形") << L{0, 3, 1, 2} << false << false
                                                    << "2本の線は交わりません。アとエ、イとウは対応する点ではありません。";
    QTest::newRow("one diagonal twice") << square << L{0, 2, 2, 0} << false << false
                                        << "アとウを2回むすびました。ほかの対応する点もむすびましょう。";
    QTest::newRow("two right joins on one line") << own << L{0, 4, 5, 1} << false << false
                                                 << "2本の線が一直線に重なっています。ほかの対応する点をむすびましょう。";
}

void TestFindCentreActivity::wrongRefused()
{
    QFETCH(int, figure);
    QFETCH(QList<int>, joins);
    QFETCH(bool, plays);
    QFETCH(bool, covers);
    QFETCH(QString, sentence);

    Alone alone(1);
    if (figure == own) {
        alone.scene.setOwnFigure(slits);
        figure = int(catalogue().size());
    }
    alone.choose(figure);
    FindCentreActivity &a = alone.activity;
    QVERIFY(a.hasCentre());
    for (int corner : joins)
        a.pick(corner);
    QCOMPARE(a.joins().size(), std::size_t(2));
    QCOMPARE(a.check(), plays);
    if (plays)
        play(a);
    QCOMPARE(a.copyShown(), plays);
    QCOMPARE(a.angle(), plays ? 180 : 0);
    QCOMPARE(a.copyLiesOnFigure(), covers);
    QCOMPARE(qs(a.checkSentence()), sentence);
    QCOMPARE(qs(alone.scene.announcement()), sentence);
    if (covers)
        QCOMPARE(reds(alone.canvas), 0);
    else
        QVERIFY(reds(alone.canvas) > 20);
}

void TestFindCentreActivity::noCentre_data()
{
    QTest::addColumn<int>("figure");
    for (int i = 0; i < int(catalogue().size()); ++i) {
        if (!symmetryOf(catalogue()[std::size_t(i)].vertices).point)
            QTest::newRow(qPrintable(name(i))) << i;
    }
}

// Said when chosen and in the picture's words; joining still works, and
// the half turn about any crossing leaves red.
void TestFindCentreActivity::noCentre()
{
    QFETCH(int, figure);

    const QString none = "この図形には、対称の中心がありません";
    Pixels px(1);
    Lesson &lesson = *px.lesson;
    lesson.setMode(Lesson::Mode::FindCentre);
    lesson.chooseFigure(figure);
    FindCentreActivity &a = lesson.findCentre();
    QVERIFY(!a.hasCentre());
    QCOMPARE(qs(lesson.announcement()), name(figure) + "を表示しました " + none);
    QVERIFY(qs(lesson.description()).contains(none + "。"));
    // Two sides that meet at イ.
    for (int corner : {0, 1, 1, 2})
        a.pick(corner);
    QCOMPARE(a.joins().size(), std::size_t(2));
    QVERIFY(a.check());
    play(a);
    QVERIFY(!lesson.copyLiesOnFigure());
    QVERIFY(reds(px.canvas) > 20);
    QCOMPARE(qs(a.checkSentence()), "写しは重なりません。" + none + "。");
}

void TestFindCentreActivity::fewJoins()
{
    Recorded r;
    r.lesson.setMode(Lesson::Mode::FindCentre);
    FindCentreActivity &a = r.lesson.findCentre();
    QVERIFY(!a.check());
    QCOMPARE(qs(a.checkSentence()), QString("まず、対応する点を2組むすびましょう。"));
    a.pick(0);
    a.pick(3);
    QVERIFY(!a.check());
    QVERIFY(!a.copyShown());
    QCOMPARE(qs(a.checkSentence()), QString("線があと1本いります。もう1組むすびましょう。"));
    QVERIFY(r.box.with(colour::black, LessonScene::penWidth).empty());
}

// Where the crossing lies beyond a join, the join goes on to it dashed.
void TestFindCentreActivity::extendedToTheCrossing()
{
    Recorded r;
    r.lesson.setMode(Lesson::Mode::FindCentre);
    r.lesson.chooseFigure(figureNamed("台形"));
    FindCentreActivity &a = r.lesson.findCentre();
    // The slanting sides meet above the figure, at (5, 60).
    for (int corner : {0, 1, 3, 2})
        a.pick(corner);
    QVERIFY(a.crossing());
    QVERIFY(std::hypot(a.crossing()->x - 5, a.crossing()->y - 60) < 1e-9);
    const auto dashed = guides(r.box, joinWidth, true);
    QCOMPARE(dashed.size(), std::size_t(2));
    const raster::Point at = LessonScene::boxPoint({5, 60});
    QVERIFY(hasLine(dashed, LessonScene::boxPoint(a.points()[0]), at));
    QVERIFY(hasLine(dashed, LessonScene::boxPoint(a.points()[3]), at));
    QVERIFY(crossAt(r.box, {5, 60}));
    QVERIFY(qs(r.lesson.announcement()).endsWith("2本の線は 画面の外で交わります"));
    QVERIFY(qs(r.lesson.description()).contains("2本の線は、画面の外で交わります。"));
    QVERIFY(a.check());
    play(a);
    QCOMPARE(qs(a.checkSentence()), QString("交わった点は、画面の外です。写しは重なりません。"
                                            "この図形には、対称の中心がありません。"));

    // Within both joins: nothing dashed.
    r.lesson.chooseFigure(figureNamed("正方形"));
    for (int corner : {0, 2, 1, 3})
        a.pick(corner);
    QVERIFY(guides(r.box, joinWidth, true).empty());
    // Two sides that meet at a corner: on both joins.
    a.undo();
    a.pick(1);
    a.pick(0);
    QVERIFY(a.crossing());
    QVERIFY(guides(r.box, joinWidth, true).empty());
    QVERIFY(crossAt(r.box, a.points()[0]));
}

void TestFindCentreActivity::undoClearAndThirdJoin()
{
    Recorded r;
    r.lesson.setMode(Lesson::Mode::FindCentre);
    r.lesson.chooseFigure(figureNamed("正方形"));
    FindCentreActivity &a = r.lesson.findCentre();
    a.pick(1);
    a.undo();
    QVERIFY(!a.picked());
    QCOMPARE(qs(r.lesson.announcement()), QString("イをえらぶのをやめました"));
    for (int corner : {0, 2, 1, 3})
        a.pick(corner);
    QVERIFY(a.check());
    play(a);
    QVERIFY(a.copyShown() && !a.checkSentence().empty());
    // A corner picked starts a new join: the check goes. It goes back
    // first.
    a.pick(0);
    QVERIFY(!a.copyShown() && a.checkSentence().empty());
    a.undo();
    QVERIFY(!a.picked() && a.joins().size() == 2);
    a.undo();
    QVERIFY(a.joins() == (std::vector<CornerJoin>{{0, 2}}));
    QVERIFY(!a.copyShown() && a.checkSentence().empty());
    QCOMPARE(qs(r.lesson.announcement()), QString("イとエの線を消しました"));
    QVERIFY(r.box.with(colour::black, LessonScene::penWidth).empty());

    // A third join takes the oldest's place.
    for (int corner : {1, 3, 0, 1})
        a.pick(corner);
    QVERIFY(a.joins() == (std::vector<CornerJoin>{{1, 3}, {0, 1}}));
    QVERIFY(qs(r.lesson.announcement()).startsWith("アとイをむすびました アとウの線は消しました"));
    // The diagonal over the square, the side アイ as a band under its red.
    const auto box = [](int k) { return LessonScene::boxPoint(catalogue()[std::size_t(figureNamed("正方形"))].vertices[std::size_t(k)]); };
    QCOMPARE(guides(r.box, joinWidth, false).size(), std::size_t(1));
    QVERIFY(hasLine(guides(r.box, joinWidth, false), box(1), box(3)));
    QVERIFY(hasLine(guides(r.box, LessonScene::penWidth + 4, false), box(0), box(1)));

    a.pick(2);
    a.clear();
    QVERIFY(a.joins().empty() && !a.picked());
    QCOMPARE(qs(r.lesson.announcement()), QString("線をぜんぶ消しました"));
    QVERIFY(guides(r.box, joinWidth, false).empty());
    QVERIFY(guides(r.box, LessonScene::penWidth + 4, false).empty());
    a.clear();
    QCOMPARE(qs(r.lesson.announcement()), QString());
}

void TestFindCentreActivity::figureAndModeChange()
{
    Recorded r;
    r.lesson.setMode(Lesson::Mode::FindCentre);
    FindCentreActivity &a = r.lesson.findCentre();
    for (int corner : {0, 3, 1, 4})
        a.pick(corner);
    QVERIFY(a.check());
    a.playStep();
    // Switched away mid-turn: the joins are kept, the turn is not.
    r.lesson.setMode(Lesson::Mode::Point);
    QVERIFY(!a.playing());
    r.lesson.setMode(Lesson::Mode::FindCentre);
    QCOMPARE(a.joins().size(), std::size_t(2));
    QVERIFY(!a.copyShown() && a.angle() == 0);
    QVERIFY(r.box.with(colour::black, LessonScene::penWidth).empty());

    QVERIFY(a.check());
    a.playStep();
    a.pick(2);
    // A new figure mid-turn starts afresh.
    r.lesson.click(5);
    QCOMPARE(r.lesson.figure(), figureNamed("正方形"));
    QVERIFY(a.joins().empty() && !a.picked() && !a.playing() && !a.copyShown());
    QCOMPARE(a.points().size(), std::size_t(4));
    QCOMPARE(qs(r.lesson.announcement()), QString("正方形を表示しました 対応する点を2組むすびましょう"));
    QCOMPARE(r.lesson.labels().size(), std::size_t(4));

    // The circle's eight points on it.
    r.lesson.chooseFigure(figureNamed("円"));
    QCOMPARE(a.points().size(), std::size_t(8));
    QCOMPARE(r.lesson.labels().size(), std::size_t(8));
    QVERIFY(a.hasCentre());
}

// The letters keep their places while the copy turns over them.
void TestFindCentreActivity::lettersStayWhileTurning()
{
    Recorded r;
    r.lesson.setMode(Lesson::Mode::FindCentre);
    r.lesson.chooseFigure(figureNamed("Z"));
    FindCentreActivity &a = r.lesson.findCentre();
    for (int corner : {2, 7, 3, 8})
        a.pick(corner);
    const auto before = r.lesson.labels();
    QVERIFY(a.check());
    while (a.playStep()) {
        const auto now = r.lesson.labels();
        QCOMPARE(now.size(), before.size());
        for (std::size_t i = 0; i < now.size(); ++i)
            QVERIFY(near(now[i].at, before[i].at) && !now[i].black);
    }
    QVERIFY(a.copyLiesOnFigure());
}

// A parallelogram the pupil made in 自分の図形, its centre found here.
void TestFindCentreActivity::ownFigure()
{
    Pixels px(1);
    Lesson &lesson = *px.lesson;
    lesson.setMode(Lesson::Mode::MyFigure);
    for (const GridPoint p : {GridPoint{0, 0}, GridPoint{4, 0}, GridPoint{6, 3}, GridPoint{2, 3}, GridPoint{0, 0}})
        QVERIFY(lesson.myFigure().place(p));
    lesson.setMode(Lesson::Mode::FindCentre);
    lesson.chooseFigure(int(catalogue().size()));
    FindCentreActivity &a = lesson.findCentre();
    QCOMPARE(a.points().size(), std::size_t(4));
    QVERIFY(a.hasCentre());
    for (int corner : {0, 2, 3, 1})
        a.pick(corner);
    QVERIFY(a.check());
    play(a);
    QVERIFY(lesson.copyLiesOnFigure());
    QCOMPARE(reds(px.canvas), 0);
    QVERIFY(a.checkSentence().ends_with("2本の線が交わった点が、対称の中心です。"));
}

// ↓●↑ and ↑●↓ turn nothing here, and say so; Home does nothing.
void TestFindCentreActivity::turnButtonsIdle()
{
    Recorded r;
    r.lesson.setMode(Lesson::Mode::FindCentre);
    FindCentreActivity &a = r.lesson.findCentre();
    for (int corner : {0, 3, 1, 4})
        a.pick(corner);
    const auto lines = r.box.lines.size();
    for (int command : {1, 2}) {
        r.lesson.click(command);
        QVERIFY(qs(r.lesson.announcement()).endsWith("中心をさがそうでは使いません"));
        QCOMPARE(r.lesson.caption(), std::string());
        QCOMPARE(a.joins().size(), std::size_t(2));
    }
    r.lesson.home();
    QCOMPARE(r.box.lines.size(), lines);
    QCOMPARE(a.joins().size(), std::size_t(2));
}

void TestFindCentreActivity::lettersPick_data()
{
    QTest::addColumn<int>("figure");
    for (int i = 0; i < int(catalogue().size()); ++i)
        QTest::newRow(qPrintable(name(i))) << i;
}

// A tap on a corner's letter, in its middle or at its edge away from the
// corner, picks that corner: the letters sit farther from their corners
// than a tap reaches on the largest screen.
void TestFindCentreActivity::lettersPick()
{
    QFETCH(int, figure);

    Recorded r;
    r.lesson.setMode(Lesson::Mode::FindCentre);
    r.lesson.chooseFigure(figure);
    FindCentreActivity &a = r.lesson.findCentre();
    const int n = int(a.points().size());
    QCOMPARE(int(r.lesson.labels().size()), n);
    for (int i = 0; i < n; ++i) {
        const raster::Point letter = letterOf(r.lesson, i);
        const raster::Point corner = LessonScene::boxPoint(a.points()[std::size_t(i)]);
        const double apart = std::hypot(letter.x - corner.x, letter.y - corner.y);
        QVERIFY(apart > projectorReach);
        const raster::Point away{letter.x + (letter.x - corner.x) / apart * LessonScene::labelRadius * 0.9,
                                 letter.y + (letter.y - corner.y) / apart * LessonScene::labelRadius * 0.9};
        for (const raster::Point at : {letter, away}) {
            r.lesson.press(at, projectorReach);
            QCOMPARE(a.picked(), std::optional<int>(i));
            QCOMPARE(qs(r.lesson.announcement()), qs(std::string(LessonScene::letter(std::size_t(i)))) + "をえらびました");
            a.pick(i);
            QVERIFY(!a.picked());
        }
    }
}

void TestFindCentreActivity::missedTapSays_data()
{
    QTest::addColumn<QString>("figure");
    QTest::addColumn<QString>("sentence");
    QTest::newRow("a square") << "正方形" << "頂点か、頂点の名前をおしましょう。";
    QTest::newRow("a circle") << "円" << "円の上の点か、その点の名前をおしましょう。";
}

// A tap that reaches no corner and no letter says what to tap, on the
// panel too, until the next action; it changes nothing else.
void TestFindCentreActivity::missedTapSays()
{
    QFETCH(QString, figure);
    QFETCH(QString, sentence);

    Recorded r;
    r.lesson.setMode(Lesson::Mode::FindCentre);
    r.lesson.chooseFigure(figureNamed(figure.toStdString()));
    FindCentreActivity &a = r.lesson.findCentre();
    a.pick(0);
    // The box's top left corner: far from every corner and letter.
    r.lesson.press({3, 3}, projectorReach);
    QCOMPARE(a.picked(), std::optional<int>(0));
    QCOMPARE(qs(a.sentence()), sentence);
    QCOMPARE(qs(r.lesson.announcement()), sentence);
    QVERIFY(qs(r.lesson.description()).endsWith(sentence));
    r.lesson.press({3, 3}, projectorReach);
    QCOMPARE(qs(r.lesson.announcement()), "もう一度 " + sentence);

    tap(r.lesson, 2);
    QCOMPARE(qs(a.sentence()), QString());
    QCOMPARE(a.joins().size(), std::size_t(1));
    // A check's sentence gives way to it, and comes back with the next
    // check.
    tap(r.lesson, 1);
    tap(r.lesson, 3);
    QVERIFY(a.check());
    play(a);
    const std::string verdict = a.sentence();
    QVERIFY(!verdict.empty());
    r.lesson.press({3, 3}, projectorReach);
    QCOMPARE(qs(a.sentence()), sentence);
    QVERIFY(a.check());
    play(a);
    QCOMPARE(a.sentence(), verdict);
}

// The circle has no corners to show the points a pupil joins: they are
// marked on it.
void TestFindCentreActivity::circlePointsMarked()
{
    Recorded r;
    r.lesson.setMode(Lesson::Mode::FindCentre);
    r.lesson.chooseFigure(figureNamed("円"));
    FindCentreActivity &a = r.lesson.findCentre();
    std::vector<Drawn> dots;
    for (const Drawn &d : r.box.lines)
        if (d.pen == colour::guide && d.width > LessonScene::penWidth && near(d.a, d.b))
            dots.push_back(d);
    QCOMPARE(dots.size(), a.points().size());
    for (const Vertex &p : a.points())
        QVERIFY(std::any_of(dots.begin(), dots.end(), [&](const Drawn &d) { return near(d.a, LessonScene::boxPoint(p)); }));
    // Not on a polygon's corners, which show themselves.
    r.lesson.chooseFigure(figureNamed("正方形"));
    QVERIFY(std::none_of(r.box.lines.begin(), r.box.lines.end(),
                         [](const Drawn &d) { return d.pen == colour::guide && near(d.a, d.b); }));
}

void TestFindCentreActivity::joinsSeen_data()
{
    QTest::addColumn<int>("figure");
    QTest::addColumn<double>("scale");
    for (int i = 0; i < int(catalogue().size()); ++i)
        for (double scale : {1.0, 2.0})
            QTest::addRow("%s x%g", qPrintable(name(i)), scale) << i << scale;
}

// Every join shows at least two pixels wide at scale 1: a join of two
// corners next to each other, along the thick red side, on both sides of
// the red, which still shows; a diagonal over the figure.
void TestFindCentreActivity::joinsSeen()
{
    QFETCH(int, figure);
    QFETCH(double, scale);

    Pixels px(scale);
    Lesson &lesson = *px.lesson;
    lesson.setMode(Lesson::Mode::FindCentre);
    lesson.chooseFigure(figure);
    FindCentreActivity &a = lesson.findCentre();
    const int n = int(a.points().size());
    const bool sides = !catalogue()[std::size_t(figure)].round;
    const int wide = int(std::lround(2 * scale));
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        a.clear();
        a.pick(i);
        a.pick(j);
        const Vertex p = a.points()[std::size_t(i)];
        const Vertex q = a.points()[std::size_t(j)];
        const QString which = QStringLiteral("%1 to %2").arg(i).arg(j);
        QVERIFY2(across(px.canvas, p, q, guidePixel) >= wide, qPrintable(which));
        if (sides)
            QVERIFY2(across(px.canvas, p, q, redPixel) >= wide, qPrintable(which + ": the side still red"));
    }
    a.clear();
    a.pick(0);
    a.pick(n / 2);
    QVERIFY(across(px.canvas, a.points()[0], a.points()[std::size_t(n / 2)], guidePixel) >= wide);
    // A join of two corners not next to each other that still runs along a
    // side for a stretch (E's ends of bars, all on one line): there too
    // both the join and the red side.
    if (!sides)
        return;
    for (int i = 0; i < n; ++i) {
        for (int j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1)
                continue;
            const Vertex p = a.points()[std::size_t(i)];
            const Vertex q = a.points()[std::size_t(j)];
            const std::vector<double> stretches = alongSide(p, q, a.points());
            if (stretches.empty())
                continue;
            a.clear();
            a.pick(i);
            a.pick(j);
            for (double t : stretches) {
                const QString which = QStringLiteral("%1 to %2 at %3").arg(i).arg(j).arg(t);
                QVERIFY2(across(px.canvas, p, q, guidePixel, t) >= wide, qPrintable(which));
                QVERIFY2(across(px.canvas, p, q, redPixel, t) >= wide, qPrintable(which + ": the side still red"));
            }
        }
    }
}

// The keys' cursor, a square, shows while the keys are in use: when the
// box takes the focus and at each key; a tap or a click, which gives the
// box the focus too, takes it away, so that it is not taken for a second
// corner picked.
void TestFindCentreActivity::cursorOnlyWhileKeys()
{
    Recorded r;
    r.lesson.setMode(Lesson::Mode::FindCentre);
    r.lesson.chooseFigure(figureNamed("正方形"));
    FindCentreActivity &a = r.lesson.findCentre();
    const auto square = [&] { return guides(r.box, 2, false).size() == 4; };
    r.lesson.setFocused(true);
    QVERIFY(a.cursorShown() && square());
    tap(r.lesson, 2);
    QVERIFY(!a.cursorShown());
    QVERIFY(ringAt(r.box, a.points()[2]));
    QCOMPARE(guides(r.box, 2, false).size(), std::size_t(24));
    // A tap that picks nothing takes it away too.
    r.lesson.arrow(-1, 0);
    QVERIFY(a.cursorShown());
    r.lesson.press({3, 3}, projectorReach);
    QVERIFY(!a.cursorShown());
    r.lesson.arrow(0, -1);
    QVERIFY(a.cursorShown());
    r.lesson.select();
    QVERIFY(a.cursorShown());
    QCOMPARE(a.joins().size(), std::size_t(1));
    r.lesson.setFocused(false);
    r.lesson.setFocused(true);
    QVERIFY(square());
}

QTEST_APPLESS_MAIN(TestFindCentreActivity)
#include "tst_findcentreactivity.moc"
