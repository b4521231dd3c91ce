// Static functions through which test programs read internal state of an editing session by
// its tag (and set the clone-feature finder's debugging state). Nothing here changes the model.
//
// The common rule: for a tag that names no session, out-parameters that a function empties
// first stay empty, the others stay untouched, counts are 0, bools false and texts empty.
#pragma once

#include <zem/Array.h>
#include <zem/BlendData.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "foundation/BcurveData.h"
#include "foundation/Vec.h"
#include "session/InteractionTestData.h"

namespace ZEMUNIT015 {

class UnitAccess {
 public:
  using TagPair = std::pair<int32_t, int32_t>;
  using PointTag = std::pair<Vec, int32_t>;

  static void EquivalenceClassGetRedundantMembersOfReference(int32_t session,
                                                             int32_t equivalenceClass,
                                                             int32_t reference,
                                                             std::vector<int32_t>& out);
  static int GetAdaptiveLiftBoundaryEntities(int32_t session, std::vector<TagPair>& out);
  static int GetAdaptiveLiftNeighbourEntities(int32_t session, std::vector<TagPair>& out);
  static int GetAdaptiveLiftTippingPoints(int32_t session, std::vector<PointTag>& out);
  static void GetBehaviourGraphEntityDepths(int32_t session, std::vector<IntTriple_s>& out);
  static int GetBoundaryBlendEntities(int32_t session, std::vector<TagPair>& out);
  static void GetConfiguredEntities(int32_t session, std::vector<TagPair>& engineOnly,
                                    std::vector<TagPair>& active, std::vector<TagPair>& inactive);
  static int GetDebugBodyCompareUnmatchedEntityPairs(int32_t session, std::vector<TagPair>& out);
  static std::string GetDimSysName(int32_t session);
  static int GetEdgesWithEdgeGeomData(int32_t session, std::set<int32_t>& out);
  static void GetFaceChangeParameters(int32_t session, std::vector<int32_t>& first,
                                      std::vector<int32_t>& second, std::vector<int32_t>& third);
  static bool GetFindGeometricCloneFeatureIsDebugging(int32_t session);
  static void GetFindGeometricCloneFeatureMatchDataArrayPtr(
      int32_t session, InteractionTestData::MatchData** out);
  static void GetFindGeometricCloneFeatureMatchErrorStringPtr(int32_t session, std::string** out);
  static void GetFindGeometricCloneFeaturesDebugEntities(int32_t session,
                                                         std::vector<TagPair>& out);
  static void GetFindGeometricCloneFeaturesExactMatchEdges(int32_t session,
                                                           std::vector<TagPair>& out);
  static int GetFixedPlates(int32_t session, std::vector<int32_t>& out);
  static int GetHardOrtholockedFaces(int32_t session, std::vector<int32_t>& out);
  static int GetNonRigidThicknessFaces(int32_t session, std::vector<int32_t>& out);
  static int GetPlanarAngleRelationRotationPoints(int32_t session, std::vector<PointTag>& out);
  static bool GetProfileBcurveChangeData(int32_t session, int32_t edge, BcurveData& out);
  static void GetProfileEdgeCurveHeightLockingInfo(int32_t session,
                                                   std::map<int32_t, std::pair<int, int>>& edges,
                                                   std::map<int32_t, double>& values);
  static int GetReblendEntities(int32_t session, std::vector<int32_t>& out);
  static int GetRechamferEntities(int32_t session, std::vector<int32_t>& out);
  static int GetRigidIfPossibleThicknessFaces(int32_t session, std::map<int32_t, bool>& out);
  static int GetRigidIfPossibleWrapCutFaces(int32_t session, std::map<int32_t, bool>& out);
  static int GetRigidThicknessFaces(int32_t session, std::vector<int32_t>& out);
  static int GetSweptProfileEdges(int32_t session, std::vector<int32_t>& out);
  // Nothing for an empty face vector; else the array holds one record per notch blend found.
  static void IdentifyNotchBlends(int32_t session, const std::vector<int32_t>& faces,
                                  std::vector<int32_t>& second, ZEM::Array<ZEM::BlendData>& out);
  // Appends the faces of each slot or dog found through the face; the finder's answer.
  static int IdentifySlotdogs(int32_t session, int32_t face,
                              std::vector<std::vector<int32_t>>& out);
  static void SetFindGeometricCloneFeatureIsDebugging(int32_t session, bool on);
  // The pointers stay owned by the caller and must outlive their use by the session.
  static void SetFindGeometricCloneFeatureMatchDataArrayPtr(int32_t session,
                                                            InteractionTestData::MatchData* data);
  static void SetFindGeometricCloneFeatureMatchErrorStringPtr(int32_t session,
                                                              std::string* text);
  static void SetFindGeometricCloneFeaturesDebugEntities(int32_t session,
                                                         const std::vector<TagPair>& pairs);
  static void SetFindGeometricCloneFeaturesExactMatchEdges(int32_t session,
                                                           const std::vector<TagPair>& pairs);
};

}  // namespace ZEMUNIT015
