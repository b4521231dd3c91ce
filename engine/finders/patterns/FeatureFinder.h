// The feature-finder facade: runs the hole, clone, chamfer, chamfer-chain, notch-blend and
// slot/dog finders for one session, converting options and copying results out. It keeps no
// session: operations that need one take it. Records handed out as pointers stay owned by the
// finder that made them and die with this object.
#pragma once

#include <zem/Array.h>
#include <zem/Enums.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "finders/patterns/HoleFeatureFinder.h"
#include "finders/clones/CloneFeatureFinder.h"
#include "foundation/Xform.h"
#include "foundation/ZEMBody.h"

namespace ZEMUNIT015 {

class BlendDataUnit;
class ChamferChainFinder;
class ChamferDataUnit;
class ChamferFinder;
class EntityIdentifyChamfersOptions;
class FindGeometricChamfersOptions;
class Interaction;
class NotchBlendFinder;
class Slotdog;
class SlotdogFinder;

class FeatureFinder {
 public:
  using ChamferChains = std::vector<std::vector<ChamferDataUnit*>>;
  // Per feature, its faces as (face tag, index) pairs.
  using FeatureFaces = std::map<int, std::vector<std::pair<int, int>>>;

  explicit FeatureFinder(Interaction& session);
  ~FeatureFinder();
  FeatureFinder(const FeatureFinder&) = delete;
  FeatureFinder& operator=(const FeatureFinder&) = delete;

  bool ChamferIsValid(ZEM::Version version, ChamferDataUnit& chamfer);
  uint64_t FindAllChamferChains(Interaction& session, FindGeometricChamfersOptions* options,
                                std::vector<ZEMBody>& bodies, ChamferChains& chains,
                                ZEM::ResultType& result);
  uint64_t FindBestChamferChains(Interaction& session, FindGeometricChamfersOptions* options,
                                 std::vector<ZEMBody>& bodies, ChamferChains& chains,
                                 ZEM::ResultType& result);
  uint64_t FindGeometricChamfersWithin(Interaction& session, EntityIdentifyChamfersOptions* options,
                                       const std::vector<int32_t>& entities,
                                       ChamferChains& within, ChamferChains& outside,
                                       std::set<int32_t>& rejected, ZEM::ResultType& result);
  // The first sample face's body and the first target body (once, when they are one body).
  uint64_t FindCloneFeatures(Interaction& session, const std::vector<int>& sampleFaces,
                             const std::vector<int>& targetBodies,
                             FindGeometricCloneFeaturesOptions* options,
                             CloneInternalSymmetryType symmetry,
                             std::vector<CloneFeatureDataUnit*>& out, ZEM::ResultType& result);
  // Whatever the search changes in the kernel is rolled back before the call returns.
  uint64_t FindCloneFeatures(Interaction& session, std::vector<int>& bodies,
                             std::vector<Xform>& transforms,
                             std::vector<std::pair<int, int>>& sampleFaces,
                             std::vector<int>& searchBodies,
                             FindGeometricCloneFeaturesOptions* options,
                             CloneInternalSymmetryType symmetry,
                             std::vector<CloneFeatureDataUnit*>& out, ZEM::ResultType& result);
  // The records stay valid until the next FindHoles or the end of this object.
  int32_t FindHoles(const std::vector<ZEMBody>& bodies, FindGeometricHoleFeaturesOptions* options,
                    std::vector<HoleFeatureDataUnit*>& out, ZEM::ResultType& result);
  uint64_t FindSlotdogs(Interaction& session, int32_t face, std::vector<Slotdog>& out);
  // Status 1 for the first list, 2 for the second and for features sharing a face with the
  // first list, 0 for the rest, which alone are grouped by shared faces.
  static void GetFeatureGroupStatus(int count, const FeatureFaces& faces,
                                    const std::vector<int>& first, const std::vector<int>& second,
                                    ZEM::Array<ZEM::FeatureGroupStatus>& statuses,
                                    std::vector<std::vector<int>>& groups);
  uint64_t IdentifyChamfers(Interaction& session, const std::vector<int32_t>& seeds,
                            ZEM::ChamferIdentifyType type, const std::set<int32_t>& excluded,
                            ChamferChains& out, ZEM::ResultType& result);
  // The notch blends that depend on the faces, with their chains; the excluded faces are
  // withdrawn first.
  uint64_t IdentifyDependentNotchBlends(const std::vector<int32_t>& faces,
                                        const std::set<int32_t>& excluded,
                                        std::vector<std::vector<BlendDataUnit>>& chains);
  uint64_t IdentifyNotchBlendsAndTheirChains(const std::vector<int32_t>& faces,
                                             const std::set<int32_t>& excluded,
                                             std::vector<std::vector<BlendDataUnit>>& chains);

 private:
  using ChainSearch = uint64_t (ChamferChainFinder::*)(Interaction&,
                                                      EntityIdentifyChamfersOptions*,
                                                      std::vector<ZEMBody>&, ZEM::ResultType&);
  // Converts the options, runs the search and copies its chains out.
  uint64_t RunChainSearch(ChainSearch search, bool onSheetMetal, Interaction& session,
                          FindGeometricChamfersOptions* options, std::vector<ZEMBody>& bodies,
                          ChamferChains& chains, ZEM::ResultType& result);
  EntityIdentifyChamfersOptions ConvertChamferOptions(Interaction& session,
                                                      FindGeometricChamfersOptions* options,
                                                      bool onSheetMetal) const;

  std::unique_ptr<HoleFeatureFinder> m_holeFinder;
  std::unique_ptr<CloneFeatureFinder> m_cloneFinder;
  std::unique_ptr<ChamferFinder> m_chamferFinder;
  std::unique_ptr<ChamferChainFinder> m_chamferChainFinder;
  std::unique_ptr<NotchBlendFinder> m_notchBlendFinder;
  std::unique_ptr<SlotdogFinder> m_slotdogFinder;
};

}  // namespace ZEMUNIT015
