// An offset relation configure kept between two faces: a change of either makes the faces
// dependent offsets of each other, and a new value of the relation becomes one toolkit request.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <map>
#include <vector>

#include "configure/base/ConfigureConnection.h"

namespace ZEMUNIT015 {

class ChangedGeomData;
class Relation;
class UpdateManager;

class ConfigureConnectionOffsetRelation : public NewConfigureConnection {
 public:
  // The entity list is the tags of the relation's references, in reference order.
  explicit ConfigureConnectionOffsetRelation(Relation* relation);
  ConfigureConnectionOffsetRelation(const ConfigureConnectionOffsetRelation& other) = default;

  Relation* GetRelation() const { return m_relation; }
  void GetEntityList(std::vector<int32_t>& out) const { out = m_entities; }
  void SetEntityList(const std::vector<int32_t>& entities) { m_entities = entities; }

  // The request of a new value of the relation: the following face a dependent offset of the
  // leading one. A pure connection makes the second face follow; otherwise the face that has a
  // solved change follows. True also when there is nothing to do; false on a failed conversion.
  bool GenerateOffsetValueOperation(Interaction* interaction, FaceChanger& changer, double value,
                                    FaceSetMap& partners,
                                    std::map<int32_t, ChangedGeomData>& changes) const;
  // The relation's alignment and the signed value for the pair of faces; false when a current
  // alignment cannot be computed.
  bool ComputeOffsetAlignmentAndValue(Interaction* interaction, UpdateManager* manager,
                                      int& alignment, double& value, double newValue,
                                      int32_t face1, int32_t face2) const;
  // An offset between the heads of the relation's classes carried over to the pair of faces.
  bool ConvertOffsetToPairOfFaces(Interaction* interaction, int alignment, double value,
                                  int32_t face1, int32_t face2, int& alignmentOut,
                                  double& valueOut) const;

  void GetEntities(std::vector<int32_t>& out) const override;
  void GetAllMasterFaces(std::vector<int32_t>& out) const override { GetEntities(out); }
  // The incoming request is not used: both faces become dependent offsets of each other.
  void ConfigureConnectionKWMPropagationWithoutDependentOperations(
      FaceChanger& changer, int32_t face, KWMFaceChangeData* request, std::vector<int32_t>& faces,
      std::vector<KWMFaceChangeData*>& requests, ConfigureConnectionArray& connections,
      FaceSetMap& groups, FaceSetMap& partners) const override;
  void ConfigureConnectionKWMPropagationWithoutChainOperations(
      FaceChanger& changer, int32_t face, KWMFaceChangeData* request, std::vector<int32_t>& faces,
      std::vector<KWMFaceChangeData*>& requests, ConfigureConnectionArray& connections,
      FaceSetMap& groups, FaceSetMap& partners) const override;
  // Only the first two entities lead to each other.
  bool ConfigureConnectionGetNextSteps(int32_t entity, std::vector<int32_t>& next,
                                       ConfigureManager2* manager) const override;
  bool ConfigureConnectionIsConfigured(Solver* solver) const override;
  // The state of the session's first relation record of the relation is relax.
  bool ConfigureConnectionIsRelaxed(Interaction* interaction) const override;
  bool IsSupportedForPathEvaluation() const override { return true; }
  bool IsFullyDefiningConnection() const override { return true; }
  bool IsOperationConnection(Interaction* interaction) const override;
  bool IsSupportedForRedundancySearch() const override { return false; }
  void CloneInto(ConfigureConnectionArray& target) const override;

 private:
  // The two faces: the representative members of the two classes when both references head
  // one, else the first two entities; false when a class has no representative.
  bool GetFaces(Interaction* interaction, int32_t& face1, int32_t& face2) const;

  Relation* m_relation = nullptr;
  std::vector<int32_t> m_entities;
};

}  // namespace ZEMUNIT015
