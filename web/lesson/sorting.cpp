// なかま分け: each figure's group, as the core finds it.
#include "page.h"

#include "catalogue.h"
#include "sorting.h"
#include "symmetry.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <vector>

extern "C" {

// 0 線対称だけ, 1 点対称だけ, 2 両方, 3 どちらでもない; -1 for no figure.
EMSCRIPTEN_KEEPALIVE int lesson_sorting_group(int figure)
{
    // Filled once, on the first call, and kept for later ones: each entry is the position in
    // symmetryGroups of the group that groupOf finds for that catalogue figure's vertices, so it
    // matches the index that lesson_sorting_group_name takes.
    static std::vector<int> groups;
    if (groups.empty()) {
        for (const CatalogueFigure &f : catalogue()) {
            const SymmetryGroup g = groupOf(symmetryOf(f.vertices));
            groups.push_back(int(std::find(symmetryGroups.begin(), symmetryGroups.end(), g) - symmetryGroups.begin()));
        }
    }
    // A figure index outside the catalogue gives -1 rather than a group.
    return figure >= 0 && figure < int(groups.size()) ? groups[std::size_t(figure)] : -1;
}

EMSCRIPTEN_KEEPALIVE const char *lesson_sorting_group_name(int group)
{
    static std::string text;
    // A group index outside symmetryGroups gives an empty string instead of a name.
    const bool valid = group >= 0 && group < int(symmetryGroups.size());
    return kept(text, valid ? std::string(groupName(symmetryGroups[std::size_t(group)])) : std::string());
}

} // extern "C"
