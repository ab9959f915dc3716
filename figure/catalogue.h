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
    // 円: so many corners that it is drawn round, and none a pupil would
    // name, so none is lettered.
    bool round = false;
};

// The chooser's 25 figures: the window's five presets in its order, exactly
// as loadPreset() gives them with repeated vertices dropped, then 長方形
// ひし形 平行四辺形 台形 たこ形 正八角形, the block letters N Z H T, then
// 二等辺三角形 直角三角形 正七角形 正九角形 円 and the block letters A E M S X.
// Pupils' answers are kept by name and tests use the indices: new figures
// go at the end.
const std::vector<CatalogueFigure> &catalogue();
