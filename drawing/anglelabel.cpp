/*
 * A QLabel that shows the redraw's caption text as given.
 */
#include "anglelabel.h"

AngleLabel::AngleLabel(QWidget *parent)
    : QLabel(parent)
{
}

void AngleLabel::setCaption(const QString &text)
{
    setText(text);
}
