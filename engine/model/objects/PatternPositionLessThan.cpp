/*
 * Orders positions so that a std::set drops duplicates: within one pattern, two positions are
 * equivalent only when both their occurrence and face indexes match.
 */
#include "model/objects/PatternPositionLessThan.h"

#include "model/base/TaggedEntityPtrLessThan.h"
#include "model/objects/Pattern.h"
#include "model/objects/PatternPosition.h"

namespace ZEMUNIT015 {

bool PatternPositionLessThan::operator()(const PatternPosition& a, const PatternPosition& b) const {
  if (a.GetPattern() == b.GetPattern()) {
    if (a.GetOccurrenceIndex() != b.GetOccurrenceIndex())
      return a.GetOccurrenceIndex() < b.GetOccurrenceIndex();
    return a.GetFaceIndex() < b.GetFaceIndex();
  }
  // Reached only when the two pattern pointers differ.
  return TaggedEntityPtrLessThan()(a.GetPattern(), b.GetPattern());
}

}  // namespace ZEMUNIT015
