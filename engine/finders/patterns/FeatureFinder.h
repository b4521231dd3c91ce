// The feature-finder facade: runs the hole, clone, chamfer, chamfer-chain, notch-blend and
// slot/dog finders for one session. The model data cache owns one, made on first use.
// Declared ahead of the finders it drives; its searches come with them.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <set>
#include <vector>

namespace ZEMUNIT015 {

class BlendDataUnit;
class ChamferDataUnit;
class EntityIdentifyChamfersOptions;
class Interaction;
class Slotdog;

class FeatureFinder {
 public:
  explicit FeatureFinder(Interaction& session);
  ~FeatureFinder();
  FeatureFinder(const FeatureFinder&) = delete;
  FeatureFinder& operator=(const FeatureFinder&) = delete;

  Interaction& GetInteraction() const { return m_interaction; }

  uint64_t FindGeometricChamfersWithin(Interaction& session, EntityIdentifyChamfersOptions* options,
                                       const std::vector<int32_t>& entities,
                                       std::vector<std::vector<ChamferDataUnit*>>& within,
                                       std::vector<std::vector<ChamferDataUnit*>>& outside,
                                       std::set<int32_t>& rejected, ZEM::ResultType& result);
  uint64_t FindSlotdogs(Interaction& session, int32_t face, std::vector<Slotdog>& out);
  uint64_t IdentifyChamfers(Interaction& session, const std::vector<int32_t>& seeds,
                            ZEM::ChamferIdentifyType type, const std::set<int32_t>& excluded,
                            std::vector<std::vector<ChamferDataUnit*>>& out,
                            ZEM::ResultType& result);
  // The notch blends that depend on the faces, with their chains.
  uint64_t IdentifyDependentNotchBlends(const std::vector<int32_t>& faces,
                                        const std::set<int32_t>& knownBlendFaces,
                                        std::vector<std::vector<BlendDataUnit>>& chains);
  uint64_t IdentifyNotchBlendsAndTheirChains(const std::vector<int32_t>& faces,
                                             const std::set<int32_t>& knownBlendFaces,
                                             std::vector<std::vector<BlendDataUnit>>& chains);

 private:
  Interaction& m_interaction;
};

}  // namespace ZEMUNIT015
