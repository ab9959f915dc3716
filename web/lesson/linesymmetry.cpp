// 線対称's own: the axis turned a stop and put back, and the fold.
#include "page.h"

#include <emscripten/emscripten.h>

extern "C" {

EMSCRIPTEN_KEEPALIVE void lesson_line_turn_axis(int stops)
{
    page().lesson->line().turnAxis(stops);
}

EMSCRIPTEN_KEEPALIVE int lesson_line_toggle_fold()
{
    return page().lesson->line().toggleFold() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int lesson_line_fold_step()
{
    return page().lesson->line().foldStep() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int lesson_line_folded()
{
    return page().lesson->line().folded() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void lesson_line_reset_axis()
{
    page().lesson->line().putPointBack();
}

EMSCRIPTEN_KEEPALIVE int lesson_line_axis_moved()
{
    return page().lesson->line().movedPoint().moved() ? 1 : 0;
}

} // extern "C"
