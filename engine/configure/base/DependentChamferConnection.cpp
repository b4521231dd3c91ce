#include "configure/base/DependentChamferConnection.h"

#include "configure/base/ConfigureConnectionArray.h"
#include "configure/base/ReblendFace.h"
#include "session/Interaction.h"
#include "solver/apply/FaceChanger.h"
#include "solver/apply/KWMFaceChangeData.h"

namespace ZEMUNIT015 {

DependentChamferConnection::DependentChamferConnection(const ChamferDataUnit& chamfer)
    : MasterDependencyConnection(ConfigureConnectionTypeDependentChamfer), m_chamfer(chamfer) {}

bool DependentChamferConnection::MapSweptDependentChamferConnections(
    UpdateManager& updateManager) {
  return m_chamfer.MapToSweptFacesIfEntitiesAreProfileEdges(&updateManager);
}

void DependentChamferConnection::GetEntities(std::vector<int32_t>& out) const {
  out.push_back(m_chamfer.GetChamferEntity());
}

void DependentChamferConnection::GetAllMasterFaces(std::vector<int32_t>& out) const {
  std::vector<int32_t> unders;
  m_chamfer.GetFlatUnders(unders);
  out.insert(out.end(), unders.begin(), unders.end());
}

void DependentChamferConnection::ConfigureConnectionKWMPropagationWithoutChainOperations(
    FaceChanger& changer, int32_t face, KWMFaceChangeData*, std::vector<int32_t>& faces,
    std::vector<KWMFaceChangeData*>& requests, ConfigureConnectionArray& connections, FaceSetMap&,
    FaceSetMap& partners) const {
  int32_t mapped = 0;
  if (!ReblendFace::MapForFaceChange(changer, m_chamfer.GetChamferEntity(), mapped) ||
      !connections.IsValidTopologyEntity(mapped))
    return;
  faces.push_back(mapped);
  requests.push_back(KWMFaceChangeData::CreateDependentChamferOperation(changer, false, &m_chamfer));
  partners[face].insert(mapped);
  Interaction* interaction = changer.GetInteraction();
  ChamferDataUnit::OffsetChamferConfigurationType type = ChamferDataUnit::OffsetChamferConfigurationNone;
  int32_t partner = 0;
  m_chamfer.GetOffsetChamferConfigurationData(type, partner, nullptr);
  if (interaction != nullptr && interaction->IsSupportingOffsetChamferConstructions() &&
      type == ChamferDataUnit::OffsetChamferConfigurationSecond)
    KWMFaceChangeData::CreateDependentOffsetChamferOperation(changer, face, &m_chamfer, faces,
                                                             requests, partners);
}

bool DependentChamferConnection::ConfigureConnectionGetNextSteps(int32_t, std::vector<int32_t>& next,
                                                                 ConfigureManager2*) const {
  next.push_back(m_chamfer.GetChamferEntity());
  return true;
}

void DependentChamferConnection::CloneInto(ConfigureConnectionArray& target) const {
  target.AddDependentChamferConnection(new DependentChamferConnection(*this));
}

}  // namespace ZEMUNIT015
