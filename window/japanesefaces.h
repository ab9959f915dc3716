#pragma once

// The window names its faces as a Japanese Windows desktop has them.
inline constexpr char16_t proportionalGothic[] = u"ＭＳ Ｐゴシック";
inline constexpr char16_t monospacedGothic[] = u"ＭＳ ゴシック";
inline constexpr char16_t extraBoldGothic[] = u"ＤＦ特太ゴシック体";

// Maps each of them to installed Debian faces of like kind, best first.
void substituteJapaneseFaces();
