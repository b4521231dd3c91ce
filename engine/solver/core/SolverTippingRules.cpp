// Tipping rules: a vertex at which a blend may tip is held through its tipping construction and
// the entities next to it, not through the vertex itself.
#include <set>

#include "configure/base/TippingPointData.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "session/Interaction.h"
#include "solver/constructions/RigidGroup.h"
#include "solver/core/Solver.h"
#include "solver/core/SolverRule.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/Set.h"

namespace ZEMUNIT015 {

// Appends do-not-move entries for the geometry created at each tipping point, then for the
// adjacent entities. A false answer can come after some entries were already added, so both
// callers hand in a local Entries and copy it over only on success.
bool SolverRule::AddTippingPointRules(const std::vector<TippingPointData>& tippingPoints,
                                      const Vec& direction, Entries& entries) {
  std::set<GNode*> held;
  std::set<int32_t> supporting;
  std::set<int32_t> adjacent;
  // Each created geometry once, in tipping-point order.
  for (const TippingPointData& point : tippingPoints) {
    Geometry* created = point.GetCreatedGeometry();
    if (created != nullptr && held.insert(created).second)
      entries.Add({created}, DimSysRuleTypeDoNotMove, direction);
    supporting.insert(point.GetSupportingFace());
    adjacent.insert(point.GetAdjacentEntities().begin(), point.GetAdjacentEntities().end());
  }
  // Then the adjacent entities in ascending tag order.
  Interaction* interaction = m_solver->GetInteraction();
  for (int32_t entity : adjacent) {
    // Supporting faces get no entry. With adjacent tags 12, 15 and 40 and supporting tag 15, only
    // 12 and 40 go on, in that order.
    if (supporting.count(entity) != 0) continue;
    RefDefPair pair(entity, nullptr);
    // 2.1. Without a node of its own, the first rigid group's body-level set holds it.
    if (m_solver->FindGeometry(pair, true) == nullptr) {
      auto groups = m_solver->GetRigidGroups().find(pair);
      if (groups == m_solver->GetRigidGroups().end()) continue;
      // The first group that yields a body-level set is enough; the groups after it are not looked
      // at. If none yields one, the entity is passed over without failing the rule.
      for (RigidGroup* group : groups->second) {
        Set* set = group != nullptr ? group->GetBodyLevelSet(nullptr) : nullptr;
        if (set == nullptr) continue;
        entries.Add({set}, DimSysRuleTypeDoNotMove, direction);
        break;
      }
      continue;
    }
    // 2.2. An identical class stands in by its head.
    if (Reference* reference =
            interaction != nullptr ? interaction->FindInReferenceMap(pair, false) : nullptr) {
      std::vector<EquivalenceClass*> classes;
      reference->GetEquivalenceClasses(classes);
      // The loop doesn't stop at a match, so with several identical classes the head of the last
      // one is used.
      for (EquivalenceClass* equivalence : classes)
        if (equivalence != nullptr && equivalence->GetType() == ZEM::EquivalenceClassTypeIdentical &&
            equivalence->GetHeadReference() != nullptr)
          pair = equivalence->GetHeadReference()->GetRefDefPair();
    }
    // The pair may now name a class head, so the supporting test is repeated. If 40 was replaced
    // by head 15, it is dropped here although 40 itself passed the first test.
    if (supporting.count(pair.first) != 0) continue;
    // One entity that lives only in a rigid group fails the whole call, not just its own entry.
    if (m_solver->RefDefPairIsOnlyInRigidGroup(pair)) return false;
    Geometry* node = m_solver->FindGeometry(pair, true);
    // The set is shared with the first loop, so a node that is already held as created geometry,
    // or as the head of another adjacent entity, is not entered twice.
    if (node != nullptr && held.insert(node).second)
      entries.Add({node}, DimSysRuleTypeDoNotMove, direction);
  }
  return true;
}

bool SolverRule::AddVertexTippingRule(Entries& entries) {
  if (m_ruleData.GetRefDefPairs().empty()) return false;
  // 1, 2.
  Entries own;
  const bool added = AddTippingPointRules(
      m_solver->GetTippingPointDataForVertex(m_ruleData.GetLXEntity()),
      m_ruleData.GetTranslateDirOrAxis(), own);
  if (!added) return false;
  // 3, 4.
  if (own.geometries.size() != own.types.size() || own.types.size() != own.directions.size())
    return false;
  // Reached only when the three lists have equal lengths, so one index is valid in all of them and
  // the caller's entries stay untouched on every failure above.
  for (size_t i = 0; i < own.geometries.size(); ++i)
    entries.Add(own.geometries[i], own.types[i], own.directions[i]);
  return true;
}

// All or nothing over the vertices: each one must contribute, and a single failure returns false
// before anything reaches the caller's entries.
bool SolverRule::AddDualConditionTippingCompositeRule(Entries& entries) {
  const Vec direction = m_ruleData.GetTranslateDirOrAxis();
  Entries own;
  // Tipping points for each vertex.
  for (const RuleData::RefDefGeometryPair& reference : m_ruleData.GetRefDefPairs()) {
    const int32_t vertex = reference.first.first;
    std::vector<TippingPointData>& points = m_solver->GetTippingPointDataForVertex(vertex);
    // A vertex without tipping points is held directly through its node. With vertices 7 (no
    // points) and 9 (two points), the result is the node of 7 followed by the entries built for 9.
    if (points.empty()) {
      // 1.1. Any node kept under a vertex counts.
      Geometry* node = m_solver->FindGeometry(RefDefPair(vertex, nullptr), true);
      if (node == nullptr) return false;
      own.Add({node}, DimSysRuleTypeDoNotMove, direction);
      continue;
    }
    // 1.2.
    Entries tipping;
    if (!AddTippingPointRules(points, direction, tipping)) return false;
    for (size_t i = 0; i < tipping.geometries.size(); ++i)
      own.Add(tipping.geometries[i], tipping.types[i], tipping.directions[i]);
  }
  // Their entries.
  if (own.geometries.size() != own.types.size() || own.types.size() != own.directions.size())
    return false;
  for (size_t i = 0; i < own.geometries.size(); ++i)
    entries.Add(own.geometries[i], own.types[i], own.directions[i]);
  return true;
}

}  // namespace ZEMUNIT015
