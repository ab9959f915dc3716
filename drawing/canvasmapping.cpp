/*
 * Converts between the box's user units and canvas device pixels at a given scale, offsetting both
 * axes by the border. The border is rounded to whole pixels and is at least 1. toCanvas and
 * toUnits undo each other.
 */
#include "canvasmapping.h"

#include "pixelcanvas.h"

#include <algorithm>
#include <cmath>

namespace {

// Twips per unit over twips per pixel gives pixels per unit at scale 1, worked out at compile
// time.
constexpr double pixelsPerUnitX = PixelCanvas::twipsPerUnitX / PixelCanvas::twipsPerPixel;
constexpr double pixelsPerUnitY = PixelCanvas::twipsPerUnitY / PixelCanvas::twipsPerPixel;

} // namespace

// The border is rounded to whole device pixels as the canvas rounds it.
CanvasMapping::CanvasMapping(double scale)
    : m_scale(scale), m_border(std::max(1.0, double(std::lround(PixelCanvas::borderWidth * scale))))
{
}

raster::Point CanvasMapping::toCanvas(double x, double y) const
{
    // Unit (0, 0) lands on the first pixel inside the border, not on the canvas corner.
    return {m_border + x * pixelsPerUnitX * m_scale, m_border + y * pixelsPerUnitY * m_scale};
}

raster::Point CanvasMapping::toUnits(double x, double y) const
{
    return {(x - m_border) / (pixelsPerUnitX * m_scale), (y - m_border) / (pixelsPerUnitY * m_scale)};
}

// Only the horizontal rate, which is the one circle radii are measured in.
double CanvasMapping::pixelsPerUnit() const
{
    return pixelsPerUnitX * m_scale;
}
