#include "findcentre.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace {

// As the lesson names the corners.
constexpr std::array<const char *, 30> letters = {
    "ア", "イ", "ウ", "エ", "オ", "カ", "キ", "ク", "ケ", "コ", "サ", "シ", "ス", "セ", "ソ",
    "タ", "チ", "ツ", "テ", "ト", "ナ", "ニ", "ヌ", "ネ", "ノ", "ハ", "ヒ", "フ", "ヘ", "ホ"};

std::string letter(int corner)
{
    return corner >= 0 && std::size_t(corner) < letters.size() ? letters[std::size_t(corner)] : "?";
}

double distance(Vertex p, Vertex q)
{
    return std::hypot(p.x - q.x, p.y - q.y);
}

double cross(Vertex a, Vertex b)
{
    return a.x * b.y - a.y * b.x;
}

Vertex minus(Vertex a, Vertex b)
{
    return {a.x - b.x, a.y - b.y};
}

// The half turn about `centre`, without the window's 3.14159.
Vertex halfTurn(Vertex v, Vertex centre)
{
    return {2 * centre.x - v.x, 2 * centre.y - v.y};
}

bool samePair(CornerJoin a, CornerJoin b)
{
    return (a.from == b.from && a.to == b.to) || (a.from == b.to && a.to == b.from);
}

bool isCorner(std::span<const Vertex> corners, int i)
{
    return i >= 0 && std::size_t(i) < corners.size();
}

} // namespace

std::optional<CentreOfSymmetry> centreOfSymmetry(std::span<const Vertex> corners, double tolerance)
{
    const std::size_t n = corners.size();
    if (n < 2)
        return {};
    // A half turn that puts the figure on itself swaps its corners, so it
    // is about their mean.
    Vertex mean;
    for (const Vertex &v : corners) {
        mean.x += v.x;
        mean.y += v.y;
    }
    mean = {mean.x / double(n), mean.y / double(n)};

    // Each image looked for only among the corners level with it, so that
    // a circle's 360 corners take no longer than they must.
    std::vector<std::size_t> byX(n);
    std::iota(byX.begin(), byX.end(), std::size_t(0));
    std::sort(byX.begin(), byX.end(), [&](std::size_t i, std::size_t j) { return corners[i].x < corners[j].x; });
    CentreOfSymmetry found;
    for (const Vertex &v : corners) {
        const Vertex image = halfTurn(v, mean);
        auto j = std::lower_bound(byX.begin(), byX.end(), image.x - tolerance,
                                  [&](std::size_t i, double x) { return corners[i].x < x; });
        int nearest = -1;
        double nearestDistance = 0;
        for (; j != byX.end() && corners[*j].x <= image.x + tolerance; ++j) {
            const double d = distance(corners[*j], image);
            if (d <= tolerance && (nearest < 0 || d < nearestDistance || (d == nearestDistance && int(*j) < nearest))) {
                nearest = int(*j);
                nearestDistance = d;
            }
        }
        if (nearest < 0)
            return {};
        found.partner.push_back(nearest);
    }
    // The outline falls on itself when the corners pair off and each
    // side's image is a side: neighbours' partners are neighbours.
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t a = std::size_t(found.partner[i]);
        const std::size_t b = std::size_t(found.partner[(i + 1) % n]);
        if (std::size_t(found.partner[a]) != i || ((a + 1) % n != b && (b + 1) % n != a))
            return {};
    }
    // Exactly (0,0) for a figure whose partners are exact negations, which
    // the sum of all corners need not be.
    const Vertex a = corners[0];
    const Vertex b = corners[std::size_t(found.partner[0])];
    found.centre = {(a.x + b.x) / 2, (a.y + b.y) / 2};
    return found;
}

Crossing crossingOf(std::span<const Vertex> corners, CornerJoin first, CornerJoin second, double tolerance)
{
    for (const CornerJoin &j : {first, second}) {
        if (!isCorner(corners, j.from) || !isCorner(corners, j.to)
            || distance(corners[std::size_t(j.from)], corners[std::size_t(j.to)]) <= tolerance)
            return {JoinsMeet::NoLine, {}};
    }
    const Vertex p = corners[std::size_t(first.from)];
    const Vertex q = corners[std::size_t(second.from)];
    const Vertex dp = minus(corners[std::size_t(first.to)], p);
    const Vertex dq = minus(corners[std::size_t(second.to)], q);
    const double denominator = cross(dp, dq);
    const double lengths = std::hypot(dp.x, dp.y) * std::hypot(dq.x, dq.y);
    // Corners a rounding error off one line are on it.
    if (std::abs(denominator) <= 1e-9 * lengths) {
        const double apart = std::abs(cross(dp, minus(q, p))) / std::hypot(dp.x, dp.y);
        return {apart <= tolerance ? JoinsMeet::SameLine : JoinsMeet::Parallel, {}};
    }
    const double t = cross(minus(q, p), dq) / denominator;
    return {JoinsMeet::At, {p.x + dp.x * t, p.y + dp.y * t}};
}

CentreCheck checkCentre(std::span<const Vertex> corners, CornerJoin first, CornerJoin second, double tolerance)
{
    CentreCheck check;
    const std::optional<CentreOfSymmetry> centre = centreOfSymmetry(corners, tolerance);
    if (!centre)
        return check;

    const auto collect = [&](auto wrong) {
        for (const CornerJoin &j : {first, second}) {
            if (wrong(j) && !(check.joins.size() == 1 && samePair(check.joins[0], j)))
                check.joins.push_back(j);
        }
        return !check.joins.empty();
    };

    if (collect([&](CornerJoin j) { return !isCorner(corners, j.from) || !isCorner(corners, j.to); })) {
        check.verdict = CentreVerdict::NoSuchCorner;
        return check;
    }
    check.crossing = crossingOf(corners, first, second, tolerance);
    check.atCentre = check.crossing.meet == JoinsMeet::At && distance(check.crossing.at, centre->centre) <= tolerance;

    if (collect([](CornerJoin j) { return j.from == j.to; }))
        check.verdict = CentreVerdict::CornerToItself;
    else if (collect([&](CornerJoin j) { return centre->partner[std::size_t(j.from)] != j.to; }))
        check.verdict = CentreVerdict::NotCorresponding;
    else if (samePair(first, second)) {
        check.verdict = CentreVerdict::SamePair;
        check.joins = {first};
    } else if (check.crossing.meet != JoinsMeet::At) {
        check.verdict = CentreVerdict::SameLine;
        check.joins = {first, second};
    } else {
        check.verdict = CentreVerdict::Centre;
    }
    return check;
}

std::string centreCheckWords(const CentreCheck &check)
{
    const auto pair = [](CornerJoin j) { return letter(j.from) + "と" + letter(j.to); };
    switch (check.verdict) {
    case CentreVerdict::Centre:
        return "2本の線が交わった点が、対称の中心です。";
    case CentreVerdict::NoCentre:
        return "この図形は点対称ではありません。";
    case CentreVerdict::NoSuchCorner:
        return {};
    case CentreVerdict::CornerToItself:
        return "同じ点どうしはむすべません。ちがう2つの点をむすびましょう。";
    case CentreVerdict::NotCorresponding: {
        std::string words;
        if (check.atCentre)
            words = "交わった点は中心ですが、";
        else if (check.crossing.meet == JoinsMeet::Parallel)
            words = "2本の線は交わりません。";
        else if (check.crossing.meet == JoinsMeet::SameLine)
            words = "2本の線が重なっています。";
        else
            words = "交わった点は中心ではありません。";
        for (std::size_t i = 0; i < check.joins.size(); ++i)
            words += (i > 0 ? "、" : "") + pair(check.joins[i]);
        return words + "は対応する点ではありません。";
    }
    case CentreVerdict::SamePair:
        return pair(check.joins[0]) + "を2回むすびました。ほかの対応する点もむすびましょう。";
    case CentreVerdict::SameLine:
        return "2本の線が一直線に重なっています。ほかの対応する点をむすびましょう。";
    }
    return {};
}
