#include "japanesefaces.h"

#include <QFont>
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
