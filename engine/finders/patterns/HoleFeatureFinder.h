// Finds the holes of solid bodies: the kernel identifies hole details and classifies them, each
// kernel description becomes a hole record with its signature, only holes that match the seeds
// are kept, and through holes are turned to start at a seed, at their wider end, or where most
// of their fellows between the same two faces start. Made by the feature finder; the records
// it hands out live until its next search.
#pragma once

#include <lithocore/lx_ops.h>
#include <zem/Enums.h>

#include <cstdint>
#include <set>
#include <vector>

#include "foundation/ZEMBody.h"

namespace ZEMUNIT015 {

class FeatureFinder;
class FindGeometricHoleFeaturesOptions;
class HoleFeatureDataUnit;
class HoleSignatureUnit;
class Interaction;

class HoleFeatureFinder {
 public:
  ~HoleFeatureFinder();
  HoleFeatureFinder(const HoleFeatureFinder&) = delete;
  HoleFeatureFinder& operator=(const HoleFeatureFinder&) = delete;

  // The number of holes kept over all bodies; -1 (result 5) without a session. The earlier
  // search's records are deleted first.
  int32_t FindHoles(const std::vector<ZEMBody>& bodies, FindGeometricHoleFeaturesOptions* options,
                    ZEM::ResultType& result);
  // The holes kept on the body; -1 without a session.
  int32_t FindHolesOnBody(ZEMBody body, ZEM::ResultType& result);
  // Owned here until the next search.
  const std::vector<HoleFeatureDataUnit*>& GetFoundHoles() const { return m_holes; }

 private:
  friend class FeatureFinder;
  explicit HoleFeatureFinder(Interaction* session);

  void ClearHoles();
  // Keeps the details of the three hole kinds, in order.
  static void FilterHoleDetails(std::vector<std::vector<int32_t>>& faces,
                                std::vector<int32_t>& kinds);
  int MakeHoleFeatureDataUnit(HoleFeatureDataUnit& hole, const LX_hole_t& description);
  static int MakeHoleSignature(const LX_hole_t& description, HoleFeatureDataUnit& hole,
                               HoleSignatureUnit& signature);
  static ZEM::HoleSignatureComponentType ComponentTypeFromToken(int token);
  bool HoleMatchesSeeds(const HoleFeatureDataUnit& hole) const;
  // Through holes by their pair of end faces, in either order; answers the number of groups.
  static size_t GroupThroughHolesByUnders(const std::vector<HoleFeatureDataUnit*>& holes,
                                          std::vector<std::vector<HoleFeatureDataUnit*>>& groups);
  void MakeUndersConsistent(const std::vector<HoleFeatureDataUnit*>& holes);

  Interaction* m_session;
  LX_BODY_identify_details_o_t m_identifyOptions;
  LX_hole_classify_o_t m_classifyOptions;
  std::set<int> m_seedFaces;
  std::set<int> m_seedUnders;
  std::vector<HoleFeatureDataUnit*> m_holes;
};

}  // namespace ZEMUNIT015
