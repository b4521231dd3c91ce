// Links between the columns of a contour flange, found through bend constructions and heal
// planes, and the do-not-move rules of contour-flange plates and of planes under rigid features.
#include <lithocore/lx.h>

#include "configure/base/ConfigureFoundData.h"
#include "configure/base/ConfigureRule.h"
#include "configure/base/ConfigureRuleCluster.h"
#include "configure/base/ConfigureRuleClusterPlateBase.h"
#include "configure/base/ConfigureRuleClusterRPFPlanarUnderStacked.h"
#include "configure/manager2/ConfigureManager2.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/structure/ContourFlange.h"
#include "session/Interaction.h"
#include "solver/constructions/BendConstruction.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

// Types 0 and 3 link the bends of their columns; the heal-plane path below accepts type 0 only.
bool EditTypeLinks(ZEM::ContourFlangeEditType type) { return type == 0 || type == 3; }

}  // namespace

// Links form a star around column 0 instead of joining every pair of columns. With 4 columns,
// column 2 gives (2, 0), while column 0 gives (0, 1), (0, 2) and (0, 3). A flange with a single
// column gives no links.
std::vector<std::pair<int, int>> ConfigureManager2::ContourFlangeLinkColumns(int column,
                                                                             int numColumns) {
  std::vector<std::pair<int, int>> links;
  if (column != 0) {
    links.emplace_back(column, 0);
  } else {
    for (int other = 1; other < numColumns; ++other) links.emplace_back(0, other);
  }
  return links;
}

// Finds the flange positions that the construction's feature bends and links each of them to the
// other columns. addConnector stays true when there are no contour flanges, no feature or no
// recorded position. Once positions are found, it is true only if at least one of them is a column
// bend feature.
void ConfigureManager2::AddContourFlangeBendConstructionLinks(BendConstruction* construction,
                                                              bool& addConnector) {
  addConnector = true;
  if (GetInteraction()->GetContourFlanges().empty()) return;
  const int cpf = construction->DetermineCPF();
  if (cpf == 0) return;
  auto entries = GetContourFlangeBendPositionMap().find(cpf);
  if (entries == GetContourFlangeBendPositionMap().end()) return;
  addConnector = false;
  // The loop walks its own copy, because the link calls below process further features, and a
  // change to the map entry must not invalidate the iteration.
  const std::vector<FlangePosition> positions = entries->second;
  for (const FlangePosition& position : positions) {
    ContourFlange* flange = position.first;
    const int column = position.second.first;
    const int row = position.second.second;
    // This comes before the edit type test, so a flange whose columns are not linked still counts
    // towards addConnector. Once the flag is true, the query is no longer made.
    addConnector = addConnector || IsContourFlangeColumnBendFeature(flange, column, cpf);
    if (!EditTypeLinks(GetContourFlangeEditType(flange))) continue;
    for (const auto& link : ContourFlangeLinkColumns(column, flange->GetNumColumns()))
      AddContourFlangeBendConstructionLink(flange, construction, link.first, row, link.second);
  }
}

// Adds up to two found data, one for the inner and one for the outer geometry. A slot whose tags
// are 0 had no counterpart and is skipped without affecting the other slot.
void ConfigureManager2::AddContourFlangeBendConstructionLink(ContourFlange* flange,
                                                             BendConstruction* construction,
                                                             int column, int row, int otherColumn) {
  int thisSide[2] = {0, 0};
  int otherSide[2] = {0, 0};
  DetermineContourFlangeBendConstructionEntitiesToLinkToOtherColumn(
      flange, construction, column, row, otherColumn, thisSide, otherSide);
  // One end of a link is column 0, so the non-zero column identifies it. Links (2, 0) and (0, 2)
  // both store 2, which describes the same link whichever end it was found from.
  const int linkColumn = column != 0 ? column : otherColumn;
  for (int i = 0; i < 2; ++i) {
    if (thisSide[i] == 0 || otherSide[i] == 0) continue;
    AddFoundDataAndToSolver(ConfigureFoundData(flange, thisSide[i], otherSide[i], linkColumn));
  }
}

// Returns the first joint of the upper plate whose other plate is the lower one, or 0 if there is
// none. The two plates of a joint may come in either order, so both are tested.
int ConfigureManager2::FindJointBetweenPlates(ZEM::Version version, int upper, int lower) {
  std::vector<int32_t> joints;
  KWMUtils::PlateAskJoints(version, upper, &joints, nullptr);
  for (int32_t joint : joints) {
    int32_t a = 0, b = 0;
    KWMUtils::JointAskPlates(version, joint, a, &b, nullptr);
    if ((a == lower && b == upper) || (a == upper && b == lower)) return joint;
  }
  return 0;
}

// Looks up the bend in the same row of another column and pairs its geometry with that of the
// given construction. The caller passes its own column as swap: 0 means the given construction
// belongs to column 0, and any other value exchanges the sides. thisSide therefore holds column
// 0's tags in both cases.
void ConfigureManager2::DetermineContourFlangeBendConstructionEntitiesToLinkToOtherColumn(
    ContourFlange* flange, BendConstruction* construction, int swap, int row, int column,
    int* const thisSide, int* const otherSide) {
  // Cleared first, so that each early return below leaves zeros, which the caller reads as nothing
  // to link.
  thisSide[0] = thisSide[1] = otherSide[0] = otherSide[1] = 0;
  auto bends = GetContourFlangeRowBends().find({flange, row});
  if (bends == GetContourFlangeRowBends().end()) return;
  if (column < 0 || column >= static_cast<int>(bends->second.size())) return;
  const int feature = bends->second[column];
  // A bend joins a plate to the one a row below it. Row 0 stands on the column's base plate, while
  // row 2 stands on the plate of row 1.
  const int lower =
      row == 0 ? flange->GetColumnBasePlate(column) : flange->GetPlate(column, row - 1);
  const int upper = flange->GetPlate(column, row);
  if (!IsCPFConstructionCallbackAllowed(feature)) return;
  ProcessComplexProceduralFeature(feature);

  Interaction* session = GetInteraction();
  const int joint = FindJointBetweenPlates(session->GetVersion(), upper, lower);
  // Joint 0 means the two plates do not meet, so no construction is looked up and the outputs stay
  // 0.
  BendConstruction* found = joint != 0 ? session->FindBendConstruction(joint) : nullptr;
  if (found == nullptr) return;

  const std::pair<Reference*, Reference*> geometries[2] = {
      {construction->GetInnerGeometry(), found->GetInnerGeometry()},
      {construction->GetOuterGeometry(), found->GetOuterGeometry()}};
  // Slot 0 is the inner geometry and slot 1 the outer. If either construction lacks one of them,
  // only that slot stays 0.
  for (int i = 0; i < 2; ++i) {
    if (geometries[i].first == nullptr || geometries[i].second == nullptr) continue;
    const int own = geometries[i].first->GetEntityTag();
    const int theirs = geometries[i].second->GetEntityTag();
    thisSide[i] = swap == 0 ? own : theirs;
    otherSide[i] = swap == 0 ? theirs : own;
  }
}

// Links a heal plane found between a plate and a connector to the other columns of the flange.
// addConnector is true without contour flanges; otherwise the position search below decides it.
void ConfigureManager2::AddContourFlangeHealPlaneLinks(std::pair<int, Instance*> healPlane,
                                                       int plate, int connector,
                                                       bool& addConnector) {
  addConnector = true;
  if (GetInteraction()->GetContourFlanges().empty()) return;
  std::vector<FlangePosition> positions;
  std::vector<int> values;
  DetermineRowEditContourFlangePositionsForHealPlanePlateConnectorPair(plate, connector, positions,
                                                                       values, addConnector);
  // positions and values run in parallel: entry i of values is the bend row that belongs to
  // position i. A position row of -1 stands for the base plate.
  for (size_t i = 0; i < positions.size(); ++i) {
    ContourFlange* flange = positions[i].first;
    const int column = positions[i].second.first;
    const int row = positions[i].second.second;
    for (const auto& link : ContourFlangeLinkColumns(column, flange->GetNumColumns()))
      AddContourFlangeHealPlaneLink(flange, healPlane.first, link.first, row, values[i],
                                    link.second);
  }
}

// Stores the link under its non-zero column, as for bend constructions, and adds nothing when the
// check finds no pair to link.
void ConfigureManager2::AddContourFlangeHealPlaneLink(ContourFlange* flange, int healPlane,
                                                      int column, int row, int value,
                                                      int otherColumn) {
  // The value is the row of the bend; the first tag of a link is always column 0's.
  int first = 0, second = 0;
  if (!ShouldLinkContourFlangeBendHealPlaneToOtherColumn(flange, healPlane, column != 0, row,
                                                         value, otherColumn, first, second))
    return;
  AddFoundDataAndToSolver(
      ConfigureFoundData(flange, first, second, column != 0 ? column : otherColumn));
}

// Starts from the connector's feature and its bend positions, and matches the plate against each
// flange bent there. The plate is either one of the flange's own plates or a column base plate.
// positions and levels grow together, by at most one entry for each bend position.
void ConfigureManager2::DetermineRowEditContourFlangePositionsForHealPlanePlateConnectorPair(
    int plate, int connector, std::vector<FlangePosition>& positions, std::vector<int>& levels,
    bool& decided) {
  decided = true;
  const int feature = GetInteraction()->DetermineCPFForConnector(connector);
  if (feature == 0) return;
  auto bendPositions = GetContourFlangeBendPositionMap().find(feature);
  if (bendPositions == GetContourFlangeBendPositionMap().end() || bendPositions->second.empty())
    return;
  // From here the feature is known to bend a contour flange, so the flag becomes true again only
  // if one of its positions is a column bend feature.
  decided = false;
  const std::vector<FlangePosition> copy = bendPositions->second;
  for (const FlangePosition& bend : copy) {
    ContourFlange* flange = bend.first;
    if (!decided) decided = IsContourFlangeColumnBendFeature(flange, bend.second.first, feature);
    if (GetContourFlangeEditType(flange) != 0) continue;
    ContourFlangePositions* platePositions = nullptr;
    const FlangePosition* same = nullptr;
    if (GetContourFlangePlatePosition(plate, &platePositions) && platePositions != nullptr)
      for (const FlangePosition& p : *platePositions)
        if (p.first == flange) {
          same = &p;
          break;
        }
    // An own plate keeps its position, and the level is the row of the bend. A plate at column 2,
    // row 1 met by a bend of row 2 gives position (2, 1) and level 2.
    if (same != nullptr) {
      positions.push_back(*same);
      levels.push_back(bend.second.second);
      continue;
    }
    auto columns = GetBasePlateForColumnsMap().find(plate);
    if (columns == GetBasePlateForColumnsMap().end()) continue;
    for (const auto& column : columns->second)
      if (column.first == flange) {
        // A base plate has no row of its own, so it gets row -1 with the column of the bend, and
        // level 0. Stopping at the first match avoids repeats when the plate carries several
        // columns of the same flange.
        positions.push_back({flange, {bend.second.first, -1}});
        levels.push_back(0);
        break;
      }
  }
}

// Adds a do-not-move rule for a planar under of a rigid feature; any other geometry class is
// ignored. The type of cluster depends on whether the under is found to be stacked, in which case
// the supporting under goes into it as well.
void ConfigureManager2::AddDNMToFeatureUnderSet(ZEM::Version version, int feature, int under) {
  if (LXUtils().EntityAskGeometryClass(under) != LX_CLASS_plane) return;
  ConfigureRule rule = ConfigureRule::CreateDNMRigidFeatureUnderRule(under, feature);
  int supportingUnder = -1;
  bool stacked = false;
  // Without multiple-body parameters the stacked test cannot run, and the under gets the plain
  // cluster.
  if (FeatureMultipleBodyParameters* parameters =
          GetInteraction()->GetFeatureMultipleBodyParameters(feature))
    stacked = KWMUtils::FeatsOfTypeUnders(version, feature, under, *parameters, supportingUnder);
  std::vector<ConfigureRule> rules = {rule};
  ConfigureRuleCluster* cluster = nullptr;
  if (stacked)
    cluster = new ConfigureRuleClusterRPFPlanarUnderStacked(
        ConfigureRuleCluster::ClusterBehaviourClassObjectBehaviour_RPFDoNotMoveUnder, rules,
        supportingUnder, feature, under);
  else
    cluster = new ConfigureRuleCluster(
        ConfigureRuleCluster::ClusterBehaviourClassObjectBehaviour_RPFDoNotMoveUnder, rule);
  AddRule(rule);
  DefineRuleCluster(cluster);
}

// A plate without contour flange positions gets the rule at once. A plate with positions gets it
// only if at least one of them asks for it.
void ConfigureManager2::AddContourFlangePlateDoNotMove(int plate) {
  ContourFlangePositions* positions = nullptr;
  bool wanted = true;
  if (GetContourFlangePlatePosition(plate, &positions) && positions != nullptr &&
      !positions->empty()) {
    wanted = false;
    const ContourFlangePositions copy = *positions;
    for (const FlangePosition& position : copy)
      if (ShouldAddDNMToContourFlangePlatePosition(position)) {
        wanted = true;
        break;
      }
  }
  if (!wanted) return;
  ConfigureRule rule({plate, nullptr}, ZEM::RuleTypeDoNotMove, Vec(0, 0, 0), -1,
                     RuleData::CSysRuleTypeNone, RuleData::PatternRuleTypeNone);
  rule.SetIsExternallyVisible(false);
  rule.SetIsForAsymmetricBond(false);
  // If the rule is not added, no cluster is defined for it.
  if (!AddRule(rule)) return;
  std::vector<ConfigureRule> rules = {rule};
  DefineRuleCluster(new ConfigureRuleClusterPlateSheetMetalRigidity(
      ConfigureRuleCluster::RuleBehaviourClassObjectBehaviour_SMDoNotMovePlate, rules, plate));
}

}  // namespace ZEMUNIT015
