#pragma once

#include "colour.h"
#include "drawingbox.h"
#include "raster.h"

#include <cstdint>
#include <vector>

// The drawing box's persistent picture: the whole box, border included, in
// pixels of the screen it is shown on. It is drawn to in the box's user
// units, and keeps what was drawn since the last Cls so that it can draw it
// again when the size or the screen's scale changes.
class PixelCanvas : public DrawingBox
{
public:
    // How a colour is laid out in a pixel's 32 bits: as 0xffRRGGBB, or as
    // the bytes R, G, B, A in memory, as an HTML canvas holds them.
    enum class Format { Xrgb32, Rgba8 };

    static constexpr double twipsPerPixel = 15;
    static constexpr double twipsPerUnitX = 49.75;
    static constexpr double twipsPerUnitY = 49.687439;
    static constexpr int borderWidth = 1;

    explicit PixelCanvas(Format format);

    // The scales a canvas is drawn at: a scale comes from outside (a setting,
    // the screen, the page), and beyond these the picture would not fit in
    // memory, or would be too small to see.
    static constexpr double minScale = 0.25;
    static constexpr double maxScale = 16;
    // The longest side in device pixels, as browsers and QImage take it.
    static constexpr int maxSide = 32767;

    // The box's size in pixels at 96 dots per inch, and how many device
    // pixels the screen has for each of them. Returns false and changes
    // nothing where the scale is not a finite number from minScale to
    // maxScale, a size is negative or the picture would be too large, or its
    // memory cannot be had.
    bool setGeometry(int width, int height, double scale);

    void Cls() override;
    void Line(float x1, float y1, float x2, float y2) override;
    void Circle(float x, float y, float radius) override;
    void setForeColor(std::uint32_t colour) override;
    void setDrawWidth(std::int16_t pixels) override;
    void setDashes(float dash, float gap) override;

    // Rows of width() pixels, top to bottom.
    const std::uint32_t *pixels() const { return m_pixels.data(); }
    int width() const { return m_width; }
    int height() const { return m_height; }
    double scale() const { return m_scale; }

    // The device pixels changed since the last call.
    raster::Rect takeChanged();

private:
    struct Shape
    {
        enum class Kind { Line, Circle } kind;
        float x1, y1, x2, y2; // a circle keeps its radius in x2
        std::uint32_t pen;
        std::int16_t width;
        float dash = 0;
        float gap = 0;
    };

    std::uint32_t pixelOf(std::uint32_t bgr) const;
    void add(const Shape &shape);
    // Returns the bounds of what it may have drawn, relative to the area.
    raster::Rect render(const Shape &shape);
    void renderDashes(const Shape &shape, const raster::Target &target, raster::Point a, raster::Point b,
                      double width);
    raster::Point toDevice(float x, float y) const;
    raster::Target target();
    void rebuild();
    void changed(const raster::Rect &areaRelative);

    Format m_format;
    int m_width = 0;
    int m_height = 0;
    double m_scale = 1;
    raster::Rect m_area;
    std::vector<std::uint32_t> m_pixels;

    std::uint32_t m_foreColor = colour::black;
    std::uint32_t m_fillColor = colour::red;
    std::int16_t m_drawWidth = 1;
    float m_dash = 0;
    float m_gap = 0;

    // Bounds of everything in the area that is not back colour.
    raster::Rect m_inked;
    raster::Rect m_changed;
    std::vector<Shape> m_shapes;
};
