#pragma once

#include "canvasmapping.h"
#include "lesson.h"
#include "pixelcanvas.h"
#include "textcaption.h"

#include <memory>
#include <string>

// What the lesson page's script calls, a file an activity. Points are
// canvas pixels: device pixels from the canvas's top-left corner. Strings
// are UTF-8, each valid until the next call of the same function.

// The window's box and label with the lesson drawing into them.
struct Page
{
    PixelCanvas canvas{PixelCanvas::Format::Rgba8};
    TextCaption label;
    std::unique_ptr<Lesson> lesson;

    raster::Point units(double x, double y) const { return CanvasMapping(canvas.scale()).toUnits(x, y); }
    // A length on the canvas in units.
    double unitsOf(double canvasPixels) const
    {
        return canvasPixels / CanvasMapping(canvas.scale()).pixelsPerUnit();
    }
};

// Made by lesson_load, before any other call.
Page &page();

// Keeps `text` until the next call that keeps into the same slot.
const char *kept(std::string &slot, std::string text);
