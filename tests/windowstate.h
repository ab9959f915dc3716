#pragma once

#include "caption.h"
#include "commands.h"
#include "nullbox.h"
#include "figurestate.h"
#include "kaiten.h"

#include <cstdint>
#include <string>

// The window's redraw with its drawing thrown away: only the turned copy
// counts.
class NoBox : public NullBox, public Caption
{
public:
    void setCaption(const std::string &) override {}
};

// As the window has it after a preset and turns: the copy is the redraw's.
inline FigureState shownAt(Preset preset, std::int16_t angle)
{
    FigureState s;
    showPreset(s, preset);
    s.angle = angle;
    NoBox box;
    kaiten(s, box, box);
    return s;
}
