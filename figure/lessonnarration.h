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
    // "45", "22.5": the axis's steps are halves of a degree at the finest.
    static std::string degreesText(double degrees);
    // 「軸 45度」
    static std::string axisInWords(double degrees);
    // Where the centre is, said as a pupil counts squares: 「右に 3、上に 2」.
    static std::string offsetInWords(int right, int up);

    static std::string pointDescription(std::string_view figure, std::int16_t angle, int centreRight,
                                        int centreUp, bool liesOnFigure, bool playing);
    static std::string lineDescription(std::string_view figure, double axisDegrees, bool folded, bool moving,
                                       int centreRight, int centreUp, bool liesOnFigure);
    // What to do, under the task's title.
    static std::string taskInstruction(bool pointTask);
    // Which end of the red half the pupil's line starts from, seen from its
    // other end: 「下のはし」, 「右上のはし」.
    static std::string endInWords(int right, int up);
    // Before the first point, where the line starts (`start`, as
    // endInWords says it); then how many points are drawn.
    static std::string taskDescription(int number, std::string_view title, bool pointTask, int points,
                                       const std::string &start, const std::string &result);
    // 「できました。ぴったり重なります。」, 「ちがう線が 2 本あります。」,
    // 「まだ かいていない線が 1 本あります。」 or both; 「まだ 何も かいていません。」
    static std::string checkSentence(int extra, int missing, bool drawnAny);

    // The words to announce, never the same twice in a row; "" stays "".
    std::string say(std::string words);
    // Forgets the last message, so that the next one is said as it is.
    void clear() { m_last.clear(); }

private:
    std::string m_last;
};
