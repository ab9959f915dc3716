// The desktop drawing box's pixels, for the web edition's tests to compare
// with: boxpixels OUTDIR STATE... at the scale QT_SCALE_FACTOR gives, on the
// offscreen platform. A state is a sequence of button clicks from the one
// before, such as "4,1x6" (正三角形, then ↓●↑ six times). For each state it
// writes OUTDIR/N.rgba: "width height\n", then the pixels as R, G, B, A.
#include "form1.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: boxpixels OUTDIR STATE...\n");
        return 2;
    }
    Form1 form;
    form.show();
    QWidget *box = form.findChild<QWidget *>(QStringLiteral("Picture1"));
    const QDir out(QString::fromLocal8Bit(argv[1]));
    for (int i = 2; i < argc; ++i) {
        for (const QString &step : QString::fromLatin1(argv[i]).split(u',', Qt::SkipEmptyParts)) {
            const QStringList parts = step.split(u'x');
            auto *button = form.findChild<QPushButton *>(QStringLiteral("Command") + parts[0]);
            const int times = parts.size() > 1 ? parts[1].toInt() : 1;
            for (int n = 0; n < times; ++n)
                button->click();
        }
        const QImage image = box->grab().toImage().convertToFormat(QImage::Format_RGBA8888);
        QFile file(out.filePath(QString::number(i - 2) + QStringLiteral(".rgba")));
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        file.write(QByteArray::number(image.width()) + ' ' + QByteArray::number(image.height()) + '\n');
        for (int y = 0; y < image.height(); ++y)
            file.write(reinterpret_cast<const char *>(image.constScanLine(y)), image.width() * 4);
    }
    return 0;
}
