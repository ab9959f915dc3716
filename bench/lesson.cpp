// The lesson page's redraws into the page's canvas at scale 2 (a projector
// or a high-density screen), as the page asks for them: while the centre is
// dragged, when the axis turns, and each frame of the fold.
#include "catalogue.h"
#include "lesson.h"
#include "pixelcanvas.h"
#include "textcaption.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string_view>

namespace {

int figureNamed(std::string_view name)
{
    const auto at = std::find_if(catalogue().begin(), catalogue().end(), [&](const auto &f) { return f.name == name; });
    return int(at - catalogue().begin());
}

struct Page
{
    PixelCanvas canvas{PixelCanvas::Format::Rgba8};
    TextCaption label;
    Lesson lesson{canvas, label};

    Page() { canvas.setGeometry(400, 259, 2); }
};

// The centre dragged to and fro by a unit each move, the copy at 180
// degrees; with the letters, their places are found anew each time.
void dragCentre(benchmark::State &bench, bool letters)
{
    Page page;
    for (int i = 0; i < 30; ++i)
        page.lesson.click(1);
    page.lesson.setCorrespondence(letters);
    int x = 0;
    int dx = 1;
    for (auto _ : bench) {
        x += dx;
        if (x == 20 || x == -20)
            dx = -dx;
        page.lesson.point().drag({60.0 + x, 40.0});
        benchmark::DoNotOptimize(page.canvas.takeChanged());
    }
}

void BM_DragCentre(benchmark::State &bench)
{
    dragCentre(bench, false);
}
BENCHMARK(BM_DragCentre);

void BM_DragCentreWithLetters(benchmark::State &bench)
{
    dragCentre(bench, true);
}
BENCHMARK(BM_DragCentreWithLetters);

void BM_LineModeRedraw(benchmark::State &bench)
{
    Page page;
    page.lesson.setMode(Lesson::Mode::Line);
    int step = 1;
    for (auto _ : bench) {
        page.lesson.line().turnAxis(step);
        step = -step;
        benchmark::DoNotOptimize(page.canvas.takeChanged());
    }
}
BENCHMARK(BM_LineModeRedraw);

void BM_FoldFrame(benchmark::State &bench)
{
    Page page;
    page.lesson.chooseFigure(2);
    page.lesson.setMode(Lesson::Mode::Line);
    page.lesson.line().turnAxis(4);
    page.lesson.line().toggleFold();
    for (auto _ : bench) {
        if (!page.lesson.line().foldStep())
            page.lesson.line().toggleFold();
        benchmark::DoNotOptimize(page.canvas.takeChanged());
    }
}
BENCHMARK(BM_FoldFrame);

// With 対応する点, the marks of the joins chosen anew each redraw: S at
// 180 degrees about a moved centre, where every join has its own length.
void BM_DragCentreWithMarks(benchmark::State &bench)
{
    Page page;
    page.lesson.chooseFigure(figureNamed("S"));
    for (int i = 0; i < 30; ++i)
        page.lesson.click(1);
    page.lesson.setCorrespondence(true);
    int x = 0;
    int dx = 1;
    for (auto _ : bench) {
        x += dx;
        if (x == 20 || x == -20)
            dx = -dx;
        page.lesson.point().drag({60.0 + x, 40.0});
        benchmark::DoNotOptimize(page.canvas.takeChanged());
    }
}
BENCHMARK(BM_DragCentreWithMarks);

// 円's points joined at every stop of the axis.
void BM_LineMarksCircle(benchmark::State &bench)
{
    Page page;
    page.lesson.chooseFigure(figureNamed("円"));
    page.lesson.setMode(Lesson::Mode::Line);
    page.lesson.setCorrespondence(true);
    int step = 1;
    for (auto _ : bench) {
        page.lesson.line().turnAxis(step);
        step = -step;
        benchmark::DoNotOptimize(page.canvas.takeChanged());
    }
}
BENCHMARK(BM_LineMarksCircle);

// E on its axis: joins on one line, lengths crowding the bar.
void BM_LineMarksE(benchmark::State &bench)
{
    Page page;
    page.lesson.chooseFigure(figureNamed("E"));
    page.lesson.setMode(Lesson::Mode::Line);
    page.lesson.setCorrespondence(true);
    for (auto _ : bench) {
        page.lesson.line().turnAxis(0);
        benchmark::DoNotOptimize(page.canvas.takeChanged());
    }
}
BENCHMARK(BM_LineMarksE);

} // namespace

BENCHMARK_MAIN();
