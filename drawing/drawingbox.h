#pragma once

#include <cstdint>

// The drawing operations the redraw needs, in user units of the box: origin
// at the top-left of the drawing area, x to the right, y downwards.
class DrawingBox
{
public:
    virtual ~DrawingBox() = default;

    // Back colour all over; nothing drawn before remains.
    virtual void Cls() = 0;
    // A segment in the fore colour, draw width pixels wide.
    virtual void Line(float x1, float y1, float x2, float y2) = 0;
    // Round on the screen, radius in horizontal units; outlined with the
    // fore colour and filled with the fill colour.
    virtual void Circle(float x, float y, float radius) = 0;
    // 0x00BBGGRR.
    virtual void setForeColor(std::uint32_t colour) = 0;
    virtual void setDrawWidth(std::int16_t pixels) = 0;
    // Later lines dashed: `dash` units drawn, `gap` units left, fitted so
    // that each line begins and ends with a dash. A gap of 0 draws solid,
    // as every box does until told otherwise; a box that cannot dash
    // draws solid.
    virtual void setDashes(float dash, float gap)
    {
        (void)dash;
        (void)gap;
    }
};
