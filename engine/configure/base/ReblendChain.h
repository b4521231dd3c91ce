// A chain of blend faces to be rebuilt together at one radius, with further faces rebuilt too
// when the radius changes. Each blend face is a connection of its own (ReblendFace), owned by
// the chain.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "configure/base/ConfigureConnection.h"
#include "configure/base/ReblendFace.h"

namespace ZEMUNIT015 {

class ReblendChain : public OldConfigureConnection {
 public:
  ReblendChain();
  ReblendChain(const std::vector<int32_t>& faces, double radius);
  ReblendChain(int32_t face, const std::vector<int32_t>& additionalFaces, double radius);
  ReblendChain(const ReblendChain& other);
  ReblendChain& operator=(const ReblendChain& other);
  ~ReblendChain() override;

  void AddFace(int32_t face);
  // Appends a face connection per face; those held already stay.
  void SetFaceArray(const std::vector<int32_t>& faces);
  void Clear();
  // The number of blend faces; their tags appended to out when given.
  size_t GetBlendFaces(std::vector<int32_t>* out) const;
  // Out of range asserts and answers 0.
  int32_t GetFace(size_t index) const;
  const std::vector<ReblendFace*>& GetFaceConnections() const { return m_faces; }
  double GetRadius() const { return m_radius; }
  void SetRadius(double radius) { m_radius = radius; }
  size_t GetAdditionalReblendFaces(std::vector<int32_t>* out) const;

  void GetEntities(std::vector<int32_t>& out) const override;
  // Blend requests for every face of the chain, and for the additional faces when the solved
  // change of the changed face gives the chain a new radius.
  void ConfigureConnectionKWMPropagationWithoutDependentOperations(
      FaceChanger& changer, int32_t face, KWMFaceChangeData* request, std::vector<int32_t>& faces,
      std::vector<KWMFaceChangeData*>& requests, ConfigureConnectionArray& connections,
      FaceSetMap& groups, FaceSetMap& partners) const override;
  void ConfigureConnectionKWMPropagationWithoutChainOperations(
      FaceChanger&, int32_t, KWMFaceChangeData*, std::vector<int32_t>&,
      std::vector<KWMFaceChangeData*>&, ConfigureConnectionArray&, FaceSetMap&,
      FaceSetMap&) const override {}
  // Every blend face, the one arrived at included.
  bool ConfigureConnectionGetNextSteps(int32_t entity, std::vector<int32_t>& next,
                                       ConfigureManager2* manager) const override;
  bool ConfigureConnectionIsConfigured(Solver*) const override { return false; }
  bool ConfigureConnectionIsRelaxed(Interaction*) const override { return false; }
  bool IsSupportedForRedundancySearch() const override { return true; }

 private:
  std::vector<ReblendFace*> m_faces;
  double m_radius = 0.0;
  std::vector<int32_t> m_additionalFaces;
};

}  // namespace ZEMUNIT015
