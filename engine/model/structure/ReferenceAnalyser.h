// Declared ahead of its own subsystem: the analysis of a combination of references that the
// selection asks whether a reference may join it.
#pragma once

#include <vector>

namespace ZEMUNIT015 {

class Interaction;
class Reference;

class ReferenceAnalyser {
 public:
  ReferenceAnalyser(Interaction* session, const std::vector<Reference*>& references,
                    Reference* added);
  // All on the bodies of one body group, none through an instance, none without a parent
  // body, none positioning.
  bool AllOnOneZEMPart() const;
  // Every reference through an instance or without a parent body.
  bool NoneDirectlyOnABody() const;
};

}  // namespace ZEMUNIT015
