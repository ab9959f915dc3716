#pragma once

#include <QRgb>

#include <cstdint>

// Colours are written as 0x00BBGGRR: red in the low byte.
constexpr QRgb rgbFromBgr(std::uint32_t bgr)
{
    return qRgb(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}
