#include "narration.h"

#include "outline.h"

namespace {

constexpr char liesOnFigure[] = "写しは元の図形にぴったり重なっています";
constexpr char notOnFigure[] = "写しは元の図形にぴったり重なっていません";

// What is said after a command goes by in speech alone, its parts apart by a
// space: at a screen reader's usual punctuation level 、 and 。 are read out
// as テン and マル.
constexpr char pause[] = " ";

} // namespace

std::string angleInWords(std::int16_t angle)
{
    return std::to_string(angle) + "度";
}

std::string_view overlapInWords(bool lies)
{
    return lies ? liesOnFigure : notOnFigure;
}

bool copyLiesOnFigure(const FigureState &s)
{
    const auto figure = s.figure();
    const auto copy = s.copy();
    return sameOutline(figure, copy);
}

// A pupil of this age has not met negative numbers: a clockwise turn is
// said as one.
std::string Narration::description(const FigureState &s) const
{
    std::string words(presetName(m_shown));
    words += "。";
    if (s.angle == 0)
        words += "写しは回していません。";
    else if (s.angle > 0)
        words += "写しを" + angleInWords(s.angle) + "回しました。";
    else
        words += "写しを右回りに" + angleInWords(std::int16_t(-s.angle)) + "回しました。";
    words += copyLiesOnFigure(s) ? liesOnFigure : notOnFigure;
    return words + "。";
}

std::string Narration::afterPreset(Preset preset)
{
    m_shown = preset;
    const std::string name(presetName(preset));
    std::string words = name + "を表示しました" + pause + angleInWords(0);
    if (words == m_last)
        words = name + "をもう一度表示しました" + pause + angleInWords(0);
    m_last = words;
    return words;
}

std::string Narration::afterTurn(std::int16_t angleBefore, const FigureState &s)
{
    if (s.angle == angleBefore)
        return {};
    std::string words = angleInWords(s.angle);
    if (copyLiesOnFigure(s))
        words += pause + std::string(liesOnFigure);
    m_last = words;
    return words;
}
