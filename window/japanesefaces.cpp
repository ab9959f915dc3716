/*
 * Registers the three embedded font files with Qt once per process, and builds a font in one of
 * those faces with merging from other faces turned off.
 */
#include "japanesefaces.h"

#include <QFontDatabase>
#include <QResource>

void loadEmbeddedFaces()
{
    static const bool loaded = [] {
        for (const char *file : {":/fonts/quelmora-p-gothic.ttf", ":/fonts/quelmora-heavy-gothic.otf",
                                 ":/fonts/quelmora-gothic-bold.ttf"}) {
            // Stored uncompressed, so the face is read in place.
            const QResource face(QString::fromLatin1(file));
            // fromRawData does not copy, so the font database reads the resource's bytes where
            // they are stored.
            QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
                reinterpret_cast<const char *>(face.data()), qsizetype(face.size())));
        }
        return true;
    }();
    Q_UNUSED(loaded);
}

QFont japaneseFont(const char *family, double points, QFont::Weight weight)
{
    QFont font(QString::fromLatin1(family));
    font.setPointSizeF(points);
    font.setWeight(weight);
    // With merging off, a character missing from the face is never drawn from another face.
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}
