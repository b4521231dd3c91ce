// Tipping points: the records configure keeps per vertex, whether they hold a vertex in place,
// and the removal of a tipping point's construction when configure decides against tipping.
#include "foundation/Dir.h"
#include "solver/core/Solver.h"
#include "solver/core/SolverRule.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/TypedBond.h"

namespace ZEMUNIT015 {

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

bool Solver::RemoveTippingPoints(const std::vector<TippingPointData*>& records) {
  // Every record shares one created point.
  if (records.empty() || records.front() == nullptr) return false;
  Geometry* point = records.front()->GetCreatedGeometry();
  if (point == nullptr) return false;
  for (const TippingPointData* record : records)
    if (record == nullptr || record->GetCreatedGeometry() != point) return false;
  // Its do-not-move rule goes.
  RemoveRule(RuleData(ZEM::RuleTypeDoNotMove, {RefDefPair(point->GetEntityTag(), nullptr)}, Vec(),
                      RuleData::CSysRuleTypeNone, RuleData::PatternRuleTypeNone, nullptr));
  // So do the records' bonds.
  for (TippingPointData* record : records) {
    if (TypedBond* bond = record->GetCreatedBond()) bond->RemoveFromQSM();
    record->SetCreatedBond(nullptr);
    record->SetCreatedGeometry(nullptr);
  }
  // And the point itself.
  auto entry = m_refDefPairToGeometry.find(RefDefPair(records.front()->GetFixedEntity(), nullptr));
  if (entry == m_refDefPairToGeometry.end()) return false;
  m_refDefPairToGeometry.erase(entry);
  point->RemoveFromQSM();
  return true;
}

std::vector<Geometry*> Solver::TestGetConstructionPointFromTippingVertex(int32_t vertex) const {
  std::vector<Geometry*> points;
  auto found = m_tippingPoints.find(vertex);
  if (found == m_tippingPoints.end()) return points;
  for (const TippingPointData& record : found->second)
    if (record.GetCreatedGeometry() != nullptr) points.push_back(record.GetCreatedGeometry());
  return points;
}

std::vector<Geometry*> Solver::TestGetConstructionPointsForTipping() const {
  std::vector<Geometry*> points;
  for (const auto& entry : m_tippingPoints)
    for (const TippingPointData& record : entry.second)
      if (record.GetCreatedGeometry() != nullptr) points.push_back(record.GetCreatedGeometry());
  return points;
}

}  // namespace ZEMUNIT015
