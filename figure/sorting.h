#pragma once

#include "symmetry.h"

#include <array>
#include <string_view>

// なかま分け: every figure goes in one of four groups by its symmetry.
enum class SymmetryGroup { LineOnly, PointOnly, Both, Neither };

// In the order the page shows them.
inline constexpr std::array<SymmetryGroup, 4> symmetryGroups = {
    SymmetryGroup::LineOnly, SymmetryGroup::PointOnly, SymmetryGroup::Both, SymmetryGroup::Neither};

SymmetryGroup groupOf(const SymmetryAnswers &answers);

// 「線対称だけ」「点対称だけ」「両方」「どちらでもない」, UTF-8.
std::string_view groupName(SymmetryGroup group);
