// A link to the state: the lesson's state as text for the address's
// fragment, and read back from one.
#include "page.h"

#include "lessonstate.h"

#include <emscripten/emscripten.h>

namespace {

std::string written;

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char *lesson_state()
{
    static std::string text;
    return kept(text, page().lesson->stateText());
}

// Room for `length` bytes of a fragment, which the script writes in; null for
// more than a state ever takes.
EMSCRIPTEN_KEEPALIVE char *lesson_state_buffer(int length)
{
    if (length < 0 || std::size_t(length) > LessonState::longest)
        return nullptr;
    written.assign(std::size_t(length), '\0');
    return written.data();
}

// 1 if the text written into the buffer was a state, now shown; anything
// else changes nothing.
EMSCRIPTEN_KEEPALIVE int lesson_restore_state(int length)
{
    if (length < 0 || std::size_t(length) != written.size())
        return 0;
    return page().lesson->restoreState(written) ? 1 : 0;
}

// What the page shows as the core does, once a link is read.
EMSCRIPTEN_KEEPALIVE int lesson_mode()
{
    return int(page().lesson->mode());
}

EMSCRIPTEN_KEEPALIVE int lesson_correspondence()
{
    return page().lesson->correspondence() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int lesson_dashed()
{
    return page().lesson->dashed() ? 1 : 0;
}

} // extern "C"
