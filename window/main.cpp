#include "form1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quelmora"));
    QApplication::setApplicationVersion(QStringLiteral(QUELMORA_VERSION));
    QApplication::setDesktopFileName(QStringLiteral(QUELMORA_APP_ID));
    Form1 form;
    form.show();
    return app.exec();
}
