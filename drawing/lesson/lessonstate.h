#pragma once

#include "construction.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The lesson's state as a link carries it after its '#': short text such as
// "v=2&m=line&f=3&x=30&l=40", keys and values, each written only where it
// differs from the page's start (a value equal to the start's, written as
// it would be, is read too). Read strictly: the text is taken whole or not
// at all, so that a link that was cut, typed wrong or made up never shows
// something half way.
//
// Both pages write the second version and give each key one meaning: f is
// the figure's number in the catalogue, the window's five first (0, the
// start figure, to 4), then 長方形 (5) and the rest. The first version
// meant by f the window's button (3 to 7) on index.html but the catalogue's
// number on lesson.html, so that one link showed two figures; each page
// still reads its own first-version links as it did, and index.html (its
// script, web/glue.js, which carries no more than the window needs) reads
// one of the lesson page's by what only that page wrote.
class LessonState
{
public:
    // What "v" says; a later release reads this one's links as well.
    static constexpr int version = 2;
    // Far more than the longest state takes (a pupil's own figure, and
    // another begun, in 自分の図形): anything longer is no link of ours.
    static constexpr std::size_t longest = 1000;
    // The points of a drawing a link carries at most.
    static constexpr std::size_t mostPoints = 64;

    LessonState() = default;
    // Keys of small letters, values of digits, small letters and , ; - .
    // each key once; nothing for anything else.
    static std::optional<LessonState> parse(std::string_view text);
    std::string text() const;

    void put(std::string key, std::string value);
    // A value, marked as read.
    std::optional<std::string_view> take(std::string_view key);
    // Whether every key was read: one left is one no part knows.
    bool allTaken() const;

    // Whole numbers as written: "-12", not "+12", "012", "-0" or "1e3".
    static std::string number(int n) { return std::to_string(n); }
    static std::optional<int> number(std::string_view text, int least, int most);
    // Dots of the grid, "x,y;x,y"; "" for none.
    static std::string points(const std::vector<GridPoint> &points);
    static std::optional<std::vector<GridPoint>> points(std::string_view text);

private:
    struct Field
    {
        std::string key;
        std::string value;
        bool taken = false;
    };
    std::vector<Field> m_fields;
};
