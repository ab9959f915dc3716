#include "pixelcanvas.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

constexpr double pixelsPerUnitX = PixelCanvas::twipsPerUnitX / PixelCanvas::twipsPerPixel;
constexpr double pixelsPerUnitY = PixelCanvas::twipsPerUnitY / PixelCanvas::twipsPerPixel;

// A turned copy that should fall on the figure misses it by about 1e-4 units.
// On a grid of 1/256 unit both land on the same point, whatever the screen's
// scale, and so cover the same pixels; the grid is far finer than a pixel.
double snap(float units)
{
    return std::round(double(units) * 256) / 256;
}

// Screens scale whole sizes to the nearest device pixel.
int devicePixels(double pixels)
{
    return int(std::lround(pixels));
}

raster::Rect bounds(double left, double top, double right, double bottom)
{
    return {int(std::floor(left)), int(std::floor(top)), int(std::ceil(right)), int(std::ceil(bottom))};
}

// Memory for a new picture; false where it cannot be had.
bool allocate(std::vector<std::uint32_t> &pixels, std::size_t count)
{
#if defined(__cpp_exceptions)
    try {
        pixels.resize(count);
    } catch (const std::bad_alloc &) {
        return false;
    }
#else
    // Built without exceptions (the web edition) it would abort instead; the
    // scale's range keeps it far from that.
    pixels.resize(count);
#endif
    return true;
}

} // namespace

PixelCanvas::PixelCanvas(Format format)
    : m_format(format)
{
    m_shapes.reserve(16);
}

std::uint32_t PixelCanvas::pixelOf(std::uint32_t bgr) const
{
    if (m_format == Format::Rgba8)
        return 0xFF000000u | bgr; // little-endian: R, G, B, A
    return 0xFF000000u | std::uint32_t(colour::redOf(bgr)) << 16 | std::uint32_t(colour::greenOf(bgr)) << 8
           | std::uint32_t(colour::blueOf(bgr));
}

bool PixelCanvas::setGeometry(int width, int height, double scale)
{
    // Written so that NaN fails every test.
    if (!(scale >= minScale && scale <= maxScale) || width < 0 || height < 0)
        return false;
    const double exactWidth = width * scale;
    const double exactHeight = height * scale;
    if (!(exactWidth <= maxSide && exactHeight <= maxSide))
        return false;
    const int w = devicePixels(exactWidth);
    const int h = devicePixels(exactHeight);
    if (w == m_width && h == m_height && scale == m_scale)
        return true;
    const std::size_t count = std::size_t(w) * std::size_t(h);
    if (count > m_pixels.max_size())
        return false;
    // The new picture's memory first: if it cannot be had, the canvas is as
    // it was.
    std::vector<std::uint32_t> pixels;
    if (!allocate(pixels, count))
        return false;
    m_pixels.swap(pixels);
    m_width = w;
    m_height = h;
    m_scale = scale;
    // A border at least one device pixel wide.
    const int border = std::max(1, devicePixels(borderWidth * scale));
    m_area = raster::Rect{border, border, w - border, h - border}.intersected({0, 0, w, h});
    rebuild();
    return true;
}

// The border and the back colour, then everything drawn since the last Cls.
void PixelCanvas::rebuild()
{
    std::fill(m_pixels.begin(), m_pixels.end(), pixelOf(colour::black));
    const raster::Target whole{m_pixels.data(), m_width, 0, 0, {0, 0, m_width, m_height}};
    raster::fillRect(whole, m_area, pixelOf(colour::lightYellow));
    m_inked = {};
    for (const Shape &shape : m_shapes)
        m_inked = m_inked.united(render(shape));
    m_changed = {0, 0, m_width, m_height};
}

raster::Target PixelCanvas::target()
{
    return {m_pixels.data(), m_width, m_area.left, m_area.top,
            {0, 0, m_area.right - m_area.left, m_area.bottom - m_area.top}};
}

void PixelCanvas::changed(const raster::Rect &r)
{
    const raster::Rect clipped = r.intersected(target().clip);
    if (clipped.isEmpty())
        return;
    m_changed = m_changed.united(
        {clipped.left + m_area.left, clipped.top + m_area.top, clipped.right + m_area.left, clipped.bottom + m_area.top});
}

raster::Rect PixelCanvas::takeChanged()
{
    const raster::Rect r = m_changed;
    m_changed = {};
    return r;
}

void PixelCanvas::Cls()
{
    m_shapes.clear();
    // Only what was drawn needs clearing.
    raster::fillRect(target(), m_inked, pixelOf(colour::lightYellow));
    changed(m_inked);
    m_inked = {};
}

void PixelCanvas::Line(float x1, float y1, float x2, float y2)
{
    add({Shape::Kind::Line, x1, y1, x2, y2, m_foreColor, m_drawWidth, m_dash, m_gap});
}

void PixelCanvas::Circle(float x, float y, float radius)
{
    add({Shape::Kind::Circle, x, y, radius, 0, m_foreColor, m_drawWidth});
}

void PixelCanvas::setForeColor(std::uint32_t colour)
{
    m_foreColor = colour;
}

void PixelCanvas::setDrawWidth(std::int16_t pixels)
{
    m_drawWidth = pixels;
}

void PixelCanvas::setDashes(float dash, float gap)
{
    m_dash = dash;
    m_gap = gap;
}

void PixelCanvas::add(const Shape &shape)
{
    m_shapes.push_back(shape);
    const raster::Rect inked = render(shape);
    m_inked = m_inked.united(inked);
    changed(inked);
}

raster::Point PixelCanvas::toDevice(float x, float y) const
{
    return {snap(x) * pixelsPerUnitX * m_scale, snap(y) * pixelsPerUnitY * m_scale};
}

raster::Rect PixelCanvas::render(const Shape &shape)
{
    if (m_pixels.empty())
        return {};
    const raster::Target t = target();
    const double width = shape.width * m_scale;
    switch (shape.kind) {
    case Shape::Kind::Line: {
        const raster::Point a = toDevice(shape.x1, shape.y1);
        const raster::Point b = toDevice(shape.x2, shape.y2);
        if (shape.gap > 0 && shape.dash > 0)
            renderDashes(shape, t, a, b, width);
        else
            raster::fillLine(t, a, b, width, pixelOf(shape.pen));
        const double margin = width / 2 + 1;
        return bounds(std::min(a.x, b.x) - margin, std::min(a.y, b.y) - margin, std::max(a.x, b.x) + margin,
                      std::max(a.y, b.y) + margin)
            .intersected(t.clip);
    }
    case Shape::Kind::Circle: {
        const raster::Point centre = toDevice(shape.x1, shape.y1);
        const double r = snap(shape.x2) * pixelsPerUnitX * m_scale;
        raster::fillDisc(t, centre, r, pixelOf(m_fillColor));
        raster::fillRing(t, centre, r - width / 2, r + width / 2, pixelOf(shape.pen));
        const double reach = r + width / 2 + 1;
        return bounds(centre.x - reach, centre.y - reach, centre.x + reach, centre.y + reach).intersected(t.clip);
    }
    }
    return {};
}

// The pattern is stretched to a whole number of dashes, so that corners,
// where the eye looks for the shape, are always drawn.
void PixelCanvas::renderDashes(const Shape &shape, const raster::Target &t, raster::Point a, raster::Point b,
                               double width)
{
    const double dx = shape.x2 - shape.x1;
    const double dy = shape.y2 - shape.y1;
    const double units = std::hypot(dx * pixelsPerUnitX, dy * pixelsPerUnitY) / pixelsPerUnitX;
    const double period = double(shape.dash) + double(shape.gap);
    const int dashes = std::max(1, int(std::lround((units + shape.gap) / period)));
    if (dashes == 1) {
        raster::fillLine(t, a, b, width, pixelOf(shape.pen));
        return;
    }
    // Fractions of the line: `dashes` dashes and one gap fewer fill it.
    const double unit = 1.0 / (dashes * period - shape.gap);
    for (int i = 0; i < dashes; ++i) {
        const double from = i * period * unit;
        const double to = from + shape.dash * unit;
        raster::fillLine(t, {a.x + (b.x - a.x) * from, a.y + (b.y - a.y) * from},
                         {a.x + (b.x - a.x) * to, a.y + (b.y - a.y) * to}, width, pixelOf(shape.pen));
    }
}
