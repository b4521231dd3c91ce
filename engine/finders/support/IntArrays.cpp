#include "finders/support/IntArrays.h"

#include <algorithm>

namespace ZEMUNIT015 {

bool IntArraysHaveSameElements(const std::vector<int>& a, const std::vector<int>& b) {
  if (a.size() != b.size()) return false;
  std::vector<int> sortedA(a), sortedB(b);
  std::sort(sortedA.begin(), sortedA.end());
  std::sort(sortedB.begin(), sortedB.end());
  return sortedA == sortedB;
}

}  // namespace ZEMUNIT015
