#include "construction.h"

#include <algorithm>
#include <cstdlib>

namespace {

bool contains(std::span<const GridPoint> points, GridPoint p)
{
    return std::find(points.begin(), points.end(), p) != points.end();
}

// In grid steps; drawn they are five times as large.
std::vector<Task> build()
{
    using P = Symmetry;
    return {
        {"線対称 1", P::Line, 90,
         {{0, 6}, {-6, 2}, {-6, -5}, {0, -5}},
         {{0, -5}, {6, -5}, {6, 2}, {0, 6}}},
        {"点対称 1", P::Point, 90,
         {{-7, 3}, {-3, -3}, {7, -3}},
         {{7, -3}, {3, 3}, {-7, 3}}},
        {"線対称 2", P::Line, 0,
         {{-8, 0}, {-8, 3}, {2, 3}, {2, 6}, {8, 0}},
         {{8, 0}, {2, -6}, {2, -3}, {-8, -3}, {-8, 0}}},
        // The window's start figure.
        {"点対称 2", P::Point, 90,
         {{-6, 2}, {-4, -6}, {-2, -2}, {6, -2}},
         {{6, -2}, {4, 6}, {2, 2}, {-6, 2}}},
        {"線対称 3", P::Line, 45,
         {{-6, -6}, {4, -6}, {6, 2}, {4, 4}},
         {{4, 4}, {2, 6}, {-6, 4}, {-6, -6}}},
        {"点対称 3", P::Point, 90,
         {{-6, 6}, {-6, 4}, {2, 4}, {-6, -4}, {-6, -6}, {6, -6}},
         {{6, -6}, {6, -4}, {-2, -4}, {6, 4}, {6, 6}, {-6, 6}}},
        {"線対称 4", P::Line, 135,
         {{-6, 6}, {0, 6}, {-1, 3}, {4, -2}, {3, -3}},
         {{3, -3}, {2, -4}, {-3, 1}, {-6, 0}, {-6, 6}}},
        {"点対称 4", P::Point, 90,
         {{-9, 5}, {-9, -1}, {-3, -1}, {-3, -5}, {3, -5}, {6, -2}, {9, -5}},
         {{9, -5}, {9, 1}, {3, 1}, {3, 5}, {-3, 5}, {-6, 2}, {-9, 5}}},
    };
}

} // namespace

bool onGrid(GridPoint p)
{
    return std::abs(p.x) <= gridMaxX && std::abs(p.y) <= gridMaxY;
}

Vertex figurePoint(GridPoint p)
{
    return {p.x * gridStep, p.y * gridStep};
}

const std::vector<Task> &tasks()
{
    static const std::vector<Task> all = build();
    return all;
}

GridPoint mirrored(const Task &task, GridPoint p)
{
    if (task.kind == Symmetry::Point)
        return {-p.x, -p.y};
    switch (((task.axisDegrees % 180) + 180) % 180) {
    case 0: return {p.x, -p.y};
    case 45: return {p.y, p.x};
    case 135: return {-p.y, -p.x};
    default: return {-p.x, p.y};
    }
}

CheckResult check(const Task &task, std::span<const GridPoint> drawn)
{
    std::vector<GridPoint> partners;
    for (const GridPoint &p : task.given)
        partners.push_back(mirrored(task, p));

    CheckResult result;
    std::vector<GridPoint> seen;
    for (const GridPoint &p : drawn) {
        if (contains(seen, p))
            continue;
        seen.push_back(p);
        if (!onGrid(p) || !contains(task.given, mirrored(task, p)))
            result.wrong.push_back(p);
    }
    for (const GridPoint &p : partners) {
        // The shared ends are drawn in red already.
        if (!contains(task.given, p) && !contains(seen, p))
            ++result.missing;
    }
    result.right = result.wrong.empty() && result.missing == 0;
    return result;
}
