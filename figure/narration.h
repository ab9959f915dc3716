#pragma once

#include "figurestate.h"
#include "preset.h"

#include <cstdint>
#include <string>
#include <string_view>

// What a screen reader says about the picture, the same in both editions:
// Japanese that a pupil of eleven follows, in UTF-8. The angle is always
// said with 度, never with °, which speech synthesisers drop.

// "6度", "-6度" (read マイナス6度).
std::string angleInWords(std::int16_t angle);

// 「写しは元の図形にぴったり重なっています」, or that it does not.
std::string_view overlapInWords(bool liesOnFigure);

// Whether the copy, as the last redraw turned it, lies exactly on the figure.
bool copyLiesOnFigure(const FigureState &s);

// The words for what the window shows, and what is said after each command.
// It remembers the figure shown and what it said last, because a screen
// reader drops a message said twice in a row.
class Narration
{
public:
    // 「正方形。写しを90度回しました。写しは元の図形にぴったり重なっています。」
    std::string description(const FigureState &s) const;

    // After a preset: 「正方形を表示しました 0度」; pressed again, it says so
    // (もう一度), so that it is not the same message twice in a row.
    std::string afterPreset(Preset preset);

    // After a turn: the new angle, 「6度」, and 「180度 写しは元の図形に
    // ぴったり重なっています」 when the copy now lies on the figure. Empty
    // when the angle did not change (at its limits).
    std::string afterTurn(std::int16_t angleBefore, const FigureState &s);

    Preset shown() const { return m_shown; }

private:
    Preset m_shown = Preset::StartFigure;
    std::string m_last;
};
