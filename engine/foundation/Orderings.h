// The strict weak orderings of values, kernel entities and toolkit features that key the engine's
// ordered sets and maps; the orderings of model objects and solver nodes live with them. The order
// decides which of several equivalent results is found first, so tolerances and the tie-breaks
// are part of each functor's contract.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "foundation/EntityCompareOptions.h"

namespace ZEMUNIT015 {

class Dir;
class Vec;
class Instance;

// An entity tag and the Instance through which it is seen.
using RefDefPair = std::pair<int32_t, Instance*>;

// Values within LooseTolerance are equivalent.
struct DoubleLessThan {
  bool operator()(double a, double b) const;
};

// x, then y, then z, each equal within the tolerance.
struct DirLessThan {
  bool operator()(const Dir& a, const Dir& b) const;
};

// By value within the tolerance; at equal values a flagged entry comes first.
struct FlaggedValueLessThan {
  bool operator()(const std::pair<double, bool>& a, const std::pair<double, bool>& b) const;
};

// Kernel identifiers, smaller first; equal identifiers are equivalent.
struct EntityLessThanById {
  bool operator()(int32_t a, int32_t b) const;
};

// Toolkit feature identifiers, smaller first; equal identifiers: the smaller tag first.
struct FeatureLessThanById {
  bool operator()(int32_t a, int32_t b) const;
};

// The tolerant entity comparison under the options it holds.
struct EntityOrderLessThan {
  explicit EntityOrderLessThan(const EntityCompareOptions& options) : m_options(options) {}
  bool operator()(int32_t a, int32_t b) const;

 private:
  EntityCompareOptions m_options;
};

// The tolerant point comparison.
struct PointOrderLessThan {
  bool operator()(const Vec& a, const Vec& b) const;
};

// The sixteen entries row by row, compared exactly.
struct Matrix4x4LessThan {
  bool operator()(const double (&a)[16], const double (&b)[16]) const;
  bool operator()(const double* a, const double* b) const;
};

}  // namespace ZEMUNIT015
