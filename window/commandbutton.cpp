/*
 * A push button that clicks once on Enter or Return, whether or not it is held down.
 */
#include "commandbutton.h"

#include <QKeyEvent>

CommandButton::CommandButton(const QString &caption, QWidget *parent)
    : QPushButton(caption, parent)
{
    // Not auto-default, so Enter cannot pass to another button.
    setAutoDefault(false);
}

// Held down, Enter presses once, as Space does.
void CommandButton::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The keypad modifier is ignored so the keypad's Enter counts; with any other modifier the key
    // goes to the base class.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // Repeats are accepted but do not click again.
        if (!event->isAutoRepeat())
            click();
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}
