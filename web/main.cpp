// What the page's script calls. The canvas's pixels are bytes R, G, B, A,
// as an ImageData holds them, so the page copies them without converting.
#include "form1.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace {

std::unique_ptr<Form1> form;

// The page's scale is whatever its script measured: kept within what the
// canvas can draw at, and one that is no number at all changes nothing.
double clamped(double scale, double otherwise)
{
    if (!std::isfinite(scale))
        return otherwise;
    return std::clamp(scale, PixelCanvas::minScale, PixelCanvas::maxScale);
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void quelmora_load(double scale)
{
    form = std::make_unique<Form1>(clamped(scale, 1));
}

EMSCRIPTEN_KEEPALIVE void quelmora_set_scale(double scale)
{
    form->setScale(clamped(scale, form->picture().scale()));
}

// Buttons 1 to 7, as Command1 to Command7.
EMSCRIPTEN_KEEPALIVE void quelmora_click(int button)
{
    switch (button) {
    case 1: form->Command1_Click(); break;
    case 2: form->Command2_Click(); break;
    case 3: form->Command3_Click(); break;
    case 4: form->Command4_Click(); break;
    case 5: form->Command5_Click(); break;
    case 6: form->Command6_Click(); break;
    case 7: form->Command7_Click(); break;
    default: break;
    }
}

// A link's state: the figure of button 3 to 7 at `angle`. 1 if shown; else
// nothing changes.
EMSCRIPTEN_KEEPALIVE int quelmora_show(int button, int angle)
{
    if (button < 3 || button > 7)
        return 0;
    return form->showState(Preset(button - 3), angle) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const std::uint32_t *quelmora_pixels()
{
    return form->picture().pixels();
}

EMSCRIPTEN_KEEPALIVE int quelmora_width()
{
    return form->picture().width();
}

EMSCRIPTEN_KEEPALIVE int quelmora_height()
{
    return form->picture().height();
}

// Left, top, right and bottom of the pixels changed since the last call:
// only those are copied to the page.
EMSCRIPTEN_KEEPALIVE const int *quelmora_take_changed()
{
    static int rect[4];
    const raster::Rect r = form->takeChanged();
    rect[0] = r.left;
    rect[1] = r.top;
    rect[2] = r.right;
    rect[3] = r.bottom;
    return rect;
}

// UTF-8, ending in a zero byte.
EMSCRIPTEN_KEEPALIVE const char *quelmora_caption()
{
    return form->label().c_str();
}

// What a screen reader says; UTF-8, each ending in a zero byte and valid
// until the next call.
EMSCRIPTEN_KEEPALIVE const char *quelmora_spoken_angle()
{
    static std::string words;
    words = form->spokenAngle();
    return words.c_str();
}

EMSCRIPTEN_KEEPALIVE const char *quelmora_description()
{
    static std::string words;
    words = form->description();
    return words.c_str();
}

// What the last command did, to be said once; empty if it changed nothing.
EMSCRIPTEN_KEEPALIVE const char *quelmora_announcement()
{
    return form->announcement().c_str();
}

} // extern "C"
