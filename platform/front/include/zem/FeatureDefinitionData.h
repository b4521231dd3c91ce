// A rigid procedural feature as the host's remove and recreate callbacks see it.
#pragma once

#include <zem/detail/Field.h>

namespace ZEM {

class FeatureDefinitionData {
 public:
  FeatureDefinitionData() = default;
  FeatureDefinitionData(int featureTag, int body, int featureId)
      : m_FeatureTag(featureTag), m_Body(body), m_FeatureId(featureId) {}

  ZEM_FIELD(int, FeatureTag);
  ZEM_FIELD(int, Body);
  ZEM_FIELD(int, FeatureId);  // the toolkit's feature identifier
};

}  // namespace ZEM
