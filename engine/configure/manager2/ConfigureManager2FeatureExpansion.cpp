// The blend, chamfer, offset and coincident-under stages of the data expansion: the features a
// face carries are handed to the solver when they must be solved rather than carried along.
#include <lithocore/lx.h>

#include <set>
#include <utility>
#include <vector>

#include "configure/base/ConfigureOptions.h"
#include "configure/base/OffsetData.h"
#include "configure/base/ReblendData.h"
#include "configure/base/ReblendFace.h"
#include "configure/behaviour/BehaviourGraph.h"
#include "configure/behaviour/PurityManager.h"
#include "configure/manager2/ConfigureManager2.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/Geometry.h"
#include "solver/operations/OperationsManager.h"
#include "solver/operations/SolverEditChamfers.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

using Collected = std::vector<std::pair<int, Instance*>>;

void ConfigureManager2::AddConnectedBlendData(int face) {
  if (IsEntityOnListedBody(face, nullptr) || UpdateManager::IsBeingReplaced(m_solver, face)) return;
  Interaction* session = GetInteraction();
  std::vector<std::pair<int, double>> candidates;
  double radius = 0.0;
  if (IsOperationBlendFace(face)) {
    // A blend the operations edit goes to the behaviour graph with its operation's faces.
    if (m_purityManager.EntityHasImpureConnections(face)) {
      std::vector<int32_t> faces, others;
      if (OperationsManager* operations = GetOperationsManager())
        operations->AddBlendRadiusOpData(m_solver, face, faces, others);
      m_processedBlendFaces.insert(face);
      GetBehaviourGraph()->AddBlend(face, faces);
    }
  } else if (IsReblend(face, &radius, nullptr) &&
             (IsInitialSeedEntity(face) || m_purityManager.EntityHasImpureConnections(face))) {
    candidates.emplace_back(face, radius);
  }

  // The blends that depend on the face.
  ConfigureConnectionArray::ConnectionList dependents;
  m_purityManager.GetImpureDependentBlendConnections(face, dependents);
  for (const ConfigureConnection* connection : dependents) {
    const auto* reblend = dynamic_cast<const ReblendFace*>(connection);
    if (reblend == nullptr || reblend->GetFace() == face ||
        connection->IsUsedInConfigurePropagation())
      continue;
    connection->SetUsedInConfigurePropagation(true);
    double dependentRadius = 0.0;
    IsReblend(reblend->GetFace(), &dependentRadius, nullptr);
    candidates.emplace_back(reblend->GetFace(), dependentRadius);
  }

  const ConfigureOptions* options = session->GetConfigureOptions();
  const bool axisLocking =
      options != nullptr && options->GetAxisLockingMode() == ZEM::AxisLockingModeOn;
  for (const auto& [blend, blendRadius] : candidates) {
    if (!m_processedBlendFaces.insert(blend).second ||
        UpdateManager::IsBeingReplaced(m_solver, blend))
      continue;
    std::vector<int32_t> unders;
    session->EntityGetBlendUnders(blend, unders);
    std::vector<int> filtered(unders.begin(), unders.end());
    FilterBlendUnders(blend, filtered);
    bool radiusFree = IsRadiusFreeOfImpliedRadius(blend);
    if (axisLocking && radiusFree && !session->IsProfileOrSketchEntity(blend)) {
      std::vector<int32_t> chain;
      session->EntityGetBlendIncChain(blend, chain);
      if (chain.size() == 1) {
        session->FindInReferenceMap(blend, nullptr);
        FindEquivalenceClassesAndRelations({{blend, nullptr}});
        if (CheckReblend(blend)) radiusFree = false;
      }
    }
    if (filtered.empty() && !radiusFree) continue;
    AddFoundDataAndToSolver(ConfigureFoundData(
        ConfigureFoundDataTypeReblend, ReblendData(blend, filtered, blendRadius, radiusFree), false,
        0));
    GetBehaviourGraph()->AddBlend(blend, filtered);
  }
}

void ConfigureManager2::AdjustBlendUndersForRigidFeatures(int blend, std::vector<int>& unders) {
  Interaction* session = GetInteraction();
  const int32_t feature = session->TopolGetRigidFeature(blend);
  if (feature == 0) return;
  std::vector<int> kept;
  for (int under : unders)
    if (session->TopolGetRigidFeature(under) != feature) kept.push_back(under);
  unders.swap(kept);
}

void ConfigureManager2::FilterBlendUnders(int blend, std::vector<int>& unders) {
  AdjustBlendUndersForRigidFeatures(blend, unders);
  OperationsManager* operations = GetOperationsManager();
  LXUtils lx;
  std::vector<int> related;
  bool relatedKnown = false;
  const bool blendSelectedOrScaled = IsEntitySelectedOrScaledEffectively({blend, nullptr});
  std::vector<int> kept;
  for (int under : unders) {
    bool drop = operations != nullptr && operations->AreEntitiesInSameOperationRigidGroup(under, blend);
    drop = drop || (lx.EntityIsFace(under) && m_purityManager.IsUnderRigidToBlend(under, blend));
    drop = drop || m_rigidCollections.AreEntitiesInSameRigidCollection(under, blend, nullptr);
    if (!drop && lx.EntityAskGeometryClass(under) == LX_CLASS_bcurve) {
      if (!relatedKnown) {
        ProfileEntityGetGeometricallyRelatedEntities(blend, false, related);
        relatedKnown = true;
      }
      for (int entity : related)
        if (entity == under) drop = true;
    }
    drop = drop || (blendSelectedOrScaled && IsEntitySelectedOrScaledEffectively({under, nullptr}));
    if (!drop) kept.push_back(under);
  }
  unders.swap(kept);
}

bool ConfigureManager2::AddConnectedChamferData(int entity) {
  OperationsManager* operations = GetOperationsManager();
  SolverOperation* first = operations != nullptr ? operations->GetFirstOperation() : nullptr;
  if (first == nullptr || first->GetType() != ZEM::OperationTypeEditChamfers ||
      !IsInitialSeedEntity(entity))
    return true;
  if (m_purityManager.EntityHasImpureConnections(entity)) {
    // A chamfer that must move cannot be edited.
    SetConfigureResult(ZEM::ResultTypeNotApplicable);
    return false;
  }
  auto* chamfers = dynamic_cast<SolverEditChamfers*>(first);
  std::vector<ChamferDataUnit*> units;
  if (chamfers == nullptr || chamfers->GetChamferGroupIndex(entity) < 0 ||
      !chamfers->GetChamferGroupDataUnits(entity, units) || units.empty()) {
    SetConfigureResult(ZEM::ResultTypeFailure);
    return false;
  }
  std::vector<ChamferDataUnit> records;
  for (const ChamferDataUnit* unit : units)
    if (unit != nullptr) records.push_back(*unit);
  TestAddFoundData(
      ConfigureFoundData(ConfigureFoundDataTypeChamferChain, records, false, 0, true, true));
  return true;
}

void ConfigureManager2::AddConnectedOffsetData(int face) {
  if (IsEntityOnListedBody(face, nullptr)) return;
  ConfigureConnectionArray::ConnectionList connections;
  m_purityManager.GetImpureOffsetConnections(face, connections);
  if (connections.empty() || GetInteraction()->FaceIsLayerFace(face)) return;
  std::vector<int> positions;
  const auto& index = m_foundData.GetOffsetFaceIndex();
  if (const auto found = index.find(face); found != index.end()) positions = found->second;
  for (const ConfigureConnection* connection : connections) {
    const auto* offset = dynamic_cast<const OffsetData*>(connection);
    if (offset == nullptr || connection->IsUsedInConfigurePropagation()) continue;
    for (int position : positions) {
      // Read afresh each time: the solver may add records.
      auto& records = m_foundData.GetDataVector();
      if (position < 0 || static_cast<size_t>(position) >= records.size() ||
          records[position].GetOffsetData().GetAlignment() != offset->GetAlignment())
        continue;
      connection->SetUsedInConfigurePropagation(true);
      std::vector<int32_t> faces;
      offset->GetAllFaces(faces);
      std::vector<RefDefPair> pairs;
      for (int32_t member : faces) pairs.emplace_back(member, nullptr);
      if (AreReferencesRigid(pairs, true)) continue;
      GetBehaviourGraph()->AddOffsetCluster(offset->GetSide1Faces(), offset->GetSide2Faces(),
                                            offset->GetAlignment());
      records[position].SetIsPure(false);
      ZEM::ResultType code = ZEM::ResultTypeSuccess;
      if (!m_solver->AddFoundData(records[position], &code))
        SetConfigureResult(code);
    }
  }
}

void ConfigureManager2::AddConnectedCoiUnderData(int face, bool supportMode, Collected* collected) {
  if (IsEntityOnListedBody(face, nullptr)) return;
  if (supportMode) {
    int geometryClass = 0, geometry = 0;
    if (Geometry::FindConstrainableGeomClassFromEntity(face, &geometryClass, &geometry)) return;
  }
  std::set<int> faces;
  FindCoiUnderFaces(face, &faces);
  if (faces.size() < 2) return;
  AddFoundDataAndToSolver(ConfigureFoundData(ConfigureFoundDataTypeCoincidentFeatureUnders,
                                             m_coiUnderGroups.back(), false, 0));
  if (collected != nullptr)
    for (int member : faces) collected->emplace_back(member, nullptr);
}

void ConfigureManager2::FindCoiUnderFaces(int face, std::set<int>* faces) {
  std::set<int> found;
  CollectFacesWithCoincidentUnders(face, found);
  if (found.size() > 1) m_coiUnderGroups.emplace_back(found.begin(), found.end());
  if (faces != nullptr) *faces = found;
}

}  // namespace ZEMUNIT015
