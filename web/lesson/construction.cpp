// 作図's own: the tasks, the pupil's line and its check.
#include "page.h"

#include "construction.h"

#include <emscripten/emscripten.h>

namespace {

bool validTask(int i)
{
    return i >= 0 && i < int(tasks().size());
}

GridPoint answerPoint(int i, int k)
{
    if (!validTask(i))
        return {};
    const auto &answer = tasks()[std::size_t(i)].answer;
    return k >= 0 && k < int(answer.size()) ? answer[std::size_t(k)] : GridPoint{};
}

ConstructionActivity &construction()
{
    return page().lesson->construction();
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int lesson_construction_task_count()
{
    return int(tasks().size());
}

EMSCRIPTEN_KEEPALIVE void lesson_construction_set_task(int i)
{
    construction().setTask(i);
}

EMSCRIPTEN_KEEPALIVE int lesson_construction_task()
{
    return construction().task();
}

EMSCRIPTEN_KEEPALIVE const char *lesson_construction_task_title(int i)
{
    static std::string text;
    return kept(text, validTask(i) ? std::string(tasks()[std::size_t(i)].title) : std::string());
}

// What to do, under the task's title.
EMSCRIPTEN_KEEPALIVE const char *lesson_construction_task_instruction(int i)
{
    static std::string text;
    return kept(text, validTask(i) ? instruction(tasks()[std::size_t(i)]) : std::string());
}

// A task's answer in grid steps: what a test draws, as a pupil would.
EMSCRIPTEN_KEEPALIVE int lesson_construction_answer_count(int i)
{
    return validTask(i) ? int(tasks()[std::size_t(i)].answer.size()) : 0;
}

EMSCRIPTEN_KEEPALIVE int lesson_construction_answer_gx(int i, int k)
{
    return answerPoint(i, k).x;
}

EMSCRIPTEN_KEEPALIVE int lesson_construction_answer_gy(int i, int k)
{
    return answerPoint(i, k).y;
}

// A tap `reach` canvas pixels round a dot draws to it; 1 if the drawing
// changed.
EMSCRIPTEN_KEEPALIVE int lesson_construction_tap(double x, double y, double reach)
{
    return construction().tap(page().units(x, y), page().unitsOf(reach)) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void lesson_construction_undo()
{
    construction().undo();
}

EMSCRIPTEN_KEEPALIVE void lesson_construction_clear()
{
    construction().clear();
}

EMSCRIPTEN_KEEPALIVE int lesson_construction_check()
{
    return construction().check();
}

EMSCRIPTEN_KEEPALIVE const char *lesson_construction_check_sentence()
{
    static std::string text;
    return kept(text, construction().checkSentence());
}

} // extern "C"
