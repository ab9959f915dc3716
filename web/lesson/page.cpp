// The page: the canvas and the label, the modes, the window's buttons, the
// box's pointer and keys, the letters and the words to say.
#include "page.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The box's size in CSS pixels at scale 1, as the window's.
constexpr int pictureWidth = 400;
constexpr int pictureHeight = 259;

std::unique_ptr<Page> current;

// Device pixels per CSS pixel, as the page's script measured them: kept
// within what the canvas can draw at, and one that is no number at all
// changes nothing.
double clamped(double scale, double otherwise)
{
    if (!std::isfinite(scale))
        return otherwise;
    return std::clamp(scale, PixelCanvas::minScale, PixelCanvas::maxScale);
}

const Lesson::Label *label(int i)
{
    const auto &labels = page().lesson->labels();
    if (i < 0 || i >= int(labels.size()))
        return nullptr;
    return &labels[std::size_t(i)];
}

raster::Point labelOnCanvas(int i)
{
    const Lesson::Label *l = label(i);
    if (!l)
        return {};
    return CanvasMapping(page().canvas.scale()).toCanvas(l->at.x, l->at.y);
}

} // namespace

Page &page()
{
    return *current;
}

const char *kept(std::string &slot, std::string text)
{
    slot = std::move(text);
    return slot.c_str();
}

extern "C" {

EMSCRIPTEN_KEEPALIVE void lesson_load(double scale)
{
    current = std::make_unique<Page>();
    current->canvas.setGeometry(pictureWidth, pictureHeight, clamped(scale, 1));
    current->lesson = std::make_unique<Lesson>(current->canvas, current->label);
}

EMSCRIPTEN_KEEPALIVE void lesson_set_scale(double scale)
{
    page().canvas.setGeometry(pictureWidth, pictureHeight, clamped(scale, page().canvas.scale()));
}

EMSCRIPTEN_KEEPALIVE const std::uint32_t *lesson_pixels()
{
    return page().canvas.pixels();
}

EMSCRIPTEN_KEEPALIVE int lesson_width()
{
    return page().canvas.width();
}

EMSCRIPTEN_KEEPALIVE int lesson_height()
{
    return page().canvas.height();
}

EMSCRIPTEN_KEEPALIVE int *lesson_changed()
{
    static std::array<int, 4> rect;
    const raster::Rect r = page().canvas.takeChanged();
    rect = {r.left, r.top, r.right, r.bottom};
    return rect.data();
}

EMSCRIPTEN_KEEPALIVE const char *lesson_caption()
{
    static std::string text;
    return kept(text, page().label.text);
}

EMSCRIPTEN_KEEPALIVE const char *lesson_spoken_angle()
{
    static std::string text;
    return kept(text, page().lesson->spokenAngle());
}

EMSCRIPTEN_KEEPALIVE const char *lesson_description()
{
    static std::string text;
    return kept(text, page().lesson->description());
}

EMSCRIPTEN_KEEPALIVE const char *lesson_announcement()
{
    static std::string text;
    return kept(text, page().lesson->announcement());
}

EMSCRIPTEN_KEEPALIVE void lesson_set_mode(int m)
{
    if (m >= 0 && m <= int(Lesson::Mode::MyFigure))
        page().lesson->setMode(Lesson::Mode(m));
}

EMSCRIPTEN_KEEPALIVE void lesson_click(int n)
{
    page().lesson->click(n);
}

EMSCRIPTEN_KEEPALIVE void lesson_home()
{
    page().lesson->home();
}

// The pointer went down; `reach` in canvas pixels. 1 if a drag follows.
EMSCRIPTEN_KEEPALIVE int lesson_press(double x, double y, double reach)
{
    return page().lesson->press(page().units(x, y), page().unitsOf(reach)) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void lesson_drag(double x, double y)
{
    page().lesson->drag(page().units(x, y));
}

EMSCRIPTEN_KEEPALIVE void lesson_arrow(int dx, int dy)
{
    page().lesson->arrow(dx, dy);
}

EMSCRIPTEN_KEEPALIVE void lesson_select()
{
    page().lesson->select();
}

// Escape on the box: 1 if it let go of what the keys held.
EMSCRIPTEN_KEEPALIVE int lesson_let_go()
{
    return page().lesson->letGo() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void lesson_set_focused(int on)
{
    page().lesson->setFocused(on != 0);
}

EMSCRIPTEN_KEEPALIVE void lesson_set_correspondence(int on)
{
    page().lesson->setCorrespondence(on != 0);
}

EMSCRIPTEN_KEEPALIVE void lesson_set_dashed(int on)
{
    page().lesson->setDashed(on != 0);
}

EMSCRIPTEN_KEEPALIVE int lesson_label_count()
{
    return int(page().lesson->labels().size());
}

EMSCRIPTEN_KEEPALIVE const char *lesson_label_text(int i)
{
    static std::string text;
    return kept(text, label(i) ? label(i)->text : std::string());
}

EMSCRIPTEN_KEEPALIVE double lesson_label_x(int i)
{
    return labelOnCanvas(i).x;
}

EMSCRIPTEN_KEEPALIVE double lesson_label_y(int i)
{
    return labelOnCanvas(i).y;
}

EMSCRIPTEN_KEEPALIVE int lesson_label_black(int i)
{
    return label(i) && label(i)->black ? 1 : 0;
}

// How large a letter may be drawn, in canvas pixels: the radius of the disc
// it has to fit in to keep off every line.
EMSCRIPTEN_KEEPALIVE double lesson_label_radius()
{
    return Lesson::labelRadius * CanvasMapping(page().canvas.scale()).pixelsPerUnit();
}

// Where a grid dot lies on the canvas: what a test taps, as a pupil would.
EMSCRIPTEN_KEEPALIVE double lesson_grid_x(int gx)
{
    return CanvasMapping(page().canvas.scale()).toCanvas(Lesson::centreX + gx * gridStep, 0).x;
}

EMSCRIPTEN_KEEPALIVE double lesson_grid_y(int gy)
{
    return CanvasMapping(page().canvas.scale()).toCanvas(0, Lesson::centreY - gy * gridStep).y;
}

} // extern "C"
