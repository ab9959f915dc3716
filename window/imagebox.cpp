/*
 * A label that shows a resource picture at the pixmap's own size, painted without smoothing.
 */
#include "imagebox.h"

#include <QPainter>

ImageBox::ImageBox(const QString &resource, QWidget *parent)
    : QLabel(parent)
{
    setPixmap(QPixmap(resource));
    resize(pixmap().size());
}

void ImageBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // With smoothing off, a scaled pixmap keeps sharp pixel edges.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawPixmap(rect(), pixmap());
}
