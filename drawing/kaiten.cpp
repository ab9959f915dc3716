/*
 * Redraws the whole picture for one angle: clears the box, writes the angle with a degree sign
 * into the label, draws the centre dot, then the figure as a closed red chain about (60, 40). It
 * then turns the six vertices (x1..x6, y1..y6) by the angle into the state's rx/ry fields and
 * draws s.copy() in black.
 */
#include "kaiten.h"

#include "colour.h"

#include <cmath>
#include <string>

namespace {

constexpr double centreX = 60;
constexpr double centreY = 40;

// Figure y points up, the box's y points down.
void drawChain(DrawingBox &box, const std::array<FigureState::Vertex, 6> &v)
{
    for (std::size_t i = 0; i < v.size(); ++i) {
        const auto &from = v[i];
        // The modulo closes the chain, so the last vertex joins back to the first: six vertices
        // give six lines.
        const auto &to = v[(i + 1) % v.size()];
        box.Line(float(centreX + from.x), float(centreY - from.y),
                 float(centreX + to.x), float(centreY - to.y));
    }
}

} // namespace

void kaiten(FigureState &s, DrawingBox &Picture1, Caption &Label2)
{
    Picture1.Cls();
    // Degrees to radians, with pi rounded to five decimals, so turns are very slightly short.
    const double rad = 3.14159 / 180;
    Label2.setCaption(std::to_string(s.angle) + "\u00B0");

    // Drawn with the black pen every redraw ends with; the fill makes it red.
    Picture1.Circle(float(centreX), float(centreY), 2);

    Picture1.setForeColor(colour::red);
    drawChain(Picture1, s.figure());
    Picture1.setForeColor(colour::black);

    const double t = s.angle * rad;
    const double c = std::cos(t);
    const double sn = std::sin(t);
    // Counter-clockwise turn in figure coordinates (y up): at 90 degrees (1, 0) goes to about (0,
    // 1). drawChain flips y, so the copy also turns counter-clockwise on screen.
    const auto turn = [c, sn](double x, double y, double &rx, double &ry) {
        rx = x * c - y * sn;
        ry = x * sn + y * c;
    };
    turn(s.x1, s.y1, s.rx1, s.ry1);
    turn(s.x2, s.y2, s.rx2, s.ry2);
    turn(s.x3, s.y3, s.rx3, s.ry3);
    turn(s.x4, s.y4, s.rx4, s.ry4);
    turn(s.x5, s.y5, s.rx5, s.ry5);
    turn(s.x6, s.y6, s.rx6, s.ry6);

    drawChain(Picture1, s.copy());
}
