#pragma once

#include <cstdint>

// Colours are written as 0x00BBGGRR: red in the low byte.
namespace colour {
inline constexpr std::uint32_t black = 0x00000000;
inline constexpr std::uint32_t red = 0x000000FF;
inline constexpr std::uint32_t lightYellow = 0x0080FFFF;
inline constexpr std::uint32_t lightGreen = 0x00C0FFC0;
// The lesson's helping lines (axis, joins, rings) and grid dots: neither red
// nor black, so they are never taken for the figure or the copy.
inline constexpr std::uint32_t guide = 0x00C05000;
// Seen on a projector against light yellow (3:1 at least), and still
// lighter than the red of the figure.
inline constexpr std::uint32_t gridGrey = 0x00888888;

constexpr int redOf(std::uint32_t bgr) { return int(bgr & 0xFF); }
constexpr int greenOf(std::uint32_t bgr) { return int((bgr >> 8) & 0xFF); }
constexpr int blueOf(std::uint32_t bgr) { return int((bgr >> 16) & 0xFF); }
} // namespace colour
