/*
 * Builds SVG pictures for print by letting the lesson draw into an SvgBox on white. Each box gets
 * a minimum pen, so that printed at printedWidth millimetres no line is thinner than thinnestLine.
 * Catalogue figures share one square, worked out once from the largest coordinate, so all print to
 * one scale.
 */
#include "paper.h"

#include "catalogue.h"
#include "colour.h"
#include "svgbox.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::uint32_t white = 0x00FFFFFF;
// Room round the largest figure for its pen.
constexpr double figureMargin = 2;

double minimumPen(double width, double printedWidth)
{
    // One unit prints as printedWidth / width millimetres, so a box 200 units wide printed at 100
    // mm gets a pen of at least 0.7 units; no printed width gives no minimum.
    return printedWidth > 0 ? paper::thinnestLine * width / printedWidth : 0;
}

double figureSide()
{
    // Computed on the first call only: a largest coordinate of 36 gives a side of 2 × (36 + 2) =
    // 76.
    static const double side = [] {
        double far = 0;
        for (const CatalogueFigure &f : catalogue())
            for (const Vertex &v : f.vertices)
                far = std::max({far, std::abs(v.x), std::abs(v.y)});
        return 2 * (far + figureMargin);
    }();
    return side;
}

} // namespace

namespace paper {

Picture shown(Lesson &lesson, double printedWidth)
{
    SvgBox box(Lesson::areaWidth, Lesson::areaHeight, white);
    box.setMinimumPen(minimumPen(Lesson::areaWidth, printedWidth));
    // Labels come back from drawOnto and are written as text over the drawing, at 1.5 times the
    // label radius.
    for (const Lesson::Label &l : lesson.drawOnto(box, true))
        box.text(l.at.x, l.at.y, Lesson::labelRadius * 1.5, l.black ? colour::black : colour::red, l.text);
    return {Lesson::areaWidth, Lesson::areaHeight, box.body()};
}

std::string verdict(Lesson &lesson)
{
    const MyFigureActivity &own = lesson.myFigure();
    return lesson.mode() == Lesson::Mode::MyFigure && own.examined() ? own.sentence() : std::string();
}

Picture task(Lesson &lesson, int index, bool withAnswer, double printedWidth)
{
    SvgBox box(Lesson::areaWidth, Lesson::areaHeight, white);
    box.setMinimumPen(minimumPen(Lesson::areaWidth, printedWidth));
    lesson.drawTaskOnto(box, index, withAnswer);
    return {Lesson::areaWidth, Lesson::areaHeight, box.body()};
}

Picture figure(int index, double printedWidth)
{
    const double side = figureSide();
    // An index outside the catalogue still gives the common size, with an empty body.
    if (index < 0 || index >= int(catalogue().size()))
        return {side, side, {}};
    SvgBox box(side, side);
    box.setMinimumPen(minimumPen(side, printedWidth));
    box.setForeColor(colour::red);
    box.setDrawWidth(LessonScene::penWidth);
    const std::vector<Vertex> &v = catalogue()[std::size_t(index)].vertices;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const Vertex &a = v[i];
        const Vertex &b = v[(i + 1) % v.size()];
        // The origin moves to the square's centre and y is flipped, since SVG's y runs down; the
        // modulo joins the last vertex back to the first.
        box.Line(float(side / 2 + a.x), float(side / 2 - a.y), float(side / 2 + b.x), float(side / 2 - b.y));
    }
    return {side, side, box.body()};
}

} // namespace paper
