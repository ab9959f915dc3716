// 印刷: the sheets' pictures, drawn by the core as SVG. Each call draws one
// picture, printed `mm` millimetres wide; its size in units is the last
// picture's.
#include "page.h"

#include "paper.h"

#include <emscripten/emscripten.h>

namespace {

paper::Picture last;

const char *keep(paper::Picture picture)
{
    last = std::move(picture);
    return last.body.c_str();
}

} // namespace

extern "C" {

// The box as shown now.
EMSCRIPTEN_KEEPALIVE const char *lesson_print_shown(double mm)
{
    return keep(paper::shown(*page().lesson, mm));
}

// A task of 作図; with its answer if `answer` is 1.
EMSCRIPTEN_KEEPALIVE const char *lesson_print_task(int task, int answer, double mm)
{
    return keep(paper::task(*page().lesson, task, answer != 0, mm));
}

// A figure of the chooser, for the table and the cards.
EMSCRIPTEN_KEEPALIVE const char *lesson_print_figure(int figure, double mm)
{
    return keep(paper::figure(figure, mm));
}

EMSCRIPTEN_KEEPALIVE double lesson_print_width()
{
    return last.width;
}

EMSCRIPTEN_KEEPALIVE double lesson_print_height()
{
    return last.height;
}

} // extern "C"
