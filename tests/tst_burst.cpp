/*
 * Checks that a thousand clicks, queued as posted mouse events before any of them is delivered,
 * are each handled once and in order, with the same result as the same clicks made one at a time.
 * someClicks makes a repeatable list of button numbers. Each Run pairs a shown Form1 with its
 * Buttons and records the Label2 caption after every redrawn signal. The slow run clicks directly.
 * The burst run posts press and release pairs and then flushes the queue. Captions, form state and
 * the grabbed window must then match the slow run.
 */
#include "buttons.h"
#include "form1.h"

#include <QLabel>
#include <QMouseEvent>
#include <QTest>

#include <random>

namespace {

// Buttons 1 to 7: mostly turns, now and then a preset.
QList<int> someClicks(int count)
{
    // The fixed seed gives the same list on every run, so a failure can be repeated.
    std::mt19937 random(20261212);
    // The distribution yields 0 to 6, and the +1 turns that into buttons 1 to 7. The weights sum
    // to 100, so button 1 comes about 40% of the time, button 2 about 30%, and each preset button
    // 6%.
    std::discrete_distribution<int> pick({40, 30, 6, 6, 6, 6, 6});
    QList<int> clicks;
    for (int i = 0; i < count; ++i)
        clicks << pick(random) + 1;
    return clicks;
}

struct Run
{
    Form1 form;
    // Members are built in declaration order, so form exists before Buttons is given it.
    Buttons buttons{form};
    QStringList captions; // the label after each redraw

    Run()
    {
        // Connected before show(), so the start-up redraw is recorded too. That is why the list is
        // cleared once the window is exposed.
        QObject::connect(&form, &Form1::redrawn, &form, [this] {
            captions << form.findChild<QLabel *>("Label2")->text();
        });
        form.show();
        if (!QTest::qWaitForWindowExposed(&form))
            qFatal("window not exposed");
        captions.clear(); // start-up's own redraw
    }
};

void post(QPushButton *button, QEvent::Type type)
{
    // A press and release aimed at the centre keep the release inside the button, and QPushButton
    // only counts a click when the release lands inside.
    const QPointF inside = QRectF(button->rect()).center();
    QCoreApplication::postEvent(button, new QMouseEvent(type, inside, button->mapToGlobal(inside),
                                                        Qt::LeftButton,
                                                        type == QEvent::MouseButtonPress ? Qt::LeftButton
                                                                                         : Qt::NoButton,
                                                        Qt::NoModifier));
}

} // namespace

class TestBurst : public QObject
{
    Q_OBJECT

private slots:
    void queuedClicksAreAllHandledInOrder();
};

void TestBurst::queuedClicksAreAllHandledInOrder()
{
    const QList<int> clicks = someClicks(1000);

    Run slow;
    for (int n : clicks)
        slow.buttons.click(n);
    // The slow run gives the reference: one caption per click.
    QCOMPARE(slow.captions.size(), clicks.size());

    Run burst;
    for (int n : clicks) {
        post(burst.buttons[n], QEvent::MouseButtonPress);
        post(burst.buttons[n], QEvent::MouseButtonRelease);
    }
    // postEvent only queues the events, so no click can have been handled before the flush.
    QVERIFY(burst.captions.isEmpty()); // nothing handled yet
    // This delivers every queued press and release in posting order. processEvents then runs
    // whatever that delivery queued in turn.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();

    QCOMPARE(burst.captions.size(), clicks.size()); // one redraw per click
    QCOMPARE(burst.captions, slow.captions);        // in the order clicked
    QVERIFY(burst.form.state() == slow.form.state());
    // The whole form is grabbed, so the pixels must match as well as the state.
    QCOMPARE(burst.form.grab().toImage(), slow.form.grab().toImage());
}

QTEST_MAIN(TestBurst)
#include "tst_burst.moc"
