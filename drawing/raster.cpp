#include "raster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <tuple>
#include <utility>

namespace raster {

Rect Rect::intersected(const Rect &o) const
{
    const Rect r{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
                 std::min(bottom, o.bottom)};
    return r.isEmpty() ? Rect{} : r;
}

Rect Rect::united(const Rect &o) const
{
    if (isEmpty())
        return o;
    if (o.isEmpty())
        return *this;
    return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right),
            std::max(bottom, o.bottom)};
}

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

// Rows whose centres lie in (top, bottom], inside the clip.
Rows rowsBetween(const Target &target, double top, double bottom)
{
    return {std::max(target.clip.top, pixelAfter(top)), std::min(target.clip.bottom, pixelAfter(bottom))};
}

void addDisc(Span &span, Point centre, double radius, double y)
{
    const double dy = y - centre.y;
    if (std::abs(dy) >= radius)
        return;
    const double half = std::sqrt(radius * radius - dy * dy);
    span.add(centre.x - half, centre.x + half);
}

// One side of a line's body, crossed by the rows in [top, bottom).
struct Edge
{
    double top = 0;
    double bottom = 0;
    double x = 0;     // at top
    double slope = 0; // x per row

    Edge() = default;
    Edge(Point p, Point q)
    {
        if (q.y < p.y)
            std::swap(p, q);
        top = p.y;
        bottom = q.y;
        x = p.x;
        if (bottom > top)
            slope = (q.x - p.x) / (bottom - top);
    }

    double at(double y) const { return x + (y - top) * slope; }

    void addTo(Span &span, double y) const
    {
        if (y < top || y >= bottom)
            return;
        span.add(at(y), at(y));
    }
};

// Writes rows of the target, inside its clip.
class Pixels
{
public:
    explicit Pixels(const Target &target)
        : m_origin(target.pixels + std::ptrdiff_t(target.originY) * target.stride + target.originX),
          m_stride(target.stride), m_left(target.clip.left), m_right(target.clip.right)
    {
    }

    // Columns [first, end).
    void fill(int row, int first, int end, std::uint32_t pixel) const
    {
        first = std::max(m_left, first);
        end = std::min(m_right, end);
        if (first >= end)
            return;
        std::uint32_t *line = m_origin + std::ptrdiff_t(row) * m_stride;
        std::fill(line + first, line + end, pixel);
    }

    // Columns whose centres lie in (lo, hi].
    void paint(int row, double lo, double hi, std::uint32_t pixel) const
    {
        fill(row, pixelAfter(lo), pixelAfter(hi), pixel);
    }

    void paint(int row, const Span &span, std::uint32_t pixel) const
    {
        if (!span.isEmpty())
            paint(row, span.lo, span.hi, pixel);
    }

private:
    std::uint32_t *m_origin;
    std::ptrdiff_t m_stride;
    int m_left;
    int m_right;
};

Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }

} // namespace

void fillRect(const Target &target, const Rect &rect, std::uint32_t pixel)
{
    const Rect r = rect.intersected(target.clip);
    if (r.isEmpty())
        return;
    const auto at = [&target, &r](int row) {
        return target.pixels + std::ptrdiff_t(row + target.originY) * target.stride + target.originX + r.left;
    };
    const std::size_t width = std::size_t(r.right - r.left);
    std::uint32_t *first = at(r.top);
    std::fill(first, first + width, pixel);
    // The C library copies with the widest stores the processor has, so
    // copying the first row is far cheaper than filling each one.
    for (int row = r.top + 1; row < r.bottom; ++row)
        std::memcpy(at(row), first, width * sizeof(std::uint32_t));
}

void fillLine(const Target &target, Point a, Point b, double width, std::uint32_t pixel)
{
    // Drawn from either end, a segment gives the same arithmetic.
    if (std::tuple(b.y, b.x) < std::tuple(a.y, a.x))
        std::swap(a, b);

    const double r = width / 2;
    const Point d = b - a;
    const double length = std::hypot(d.x, d.y);
    // The two long sides; the short ones are diameters of the end discs.
    std::array<Edge, 2> sides;
    if (length > 0) {
        const Point n{-d.y * r / length, d.x * r / length};
        sides = {Edge(a + n, b + n), Edge(a - n, b - n)};
    }

    const Pixels pixels(target);
    const Rows rows = rowsBetween(target, a.y - r, b.y + r);
    // Between the ends only the sides count: the same span, found faster.
    const Rows between = rowsBetween(target, a.y + r, b.y - r);
    for (int row = rows.first; row < rows.end; ++row) {
        const double y = row + 0.5;
        if (row >= between.first && row < between.end) {
            const double x1 = sides[0].at(y);
            const double x2 = sides[1].at(y);
            pixels.paint(row, std::min(x1, x2), std::max(x1, x2), pixel);
            continue;
        }
        Span span;
        addDisc(span, a, r, y);
        addDisc(span, b, r, y);
        for (const Edge &side : sides)
            side.addTo(span, y);
        pixels.paint(row, span, pixel);
    }
}

void fillDisc(const Target &target, Point centre, double radius, std::uint32_t pixel)
{
    const Pixels pixels(target);
    const Rows rows = rowsBetween(target, centre.y - radius, centre.y + radius);
    for (int row = rows.first; row < rows.end; ++row) {
        Span span;
        addDisc(span, centre, radius, row + 0.5);
        pixels.paint(row, span, pixel);
    }
}

void fillRing(const Target &target, Point centre, double inner, double outer, std::uint32_t pixel)
{
    const Pixels pixels(target);
    const Rows rows = rowsBetween(target, centre.y - outer, centre.y + outer);
    for (int row = rows.first; row < rows.end; ++row) {
        const double y = row + 0.5;
        Span out;
        Span in;
        addDisc(out, centre, outer, y);
        addDisc(in, centre, inner, y);
        if (out.isEmpty())
            continue;
        if (in.isEmpty()) {
            pixels.paint(row, out, pixel);
        } else {
            pixels.paint(row, out.lo, in.lo, pixel);
            pixels.paint(row, in.hi, out.hi, pixel);
        }
    }
}

double distanceToSegment(Point p, Point a, Point b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    double t = 0;
    if (length2 > 0)
        t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

} // namespace raster
