// Start-up: shows a window and ends right after its first frame, printing
// how long that took from the moment the caller started it, how long until
// the window was mapped, and the peak memory. Built twice: with Form1, and
// with a bare fixed-size widget as the floor any Qt window pays.
//
// The caller passes its CLOCK_MONOTONIC time just before it starts the
// probe, in nanoseconds, as QUELMORA_PROBE_T0; the probe ends with _exit so
// that nothing after the first frame is counted.
#include "application.h"
#include "form1.h"

#include <QEvent>
#include <QTimer>
#include <QWindow>

#include <sys/resource.h>

#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {

double millisecondsSinceStart()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long long t0 = qEnvironmentVariable("QUELMORA_PROBE_T0").toLongLong();
    return double(now.tv_sec * 1'000'000'000LL + now.tv_nsec - t0) / 1e6;
}

class FirstFrame : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && m_mapped < 0) {
            const auto *window = qobject_cast<QWindow *>(watched);
            if (window && window->isExposed())
                m_mapped = millisecondsSinceStart();
        }
        // The window's children paint in the same pass, and the frame is
        // flushed before the event loop runs the timer.
        if (event->type() == QEvent::Paint && !m_painted) {
            m_painted = true;
            QTimer::singleShot(0, [this] { report(); });
        }
        return false;
    }

private:
    void report() const
    {
        const double frame = millisecondsSinceStart();
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("mapped_ms %.3f frame_ms %.3f peak_kib %ld\n", m_mapped, frame, usage.ru_maxrss);
        std::fflush(stdout);
        _exit(0);
    }

    double m_mapped = -1;
    bool m_painted = false;
};

} // namespace

int main(int argc, char *argv[])
{
    const auto app = createApplication(argc, argv);
#ifdef PROBE_EMPTY_WINDOW
    QWidget window(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    window.setFixedSize(414, 440);
#else
    Form1 window;
#endif
    FirstFrame watch;
    window.installEventFilter(&watch);
    window.winId();
    window.windowHandle()->installEventFilter(&watch);
    window.show();
    return app->exec();
}
