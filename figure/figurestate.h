#pragma once

#include <array>
#include <cstdint>

// What the window knows about its picture. Coordinates are in figure units
// with the origin at the centre of rotation and y pointing up.
struct FigureState
{
    // Whole degrees; 16 bits because the commands' range and limits are
    // defined in 16-bit arithmetic.
    std::int16_t angle = 0;

    // The figure: a closed chain 1-2-3-4-5-6-1. Only a preset load writes it.
    double x1 = 0, y1 = 0;
    double x2 = 0, y2 = 0;
    double x3 = 0, y3 = 0;
    double x4 = 0, y4 = 0;
    double x5 = 0, y5 = 0;
    double x6 = 0, y6 = 0;

    // The copy turned by `angle`. Only the redraw writes it.
    double rx1 = 0, ry1 = 0;
    double rx2 = 0, ry2 = 0;
    double rx3 = 0, ry3 = 0;
    double rx4 = 0, ry4 = 0;
    double rx5 = 0, ry5 = 0;
    double rx6 = 0, ry6 = 0;

    struct Vertex
    {
        double x = 0;
        double y = 0;
        friend bool operator==(const Vertex &, const Vertex &) = default;
    };

    friend bool operator==(const FigureState &, const FigureState &) = default;

    std::array<Vertex, 6> figure() const
    {
        return {{{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}, {x5, y5}, {x6, y6}}};
    }

    std::array<Vertex, 6> copy() const
    {
        return {{{rx1, ry1}, {rx2, ry2}, {rx3, ry3}, {rx4, ry4}, {rx5, ry5}, {rx6, ry6}}};
    }
};
