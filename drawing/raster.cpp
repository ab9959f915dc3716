#include "raster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <tuple>

namespace raster {

namespace {

// The first pixel whose centre lies past `edge`, never below 0. Truncation is
// floor for what is left, and far cheaper than std::floor, which this runs
// twice a row.
int pixelAfter(double edge)
{
    const double centres = edge + 0.5;
    if (!(centres > 0))
        return 0;
    return centres < 1e9 ? int(centres) : 1'000'000'000;
}

// Where one row of pixel centres crosses a convex shape.
struct Span
{
    double lo = std::numeric_limits<double>::infinity();
    double hi = -std::numeric_limits<double>::infinity();

    void add(double from, double to)
    {
        lo = std::min(lo, from);
        hi = std::max(hi, to);
    }
    bool isEmpty() const { return !(lo < hi); }
};

struct Rows
{
    int first;
    int end;
};

// Rows whose centres lie in (top, bottom].
Rows rowsBetween(const QImage &image, double top, double bottom)
{
    return {std::max(0, pixelAfter(top)), std::min(image.height(), pixelAfter(bottom))};
}

void addDisc(Span &span, QPointF centre, double radius, double y)
{
    const double dy = y - centre.y();
    if (std::abs(dy) >= radius)
        return;
    const double half = std::sqrt(radius * radius - dy * dy);
    span.add(centre.x() - half, centre.x() + half);
}

// One side of a line's body, crossed by the rows in [top, bottom).
struct Edge
{
    double top = 0;
    double bottom = 0;
    double x = 0;     // at top
    double slope = 0; // x per row

    Edge() = default;
    Edge(QPointF p, QPointF q)
    {
        if (q.y() < p.y())
            std::swap(p, q);
        top = p.y();
        bottom = q.y();
        x = p.x();
        if (bottom > top)
            slope = (q.x() - p.x()) / (bottom - top);
    }

    double at(double y) const { return x + (y - top) * slope; }

    void addTo(Span &span, double y) const
    {
        if (y < top || y >= bottom)
            return;
        span.add(at(y), at(y));
    }
};

// Writes rows of one image; the image is detached once, not per row.
class Pixels
{
public:
    explicit Pixels(QImage &image)
        : m_bits(image.bits()), m_stride(image.bytesPerLine()), m_width(image.width())
    {
    }

    // Columns [first, end).
    void fill(int row, int first, int end, QRgb colour) const
    {
        first = std::max(0, first);
        end = std::min(m_width, end);
        if (first >= end)
            return;
        auto *line = reinterpret_cast<QRgb *>(m_bits + qsizetype(row) * m_stride);
        std::fill(line + first, line + end, colour);
    }

    // Columns whose centres lie in (lo, hi].
    void paint(int row, double lo, double hi, QRgb colour) const
    {
        fill(row, pixelAfter(lo), pixelAfter(hi), colour);
    }

    void paint(int row, const Span &span, QRgb colour) const
    {
        if (!span.isEmpty())
            paint(row, span.lo, span.hi, colour);
    }

private:
    uchar *m_bits;
    qsizetype m_stride;
    int m_width;
};

} // namespace

void fillRect(QImage &image, const QRect &rect, QRgb colour)
{
    const QRect r = rect & image.rect();
    if (r.isEmpty())
        return;
    // A view of the rectangle, so Qt's vectorised fill does the rows.
    const qsizetype stride = image.bytesPerLine();
    QImage part(image.bits() + r.top() * stride + r.left() * qsizetype(sizeof(QRgb)), r.width(),
                r.height(), stride, image.format());
    part.fill(colour);
}

void fillLine(QImage &image, QPointF a, QPointF b, double width, QRgb colour)
{
    // Drawn from either end, a segment gives the same arithmetic.
    if (std::tuple(b.y(), b.x()) < std::tuple(a.y(), a.x()))
        std::swap(a, b);

    const double r = width / 2;
    const QPointF d = b - a;
    const double length = std::hypot(d.x(), d.y());
    // The two long sides; the short ones are diameters of the end discs.
    std::array<Edge, 2> sides;
    if (length > 0) {
        const QPointF n(-d.y() * r / length, d.x() * r / length);
        sides = {Edge(a + n, b + n), Edge(a - n, b - n)};
    }

    const Pixels pixels(image);
    const Rows rows = rowsBetween(image, a.y() - r, b.y() + r);
    // Between the ends only the sides count: the same span, found faster.
    const Rows between = rowsBetween(image, a.y() + r, b.y() - r);
    for (int row = rows.first; row < rows.end; ++row) {
        const double y = row + 0.5;
        if (row >= between.first && row < between.end) {
            const double x1 = sides[0].at(y);
            const double x2 = sides[1].at(y);
            pixels.paint(row, std::min(x1, x2), std::max(x1, x2), colour);
            continue;
        }
        Span span;
        addDisc(span, a, r, y);
        addDisc(span, b, r, y);
        for (const Edge &side : sides)
            side.addTo(span, y);
        pixels.paint(row, span, colour);
    }
}

void fillDisc(QImage &image, QPointF centre, double radius, QRgb colour)
{
    const Pixels pixels(image);
    const Rows rows = rowsBetween(image, centre.y() - radius, centre.y() + radius);
    for (int row = rows.first; row < rows.end; ++row) {
        Span span;
        addDisc(span, centre, radius, row + 0.5);
        pixels.paint(row, span, colour);
    }
}

void fillRing(QImage &image, QPointF centre, double inner, double outer, QRgb colour)
{
    const Pixels pixels(image);
    const Rows rows = rowsBetween(image, centre.y() - outer, centre.y() + outer);
    for (int row = rows.first; row < rows.end; ++row) {
        const double y = row + 0.5;
        Span out;
        Span in;
        addDisc(out, centre, outer, y);
        addDisc(in, centre, inner, y);
        if (out.isEmpty())
            continue;
        if (in.isEmpty()) {
            pixels.paint(row, out, colour);
        } else {
            pixels.paint(row, out.lo, in.lo, colour);
            pixels.paint(row, in.hi, out.hi, colour);
        }
    }
}

} // namespace raster
