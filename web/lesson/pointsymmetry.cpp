// 点対称's own: the half turn that plays itself, and the centre put back.
#include "page.h"

#include <emscripten/emscripten.h>

extern "C" {

EMSCRIPTEN_KEEPALIVE int lesson_point_toggle_half_turn()
{
    return page().lesson->point().toggleHalfTurn() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int lesson_point_play_step()
{
    return page().lesson->point().playStep() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void lesson_point_reset_centre()
{
    page().lesson->point().putPointBack();
}

EMSCRIPTEN_KEEPALIVE int lesson_point_centre_moved()
{
    return page().lesson->point().movedPoint().moved() ? 1 : 0;
}

} // extern "C"
