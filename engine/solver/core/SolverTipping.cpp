// Tipping points: the records configure keeps per vertex, whether they hold a vertex in place,
// and the removal of a tipping point's construction when configure decides against tipping.
#include <cstdio>

#include "foundation/Dir.h"
#include "foundation/Xform.h"
#include "kernel/LXUtils.h"
#include "solver/core/Solver.h"
#include "solver/core/SolverRule.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/TypedBond.h"

namespace ZEMUNIT015 {

// Finds or makes the point for the vertex, stores the record, and then ties the point to its
// supporting face if the record asks for that. The record is stored even when no point was found.
void Solver::AddTippingPoint(TippingPointData& data, Interaction* interaction) {
  const int32_t vertex = data.GetFixedEntity();
  Geometry* point = nullptr;
  if (data.GetUseConstructionPoint()) {
    // A point node of its own at the vertex, even when the vertex has a node already.
    point = Geometry::Create(m_dimSys, vertex, Xform(), false, nullptr);
    if (point != nullptr) {
      char text[96];
      std::snprintf(text, sizeof text, "tipping_point representing vertex %u[%u]",
                    static_cast<unsigned>(vertex),
                    static_cast<unsigned>(LXUtils().EntityAskIdentifier(vertex)));
      point->SetInfoString(text);
      point->AddToQSM();
    }
    data.SetCreatedGeometry(point);
  } else if (data.GetConstructionFlag()) {
    // Takes the vertex's geometry through the solver's usual lookup, where the branch above makes
    // a separate node.
    point = GetOrMakeGeometry(RefDefPair(vertex, nullptr), true, false);
    data.SetCreatedGeometry(point);
  } else {
    // Here the point is only looked up and not noted in the record as created. Unless the record
    // came with a geometry, it cannot count as held in IsVertexUnableToMoveDueToTippingPointData.
    AddToBodyStarMap(interaction, vertex);
    point = FindGeometry(RefDefPair(vertex, nullptr), false);
  }
  // Stores a copy that already carries the created geometry but not yet the bond, which is why the
  // bond is written twice further down.
  m_tippingPoints[vertex].push_back(data);
  if (!data.GetAddSupportingConstraints() || point == nullptr) return;

  const RefDefPair face(data.GetSupportingFace(), nullptr);
  // The face is sought in three steps: among the registered geometries, then after its body star
  // map is added, and last by making it, which is tried only for a general geometry class entity.
  auto found = m_refDefPairToGeometry.find(face);
  Geometry* support = found != m_refDefPairToGeometry.end() ? found->second : nullptr;
  if (support == nullptr) {
    AddToBodyStarMap(interaction, face.first);
    support = FindGeometry(face, false);
    if (support == nullptr && Geometry::IsGeneralGeomClassEntity(face.first))
      support = GetOrMakeGeometry(face, true, true);
  }
  if (support == nullptr) return;
  TypedBond* bond =
      TypedBond::Create(m_dimSys, DimSysDTypeCoincident, {point, support}, 0.0, nullptr, nullptr);
  if (bond == nullptr) return;
  bond->SetInfoString("tipping bond");
  bond->AddToQSM();
  if (data.GetConstructionFlag()) {
    data.SetCreatedBond(bond);
    // The caller's record and the stored copy are separate objects, so both need the bond. The
    // stored one is the last entry, pushed above.
    m_tippingPoints[vertex].back().SetCreatedBond(bond);
  }
}

// True only if every record of the vertex has a created point that is configured and unable to
// move. With two records, one of them lacking a point, held is 1 against a size of 2 and the
// vertex counts as movable.
bool Solver::IsVertexUnableToMoveDueToTippingPointData(int32_t vertex) {
  auto found = m_tippingPoints.find(vertex);
  if (found == m_tippingPoints.end() || found->second.empty()) return false;
  size_t held = 0;
  for (const TippingPointData& record : found->second) {
    Geometry* point = record.GetCreatedGeometry();
    if (point == nullptr) continue;
    bool able = false;
    bool configured = false;
    point->IsAbleToMove(able, &configured);
    if (configured && !able) ++held;
  }
  return held != 0 && held == found->second.size();
}

// Takes away the do-not-move rule, the bonds and then the point.
bool Solver::RemoveTippingPoints(const std::vector<TippingPointData*>& records) {
  // Every record shares one created point.
  if (records.empty() || records.front() == nullptr) return false;
  Geometry* point = records.front()->GetCreatedGeometry();
  if (point == nullptr) return false;
  // All records are checked before anything is removed, so a null record or one with a different
  // point leaves everything as it was.
  for (const TippingPointData* record : records)
    if (record == nullptr || record->GetCreatedGeometry() != point) return false;
  // Its do-not-move rule goes.
  RemoveRule(RuleData(ZEM::RuleTypeDoNotMove, {RefDefPair(point->GetEntityTag(), nullptr)}, Vec(),
                      RuleData::CSysRuleTypeNone, RuleData::PatternRuleTypeNone, nullptr));
  // So do the records' bonds.
  for (TippingPointData* record : records) {
    // The bonds are tied to the point, so they leave the dimension system before it does.
    if (TypedBond* bond = record->GetCreatedBond()) bond->RemoveFromQSM();
    record->SetCreatedBond(nullptr);
    record->SetCreatedGeometry(nullptr);
  }
  // And the point itself.
  auto entry = m_refDefPairToGeometry.find(RefDefPair(records.front()->GetFixedEntity(), nullptr));
  if (entry == m_refDefPairToGeometry.end()) return false;
  m_refDefPairToGeometry.erase(entry);
  // Uses the pointer fetched at the start, because the records were cleared in the loop above and
  // the map entry is gone.
  point->RemoveFromQSM();
  return true;
}

// Gives one entry per record with a created geometry, so a point shared by two records appears
// twice.
std::vector<Geometry*> Solver::TestGetConstructionPointFromTippingVertex(int32_t vertex) const {
  std::vector<Geometry*> points;
  auto found = m_tippingPoints.find(vertex);
  if (found == m_tippingPoints.end()) return points;
  for (const TippingPointData& record : found->second)
    if (record.GetCreatedGeometry() != nullptr) points.push_back(record.GetCreatedGeometry());
  return points;
}

// The same collection over every vertex, in the order of the map.
std::vector<Geometry*> Solver::TestGetConstructionPointsForTipping() const {
  std::vector<Geometry*> points;
  for (const auto& entry : m_tippingPoints)
    for (const TippingPointData& record : entry.second)
      if (record.GetCreatedGeometry() != nullptr) points.push_back(record.GetCreatedGeometry());
  return points;
}

}  // namespace ZEMUNIT015
