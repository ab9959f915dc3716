// The window's text, pixel for pixel, against references recorded from the
// window as it looked with the system's font packages. Run at the scale
// QT_SCALE_FACTOR gives. With QUELMORA_RECORD=1 it writes the references
// instead of comparing.
#include "form1.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QRawFont>
#include <QTest>

#include <limits>

namespace {

QString reference(const QString &name, qreal dpr)
{
    return QDir(QStringLiteral(REFERENCES_DIR)).filePath(name.arg(dpr));
}

bool recording()
{
    return qEnvironmentVariableIntValue("QUELMORA_RECORD") == 1;
}

QImage shot(QWidget *widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Short, as there is one for every angle; enough to tell pictures apart.
QByteArray digest(const QImage &image)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArrayView(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes()));
    return hash.result().toHex().left(12);
}

// Every angle the commands can reach.
QList<int> angles()
{
    QList<int> all;
    for (int a = -32766; a <= 996; a += 6)
        all << a;
    return all;
}

} // namespace

class TestTextPixels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void noOtherJapaneseFace();
    void windowAtStart();
    void everyAngle();
    void cleanupTestCase() { delete form; }

private:
    Form1 *form = nullptr;
    qreal dpr = 1;
};

void TestTextPixels::initTestCase()
{
    form = new Form1;
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    dpr = form->devicePixelRatio();
}

// Run with a font configuration that hides the system's Japanese faces, the
// window may find no face but its own that can draw its captions.
void TestTextPixels::noOtherJapaneseFace()
{
    if (!qEnvironmentVariableIsSet("FONTCONFIG_FILE"))
        QSKIP("the system's own fonts are in use");
    const QStringList own = {QStringLiteral("Quelmora P Gothic"), QStringLiteral("Quelmora Heavy Gothic"),
                             QStringLiteral("Quelmora Gothic")};
    QStringList others;
    for (const QString &family : QFontDatabase::families()) {
        QFont font(family);
        font.setStyleStrategy(QFont::NoFontMerging);
        if (!own.contains(family) && QRawFont::fromFont(font).supportsCharacter(u'角'))
            others << family;
    }
    QVERIFY2(others.isEmpty(), qPrintable(others.join(u", ")));
}

void TestTextPixels::windowAtStart()
{
    const QImage now = shot(form);
    const QString file = reference(QStringLiteral("window-at-start-scale%1.png"), dpr);
    if (recording()) {
        QVERIFY(now.save(file));
        return;
    }
    QImage then(file);
    QVERIFY2(!then.isNull(), qPrintable(file));
    then = then.convertToFormat(QImage::Format_RGB32);
    then.setDevicePixelRatio(now.devicePixelRatio());
    if (now != then) {
        const QString failed = QDir(QDir::tempPath()).filePath(QFileInfo(file).fileName());
        now.save(failed);
        QFAIL(qPrintable(QStringLiteral("the window differs from %1; it looks like %2").arg(file, failed)));
    }
}

void TestTextPixels::everyAngle()
{
    auto *label = form->findChild<QLabel *>("Label2");
    const QString file = reference(QStringLiteral("angles-scale%1.txt"), dpr);
    // Drawn as a paint of the window would draw it, into one image.
    QImage image(label->size() * dpr, QImage::Format_RGB32);
    image.setDevicePixelRatio(dpr);
    QByteArrayList digests;
    for (int angle : angles()) {
        label->setText(QString::number(angle) + u'°');
        label->render(&image);
        digests << digest(image);
    }
    QCOMPARE(image, shot(label));
    if (recording()) {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("# The angle label's pixels for every angle from -32766 to 996 in steps of 6,\n"
                  "# one digest a line; written by tst_textpixels with QUELMORA_RECORD=1.\n");
        out.write(digests.join('\n') + '\n');
        return;
    }
    QFile in(file);
    QVERIFY2(in.open(QIODevice::ReadOnly), qPrintable(file));
    QByteArrayList expected;
    for (const QByteArray &line : in.readAll().split('\n'))
        if (!line.isEmpty() && !line.startsWith('#'))
            expected << line;
    QCOMPARE(expected.size(), digests.size());
    QStringList differ;
    for (qsizetype i = 0; i < digests.size(); ++i)
        if (digests[i] != expected[i])
            differ << QString::number(angles()[i]) + u'°';
    QVERIFY2(differ.isEmpty(), qPrintable(QStringLiteral("%1 angles differ, among them %2")
                                              .arg(differ.size()).arg(differ.mid(0, 10).join(u' '))));
}

QTEST_MAIN(TestTextPixels)
#include "tst_textpixels.moc"
