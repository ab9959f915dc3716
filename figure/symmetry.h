#pragma once

#include "outline.h"

#include <span>
#include <vector>

// The step the axis turns by, in degrees. Every axis of every catalogue
// figure is a multiple of it: the octagon's 22.5 is the finest.
inline constexpr double axisStep = 1.5;

// Anticlockwise about `centre`, in the window's own arithmetic: about the
// centre point this is the window's turned copy to the bit.
Vertex turnedAbout(Vertex v, Vertex centre, double degrees);

// The mirror image in the axis through `centre` at `axisDegrees`, measured
// anticlockwise from the horizontal. Exact for axes at multiples of 45.
Vertex reflectedIn(Vertex v, Vertex centre, double axisDegrees);

// Whether the chain, turned about (0,0) or reflected in an axis through it,
// draws the same outline (sameOutline).
bool fallsOnItselfTurned(std::span<const Vertex> chain, double degrees);
bool fallsOnItselfReflected(std::span<const Vertex> chain, double axisDegrees);

struct SymmetryAnswers
{
    bool line = false;
    int axes = 0;
    bool point = false;
    // In [0, 180), ascending.
    std::vector<double> axisDegrees;
};

// Tried on the vertices: every axis through (0,0) at a multiple of axisStep,
// and the half turn.
SymmetryAnswers symmetryOf(std::span<const Vertex> chain);

// The fold: the copy swept over the axis as paper folds, seen from above.
// Frame 0 is the vertex itself, frame `frames` its reflection; between, the
// offset across the axis is scaled by cos(pi * frame / frames).
inline constexpr int foldFrames = 40; // at 50 ms, 2 s
Vertex foldedAt(Vertex v, Vertex centre, double axisDegrees, int frame, int frames = foldFrames);
