/*
 * Shared base of a pattern's star: it makes nodes and spacing dimensions in the solver's dimension
 * system, ties elements' orientation lines together through those nodes, and turns insert and
 * remove actions into whole multipliers. A node has to exist before a spacing dimension or a
 * constraint can use it; without one those calls do nothing. The action arithmetic first maps
 * existing occurrences to their places in an action list, then counts insertions and removals
 * between two places. The solve status is computed from the constraints, element bonds and
 * spacings gathered by then.
 */
#include "solver/constructions/EntityPatternStarBase.h"

#include <cstdio>
#include <vector>

#include "model/base/Reference.h"
#include "model/objects/CircularPattern.h"
#include "model/objects/RectangularPattern.h"
#include "session/Interaction.h"
#include "solver/constructions/StarElement.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/GLine.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/PatternConstraint.h"
#include "solver/dimsys/PatternNode.h"
#include "solver/dimsys/PatternSpacing.h"
#include "solver/dimsys/Set.h"
#include "solver/operations/OperationsManager.h"

namespace ZEMUNIT015 {

namespace {

// The spacing dimension on a node with the given value, added to the dimension system.
PatternSpacing* MakeSpacing(Solver* solver, PatternNode* node, double value) {
  PatternSpacing* spacing = PatternSpacing::Create(solver->GetDimSys(), node, value);
  // A null result is passed on, so the caller's member stays null and its next request tries
  // again.
  if (spacing != nullptr) spacing->AddToQSM();
  return spacing;
}

bool ReadNode(PatternNode* node, double& value) {
  value = 0.0;
  if (node == nullptr) return false;
  value = node->GetValue();
  return true;
}

}  // namespace

EntityPatternStarBase::EntityPatternStarBase(Solver* solver, Pattern* pattern)
    : Star(solver), m_pattern(pattern) {}

EntityPatternStarBase::~EntityPatternStarBase() {
  // The star owns its elements. Deleting a null entry, as a missing occurrence may leave, does
  // nothing; nodes, spacings and constraints are not deleted here.
  for (auto& entry : m_elements) delete entry.second;
  m_elements.clear();
}

StarElement* EntityPatternStarBase::GetStarCentre() { return GetStarElement(m_centreOccurrence); }

StarElement* EntityPatternStarBase::GetStarElement(int occurrence) const {
  // Looks up with find, since operator[] would insert an entry and so change CountStarElements.
  // Null means either no entry or a null one.
  auto found = m_elements.find(occurrence);
  return found != m_elements.end() ? found->second : nullptr;
}

PatternSpacing* EntityPatternStarBase::GetOrMakeXSpacingDim() {
  auto* grid = dynamic_cast<RectangularPattern*>(m_pattern);
  // The pattern's spacing is read only when the dimension is made; later calls return the same
  // dimension, whatever the pattern says by then.
  if (m_xNode != nullptr && m_xSpacing == nullptr && grid != nullptr)
    m_xSpacing = MakeSpacing(m_solver, m_xNode, grid->GetXSpacing());
  return m_xSpacing;
}

PatternSpacing* EntityPatternStarBase::GetOrMakeYSpacingDim() {
  auto* grid = dynamic_cast<RectangularPattern*>(m_pattern);
  if (m_yNode != nullptr && m_ySpacing == nullptr && grid != nullptr)
    m_ySpacing = MakeSpacing(m_solver, m_yNode, grid->GetYSpacing());
  return m_ySpacing;
}

PatternSpacing* EntityPatternStarBase::GetOrMakeAxisSpacingDim() {
  auto* circle = dynamic_cast<CircularPattern*>(m_pattern);
  if (m_axisNode != nullptr && m_axisSpacing == nullptr && circle != nullptr)
    m_axisSpacing = MakeSpacing(m_solver, m_axisNode, circle->GetSpacing());
  return m_axisSpacing;
}

bool EntityPatternStarBase::GetXSpacing(double& value) { return ReadNode(m_xNode, value); }

bool EntityPatternStarBase::GetAxisSpacing(double& value) { return ReadNode(m_axisNode, value); }

std::set<int> EntityPatternStarBase::GetCentreGeometryIndices() const {
  std::set<int> indices;
  // An index found in both maps appears once. One that has only orientation lines is listed too,
  // yet GetStarCentreGeometry answers false for it.
  for (const auto& entry : m_centreGeometries) indices.insert(entry.first);
  for (const auto& entry : m_centreOrientationLines) indices.insert(entry.first);
  return indices;
}

bool EntityPatternStarBase::GetStarCentreGeometry(int index, Geometry*& out) const {
  auto found = m_centreGeometries.find(index);
  if (found == m_centreGeometries.end()) return false;
  out = found->second;
  return true;
}

void EntityPatternStarBase::AddCentreGeometry(int index, Geometry* geometry) {
  m_centreGeometries.emplace(index, geometry);
}

bool EntityPatternStarBase::WantsConstraints(bool fixAllDefining) {
  // Returns before anything is fixed: fixed geometry is the substitute for constraints, not an
  // addition to them.
  if (m_pattern->GetRigidOccurrences() ||
      m_pattern->GetSpacingBehaviour(nullptr) != ZEM::FacePatternSpacingBehaviourTypeFixed)
    return true;
  Interaction* session = m_pattern->GetInteraction();
  OperationsManager* operations = session != nullptr ? session->GetOperationsManager() : nullptr;
  if (operations != nullptr && operations->IsFacePatternSpacingBeingEdited(m_pattern)) return true;
  // Reached only when the spacing is fixed and not being edited. Nothing will tie the occurrences
  // then, so the defining geometry itself is put into the system and held.
  std::vector<Reference*> defining;
  m_pattern->AppendDefiningReferences(defining);
  for (Reference* reference : defining) {
    if (Geometry* geometry = m_solver->GetOrMakeGeometry(reference)) {
      geometry->AddToQSM();
      geometry->Fix(true);
    }
    // Without fixAllDefining the loop ends after the first reference, whether or not that one had
    // a geometry.
    if (!fixAllDefining) break;
  }
  return false;
}

PatternNode* EntityPatternStarBase::MakePatternNode(Reference* reference, DimSysPatternType type,
                                                    double value) {
  Geometry* geometry = m_solver->GetOrMakeGeometry(reference);
  if (geometry == nullptr) return nullptr;
  // The geometry enters the dimension system before the node built on it. If either cannot be made
  // the result is null, which turns later spacing and constraint calls for that direction into
  // no-ops.
  geometry->AddToQSM();
  PatternNode* node = PatternNode::Create(m_solver->GetDimSys(), type, geometry, value);
  if (node != nullptr) node->AddToQSM();
  return node;
}

void EntityPatternStarBase::MakeGridNodes(bool makeY) {
  auto* grid = dynamic_cast<RectangularPattern*>(m_pattern);
  if (grid == nullptr) return;
  // A direction without a reference, or y without makeY, leaves its node null;
  // GetOrMakeYSpacingDim then gives null and GetYSpacingNode tells callers there is no y spacing
  // to hold.
  if (grid->GetXDirectionReference() != nullptr)
    m_xNode = MakePatternNode(grid->GetXDirectionReference(), DimSysPatternTypeLinear,
                              grid->GetXSpacing());
  if (grid->GetYDirectionReference() != nullptr && makeY)
    m_yNode = MakePatternNode(grid->GetYDirectionReference(), DimSysPatternTypeLinear,
                              grid->GetYSpacing());
}

bool EntityPatternStarBase::ComputeStatusOf(const std::map<int, StarElement*>& elements,
                                            PatternSpacing* extra, ZEM::SolveStatus& status) {
  status = ZEM::SolveStatusNone;
  std::vector<Bond*> bonds(m_patternConstraints.begin(), m_patternConstraints.end());
  std::vector<GNode*> sets;
  const bool rigid = m_pattern != nullptr && m_pattern->GetRigidOccurrences();
  for (const auto& entry : elements) {
    StarElement* element = entry.second;
    // Null entries stand for missing occurrences and add nothing to the status.
    if (element == nullptr) continue;
    bonds.insert(bonds.end(), element->GetRTCons().begin(), element->GetRTCons().end());
    if (rigid) sets.push_back(element->GetMainSet());
  }
  for (PatternSpacing* spacing : {m_xSpacing, m_ySpacing, m_axisSpacing, extra})
    if (spacing != nullptr) bonds.push_back(spacing);
  std::vector<Bond*> configuredBonds;
  std::vector<GNode*> configuredSets;
  // The filter fills the configured lists that the second call works on, so a false answer from it
  // skips the finalising and is returned as the result.
  return m_solver->FilterStatusNodes(bonds, sets, configuredBonds, configuredSets, status, false) &&
         m_solver->FinaliseSolveStatus(configuredBonds, configuredSets, status, false);
}

void EntityPatternStarBase::CreatePatternConstraints(StarElement* first, StarElement* second,
                                                     PatternNode* node, int multiplier) {
  if (first == nullptr || second == nullptr || node == nullptr) return;
  const StarElement::LinePair a = first->GetOrientationLines();
  const StarElement::LinePair b = second->GetOrientationLines();
  const int32_t tag = m_pattern != nullptr ? m_pattern->GetTag() : 0;
  const int32_t id = m_pattern != nullptr ? m_pattern->GetEntityId() : 0;
  struct Frame {
    GLine* from;
    GLine* to;
    const char* axis;
  };
  // X line goes with X line and Y with Y, both with the same node and multiplier. The two are
  // independent: if one constraint cannot be made, the other is still added.
  for (const Frame& frame : {Frame{a.first, b.first, "X"}, Frame{a.second, b.second, "Y"}}) {
    std::vector<GeometryBase*> geoms{frame.from, frame.to};
    PatternConstraint* constraint =
        PatternConstraint::Create(m_solver->GetDimSys(), node, multiplier, geoms);
    if (constraint == nullptr) continue;
    char text[160];
    // Text for identifying the constraint, such as "Pattern(3)[120] frameX of occ 0 => occ 2
    // (x2)"; snprintf cuts it to the buffer if it is longer.
    std::snprintf(text, sizeof text, "Pattern(%d)[%d] frame%s of occ %d%s => occ %d%s (x%d)", tag,
                  id, frame.axis, first->GetPatternOccurence(),
                  first->GetConstructionMark() ? "(con)" : "", second->GetPatternOccurence(),
                  second->GetConstructionMark() ? "(con)" : "", multiplier);
    constraint->SetInfoString(text);
    constraint->AddToQSM();
    m_patternConstraints.push_back(constraint);
  }
}

void EntityPatternStarBase::AdjustPatternMultiplierForAddRemoveActions(int from, int to,
                                                                       int& multiplier,
                                                                       const ActionList& actions) {
  // The sign is read once because the multiplier may reach zero on the way. From -1, two removals
  // give 0 and then 1; reading the sign again at 0 would send the second one back to -1. A
  // starting zero counts as positive.
  const bool negative = multiplier < 0;
  for (int place = from; place <= to; ++place) {
    // Places outside the list are skipped, and a range with from above to changes nothing, so
    // callers can pass place + 1 and place - 1 without checking the ends.
    if (place < 0 || place >= static_cast<int>(actions.size())) continue;
    const int away = negative ? -1 : 1;
    if (actions[place] == ZEM::EditFacePatternActionTypeInsert)
      multiplier += away;
    else if (actions[place] == ZEM::EditFacePatternActionTypeRemove)
      multiplier -= away;
  }
}

int EntityPatternStarBase::AdjustedBetween(int from, int to, int multiplier, const ActionList* list,
                                           ActionPositions& positions) {
  // Both end places are left out, so the ends' own actions do not count. For keep, insert, keep,
  // occurrences 0 and 1 sit at places 0 and 2; only place 1 is visited, and a multiplier of 1
  // becomes 2.
  if (list != nullptr)
    AdjustPatternMultiplierForAddRemoveActions(PlaceOf(positions, from) + 1,
                                               PlaceOf(positions, to) - 1, multiplier, *list);
  return multiplier;
}

void EntityPatternStarBase::CollectActionPositions(const ActionList& actions,
                                                   ActionPositions& positions) {
  // An insertion has no existing occurrence, so it takes up a place but no number, while a removal
  // keeps its number. Keep, insert, remove, keep gives 0 => 0, 1 => 2, 2 => 3. The map is not
  // cleared first, so callers pass an empty one.
  int existing = 0;
  for (int place = 0; place < static_cast<int>(actions.size()); ++place)
    if (actions[place] != ZEM::EditFacePatternActionTypeInsert) positions[existing++] = place;
}

int EntityPatternStarBase::FindFirstKeptIndex(int count, const ActionList& actions,
                                              ActionPositions positions) {
  // PlaceOf inserts place 0 for an occurrence without an entry; as the map came by value, such
  // insertions stay out of the caller's.
  for (int k = 0; k < count; ++k) {
    const int place = PlaceOf(positions, k);
    if (place >= 0 && place < static_cast<int>(actions.size()) &&
        actions[place] == ZEM::EditFacePatternActionTypeKeep)
      return k;
  }
  return -1;
}

int EntityPatternStarBase::CalculatePatternMultipliersForClosingCircularPattern(
    const ActionList* lists) {
  // Counts the steps from the centre backwards through occurrence 0 to the last occurrence, hence
  // the minus sign. With the centre at 0 that is -1, the single step that closes the circle.
  int multiplier = -(m_centreOccurrence + 1);
  if (lists == nullptr || lists[0].empty()) return multiplier;
  ActionPositions positions;
  CollectActionPositions(lists[0], positions);
  const int last = m_pattern != nullptr ? m_pattern->GetOccurrenceCount() - 1 : 0;
  const int end = static_cast<int>(lists[0].size()) - 1;
  // Only the places on the closing stretch count: those after the last occurrence, then those
  // before the centre. With four occurrences, centre 1 and the actions keep, keep, keep, keep,
  // insert, the start is -2 and the insertion at place 4 makes it -3.
  AdjustPatternMultiplierForAddRemoveActions(PlaceOf(positions, last) + 1, end, multiplier,
                                             lists[0]);
  AdjustPatternMultiplierForAddRemoveActions(0, PlaceOf(positions, m_centreOccurrence) - 1,
                                             multiplier, lists[0]);
  return multiplier;
}

bool EntityPatternStarBase::CalculatePatternMultipliersForOccurrence(int occurrence, int& x, int& y,
                                                                     bool& removed,
                                                                     const ActionList* lists) {
  // The step indices along each direction before the actions.
  int xi = 0, yi = 0;
  auto* grid = dynamic_cast<RectangularPattern*>(m_pattern);
  auto* circle = dynamic_cast<CircularPattern*>(m_pattern);
  if (grid != nullptr && grid->GetXDirectionReference() != nullptr &&
      grid->GetYDirectionReference() != nullptr) {
    // Occurrences run along x first: with an x count of 4, occurrence 6 is x 2, y 1. A count of
    // zero or less is taken as 1, which keeps the division and remainder defined.
    const int count = grid->GetXCount() > 0 ? grid->GetXCount() : 1;
    xi = occurrence % count;
    yi = occurrence / count;
  } else if ((grid != nullptr && grid->GetXDirectionReference() != nullptr) || circle != nullptr) {
    // With a single direction the occurrence number is itself the step index. A pattern of neither
    // kind, or without directions, keeps both at 0.
    xi = occurrence;
  } else if (grid != nullptr && grid->GetYDirectionReference() != nullptr) {
    yi = occurrence;
  }
  // Each index moved by the insertions and removals before it.
  const ActionList* first = lists != nullptr ? &lists[0] : nullptr;
  // The second list is taken whatever the pattern's kind, so a non-null pointer has to lead to two
  // lists; an empty list leaves its index as it is.
  const ActionList* second = lists != nullptr ? &lists[1] : nullptr;
  auto adjusted = [](int index, const ActionList* list) {
    if (list == nullptr || list->empty()) return index;
    ActionPositions positions;
    CollectActionPositions(*list, positions);
    // The index is its own starting multiplier, counted from occurrence 0. For keep, insert, keep,
    // keep, index 2 sits at place 3, places 1 and 2 are visited, and the result is 3.
    return AdjustedBetween(0, index, index, list, positions);
  };
  x = adjusted(xi, first);
  y = adjusted(yi, second);
  // Whether the occurrence itself goes: its entry in each non-empty list; a removal in either
  // list removes it.
  removed = false;
  auto removedIn = [](int index, const ActionList* list) {
    if (list == nullptr || list->empty()) return false;
    ActionPositions positions;
    CollectActionPositions(*list, positions);
    const int place = PlaceOf(positions, index);
    return place < 0 || place >= static_cast<int>(list->size()) ||
           (*list)[place] != ZEM::EditFacePatternActionTypeKeep;
  };
  // A grid occurrence goes with its whole row or column: with an x count of 4, a removal of row 1
  // flags occurrences 4 to 7.
  if (lists != nullptr) removed = removedIn(xi, first) || removedIn(yi, second);
  // Rotational multipliers run backwards: occurrence 3 without actions gives -3, which
  // GetOccurrenceGridPosition turns back into 3.
  if (circle != nullptr) x = -x;
  return true;
}

bool EntityPatternStarBase::GetOccurrenceGridPosition(int occurrence, int& x, int& y, bool& flagged,
                                                      const ActionList* lists) {
  const bool answer = CalculatePatternMultipliersForOccurrence(occurrence, x, y, flagged, lists);
  // The multiplier of a rotational node counts backwards.
  if (dynamic_cast<CircularPattern*>(m_pattern) != nullptr) x = -x;
  return answer;
}

}  // namespace ZEMUNIT015
