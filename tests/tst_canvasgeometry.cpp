// The drawing box's scale comes from outside (QT_SCALE_FACTOR, the screen,
// the page's script): a scale or size the canvas cannot take is refused,
// and the canvas is left as it was, its picture whole.
#include "pixelcanvas.h"

#include <QTest>

#include <cstdint>
#include <limits>
#include <vector>

namespace {

// Captures size, scale and a copy of every pixel, so a refused call can be shown to have changed
// nothing. The defaulted == compares all four members.
struct Snapshot
{
    int width;
    int height;
    double scale;
    std::vector<std::uint32_t> pixels;
    friend bool operator==(const Snapshot &, const Snapshot &) = default;
};

Snapshot snapshot(const PixelCanvas &c)
{
    // Casting to size_t before the multiply keeps width × height out of int arithmetic.
    return {c.width(), c.height(), c.scale(),
            std::vector<std::uint32_t>(c.pixels(), c.pixels() + std::size_t(c.width()) * c.height())};
}

// A canvas at 1.5 with a line and a circle on it.
void draw(PixelCanvas &c)
{
    QVERIFY(c.setGeometry(400, 259, 1.5));
    c.Cls();
    c.setDrawWidth(3);
    c.Line(10, 10, 100, 80);
    c.Circle(60, 40, 20);
    // Draining the changed area here is what lets refusesScale expect it to be empty after a
    // refused call.
    c.takeChanged();
}

} // namespace

class TestCanvasGeometry : public QObject
{
    Q_OBJECT

private slots:
    void refusesScale_data()
    {
        QTest::addColumn<double>("scale");
        const double inf = std::numeric_limits<double>::infinity();
        // Non-finite values, values far too large, values just above and just below the accepted
        // range, zero, a tiny value and a negative one.
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("inf") << inf;
        QTest::newRow("-inf") << -inf;
        QTest::newRow("1e6") << 1e6;
        QTest::newRow("1e9") << 1e9;
        QTest::newRow("100") << 100.0;
        QTest::newRow("16.01") << 16.01;
        QTest::newRow("0.24") << 0.24;
        QTest::newRow("0") << 0.0;
        QTest::newRow("1e-9") << 1e-9;
        QTest::newRow("-1") << -1.0;
    }

    void refusesScale()
    {
        QFETCH(double, scale);
        PixelCanvas c(PixelCanvas::Format::Xrgb32);
        draw(c);
        const Snapshot before = snapshot(c);
        QVERIFY(!c.setGeometry(400, 259, scale));
        QVERIFY(snapshot(c) == before);
        // A refused call marks no area changed. The line drawn after it must still mark one, so
        // the canvas keeps working.
        QVERIFY(c.takeChanged().isEmpty());
        // And it goes on drawing.
        c.Line(0, 0, 50, 50);
        QVERIFY(!c.takeChanged().isEmpty());
    }

    void refusesSize_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<double>("scale");
        const int most = std::numeric_limits<int>::max();
        QTest::newRow("negative width") << -400 << 259 << 1.0;
        QTest::newRow("negative height") << 400 << -1 << 1.0;
        // INT_MAX × 2 does not fit in an int.
        QTest::newRow("int overflow") << most << 259 << 2.0;
        QTest::newRow("both huge") << most << most << 1.0;
        QTest::newRow("side beyond the limit") << 20000 << 10 << 2.0;
        // 32767 × 1.00002 is about 32767.66, which rounds past the limit, while 32767 at scale 1
        // is taken further down.
        QTest::newRow("rounds beyond the limit") << 32767 << 1 << 1.00002;
    }

    void refusesSize()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(double, scale);
        PixelCanvas c(PixelCanvas::Format::Rgba8);
        draw(c);
        const Snapshot before = snapshot(c);
        QVERIFY(!c.setGeometry(width, height, scale));
        QVERIFY(snapshot(c) == before);
    }

    void takesTheRange()
    {
        PixelCanvas c(PixelCanvas::Format::Xrgb32);
        draw(c);
        QVERIFY(c.setGeometry(400, 259, PixelCanvas::minScale));
        QCOMPARE(c.width(), 100);
        QCOMPARE(c.height(), 65);
        QVERIFY(c.setGeometry(400, 259, PixelCanvas::maxScale));
        QCOMPARE(c.width(), 6400);
        QCOMPARE(c.height(), 4144);
        const raster::Rect whole{0, 0, 6400, 4144};
        // A scale change reports the whole new area as changed. At maxScale that area is 6400 ×
        // 4144, sixteen times 400 × 259.
        QVERIFY(c.takeChanged() == whole);
        // Drawn again at the new size: the same picture as one drawn there.
        PixelCanvas fresh(PixelCanvas::Format::Xrgb32);
        QVERIFY(fresh.setGeometry(400, 259, PixelCanvas::maxScale));
        fresh.Cls();
        fresh.setDrawWidth(3);
        fresh.Line(10, 10, 100, 80);
        fresh.Circle(60, 40, 20);
        // The picture redrawn at the new scale must equal one drawn there from scratch.
        QVERIFY(snapshot(c) == snapshot(fresh));
        // A zero size is accepted, not refused.
        QVERIFY(c.setGeometry(0, 0, 1));
        QCOMPARE(c.width(), 0);
        QVERIFY(c.setGeometry(32767, 1, 1));
    }
};

QTEST_APPLESS_MAIN(TestCanvasGeometry)
#include "tst_canvasgeometry.moc"
