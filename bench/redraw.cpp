// One full redraw into the real drawing box, and the copy of its picture to
// the widget's backing store, on the offscreen platform.
#include "anglelabel.h"
#include "kaiten.h"
#include "picturebox.h"
#include "preset.h"

#include <QApplication>
#include <QWindow>

#include <benchmark/benchmark.h>

namespace {

// What the event loop does when the window asks for its update: paint the
// regions marked dirty, and only those.
void paintPending(QWidget &widget)
{
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(widget.windowHandle(), &request);
}

// repaint() paints nothing until the platform has exposed the window.
void showExposed(QWidget &widget)
{
    widget.show();
    while (!widget.windowHandle() || !widget.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

void BM_Redraw(benchmark::State &bench)
{
    PictureBox box;
    AngleLabel label;
    box.resize(400, 259);
    showExposed(box);
    box.setDrawWidth(3);
    FigureState s;
    loadPreset(s, Preset::StartFigure);

    for (auto _ : bench) {
        s.angle = std::int16_t((s.angle + 6) % 360);
        kaiten(s, box, label);
        paintPending(box);
    }
}
BENCHMARK(BM_Redraw);

void BM_RedrawOnly(benchmark::State &bench)
{
    PictureBox box;
    AngleLabel label;
    box.resize(400, 259);
    box.setDrawWidth(3);
    FigureState s;
    loadPreset(s, Preset::StartFigure);

    for (auto _ : bench) {
        s.angle = std::int16_t((s.angle + 6) % 360);
        kaiten(s, box, label);
    }
}
BENCHMARK(BM_RedrawOnly);

// The floor: copying the whole box to the backing store.
void BM_CopyOnly(benchmark::State &bench)
{
    PictureBox box;
    box.resize(400, 259);
    showExposed(box);
    for (auto _ : bench) {
        box.update();
        paintPending(box);
    }
}
BENCHMARK(BM_CopyOnly);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
