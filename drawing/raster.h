#pragma once

#include <QImage>
#include <QPointF>
#include <QRect>

// Solid shapes straight into an RGB32 image, in device pixels. A pixel is
// painted when its centre lies inside the shape, so the same shape always
// covers the same pixels, whichever way round it was given.
namespace raster {

void fillRect(QImage &image, const QRect &rect, QRgb colour);
// A segment with round ends, `width` across.
void fillLine(QImage &image, QPointF a, QPointF b, double width, QRgb colour);
void fillDisc(QImage &image, QPointF centre, double radius, QRgb colour);
void fillRing(QImage &image, QPointF centre, double inner, double outer, QRgb colour);

} // namespace raster
