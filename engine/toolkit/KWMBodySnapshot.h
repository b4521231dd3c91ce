// The toolkit data of one body as two bodies are compared: kernel and toolkit identifiers,
// counts and values, never tags. It owns its blend result and points into it, so it is
// neither copied nor moved.
#pragma once

#include <kwm/kwm.h>

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "toolkit/KWMBlendIdentifyResult.h"

namespace ZEMUNIT015 {

class KWMBodySnapshot {
 public:
  struct PlateEntry {
    int32_t identifier = 0;
    int64_t side1 = 0;
    int64_t side2 = 0;
    int64_t borders = 0;
    bool operator<(const PlateEntry& other) const;
  };
  struct JointEntry {
    int32_t identifier = 0;
    double radius = 0.0;
    int32_t axisKind = 0;
    bool operator<(const JointEntry& other) const;
  };
  struct FeatureEntry {
    int32_t identifier = 0;
    int32_t type = 0;
    int32_t canonical = 0;
    int32_t canonicalUnders = 0;
    std::set<std::pair<int32_t, int32_t>> valuesAndRoles;
    std::set<int32_t> underGroups;
    bool pristine = false;
    int64_t pristineEntries = 0;
    bool complete = false;
  };
  struct FeatureLess {
    bool operator()(const FeatureEntry& a, const FeatureEntry& b) const;
  };
  struct BlendFaceEntry {
    int32_t identifier = 0;
    const KWM_blend_data_s* detail = nullptr;
  };
  struct OffsetEntry {
    int32_t identifier = 0;
    int64_t firstCount = 0;
    int64_t secondCount = 0;
    double value = 0.0;
    int32_t relationType = 0;
    int32_t kind = 0;
  };
  struct EdgeOffsetEntry {
    int32_t identifier = 0;
    int32_t count = 0;
    double value = 0.0;
    bool flag = false;
  };

  KWMBodySnapshot();
  ~KWMBodySnapshot();
  KWMBodySnapshot(const KWMBodySnapshot&) = delete;
  KWMBodySnapshot& operator=(const KWMBodySnapshot&) = delete;

  std::set<PlateEntry> m_plates;
  std::set<JointEntry> m_joints;
  std::set<FeatureEntry, FeatureLess> m_features;
  std::vector<BlendFaceEntry> m_blendFaces;  // by identifier
  KWMBlendIdentifyResult m_blendResult;
  std::vector<OffsetEntry> m_offsets;          // by identifier
  std::vector<EdgeOffsetEntry> m_edgeOffsets;  // by identifier
  std::vector<std::vector<int32_t>> m_coincidentGroups;
};

}  // namespace ZEMUNIT015
