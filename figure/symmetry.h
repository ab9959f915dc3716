#pragma once

#include "outline.h"

#include <span>
#include <vector>

// The step the axis turns by, in degrees. Most axes are multiples of it (the
// octagon's 22.5 is the finest); those of 正七角形 and 正九角形 lie between
// steps and are stops of their own (axisStops).
inline constexpr double axisStep = 1.5;

// Anticlockwise about `centre`, in the window's own arithmetic: about the
// centre point this is the window's turned copy to the bit.
Vertex turnedAbout(Vertex v, Vertex centre, double degrees);

// The mirror image in the axis through `centre` at `axisDegrees`, measured
// anticlockwise from the horizontal. Exact for axes at multiples of 45.
Vertex reflectedIn(Vertex v, Vertex centre, double axisDegrees);

// Whether the chain, turned about `centre` or reflected in an axis through
// it, draws the same outline (sameOutline).
bool fallsOnItselfTurned(std::span<const Vertex> chain, double degrees, Vertex centre = {});
bool fallsOnItselfReflected(std::span<const Vertex> chain, double axisDegrees, Vertex centre = {});

struct SymmetryAnswers
{
    bool line = false;
    // How many axes; 0 when they are countless.
    int axes = 0;
    bool point = false;
    // In [0, 180), ascending: a multiple of axisStep exactly, any other
    // axis (正七角形's) as near as a double gets. Empty when countless.
    std::vector<double> axisDegrees;
    // A circle (円): every line through its centre is an axis, too many to
    // count or list. Then line and point are true, axes is 0 and
    // axisDegrees empty.
    bool countless = false;
};

// Every axis through `centre`, at any angle, and the half turn about it. A
// figure that lies on a circle about the centre, within outlineTolerance all
// round, is that circle: its axes are countless.
SymmetryAnswers symmetryAbout(std::span<const Vertex> chain, Vertex centre);
// About the centre point (0,0).
SymmetryAnswers symmetryOf(std::span<const Vertex> chain);

// Where the line mode's axis stops as it turns: every multiple of axisStep
// in [0, 180) and, between them, the figure's own axes that are not one,
// ascending. A circle's axes add none.
std::vector<double> axisStops(const SymmetryAnswers &answers);

// The fold: the copy swept over the axis as paper folds, seen from above.
// Frame 0 is the vertex itself, frame `frames` its reflection; between, the
// offset across the axis is scaled by cos(pi * frame / frames).
inline constexpr int foldFrames = 40; // at 50 ms, 2 s
Vertex foldedAt(Vertex v, Vertex centre, double axisDegrees, int frame, int frames = foldFrames);
