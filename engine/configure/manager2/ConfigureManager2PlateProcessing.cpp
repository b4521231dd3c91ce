// Sheet-metal structure met during algorithm 2's expansion, turned once per configure into found
// data for the solver and objects of the behaviour graph: plates, connectors and contour-flange
// positions and rigid plates.
#include <cstdint>
#include <vector>

#include "configure/base/ConfigureFoundData.h"
#include "configure/base/ConfigureRuleClusterPlateBase.h"
#include "configure/behaviour/BehaviourGraph.h"
#include "configure/behaviour/PurityManager.h"
#include "configure/manager2/ConfigureManager2.h"
#include "model/structure/ContourFlange.h"
#include "model/structure/CoordinateSystem.h"
#include "session/Interaction.h"
#include "solver/constructions/Connector.h"
#include "solver/core/Solver.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

// Turns plates, connectors and contour-flange positions into found data for the solver and entries
// of the behaviour graph. The plate, connector and position steps each insert their key into a
// processed set first and return true on a repeat, so overlapping walks may call them freely.
// Positions lead to the plates around them, which go through the plate step before the position's
// own datum is added. Rigid plates work the other way round: one datum for the whole list first,
// then each plate. A plate may also gain a do-not-move rule, depending on its flange positions and
// border faces.
bool ConfigureManager2::ProcessPlateData(int plate) {
  if (!m_processedPlates.insert(plate).second) return true;

  // The base plate of a column stays put when its flange edits that way.
  bool fixed = false;
  auto columns = GetBasePlateForColumnsMap().find(plate);
  if (columns != GetBasePlateForColumnsMap().end()) {
    for (const auto& [flange, column] : columns->second) {
      const int editType = GetContourFlangeEditType(flange);
      const bool single = flange->IsSingleBasePlateContourFlange();
      // Edit type 1 fixes the plate for a flange with a single base plate, edit type 0 for one
      // without. One matching flange is enough, so the search stops there.
      if ((editType == 1 && single) || (editType == 0 && !single)) {
        fixed = true;
        break;
      }
    }
  }
  ConfigureFoundData datum(ConfigureFoundDataTypePlate, plate, false, 0);
  // The flag has to be on the datum before it is handed over on the next line.
  datum.SetIsFixedEntity(fixed);
  AddFoundDataThenAddToSolver(datum);
  GetBehaviourGraph()->AddPlate(plate);

  ContourFlangePositions* positions = nullptr;
  if (GetContourFlangePlatePosition(plate, &positions) && positions != nullptr) {
    bool inColumnZero = false;
    for (const FlangePosition& position : *positions)
      if (position.second.first == 0) inColumnZero = true;
    // A plate known to the flange gets no rule when none of its positions is in column 0 and it
    // has no thickness faces beyond the flange's own. With positions (1, 0) and (2, 0), for
    // example, the face test alone decides. A plate without positions skips this test and goes on
    // to the border faces.
    if (!inColumnZero && !DoesContourFlangePlateHaveNonCFThicknessFaces(plate, *positions))
      return true;
  }
  std::vector<int32_t> borders;
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  KWMUtils::PlateAskBorderFaces(GetInteraction()->GetVersion(), plate, &borders, &result);
  // The query's result code is not read: an empty list, for whatever reason, means no rule, and
  // the plate still counts as processed.
  if (borders.empty()) return true;

  // The rule stands on the plate itself; the behaviour graph lets it go when the plate moves.
  ConfigureRule rule({plate, nullptr}, ZEM::RuleTypeDoNotMove, Vec(0, 0, 0), -1,
                     RuleData::CSysRuleTypeNone, RuleData::PatternRuleTypeNone);
  rule.SetIsExternallyVisible(false);
  rule.SetIsForAsymmetricBond(true);
  // The vector holds a copy of the rule, so both flags above must be set before this line for the
  // cluster to see them.
  std::vector<ConfigureRule> rules = {rule};
  auto* cluster = new ConfigureRuleClusterPlateAsymmetricRule(
      ConfigureRuleCluster::RuleBehaviourClassAsymmetricActivation_SM, rules, plate);
  AddRule(rule);
  DefineRuleCluster(cluster);
  return true;
}

bool ConfigureManager2::ProcessConnectorData(int connector) {
  if (!m_processedConnectors.insert(connector).second) return true;
  CoordinateSystem* system = GetInteraction()->FindCoordinateSystem(connector, nullptr);
  ConfigureFoundData datum(ConfigureFoundDataTypeConnector, connector, false, 0);
  datum.SetZEMObject(system);
  AddFoundDataThenAddToSolver(datum);
  // The solver is asked after the datum has been added. A connector it does not find counts as one
  // that needs no axis-offset update.
  Connector* solverConnector = GetSolver()->FindConnector(connector);
  const bool updateAxisOffset =
      solverConnector != nullptr && solverConnector->GetUpdateAxisOffsetRequired();
  GetBehaviourGraph()->AddConnector(connector, updateAxisOffset, system, false);
  return true;
}

bool ConfigureManager2::ProcessContourFlangePosition(const FlangePosition& position) {
  return ProcessContourFlangePlatePosition(position);
}

bool ConfigureManager2::ProcessContourFlangePlatePosition(const FlangePosition& position) {
  // The key is flange, column and row together, so the same cell of another flange is still
  // processed.
  if (!m_processedContourFlangePositions.insert(position).second) return true;
  ContourFlange* flange = position.first;
  const int column = position.second.first;
  const int row = position.second.second;
  const int rows = flange->GetNumRows();
  bool result = true;

  if (column == 0) {
    // The whole row: the other columns count when first met and impure.
    const int plateRow = row == rows ? rows - 1 : row;
    // Row equal to the row count is the edge beyond the last plate row, so its plates are read one
    // row lower. With 3 rows, row 3 reads the plates of row 2 but does not process them, since 3 <
    // 3 fails below, while the datum still carries row 3.
    for (int c = 0; c < flange->GetNumColumns(); ++c) {
      const int32_t plate = flange->GetPlate(c, plateRow);
      if (c != 0) {
        const FlangePosition other{flange, {c, row}};
        // The insert comes before the purity test, so a pure position is marked as processed too,
        // and a later call for it returns true without adding a datum. Column 0 skips this test
        // because it was inserted on entry.
        if (!m_processedContourFlangePositions.insert(other).second ||
            !GetPurityManager()->IsImpureContourFlangePosition(other))
          continue;
      }
      if (row < rows) ProcessPlateData(plate);
      ConfigureFoundData datum(ConfigureFoundDataTypeContourFlangePosition, flange, c, row);
      // After one failed datum no further one is added, but the loop still marks the remaining
      // positions and processes their plates.
      if (result) result = AddFoundDataThenAddToSolver(datum);
    }
  } else {
    if (row == rows) {
      const ContourFlange::ReferenceGrid& top = flange->GetTopRowThicknessFaces();
      // A flange without rows has no plate below its top row.
      if ((top.empty() || top.front().empty()) && rows > 0)
        ProcessPlateData(flange->GetPlate(0, rows - 1));
    } else {
      // A position off column 0 depends on two plates, the one in column 0 of its row and its own.
      // Should they be the same plate, the second call returns at once.
      ProcessPlateData(flange->GetPlate(0, row));
      ProcessPlateData(flange->GetPlate(column, row));
    }
    ConfigureFoundData datum(ConfigureFoundDataTypeContourFlangePosition, flange, column, row);
    result = AddFoundDataThenAddToSolver(datum);
  }

  // Indexing creates an empty set the first time a flange is met, and the insert then lets each
  // row of it into the graph once. This happens even when adding a datum failed.
  if (m_contourFlangeRowsInGraph[flange].insert(row).second)
    GetBehaviourGraph()->AddContourFlangeRow(flange, row);
  return result;
}

void ConfigureManager2::ProcessRigidContourFlangePlates(ContourFlange* flange,
                                                        std::vector<int>& plates, int column) {
  ConfigureFoundData datum(ConfigureFoundDataTypeContourFlangeRigidPlates, flange, plates, column);
  AddFoundDataThenAddToSolver(datum);
  for (int plate : plates) ProcessPlateData(plate);
  // A negative column stands for the whole flange, and zero or above names the one column to add
  // to the graph.
  if (column < 0)
    GetBehaviourGraph()->AddContourFlange(flange);
  else
    GetBehaviourGraph()->AddContourFlangeColumn(flange, column);
}

}  // namespace ZEMUNIT015
