#pragma once

#include "canvasmapping.h"
#include "catalogue.h"
#include "colour.h"
#include "lesson.h"
#include "pixelcanvas.h"
#include "symmetry.h"
#include "textcaption.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

// What a lesson draws, as calls and as pixels.
namespace lessonfixture {

inline const QList<double> scales = {1, 1.25, 1.5, 2, 3};

inline QString name(int figure)
{
    const std::string_view n = catalogue()[std::size_t(figure)].name;
    return QString::fromUtf8(n.data(), qsizetype(n.size()));
}

inline raster::Point boxPoint(Vertex v)
{
    return {Lesson::centreX + v.x, Lesson::centreY - v.y};
}

inline bool near(raster::Point p, raster::Point q, double tolerance)
{
    return std::hypot(p.x - q.x, p.y - q.y) <= tolerance;
}

inline std::vector<raster::Point> boxPolygon(const std::vector<Vertex> &chain)
{
    std::vector<raster::Point> out;
    for (const Vertex &v : chain)
        out.push_back(boxPoint(v));
    return out;
}

// How many stops of the line mode's axis from 0 to `degrees`, for the
// figure.
inline int axisSteps(int figure, double degrees)
{
    const std::vector<double> stops = axisStops(symmetryOf(catalogue()[std::size_t(figure)].vertices));
    const auto at = std::find_if(stops.begin(), stops.end(), [&](double s) { return std::abs(s - degrees) < 1e-9; });
    return int(at - stops.begin());
}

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

// Lines that all start `radius` from `at`, enough of them for a ring: the
// one where the next line on the dot grid starts.
inline bool ringAt(const std::vector<RecordingBox::Drawn> &lines, raster::Point at, double radius)
{
    if (lines.size() < 12)
        return false;
    return std::all_of(lines.begin(), lines.end(), [&](const RecordingBox::Drawn &d) {
        return std::abs(std::hypot(d.a.x - at.x, d.a.y - at.y) - radius) < 1e-3;
    });
}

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
