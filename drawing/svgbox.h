#pragma once

#include "drawingbox.h"

#include <cstdint>
#include <string>

// A drawing box that writes what is drawn as SVG, for paper: lines stay
// lines at any size, never pixels made larger. In the box's user units,
// each pen pixel as wide as it is on the screen at scale 1.
class SvgBox : public DrawingBox
{
public:
    // The drawing area, in units; nothing is filled behind what is drawn
    // unless `background` is given (0x00BBGGRR).
    SvgBox(double width, double height, std::int32_t background = -1);

    void Cls() override;
    void Line(float x1, float y1, float x2, float y2) override;
    void Circle(float x, float y, float radius) override;
    void setForeColor(std::uint32_t colour) override { m_fore = colour; }
    void setDrawWidth(std::int16_t pixels) override { m_width = pixels; }
    void setDashes(float dash, float gap) override;
    // Pens thinner than `units` drawn that wide: a thin line printed small
    // would be too faint on paper.
    void setMinimumPen(double units) { m_minimumPen = units; }

    // Words at (x, y), their middle there, `size` units high.
    void text(double x, double y, double size, std::uint32_t colour, const std::string &words);

    // A whole <svg> element, `cssWidth` wide (any CSS length), its height
    // in proportion.
    std::string svg(const std::string &cssWidth) const;
    // What was drawn, without the <svg> around it.
    const std::string &body() const { return m_body; }

private:
    double penWidth() const;

    double m_width_units = 0;
    double m_height_units = 0;
    std::int32_t m_background = -1;
    std::uint32_t m_fore = 0;
    std::int16_t m_width = 1;
    float m_dash = 0;
    float m_gap = 0;
    double m_minimumPen = 0;
    std::string m_body;
};
