#pragma once

#include <QFont>

// The window's Japanese faces travel with the program: subsets of BIZ
// UDPGothic, Noto Sans CJK JP Black and BIZ UDGothic Bold holding what the
// window draws, under the project's own family names, so that they never
// clash with an installed face and need none.
inline constexpr char proportionalGothic[] = "Quelmora P Gothic"; // for ＭＳ Ｐゴシック
inline constexpr char heavyGothic[] = "Quelmora Heavy Gothic";     // for ＤＦ特太ゴシック体
inline constexpr char monospacedGothic[] = "Quelmora Gothic";      // for ＭＳ ゴシック, bold

// Makes the faces above known to Qt; once is enough, more does no harm.
void loadEmbeddedFaces();

// One of the faces above. It has every character the window shows in it, so
// Qt is told not to look for any other face.
QFont japaneseFont(const char *family, double points, QFont::Weight weight);
