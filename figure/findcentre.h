#pragma once

#include "outline.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

// 中心をさがそう: a point-symmetric figure is shown without its centre, and
// the pupil finds it by joining two pairs of corners they think correspond.
// Corners are indices into the figure's chain, 0 for ア.

struct CentreOfSymmetry
{
    // In figure units: the midpoint of every corner and its partner.
    Vertex centre;
    // Each corner's partner under the half turn, by index.
    std::vector<int> partner;
};

// Empty when no half turn about any point puts the figure on itself: each
// corner within `tolerance` of its partner's image, each side on a side.
std::optional<CentreOfSymmetry> centreOfSymmetry(std::span<const Vertex> corners,
                                                 double tolerance = outlineTolerance);

// A straight line the pupil draws from one corner to another; either way
// round is the same join.
struct CornerJoin
{
    int from = 0;
    int to = 0;
    friend bool operator==(const CornerJoin &, const CornerJoin &) = default;
};

enum class JoinsMeet {
    // The lines cross at one point; it may lie beyond the ends of either join.
    At,
    Parallel,
    // Both joins lie on one line: also the same join twice.
    SameLine,
    // A join of a corner to itself, or to a corner the figure has not, is
    // no line.
    NoLine,
};

struct Crossing
{
    JoinsMeet meet = JoinsMeet::NoLine;
    // Only for At.
    Vertex at;
};

// Where the lines through the two joins cross.
Crossing crossingOf(std::span<const Vertex> corners, CornerJoin first, CornerJoin second,
                    double tolerance = outlineTolerance);

enum class CentreVerdict {
    // Both joins are of corresponding corners: they cross at the centre.
    Centre,
    // The figure shown has no centre of symmetry.
    NoCentre,
    NoSuchCorner,
    // A corner joined to itself.
    CornerToItself,
    // One join or both are not of corresponding corners. Said first, as
    // it is what to change, even when the lines happen to cross at the
    // centre (two sides of a figure on lines through the centre do).
    NotCorresponding,
    // The same pair joined twice.
    SamePair,
    // Two pairs of corresponding corners that lie on one line through the
    // centre: right, but they do not pin the centre down.
    SameLine,
};

struct CentreCheck
{
    CentreVerdict verdict = CentreVerdict::NoCentre;
    // The joins the verdict is about, each once, in the order given: the
    // wrong ones for NotCorresponding, the corner twice for CornerToItself.
    std::vector<CornerJoin> joins;
    Crossing crossing;
    // The crossing is the centre, within the tolerance.
    bool atCentre = false;
    bool right() const { return verdict == CentreVerdict::Centre; }
};

CentreCheck checkCentre(std::span<const Vertex> corners, CornerJoin first, CornerJoin second,
                        double tolerance = outlineTolerance);

// What the check says, for the page and a screen reader: short, with the
// corners' letters, 「アとウは対応する点ではありません。」.
std::string centreCheckWords(const CentreCheck &check);
