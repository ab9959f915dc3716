/*
 * The angle label shows the caption, keeps the separate spoken text a screen reader reads, and
 * passes announcements to its own Announcement child. The first label built installs the
 * accessible factory.
 */
#include "anglelabel.h"

#include "accessibleanglelabel.h"
#include "announcement.h"

#include <QAccessible>

AngleLabel::AngleLabel(QWidget *parent)
    : QLabel(parent)
    , m_announcement(new Announcement(this))
{
    // A function-local static is set up only once, so the factory is installed once however many
    // labels are built.
    static const bool accessible = [] {
        QAccessible::installFactory(&AccessibleAngleLabel::create);
        return true;
    }();
    Q_UNUSED(accessible);
}

void AngleLabel::setCaption(const std::string &utf8)
{
    setText(QString::fromStdString(utf8));
}

// Tells a screen reader of every new angle, for those that read it out.
void AngleLabel::setSpokenText(const std::string &utf8)
{
    const QString text = QString::fromStdString(utf8);
    const QString old = m_spoken;
    m_spoken = text;
    // An event goes out only when the text has changed and accessibility is active; it replaces
    // the old text with the new from offset 0.
    if (old != text && QAccessible::isActive()) {
        QAccessibleTextUpdateEvent event(this, 0, old, text);
        QAccessible::updateAccessibility(&event);
    }
}

void AngleLabel::announce(const std::string &message)
{
    m_announcement->say(QString::fromStdString(message));
}
