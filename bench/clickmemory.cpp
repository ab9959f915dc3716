// Resident memory over 100,000 clicks: after the first 10,000, and how much
// it grows after that. Run on the offscreen platform.
#include "application.h"
#include "form1.h"

#include <QFile>
#include <QPushButton>
#include <QTest>

#include <cstdio>
#include <random>

namespace {

// Reads VmRSS, the resident set in KiB, from the Linux /proc/self/status. Returns -1 if the file
// cannot be opened or has no such line.
long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // The line is "VmRSS:", padding, the number, then "kB". After the six-character prefix is
        // cut and trimmed, the first space-separated word is the number.
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

} // namespace

int main(int argc, char *argv[])
{
    const auto app = createApplication(argc, argv);
    Form1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    QPushButton *buttons[7];
    for (int n = 0; n < 7; ++n)
        buttons[n] = form.findChild<QPushButton *>(QStringLiteral("Command%1").arg(n + 1));

    // A fixed seed makes every run click the same sequence.
    std::mt19937 random(1212);
    // The weights sum to 11, so Command1 and Command2 are each picked 3/11 of the time and the
    // other five 1/11 each.
    std::discrete_distribution<int> pick({3, 3, 1, 1, 1, 1, 1});
    const long atStart = residentKiB();
    long after10k = 0;
    for (int n = 1; n <= 100'000; ++n) {
        QTest::mouseClick(buttons[pick(random)], Qt::LeftButton);
        // The first 10,000 clicks serve as warm-up, and growth is measured from this point to the
        // end.
        if (n == 10'000)
            after10k = residentKiB();
    }
    const long atEnd = residentKiB();
    std::printf("resident memory: %ld KiB shown, %ld KiB after 10,000 clicks, %ld KiB after "
                "100,000 (grown by %ld KiB)\n",
                atStart, after10k, atEnd, atEnd - after10k);
    return 0;
}
