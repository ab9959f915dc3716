/*
 * Draws figure presets into a PictureBox through kaiten and checks the grabbed screen pixels: only
 * three exact colours, a solid black frame, red showing outside the centre dot only for some
 * preset and angle pairs, a round dot, Cls wiping everything, repeatable pictures and scaling by
 * the device pixel ratio. Each test builds a fresh Fixture, whose show loads a preset, sets the
 * angle, runs kaiten with the label and grabs the box through shoot. shoot trims the frame so that
 * area holds only the drawing surface, while whole keeps the frame for the border test. Unit
 * coordinates reach device pixels through the PixelCanvas twips constants and the grab's ratio.
 */
#include "anglelabel.h"
#include "kaiten.h"
#include "picturebox.h"
#include "preset.h"

#include <QTest>

#include <cmath>

Q_DECLARE_METATYPE(Preset)

namespace {

const QRgb background = qRgb(255, 255, 128);
const QRgb red = qRgb(255, 0, 0);
const QRgb black = qRgb(0, 0, 0);

// Logical pixels per drawing unit, found by going through twips. toDevice multiplies by the device
// pixel ratio on top of this.
double pixelsPerUnitX() { return PixelCanvas::twipsPerUnitX / PixelCanvas::twipsPerPixel; }
double pixelsPerUnitY() { return PixelCanvas::twipsPerUnitY / PixelCanvas::twipsPerPixel; }

// The box as the screen shows it, cut to the drawing area, in device pixels.
struct Shot
{
    QImage area;
    QImage whole;
    qreal dpr;

    // Maps a point in drawing units to device pixels inside area. For example, at ratio 2 the unit
    // point (60, 40) lands at (120 * pixelsPerUnitX(), 80 * pixelsPerUnitY()).
    QPointF toDevice(double ux, double uy) const
    {
        return {ux * pixelsPerUnitX() * dpr, uy * pixelsPerUnitY() * dpr};
    }
};

Shot shoot(PictureBox &box)
{
    // The image is converted to RGB32 so that pixel() gives opaque 0xffRRGGBB values, which
    // compare directly with the qRgb constants above.
    const QImage whole = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal dpr = whole.devicePixelRatio();
    // The frame is trimmed by at least one device pixel, even when borderWidth times the ratio
    // would round to zero.
    const int b = qMax(1, qRound(PixelCanvas::borderWidth * dpr));
    // Cuts b pixels off each of the four sides, so area is 2b narrower and 2b shorter than whole.
    return {whole.copy(b, b, whole.width() - 2 * b, whole.height() - 2 * b), whole, dpr};
}

struct Fixture
{
    PictureBox box;
    AngleLabel label;
    FigureState state;

    Fixture()
    {
        // deviceResolution checks the grab against this exact 400 x 259 size.
        box.resize(400, 259);
        box.setDrawWidth(3);
    }

    Shot show(Preset preset, std::int16_t angle)
    {
        loadPreset(state, preset);
        // The angle is set after loading, so the requested angle reaches kaiten whatever the
        // preset.
        state.angle = angle;
        kaiten(state, box, label);
        return shoot(box);
    }
};

int countOutsideDot(const Shot &shot, QRgb colour)
{
    // The dot's outline is 2 units out, plus half the pen and a pixel to spare.
    const QPointF centre = shot.toDevice(60, 40);
    // With the dot's 2-unit rim at about 6.6 pixels, clear is about (6.6 + 2.5) * dpr, roughly 9.1
    // device pixels at ratio 1.
    const double clear = (2 * pixelsPerUnitX() + 1.5 + 1) * shot.dpr;
    int n = 0;
    for (int y = 0; y < shot.area.height(); ++y)
        for (int x = 0; x < shot.area.width(); ++x)
            if (shot.area.pixel(x, y) == colour
                && std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y()) > clear)
                ++n;
    return n;
}

} // namespace

class TestPictureBox : public QObject
{
    Q_OBJECT

private slots:
    void onlySolidColours_data();
    void onlySolidColours();
    void borderAllRound();
    void redOutsideTheDot_data();
    void redOutsideTheDot();
    void centreDot();
    void clsLeavesNothing();
    void sameStateSamePicture();
    void deviceResolution();
};

void TestPictureBox::onlySolidColours_data()
{
    QTest::addColumn<Preset>("preset");
    QTest::addColumn<int>("angle");

    QTest::newRow("start figure at 0") << Preset::StartFigure << 0;
    QTest::newRow("triangle at 6") << Preset::EquilateralTriangle << 6;
    QTest::newRow("pentagon at 996") << Preset::RegularPentagon << 996;
    // -32766 is cast to int16_t in the test, so angles near the bottom of that range are covered
    // too.
    QTest::newRow("hexagon at -32766") << Preset::RegularHexagon << -32766;
}

void TestPictureBox::onlySolidColours()
{
    QFETCH(Preset, preset);
    QFETCH(int, angle);

    Fixture f;
    const Shot shot = f.show(preset, std::int16_t(angle));
    QHash<QRgb, int> seen;
    for (int y = 0; y < shot.area.height(); ++y)
        for (int x = 0; x < shot.area.width(); ++x)
            ++seen[shot.area.pixel(x, y)];
    QVERIFY(seen.value(background) > 0);
    QVERIFY(seen.value(red) > 0);
    QVERIFY(seen.value(black) > 0);
    // Exactly three keys means every pixel is one of the three pure colours.
    QCOMPARE(seen.size(), 3); // no blended edges, no resampling
}

// The border is painted from nothing but the widget, so it must be there
// whatever the backing store held before.
void TestPictureBox::borderAllRound()
{
    Fixture f;
    const Shot shot = f.show(Preset::StartFigure, 0);
    const QImage &whole = shot.whole;
    const int w = whole.width();
    const int h = whole.height();
    // Strips one device pixel thick along each edge of whole. Only the outermost row or column on
    // each side is checked.
    const struct { const char *side; QRect pixels; } sides[] = {
        {"top", QRect(0, 0, w, 1)},
        {"bottom", QRect(0, h - 1, w, 1)},
        {"left", QRect(0, 0, 1, h)},
        {"right", QRect(w - 1, 0, 1, h)},
    };
    for (const auto &side : sides)
        for (int y = side.pixels.top(); y <= side.pixels.bottom(); ++y)
            for (int x = side.pixels.left(); x <= side.pixels.right(); ++x)
                QVERIFY2(whole.pixel(x, y) == black,
                         qPrintable(QStringLiteral("%1 border at (%2, %3) of %4 x %5")
                                        .arg(side.side).arg(x).arg(y).arg(w).arg(h)));
}

void TestPictureBox::redOutsideTheDot_data()
{
    QTest::addColumn<Preset>("preset");
    QTest::addColumn<int>("angle");
    QTest::addColumn<bool>("redShows");

    // False rows expect the black copy to hide every red pixel outside the dot. True rows expect
    // more than 100 red pixels to be left.
    QTest::newRow("start figure at 0") << Preset::StartFigure << 0 << false;
    QTest::newRow("pentagon at 0") << Preset::RegularPentagon << 0 << false;
    QTest::newRow("start figure at 180") << Preset::StartFigure << 180 << false;
    QTest::newRow("square at 180") << Preset::Square << 180 << false;
    QTest::newRow("hexagon at 180") << Preset::RegularHexagon << 180 << false;
    QTest::newRow("start figure at -180") << Preset::StartFigure << -180 << false;
    QTest::newRow("triangle at 180") << Preset::EquilateralTriangle << 180 << true;
    QTest::newRow("pentagon at 180") << Preset::RegularPentagon << 180 << true;
    QTest::newRow("start figure at 90") << Preset::StartFigure << 90 << true;
}

void TestPictureBox::redOutsideTheDot()
{
    QFETCH(Preset, preset);
    QFETCH(int, angle);
    QFETCH(bool, redShows);

    Fixture f;
    const Shot shot = f.show(preset, std::int16_t(angle));
    const int redPixels = countOutsideDot(shot, red);
    if (redShows)
        QVERIFY2(redPixels > 100, qPrintable(QString::number(redPixels)));
    else
        QCOMPARE(redPixels, 0);
    // In every row, some of the black copy must show outside the dot.
    QVERIFY(countOutsideDot(shot, black) > 100);
}

void TestPictureBox::centreDot()
{
    Fixture f;
    f.box.Cls();
    // Only the dot is drawn on a cleared box, so each row and column through the centre crosses
    // nothing but the dot.
    f.box.Circle(60, 40, 2);
    const Shot shot = shoot(f.box);
    const QPointF centre = shot.toDevice(60, 40);
    QCOMPARE(shot.area.pixel(centre.toPoint()), red);

    // Across the centre, horizontally and vertically: a black rim, a red
    // disc, a black rim. The rim's middle is 2 units (99.5 twips, about 6.6
    // pixels) out in both directions, so the dot is round on the screen.
    for (const bool across : {true, false}) {
        const QPoint step = across ? QPoint(1, 0) : QPoint(0, 1);
        QPoint p = across ? QPoint(0, centre.toPoint().y()) : QPoint(centre.toPoint().x(), 0);
        QList<int> edges; // where the colour changes, along the walk
        QRgb last = background;
        // Walks from the image edge to the far edge. last starts as background, so the first black
        // pixel counts as the first edge.
        for (int i = 0; shot.area.valid(p); ++i, p += step) {
            if (shot.area.pixel(p) != last)
                edges << i;
            last = shot.area.pixel(p);
        }
        QCOMPARE(edges.size(), 4); // background, black, red, black, background
        // outer spans the black rim to rim and inner spans the red disc. For example, edges at 50,
        // 53, 64 and 67 at ratio 1 give outer 17 and inner 11, so the radius is (17 + 11) / 4 = 7
        // and the rim is (17 - 11) / 2 = 3.
        const double outer = edges[3] - edges[0];
        const double inner = edges[2] - edges[1];
        const double middle = (edges[0] + edges[3]) / 2.0;
        QVERIFY(std::abs(middle - (across ? centre.x() : centre.y())) <= 1);
        const double radius = (outer + inner) / 4 / shot.dpr;
        QVERIFY2(std::abs(radius - 6.63) < 0.5, qPrintable(QString::number(radius)));
        const double rim = (outer - inner) / 2 / shot.dpr;
        QVERIFY2(std::abs(rim - 3) < 1, qPrintable(QString::number(rim)));
    }
}

void TestPictureBox::clsLeavesNothing()
{
    Fixture f;
    f.show(Preset::EquilateralTriangle, 30);
    f.box.Cls();
    const Shot shot = shoot(f.box);
    QImage blank(shot.area.size(), QImage::Format_RGB32);
    // blank gets the same size and ratio as the grabbed area, so the comparison comes down to
    // pixel colours.
    blank.setDevicePixelRatio(shot.dpr);
    blank.fill(background);
    QCOMPARE(shot.area, blank);
}

void TestPictureBox::sameStateSamePicture()
{
    Fixture f;
    const QImage first = f.show(Preset::RegularPentagon, 42).area;
    QCOMPARE(f.show(Preset::RegularPentagon, 42).area, first);
    // A different preset and angle drawn in between must leave nothing behind in the next pentagon
    // picture.
    f.show(Preset::Square, -300);
    QCOMPARE(f.show(Preset::RegularPentagon, 42).area, first);
}

void TestPictureBox::deviceResolution()
{
    Fixture f;
    f.box.Cls();
    f.box.Line(10, 20, 110, 20);
    const Shot shot = shoot(f.box);
    // The grab is the widget's logical size multiplied by the device pixel ratio.
    QCOMPARE(shot.whole.size(), QSize(400, 259) * shot.dpr);

    // A horizontal line three pixels wide is 3 * dpr device pixels thick.
    const int column = qRound(shot.toDevice(60, 20).x());
    int thickness = 0;
    for (int y = 0; y < shot.area.height(); ++y)
        thickness += shot.area.pixel(column, y) == black;
    QVERIFY2(std::abs(thickness - 3 * shot.dpr) < 1, qPrintable(QString::number(thickness)));
}

QTEST_MAIN(TestPictureBox)
#include "tst_picturebox.moc"
