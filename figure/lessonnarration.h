#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// What a screen reader says on the lesson page, in the words of the
// window's narration: Japanese a grade-6 pupil follows, degrees said with 度.
// Announcements are said once; a message the same as the one before is
// changed, because a screen reader drops a repeat.
class LessonNarration
{
public:
    // "45", "22.5", "25.7": whole degrees, else to a tenth.
    static std::string degreesText(double degrees);
    // 「軸 45度」
    static std::string axisInWords(double degrees);
    // Where the centre is, said as a pupil counts squares: 「右に 3、上に 2」.
    static std::string offsetInWords(int right, int up);

    // 「中心を、もとの位置から右に 3 動かしています。」, "" at home; or 軸.
    static std::string movedInWords(std::string_view what, int right, int up);
    // What the box's keys do to what the pupil may move, 「中心」 or 「軸」:
    // taken hold of, let go, and how to take hold; and it put back.
    static std::string heldInWords(std::string_view what);
    static std::string letGoInWords(std::string_view what);
    static std::string howToHoldInWords(std::string_view what);
    static std::string putBackInWords(std::string_view what);

    // The words to announce, never the same twice in a row; "" stays "".
    std::string say(std::string words);
    // Forgets the last message, so that the next one is said as it is.
    void clear() { m_last.clear(); }

private:
    std::string m_last;
};
