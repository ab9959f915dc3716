#pragma once

#include "drawingbox.h"

// A drawing box that keeps nothing: for a redraw whose result alone counts.
class NullBox : public DrawingBox
{
public:
    void Cls() override {}
    void Line(float, float, float, float) override {}
    void Circle(float, float, float) override {}
    void setForeColor(std::uint32_t) override {}
    void setDrawWidth(std::int16_t) override {}
};
