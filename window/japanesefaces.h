#pragma once

#include <QFont>
#include <QStringView>

// The window names its faces as a Japanese Windows desktop has them.
inline constexpr char16_t proportionalGothic[] = u"ＭＳ Ｐゴシック";
inline constexpr char16_t monospacedGothic[] = u"ＭＳ ゴシック";
inline constexpr char16_t extraBoldGothic[] = u"ＤＦ特太ゴシック体";

// Maps each of them to installed Debian faces of like kind, best first.
void substituteJapaneseFaces();

// One of the faces above, for the characters in `shown`. Where the installed
// face has them all, no other face is looked up or loaded for it.
QFont japaneseFont(const char16_t *face, double points, QFont::Weight weight, QStringView shown);
