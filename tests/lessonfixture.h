#pragma once

#include "canvasmapping.h"
#include "colour.h"
#include "lesson.h"
#include "pixelcanvas.h"
#include "textcaption.h"

#include <cmath>
#include <memory>
#include <vector>

// What a lesson draws, as calls and as pixels.
namespace lessonfixture {

// Each line since the last Cls, with the pen it was drawn with.
class RecordingBox : public DrawingBox
{
public:
    struct Drawn
    {
        raster::Point a;
        raster::Point b;
        std::uint32_t pen = 0;
        std::int16_t width = 0;
        bool dashed = false;
    };

    std::vector<Drawn> lines;
    int circles = 0;

    void Cls() override
    {
        lines.clear();
        circles = 0;
    }
    void Line(float x1, float y1, float x2, float y2) override
    {
        lines.push_back({{x1, y1}, {x2, y2}, m_pen, m_width, m_dashed});
    }
    void Circle(float, float, float) override { ++circles; }
    void setForeColor(std::uint32_t c) override { m_pen = c; }
    void setDrawWidth(std::int16_t w) override { m_width = w; }
    void setDashes(float, float gap) override { m_dashed = gap > 0; }

    std::vector<Drawn> with(std::uint32_t pen, std::int16_t width) const
    {
        std::vector<Drawn> found;
        for (const Drawn &d : lines)
            if (d.pen == pen && d.width == width)
                found.push_back(d);
        return found;
    }

private:
    std::uint32_t m_pen = colour::black;
    std::int16_t m_width = 1;
    bool m_dashed = false;
};

struct Recorded
{
    RecordingBox box;
    TextCaption caption;
    Lesson lesson{box, caption};
};

// The lesson drawing into the page's canvas at `scale`.
struct Pixels
{
    PixelCanvas canvas{PixelCanvas::Format::Xrgb32};
    TextCaption caption;
    std::unique_ptr<Lesson> lesson;

    explicit Pixels(double scale)
    {
        canvas.setGeometry(400, 259, scale);
        lesson = std::make_unique<Lesson>(canvas, caption);
    }

    // Red pixels farther from the centre than the centre dot reaches.
    int redOutsideDot() const
    {
        const CanvasMapping map(canvas.scale());
        const Vertex c = lesson->scene().centre();
        const raster::Point dot = map.toCanvas(Lesson::centreX + c.x, Lesson::centreY - c.y);
        const double reach = 2 * map.pixelsPerUnit() + 2 * canvas.scale() + 1.5;
        int red = 0;
        for (int y = 0; y < canvas.height(); ++y) {
            for (int x = 0; x < canvas.width(); ++x) {
                if (canvas.pixels()[std::size_t(y) * canvas.width() + x] != 0xFFFF0000u)
                    continue;
                if (std::hypot(x + 0.5 - dot.x, y + 0.5 - dot.y) > reach)
                    ++red;
            }
        }
        return red;
    }
};

// Line mode with the axis `steps` round and the paper folded over it, the
// fold played to its end.
inline void foldOver(Lesson &lesson, int steps)
{
    lesson.setMode(Lesson::Mode::Line);
    lesson.line().turnAxis(steps);
    lesson.line().toggleFold();
    while (lesson.line().foldStep()) {
    }
}

// The angle reached with the window's buttons.
inline void turnTo(Lesson &lesson, int angle)
{
    while (lesson.point().angle() < angle)
        lesson.click(1);
    while (lesson.point().angle() > angle)
        lesson.click(2);
}

} // namespace lessonfixture
