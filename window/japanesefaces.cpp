#include "japanesefaces.h"

#include <QFontMetrics>
#include <QStringList>

void substituteJapaneseFaces()
{
    QFont::insertSubstitutions(QString::fromUtf16(proportionalGothic),
                               {QStringLiteral("BIZ UDPGothic"), QStringLiteral("IPAPGothic"),
                                QStringLiteral("Noto Sans CJK JP")});
    QFont::insertSubstitutions(QString::fromUtf16(monospacedGothic),
                               {QStringLiteral("BIZ UDGothic"), QStringLiteral("IPAGothic"),
                                QStringLiteral("Noto Sans Mono CJK JP")});
    // A heavy face at normal weight, as the named one is.
    QFont::insertSubstitutions(QString::fromUtf16(extraBoldGothic),
                               {QStringLiteral("Noto Sans CJK JP Black"),
                                QStringLiteral("BIZ UDPGothic"), QStringLiteral("IPAPGothic")});
}

QFont japaneseFont(const char16_t *face, double points, QFont::Weight weight, QStringView shown)
{
    QFont font(QString::fromUtf16(face));
    font.setPointSizeF(points);
    font.setWeight(weight);

    // Qt otherwise asks fontconfig for a list of fallback faces for every
    // face it loads, which costs more at start-up than loading the face.
    font.setStyleStrategy(QFont::NoFontMerging);
    const QFontMetrics metrics(font);
    for (const char32_t ch : shown.toUcs4()) {
        if (!metrics.inFontUcs4(ch)) {
            font.setStyleStrategy(QFont::PreferDefault);
            break;
        }
    }
    return font;
}
