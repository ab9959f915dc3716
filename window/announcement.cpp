/*
 * A hidden, zero-size child that a screen reader sees as a notification; say reads a message by
 * showing it anew with the message as its name.
 */
#include "announcement.h"

#include <QAccessibleWidget>

namespace {

QAccessibleInterface *accessibleAnnouncement(const QString &className, QObject *object)
{
    if (className == QLatin1String(Announcement::staticMetaObject.className()) && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Notification);
    return nullptr;
}

} // namespace

// No size and no background: it never paints a pixel of its parent.
Announcement::Announcement(QWidget *parent)
    : QWidget(parent)
{
    static const bool accessible = [] {
        QAccessible::installFactory(&accessibleAnnouncement);
        return true;
    }();
    Q_UNUSED(accessible);
    // It takes no clicks and no focus, so it can never come between the user and the window.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 0, 0);
    hide();
}

void Announcement::say(const QString &message)
{
    // An empty message changes nothing.
    if (message.isEmpty())
        return;
    // Hidden first, so that show is a new appearance even when it was already shown.
    hide();
    setAccessibleName(message);
    show();
}
