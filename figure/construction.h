#pragma once

#include "outline.h"

#include <span>
#include <string>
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

// A straight line between two dots, either way round.
struct Segment
{
    GridPoint a;
    GridPoint b;
    friend bool operator==(const Segment &, const Segment &) = default;
};

struct CheckResult
{
    bool right = false;
    // The lines drawn that are not part of the other half, as they are
    // seen: straight pieces, whole, each once, in the order drawn.
    std::vector<Segment> extra;
    // Lines of the other half not drawn whole yet.
    int missing = 0;
};

// The pupil's line runs from an end of the given half through the dots
// tapped. It is right when its segments are exactly the other half's, in
// any direction; a segment drawn in pieces through grid dots, or gone over
// twice, draws the same. Any other line is extra, one over the red half too.
CheckResult check(const Task &task, std::span<const GridPoint> line);

// 「赤い線と合わせて、線対称な図形になるように、のこりの半分をかきましょう。」
std::string instruction(const Task &task);
// What たしかめる says: 「できました。ぴったり重なります。」, or what is extra and
// what is missing, 「ちがう線が 2 本、まだ かいていない線が 1 本あります。」.
std::string checkSentence(int extra, int missing, bool drawnAny);
