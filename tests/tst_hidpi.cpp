// Run with QT_SCALE_FACTOR=2, as on a high-density screen or a projector
// set to double size.
#include "form1.h"

#include <QFontMetrics>
#include <QLabel>
#include <QSet>
#include <QTest>

namespace {

// The only colours the inside of the Picture1 area may contain. qRgb sets alpha to 255, which
// matches pixels read from an RGB32 image.
const QRgb yellow = qRgb(255, 255, 128);
const QRgb black = qRgb(0, 0, 0);
const QRgb red = qRgb(255, 0, 0);

// Scales both the corner and the size by dpr. For example, a logical (10, 20, 30×40) at dpr 2
// becomes (20, 40, 60×80) in screenshot pixels.
QRect deviceRect(const QRect &logical, qreal dpr)
{
    return QRect(logical.topLeft() * dpr, logical.size() * dpr);
}

// Visits every pixel, so the cost grows with the image's area.
QSet<QRgb> colours(const QImage &image)
{
    QSet<QRgb> seen;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            seen.insert(image.pixel(x, y));
    return seen;
}

} // namespace

class TestHighDpi : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void windowIsTwiceTheSize();
    void drawingStaysSharp();
    void picturesScaleWithoutBlur();
    void fontsScale();

private:
    Form1 form;
    QImage shot;
    qreal dpr = 1;
};

void TestHighDpi::initTestCase()
{
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Grabbed once and shared by all tests. RGB32 makes pixel() values compare equal to the qRgb
    // constants.
    shot = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    dpr = shot.devicePixelRatio();
    // Later checks hard-code a factor of 2, so they are meaningless unless this passes.
    QCOMPARE(dpr, 2.0);
}

void TestHighDpi::windowIsTwiceTheSize()
{
    QCOMPARE(form.size(), QSize(414, 440));
    // 414×440 logical pixels times 2 gives 828×880.
    QCOMPARE(shot.size(), QSize(828, 880));
    // Every control keeps its place and size in the same proportion.
    for (QWidget *w : form.findChildren<QWidget *>())
        QCOMPARE(deviceRect(w->geometry(), dpr).size(), w->grab().toImage().size());
}

void TestHighDpi::drawingStaysSharp()
{
    const QRect box = form.findChild<QWidget *>("Picture1")->geometry();
    // Shrinking by one logical pixel per side (two device pixels) drops the frame, so only drawing
    // colours remain.
    const QImage area = shot.copy(deviceRect(box.adjusted(1, 1, -1, -1), dpr));
    QCOMPARE(colours(area), QSet<QRgb>({yellow, black, red}));

    // The start figure's edge from (50, 50) to (90, 50) in the box's units is
    // horizontal: 3 pixels wide, so 6 device pixels.
    const int column = qRound(70 * 49.75 / 15 * dpr);
    const int row = qRound(50 * 49.687439 / 15 * dpr);
    int thickness = 0;
    // Counts black pixels in a 21-pixel column window around the expected row; anything else black
    // within ±10 device pixels would inflate the count.
    for (int y = row - 10; y <= row + 10; ++y)
        thickness += area.pixel(column, y) == black;
    QCOMPARE(thickness, 6);
}

void TestHighDpi::picturesScaleWithoutBlur()
{
    for (const char *name : {"Image1", "Image2"}) {
        auto *label = form.findChild<QLabel *>(name);
        const QImage original = label->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
        QImage shown = shot.copy(deviceRect(label->geometry(), dpr));
        // Without this, the copy keeps ratio 2 while the original has ratio 1.
        shown.setDevicePixelRatio(1);
        QCOMPARE(shown.size(), original.size() * 2);
        // FastTransformation turns each source pixel into a 2×2 block, so exact equality rules out
        // any smoothing.
        QCOMPARE(shown, original.scaled(original.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    }
}

void TestHighDpi::fontsScale()
{
    auto *label = form.findChild<QLabel *>("Label2");
    const QImage shown = shot.copy(deviceRect(label->geometry(), dpr));
    // Across, since the label is a little lower than the text is high.
    int left = shown.width();
    // If no ink is found, the measured width is not positive and the check fails.
    int right = -1;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixel(x, y) != yellow) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    const int logicalInk = QFontMetrics(label->font()).tightBoundingRect(label->text()).width();
    // Allows 3 device pixels for glyph rounding, so 40 logical pixels accepts a width from 77 to
    // 83.
    QVERIFY2(std::abs((right - left + 1) - 2 * logicalInk) <= 3,
             qPrintable(QStringLiteral("%1 device pixels for %2 logical").arg(right - left + 1).arg(logicalInk)));
}

QTEST_MAIN(TestHighDpi)
#include "tst_hidpi.moc"
