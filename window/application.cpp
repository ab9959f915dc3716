#include "application.h"

#include <QByteArrayView>
#include <QList>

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

// Qt reports a missing display as platform-plugin warnings and then a fatal
// error; the warnings are held back until it is known which it is.
void whileStarting(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg) {
        const QByteArray display = qgetenv("DISPLAY");
        std::fprintf(stderr, "quelmora: no display could be opened (DISPLAY is %s), so there is "
                             "nowhere to show the window.\n",
                     display.isEmpty() ? "not set" : display.constData());
        std::_Exit(1);
    }
    if (QByteArrayView(context.category).startsWith("qt.qpa")) {
        heldBack->append({type, context.category, text});
        return;
    }
    previousHandler(type, context, text);
}

} // namespace

std::unique_ptr<QApplication> createApplication(int &argc, char **argv)
{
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
