// A place where a clone search may lay the sample's root face and zero edge: a candidate face
// and one of its edges, each as (tag, body-instance index). The edge is (0, 0) when only the
// face is compared. Ordered face first, then edge.
#pragma once

#include <compare>
#include <utility>

namespace ZEMUNIT015 {

struct CloneFeatureCandidate {
  std::pair<int, int> face{0, 0};
  std::pair<int, int> edge{0, 0};

  auto operator<=>(const CloneFeatureCandidate&) const = default;
};

}  // namespace ZEMUNIT015
