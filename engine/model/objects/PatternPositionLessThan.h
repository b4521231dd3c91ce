// The same pattern: occurrence, then face; different patterns: null first, by tag.
#pragma once

namespace ZEMUNIT015 {

class PatternPosition;

struct PatternPositionLessThan {
  bool operator()(const PatternPosition& a, const PatternPosition& b) const;
};

}  // namespace ZEMUNIT015
