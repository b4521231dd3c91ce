/*
 * Orders two ZEMPart values in stages: part, profile, then parent bodies. Each stage returns as
 * soon as it finds a difference, and a tie falls through to the next one.
 */
#include "model/base/ZEMPartLessThan.h"

#include <cstddef>

#include "model/base/Part.h"
#include "model/base/Profile.h"
#include "model/base/TaggedEntityPtrLessThan.h"
#include "model/base/ZEMPart.h"

namespace ZEMUNIT015 {

bool ZEMPartLessThan::operator()(const ZEMPart& a, const ZEMPart& b) const {
  const Part* partA = a.GetPart();
  const Part* partB = b.GetPart();
  // Settling the one-sided null cases first means a tag is read only when both parts exist.
  if (!partA && partB) return true;
  if (partA && !partB) return false;
  if (partA && partB) {
    if (partA->GetTag() < partB->GetTag()) return true;
    if (partA->GetTag() > partB->GetTag()) return false;
  }

  const Profile* profileA = a.GetProfile();
  const Profile* profileB = b.GetProfile();
  if (!profileA && profileB) return true;
  if (profileA && !profileB) return false;
  if (profileA && profileB) {
    const TaggedEntityPtrLessThan less;
    if (less(profileA, profileB)) return true;
    if (less(profileB, profileA)) return false;
  }

  const std::vector<ZEMBody>& bodiesA = a.GetParentBodies();
  const std::vector<ZEMBody>& bodiesB = b.GetParentBodies();
  // The number of bodies outranks their order, so two bodies sort before three whatever they are.
  // It also keeps the loop's index within both lists.
  if (bodiesA.size() != bodiesB.size()) return bodiesA.size() < bodiesB.size();
  for (std::size_t i = 0; i < bodiesA.size(); ++i) {
    if (bodiesA[i] < bodiesB[i]) return true;
    if (bodiesB[i] < bodiesA[i]) return false;
  }
  // Equal values must answer false in both directions, as a std::map comparator requires.
  return false;
}

}  // namespace ZEMUNIT015
