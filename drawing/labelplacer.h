#pragma once

#include "raster.h"

#include <span>
#include <vector>

// Finds a place for each corner's letter: next to its corner, outside the
// figure it names, clear of every line drawn and of the letters placed
// before it. All in the box's user units (y down); a letter is taken as a
// disc of `radius`.
class LabelPlacer
{
public:
    struct Stroke
    {
        raster::Point a;
        raster::Point b;
        double halfWidth = 0; // in units, the pen's half
    };

    LabelPlacer(std::vector<Stroke> strokes, raster::Point areaSize, double radius);

    // The letter of corner `index` of the closed chain `polygon`, kept out
    // of `other` too where there is room (the copy's letters out of the
    // figure, and the other way round).
    raster::Point place(std::span<const raster::Point> polygon, std::size_t index,
                        std::span<const raster::Point> other);

    // How many clear places a letter has there before any letter is
    // placed: the corners with least room are given theirs first.
    int room(std::span<const raster::Point> polygon, std::size_t index) const;

    // How far a letter at `p` is from the nearest line or letter, less what
    // it needs: negative where it touches one.
    double clearance(raster::Point p) const;

    static bool inside(std::span<const raster::Point> polygon, raster::Point p);

private:
    bool inArea(raster::Point p) const;
    // Calls `take` with the places tried for a letter, nearest first, until
    // it returns true.
    template<typename Take>
    void candidates(std::span<const raster::Point> polygon, std::size_t index, Take take) const;

    std::vector<Stroke> m_strokes;
    std::vector<raster::Point> m_placed;
    raster::Point m_area;
    double m_radius = 0;
};
