// The order in which complex procedural features are recreated: the host's priority callback
// where it has an opinion, else the toolkit identifiers. The host may answer inconsistently, so
// the order asks both ways and stays irreflexive and antisymmetric; sort with std::stable_sort.
#pragma once

#include <zem/Callbacks.h>

#include <cstdint>

namespace ZEMUNIT015 {

class Interaction;

class RecreateFeaturePriorityLessThan {
 public:
  explicit RecreateFeaturePriorityLessThan(const Interaction& session);
  bool operator()(int32_t a, int32_t b) const;

 private:
  int32_t m_session = 0;
  ZEM::ComplexFeaturePriorityCallback m_priority = nullptr;
};

}  // namespace ZEMUNIT015
