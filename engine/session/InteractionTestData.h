// Lists that algorithms leave in the session so that the unit-access test interface can read
// back what they decided; nothing in the engine reads them to decide anything. A by-value
// member of the session; journal copies hold a reset record, so the lists never roll.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "foundation/BcurveData.h"
#include "foundation/Vec.h"

namespace ZEMUNIT015 {

// An entity, the tag of the Instance it is seen through (0 for none), and a depth.
struct IntTriple_s {
  int32_t first = 0;
  int32_t second = 0;
  int32_t third = 0;
  bool operator==(const IntTriple_s& other) const {
    return first == other.first && second == other.second && third == other.third;
  }
};

class InteractionTestData {
 public:
  using TagPair = std::pair<int32_t, int32_t>;
  using PointTag = std::pair<Vec, int32_t>;
  // Clone-feature match data: pairs of entity pairs, owned by the caller.
  using MatchData = std::vector<std::pair<TagPair, TagPair>>;

  InteractionTestData() = default;

  // Empties what must not travel with a journal copy; the rest is kept as it is.
  void ResetForRollbackCopy();

  std::vector<int32_t> fixedPlates;
  std::vector<PointTag> adaptiveLiftTippingPoints;
  std::vector<TagPair> adaptiveLiftNeighbourEntities;
  std::vector<TagPair> adaptiveLiftBoundaryEntities;
  std::vector<PointTag> planarAngleRelationRotationPoints;
  std::vector<int32_t> sweptProfileEdges;
  std::set<int32_t> rigidThicknessFaces;
  std::set<int32_t> nonRigidThicknessFaces;
  std::map<int32_t, bool> rigidIfPossibleThicknessFaces;
  std::map<int32_t, bool> rigidIfPossibleWrapCutFaces;
  std::vector<int32_t> hardOrtholockedFaces;
  std::vector<int32_t> rechamferEntities;
  std::vector<int32_t> reblendEntities;
  std::vector<TagPair> boundaryBlendEntities;
  bool cloneFeatureDebugging = false;
  std::vector<TagPair> cloneFeatureDebugEntities;
  std::vector<TagPair> cloneFeatureExactMatchEdges;
  MatchData* cloneFeatureMatchData = nullptr;
  std::string* cloneFeatureMatchErrorText = nullptr;
  std::map<int32_t, BcurveData> profileBcurveChangeData;
  std::vector<TagPair> debugBodyCompareUnmatchedEntityPairs;
  std::vector<IntTriple_s> behaviourGraphEntityDepths;
  std::vector<int32_t> faceChangeParameters[3];
  std::set<int32_t> faceChangeOptionEntities;
  std::set<int32_t> edgesWithEdgeGeomData;
};

}  // namespace ZEMUNIT015
