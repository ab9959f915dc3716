#include "sorting.h"

SymmetryGroup groupOf(const SymmetryAnswers &answers)
{
    if (answers.line)
        return answers.point ? SymmetryGroup::Both : SymmetryGroup::LineOnly;
    return answers.point ? SymmetryGroup::PointOnly : SymmetryGroup::Neither;
}

std::string_view groupName(SymmetryGroup group)
{
    switch (group) {
    case SymmetryGroup::LineOnly: return "線対称だけ";
    case SymmetryGroup::PointOnly: return "点対称だけ";
    case SymmetryGroup::Both: return "両方";
    case SymmetryGroup::Neither: return "どちらでもない";
    }
    return {};
}
