// 自分の図形's own: the pupil's figure, its check, and the figure kept in
// the browser.
#include "page.h"

#include <emscripten/emscripten.h>

#include <string>

namespace {

MyFigureActivity &myFigure()
{
    return page().lesson->myFigure();
}

// What the page's script writes in, for lesson_myfigure_restore. Far more
// than 16 corners' "x,y;" take: longer text is no figure of the grid.
constexpr int longestText = 256;
std::string written;

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void lesson_myfigure_undo()
{
    myFigure().undo();
}

EMSCRIPTEN_KEEPALIVE void lesson_myfigure_clear()
{
    myFigure().clear();
}

EMSCRIPTEN_KEEPALIVE void lesson_myfigure_examine()
{
    myFigure().examine();
}

// A finger on the box, in the canvas's pixels: the dot under it shown
// large while it slides, placed where it is lifted; aimed off the grid, at
// none.
EMSCRIPTEN_KEEPALIVE void lesson_myfigure_aim(double x, double y)
{
    myFigure().aim(page().units(x, y));
}

EMSCRIPTEN_KEEPALIVE void lesson_myfigure_release(double x, double y)
{
    myFigure().release(page().units(x, y));
}

// Why the last tap was refused, or what 「しらべる」 found.
EMSCRIPTEN_KEEPALIVE const char *lesson_myfigure_sentence()
{
    static std::string text;
    return kept(text, myFigure().sentence());
}

EMSCRIPTEN_KEEPALIVE int lesson_myfigure_closed()
{
    return myFigure().figure().closed ? 1 : 0;
}

// The chooser's own figure, to keep in the browser: "x,y;x,y;…" in grid
// steps, "" for none.
EMSCRIPTEN_KEEPALIVE const char *lesson_myfigure_kept()
{
    static std::string text;
    return kept(text, myFigure().keptText());
}

// Room for `length` bytes of kept text, which the script writes in; null
// for more than a figure ever takes.
EMSCRIPTEN_KEEPALIVE char *lesson_myfigure_buffer(int length)
{
    if (length < 0 || length > longestText)
        return nullptr;
    written.assign(std::size_t(length), '\0');
    return written.data();
}

// The text written into the buffer, as kept before: 1 if it was a figure,
// which is now the pupil's and the chooser's; anything else changes nothing.
EMSCRIPTEN_KEEPALIVE int lesson_myfigure_restore(int length)
{
    if (length < 0 || std::size_t(length) != written.size())
        return 0;
    return myFigure().restore(written) ? 1 : 0;
}

// The text written into the buffer, as another of the pupil's pages has
// just kept it ("" for none): 1 if the page changed with it.
EMSCRIPTEN_KEEPALIVE int lesson_myfigure_follow(int length)
{
    if (length < 0 || std::size_t(length) != written.size())
        return 0;
    return myFigure().followKept(written) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void lesson_myfigure_unreadable()
{
    myFigure().keptUnreadable();
}

} // extern "C"
