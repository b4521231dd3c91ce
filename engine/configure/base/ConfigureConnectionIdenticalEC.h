// The members of one equivalence class of identical geometry: when one member face changes,
// every other member changes the same way. Also fills the array's representative faces.
#pragma once

#include <cstdint>
#include <vector>

#include "configure/base/ConfigureConnection.h"

namespace ZEMUNIT015 {

class EquivalenceClass;
class Reference;

class ConfigureConnectionIdenticalEC : public NewConfigureConnection {
 public:
  // The entity list is the entity tags of the linked members (CollectLinkedMembers).
  explicit ConfigureConnectionIdenticalEC(EquivalenceClass* equivalenceClass);
  ConfigureConnectionIdenticalEC(const ConfigureConnectionIdenticalEC& other) = default;

  // The class's member references, nested classes included, whose membership is not relaxed,
  // or whose membership in the head's offset relation is not; appended, their number answered.
  static int CollectLinkedMembers(EquivalenceClass* equivalenceClass, std::vector<Reference*>& out);

  EquivalenceClass* GetEquivalentClass() const { return m_equivalenceClass; }
  // The entity of the class's head reference; 0 when it has none.
  int32_t GetHeadEntity() const;
  void GetEntityList(std::vector<int32_t>& out) const { out = m_entities; }
  void SetEntityList(const std::vector<int32_t>& entities) { m_entities = entities; }

  // The requests of an evaluate operation on the class: every other member, and the head, a
  // dependent offset of the representative member.
  void GenerateEvaluateOperations(FaceChanger& changer, std::vector<int32_t>& faces,
                                  std::vector<KWMFaceChangeData*>& requests,
                                  ConfigureConnectionArray& connections, FaceSetMap& groups,
                                  FaceSetMap& partners) const;

  // The entity list, then the head entity when there is one.
  void GetEntities(std::vector<int32_t>& out) const override;
  void GetAllMasterFaces(std::vector<int32_t>& out) const override { GetEntities(out); }
  void ConfigureConnectionKWMPropagationWithoutDependentOperations(
      FaceChanger& changer, int32_t face, KWMFaceChangeData* request, std::vector<int32_t>& faces,
      std::vector<KWMFaceChangeData*>& requests, ConfigureConnectionArray& connections,
      FaceSetMap& groups, FaceSetMap& partners) const override;
  void ConfigureConnectionKWMPropagationWithoutChainOperations(
      FaceChanger& changer, int32_t face, KWMFaceChangeData* request, std::vector<int32_t>& faces,
      std::vector<KWMFaceChangeData*>& requests, ConfigureConnectionArray& connections,
      FaceSetMap& groups, FaceSetMap& partners) const override;
  bool ConfigureConnectionGetNextSteps(int32_t entity, std::vector<int32_t>& next,
                                       ConfigureManager2* manager) const override;
  bool ConfigureConnectionIsConfigured(Solver* solver) const override;
  bool ConfigureConnectionIsRelaxed(Interaction*) const override { return false; }
  bool IsSupportedForPathEvaluation() const override { return true; }
  bool IsFullyDefiningConnection() const override { return true; }
  bool IsOperationConnection(Interaction* interaction) const override;
  bool IsSupportedForRedundancySearch() const override { return false; }
  void CloneInto(ConfigureConnectionArray& target) const override;

 private:
  // The entity of the representative member; 0, with the assertion, when a class with members
  // has none.
  int32_t Representative() const;

  EquivalenceClass* m_equivalenceClass = nullptr;
  std::vector<int32_t> m_entities;
};

}  // namespace ZEMUNIT015
