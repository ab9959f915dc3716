#include "lessonnarration.h"

#include "narration.h"

#include <cmath>
#include <cstdlib>

std::string LessonNarration::degreesText(double degrees)
{
    const double whole = std::round(degrees);
    if (std::abs(degrees - whole) < 1e-9)
        return std::to_string(int(whole));
    // In tenths by hand: printf's floating point would double the size of
    // the web edition's program.
    const long tenths = std::lround(degrees * 10);
    std::string words = tenths < 0 ? "-" : "";
    words += std::to_string(std::labs(tenths) / 10);
    words += '.';
    words += std::to_string(std::labs(tenths) % 10);
    return words;
}

std::string LessonNarration::axisInWords(double degrees)
{
    return "軸 " + degreesText(degrees) + "度";
}

std::string LessonNarration::offsetInWords(int right, int up)
{
    std::string words;
    if (right != 0)
        words += (right > 0 ? "右に " : "左に ") + std::to_string(std::abs(right));
    if (up != 0) {
        if (!words.empty())
            words += "、";
        words += (up > 0 ? "上に " : "下に ") + std::to_string(std::abs(up));
    }
    return words.empty() ? "もとの位置" : words;
}

namespace {

std::string centreWords(int right, int up)
{
    if (right == 0 && up == 0)
        return {};
    return "回す中心を、もとの位置から" + LessonNarration::offsetInWords(right, up) + " 動かしています。";
}

} // namespace

// A pupil of this age has not met negative numbers: a clockwise turn is
// said as one, as the window says it.
std::string LessonNarration::pointDescription(std::string_view figure, std::int16_t angle, int centreRight,
                                              int centreUp, bool lies, bool playing)
{
    std::string words(figure);
    words += "。";
    if (angle == 0)
        words += "写しは回していません。";
    else if (angle > 0)
        words += "写しを" + angleInWords(angle) + "回しました。";
    else
        words += "写しを右回りに" + angleInWords(std::int16_t(-angle)) + "回しました。";
    if (playing)
        words += "回しているところです。";
    words += centreWords(centreRight, centreUp);
    words += overlapInWords(lies);
    return words + "。";
}

std::string LessonNarration::lineDescription(std::string_view figure, double axisDegrees, bool folded, bool moving,
                                             int centreRight, int centreUp, bool lies)
{
    std::string words(figure);
    words += "。対称の軸は、横から" + degreesText(axisDegrees) + "度かたむいた直線です。";
    words += centreWords(centreRight, centreUp);
    if (moving)
        words += "折っているところです。";
    else if (folded)
        words += "写しは、軸で折り返した形です。" + std::string(overlapInWords(lies)) + "。";
    else
        words += "まだ折っていません。";
    return words;
}

std::string LessonNarration::taskInstruction(bool pointTask)
{
    return pointTask ? "赤い線と合わせて、点対称な図形になるように、のこりの半分をかきましょう。"
                     : "赤い線と合わせて、線対称な図形になるように、のこりの半分をかきましょう。";
}

std::string LessonNarration::endInWords(int right, int up)
{
    std::string words;
    if (right != 0)
        words += right > 0 ? "右" : "左";
    if (up != 0)
        words += up > 0 ? "上" : "下";
    return words + "のはし";
}

std::string LessonNarration::taskDescription(int number, std::string_view title, bool pointTask, int points,
                                             const std::string &start, const std::string &result)
{
    std::string words = "問題 " + std::to_string(number) + "。";
    words += title;
    words += "。";
    words += pointTask ? "点対称な図形になるように、赤い線の残りの半分をかきます。"
                       : "線対称な図形になるように、赤い線の残りの半分をかきます。";
    if (points == 0)
        words += "赤い線の" + start + "から かきはじめます。";
    else
        words += "かいた点は " + std::to_string(points) + " こです。";
    return words + result;
}

std::string LessonNarration::checkSentence(int extra, int missing, bool drawnAny)
{
    if (!drawnAny)
        return "まだ 何も かいていません。";
    if (extra == 0 && missing == 0)
        return "できました。ぴったり重なります。";
    std::string words;
    if (extra > 0)
        words += "ちがう線が " + std::to_string(extra) + " 本";
    if (extra > 0 && missing > 0)
        words += "、";
    if (missing > 0)
        words += "まだ かいていない線が " + std::to_string(missing) + " 本";
    return words + "あります。";
}

std::string LessonNarration::say(std::string words)
{
    if (words.empty())
        return words;
    if (words == m_last)
        words = "もう一度 " + words;
    m_last = words;
    return words;
}
