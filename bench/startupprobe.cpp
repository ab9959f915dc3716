// Start-up to first frame: shows a window and quits right after its first
// paint. Built twice: with Form1, and with a bare fixed-size widget as the
// floor any Qt window pays.
#include "application.h"
#include "form1.h"

#include <QEvent>
#include <QTimer>

namespace {

class QuitAfterFirstPaint : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The window's children paint in the same pass, and the frame is
        // flushed before the event loop runs the timer.
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return false;
    }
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
    QuitAfterFirstPaint quit;
    window.installEventFilter(&quit);
    window.show();
    return app->exec();
}
