#pragma once

#include "outline.h"
#include "preset.h"

#include <optional>
#include <string_view>
#include <vector>

// One figure of the lesson's chooser.
struct CatalogueFigure
{
    // What a teacher calls it, in UTF-8.
    std::string_view name;
    // A closed chain of distinct vertices in drawing order, in figure units
    // about the centre point, y up.
    std::vector<Vertex> vertices;
    // The window's preset it comes from, for the first five.
    std::optional<Preset> preset;
};

// The chooser's 15 figures: the window's five presets in its order, exactly
// as loadPreset() gives them with repeated vertices dropped, then 長方形
// ひし形 平行四辺形 台形 たこ形 正八角形 and the block letters N Z H T.
const std::vector<CatalogueFigure> &catalogue();
