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

std::string LessonNarration::movedInWords(std::string_view what, int right, int up)
{
    if (right == 0 && up == 0)
        return {};
    return std::string(what) + "を、もとの位置から" + offsetInWords(right, up) + " 動かしています。";
}

std::string LessonNarration::heldInWords(std::string_view what)
{
    return std::string(what) + "をつかみました。矢印キーで動かせます。スペースキーかエンターキーで、はなします。";
}

std::string LessonNarration::letGoInWords(std::string_view what)
{
    return std::string(what) + "をはなしました";
}

std::string LessonNarration::howToHoldInWords(std::string_view what)
{
    return std::string(what) + "を動かすときは、スペースキーでつかみます";
}

std::string LessonNarration::putBackInWords(std::string_view what)
{
    return std::string(what) + "をもとの位置にもどしました";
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
