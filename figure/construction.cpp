#include "construction.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <set>
#include <utility>

namespace {

// From one grid dot to the next along a line, the end with the smaller x
// (then y) first: a segment drawn in pieces and one drawn whole make the
// same steps.
using Step = std::pair<std::pair<int, int>, std::pair<int, int>>;

std::vector<Step> steps(GridPoint from, GridPoint to)
{
    const int dx = to.x - from.x;
    const int dy = to.y - from.y;
    const int n = std::gcd(std::abs(dx), std::abs(dy));
    std::vector<Step> out;
    for (int i = 0; i < n; ++i) {
        std::pair<int, int> a{from.x + dx / n * i, from.y + dy / n * i};
        std::pair<int, int> b{from.x + dx / n * (i + 1), from.y + dy / n * (i + 1)};
        out.push_back(a < b ? Step{a, b} : Step{b, a});
    }
    return out;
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

CheckResult check(const Task &task, std::span<const GridPoint> line)
{
    std::set<Step> wanted;
    for (std::size_t i = 0; i + 1 < task.answer.size(); ++i)
        for (const Step &s : steps(task.answer[i], task.answer[i + 1]))
            wanted.insert(s);
    std::vector<Step> drawnInOrder;
    for (std::size_t i = 0; i + 1 < line.size(); ++i)
        for (const Step &s : steps(line[i], line[i + 1]))
            drawnInOrder.push_back(s);
    const std::set<Step> drawn(drawnInOrder.begin(), drawnInOrder.end());

    CheckResult result;
    // Steps off the other half, joined into the straight lines they make:
    // two pieces in a row, or a line gone over again, are one line.
    std::set<Step> counted;
    const auto extra = [&](const Step &s) { return drawn.contains(s) && !wanted.contains(s); };
    for (const Step &s : drawnInOrder) {
        if (!extra(s) || counted.contains(s))
            continue;
        const int dx = s.second.first - s.first.first;
        const int dy = s.second.second - s.first.second;
        const auto shifted = [&](const Step &t, int by) {
            return Step{{t.first.first + dx * by, t.first.second + dy * by},
                        {t.second.first + dx * by, t.second.second + dy * by}};
        };
        Step first = s;
        while (extra(shifted(first, -1)))
            first = shifted(first, -1);
        Step last = first;
        counted.insert(last);
        while (extra(shifted(last, 1))) {
            last = shifted(last, 1);
            counted.insert(last);
        }
        result.extra.push_back({{first.first.first, first.first.second}, {last.second.first, last.second.second}});
    }
    for (std::size_t i = 0; i + 1 < task.answer.size(); ++i) {
        const std::vector<Step> pieces = steps(task.answer[i], task.answer[i + 1]);
        if (!std::all_of(pieces.begin(), pieces.end(), [&](const Step &p) { return drawn.contains(p); }))
            ++result.missing;
    }
    result.right = result.extra.empty() && result.missing == 0;
    return result;
}

std::string instruction(const Task &task)
{
    return task.kind == Symmetry::Point ? "赤い線と合わせて、点対称な図形になるように、のこりの半分をかきましょう。"
                                        : "赤い線と合わせて、線対称な図形になるように、のこりの半分をかきましょう。";
}

std::string checkSentence(int extra, int missing, bool drawnAny)
{
    if (!drawnAny)
        return "まだ 何も かいていません。";
    if (extra == 0 && missing == 0)
        return "できました。ぴったり重なります。";
    std::string words;
    if (extra > 0)
        words += "ちがう線が " + std::to_string(extra) + " 本";
    if (extra > 0 && missing > 0)
        words += "、";
    if (missing > 0)
        words += "まだ かいていない線が " + std::to_string(missing) + " 本";
    return words + "あります。";
}
