// Snapping relations: added one at a time to a solved system with their references held where
// they stand, and taken out again once the snap is over.
#include "model/base/Reference.h"
#include "model/structure/Relation.h"
#include "solver/core/Solver.h"
#include "solver/core/SolverRelation.h"
#include "solver/dimsys/Bond.h"
#include "solver/dimsys/Geometry.h"

namespace ZEMUNIT015 {

void Solver::SnappingState::Append(const SnappingState& other) {
  relations.insert(relations.end(), other.relations.begin(), other.relations.end());
  dimensions.insert(dimensions.end(), other.dimensions.begin(), other.dimensions.end());
  geometries.insert(geometries.end(), other.geometries.begin(), other.geometries.end());
  replacedGeometries.insert(replacedGeometries.end(), other.replacedGeometries.begin(),
                            other.replacedGeometries.end());
  fixedGeometries.insert(fixedGeometries.end(), other.fixedGeometries.begin(),
                         other.fixedGeometries.end());
}

void Solver::SnappingState::Clear() { *this = SnappingState(); }

bool Solver::AddSnappingRelation(Relation* relation, SnappingState& attempt,
                                 ZEM::ResultType* result) {
  if (relation == nullptr) return false;
  const std::vector<Reference*>& references = relation->GetReferences();
  if (references.empty() || references[0] == nullptr ||
      !IsEffectivelyInSolver(references[0]->GetRefDefPair()))
    return false;
  for (size_t i = 1; i < references.size(); ++i) {
    if (references[i] == nullptr) return false;
    const RefDefPair pair = references[i]->GetRefDefPair();
    if (Geometry* own = FindGeometry(pair, false)) {
      if (own->IsFixed()) continue;
      // A free node of the system is replaced by a fixed one, so the snap moves only the first
      // reference; one seen through an instance cannot be.
      if (pair.second != nullptr) return false;
      Geometry* made = MakeGeometry(pair, true, false);
      if (made == nullptr) return false;
      made->Fix(true);
      attempt.replacedGeometries.emplace_back(pair, own);
      attempt.geometries.emplace_back(pair, made);
      continue;
    }
    const bool known = m_refDefPairToGeometry.count(pair) != 0;
    Geometry* node = GetOrMakeGeometry(pair, true, true);
    if (node == nullptr) return false;
    // A node made for the snap stays fixed once forgotten, so it cannot drift.
    if (!node->IsFixed() && known) attempt.fixedGeometries.push_back(node);
    node->Fix(true);
    attempt.geometries.emplace_back(pair, node);
  }
  // A relation the configured system holds already is no snapping relation of this attempt:
  // removing it afterwards would take it out of the system.
  const bool held = m_solverRelations.count(relation) != 0;
  if (!AddRelation(relation, false, nullptr, result)) return false;
  if (held) return true;
  attempt.relations.push_back(relation);
  if (const SolverRelation* form = GetSolverRelation(relation))
    attempt.dimensions.insert(attempt.dimensions.end(), form->GetBonds().begin(),
                              form->GetBonds().end());
  return true;
}

bool Solver::AddSnapRelation(
    Relation* relation, std::vector<RefDefPair>& missingReferences,
    std::vector<std::pair<RefDefPair, GeometrySubtype>>& missingConstructions,
    std::map<RefDefPair, GeometryBase*, RefDefPairLessThan>& replacedGeometries,
    ZEM::ResultType* result) {
  if (relation == nullptr) return false;
  const std::vector<Reference*>& references = relation->GetReferences();
  if (references.empty() || references[0] == nullptr) return false;
  auto noteConstruction = [&](const RefDefPair& pair, GeometrySubtype subtype) {
    if (m_subtypeGeometry.count(std::make_pair(pair, static_cast<int32_t>(subtype))) == 0)
      missingConstructions.emplace_back(pair, subtype);
  };
  const RefDefPair first = references[0]->GetRefDefPair();
  if (!IsEffectivelyInSolver(first)) return false;
  if (FindGeometry(first, false) == nullptr) missingReferences.push_back(first);
  noteConstruction(first,
                   static_cast<GeometrySubtype>(relation->GetRelationSubtype(references[0])));
  bool answer = true;
  for (size_t i = 1; i < references.size() && answer; ++i) {
    if (references[i] == nullptr) {
      answer = false;
      break;
    }
    const RefDefPair pair = references[i]->GetRefDefPair();
    const int32_t given = relation->GetRelationSubtype(references[i]);
    const GeometrySubtype subtype =
        given == 1 || given == 2 ? static_cast<GeometrySubtype>(given) : GeometrySubtypeNone;
    if (Geometry* own = FindGeometry(pair, false)) {
      if (!own->IsFixed()) {
        // A free node is replaced by a fixed one, so the snap moves only the first reference.
        Geometry* made = pair.second == nullptr ? MakeGeometry(pair, true, false) : nullptr;
        if (made == nullptr) {
          answer = false;
        } else {
          if (!made->DoesQSMNodeExist()) made->AddToQSM();
          made->Fix(true);
          replacedGeometries[pair] = own;
        }
      }
    } else if (Geometry* node = GetOrMakeGeometry(pair, true, true)) {
      node->AddToQSM();
      node->Fix(true);
      missingReferences.push_back(pair);
    } else {
      answer = false;
    }
    if (answer) noteConstruction(pair, subtype);
  }
  if (answer) answer = AddRelation(relation, false, nullptr, result);
  return answer;
}

void Solver::RemoveSnappingRelation(Relation* relation) {
  const auto found = m_solverRelations.find(relation);
  if (found == m_solverRelations.end()) return;
  for (Bond* bond : found->second->GetBonds()) bond->RemoveFromQSM();
  delete found->second;
  m_solverRelations.erase(found);
}

void Solver::RestoreSnappingState(SnappingState& state) {
  for (Bond* bond : state.dimensions) bond->RemoveFromQSM();
  // Latest first, so a pair made twice ends with its first node.
  for (auto made = state.geometries.rbegin(); made != state.geometries.rend(); ++made) {
    const auto found = m_refDefPairToGeometry.find(made->first);
    if (found != m_refDefPairToGeometry.end() && found->second == made->second)
      m_refDefPairToGeometry.erase(found);
  }
  for (Geometry* node : state.fixedGeometries) node->Fix(false);
  for (const auto& [pair, node] : state.replacedGeometries) m_refDefPairToGeometry[pair] = node;
  state.Clear();
}

}  // namespace ZEMUNIT015
