// The clone-feature finder as the feature finder drives it.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "foundation/Xform.h"

namespace ZEMUNIT015 {

class CloneFeatureDataUnit;
class FindGeometricCloneFeaturesOptions;
class Interaction;

// How a clone's own symmetry multiplies its orientations.
enum CloneInternalSymmetryType : int32_t {};

class CloneFeatureFinder {
 public:
  // Explicit, so a session pointer is not converted by accident. The constructor keeps nothing of
  // the pointer it is given.
  explicit CloneFeatureFinder(Interaction* session);
  ~CloneFeatureFinder();
  // Not copyable, so the clones reached through GetFoundClones keep a single owner.
  CloneFeatureFinder(const CloneFeatureFinder&) = delete;
  CloneFeatureFinder& operator=(const CloneFeatureFinder&) = delete;

  void SetUpDebugging(Interaction& session);
  // The symmetry type names no values but has int32_t as its fixed underlying type, so a caller
  // forms an argument by casting an integer, and any int32_t is a valid value.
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
