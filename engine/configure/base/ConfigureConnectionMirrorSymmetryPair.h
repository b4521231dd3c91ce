// Two faces that configure kept as mirror images of each other about a mirror's plane: a change
// of one is mirrored onto the other.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "configure/base/ConfigureConnection.h"
#include "foundation/Dir.h"
#include "foundation/Vec.h"

namespace ZEMUNIT015 {

class Mirror;
class Reference;

class ConfigureConnectionMirrorSymmetryPair : public NewConfigureConnection {
 public:
  using Key = std::pair<Mirror*, std::pair<Reference*, Reference*>>;

  explicit ConfigureConnectionMirrorSymmetryPair(const Key& key);
  ConfigureConnectionMirrorSymmetryPair(const ConfigureConnectionMirrorSymmetryPair& other) =
      default;

  Mirror* GetMirror() const { return m_mirror; }
  // The two references' entity tags, 0 for a missing reference.
  void GetEntityPair(int32_t& first, int32_t& second) const;
  // The location and normal of the mirror's plane entity; false, outputs untouched, when the
  // mirror has no plane the kernel can answer for.
  bool GetMirrorPlane(Vec& location, Dir& normal) const;

  void GetEntities(std::vector<int32_t>& out) const override;
  void GetAllMasterFaces(std::vector<int32_t>& out) const override { GetEntities(out); }
  // The partner's request: a transform or replacement mirrored in the plane, a copy of a
  // dependent offset or blend change (a blend's partner recorded with the face).
  void ConfigureConnectionKWMPropagationWithoutDependentOperations(
      FaceChanger& changer, int32_t face, KWMFaceChangeData* request, std::vector<int32_t>& faces,
      std::vector<KWMFaceChangeData*>& requests, ConfigureConnectionArray& connections,
      FaceSetMap& groups, FaceSetMap& partners) const override;
  void ConfigureConnectionKWMPropagationWithoutChainOperations(
      FaceChanger& changer, int32_t face, KWMFaceChangeData* request, std::vector<int32_t>& faces,
      std::vector<KWMFaceChangeData*>& requests, ConfigureConnectionArray& connections,
      FaceSetMap& groups, FaceSetMap& partners) const override;
  // The other face when given one of the two.
  bool ConfigureConnectionGetNextSteps(int32_t entity, std::vector<int32_t>& next,
                                       ConfigureManager2* manager) const override;
  bool ConfigureConnectionIsConfigured(Solver* solver) const override;
  bool ConfigureConnectionIsRelaxed(Interaction*) const override { return false; }
  bool IsSupportedForPathEvaluation() const override { return true; }
  bool IsFullyDefiningConnection() const override { return true; }
  bool IsOperationConnection(Interaction*) const override { return false; }
  bool IsSupportedForRedundancySearch() const override { return true; }
  void CloneInto(ConfigureConnectionArray& target) const override;

 private:
  Mirror* m_mirror = nullptr;
  Reference* m_first = nullptr;
  Reference* m_second = nullptr;
};

}  // namespace ZEMUNIT015
