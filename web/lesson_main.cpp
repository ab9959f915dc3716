// What the lesson page's script calls. Points are canvas pixels: device
// pixels from the canvas's top-left corner. Strings are UTF-8, each valid
// until the next call of the same function.
#include "canvasmapping.h"
#include "catalogue.h"
#include "construction.h"
#include "lesson.h"
#include "pixelcanvas.h"
#include "symmetry.h"
#include "textcaption.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

namespace {

// The box's size in CSS pixels at scale 1, as the window's.
constexpr int pictureWidth = 400;
constexpr int pictureHeight = 259;
// A pen on a projector and a finger on a tablet: the centre and the handle
// are caught this far off, in CSS pixels.
constexpr double grabReach = 22;

// The window's box and label with the lesson drawing into them.
struct Page
{
    // Canvas pixels are kept as RGBA bytes, the layout the page's script reads through
    // lesson_pixels.
    PixelCanvas canvas{PixelCanvas::Format::Rgba8};
    TextCaption label;
    // Declared last, so it is destroyed before the canvas and label it was built with at
    // lesson_load.
    std::unique_ptr<Lesson> lesson;
    raster::Point units(double x, double y) const { return CanvasMapping(canvas.scale()).toUnits(x, y); }
    // Converts a CSS-pixel length to units by first turning it into canvas pixels with the scale.
    // For example, grabReach 22 at scale 2 becomes 44 canvas pixels, which is then divided by
    // pixelsPerUnit. This keeps the catch distance the same on screen at any scale.
    double unitsFor(double cssPixels) const
    {
        return cssPixels * canvas.scale() / CanvasMapping(canvas.scale()).pixelsPerUnit();
    }
};

// Empty until lesson_load. Every other exported function dereferences it, so lesson_load must come
// first.
std::unique_ptr<Page> page;

// Device pixels per CSS pixel, as the page's script measured them: kept
// within what the canvas can draw at, and one that is no number at all
// changes nothing.
double clamped(double scale, double otherwise)
{
    // NaN or infinity keeps the fallback: 1 at load, the current scale afterwards. A finite value
    // such as 100 is clamped to maxScale.
    if (!std::isfinite(scale))
        return otherwise;
    return std::clamp(scale, PixelCanvas::minScale, PixelCanvas::maxScale);
}

// The slot owns the text, so the returned pointer stays valid until the next call that keeps into
// the same slot. Each exported string function has its own static slot, so one function's call
// does not invalidate another's result.
const char *kept(std::string &slot, std::string text)
{
    slot = std::move(text);
    return slot.c_str();
}

bool validFigure(int i)
{
    return i >= 0 && i < int(catalogue().size());
}

// Symmetry answers for the whole catalogue are worked out once, on first use, in catalogue order.
// There is no bounds check here, so callers check validFigure first.
const SymmetryAnswers &answers(int i)
{
    static std::vector<SymmetryAnswers> all;
    if (all.empty()) {
        for (const CatalogueFigure &f : catalogue())
            all.push_back(symmetryOf(f.vertices));
    }
    return all[std::size_t(i)];
}

const Lesson::Label *label(int i)
{
    // Returns null for an index outside the lesson's labels, and each caller turns that into an
    // empty or zero result.
    const auto &labels = page->lesson->labels();
    if (i < 0 || i >= int(labels.size()))
        return nullptr;
    return &labels[std::size_t(i)];
}

raster::Point labelOnCanvas(int i)
{
    const Lesson::Label *l = label(i);
    if (!l)
        return {};
    // Label positions are held in units and mapped to canvas pixels at the current scale. A
    // missing label gives a default point.
    return CanvasMapping(page->canvas.scale()).toCanvas(l->at.x, l->at.y);
}

// A bad task or answer index gives a default GridPoint, so the gx and gy getters never index out
// of range.
GridPoint answerPoint(int i, int k)
{
    if (i < 0 || i >= int(tasks().size()))
        return {};
    const auto &answer = tasks()[std::size_t(i)].answer;
    return k >= 0 && k < int(answer.size()) ? answer[std::size_t(k)] : GridPoint{};
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void lesson_load(double scale)
{
    // Replaces any earlier page. The lesson is made last because it is given the canvas and label,
    // and the canvas already has its geometry by then.
    page = std::make_unique<Page>();
    page->canvas.setGeometry(pictureWidth, pictureHeight, clamped(scale, 1));
    page->lesson = std::make_unique<Lesson>(page->canvas, page->label);
}

EMSCRIPTEN_KEEPALIVE void lesson_set_scale(double scale)
{
    // Only the scale changes, since the box keeps its CSS size. An unreadable scale leaves the
    // current one.
    page->canvas.setGeometry(pictureWidth, pictureHeight, clamped(scale, page->canvas.scale()));
}

EMSCRIPTEN_KEEPALIVE const std::uint32_t *lesson_pixels()
{
    return page->canvas.pixels();
}

EMSCRIPTEN_KEEPALIVE int lesson_width()
{
    return page->canvas.width();
}

EMSCRIPTEN_KEEPALIVE int lesson_height()
{
    return page->canvas.height();
}

EMSCRIPTEN_KEEPALIVE int *lesson_changed()
{
    static std::array<int, 4> rect;
    // The four edges are copied into a static array, which the script reads through the returned
    // pointer until the next call.
    const raster::Rect r = page->canvas.takeChanged();
    rect = {r.left, r.top, r.right, r.bottom};
    return rect.data();
}

EMSCRIPTEN_KEEPALIVE const char *lesson_caption()
{
    static std::string text;
    return kept(text, page->label.text);
}

EMSCRIPTEN_KEEPALIVE const char *lesson_spoken_angle()
{
    static std::string text;
    return kept(text, page->lesson->spokenAngle());
}

EMSCRIPTEN_KEEPALIVE const char *lesson_description()
{
    static std::string text;
    return kept(text, page->lesson->description());
}

EMSCRIPTEN_KEEPALIVE const char *lesson_announcement()
{
    static std::string text;
    return kept(text, page->lesson->announcement());
}

EMSCRIPTEN_KEEPALIVE void lesson_click(int n)
{
    page->lesson->click(n);
}

EMSCRIPTEN_KEEPALIVE void lesson_home()
{
    page->lesson->home();
}

EMSCRIPTEN_KEEPALIVE int lesson_figure_count()
{
    return int(catalogue().size());
}

EMSCRIPTEN_KEEPALIVE const char *lesson_figure_name(int i)
{
    static std::string text;
    // An invalid figure index gives an empty name.
    return kept(text, validFigure(i) ? std::string(catalogue()[std::size_t(i)].name) : std::string());
}

EMSCRIPTEN_KEEPALIVE int lesson_figure()
{
    return page->lesson->figure();
}

EMSCRIPTEN_KEEPALIVE void lesson_choose_figure(int i)
{
    page->lesson->chooseFigure(i);
}

EMSCRIPTEN_KEEPALIVE int lesson_figure_vertex_count(int i)
{
    return validFigure(i) ? int(catalogue()[std::size_t(i)].vertices.size()) : 0;
}

EMSCRIPTEN_KEEPALIVE double lesson_figure_vertex_x(int i, int k)
{
    // The vertex count is 0 for an invalid figure, so this single check also rejects a bad figure
    // index, and 0 is returned either way.
    if (k < 0 || k >= lesson_figure_vertex_count(i))
        return 0;
    return catalogue()[std::size_t(i)].vertices[std::size_t(k)].x;
}

EMSCRIPTEN_KEEPALIVE double lesson_figure_vertex_y(int i, int k)
{
    if (k < 0 || k >= lesson_figure_vertex_count(i))
        return 0;
    return catalogue()[std::size_t(i)].vertices[std::size_t(k)].y;
}

EMSCRIPTEN_KEEPALIVE int lesson_answer_line(int i)
{
    // validFigure is tested first, so answers() is never indexed past the catalogue.
    return validFigure(i) && answers(i).line ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int lesson_answer_axes(int i)
{
    return validFigure(i) ? answers(i).axes : 0;
}

EMSCRIPTEN_KEEPALIVE int lesson_answer_point(int i)
{
    return validFigure(i) && answers(i).point ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void lesson_set_mode(int m)
{
    // Only modes 0 to 2 are passed on; any other value is ignored.
    if (m >= 0 && m <= 2)
        page->lesson->setMode(Lesson::Mode(m));
}

EMSCRIPTEN_KEEPALIVE void lesson_set_correspondence(int on)
{
    page->lesson->setCorrespondence(on != 0);
}

EMSCRIPTEN_KEEPALIVE void lesson_set_dashed(int on)
{
    page->lesson->setDashed(on != 0);
}

EMSCRIPTEN_KEEPALIVE int lesson_toggle_half_turn()
{
    return page->lesson->toggleHalfTurn() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int lesson_play_step()
{
    return page->lesson->playStep() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int lesson_hits_centre(double x, double y)
{
    // The pointer is mapped to units and grabReach is converted with unitsFor. The same check is
    // used for the axis handle below.
    return page->lesson->hitsCentre(page->units(x, y), page->unitsFor(grabReach)) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void lesson_drag_centre(double x, double y)
{
    page->lesson->dragCentre(page->units(x, y));
}

EMSCRIPTEN_KEEPALIVE void lesson_move_centre(int dx, int dy)
{
    page->lesson->moveCentre(dx, dy);
}

EMSCRIPTEN_KEEPALIVE void lesson_reset_centre()
{
    page->lesson->resetCentre();
}

EMSCRIPTEN_KEEPALIVE int lesson_centre_moved()
{
    return page->lesson->centreMoved() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void lesson_turn_axis(int steps)
{
    page->lesson->turnAxis(steps);
}

EMSCRIPTEN_KEEPALIVE int lesson_hits_axis_handle(double x, double y)
{
    return page->lesson->hitsAxisHandle(page->units(x, y), page->unitsFor(grabReach)) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void lesson_drag_axis(double x, double y)
{
    page->lesson->dragAxis(page->units(x, y));
}

EMSCRIPTEN_KEEPALIVE int lesson_toggle_fold()
{
    return page->lesson->toggleFold() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int lesson_folded()
{
    return page->lesson->folded() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int lesson_fold_step()
{
    return page->lesson->foldStep() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int lesson_label_count()
{
    return int(page->lesson->labels().size());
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
    // labelRadius is in units, so multiplying by pixelsPerUnit gives canvas pixels at the current
    // scale.
    return Lesson::labelRadius * CanvasMapping(page->canvas.scale()).pixelsPerUnit();
}

EMSCRIPTEN_KEEPALIVE int lesson_task_count()
{
    return int(tasks().size());
}

EMSCRIPTEN_KEEPALIVE void lesson_set_task(int i)
{
    page->lesson->setTask(i);
}

EMSCRIPTEN_KEEPALIVE int lesson_task()
{
    return page->lesson->task();
}

EMSCRIPTEN_KEEPALIVE const char *lesson_task_title(int i)
{
    static std::string text;
    const bool valid = i >= 0 && i < int(tasks().size());
    return kept(text, valid ? std::string(tasks()[std::size_t(i)].title) : std::string());
}

EMSCRIPTEN_KEEPALIVE const char *lesson_task_instruction(int i)
{
    static std::string text;
    const bool valid = i >= 0 && i < int(tasks().size());
    // The instruction depends only on whether the task's kind is point symmetry.
    return kept(text, valid ? LessonNarration::taskInstruction(tasks()[std::size_t(i)].kind == Symmetry::Point)
                            : std::string());
}

// A task's answer in grid steps, and where a grid dot lies on the canvas:
// what a test taps, as a pupil would.
EMSCRIPTEN_KEEPALIVE int lesson_task_answer_count(int i)
{
    // An invalid task has no answer points.
    const bool valid = i >= 0 && i < int(tasks().size());
    return valid ? int(tasks()[std::size_t(i)].answer.size()) : 0;
}

EMSCRIPTEN_KEEPALIVE int lesson_task_answer_gx(int i, int k)
{
    return answerPoint(i, k).x;
}

EMSCRIPTEN_KEEPALIVE int lesson_task_answer_gy(int i, int k)
{
    return answerPoint(i, k).y;
}

EMSCRIPTEN_KEEPALIVE double lesson_grid_x(int gx)
{
    // Column gx lies gx grid steps right of centreX, converted to canvas pixels.
    return CanvasMapping(page->canvas.scale()).toCanvas(Lesson::centreX + gx * gridStep, 0).x;
}

EMSCRIPTEN_KEEPALIVE double lesson_grid_y(int gy)
{
    // Rows count upward, so the step is subtracted: gy 1 is one gridStep above centreY.
    return CanvasMapping(page->canvas.scale()).toCanvas(0, Lesson::centreY - gy * gridStep).y;
}

EMSCRIPTEN_KEEPALIVE int lesson_tap(double x, double y, double reach)
{
    // Here reach is already in canvas pixels, unlike grabReach in CSS pixels, so it is only
    // divided by pixelsPerUnit.
    return page->lesson->tap(page->units(x, y), reach / CanvasMapping(page->canvas.scale()).pixelsPerUnit()) ? 1
                                                                                                            : 0;
}

EMSCRIPTEN_KEEPALIVE void lesson_cursor_move(int dx, int dy)
{
    page->lesson->moveCursor(dx, dy);
}

EMSCRIPTEN_KEEPALIVE void lesson_cursor_place()
{
    page->lesson->placeCursor();
}

EMSCRIPTEN_KEEPALIVE void lesson_set_cursor_shown(int on)
{
    page->lesson->setCursorShown(on != 0);
}

EMSCRIPTEN_KEEPALIVE void lesson_undo()
{
    page->lesson->undo();
}

EMSCRIPTEN_KEEPALIVE void lesson_clear()
{
    page->lesson->clear();
}

EMSCRIPTEN_KEEPALIVE int lesson_check()
{
    // The lesson's result is returned unchanged, with no 0 or 1 mapping.
    return page->lesson->check();
}

EMSCRIPTEN_KEEPALIVE const char *lesson_check_sentence()
{
    static std::string text;
    return kept(text, page->lesson->checkSentence());
}

} // extern "C"
