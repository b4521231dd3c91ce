// One blend face of a reblend chain as a connection of its own: configure walks through it from
// a support face to the blend, and the face changer reblends the blend when a face it depends
// on changes.
#pragma once

#include <cstdint>
#include <vector>

#include "configure/base/ConfigureConnection.h"

namespace ZEMUNIT015 {

class ReblendFace : public OldConfigureConnection {
 public:
  explicit ReblendFace(int32_t face)
      : OldConfigureConnection(ConfigureConnectionTypeDependentBlend), m_face(face) {}

  int32_t GetFace() const { return m_face; }
  // The entity a face change of the face goes to (a profile edge's swept face); without an
  // update manager, as in a direct edit, the face itself.
  static bool MapForFaceChange(const FaceChanger& changer, int32_t face, int32_t& out);

  void GetEntities(std::vector<int32_t>& out) const override { out.push_back(m_face); }
  // A face connection is indexed under no master face: its chain or its under indexes it.
  void GetAllMasterFaces(std::vector<int32_t>&) const override {}
  void ConfigureConnectionKWMPropagationWithoutDependentOperations(
      FaceChanger&, int32_t, KWMFaceChangeData*, std::vector<int32_t>&,
      std::vector<KWMFaceChangeData*>&, ConfigureConnectionArray&, FaceSetMap&,
      FaceSetMap&) const override {}
  // A blend request for the blend face, which joins the changed face's partners.
  void ConfigureConnectionKWMPropagationWithoutChainOperations(
      FaceChanger& changer, int32_t face, KWMFaceChangeData* request, std::vector<int32_t>& faces,
      std::vector<KWMFaceChangeData*>& requests, ConfigureConnectionArray& connections,
      FaceSetMap& groups, FaceSetMap& partners) const override;
  // From a face sharing an edge with the blend or under it, an edge meeting it at a vertex, or
  // a construction under of a notch blend, on to the blend face.
  bool ConfigureConnectionGetNextSteps(int32_t entity, std::vector<int32_t>& next,
                                       ConfigureManager2* manager) const override;
  bool ConfigureConnectionIsConfigured(Solver*) const override { return false; }
  bool ConfigureConnectionIsRelaxed(Interaction*) const override { return false; }
  bool IsSupportedForRedundancySearch() const override { return true; }

 private:
  int32_t m_face;
};

}  // namespace ZEMUNIT015
