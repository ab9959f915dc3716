#include "application.h"

#include "pixelcanvas.h"

#include <QByteArrayView>
#include <QList>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

struct Message
{
    QtMsgType type;
    QByteArray category;
    QString text;
};

QtMessageHandler previousHandler = nullptr;
QList<Message> *heldBack = nullptr;

// The platform plugins say so in their own words when there is no display.
bool displayMissing(const QList<Message> &messages)
{
    return std::any_of(messages.cbegin(), messages.cend(), [](const Message &m) {
        return (m.category == "qt.qpa.xcb" && m.text.startsWith(u"could not connect to display"))
               || (m.category.startsWith("qt.qpa.wayland") && m.text.contains(u"wl_display"));
    });
}

// Qt reports why it could not start as platform-plugin warnings and then a
// fatal error; the warnings are held back until it is known which it is. A
// missing display is said in one sentence; anything else in Qt's own words.
// Either way the process ends with exit code 1, not an abort.
void whileStarting(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg) {
        if (displayMissing(*heldBack)) {
            const QByteArray display = qgetenv("DISPLAY");
            std::fprintf(stderr, "quelmora: no display could be opened (DISPLAY is %s), so there is "
                                 "nowhere to show the window.\n",
                         display.isEmpty() ? "not set" : display.constData());
        } else {
            for (const Message &m : std::as_const(*heldBack))
                std::fprintf(stderr, "quelmora: %s\n", qUtf8Printable(m.text));
            std::fprintf(stderr, "quelmora: %s\n", qUtf8Printable(text.trimmed()));
        }
        std::_Exit(1);
    }
    if (QByteArrayView(context.category).startsWith("qt.qpa")) {
        heldBack->append({type, context.category, text});
        return;
    }
    previousHandler(type, context, text);
}

// QT_SCALE_FACTOR is read by Qt as it likes, and a scale that is not a
// number, or far too large or small, would leave no window or no memory.
// Said in one sentence; the process ends with exit code 1.
void checkScaleSetting()
{
    const QByteArray setting = qgetenv("QT_SCALE_FACTOR").trimmed();
    if (setting.isEmpty())
        return;
    bool ok = false;
    const double scale = setting.toDouble(&ok);
    // Written so that NaN fails.
    if (ok && scale >= PixelCanvas::minScale && scale <= PixelCanvas::maxScale)
        return;
    std::fprintf(stderr, "quelmora: QT_SCALE_FACTOR is %s, but the window can only be shown at a scale from %g to %g, "
                         "so set it to a number in that range or unset it.\n",
                 setting.constData(), PixelCanvas::minScale, PixelCanvas::maxScale);
    std::exit(1);
}

} // namespace

std::unique_ptr<QApplication> createApplication(int &argc, char **argv)
{
    checkScaleSetting();
    QList<Message> messages;
    heldBack = &messages;
    previousHandler = qInstallMessageHandler(whileStarting);
    auto app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previousHandler);
    heldBack = nullptr;
    for (const Message &m : std::as_const(messages)) {
        const QMessageLogContext context(nullptr, 0, nullptr, m.category.constData());
        previousHandler(m.type, context, m.text);
    }

    QApplication::setApplicationName(QStringLiteral("quelmora"));
    QApplication::setApplicationVersion(QStringLiteral(QUELMORA_VERSION));
    QApplication::setDesktopFileName(QStringLiteral(QUELMORA_APP_ID));
    return app;
}
