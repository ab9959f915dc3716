#pragma once

#include "construction.h"
#include "symmetry.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// 自分の図形: the pupil taps dots of the construction grid, corner after
// corner; tapping the first corner again closes the figure. Then the
// program finds its symmetry, wherever on the grid it is.

inline constexpr int ownFigureMinCorners = 3;
inline constexpr int ownFigureMaxCorners = 16;

struct OwnFigure
{
    // The dots tapped, in order, each once: the first is not repeated.
    std::vector<GridPoint> corners;
    bool closed = false;
    friend bool operator==(const OwnFigure &, const OwnFigure &) = default;
};

enum class OwnFigureFault {
    None,
    OffGrid,
    // A tap on a closed figure: ひとつもどす opens it again.
    Closed,
    TooMany,
    TooFew,
    RepeatedDot,
    SidesCross,
    // A side meets another at a single point that is not their shared
    // corner: a corner on a side, or a side through a corner.
    SidesTouch,
    // Two sides share more than a point: one runs back along the one
    // before it, or along another.
    SidesOverlap,
};

// Adds the dot as the next corner, or closes the figure when it is the
// first corner; a tap that would not give a figure changes nothing and
// says why. A corner on a straight run (a dot tapped halfway along a side)
// is allowed and counts as no corner when the figure is examined.
OwnFigureFault tapDot(OwnFigure &figure, GridPoint dot);
// ひとつもどす: opens a closed figure, else takes its last corner away.
// (やりなおす is an empty OwnFigure.)
void undoTap(OwnFigure &figure);

// What is wrong with the corners as a closed figure; None when it is one.
OwnFigureFault faultOf(std::span<const GridPoint> corners);

// Whether dot `i` tapped is one of the figure's corners: a dot where the
// sides go on straight is none. Of a figure not closed, both ends are.
bool isCornerDot(const OwnFigure &figure, std::size_t i);
// The figure's corners, for 「頂点 N」: the dots less those on a side.
int cornerCount(const OwnFigure &figure);

// 「辺が交わっています。」: short, for the page and a screen reader; "" for None.
std::string_view faultWords(OwnFigureFault fault);

struct OwnAxis
{
    // In [0, 180), anticlockwise from the horizontal; any angle the grid
    // allows, 71.565… (atan 3) as well as 45.
    double degrees = 0;
    // A point of the axis in figure units: the mean of the corners, which
    // every axis passes through.
    Vertex through;
};

// しらべる. Both empty for corners that are no figure (faultOf).
struct OwnSymmetry
{
    // Ascending by degrees.
    std::vector<OwnAxis> axes;
    // The centre of symmetry in figure units, when there is one.
    std::optional<Vertex> centre;
    SymmetryAnswers answers() const;
};

// Exact, in whole grid steps: no tolerance decides it.
OwnSymmetry symmetryOfOwn(std::span<const GridPoint> corners);

// The figure for the lesson's chooser: its corners in figure units,
// moved so that the mean of its corners (its centre of symmetry, when it
// has one) is at (0,0); corners on a straight run left out. Empty for
// corners that are no figure.
std::vector<Vertex> centredChain(std::span<const GridPoint> corners);

// For keeping a closed figure in the browser: "x,y;x,y;…" in grid steps.
// "" for a figure not closed.
std::string ownFigureText(const OwnFigure &figure);
// A closed figure, or nothing for text that is malformed, off the grid, of
// more than 16 corners, or no figure (faultOf).
std::optional<OwnFigure> parseOwnFigure(std::string_view text);
