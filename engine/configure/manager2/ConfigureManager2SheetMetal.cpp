// The sheet-metal stage of algorithm 2's data expansion: plates, connectors, plate constructions,
// thickness faces, wrap cuts and general corners around an entity.
#include <lithocore/lx.h>

#include <algorithm>

#include "configure/base/ConfigureFoundData.h"
#include "configure/base/ConfigureRule.h"
#include "configure/base/ConfigureRuleCluster.h"
#include "configure/base/ConfigureRuleClusterGeneralCornerRowConnectorsPlaneRule.h"
#include "configure/behaviour/BehaviourGraph.h"
#include "configure/behaviour/PurityManager.h"
#include "configure/manager2/ConfigureManager2.h"
#include "foundation/Assertions.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/structure/ContourFlange.h"
#include "model/structure/CoordinateSystem.h"
#include "model/structure/Corner.h"
#include "model/structure/NonPersistentObjectManager.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "solver/constructions/BendConstruction.h"
#include "solver/constructions/Connector.h"
#include "solver/constructions/Plate2.h"
#include "solver/constructions/PlateConstruction.h"
#include "solver/core/Solver.h"
#include "solver/operations/OperationsManager.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

// Passes the datum on unchanged, giving the expansion stages one call that both records it and
// hands it to the solver.
void ConfigureManager2::AddFoundDataAndToSolver(const ConfigureFoundData& datum) {
  AddFoundDataThenAddToSolver(datum);
}

// Sends an entity to the sheet-metal data that belongs to its kind. Faces leave early through the
// layer or thickness route; other entities run through coordinate systems, bend constructions and
// plate constructions in turn. False means that a step failed and the later ones were not run.
bool ConfigureManager2::AddConnectedSheetMetalData(
    std::pair<int, Instance*>& entity, bool supportMode,
    std::vector<std::pair<int, Instance*>>* collected) {
  // An entity on a listed body counts as handled, so it returns true and adds nothing.
  if (IsEntityOnListedBody(entity.first, nullptr)) return true;
  Interaction* session = GetInteraction();
  if (LXUtils().EntityIsFace(entity.first)) {
    if (session->FaceIsLayerFace(entity.first))
      return AddConnectedLayerFaceData(entity.first, collected);
    // In support mode layer faces are the one kind that is expanded. Thickness faces and, further
    // down, everything that is not a face return true without adding data.
    if (supportMode) return true;
    if (session->FaceIsThicknessFace(entity.first))
      return AddConnectedThicknessFaceData(entity.first);
    return true;
  }
  if (supportMode) return true;

  bool result = true;
  std::vector<CoordinateSystem*> systems;
  GetCoordinateSystemsOfRefDefPair(entity, systems);
  for (CoordinateSystem* system : systems) {
    int kind = 0;
    system->GetUpdatedConstrainingData(kind);
    // An axis-locking system leads to a connector through its own entity. Other kinds leave result
    // untouched.
    if (kind == ZEM::CoordinateSystemConstrainingTypeAxisLocking)
      result = AddConnectorData(system->GetCoordinateSystemEntity());
    // Stopping at the first failure keeps result from being overwritten by a later success.
    if (!result) break;
  }
  if (result) {
    std::vector<BendConstruction*> bends;
    GetBendConstructionsOfRefDefPair(entity, bends);
    for (BendConstruction* bend : bends) {
      // Starts as true and may be cleared by the contour-flange step. When it is cleared the
      // connector itself is not processed here, but the two plates it joins still are.
      bool addConnector = true;
      AddContourFlangeBendConstructionLinks(bend, addConnector);
      const int connector = bend->GetConnector();
      if (addConnector) {
        result = AddConnectorData(connector);
      } else {
        int32_t plate1 = 0, plate2 = 0;
        KWMUtils::JointAskPlates(session->GetVersion(), connector, plate1, &plate2, nullptr);
        ProcessPlateData(plate1);
        ProcessPlateData(plate2);
      }
      if (!result) break;
    }
  }
  if (result) {
    std::vector<PlateConstruction*> constructions;
    GetPlateConstructions(entity, constructions);
    for (PlateConstruction* construction : constructions)
      AddPlateConstructionData(entity, construction);
  }
  return result;
}

// Processes the connector with both of its plates, then the general-corner rows its feature
// belongs to, and last its wrap cuts. False comes from a wrap cut that could not be processed.
bool ConfigureManager2::AddConnectorData(int connector) {
  Interaction* session = GetInteraction();
  const ZEM::Version version = session->GetVersion();
  ProcessConnectorData(connector);
  int32_t plates[2] = {0, 0};
  KWMUtils::JointAskPlates(version, connector, plates[0], &plates[1], nullptr);
  for (int32_t plate : plates) {
    ProcessPlateData(plate);
    AddPlateConnectorAxisRigidityRule(plate, connector);
  }

  const int cpf = session->DetermineCPFForConnector(connector);
  if (cpf != 0) {
    auto found = m_cornerCache.GeneralCornerBendPositions.find(cpf);
    if (found != m_cornerCache.GeneralCornerBendPositions.end()) {
      // Copied because the loop calls other processing steps; a change they make to the cache
      // entry cannot disturb the iteration.
      const std::vector<CornerDataCache::Position> positions = found->second;
      for (const CornerDataCache::Position& position : positions) {
        Corner* corner = position.first;
        const int row = position.second.second;
        // Fetches the corner's level, or enters it with level 0 when it is new. An existing level
        // is not changed by the emplace.
        auto level = GetGeneralCornerMap().emplace(corner, 0).first;
        // The row work below needs level 2 or more and runs once for a connector at a corner. The
        // insert is evaluated before the level test, so the connector is noted even when the level
        // is too low.
        if (!m_processedCornerLevels[corner].insert(connector).second || level->second < 2)
          continue;
        auto features = m_cornerCache.GeneralCornerRowBends.find({corner, row});
        if (!Assertions::Check(features != m_cornerCache.GeneralCornerRowBends.end(),
                               "general-corner row without its features"))
          continue;
        const bool first = features->second.first == cpf;
        const int otherFeature = first ? features->second.second : features->second.first;
        const int other = session->DetermineConnectorForCPF(otherFeature);
        // The pair follows the order stored for the row, not the order of arrival. If the row
        // holds features (40, 41) and this connector belongs to 41, the connector of 40 comes
        // first. Both connectors of a row thus lead to the same pair.
        const std::pair<int, int> pair =
            first ? std::make_pair(connector, other) : std::make_pair(other, connector);
        ProcessConnectorData(other);
        AddFoundDataAndToSolver(ConfigureFoundData(ConfigureFoundDataTypeGeneralCornerRowConnectors,
                                                   {corner, row}, pair.first, pair.second));
        ConfigureRule rule = ConfigureRule::CreateDNRGeneralCornerRowConnectorPlane(pair);
        AddRule(rule);
        DefineRuleCluster(new ConfigureRuleClusterGeneralCornerRowConnectorsPlaneRule(rule));

        // For each connector, takes the first of its two plates that the corner's entries name.
        // The slot stays 0 when neither plate is named, and the order matches the connector pair.
        int cornerPlates[2] = {0, 0};
        const int connectors[2] = {pair.first, pair.second};
        for (int i = 0; i < 2; ++i) {
          int32_t p[2] = {0, 0};
          KWMUtils::JointAskPlates(version, connectors[i], p[0], &p[1], nullptr);
          for (int32_t candidate : p) {
            auto platePositions = GetGeneralCornerPlateEntries().find(candidate);
            if (platePositions == GetGeneralCornerPlateEntries().end()) continue;
            const bool named = std::any_of(
                platePositions->second.begin(), platePositions->second.end(),
                [corner](const CornerDataCache::Position& e) { return e.first == corner; });
            if (named) {
              cornerPlates[i] = candidate;
              break;
            }
          }
        }
        GetBehaviourGraph()->AddGeneralCornerRow({corner, row}, {cornerPlates[0], cornerPlates[1]});
      }
    }
  }

  std::vector<WrapCut*> wrapCuts;
  session->ConnectorGetWrapCuts(connector, wrapCuts);
  for (WrapCut* wrapCut : wrapCuts)
    if (!ProcessWrapCut(wrapCut)) return false;
  return true;
}

// Expands a layer face to its plate, or to all plates a contour flange keeps rigid with it, then
// to the corners and the joints of the face's own plate. With a collected list it also returns
// layer faces as further entities.
bool ConfigureManager2::AddConnectedLayerFaceData(
    int face, std::vector<std::pair<int, Instance*>>* collected) {
  Interaction* session = GetInteraction();
  const ZEM::Version version = session->GetVersion();
  const int plate = session->FaceGetPlate(face);
  std::vector<int> plates;
  CollectContourFlangeRigidPlates(plate, plates);
  // An empty list means that no contour flange supplied plates, so the face's plate is processed
  // directly and stands alone in the list used below.
  if (plates.empty()) {
    ProcessPlateData(plate);
    plates.push_back(plate);
  }
  AddConnectedCornerData(face);

  std::vector<int32_t> joints;
  KWMUtils::PlateAskJoints(version, plate, &joints, nullptr);
  const bool flanges = !session->GetContourFlanges().empty();
  for (int32_t joint : joints) {
    // A joint outside the bend position map is processed. One inside it is processed when at least
    // one of its positions is a column bend feature, so other flange bends are left out here.
    bool process = true;
    if (flanges) {
      auto entries =
          GetContourFlangeBendPositionMap().find(session->DetermineCPFForConnector(joint));
      if (entries != GetContourFlangeBendPositionMap().end()) {
        const std::vector<FlangePosition> positions = entries->second;
        process = std::any_of(positions.begin(), positions.end(), [&](const FlangePosition& p) {
          return IsContourFlangeColumnBendFeature(p.first, p.second.first, entries->first);
        });
      }
    }
    if (!process) continue;
    ProcessConnectorData(joint);
    AddPlateConnectorAxisRigidityRule(plate, joint);
  }

  // Layer faces are not handed back while the plate is changing radius, although its plates,
  // corners and joints have been added by then.
  if (collected != nullptr && !m_solver->IsPlateChangingRadius(plate)) {
    const bool offsetPlateThickness =
        GetOperationsManager() != nullptr &&
        GetOperationsManager()->HasOperationsOfType(ZEM::OperationTypeOffsetFacesPlateThickness);
    for (int p : plates) {
      std::vector<int32_t> side1, side2;
      KWMUtils::PlateAskLayerFacesBySide(version, p, &side1, &side2, nullptr);
      if (offsetPlateThickness) {
        // A plate-thickness offset moves one side against the other, so the two must not be
        // collected together. With sides {11, 12} and {21}, face 11 brings in 11 and 12 but not
        // 21.
        const bool onSide1 = std::find(side1.begin(), side1.end(), face) != side1.end();
        for (int32_t f : onSide1 ? side1 : side2) collected->emplace_back(f, nullptr);
      } else {
        for (int32_t f : side1) collected->emplace_back(f, nullptr);
        for (int32_t f : side2) collected->emplace_back(f, nullptr);
      }
    }
  }
  return true;
}

// Ties a plate to the connector of one of its heal planes, in the solver as well as in the
// behaviour graph. The plate is processed before it is looked up in the solver, and the
// constraints are skipped when the solver has no such plate.
void ConfigureManager2::AddPlateConstructionData(const std::pair<int, Instance*>& healPlane,
                                                 PlateConstruction* construction) {
  const int plate = construction->GetPlate();
  ProcessPlateData(plate);
  const int connector = construction->GetConnectorForHealPlaneRDP(healPlane);
  bool addConnector = true;
  AddContourFlangeHealPlaneLinks(healPlane, plate, connector, addConnector);
  // The flange step above can clear addConnector, and a heal plane may have no connector, shown by
  // 0. In both cases the connector is not processed.
  if (addConnector && connector != 0) ProcessConnectorData(connector);

  if (Plate* solverPlate = m_solver->FindPlate(plate)) {
    Reference* plane = construction->GetHealPlane(connector);
    // The solver's plate names the heal-plane step AddHealPlaneConstraint.
    if (auto* plate2 = dynamic_cast<Plate2*>(solverPlate); plate2 != nullptr && plane != nullptr)
      plate2->AddHealPlaneConstraint(plane);
    GetBehaviourGraph()->AddHealPlaneToPlate(plate, plane);
    Connector* solverConnector = m_solver->FindConnector(connector);
    // The constraint is made when the connector has none for this plate yet, so reaching the same
    // heal plane again does not add a second one.
    if (addConnector && solverConnector != nullptr &&
        solverConnector->GetHealPlaneAxisCoincidentConstraintForPlate(plate) == nullptr) {
      solverConnector->MakeHealPlaneAxisCoincidentConstraint(plate, plane);
      GetBehaviourGraph()->AddConnector(connector, solverConnector->GetUpdateAxisOffsetRequired(),
                                        nullptr, false);
    }
  }

  if (GetInteraction()->GetAllowCallbackBendConstructions()) {
    const int cpf = GetInteraction()->DetermineCPFForConnector(
        construction->GetConnectorForHealPlaneRDP(healPlane));
    if (cpf != 0) ProcessCPFForPlateWidth(cpf);
  }
}

// Adds the face's plate and the faces coincident with it, then its flange positions, wrap cuts and
// corners. A failing wrap cut ends the method before the corners and the full-width rule.
bool ConfigureManager2::AddConnectedThicknessFaceData(int face) {
  Interaction* session = GetInteraction();
  const int plate = session->FaceGetPlate(face);
  ProcessPlateData(plate);
  AddCoincidentThicknessFaces(face, plate);

  ContourFlangePositions* positions = nullptr;
  if (GetContourFlangeThicknessFacePosition(face, &positions) && positions != nullptr) {
    const ContourFlangePositions copy = *positions;
    // Positions of a flange that has an edit type other than 0 are skipped here.
    for (const FlangePosition& position : copy)
      if (GetContourFlangeEditType(position.first) == 0) ProcessContourFlangePosition(position);
  }
  if (!AddWrapCutFaceData(face)) return false;
  AddConnectedCornerData(face);

  // A thickness face that spans the plate's width is held in place by a do-not-move rule, put in a
  // cluster of its own.
  if (IsPlateWidthThicknessFace(face)) {
    ConfigureRule rule({face, nullptr}, ZEM::RuleTypeDoNotMove, Vec(0, 0, 0), -1,
                       RuleData::CSysRuleTypeNone, RuleData::PatternRuleTypeNone);
    AddRule(rule);
    DefineRuleCluster(
        new ConfigureRuleCluster(ConfigureRuleCluster::FullWidthThicknessFaceDoNotMove, rule));
  }
  return true;
}

std::vector<int> ConfigureManager2::CoincidentThicknessFaceGroup(ZEM::Version version, int face) {
  std::vector<int32_t> faces;
  KWMUtils::FaceFindCoincidentFaces(version, face, faces, false, true);
  // The group has at least one face: when the toolkit finds nothing, the face stands for itself,
  // so callers need not handle an empty list.
  if (faces.empty()) faces.push_back(face);
  return faces;
}

void ConfigureManager2::AddCoincidentThicknessFaces(int face, int plate) {
  if (m_processedCoincidentThicknessFaces.count(face) != 0) return;
  const std::vector<int> faces = CoincidentThicknessFaceGroup(GetInteraction()->GetVersion(), face);
  AddCoincidentThicknessFaceConnections(faces, plate);
  // The whole group is noted, so a later call with another face of it returns at once instead of
  // adding the same connections again.
  m_processedCoincidentThicknessFaces.insert(faces.begin(), faces.end());
}

// Processes the wrap cuts on the face and then makes it coincident with its partner faces across
// the bend.
bool ConfigureManager2::AddWrapCutFaceData(int face) {
  Interaction* session = GetInteraction();
  std::vector<WrapCut*> wrapCuts;
  session->FaceGetWrapCuts(face, wrapCuts);
  for (WrapCut* wrapCut : wrapCuts)
    if (!ProcessWrapCut(wrapCut)) return false;

  auto partners = GetWrapCutBendPartnerData().find(face);
  if (partners == GetWrapCutBendPartnerData().end()) return true;
  const std::vector<int> across = partners->second;
  Reference* own = session->FindInReferenceMap(face, nullptr);
  bool ok = true;
  for (int partner : across) {
    Reference* other = session->FindInReferenceMap(partner, nullptr);
    // A relation needs a reference at both ends, so a partner without one, or a face without its
    // own, is passed over and does not count as a failure.
    if (own == nullptr || other == nullptr) continue;
    std::vector<std::pair<Reference*, ZEM::RelationSubtype>> pairs = {
        {own, ZEM::RelationSubtypeBoundary}, {other, ZEM::RelationSubtypeBoundary}};
    std::vector<Relation*> relations;
    bool created = false;
    Relation::FindOrCreate(session, pairs, ZEM::RelationTypeCoincident, 0.0, relations, created);
    for (Relation* relation : relations) {
      // Relations made here, as opposed to ones found, are registered with the non-persistent
      // object manager before they are processed.
      if (created) session->GetNonPersistentObjectManager().AddCreatedFoundObject(relation, 0);
      // ProcessRelation stands first in the condition, so the remaining relations are still
      // processed after a failure while ok stays false.
      ok = ProcessRelation(relation, nullptr) && ok;
    }
  }
  return ok;
}

// Adds the row-0 data of the general corners on the face's plate. A corner is worked through once,
// whichever of its faces reaches it first.
void ConfigureManager2::AddConnectedCornerData(int face) {
  Interaction* session = GetInteraction();
  if (LXUtils().EntityAskClass(face) != LX_CLASS_face) return;
  const int plate = session->FaceGetPlate(face);
  if (plate == 0) return;
  auto entries = GetGeneralCornerPlateEntries().find(plate);
  if (entries == GetGeneralCornerPlateEntries().end()) return;
  const std::vector<CornerDataCache::Position> positions = entries->second;
  const bool thicknessFace = session->FaceIsThicknessFace(face);
  for (const CornerDataCache::Position& entry : positions) {
    Corner* corner = entry.first;
    if (m_processedCornersForThicknessFaces.count(corner) != 0) continue;
    auto level = GetGeneralCornerMap().find(corner);
    // Corners without a level, or with level 2 and above, are marked as done without data;
    // AddConnectorData takes the latter row by row. Levels 0 and 1 go on below.
    if (level == GetGeneralCornerMap().end() || level->second > 1) {
      m_processedCornersForThicknessFaces.insert(corner);
      continue;
    }
    if (thicknessFace) {
      auto label = GetFaceCornerLabels().find(face);
      // A thickness face speaks for the one corner it is labelled with. Other corners are passed
      // over unmarked, so another face can still bring them in.
      if (label == GetFaceCornerLabels().end() || label->second.first != corner) continue;
    }
    std::vector<int> faces;
    std::vector<std::pair<int, int>> pairs;
    auto representatives = GetGeneralCornerRowRepresentatives().find({corner, 0});
    for (int label : {1, -1}) {
      auto labelled = GetCornerLabelFaces().find({corner, label});
      if (!Assertions::Check(labelled != GetCornerLabelFaces().end(),
                             "general corner without faces of a label"))
        continue;
      const bool haveRepresentatives =
          Assertions::Check(representatives != GetGeneralCornerRowRepresentatives().end(),
                            "general corner without row representatives");
      const bool impure =
          haveRepresentatives &&
          GetPurityManager()->IsImpureCornerLabel({corner, label}, representatives->second.first);
      for (int f : labelled->second) {
        // Faces of both labels are gathered, but pairs takes those of impure labels. If label 1
        // has faces 5 and 6 and is impure while label -1 has face 7, pairs holds (5, 1) and (6, 1)
        // and faces holds 5, 6, 7.
        faces.push_back(f);
        if (impure) pairs.emplace_back(f, label);
      }
    }
    // With no impure label the corner adds neither data nor graph rows. Otherwise the plates of
    // the paired faces are processed before the datum goes to the solver.
    if (!pairs.empty()) {
      for (const auto& pair : pairs) ProcessPlateData(session->FaceGetPlate(pair.first));
      AddFoundDataAndToSolver(ConfigureFoundData(corner, pairs));
      auto rowPair = GetGeneralCornerRowPairs().find({corner, 0});
      if (Assertions::Check(rowPair != GetGeneralCornerRowPairs().end(),
                            "general corner without its row-0 plates"))
        GetBehaviourGraph()->AddGeneralCornerRow({corner, 0}, rowPair->second);
      GetBehaviourGraph()->AddGeneralCornerRowFaces({corner, 0}, faces);
    }
    m_processedCornersForThicknessFaces.insert(corner);
  }
}

// Appends the plates that contour flanges keep rigid with this one, looking at it first as a
// column plate and then as a base plate. The set drops duplicates across flanges and gives
// ascending order.
void ConfigureManager2::CollectContourFlangeRigidPlates(int plate, std::vector<int>& plates) {
  std::set<int> collected;
  auto take = [&](ContourFlange* flange, const std::vector<int>& list, int value) {
    // An empty list returns before anything is marked, so the flange can be asked again for this
    // plate.
    if (list.empty()) return;
    AddContourFlangeRigidPlates(flange, list, value);
    for (int p : list) {
      // Every listed plate is marked for the flange, not just the one asked about. A later call
      // for any of them skips that flange and gets no plates from it.
      m_handledContourFlangePlates.insert({flange, p});
      collected.insert(p);
    }
  };
  auto positions = GetContourFlangePlatePositions().find(plate);
  if (positions != GetContourFlangePlatePositions().end()) {
    const std::vector<FlangePosition> copy = positions->second;
    for (const FlangePosition& position : copy) {
      if (m_handledContourFlangePlates.count({position.first, plate}) != 0) continue;
      std::vector<int> list;
      int value = -1;
      GetRigidContourFlangePlatesFromColumnPlate(plate, position, list, value);
      take(position.first, list, value);
    }
  }
  auto columns = GetBasePlateForColumnsMap().find(plate);
  if (columns != GetBasePlateForColumnsMap().end()) {
    const std::vector<std::pair<ContourFlange*, int>> copy = columns->second;
    for (const auto& column : copy) {
      // Sees the marks made by the first loop too, so a flange already taken with this plate in
      // its list is not taken a second time.
      if (m_handledContourFlangePlates.count({column.first, plate}) != 0) continue;
      std::vector<int> list;
      int value = -1;
      GetRigidContourFlangePlatesFromColumnBasePlate(plate, column, list, value);
      take(column.first, list, value);
    }
  }
  plates.insert(plates.end(), collected.begin(), collected.end());
}

}  // namespace ZEMUNIT015
