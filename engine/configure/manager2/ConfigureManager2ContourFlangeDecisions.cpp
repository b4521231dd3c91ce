// Which columns of an edited contour flange the solver keeps fixed, which of its positions get
// do-not-move rules, which bends get links, and the heal plane that links a bend to another
// column.
#include <set>
#include <utility>
#include <vector>

#include "configure/manager2/ConfigureManager2.h"
#include "model/base/Reference.h"
#include "model/structure/ContourFlange.h"
#include "session/Interaction.h"
#include "solver/constructions/PlateConstruction.h"
#include "solver/core/Solver.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

// Column 0 is handled before the last column, so one column has the right neighbour 1.
std::vector<int> NeighbourColumns(const ContourFlange* flange, int column) {
  // With 4 columns, column 0 gives 3 and 1 when the flange is closed but just 1 when it is open;
  // column 3 gives 2 and 0, or just 2. A middle column such as 2 gives 1 and 3 in both cases.
  const int last = flange->GetNumColumns() - 1;
  const bool closed = !flange->GetIsOpen();
  std::vector<int> neighbours;
  if (column == 0) {
    if (closed) neighbours.push_back(last);
    neighbours.push_back(column + 1);
  } else if (column == last) {
    neighbours.push_back(column - 1);
    if (closed) neighbours.push_back(0);
  } else {
    neighbours.push_back(column - 1);
    neighbours.push_back(column + 1);
  }
  return neighbours;
}

bool IsOpenLastColumn(const ContourFlange* flange, int column) {
  return flange->GetIsOpen() && column == flange->GetNumColumns() - 1;
}

}  // namespace

// Tells the solver which columns next to the edited ones must hold still. With several flanges,
// the edited columns are first spread through shared plates, because a neighbour that moves along
// must not be fixed as well.
void ConfigureManager2::SetContourFlangeColumnsToFix(const FlangeColumns& columns) {
  const std::vector<ContourFlange*>& flanges = GetInteraction()->GetContourFlanges();
  if (flanges.size() == 1) {
    auto entry = columns.find(flanges.front());
    // A lone flange has no other flange to spread to. If it has no entry in the map it is passed
    // on with an empty set.
    SetSingleContourFlangeColumnsToFix(flanges.front(),
                                       entry != columns.end() ? entry->second : std::set<int>());
    return;
  }

  using Column = std::pair<ContourFlange*, int>;
  // All columns passed in count as moving, whatever the edit type of their flange; only flanges of
  // edit type 1 are noted for the call to the solver at the end.
  std::set<Column, TaggedFirstLessThan> moving;
  std::vector<Column> work;
  std::vector<ContourFlange*> edited;
  for (const auto& [flange, set] : columns) {
    for (int column : set)
      if (moving.insert({flange, column}).second) work.push_back({flange, column});
    if (GetContourFlangeEditType(flange) == 1) edited.push_back(flange);
  }

  // Columns reached through shared plates move with the columns that reach them.
  std::set<Column, TaggedFirstLessThan> visited;
  // The spread enters only flanges of edit type 1. A column is queued when it first joins the
  // moving set, so plates that lead back to each other cannot keep the loop running.
  auto reach = [&](const Column& column, std::vector<Column>& next) {
    if (GetContourFlangeEditType(column.first) != 1) return;
    if (moving.insert(column).second) next.push_back(column);
  };
  while (!work.empty()) {
    std::vector<Column> next;
    for (const Column& pair : work) {
      if (!visited.insert(pair).second) continue;
      ContourFlange* flange = pair.first;
      for (int row = 0; row < flange->GetNumRows(); ++row) {
        // A plate in one of this column's rows may serve as base plate for columns elsewhere, and
        // those columns then move too.
        auto bases = GetBasePlateForColumnsMap().find(flange->GetPlate(pair.second, row));
        if (bases == GetBasePlateForColumnsMap().end()) continue;
        const std::vector<Column> reached = bases->second;
        for (const Column& column : reached) reach(column, next);
      }
      if (flange->IsSingleBasePlateContourFlange()) continue;
      // The opposite direction: the base plate of this column may itself sit at a row position of
      // other columns, which then move with it.
      ContourFlangePositions* positions = nullptr;
      if (!GetContourFlangePlatePosition(flange->GetColumnBasePlate(pair.second), &positions) ||
          positions == nullptr)
        continue;
      const ContourFlangePositions reached = *positions;
      for (const FlangePosition& position : reached)
        reach({position.first, position.second.first}, next);
    }
    work = std::move(next);
  }

  for (ContourFlange* flange : edited) {
    std::set<int32_t> fixed;
    // Only neighbours of the columns passed in are candidates, not neighbours of columns reached
    // by the spread. If column 2 of 5 is edited and the spread has reached column 3, the
    // neighbours are 1 and 3 and only 1 is fixed.
    for (int column : columns.at(flange))
      for (int neighbour : NeighbourColumns(flange, column))
        if (moving.count({flange, neighbour}) == 0) fixed.insert(neighbour);
    GetSolver()->SetContourFlangeColumnsToFix(flange, fixed);
  }
}

// The same rule without any spread: edited columns {1, 2} of five have the neighbours 0, 2, 1 and
// 3, which leaves {0, 3} fixed.
void ConfigureManager2::SetSingleContourFlangeColumnsToFix(ContourFlange* flange,
                                                           const std::set<int>& columns) {
  if (GetContourFlangeEditType(flange) != 1) return;
  std::set<int32_t> fixed;
  for (int column : columns)
    for (int neighbour : NeighbourColumns(flange, column))
      if (columns.count(neighbour) == 0) fixed.insert(neighbour);
  GetSolver()->SetContourFlangeColumnsToFix(flange, fixed);
}

// Column 0 gets its link in every case. The open end and the exceptional bends count only while
// the flange is being edited, whereas a wrap cut on the bend is enough with or without an edit.
bool ConfigureManager2::ShouldAddContourFlangeBendLink(ContourFlange* flange, int column,
                                                       int bend) {
  if (column == 0) return true;
  if (GetContourFlangeEditType(flange) != 0) {
    if (IsOpenLastColumn(flange, column)) return true;
    if (bend != 0 && DoesContourFlangeRowBendHaveExceptionalUnder(bend)) return true;
  }
  return DoesCPFConnectorHaveWrapCut(bend);
}

bool ConfigureManager2::IsContourFlangeColumnBendFeature(ContourFlange* flange, int column,
                                                         int feature) {
  return ShouldAddContourFlangeBendLink(flange, column, feature);
}

// Unlike the bend link test, a flange with edit type 0 gets no rule beyond column 0. Otherwise the
// plate qualifies at the open end, or when a bend on either side of it is exceptional.
bool ConfigureManager2::ShouldAddDNMToContourFlangePlatePosition(const FlangePosition& position) {
  ContourFlange* flange = position.first;
  const int column = position.second.first;
  const int row = position.second.second;
  if (column == 0) return true;
  if (GetContourFlangeEditType(flange) == 0) return false;
  if (IsOpenLastColumn(flange, column)) return true;
  auto& rowBends = GetContourFlangeRowBends();
  auto bends = rowBends.find({flange, row});
  if (bends == rowBends.end()) return false;
  // The bends of a row are indexed by column, and at() throws if the column is outside that list.
  if (DoesContourFlangeRowBendHaveExceptionalUnder(bends->second.at(column))) return true;
  // The plate in a row lies between the bend of its own row and that of the next. With 3 rows, row
  // 1 tests bends 1 and 2, while row 2 is the last and tests bend 2 alone.
  if (row >= flange->GetNumRows() - 1) return false;
  auto above = rowBends.find({flange, row + 1});
  if (above == rowBends.end()) return false;
  return DoesContourFlangeRowBendHaveExceptionalUnder(above->second.at(column));
}

// Finds the heal plane at the joint between the given plate and the plate across the bend, and
// pairs its tag with entity. The outputs start at 0 and are filled only when a heal plane is
// found; true requires both to be nonzero.
bool ConfigureManager2::ShouldLinkContourFlangeBendHealPlaneToOtherColumn(
    ContourFlange* flange, int entity, bool order, int row, int bendRow, int column, int& first,
    int& second) {
  first = second = 0;
  auto bends = GetContourFlangeRowBends().find({flange, bendRow});
  if (bends == GetContourFlangeRowBends().end()) return false;
  // The bend is processed before its plate construction is looked up, and this happens even when
  // the method then returns false.
  ProcessComplexProceduralFeature(bends->second.at(column));

  int plate = 0, other = 0;
  // Picks the two plates that the bend joins. A negative row means the column's base plate, paired
  // with row 0. For bendRow 2, row 2 is paired with the plate of row 1, and row 1 with the plate
  // of row 2; for bendRow 0, row 0 is paired with the base plate.
  if (row < 0) {
    plate = flange->GetColumnBasePlate(column);
    other = flange->GetPlate(column, 0);
  } else {
    plate = flange->GetPlate(column, row);
    if (row != bendRow)
      other = flange->GetPlate(column, bendRow);
    else
      other = bendRow == 0 ? flange->GetColumnBasePlate(column)
                           : flange->GetPlate(column, bendRow - 1);
  }
  Interaction* session = GetInteraction();
  PlateConstruction* construction = session->FindPlateConstruction(plate);
  if (construction == nullptr) return false;

  const ZEM::Version version = session->GetVersion();
  std::vector<int32_t> joints;
  KWMUtils::PlateAskJoints(version, plate, &joints, nullptr);
  int32_t shared = 0;
  for (int32_t joint : joints) {
    int32_t a = 0, b = 0;
    KWMUtils::JointAskPlates(version, joint, a, &b, nullptr);
    // The order of a joint's plates is not relied on: the first joint with the other plate on
    // either side is taken.
    if (a == other || b == other) {
      shared = joint;
      break;
    }
  }
  if (const Reference* healPlane = construction->GetHealPlane(shared)) {
    const int tag = healPlane->GetEntityTag();
    // The order flag decides which side comes first: true gives (heal plane, entity), false gives
    // (entity, heal plane).
    first = order ? tag : entity;
    second = order ? entity : tag;
  }
  return first != 0 && second != 0;
}

}  // namespace ZEMUNIT015
