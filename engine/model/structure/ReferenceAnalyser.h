// Declared ahead of its own subsystem: the analysis of a combination of references, asked
// whether the selection may take another reference and whether references may carry a rule.
#pragma once

#include <zem/Enums.h>

#include <set>
#include <vector>

namespace ZEMUNIT015 {

class Interaction;
class Reference;

class ReferenceAnalyser {
 public:
  ReferenceAnalyser(Interaction* session, std::vector<Reference*>& references);
  ReferenceAnalyser(Interaction* session, const std::vector<Reference*>& references,
                    Reference* added);
  // All on the bodies of one body group, none through an instance, none without a parent
  // body, none positioning.
  bool AllOnOneZEMPart() const;
  // Every reference through an instance or without a parent body.
  bool NoneDirectlyOnABody() const;
  // May the references carry a rule of this type with this subtype.
  bool WouldReferenceCombinationBeValid(ZEM::RuleType type, int subtype);
  // Positions of the references on a part with a profile, and with a 3D sketch.
  const std::set<int>& GetProfileReferences() const;
  const std::set<int>& GetSketchReferences() const;
};

}  // namespace ZEMUNIT015
