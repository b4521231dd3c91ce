/*
 * Splits a rigid-group symmetry into reference pairs strictly by position, so the two sides must
 * already list matching members in the same order; nothing is appended on failure.
 */
#include "finders/support/MirrorManager.h"

namespace ZEMUNIT015 {

bool MirrorManager::GetSymmetryPairs(
    const RigidGroupSymmetry& record,
    std::vector<std::pair<Mirror*, std::pair<Reference*, Reference*>>>& out) const {
  const ReferenceGroup& first = record.second.first;
  const ReferenceGroup& second = record.second.second;
  if (first.empty() || first.size() != second.size()) return false;
  for (size_t i = 0; i < first.size(); ++i) out.push_back({record.first, {first[i], second[i]}});
  return true;
}

}  // namespace ZEMUNIT015
