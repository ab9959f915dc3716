#pragma once

#include "raster.h"

#include <optional>
#include <span>
#include <vector>

// Finds a place for each corner's letter next to its corner: nearer it than
// to any other corner (and where it can be, not towards a corner it faces
// across a notch), no farther from it than reach(), and with no line
// between the two (any stroke of some length: both figures' sides, the joins
// and their ticks, the axis; not the dots). Where there is room the letter
// is also outside the figure it names (for a figure with no copy, plainly
// its corner's first, inside or out) and clear of every stroke and of the
// letters placed before it; where there is not, it goes to the side of the
// corner with room, and then nearer the lines, still off the letters placed
// before it wherever it can be. All in the box's user units
// (y down); a letter is taken as a disc of `radius`.
class LabelPlacer
{
public:
    struct Stroke
    {
        raster::Point a;
        raster::Point b;
        double halfWidth = 0; // in units, the pen's half
    };

    // The page draws a letter this many radii tall: its font size.
    static constexpr double heightPerRadius = 1.5;
    // How far a letter's middle may be from its corner, in letters' heights.
    static constexpr double reachInHeights = 2;

    LabelPlacer(std::vector<Stroke> strokes, raster::Point areaSize, double radius);

    double reach() const { return reachInHeights * heightPerRadius * m_radius; }

    // The letter of corner `index` of the closed chain `polygon`, kept out
    // of `other` too where there is room (the copy's letters out of the
    // figure, and the other way round). A corner of `other` drawn on this
    // one does not count as another corner.
    raster::Point place(std::span<const raster::Point> polygon, std::size_t index,
                        std::span<const raster::Point> other);

    // How many clear places a letter has there before any letter is
    // placed: the corners with least room are given theirs first.
    int room(std::span<const raster::Point> polygon, std::size_t index,
             std::span<const raster::Point> other) const;

    static bool inside(std::span<const raster::Point> polygon, raster::Point p);

private:
    struct Corner;

    Corner around(std::span<const raster::Point> polygon, std::size_t index,
                  std::span<const raster::Point> other) const;
    bool inArea(raster::Point p) const;
    bool crossesLine(const Corner &corner, raster::Point p) const;
    bool nextTo(const Corner &corner, raster::Point p, bool plainly = false) const;
    std::optional<raster::Point> besidePartner(const Corner &corner) const;
    raster::Point keep(const Corner &corner, raster::Point p);
    // Calls `take` with the places round the corner from `nearest` out,
    // nearest first and fanning out from `towards` (radians), until it
    // returns true.
    template<typename Take>
    void candidates(const Corner &corner, double towards, double nearest, Take take) const;

    std::vector<Stroke> m_strokes;
    std::vector<raster::Point> m_placed;
    // The corner of each letter placed.
    std::vector<raster::Point> m_placedCorners;
    raster::Point m_area;
    double m_radius = 0;
    // The widest line's width: a line that comes this near a corner is
    // drawn touching it, and corners this near each other are drawn as one.
    double m_touch = 0;
};
