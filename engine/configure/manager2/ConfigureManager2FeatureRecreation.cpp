// After the solver's configure: whether a complex procedural feature can move, through its faces,
// its construction entities, its related topologies and its bend and plate constructions; and
// the features that must be recreated with the movable ones, through corners and along the rows
// of contour flanges.
#include <set>
#include <utility>
#include <vector>

#include "configure/manager2/ConfigureManager2.h"
#include "model/base/Reference.h"
#include "model/structure/ContourFlange.h"
#include "model/structure/Corner.h"
#include "session/Interaction.h"
#include "solver/constructions/BendConstruction.h"
#include "solver/constructions/PlateConstruction.h"
#include "solver/core/Solver.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

std::vector<int32_t> FeatureUnders(Interaction* session, int32_t feature) {
  std::vector<int32_t> unders;
  FeatureMultipleBodyParameters* parameters = session->GetFeatureMultipleBodyParameters(feature);
  if (parameters != nullptr) KWMUtils::FeatAskUnders(feature, *parameters, unders, nullptr);
  return unders;
}

void InsertDependentFeatures(Interaction* session, int32_t entity, std::set<int>& features) {
  std::vector<int32_t> dependent;
  session->EntityGetDependentComplexFeatures(entity, dependent);
  features.insert(dependent.begin(), dependent.end());
}

}  // namespace

void ConfigureManager2::IsCPFAbleToMove(int feature, bool* able) {
  *able = false;
  Interaction* session = GetInteraction();
  const auto movable = [this](const RefDefPair& pair) {
    return m_ableToMoveRdps.count(pair) != 0;
  };

  // Per face the three tests run in order; the rigid-group answer may take back the first.
  for (int32_t face : FeatureUnders(session, feature)) {
    if (*able) break;
    const RefDefPair pair(face, nullptr);
    if (movable(pair)) *able = true;
    if (session->FaceIsThicknessFace(face) && m_solver != nullptr) {
      bool inRigidGroup = false;
      bool answer = false;
      if (m_solver->IsRigidGroupAbleToMove(pair, inRigidGroup, answer, nullptr) && inRigidGroup)
        *able = answer;
    }
    if (IsInitialSeedEntity(face) && m_configuredRdps.count(pair) == 0) *able = true;
  }

  if (!*able)
    for (const RefDefPair& pair : m_cpfConstructionEntities[feature])
      if (movable(pair)) {
        *able = true;
        break;
      }

  if (!*able) {
    FeatureMultipleBodyParameters* parameters = session->GetFeatureMultipleBodyParameters(feature);
    std::vector<int32_t> topologies;
    if (parameters != nullptr)
      KWMUtils::FeatAskTopolsOfRole50681(session->GetVersion(), feature, *parameters, topologies);
    for (int32_t entity : topologies)
      if (movable(RefDefPair(entity, nullptr))) {
        *able = true;
        break;
      }
  }

  if (!*able) {
    auto bend = m_featureBendConstructions.find(feature);
    if (bend != m_featureBendConstructions.end() && bend->second != nullptr)
      for (Reference* geometry : {bend->second->GetInnerGeometry(), bend->second->GetOuterGeometry()})
        if (!*able && geometry != nullptr && movable(geometry->GetRefDefPair())) *able = true;
  }

  if (!*able) {
    auto plates = m_featurePlateConstructions.find(feature);
    if (plates != m_featurePlateConstructions.end())
      for (PlateConstruction* construction : plates->second) {
        if (*able) break;
        if (construction == nullptr) continue;
        std::vector<Reference*> healPlanes;
        construction->GetHealPlanes(healPlanes);
        for (Reference* healPlane : healPlanes) {
          if (healPlane == nullptr) continue;
          const RefDefPair pair = healPlane->GetRefDefPair();
          const int32_t connector = construction->GetConnectorForHealPlaneRDP(pair);
          if (session->DetermineCPFForConnector(connector) == feature && movable(pair)) {
            *able = true;
            break;
          }
        }
      }
  }
}

void ConfigureManager2::CollectDependentFeaturesToRecreate(std::set<int>& features) {
  Interaction* session = GetInteraction();
  auto& cornerFeatures = m_cornerCache.GeneralCornerTopRowThicknessFaces;
  for (Corner* corner : session->GetCorners()) {
    auto found = cornerFeatures.find(corner);
    if (found == cornerFeatures.end()) continue;
    for (const std::pair<int, int>& entry : {found->second.first, found->second.second}) {
      if (entry.first == 0 || m_solver == nullptr) continue;
      bool able = false;
      if (m_solver->IsAbleToMove(RefDefPair(entry.first, nullptr), able, nullptr) && able)
        features.insert(entry.second);
    }
  }

  const bool hasCorners = !session->GetCorners().empty();
  if (session->GetContourFlanges().empty() && !hasCorners) return;

  std::vector<int> wave(features.begin(), features.end());
  std::set<int32_t> seen;
  std::set<std::pair<ContourFlange*, int>> rowsDone;
  while (!wave.empty()) {
    std::vector<int> next;
    for (int feature : wave) {
      if (hasCorners) CollectCornerDependants(feature, seen, features);
      CollectContourFlangeRowDependants(feature, rowsDone, features, next);
    }
    wave = std::move(next);
  }
}

void ConfigureManager2::CollectCornerDependants(int feature, std::set<int32_t>& seen,
                                                std::set<int>& features) {
  Interaction* session = GetInteraction();
  for (int32_t under : FeatureUnders(session, feature)) {
    if (!seen.insert(under).second) continue;
    auto label = m_cornerCache.FaceCornerLabels.find(under);
    if (label == m_cornerCache.FaceCornerLabels.end()) continue;
    Corner* corner = label->second.first;
    const int side = label->second.second;

    ContourFlangePositions* positions = nullptr;
    if (!GetContourFlangePlatePosition(session->FaceGetPlate(under), &positions)) {
      for (const int key : {side, -side}) {
        auto entities = m_cornerCache.CornerFacesByLabel.find({corner, key});
        if (entities == m_cornerCache.CornerFacesByLabel.end()) continue;
        for (int32_t entity : entities->second) {
          InsertDependentFeatures(session, entity, features);
          seen.insert(entity);
        }
      }
      continue;
    }
    const ContourFlangePositions copy = *positions;
    for (const FlangePosition& position : copy) {
      if (GetContourFlangeEditType(position.first) != 1 || corner == nullptr) continue;
      std::vector<std::vector<int32_t>> first;
      std::vector<std::vector<int32_t>> second;
      corner->GetThicknessFaces(first, second);
      for (const auto* lists : {&first, &second})
        for (const std::vector<int32_t>& faces : *lists)
          for (int32_t face : faces) {
            InsertDependentFeatures(session, face, features);
            seen.insert(face);
          }
    }
  }
}

void ConfigureManager2::CollectContourFlangeRowDependants(
    int feature, std::set<std::pair<ContourFlange*, int>>& rowsDone, std::set<int>& features,
    std::vector<int>& next) {
  Interaction* session = GetInteraction();
  ContourFlangePositions* found = nullptr;
  if (!GetContourFlangeBendPositions(feature, &found)) return;
  const ContourFlangePositions positions = *found;
  const size_t count = positions.size();
  for (const FlangePosition& position : positions) {
    ContourFlange* flange = position.first;
    const int column = position.second.first;
    const int row = position.second.second;
    if (flange == nullptr) continue;
    const bool lastOfOpen = count == 2 && flange->GetIsOpen() &&
                            column == flange->GetNumColumns() - 1;
    if (column != 0 && !lastOfOpen) continue;
    if (m_contourFlangeEditTypes[flange] != 0) continue;

    const int32_t connector = session->DetermineConnectorForCPF(feature);
    const int32_t plates[2] = {row == 0 ? flange->GetColumnBasePlate(column)
                                        : flange->GetPlate(column, row - 1),
                               flange->GetPlate(column, row)};
    bool movable = false;
    for (int32_t plate : plates) {
      if (movable) break;
      PlateConstruction* construction = session->FindPlateConstruction(plate);
      Reference* healPlane = construction != nullptr ? construction->GetHealPlane(connector)
                                                     : nullptr;
      if (healPlane == nullptr || m_solver == nullptr) continue;
      bool able = false;
      m_solver->IsAbleToMove(healPlane->GetRefDefPair(), able, nullptr);
      movable = able;
    }
    if (!movable || !rowsDone.insert({flange, row}).second) continue;

    auto rowBends = m_contourFlangeCache.rowBends.find({flange, row});
    if (rowBends == m_contourFlangeCache.rowBends.end()) continue;
    const std::vector<int32_t> bends = rowBends->second;
    for (int32_t bend : bends) {
      if (bend == 0) continue;
      features.insert(bend);
      const int32_t bendConnector = session->DetermineConnectorForCPF(bend);
      if (bendConnector != 0) m_connectorLinks[connector].push_back(bendConnector);
    }
    if (bends.empty()) continue;
    const int32_t farEnd = column == 0 ? bends.back() : bends.front();
    ContourFlangePositions* farPositions = nullptr;
    if (farEnd != 0 && GetContourFlangeBendPositions(farEnd, &farPositions) &&
        farPositions->size() > 1)
      next.push_back(farEnd);
  }
}

}  // namespace ZEMUNIT015
