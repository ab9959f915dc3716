#pragma once

#include "raster.h"

// Between the drawing box's user units and the pixels of its canvas as the
// page holds them: device pixels from the canvas's top-left corner, border
// included, as PixelCanvas lays them out at `scale`.
class CanvasMapping
{
public:
    explicit CanvasMapping(double scale);

    raster::Point toCanvas(double x, double y) const;
    raster::Point toUnits(double x, double y) const;
    // Device pixels per horizontal unit.
    double pixelsPerUnit() const;

private:
    double m_scale = 1;
    double m_border = 1;
};
