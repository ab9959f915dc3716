#pragma once

#include "outline.h"

#include <span>
#include <vector>

// The marks the textbook draws where corresponding points are joined: the
// same ticks on the two halves of a join, and the same ticks only on halves
// of one length; where a join crosses an axis, a right angle. Both symmetry
// modes choose their marks here.

// A short straight line of a mark, in figure units.
struct MarkStroke
{
    Vertex from;
    Vertex to;
};

// The marks' sizes, in figure units: large enough to be seen from the back
// of a classroom, as the box's unit grows with the page.
struct MarkSizes
{
    // The right angle's side, where the join has room for it.
    double rightAngle = 3.5;
    // Each tick 2 * tickHalfLength across the join, tickSpacing apart
    // along it.
    double tickHalfLength = 1.8;
    double tickSpacing = 1.2;
    // A mark's stroke: marks keep a stroke's width apart.
    double pen = 0.6;
    // How far the centre dot, drawn over the marks, covers about the centre.
    double centreDot = 2.5;
    // The figure's and the copy's pen, drawn over the marks.
    double line = 0.9;
};

// Points closer than this, the smallest right angle's two sides, are not
// joined about an axis.
inline double closestJoined(const MarkSizes &sizes)
{
    return 4 * sizes.rightAngle / 3;
}

// Ticks of 1, 2 and 3 strokes, as the textbook has them: more strokes are
// counted rather than seen at a glance.
inline constexpr int tickKinds = 3;

struct MarkedJoin
{
    // The points joined, by index: about an axis first < second; about a
    // centre, a point and the one its copy lands on, or -1 for none.
    int first = 0;
    int second = 0;
    Vertex from;
    Vertex to;
    // Where the join is halved: its foot on the axis, or the centre.
    Vertex middle;
    // 1 to tickKinds strokes on each half, or 0: halves of one length carry
    // the same ticks, of different lengths different ticks. Where there are
    // more lengths than kinds of tick, the shortest joins go without (their
    // ticks would crowd the axis or the centre); so does a join that lies
    // on one line with a shorter one (a tick on the line marks the shorter
    // one's halves, which it lies on), and a length whose joins have no
    // room for ticks clear of the other marks, the sides and the centre
    // dot. The shortest length ticked has one stroke, the longest the most.
    int ticks = 0;
    // `ticks` strokes on the half at `from`, then as many on the half at
    // `to`, each group at the half's middle or, where that is taken, as
    // near it as there is room.
    std::vector<MarkStroke> tickStrokes;
    // About an axis: the right angle's two sides, from the join to the
    // square's outer corner, then to the axis. To the left of the axis and
    // forward along it (the direction of axisDegrees), or where that would
    // meet the centre dot, a side or another right angle, the first of
    // back, right and forward, right and back that does not; smaller on a
    // join short of room for it and a tick, but never under two thirds of
    // its size unless sides crowd it, nor under half; larger where that
    // goes round the centre dot. None about a centre, and none on a join
    // that lies on one line with a shorter one: that one's right angle
    // marks both.
    std::vector<MarkStroke> rightAngle;
};

// A closed chain's sides: those of the figure and the copy, drawn over the
// marks, which keep off them but where a side lies on the join marked.
std::vector<MarkStroke> sidesOf(std::span<const Vertex> chain);

// The joins of corresponding corners across the axis through `centre` at
// `axisDegrees` (anticlockwise from the horizontal), each pair once, in the
// order of `first`; corners on the axis are joined to nothing. Empty when
// that axis is not an axis of symmetry of the corners (reflectedIn and
// sameOutline, within outlineTolerance).
std::vector<MarkedJoin> axisJoins(std::span<const Vertex> corners, Vertex centre, double axisDegrees,
                                  const MarkSizes &sizes = {}, std::span<const MarkStroke> sides = {});

// Each point joined to `turned`, the point a half turn about `centre` takes
// it to; a pair met twice (each the other's) is joined once, a point on the
// centre to nothing.
std::vector<MarkedJoin> centreJoins(std::span<const Vertex> points, std::span<const Vertex> turned, Vertex centre,
                                    const MarkSizes &sizes = {}, std::span<const MarkStroke> sides = {});

// 円 has no corners a pupil names: eight points on it stand for them, a
// pupil's few to read, every 45 degrees anticlockwise from `firstDegrees`.
// `circle` has a corner every degree from 0 degrees about (0, 0); a point at
// a whole degree is that corner.
std::vector<Vertex> pointsOnCircle(std::span<const Vertex> circle, double firstDegrees);
