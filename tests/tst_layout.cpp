/*
 * Shows one Form1 and checks how it looks and behaves when first shown: the fixed window size and
 * flags, the pixel rectangle of each named control, the face, style, size and glyph coverage of
 * each control's font, the angle label's colours and right-aligned text, the unscaled pictures,
 * and the Tab order. shownForm builds the window on first use, and every slot shares it until
 * cleanupTestCase deletes it. Because the form is shared, keyboardOrder relies on focus still
 * being where the window first put it.
 */
#include "form1.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QRawFont>
#include <QTest>

namespace {

// The window as it is first shown, shared by the checks below.
Form1 *shownForm()
{
    // A function-local static runs the lambda only on the first call. The window must be active
    // before any check because keyboardOrder reads the focus widget, so a window that never
    // becomes active stops the whole run.
    static Form1 *form = [] {
        auto *f = new Form1;
        f->show();
        f->activateWindow();
        if (!QTest::qWaitForWindowActive(f))
            qFatal("window not active");
        return f;
    }();
    return form;
}

QWidget *control(const char *name)
{
    // Looks the control up by object name; when no child has that name the result is null, which
    // places catches with QVERIFY.
    return shownForm()->findChild<QWidget *>(name);
}

QString text(QWidget *w)
{
    // fonts calls this only for push buttons.
    if (auto *b = qobject_cast<QPushButton *>(w))
        return b->text();
    return qobject_cast<QLabel *>(w)->text();
}

} // namespace

class TestLayout : public QObject
{
    Q_OBJECT

private slots:
    void window();
    void places_data();
    void places();
    void fonts_data();
    void fonts();
    void label();
    void pictures();
    void keyboardOrder();
    // Deletes the shared form once all slots have run.
    void cleanupTestCase() { delete shownForm(); }
};

void TestLayout::window()
{
    Form1 *form = shownForm();
    QCOMPARE(form->windowTitle(), QStringLiteral("Quelmoraな図形"));
    // Setting the minimum and maximum equal to the size means the window cannot be resized.
    QCOMPARE(form->size(), QSize(414, 440));
    QCOMPARE(form->minimumSize(), QSize(414, 440));
    QCOMPARE(form->maximumSize(), QSize(414, 440));
    const Qt::WindowFlags flags = form->windowFlags();
    QVERIFY(flags.testFlags(Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint));
    // Only the title bar, system menu and close button are allowed; minimize and maximize buttons
    // are not.
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(form->palette().color(QPalette::Window), QColor(192, 255, 192));
    QVERIFY(!form->windowIcon().isNull());
    QVERIFY(form->windowIcon().availableSizes().contains(QSize(32, 32)));
    for (QPushButton *b : form->findChildren<QPushButton *>()) {
        // No button may be marked default or auto-default.
        QVERIFY(!b->isDefault());
        QVERIFY(!b->autoDefault());
        // In Qt an '&' in a button's text turns the following letter into an access key.
        QVERIFY2(!b->text().contains(u'&'), "no access keys");
        QVERIFY(b->isVisible() && b->isEnabled());
    }
}

void TestLayout::places_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QRect>("pixels");

    // Twips at 15 to the pixel, rounded to the nearest.
    QTest::newRow("Image1") << QByteArray("Image1") << QRect(8, 3, 401, 65);
    QTest::newRow("Picture1") << QByteArray("Picture1") << QRect(8, 72, 400, 259);
    // For example, 81 pixels is what any twip width from 1208 to 1222 rounds to.
    QTest::newRow("Command3") << QByteArray("Command3") << QRect(8, 333, 81, 33);
    QTest::newRow("Command4") << QByteArray("Command4") << QRect(88, 333, 81, 33);
    QTest::newRow("Command5") << QByteArray("Command5") << QRect(168, 333, 81, 33);
    QTest::newRow("Command6") << QByteArray("Command6") << QRect(248, 333, 81, 33);
    QTest::newRow("Command7") << QByteArray("Command7") << QRect(328, 333, 81, 33);
    QTest::newRow("Command1") << QByteArray("Command1") << QRect(8, 368, 105, 41);
    QTest::newRow("Label2") << QByteArray("Label2") << QRect(120, 368, 177, 41);
    QTest::newRow("Command2") << QByteArray("Command2") << QRect(304, 368, 105, 41);
    QTest::newRow("Image2") << QByteArray("Image2") << QRect(136, 411, 277, 26);
}

void TestLayout::places()
{
    QFETCH(QByteArray, name);
    QFETCH(QRect, pixels);

    QWidget *w = control(name.constData());
    QVERIFY(w);
    QCOMPARE(w->geometry(), pixels);
    // Every control must lie wholly inside the form's own rect.
    QVERIFY(shownForm()->rect().contains(w->geometry()));
    QVERIFY(w->isVisible());
}

void TestLayout::fonts_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("face"); // the face that draws the text
    QTest::addColumn<QString>("style");
    QTest::addColumn<double>("points");
    QTest::addColumn<QString>("caption");

    const struct { const char *name; const char *caption; } figureButtons[] = {
        {"Command3", "？"}, {"Command4", "正三角形"}, {"Command5", "正方形"},
        {"Command6", "正五角形"}, {"Command7", "正六角形"},
    };
    // The five figure buttons share one face, style and size, and each has its own caption.
    for (const auto &b : figureButtons)
        QTest::newRow(b.name) << QByteArray(b.name) << "Quelmora P Gothic" << "Regular" << 12.0
                              << QString::fromUtf8(b.caption);
    // A heavy face, as the named one is, though asked for at normal weight.
    QTest::newRow("Command1") << QByteArray("Command1") << "Quelmora Heavy Gothic" << "Black" << 20.25
                              << QStringLiteral("↓●↑");
    QTest::newRow("Command2") << QByteArray("Command2") << "Quelmora Heavy Gothic" << "Black" << 20.25
                              << QStringLiteral("↑●↓");
    // The label's text changes; every character it can show must have a glyph.
    QTest::newRow("Label2") << QByteArray("Label2") << "Quelmora Gothic" << "Bold" << 33.75
                            << QStringLiteral("-0123456789°");
}

void TestLayout::fonts()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, face);
    QFETCH(QString, style);
    QFETCH(double, points);
    QFETCH(QString, caption);

    QWidget *w = control(name.constData());
    // Only buttons have a fixed caption. For Label2 the caption column is the set of characters
    // its changing text may use.
    if (qobject_cast<QPushButton *>(w))
        QCOMPARE(text(w), caption);

    // What draws the text: the face, its style and size, and a glyph of its
    // own for every character, not one borrowed from another face.
    const QRawFont raw = QRawFont::fromFont(w->font());
    // QRawFont::fromFont resolves the face actually used, so a substituted font shows up here as a
    // different family or style.
    QCOMPARE(raw.familyName(), face);
    QCOMPARE(raw.styleName(), style);
    // QFontInfo reports the size of the matched font rather than the size requested.
    QCOMPARE(QFontInfo(w->font()).pointSizeF(), points);
    for (const QChar ch : caption)
        QVERIFY2(raw.supportsCharacter(ch), qPrintable(QStringLiteral("no glyph for %1 in %2").arg(ch).arg(face)));
}

void TestLayout::label()
{
    auto *label = shownForm()->findChild<QLabel *>("Label2");
    QCOMPARE(label->text(), QStringLiteral("0°"));
    QVERIFY(label->alignment() & Qt::AlignRight);
    QCOMPARE(label->frameShape(), QFrame::NoFrame);
    // autoFillBackground makes the label paint its palette's Window colour, which the pixel check
    // below relies on.
    QVERIFY(label->autoFillBackground());
    QCOMPARE(label->palette().color(QPalette::Window), QColor(255, 255, 128));
    QCOMPARE(label->focusPolicy(), Qt::NoFocus);

    // The text stands at the right end: nothing but background at the left.
    const QImage shot = label->grab().toImage();
    const QRgb yellow = qRgb(255, 255, 128);
    // Every pixel in the left half must be the background colour.
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width() / 2; ++x)
            QCOMPARE(shot.pixel(x, y), yellow);
    int inked = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = shot.width() / 2; x < shot.width(); ++x)
            inked += shot.pixel(x, y) != yellow;
    // More than 100 non-background pixels in the right half show that the text is actually drawn
    // there.
    QVERIFY(inked > 100);
}

void TestLayout::pictures()
{
    for (const char *name : {"Image1", "Image2"}) {
        auto *image = shownForm()->findChild<QLabel *>(name);
        QVERIFY(!image->pixmap().isNull());
        // Equal sizes mean the pixmap is shown at its own size, not stretched.
        QCOMPARE(image->pixmap().size(), image->size()); // shown unscaled
        QCOMPARE(image->focusPolicy(), Qt::NoFocus);
    }
}

void TestLayout::keyboardOrder()
{
    // Focus starts on Picture1; this holds only if no earlier slot has moved it.
    QCOMPARE(QApplication::focusWidget(), control("Picture1"));
    QStringList visited;
    // Eight Tabs visit all seven buttons and come back to Picture1, so the chain closes with
    // nothing else in it.
    for (int i = 0; i < 8; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    const QStringList expected = {"Command1", "Command2", "Command3", "Command4",
                                  "Command5", "Command6", "Command7", "Picture1"};
    QCOMPARE(visited, expected);
}

// QTEST_MAIN creates the QApplication that the widgets need.
QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
