#include "svgbox.h"

#include "pixelcanvas.h"

#include <algorithm>
#include <cmath>

namespace {

// Numbers as SVG wants them, to a thousandth of a unit: printf's floating
// point would double the size of the web edition's program.
std::string number(double v)
{
    const long thousandths = std::lround(v * 1000);
    std::string s = thousandths < 0 ? "-" : "";
    const long a = std::labs(thousandths);
    s += std::to_string(a / 1000);
    std::string fraction = std::to_string(1000 + a % 1000).substr(1);
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    if (!fraction.empty())
        s += "." + fraction;
    return s;
}

std::string cssColour(std::uint32_t bgr)
{
    constexpr char hex[] = "0123456789abcdef";
    std::string s = "#";
    for (const int shift : {0, 8, 16}) {
        const unsigned c = (bgr >> shift) & 0xFF;
        s += hex[c >> 4];
        s += hex[c & 15];
    }
    return s;
}

std::string escaped(const std::string &words)
{
    std::string out;
    for (const char c : words) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

} // namespace

SvgBox::SvgBox(double width, double height, std::int32_t background)
    : m_width_units(width), m_height_units(height), m_background(background)
{
}

double SvgBox::penWidth() const
{
    return std::max(m_minimumPen, m_width * PixelCanvas::twipsPerPixel / PixelCanvas::twipsPerUnitX);
}

void SvgBox::Cls()
{
    m_body.clear();
    if (m_background >= 0)
        m_body += "<rect width=\"" + number(m_width_units) + "\" height=\"" + number(m_height_units)
                  + "\" fill=\"" + cssColour(std::uint32_t(m_background)) + "\"/>";
}

void SvgBox::setDashes(float dash, float gap)
{
    m_dash = gap > 0 ? dash : 0;
    m_gap = gap > 0 ? gap : 0;
}

void SvgBox::Line(float x1, float y1, float x2, float y2)
{
    const double w = penWidth();
    // A line of no length is the pen's round dot.
    if (x1 == x2 && y1 == y2) {
        m_body += "<circle cx=\"" + number(x1) + "\" cy=\"" + number(y1) + "\" r=\"" + number(w / 2) + "\" fill=\""
                  + cssColour(m_fore) + "\"/>";
        return;
    }
    m_body += "<line x1=\"" + number(x1) + "\" y1=\"" + number(y1) + "\" x2=\"" + number(x2) + "\" y2=\""
              + number(y2) + "\" stroke=\"" + cssColour(m_fore) + "\" stroke-width=\"" + number(w)
              + "\" stroke-linecap=\"round\"";
    if (m_gap > 0)
        m_body += " stroke-dasharray=\"" + number(m_dash) + " " + number(m_gap) + "\"";
    m_body += "/>";
}

// The window's centre dot: filled with the figure's red, outlined with the
// pen.
void SvgBox::Circle(float x, float y, float radius)
{
    m_body += "<circle cx=\"" + number(x) + "\" cy=\"" + number(y) + "\" r=\"" + number(radius)
              + "\" fill=\"#ff0000\" stroke=\"" + cssColour(m_fore) + "\" stroke-width=\"" + number(penWidth()) + "\"/>";
}

void SvgBox::text(double x, double y, double size, std::uint32_t bgr, const std::string &words)
{
    m_body += "<text x=\"" + number(x) + "\" y=\"" + number(y) + "\" font-size=\"" + number(size)
              + "\" fill=\"" + cssColour(bgr) + "\" text-anchor=\"middle\" dominant-baseline=\"central\">"
              + escaped(words) + "</text>";
}

std::string SvgBox::svg(const std::string &cssWidth) const
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + number(m_width_units) + " "
           + number(m_height_units) + "\" style=\"width:" + escaped(cssWidth) + "\">" + m_body + "</svg>";
}
