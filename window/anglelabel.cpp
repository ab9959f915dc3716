#include "anglelabel.h"

#include "accessibleanglelabel.h"

#include <QAccessible>

AngleLabel::AngleLabel(QWidget *parent)
    : QLabel(parent)
{
    static const bool accessible = [] {
        QAccessible::installFactory(&AccessibleAngleLabel::create);
        return true;
    }();
    Q_UNUSED(accessible);
}

// Tells a screen reader of every new angle.
void AngleLabel::setCaption(const std::string &utf8)
{
    const QString text = QString::fromStdString(utf8);
    const QString old = this->text();
    setText(text);
    if (old != text && QAccessible::isActive()) {
        QAccessibleTextUpdateEvent event(this, 0, old, text);
        QAccessible::updateAccessibility(&event);
    }
}
