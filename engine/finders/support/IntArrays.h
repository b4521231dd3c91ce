// Comparisons of lists of tags.
#pragma once

#include <vector>

namespace ZEMUNIT015 {

// The same values as multisets; the older name of IntegerListsHaveSameElements.
bool IntArraysHaveSameElements(const std::vector<int>& a, const std::vector<int>& b);

}  // namespace ZEMUNIT015
