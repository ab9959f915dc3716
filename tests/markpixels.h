#pragma once

#include "colour.h"
#include "drawingbox.h"
#include "pixelcanvas.h"
#include "raster.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

// The marks on the joins of corresponding points as a pupil sees them: each
// stroke's own pixels, those that change when it is left out.
namespace markpixels {

// Every call since the last Cls, to be drawn again onto a canvas with a
// line left out.
class ReplayBox : public DrawingBox
{
public:
    struct Drawn
    {
        std::size_t call = 0;
        raster::Point a;
        raster::Point b;
        std::uint32_t pen = 0;
        std::int16_t width = 0;
        bool dashed = false;
    };

    void Cls() override
    {
        m_calls.clear();
        m_lines.clear();
        // The pen as the box keeps it.
        setForeColor(m_pen);
        setDrawWidth(m_width);
        setDashes(m_dash, m_gap);
    }
    void Line(float x1, float y1, float x2, float y2) override
    {
        m_lines.push_back({m_calls.size(), {x1, y1}, {x2, y2}, m_pen, m_width, m_gap > 0});
        m_calls.push_back({Kind::Line, x1, y1, x2, y2});
    }
    void Circle(float x, float y, float radius) override { m_calls.push_back({Kind::Circle, x, y, radius}); }
    void setForeColor(std::uint32_t colour) override
    {
        m_pen = colour;
        m_calls.push_back({Kind::Colour});
        m_calls.back().colour = colour;
    }
    void setDrawWidth(std::int16_t pixels) override
    {
        m_width = pixels;
        m_calls.push_back({Kind::Width, float(pixels)});
    }
    void setDashes(float dash, float gap) override
    {
        m_dash = dash;
        m_gap = gap;
        m_calls.push_back({Kind::Dashes, dash, gap});
    }

    const std::vector<Drawn> &lines() const { return m_lines; }

    // Onto `canvas`, without the lines drawn by the calls `marks`; or those
    // alone.
    void replay(PixelCanvas &canvas, const std::vector<std::size_t> &marks, bool alone = false) const
    {
        canvas.Cls();
        for (std::size_t i = 0; i < m_calls.size(); ++i) {
            const Call &c = m_calls[i];
            const bool mark = std::find(marks.begin(), marks.end(), i) != marks.end();
            switch (c.kind) {
            case Kind::Line:
                if (alone == mark)
                    canvas.Line(c.a, c.b, c.c, c.d);
                break;
            case Kind::Circle:
                if (!alone)
                    canvas.Circle(c.a, c.b, c.c);
                break;
            case Kind::Colour:
                canvas.setForeColor(c.colour);
                break;
            case Kind::Width:
                canvas.setDrawWidth(std::int16_t(c.a));
                break;
            case Kind::Dashes:
                canvas.setDashes(c.a, c.b);
                break;
            }
        }
    }

private:
    enum class Kind { Line, Circle, Colour, Width, Dashes };
    struct Call
    {
        Kind kind;
        float a = 0;
        float b = 0;
        float c = 0;
        float d = 0;
        std::uint32_t colour = 0;
    };
    std::vector<Call> m_calls;
    std::vector<Drawn> m_lines;
    std::uint32_t m_pen = colour::black;
    std::int16_t m_width = 1;
    float m_dash = 0;
    float m_gap = 0;
};

inline bool near(raster::Point p, raster::Point q)
{
    return std::hypot(p.x - q.x, p.y - q.y) < 1e-3;
}

// The joins and their marks as drawn: solid lines of the helping colour and
// one width; the joins are those from one of the figure's or the copy's
// corners, or dots, to another; a tick crosses a join at right angles at
// its middle, a right angle is two strokes that meet.
struct Joins
{
    std::vector<ReplayBox::Drawn> joins;
    std::vector<ReplayBox::Drawn> ticks;
    std::vector<std::vector<ReplayBox::Drawn>> rightAngles;
};

inline Joins joinsOf(const ReplayBox &box)
{
    std::vector<raster::Point> points;
    for (const ReplayBox::Drawn &d : box.lines()) {
        const bool dot = near(d.a, d.b);
        if ((d.pen == colour::red || d.pen == colour::black) && (dot || d.width == 3)) {
            points.push_back(d.a);
            points.push_back(d.b);
        }
    }
    const auto isPoint = [&](raster::Point p) {
        return std::any_of(points.begin(), points.end(), [&](raster::Point q) { return near(p, q); });
    };
    Joins found;
    std::vector<ReplayBox::Drawn> guides;
    for (const ReplayBox::Drawn &d : box.lines())
        if (d.pen == colour::guide && !d.dashed && !near(d.a, d.b) && d.width <= 2)
            guides.push_back(d);
    for (const ReplayBox::Drawn &d : guides)
        if (isPoint(d.a) && isPoint(d.b))
            found.joins.push_back(d);
    if (found.joins.empty())
        return found;
    std::vector<ReplayBox::Drawn> strokes;
    for (const ReplayBox::Drawn &d : guides) {
        if ((isPoint(d.a) && isPoint(d.b)) || d.width != found.joins.front().width)
            continue;
        const raster::Point m{(d.a.x + d.b.x) / 2, (d.a.y + d.b.y) / 2};
        const bool tick = std::any_of(found.joins.begin(), found.joins.end(), [&](const ReplayBox::Drawn &j) {
            const double across = (d.b.x - d.a.x) * (j.b.x - j.a.x) + (d.b.y - d.a.y) * (j.b.y - j.a.y);
            return raster::distanceToSegment(m, j.a, j.b) < 1e-3 && std::abs(across) < 1e-3;
        });
        (tick ? found.ticks : strokes).push_back(d);
    }
    for (std::size_t i = 0; i < strokes.size(); ++i)
        for (std::size_t k = i + 1; k < strokes.size(); ++k)
            if (near(strokes[i].b, strokes[k].a))
                found.rightAngles.push_back({strokes[i], strokes[k]});
    return found;
}

inline int differing(const PixelCanvas &a, const PixelCanvas &b)
{
    int n = 0;
    const std::size_t size = std::size_t(a.width()) * std::size_t(a.height());
    for (std::size_t i = 0; i < size; ++i)
        n += a.pixels()[i] != b.pixels()[i];
    return n;
}

// A mark, and of its pixels those it shows of its own: those that change
// when it is left out.
struct Seen
{
    std::vector<ReplayBox::Drawn> mark;
    int own = 0;
    int alone = 0;
};

struct Marks
{
    std::vector<Seen> ticks;
    std::vector<Seen> rightAngles;
};

inline Marks seen(const ReplayBox &box, double scale)
{
    const Joins j = joinsOf(box);
    PixelCanvas all(PixelCanvas::Format::Xrgb32);
    PixelCanvas without(PixelCanvas::Format::Xrgb32);
    PixelCanvas blank(PixelCanvas::Format::Xrgb32);
    PixelCanvas alone(PixelCanvas::Format::Xrgb32);
    for (PixelCanvas *c : {&all, &without, &blank, &alone})
        c->setGeometry(400, 259, scale);
    box.replay(all, {});
    box.replay(blank, {}, true);
    const auto look = [&](const std::vector<ReplayBox::Drawn> &mark) {
        std::vector<std::size_t> calls;
        for (const ReplayBox::Drawn &d : mark)
            calls.push_back(d.call);
        box.replay(without, calls);
        box.replay(alone, calls, true);
        return Seen{mark, differing(all, without), differing(blank, alone)};
    };
    Marks out;
    for (const ReplayBox::Drawn &t : j.ticks)
        out.ticks.push_back(look({t}));
    for (const std::vector<ReplayBox::Drawn> &r : j.rightAngles)
        out.rightAngles.push_back(look(r));
    return out;
}

inline QString where(const Seen &s)
{
    QString text;
    for (const ReplayBox::Drawn &d : s.mark)
        text += QString("(%1, %2)-(%3, %4) ").arg(d.a.x).arg(d.a.y).arg(d.b.x).arg(d.b.y);
    return text + QString("shows %1 of its %2 pixels").arg(s.own).arg(s.alone);
}

} // namespace markpixels
