/*
 * Qt Test cases check what the window tells assistive tools: the buttons' roles and names, the
 * picture's name and description, the status-bar label read with 度 where it shows °, the
 * announcements made as the angle or figure changes, and presses made by key. Each test builds its
 * own Form1, usually shows it and waits until it is exposed, then finds widgets by object name and
 * queries their QAccessibleInterface. Listener hears announcements by filtering Show events on the
 * form's Announcement child, so it must be made after the form and before the clicks it is to
 * hear.
 */
#include "announcement.h"
#include "form1.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// The name must match an existing child, since every caller uses the result directly.
QAccessibleInterface *accessible(Form1 &form, const char *name)
{
    return QAccessible::queryAccessibleInterface(form.findChild<QWidget *>(name));
}

// The label's whole text, from character 0 to its count, through the text interface a screen
// reader uses; empty when the label offers no text interface.
QString labelText(Form1 &form)
{
    QAccessibleTextInterface *text = accessible(form, "Label2")->textInterface();
    return text ? text->text(0, text->characterCount()) : QString();
}

// The tests expect the picture's description to give the figure, the turn and whether the copy
// covers the original.
QString description(Form1 &form)
{
    return accessible(form, "Picture1")->text(QAccessible::Description);
}

// What a screen reader is told as it happens: the notification appears
// anew for each message, and is read out as it does (Qt's accessibility
// events need a platform that has them; the offscreen one has none).
class Listener : public QObject
{
public:
    // One entry per Show of the notification, in order, holding its accessible name at that
    // moment.
    QStringList announced;

    // The filter goes on the first Announcement child found, so only Shows after this constructor
    // runs are recorded.
    explicit Listener(Form1 &form)
    {
        m_announcement = form.findChild<Announcement *>();
        m_announcement->installEventFilter(this);
    }

    QAccessibleInterface *accessible() const
    {
        return QAccessible::queryAccessibleInterface(m_announcement);
    }

protected:
    // Returning false passes every event on, so the filter only watches; the name is read as the
    // Show arrives, giving the message current then.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            announced << accessible()->text(QAccessible::Name);
        return false;
    }

private:
    Announcement *m_announcement = nullptr;
};

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void buttonsSayWhatTheyDo_data();
    void buttonsSayWhatTheyDo();
    void pictureAndLabelHaveNames();
    void eachNewAngleIsAnnouncedOnce();
    void presetsAreAnnouncedAlsoWhenPressedAgain();
    void announcementsAreReadFromTheStatusBarAndPaintNothing();
    void descriptionFollowsThePicture();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
};

void TestAccessibility::buttonsSayWhatTheyDo_data()
{
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<QString>("name");
    // Starting from 6°, Command1 adds 6 and Command2 takes 6 away, while the presets go back to 0.
    QTest::addColumn<QString>("angleAfterPress"); // pressed at 6°

    QTest::newRow("Command1") << QByteArray("Command1") << "写しを左回りに6度回す" << "12度";
    QTest::newRow("Command2") << QByteArray("Command2") << "写しを右回りに6度回す" << "0度";
    QTest::newRow("Command3") << QByteArray("Command3") << "はじめの図形を表示" << "0度";
    QTest::newRow("Command4") << QByteArray("Command4") << "正三角形を表示" << "0度";
    QTest::newRow("Command5") << QByteArray("Command5") << "正方形を表示" << "0度";
    QTest::newRow("Command6") << QByteArray("Command6") << "正五角形を表示" << "0度";
    QTest::newRow("Command7") << QByteArray("Command7") << "正六角形を表示" << "0度";
}

void TestAccessibility::buttonsSayWhatTheyDo()
{
    QFETCH(QByteArray, button);
    QFETCH(QString, name);
    QFETCH(QString, angleAfterPress);

    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QAccessibleInterface *iface = accessible(form, button.constData());
    QCOMPARE(iface->role(), QAccessible::Button);
    QCOMPARE(iface->text(QAccessible::Name), name);

    // Each row starts at 6°, so a preset's return to 0 can be told apart from a press that did
    // nothing.
    QTest::mouseClick(form.findChild<QPushButton *>("Command1"), Qt::LeftButton);
    QCOMPARE(labelText(form), QStringLiteral("6度"));

    // Pressed as an assistive tool presses it; the button shows the press
    // before it acts.
    QVERIFY(iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Polled, because the accessible press acts only after the button has shown itself pressed.
    QTRY_COMPARE(labelText(form), angleAfterPress);
}

// The label is read with 度, which a synthesiser says, character for
// character in place of the ° it shows.
void TestAccessibility::pictureAndLabelHaveNames()
{
    Form1 form;
    QAccessibleInterface *picture = accessible(form, "Picture1");
    QCOMPARE(picture->role(), QAccessible::Graphic);
    QCOMPARE(picture->text(QAccessible::Name), QStringLiteral("図形と回した写し"));
    QCOMPARE(description(form),
             QStringLiteral("はじめの図形。写しは回していません。写しは元の図形にぴったり重なっています。"));
    QAccessibleInterface *label = accessible(form, "Label2");
    QCOMPARE(label->role(), QAccessible::StatusBar);
    QCOMPARE(label->text(QAccessible::Name), QStringLiteral("回転の角度"));
    QCOMPARE(label->text(QAccessible::Value), QStringLiteral("0度"));
    QCOMPARE(labelText(form), QStringLiteral("0度"));
    QCOMPARE(label->textInterface()->text(1, 2), QStringLiteral("度"));
    QCOMPARE(form.findChild<QLabel *>("Label2")->text(), QStringLiteral("0°"));
}

void TestAccessibility::eachNewAngleIsAnnouncedOnce()
{
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    Listener listener(form);
    QStringList &announced = listener.announced;
    auto *left = form.findChild<QPushButton *>("Command1");
    auto *right = form.findChild<QPushButton *>("Command2");
    // Three turns left and one right give one announcement each: 6, 12, 18, then back to 12.
    for (int i = 0; i < 3; ++i)
        left->click();
    right->click();
    QCOMPARE(announced, QStringList({"6度", "12度", "18度", "12度"}));

    announced.clear();
    form.findChild<QPushButton *>("Command4")->click();
    for (int i = 0; i < 20; ++i)
        left->click();
    // One announcement for the preset plus one for each of the twenty turns; at 20 × 6 = 120° the
    // triangle's copy covers it, so the last one adds that sentence.
    QCOMPARE(announced.size(), 21);
    QCOMPARE(announced.last(), QStringLiteral("120度 写しは元の図形にぴったり重なっています"));

    // ↓●↑ stops at 996: a press that changes nothing says nothing.
    while (form.state().angle < 996)
        left->click();
    // Cleared once the limit is reached, so only what the next press says is compared.
    announced.clear();
    left->click();
    QCOMPARE(announced, QStringList());
}

void TestAccessibility::presetsAreAnnouncedAlsoWhenPressedAgain()
{
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    Listener listener(form);
    QStringList &announced = listener.announced;
    auto *square = form.findChild<QPushButton *>("Command5");
    // At 0° already, and the same figure again: each press says so, and
    // never the same words twice in a row.
    square->click();
    square->click();
    form.findChild<QPushButton *>("Command3")->click();
    QCOMPARE(announced, QStringList({"正方形を表示しました 0度", "正方形をもう一度表示しました 0度",
                                     "はじめの図形を表示しました 0度"}));
}

void TestAccessibility::announcementsAreReadFromTheStatusBarAndPaintNothing()
{
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    Listener listener(form);
    auto *label = form.findChild<QLabel *>("Label2");
    // The label's pixels before any announcement, for comparison after both clicks.
    const QImage before = label->grab().toImage();
    form.findChild<QPushButton *>("Command1")->click();
    form.findChild<QPushButton *>("Command2")->click();
    // The first message, at 6°, has only the angle; back at 0° the copy covers the figure again,
    // so the second adds that sentence.
    QCOMPARE(listener.announced, QStringList({"6度", "0度 写しは元の図形にぴったり重なっています"}));

    // Inside a status bar Orca reads a notification without its role.
    QAccessibleInterface *notification = listener.accessible();
    QCOMPARE(notification->role(), QAccessible::Notification);
    QCOMPARE(notification->parent()->role(), QAccessible::StatusBar);
    QCOMPARE(notification->parent()->text(QAccessible::Name), QStringLiteral("回転の角度"));
    // The label looks the same as before both announcements, so the notification painted nothing
    // over it.
    QCOMPARE(label->grab().toImage(), before);
}

void TestAccessibility::descriptionFollowsThePicture()
{
    Form1 form;
    // Never shown: the description follows the state without the window being exposed. Fifteen
    // presses of 6° make 90°, at which the square's copy covers it.
    form.findChild<QPushButton *>("Command5")->click();
    for (int i = 0; i < 15; ++i)
        form.findChild<QPushButton *>("Command1")->click();
    QCOMPARE(description(form),
             QStringLiteral("正方形。写しを90度回しました。写しは元の図形にぴったり重なっています。"));
    form.findChild<QPushButton *>("Command4")->click();
    // Command4 resets to 0, then thirty presses of 6° to the right make 180°, which the
    // description gives as 右回り and at which the triangle's copy does not cover it.
    for (int i = 0; i < 30; ++i)
        form.findChild<QPushButton *>("Command2")->click();
    QCOMPARE(description(form),
             QStringLiteral("正三角形。写しを右回りに180度回しました。写しは元の図形にぴったり重なっていません。"));
}

void TestAccessibility::enterPressesTheFocusedButton_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("angle"); // ↓●↑ pressed once

    // Three of these rows press the focused button once, reaching 6°; with Ctrl held, Return
    // leaves the angle at 0°.
    QTest::newRow("Enter") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << "6°";
    QTest::newRow("Enter on the keypad") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << "6°";
    QTest::newRow("Space") << int(Qt::Key_Space) << Qt::KeyboardModifiers() << "6°";
    QTest::newRow("Ctrl+Enter") << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ControlModifier) << "0°";
}

void TestAccessibility::enterPressesTheFocusedButton()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, angle);

    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto *button = form.findChild<QPushButton *>("Command1");
    button->setFocus();
    // Focus may come only once the window is active, so it is polled.
    QTRY_VERIFY(button->hasFocus());
    QTest::keyClick(button, Qt::Key(key), modifiers);
    QCOMPARE(form.findChild<QLabel *>("Label2")->text(), angle);

    // Held down, Enter presses once.
    const int before = form.state().angle;
    // A single press followed by two auto-repeat presses, marked by the last constructor argument;
    // the angle must rise by one step of 6 only.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(button, &press);
    QApplication::sendEvent(button, &repeat);
    QApplication::sendEvent(button, &repeat);
    QCOMPARE(form.state().angle, before + 6);

    // Each button must be neither default nor auto-default; a failure prints the object name of
    // the button at fault.
    for (QPushButton *b : form.findChildren<QPushButton *>()) {
        QVERIFY2(!b->isDefault() && !b->autoDefault(), qPrintable(b->objectName()));
    }
}

// QTEST_MAIN creates the application and runs each private slot, with each _data slot supplying
// rows to its namesake; the moc include is needed because Q_OBJECT is declared in this .cpp.
QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
