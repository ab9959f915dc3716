#pragma once

#include "lesson.h"

#include <string>

// Pictures for paper, as SVG: drawn by the lesson's own drawing code, so
// that a printed sheet shows what the box shows, as lines at any size.
namespace paper {

// The thinnest line printed, in millimetres: a pen of one pixel printed
// small would fade on a school's printer.
inline constexpr double thinnestLine = 0.35;

struct Picture
{
    // In units; printed `width` millimetres wide, the height in proportion.
    double width = 0;
    double height = 0;
    // The <svg>'s content, in units.
    std::string body;
};

// The box as the lesson shows it now, on white: the copy dashed, so that
// it tells from the figure without colour; the letters as text.
Picture shown(Lesson &lesson, double printedWidth);
// What the sheet says under the box: in 自分の図形, once 「しらべる」 has
// looked, what it found (its axes and centre are drawn in the box); else
// nothing.
std::string verdict(Lesson &lesson);
// A task of 作図 on its dot grid, the given half in red with the centre or
// the axis; with the other half in black for the teacher's answers.
Picture task(Lesson &lesson, int index, bool withAnswer, double printedWidth);
// A figure of the chooser in red, in a square the largest one fits, so that
// all are printed to one scale.
Picture figure(int index, double printedWidth);

} // namespace paper
