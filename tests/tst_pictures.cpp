/*
 * Checks the committed GIF and ICO files, both as raw bytes and as loaded from the Qt resources.
 * readGif walks a GIF89a stream: the header and logical screen descriptor, the optional global
 * colour table, then extension and image blocks with their data sub-blocks up to the trailer. On
 * the way it records the size, the palette size, the image count and the interlace and
 * transparency flags. The icon test reads the icon directory and the bitmap header at fixed
 * offsets, checks that the file ends right after an all-zero AND mask, and confirms that Qt loads
 * every pixel as opaque.
 */
#include <QFile>
#include <QImage>
#include <QTest>
#include <QtEndian>

#include <algorithm>

namespace {

QByteArray committed(const QString &name)
{
    QFile file(QStringLiteral(RESOURCES_DIR "/") + name);
    // qFatal ends the whole test run instead of failing one test.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(file.fileName()));
    return file.readAll();
}

// The caller must make sure that at + 2 bytes lie inside data. The value is read little-endian
// from any alignment.
quint16 le16(const QByteArray &data, qsizetype at)
{
    return qFromLittleEndian<quint16>(data.constData() + at);
}

quint32 le32(const QByteArray &data, qsizetype at)
{
    return qFromLittleEndian<quint32>(data.constData() + at);
}

struct GifFacts
{
    int width = 0;
    int height = 0;
    int globalColours = 0;
    int images = 0;
    bool interlaced = false;
    bool transparent = false;
    bool wellFormed = false;
};

// Walks the blocks of a GIF file as a decoder would.
GifFacts readGif(const QByteArray &gif)
{
    GifFacts facts;
    // Anything that is not GIF89a, or is shorter than the 13-byte header and screen descriptor,
    // returns default facts with wellFormed false.
    if (!gif.startsWith("GIF89a") || gif.size() < 13)
        return facts;
    facts.width = le16(gif, 6);
    facts.height = le16(gif, 8);
    const auto packed = quint8(gif[10]);
    qsizetype at = 13;
    if (packed & 0x80) {
        // The low three bits give the table size. For example, a value of 6 gives 1 << 7 = 128
        // colours and 384 bytes to skip.
        facts.globalColours = 1 << ((packed & 7) + 1);
        at += 3 * facts.globalColours;
    }
    // Each sub-block is a length byte followed by that many bytes. A zero length ends the chain,
    // and the final increment steps past it.
    const auto skipSubBlocks = [&gif, &at] {
        while (at < gif.size() && gif[at] != 0)
            at += quint8(gif[at]) + 1;
        ++at;
    };
    while (at < gif.size()) {
        const auto kind = quint8(gif[at]);
        if (kind == 0x3B) {
            // The trailer counts as well formed only when it is the last byte, so trailing garbage
            // fails.
            facts.wellFormed = at == gif.size() - 1;
            break;
        }
        if (kind == 0x21) {
            // Graphic control extension: at + 2 is its block size, and bit 0 of the packed byte at
            // at + 3 is the transparency flag.
            if (quint8(gif[at + 1]) == 0xF9)
                facts.transparent |= (quint8(gif[at + 3]) & 1) != 0;
            at += 2;
            skipSubBlocks();
        } else if (kind == 0x2C) {
            ++facts.images;
            const auto imagePacked = quint8(gif[at + 9]);
            facts.interlaced |= (imagePacked & 0x40) != 0;
            // Image descriptor: 10 bytes with the packed field last. 0x40 marks interlacing and
            // 0x80 marks a local colour table, sized the same way as the global one.
            at += 10;
            if (imagePacked & 0x80)
                at += 3 * (1 << ((imagePacked & 7) + 1));
            ++at; // LZW minimum code size
            skipSubBlocks();
        } else {
            // An unknown block byte stops the walk with wellFormed still false.
            break;
        }
    }
    return facts;
}

} // namespace

class TestPictures : public QObject
{
    Q_OBJECT

private slots:
    void gif_data();
    void gif();
    void icon();
};

void TestPictures::gif_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");

    QTest::newRow("title banner") << "banner.gif" << QSize(401, 65);
    QTest::newRow("credit strip") << "credit.gif" << QSize(277, 26);
}

void TestPictures::gif()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);

    const QByteArray file = committed(name);
    const GifFacts facts = readGif(file);
    QVERIFY(facts.wellFormed);
    QCOMPARE(QSize(facts.width, facts.height), size);
    QCOMPARE(facts.globalColours, 128);
    QCOMPARE(facts.images, 1);
    QVERIFY(!facts.interlaced);
    QVERIFY(!facts.transparent);

    // Embedded as it is, and readable by Qt.
    QFile embedded(QStringLiteral(":/") + name);
    QVERIFY(embedded.open(QIODevice::ReadOnly));
    QCOMPARE(embedded.readAll(), file);
    const QImage image(QStringLiteral(":/") + name);
    QCOMPARE(image.size(), size);
    QVERIFY(!image.hasAlphaChannel());

    // Mostly the bar's face, in exactly its colour.
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    // max_element compares the hash values, which are the pixel counts, so most.key() is the
    // commonest colour.
    const auto most = std::max_element(counts.cbegin(), counts.cend());
    QCOMPARE(most.key(), qRgb(255, 0, 51));
}

void TestPictures::icon()
{
    const QByteArray ico = committed(QStringLiteral("quelmora.ico"));
    // Offsets 0 to 5 are the icon directory header. Offsets 6, 7 and 12 lie in the first 16-byte
    // directory entry: width, height and bit count.
    QCOMPARE(le16(ico, 0), quint16(0));
    QCOMPARE(le16(ico, 2), quint16(1)); // an icon
    QCOMPARE(le16(ico, 4), quint16(1)); // one image
    QCOMPARE(quint8(ico[6]), quint8(32));
    QCOMPARE(quint8(ico[7]), quint8(32));
    QCOMPARE(le16(ico, 12), quint16(8)); // bits per pixel

    // Offset 18 is the entry's image offset, where a 40-byte BITMAPINFOHEADER is expected. Its
    // offset 14 is the bit count and offset 32 is the number of colours used, where 0 means all
    // 256.
    const qsizetype bitmap = le32(ico, 18);
    QCOMPARE(le32(ico, bitmap), quint32(40));
    QCOMPARE(le16(ico, bitmap + 14), quint16(8));
    const quint32 paletteSize = le32(ico, bitmap + 32);
    QVERIFY(paletteSize == 0 || paletteSize == 256);

    // The AND mask follows the palette and the 32 x 32 pixels: all clear, so
    // no pixel is transparent.
    const qsizetype mask = bitmap + 40 + 256 * 4 + 32 * 32;
    QCOMPARE(ico.size(), mask + 32 * 4);
    QVERIFY(std::all_of(ico.begin() + mask, ico.end(), [](char b) { return b == 0; }));

    const QImage image(QStringLiteral(":/quelmora.ico"));
    QCOMPARE(image.size(), QSize(32, 32));
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            QCOMPARE(qAlpha(argb.pixel(x, y)), 255);
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
