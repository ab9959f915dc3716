#include "commands.h"

#include <limits>

void turnCounterClockwise(FigureState &s)
{
    if (s.angle + 6 < 1000)
        s.angle = std::int16_t(s.angle + 6);
}

void turnClockwise(FigureState &s)
{
    if (s.angle - 6 >= std::numeric_limits<std::int16_t>::min())
        s.angle = std::int16_t(s.angle - 6);
}

void showPreset(FigureState &s, Preset preset)
{
    loadPreset(s, preset);
    s.angle = 0;
}
