/*
 * Gives a screen reader the angle label as a status bar whose value and text interface read the
 * label's spoken text, not the caption it shows. AngleLabel installs create as a factory;
 * interface_cast then hands out the text interface. The text, length and offset queries work on
 * the spoken string, while characterRect measures the shown caption, so a spoken character maps to
 * the shown one at the same index. Cursor and selection stay at zero, and the setters do nothing,
 * so the text can only be read.
 */
#include "accessibleanglelabel.h"

#include "anglelabel.h"

#include <QFontMetrics>

AccessibleAngleLabel::AccessibleAngleLabel(QWidget *label)
    : QAccessibleWidget(label, QAccessible::StatusBar)
{
}

QAccessibleInterface *AccessibleAngleLabel::create(const QString &className, QObject *object)
{
    // Any other class, or an object that is no widget, gets nullptr, which leaves it to Qt's other
    // factories.
    if (className == QLatin1String(AngleLabel::staticMetaObject.className()) && object->isWidgetType())
        return new AccessibleAngleLabel(static_cast<QWidget *>(object));
    return nullptr;
}

void *AccessibleAngleLabel::interface_cast(QAccessible::InterfaceType type)
{
    // Only the text interface is added; every other kind is answered by the base class.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString AccessibleAngleLabel::spoken() const
{
    return static_cast<const AngleLabel *>(widget())->spokenText();
}

QString AccessibleAngleLabel::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Value)
        return spoken();
    return QAccessibleWidget::text(kind);
}

QString AccessibleAngleLabel::text(int startOffset, int endOffset) const
{
    const QString all = spoken();
    // A negative or too large end means the end of the text: for spoken "30度", text(1, -1) gives
    // end 3 and returns "0度".
    if (endOffset < 0 || endOffset > all.size())
        endOffset = int(all.size());
    // The start is kept between 0 and the end, so the length passed to mid is never negative.
    startOffset = qBound(0, startOffset, endOffset);
    return all.mid(startOffset, endOffset - startOffset);
}

int AccessibleAngleLabel::characterCount() const
{
    return int(spoken().size());
}

// The text stands at the right end of the label; each spoken character
// takes the place of the one shown.
QRect AccessibleAngleLabel::characterRect(int offset) const
{
    // The shown caption is measured here, so offsets past its length give an empty rectangle.
    const QString all = static_cast<const AngleLabel *>(widget())->text();
    if (offset < 0 || offset >= all.size())
        return {};
    const QWidget *label = widget();
    const QFontMetrics metrics(label->font());
    // The label aligns its text to the right, so the caption starts at its width less the
    // caption's advance: a width of 177 and an advance of 100 give 77.
    const int left = label->width() - metrics.horizontalAdvance(all);
    // Adds the advance of every character before the offset.
    const int x = left + metrics.horizontalAdvance(all.left(offset));
    const QRect local(x, 0, metrics.horizontalAdvance(all.at(offset)), metrics.height());
    // Moved to screen coordinates, where the point given to offsetAtPoint also lies.
    return QRect(label->mapToGlobal(local.topLeft()), local.size());
}

int AccessibleAngleLabel::offsetAtPoint(const QPoint &point) const
{
    // Tries each offset in turn; offsets past the caption give empty rectangles, which contain no
    // point.
    for (int i = 0; i < characterCount(); ++i) {
        if (characterRect(i).contains(point))
            return i;
    }
    return -1;
}

// No selection is ever reported.
void AccessibleAngleLabel::selection(int, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
}

// One run with no attributes spans the whole spoken text.
QString AccessibleAngleLabel::attributes(int, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}
