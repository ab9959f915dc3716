// The figures: the chooser's (the catalogue's, then the pupil's own), their
// corners for the table's drawings, and the textbook's answers.
#include "page.h"

#include "catalogue.h"
#include "symmetry.h"

#include <emscripten/emscripten.h>

#include <vector>

namespace {

bool inCatalogue(int i)
{
    return i >= 0 && i < int(catalogue().size());
}

const SymmetryAnswers &answers(int i)
{
    static std::vector<SymmetryAnswers> all;
    if (all.empty()) {
        for (const CatalogueFigure &f : catalogue())
            all.push_back(symmetryOf(f.vertices));
    }
    return all[std::size_t(i)];
}

} // namespace

extern "C" {

// The chooser's figures: the catalogue's, and the pupil's own once made.
EMSCRIPTEN_KEEPALIVE int lesson_figure_count()
{
    return page().lesson->scene().figureCount();
}

EMSCRIPTEN_KEEPALIVE const char *lesson_figure_name(int i)
{
    static std::string text;
    if (inCatalogue(i))
        return kept(text, std::string(catalogue()[std::size_t(i)].name));
    return kept(text, i == int(catalogue().size()) ? std::string(LessonScene::ownFigureName) : std::string());
}

EMSCRIPTEN_KEEPALIVE int lesson_figure()
{
    return page().lesson->figure();
}

EMSCRIPTEN_KEEPALIVE void lesson_choose_figure(int i)
{
    page().lesson->chooseFigure(i);
}

// The table's figures: the catalogue's.
EMSCRIPTEN_KEEPALIVE int lesson_catalogue_count()
{
    return int(catalogue().size());
}

EMSCRIPTEN_KEEPALIVE int lesson_figure_vertex_count(int i)
{
    return inCatalogue(i) ? int(catalogue()[std::size_t(i)].vertices.size()) : 0;
}

EMSCRIPTEN_KEEPALIVE double lesson_figure_vertex_x(int i, int k)
{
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
    return inCatalogue(i) && answers(i).line ? 1 : 0;
}

// -1 where they are countless (円).
EMSCRIPTEN_KEEPALIVE int lesson_answer_axes(int i)
{
    if (!inCatalogue(i))
        return 0;
    return answers(i).countless ? -1 : answers(i).axes;
}

EMSCRIPTEN_KEEPALIVE int lesson_answer_point(int i)
{
    return inCatalogue(i) && answers(i).point ? 1 : 0;
}

} // extern "C"
