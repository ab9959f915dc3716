// 印刷: the sheets' pictures, drawn by the core as SVG. Each call draws one
// picture, printed `mm` millimetres wide; its size in units is the last
// picture's.
#include "page.h"

#include "construction.h"
#include "paper.h"

#include <emscripten/emscripten.h>

#include <string>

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

// What 「しらべる」 found, printed under the box; "" where there is nothing.
EMSCRIPTEN_KEEPALIVE const char *lesson_print_verdict()
{
    static std::string words;
    words = paper::verdict(*page().lesson);
    return words.c_str();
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

// Where the printed grid's dots are, in units, and a task's given half in
// grid steps: what a test finds on paper, as the core placed it.
EMSCRIPTEN_KEEPALIVE int lesson_print_grid_columns()
{
    return gridMaxX;
}

EMSCRIPTEN_KEEPALIVE int lesson_print_grid_rows()
{
    return gridMaxY;
}

EMSCRIPTEN_KEEPALIVE double lesson_print_grid_x(int gx)
{
    return LessonScene::boxPoint(figurePoint({gx, 0})).x;
}

EMSCRIPTEN_KEEPALIVE double lesson_print_grid_y(int gy)
{
    return LessonScene::boxPoint(figurePoint({0, gy})).y;
}

EMSCRIPTEN_KEEPALIVE int lesson_print_given_count(int task)
{
    return task >= 0 && task < int(tasks().size()) ? int(tasks()[std::size_t(task)].given.size()) : 0;
}

EMSCRIPTEN_KEEPALIVE int lesson_print_given_gx(int task, int k)
{
    return k >= 0 && k < lesson_print_given_count(task) ? tasks()[std::size_t(task)].given[std::size_t(k)].x : 0;
}

EMSCRIPTEN_KEEPALIVE int lesson_print_given_gy(int task, int k)
{
    return k >= 0 && k < lesson_print_given_count(task) ? tasks()[std::size_t(task)].given[std::size_t(k)].y : 0;
}

} // extern "C"
