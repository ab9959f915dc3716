// 中心をさがそう's own: the corners to join, the check and its half turn.
#include "page.h"

#include <emscripten/emscripten.h>

namespace {

FindCentreActivity &findCentre()
{
    return page().lesson->findCentre();
}

raster::Point cornerOnCanvas(int i)
{
    const auto &points = findCentre().points();
    if (i < 0 || i >= int(points.size()))
        return {};
    const raster::Point p = LessonScene::boxPoint(points[std::size_t(i)]);
    return CanvasMapping(page().canvas.scale()).toCanvas(p.x, p.y);
}

} // namespace

extern "C" {

// The corners a pupil joins, where they lie on the canvas: the page puts a
// button over each.
EMSCRIPTEN_KEEPALIVE int lesson_find_centre_corner_count()
{
    return int(findCentre().points().size());
}

EMSCRIPTEN_KEEPALIVE double lesson_find_centre_corner_x(int i)
{
    return cornerOnCanvas(i).x;
}

EMSCRIPTEN_KEEPALIVE double lesson_find_centre_corner_y(int i)
{
    return cornerOnCanvas(i).y;
}

EMSCRIPTEN_KEEPALIVE const char *lesson_find_centre_corner_name(int i)
{
    static std::string text;
    const bool valid = i >= 0 && i < lesson_find_centre_corner_count();
    return kept(text, valid ? std::string(LessonScene::letter(std::size_t(i))) : std::string());
}

// -1 when none is.
EMSCRIPTEN_KEEPALIVE int lesson_find_centre_picked()
{
    return findCentre().picked().value_or(-1);
}

EMSCRIPTEN_KEEPALIVE void lesson_find_centre_pick(int i)
{
    findCentre().pick(i);
}

EMSCRIPTEN_KEEPALIVE int lesson_find_centre_join_count()
{
    return int(findCentre().joins().size());
}

EMSCRIPTEN_KEEPALIVE int lesson_find_centre_has_centre()
{
    return findCentre().hasCentre() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void lesson_find_centre_undo()
{
    findCentre().undo();
}

EMSCRIPTEN_KEEPALIVE void lesson_find_centre_clear()
{
    findCentre().clear();
}

// 「たしかめる」: 1 if the half turn now plays.
EMSCRIPTEN_KEEPALIVE int lesson_find_centre_check()
{
    return findCentre().check() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int lesson_find_centre_play_step()
{
    return findCentre().playStep() ? 1 : 0;
}

// The check's sentence, or what to tap after a tap that reached nothing.
EMSCRIPTEN_KEEPALIVE const char *lesson_find_centre_sentence()
{
    static std::string text;
    return kept(text, findCentre().sentence());
}

} // extern "C"
