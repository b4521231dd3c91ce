// The manager's queries: of the current operation, and over every operation in list order.
#include <algorithm>

#include "foundation/Dir.h"
#include "foundation/NotBuilt.h"
#include "model/base/Reference.h"
#include "model/base/SelectionManager.h"
#include "model/objects/ObjectOrderings.h"
#include "model/structure/Corner.h"
#include "session/Interaction.h"
#include "solver/constructions/RigidGroup.h"
#include "solver/operations/OffsetFacesOp.h"
#include "solver/operations/OperationsManager.h"
#include "solver/operations/SolverChangeConnectorNeutralFactor.h"
#include "solver/operations/SolverDragPlanar.h"
#include "solver/operations/SolverEditCorners.h"
#include "solver/operations/SolverEditPatternSpacing.h"

namespace ZEMUNIT015 {
namespace {

bool IsSeedOf(const std::vector<RefDefPair>& seeds, int32_t entity) {
  for (const RefDefPair& seed : seeds)
    if (seed.first == entity) return true;
  return false;
}

}  // namespace

ZEM::ResultType OperationsManager::GetNewDragTransform(double (*matrix)[4]) const {
  SolverOperation* operation = GetOperation(ZEM::OperationTypeDragByTransform);
  if (operation == nullptr) operation = GetFirstOperation();
  return operation != nullptr ? operation->GetNewDragTransform(matrix) : ZEM::ResultTypeFailure;
}

ZEM::ResultType OperationsManager::GetDragScaleValue(double& value) const {
  SolverOperation* first = GetFirstOperation();
  if (first == nullptr || first->GetType() != ZEM::OperationTypeDragScaleValue)
    return ZEM::ResultTypeFailure;
  return first->GetNewValue(value);
}

ZEM::ResultType OperationsManager::GetPlanarDragPlaneNormals(Dir& first, Dir& second) const {
  SolverOperation* operation = GetOperation(ZEM::OperationTypeDragPlanar);
  if (operation == nullptr) operation = GetFirstOperation();
  if (operation == nullptr) return ZEM::ResultTypeNoMatchingOperation;
  auto* planar = dynamic_cast<SolverDragPlanar*>(operation);
  if (planar == nullptr || !planar->HasDesiredChangeBonds()) return ZEM::ResultTypeFailure;
  planar->GetBondPlaneNormals(first, second);
  return ZEM::ResultTypeSuccess;
}

ZEM::ResultType OperationsManager::IsShellThicknessOffsetTypeTwo(bool& bothSides) const {
  auto* offset = dynamic_cast<OffsetFacesOp*>(GetFirstOperation());
  if (offset == nullptr || offset->GetType() != ZEM::OperationTypeOffsetFacesShellThickness)
    return ZEM::ResultTypeFailure;
  bothSides = offset->GetOffsetType() == OffsetFacesOp::OffsetTypeShellBothSides;
  return ZEM::ResultTypeSuccess;
}

double OperationsManager::GetOffsetValueForFace(int32_t face, ZEM::ResultType& result) const {
  result = ZEM::ResultTypeSuccess;
  auto* offset = dynamic_cast<OffsetFacesOp*>(GetFirstOperation());
  std::vector<int32_t> faces;
  if (offset != nullptr) offset->GetOperationFaces(faces);
  if (offset == nullptr || std::find(faces.begin(), faces.end(), face) == faces.end()) {
    result = ZEM::ResultTypeObjectNotFound;
    return 0.0;
  }
  double value = 0.0;
  offset->GetNewValue(value);
  // A shell thickness is the change of each moving side added to the face's own thickness.
  if (offset->GetOffsetType() == OffsetFacesOp::OffsetTypeShellOneSide)
    value += offset->GetFaceThickness(face);
  else if (offset->GetOffsetType() == OffsetFacesOp::OffsetTypeShellBothSides)
    value = 2 * value + offset->GetFaceThickness(face);
  return value;
}

void OperationsManager::GetOperationFaceList(std::vector<int32_t>& faces) const {
  SolverOperation* first = GetFirstOperation();
  if (first == nullptr) return;
  const ZEM::OperationType type = first->GetType();
  if (type != ZEM::OperationTypeBlendRadius && type != ZEM::OperationTypeOffsetFaces &&
      type != ZEM::OperationTypeOffsetFacesShellThickness &&
      type != ZEM::OperationTypeOffsetFacesPlateThickness)
    return;
  std::vector<int32_t> list;
  first->GetOperationFaces(list);
  faces = list;
}

bool OperationsManager::ComputeSelectionSolveStatus(ZEM::SolveStatus& status) const {
  for (SolverOperation* operation : Operations())
    if (operation->ComputeSolveStatus(status)) return true;
  return false;
}

void OperationsManager::GetBodies(std::set<ZEMBody>& bodies) const {
  for (SolverOperation* operation : Operations()) operation->GetBodies(bodies);
}

void OperationsManager::GetSeedData(std::vector<RefDefPair>& out) const {
  for (SolverOperation* operation : Operations()) operation->GetSeedData(out);
}

std::set<RefDefPair, RefDefPairLessThan> OperationsManager::GetSelection() const {
  // The operations move the session's selection: its filtered references, each as it is seen.
  std::set<RefDefPair, RefDefPairLessThan> selection;
  std::set<Interaction*> sessions;
  for (SolverOperation* operation : Operations()) {
    Interaction* session = operation->GetInteraction();
    if (session == nullptr || !sessions.insert(session).second) continue;
    for (Reference* reference : session->GetSelectionManager().GetFilteredSelectedReferences())
      selection.insert(reference->GetRefDefPair());
  }
  return selection;
}

void OperationsManager::GetEntitiesBeingModified(std::vector<int32_t>& out) const {
  std::set<int32_t> seen(out.begin(), out.end());
  for (const RefDefPair& pair : GetSelection())
    if (pair.second == nullptr && seen.insert(pair.first).second) out.push_back(pair.first);
}

void OperationsManager::GetSeedCPFs(std::vector<int32_t>& cpfs) const {
  for (SolverOperation* operation : Operations()) operation->GetSeedCPFs(cpfs);
}

void OperationsManager::GetBlendData(std::set<int32_t>& blends, std::set<int32_t>& unders) const {
  for (SolverOperation* operation : Operations()) operation->GetBlendData(blends, unders);
}

void OperationsManager::GetBlendsForRadiusChangeBehaviourControl(
    std::vector<int32_t>& blends) const {
  for (SolverOperation* operation : Operations())
    operation->GetBlendsForRadiusChangeBehaviourControl(blends);
}

void OperationsManager::GetPlatesChangingRadius(std::set<int32_t>& plates) const {
  for (SolverOperation* operation : Operations()) operation->GetPlatesChangingRadius(plates);
}

void OperationsManager::GetNonBlendFaces(std::vector<int32_t>& faces) const {
  for (SolverOperation* operation : Operations()) operation->GetNonBlendFaces(faces);
}

void OperationsManager::GetRefDefPairsToFix(std::vector<RefDefPair>& pairs) const {
  for (SolverOperation* operation : Operations()) operation->GetRefDefPairsToFix(pairs);
}

void OperationsManager::GetEntitiesToFix(std::vector<int32_t>& entities) const {
  std::vector<RefDefPair> pairs;
  GetRefDefPairsToFix(pairs);
  for (const RefDefPair& pair : pairs)
    if (pair.second == nullptr) entities.push_back(pair.first);
}

std::set<RefDefPair, RefDefPairLessThan> OperationsManager::GetRDPsWithOperationRigidity() const {
  std::set<RefDefPair, RefDefPairLessThan> pairs;
  for (SolverOperation* operation : Operations()) operation->GetRDPsWithOperationRigidity(pairs);
  return pairs;
}

bool OperationsManager::GetReplacementData(
    std::vector<int32_t>& features, std::vector<int32_t>& faces,
    std::vector<std::pair<int32_t, ZEMBody>>& replacements) const {
  for (SolverOperation* operation : Operations())
    if (!operation->GetReplacementData(features, faces, replacements)) return false;
  return true;
}

int32_t OperationsManager::GenerateReplacementSurfaceForFace(int32_t face) const {
  for (SolverOperation* operation : Operations())
    if (const int32_t surface = operation->GenerateReplacementSurfaceForFace(face)) return surface;
  return 0;
}

ZEM::StepFaceType OperationsManager::GetStepFaceTypeForDragging() const {
  for (SolverOperation* operation : Operations())
    if (const ZEM::StepFaceType type = operation->GetStepFaceTypeForDragging();
        type != ZEM::StepFaceOff)
      return type;
  return ZEM::StepFaceOff;
}

const std::set<RefDefPair, RefDefPairLessThan>&
OperationsManager::GetAdaptiveLiftPotentialTippingFaces() {
  if (!m_tippingFacesBuilt) {
    for (SolverOperation* operation : Operations()) {
      const auto& faces = operation->GetAdaptiveLiftPotentialTippingFaces();
      m_tippingFaces.insert(faces.begin(), faces.end());
    }
    m_tippingFacesBuilt = true;
  }
  return m_tippingFaces;
}

int OperationsManager::GetRigidGroupRDPArray(std::vector<RefDefPair>& pairs) const {
  pairs.clear();
  for (SolverOperation* operation : Operations())
    if (RigidGroup* group = operation->GetRigidGroup()) {
      const auto& groupPairs = group->GetRefDefPairs();
      pairs.insert(pairs.end(), groupPairs.begin(), groupPairs.end());
    }
  return static_cast<int>(pairs.size());
}

std::set<RefDefPair, RefDefPairLessThan> OperationsManager::GetRigidGroupRefDefPairs() const {
  std::set<RefDefPair, RefDefPairLessThan> pairs;
  for (SolverOperation* operation : Operations())
    if (RigidGroup* group = operation->GetRigidGroup()) {
      const auto& groupPairs = group->GetRefDefPairs();
      pairs.insert(groupPairs.begin(), groupPairs.end());
    }
  return pairs;
}

int OperationsManager::GetSolverEvaluateMultipleRigidGroupRDPArray(
    std::vector<std::vector<RefDefPair>>& groups) const {
  groups.clear();
  int count = 0;
  for (SolverOperation* operation : Operations())
    for (RigidGroup* group : operation->GetMultipleRigidGroups()) {
      const auto& groupPairs = group->GetRefDefPairs();
      groups.emplace_back(groupPairs.begin(), groupPairs.end());
      count += static_cast<int>(groupPairs.size());
    }
  return count;
}

bool OperationsManager::AreEntitiesInSameOperationBodyLevelSet(int32_t first,
                                                               int32_t second) const {
  for (SolverOperation* operation : Operations())
    if (RigidGroup* group = operation->GetRigidGroup()) {
      Set* set = group->GetBodyLevelSetForEnt(first);
      if (set != nullptr && set == group->GetBodyLevelSetForEnt(second)) return true;
    }
  return false;
}

bool OperationsManager::IsEntityInOperationRigidGroup(int32_t entity) const {
  for (SolverOperation* operation : Operations())
    if (RigidGroup* group = operation->GetRigidGroup())
      if (group->GetBodyLevelSetForEnt(entity) != nullptr) return true;
  return false;
}

bool OperationsManager::AreEntitiesInSameOperationRigidGroup(int32_t a, int32_t b) const {
  for (SolverOperation* operation : Operations())
    if (RigidGroup* group = operation->GetRigidGroup()) {
      const auto* set = group->GetBodyLevelSetForEnt(a);
      if (set != nullptr && set == group->GetBodyLevelSetForEnt(b)) return true;
    }
  return false;
}

std::size_t OperationsManager::GetDragScaleValueSeedData(
    std::set<RefDefPair, RefDefPairLessThan>& seeds) {
  m_scaledSeeds.clear();
  for (SolverOperation* operation : Operations())
    if (operation->GetType() == ZEM::OperationTypeDragScaleValue) {
      std::vector<RefDefPair> operationSeeds;
      operation->GetSeedData(operationSeeds);
      m_scaledSeeds.insert(operationSeeds.begin(), operationSeeds.end());
    }
  seeds.insert(m_scaledSeeds.begin(), m_scaledSeeds.end());
  return m_scaledSeeds.size();
}

bool OperationsManager::IsEntityBeingScaled(int32_t entity) {
  std::set<RefDefPair, RefDefPairLessThan> seeds;
  GetDragScaleValueSeedData(seeds);
  for (const RefDefPair& seed : m_scaledSeeds)
    if (seed.first == entity) return true;
  return false;
}

int OperationsManager::GetSeedDataOfType(ZEM::OperationType type,
                                         std::vector<RefDefPair>& seeds) const {
  seeds.clear();
  for (SolverOperation* operation : Operations())
    if (operation->GetType() == type) operation->GetSeedData(seeds);
  return static_cast<int>(seeds.size());
}

int OperationsManager::GetOffsetValueSeedData(std::vector<RefDefPair>& seeds) const {
  return GetSeedDataOfType(ZEM::OperationTypeOffsetFaces, seeds);
}

int OperationsManager::GetShellThicknessSeedData(std::vector<RefDefPair>& seeds) const {
  return GetSeedDataOfType(ZEM::OperationTypeOffsetFacesShellThickness, seeds);
}

bool OperationsManager::IsEntityASeedOfTypeTen(int32_t entity) const {
  std::vector<RefDefPair> seeds;
  GetOffsetValueSeedData(seeds);
  return IsSeedOf(seeds, entity);
}

bool OperationsManager::IsEntityASeedOfTypeEleven(int32_t entity) const {
  std::vector<RefDefPair> seeds;
  GetShellThicknessSeedData(seeds);
  return IsSeedOf(seeds, entity);
}

bool OperationsManager::IsEntityBeingEditedAsChamfer(int32_t entity) const {
  if (GetFirstOperationType() != ZEM::OperationTypeEditChamfers) return false;
  std::vector<RefDefPair> seeds;
  GetSeedData(seeds);
  return IsSeedOf(seeds, entity);
}

void OperationsManager::GetCornersBeingEdited(std::set<int32_t>& corners) const {
  for (SolverOperation* operation : Operations())
    if (operation->GetType() == ZEM::OperationTypeEditCorners)
      for (const Corner* corner : static_cast<SolverEditCorners*>(operation)->GetCorners())
        if (corner != nullptr) corners.insert(corner->GetTag());
}

bool OperationsManager::IsBodyBeingOffset(const ZEMBody& body, double& value) const {
  // With several sheet-metal-thickness operations on the body the last one wins.
  bool found = false;
  for (SolverOperation* operation : Operations()) {
    if (operation->GetType() != ZEM::OperationTypeOffsetFacesPlateThickness) continue;
    std::set<ZEMBody> bodies;
    operation->GetBodies(bodies);
    if (bodies.count(body) == 0) continue;
    operation->GetNewValue(value);
    found = true;
  }
  return found;
}

void OperationsManager::GetConnectorNeutralFactors(
    std::vector<std::pair<int32_t, double>>& factors) const {
  for (SolverOperation* operation : Operations())
    if (operation->GetType() == ZEM::OperationTypeConnectorNeutralFactor) {
      const auto& pairs =
          static_cast<SolverChangeConnectorNeutralFactor*>(operation)->GetConnectorFactors();
      factors.insert(factors.end(), pairs.begin(), pairs.end());
    }
}

}  // namespace ZEMUNIT015
