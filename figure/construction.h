#pragma once

#include "outline.h"

#include <span>
#include <string_view>
#include <vector>

// A dot of the drawing grid, in grid steps from the centre point, y up.
struct GridPoint
{
    int x = 0;
    int y = 0;
    friend bool operator==(const GridPoint &, const GridPoint &) = default;
};

inline constexpr double gridStep = 5;
// The dots that fit the drawing box: x in -11..11, y in -7..7.
inline constexpr int gridMaxX = 11;
inline constexpr int gridMaxY = 7;

bool onGrid(GridPoint p);
Vertex figurePoint(GridPoint p);

enum class Symmetry { Point, Line };

// A figure to complete: half of it given in red, the other half drawn by
// the pupil.
struct Task
{
    // UTF-8, short.
    std::string_view title;
    Symmetry kind = Symmetry::Point;
    // Line tasks: 0, 90, 45 or 135; the axis passes through the centre.
    int axisDegrees = 90;
    // An open chain whose two ends the other half shares: partners across
    // the centre, or points on the axis.
    std::vector<GridPoint> given;
    // The other half, from given's last point back to its first.
    std::vector<GridPoint> answer;
};

// Easy to hard, point and line symmetry taking turns.
const std::vector<Task> &tasks();

// The point's partner: turned by 180 degrees about the centre, or reflected
// in the axis.
GridPoint mirrored(const Task &task, GridPoint p);

struct CheckResult
{
    bool right = false;
    // Drawn points whose partner is not on the given half, to be ringed; in
    // the order drawn, each once.
    std::vector<GridPoint> wrong;
    // Points of the other half not drawn yet.
    int missing = 0;
};

// Right when the drawn points' partners are exactly the given half's points,
// in any order. The ends the halves share may be drawn again or left out.
CheckResult check(const Task &task, std::span<const GridPoint> drawn);
