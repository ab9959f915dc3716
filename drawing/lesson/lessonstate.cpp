/*
 * Reads and writes the state a link carries, as key=value fields joined by '&'. parse() accepts
 * the whole text or nothing. Each key is one or two small letters, values use a narrow set of
 * characters, and a key may appear only once. Readers call take() for each key they know and then
 * allTaken() to reject any key left unread. number() and points() accept only the exact text
 * std::to_string would write, within given bounds.
 */
#include "lessonstate.h"

#include <algorithm>

namespace {

bool isKey(std::string_view key)
{
    // For example "v" and "ab"; "abc", "V" and "" are rejected.
    return !key.empty() && key.size() <= 2
           && std::all_of(key.begin(), key.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

bool isValue(std::string_view value)
{
    return std::all_of(value.begin(), value.end(), [](char c) {
        // An empty value passes, so "f=" is accepted here and is left for the reader's number() to
        // reject.
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || c == ',' || c == ';' || c == '-' || c == '.';
    });
}

} // namespace

std::optional<LessonState> LessonState::parse(std::string_view text)
{
    // Empty text, or text longer than `longest`, is no state.
    if (text.empty() || text.size() > longest)
        return {};
    LessonState state;
    while (true) {
        // With no '&' left, find() gives npos and min() makes the last field run to the end.
        const std::size_t end = std::min(text.find('&'), text.size());
        const std::string_view field = text.substr(0, end);
        const std::size_t equals = field.find('=');
        // A field without '=' is refused. So is an empty one, as in "a=1&&b=2" or the trailing '&'
        // of "a=1&".
        if (equals == std::string_view::npos)
            return {};
        const std::string_view key = field.substr(0, equals);
        const std::string_view value = field.substr(equals + 1);
        if (!isKey(key) || !isValue(value))
            return {};
        // A key given twice, as in "f=1&f=2", rejects the whole text.
        const bool again = std::any_of(state.m_fields.begin(), state.m_fields.end(),
                                       [&](const Field &f) { return f.key == key; });
        if (again)
            return {};
        state.m_fields.push_back({std::string(key), std::string(value)});
        if (end == text.size())
            break;
        text.remove_prefix(end + 1);
    }
    return state;
}

std::string LessonState::text() const
{
    // Fields are written in the order they were read or put, joined by '&'.
    std::string out;
    for (const Field &f : m_fields) {
        if (!out.empty())
            out += '&';
        out += f.key + '=' + f.value;
    }
    return out;
}

void LessonState::put(std::string key, std::string value)
{
    m_fields.push_back({std::move(key), std::move(value)});
}

std::optional<std::string_view> LessonState::take(std::string_view key)
{
    // The first field with the key is marked as read, so allTaken() no longer counts it.
    for (Field &f : m_fields) {
        if (f.key == key) {
            f.taken = true;
            return f.value;
        }
    }
    return {};
}

bool LessonState::allTaken() const
{
    return std::all_of(m_fields.begin(), m_fields.end(), [](const Field &f) { return f.taken; });
}

// Read back through to_string, so that only the one way of writing a number
// is taken and nothing long or huge gets as far as a conversion.
std::optional<int> LessonState::number(std::string_view text, int least, int most)
{
    // At most six characters, so the digits cannot exceed 999999 and the sum cannot overflow an
    // int.
    if (text.empty() || text.size() > 6)
        return {};
    int n = 0;
    bool negative = false;
    std::string_view digits = text;
    if (digits.front() == '-') {
        negative = true;
        digits.remove_prefix(1);
    }
    if (digits.empty())
        return {};
    for (char c : digits) {
        if (c < '0' || c > '9')
            return {};
        n = n * 10 + (c - '0');
    }
    if (negative)
        n = -n;
    // Writing the number back must give the same text: "012" and "-0" both fail this, since "-0"
    // reads as 0 and 0 is written "0".
    if (number(n) != text || n < least || n > most)
        return {};
    return n;
}

std::string LessonState::points(const std::vector<GridPoint> &points)
{
    std::string out;
    for (const GridPoint &p : points) {
        if (!out.empty())
            out += ';';
        out += number(p.x) + ',' + number(p.y);
    }
    return out;
}

std::optional<std::vector<GridPoint>> LessonState::points(std::string_view text)
{
    std::vector<GridPoint> out;
    while (!text.empty()) {
        // A 65th point rejects the list.
        if (out.size() == mostPoints)
            return {};
        const std::size_t end = std::min(text.find(';'), text.size());
        const std::string_view point = text.substr(0, end);
        const std::size_t comma = point.find(',');
        if (comma == std::string_view::npos)
            return {};
        // Each coordinate must lie within the grid's bounds.
        const std::optional<int> x = number(point.substr(0, comma), -gridMaxX, gridMaxX);
        const std::optional<int> y = number(point.substr(comma + 1), -gridMaxY, gridMaxY);
        if (!x || !y)
            return {};
        out.push_back({*x, *y});
        if (end == text.size())
            break;
        text.remove_prefix(end + 1);
        // "1,2;" is cut short.
        if (text.empty())
            return {};
    }
    // Empty text gives an empty list, meaning no points.
    return out;
}
