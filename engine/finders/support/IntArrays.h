// Comparisons of lists of tags.
#pragma once

#include <vector>

namespace ZEMUNIT015 {

// The same values as multisets: equal sizes, and equal once both are sorted.
bool IntArraysHaveSameElements(const std::vector<int>& a, const std::vector<int>& b);

}  // namespace ZEMUNIT015
