// A chamfer that depends on the faces under it: when an under changes, the chamfer is made
// again from its record. The only master-dependency kind that asks the toolkit for changes.
#pragma once

#include <cstdint>
#include <vector>

#include "configure/base/MasterDependencyConnection.h"
#include "finders/identify/ChamferDataUnit.h"

namespace ZEMUNIT015 {

class UpdateManager;

class DependentChamferConnection : public MasterDependencyConnection {
 public:
  explicit DependentChamferConnection(const ChamferDataUnit& chamfer);

  const ChamferDataUnit& GetChamferData() const { return m_chamfer; }
  // Replaces profile edges in the record by the faces swept from them; true when it did.
  bool MapSweptDependentChamferConnections(UpdateManager& updateManager);

  void GetEntities(std::vector<int32_t>& out) const override;
  // The chamfer's flat unders.
  void GetAllMasterFaces(std::vector<int32_t>& out) const override;
  void ConfigureConnectionKWMPropagationWithoutChainOperations(
      FaceChanger& changer, int32_t face, KWMFaceChangeData* request, std::vector<int32_t>& faces,
      std::vector<KWMFaceChangeData*>& requests, ConfigureConnectionArray& connections,
      FaceSetMap& groups, FaceSetMap& partners) const override;
  bool ConfigureConnectionGetNextSteps(int32_t entity, std::vector<int32_t>& next,
                                       ConfigureManager2* manager) const override;
  void CloneInto(ConfigureConnectionArray& target) const override;

 private:
  ChamferDataUnit m_chamfer;
};

}  // namespace ZEMUNIT015
