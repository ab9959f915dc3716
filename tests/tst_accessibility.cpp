#include "form1.h"

#include <QAccessible>
#include <QPushButton>
#include <QTest>

namespace {

QAccessibleInterface *accessible(Form1 &form, const char *name)
{
    return QAccessible::queryAccessibleInterface(form.findChild<QWidget *>(name));
}

QString labelText(Form1 &form)
{
    QAccessibleTextInterface *text = accessible(form, "Label2")->textInterface();
    return text ? text->text(0, text->characterCount()) : QString();
}

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void buttonsSayWhatTheyDo_data();
    void buttonsSayWhatTheyDo();
    void pictureAndLabelHaveNames();
};

void TestAccessibility::buttonsSayWhatTheyDo_data()
{
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("angleAfterPress"); // pressed at 6°

    QTest::newRow("Command1") << QByteArray("Command1") << "写しを左回りに6度回す" << "12°";
    QTest::newRow("Command2") << QByteArray("Command2") << "写しを右回りに6度回す" << "0°";
    QTest::newRow("Command3") << QByteArray("Command3") << "はじめの図形を表示" << "0°";
    QTest::newRow("Command4") << QByteArray("Command4") << "正三角形を表示" << "0°";
    QTest::newRow("Command5") << QByteArray("Command5") << "正方形を表示" << "0°";
    QTest::newRow("Command6") << QByteArray("Command6") << "正五角形を表示" << "0°";
    QTest::newRow("Command7") << QByteArray("Command7") << "正六角形を表示" << "0°";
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

    QTest::mouseClick(form.findChild<QPushButton *>("Command1"), Qt::LeftButton);
    QCOMPARE(labelText(form), QStringLiteral("6°"));

    // Pressed as an assistive tool presses it; the button shows the press
    // before it acts.
    QVERIFY(iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(labelText(form), angleAfterPress);
}

void TestAccessibility::pictureAndLabelHaveNames()
{
    Form1 form;
    QCOMPARE(accessible(form, "Picture1")->text(QAccessible::Name), QStringLiteral("図形と回した写し"));
    QVERIFY(!accessible(form, "Picture1")->text(QAccessible::Description).isEmpty());
    QAccessibleInterface *label = accessible(form, "Label2");
    QCOMPARE(label->text(QAccessible::Name), QStringLiteral("回転の角度"));
    QCOMPARE(label->text(QAccessible::Value), QStringLiteral("0°"));
    QCOMPARE(labelText(form), QStringLiteral("0°"));
    QCOMPARE(label->textInterface()->text(1, 2), QStringLiteral("°"));
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
