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

// What the event loop does next: deliver the update request that update()
// posted, which paints the regions marked dirty, and only those.
void paintPending(QWidget &window)
{
    QCoreApplication::sendPostedEvents(&window, QEvent::UpdateRequest);
}

// repaint() paints nothing until the platform has exposed the window.
void showExposed(QWidget &widget)
{
    widget.show();
    while (!widget.windowHandle() || !widget.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The box in a window as the program places it, shown, with the start
// figure and the program's pen. (A top-level widget is repainted whole.)
// The label is left out of the window: painting its text is the label's
// cost, not the redraw's.
struct Scene
{
    QWidget window;
    PictureBox box{&window};
    AngleLabel label;
    FigureState state;

    Scene()
    {
        window.resize(414, 440);
        box.setGeometry(8, 72, 400, 259);
        showExposed(window);
        box.setDrawWidth(3);
        loadPreset(state, Preset::StartFigure);
    }
};

// One click's worth: the next angle, the redraw, the copy to the screen.
// Not inlined, so callgrind can count exactly its instructions.
Q_NEVER_INLINE void redrawOnce(Scene &scene)
{
    scene.state.angle = std::int16_t((scene.state.angle + 6) % 360);
    kaiten(scene.state, scene.box, scene.label);
    paintPending(scene.window);
}

void BM_Redraw(benchmark::State &bench)
{
    Scene scene;
    for (auto _ : bench)
        redrawOnce(scene);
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
    Scene scene;
    for (auto _ : bench) {
        scene.box.update();
        paintPending(scene.window);
    }
}
BENCHMARK(BM_CopyOnly);

} // namespace

// bench_redraw --count N: N redraws and nothing else, for counting
// instructions (bench/redraw-instructions.sh).
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 3 && QByteArrayView(argv[1]) == "--count") {
        Scene scene;
        for (int i = QByteArray(argv[2]).toInt(); i > 0; --i)
            redrawOnce(scene);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
