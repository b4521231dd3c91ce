// The hole and clone-feature finders as the feature finder drives them.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "foundation/Xform.h"
#include "foundation/ZEMBody.h"

namespace ZEMUNIT015 {

class CloneFeatureDataUnit;
class FindGeometricCloneFeaturesOptions;
class FindGeometricHoleFeaturesOptions;
class HoleFeatureDataUnit;
class Interaction;

// How a clone's own symmetry multiplies its orientations.
enum CloneInternalSymmetryType : int32_t {};

class HoleFeatureFinder {
 public:
  explicit HoleFeatureFinder(Interaction& session);
  ~HoleFeatureFinder();
  HoleFeatureFinder(const HoleFeatureFinder&) = delete;
  HoleFeatureFinder& operator=(const HoleFeatureFinder&) = delete;

  int32_t FindHoles(const std::vector<ZEMBody>& bodies, FindGeometricHoleFeaturesOptions* options,
                    ZEM::ResultType& result);
  // Owned here until the next search.
  const std::vector<HoleFeatureDataUnit*>& GetFoundHoles() const;
};

class CloneFeatureFinder {
 public:
  explicit CloneFeatureFinder(Interaction* session);
  ~CloneFeatureFinder();
  CloneFeatureFinder(const CloneFeatureFinder&) = delete;
  CloneFeatureFinder& operator=(const CloneFeatureFinder&) = delete;

  void SetUpDebugging(Interaction& session);
  uint64_t FindCloneFeatures(Interaction& session, std::vector<int>& bodies,
                             std::vector<Xform>& transforms,
                             std::vector<std::pair<int, int>>& sampleFaces,
                             std::vector<int>& searchBodies,
                             FindGeometricCloneFeaturesOptions* options,
                             CloneInternalSymmetryType symmetry, ZEM::ResultType& result);
  // Owned here.
  const std::vector<CloneFeatureDataUnit*>& GetFoundClones() const;
};

}  // namespace ZEMUNIT015
