// Sibling and canonical-count lookups of a feature, built on the KWMUtils feature queries.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <vector>

#include "toolkit/FeatureMultipleBodyParameters.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015::kwmdetail {

// The feature's siblings; none when the lookup fails.
inline std::vector<int32_t> Siblings(FeatureMultipleBodyParameters& params, int32_t feature) {
  std::vector<int32_t> siblings;
  if (!KWMUtils::FindRPFSiblingFeatures(params, feature, siblings)) siblings.clear();
  return siblings;
}

// The canonical count of one feature; a failing query counts as 0.
inline int32_t CanonicalCountOf(ZEM::Version version, int32_t feature) {
  int32_t count = 0;
  int32_t second = 0;
  KWMUtils::FeatAskNCanonical(version, feature, count, second, nullptr);
  return count;
}

}  // namespace ZEMUNIT015::kwmdetail
