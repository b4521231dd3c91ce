/*
 * Keeps no comparison of its own, so both names give the same answer.
 */
#include "finders/support/IntArrays.h"

#include "finders/support/MostNormal.h"

namespace ZEMUNIT015 {

bool IntArraysHaveSameElements(const std::vector<int>& a, const std::vector<int>& b) {
  return IntegerListsHaveSameElements(a, b);
}

}  // namespace ZEMUNIT015
