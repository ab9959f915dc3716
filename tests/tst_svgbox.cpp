#include "svgbox.h"

#include <QTest>
#include <QXmlStreamReader>

// What SvgBox wrote, element by element: name and attributes.
static QList<QXmlStreamAttributes> elements(const std::string &svg, QStringList *names)
{
    QList<QXmlStreamAttributes> found;
    QXmlStreamReader xml(QString::fromStdString(svg));
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement) {
            names->append(xml.name().toString());
            found.append(xml.attributes());
        }
    }
    if (xml.hasError())
        qWarning("%s", qPrintable(xml.errorString()));
    return found;
}

class TestSvgBox : public QObject
{
    Q_OBJECT

private slots:
    void drawsVectors();
    void clsStartsAnew();
    void minimumPen();
};

void TestSvgBox::drawsVectors()
{
    SvgBox box(120, 77.585);
    box.Cls();
    box.setForeColor(0x000000FF); // red
    box.setDrawWidth(3);
    box.Line(10, 20, 50.25f, 20);
    box.Line(30, 30, 30, 30);
    box.setForeColor(0x00C05000);
    box.setDrawWidth(1);
    box.setDashes(3, 2);
    box.Line(0, 0, 120, 77);
    box.setDashes(0, 0);
    box.Circle(60, 40, 2);
    box.text(5, 6, 3.45, 0, "ア<&>");

    QStringList names;
    const auto a = elements(box.svg("180mm"), &names);
    QCOMPARE(names, (QStringList{"svg", "line", "circle", "line", "circle", "text"}));
    QCOMPARE(a[0].value("viewBox"), QStringLiteral("0 0 120 77.585"));
    // The window's pen of 3 pixels, in units: 3 x 15 / 49.75 twips.
    QCOMPARE(a[1].value("stroke"), QStringLiteral("#ff0000"));
    QCOMPARE(a[1].value("stroke-width"), QStringLiteral("0.905"));
    QCOMPARE(a[1].value("x2"), QStringLiteral("50.25"));
    QVERIFY(!a[1].hasAttribute("stroke-dasharray"));
    // A line of no length: the pen's round dot.
    QCOMPARE(a[2].value("r"), QStringLiteral("0.452"));
    QCOMPARE(a[3].value("stroke"), QStringLiteral("#0050c0"));
    QCOMPARE(a[3].value("stroke-dasharray"), QStringLiteral("3 2"));
    QCOMPARE(a[4].value("fill"), QStringLiteral("#ff0000"));
    QCOMPARE(a[4].value("r"), QStringLiteral("2"));
    QVERIFY(box.svg("1px").find("&lt;&amp;&gt;") != std::string::npos);
}

void TestSvgBox::clsStartsAnew()
{
    SvgBox box(120, 77.585, 0x0080FFFF);
    box.Line(1, 1, 2, 2);
    box.Cls();
    QStringList names;
    const auto a = elements(box.svg("100%"), &names);
    QCOMPARE(names, (QStringList{"svg", "rect"}));
    QCOMPARE(a[1].value("fill"), QStringLiteral("#ffff80"));
}

// Thinner pens printed at the least width; thicker ones as they are.
void TestSvgBox::minimumPen()
{
    SvgBox box(120, 77.585);
    box.setMinimumPen(0.5);
    box.setDrawWidth(1);
    box.Line(0, 0, 10, 0);
    box.Line(5, 5, 5, 5);
    box.Circle(60, 40, 2);
    box.setDrawWidth(3);
    box.Line(0, 0, 10, 0);
    QStringList names;
    const auto a = elements(box.svg("85mm"), &names);
    QCOMPARE(a[1].value("stroke-width"), QStringLiteral("0.5"));
    QCOMPARE(a[2].value("r"), QStringLiteral("0.25"));
    QCOMPARE(a[3].value("stroke-width"), QStringLiteral("0.5"));
    QCOMPARE(a[4].value("stroke-width"), QStringLiteral("0.905"));
}

QTEST_APPLESS_MAIN(TestSvgBox)
#include "tst_svgbox.moc"
