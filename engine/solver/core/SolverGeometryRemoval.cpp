// Geometry of vanished entities taken out of a live dimension system, and the solver's
// teardown of the constructions it owns.
#include <set>
#include <vector>

#include "foundation/Assertions.h"
#include "solver/constructions/GeometrySubtypeConstruction.h"
#include "solver/constructions/OffsetConstruction.h"
#include "solver/constructions/SolverHeightLockedBcurve.h"
#include "solver/constructions/SolverScaledEntity.h"
#include "solver/core/ReplacementLookup.h"
#include "solver/core/Solver.h"
#include "solver/core/SolverRelation.h"
#include "solver/dimsys/Bond.h"
#include "solver/dimsys/DimSys.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/Set.h"

namespace ZEMUNIT015 {

namespace {

// A node leaving the dimension system, with the bonds on it.
void CollectNode(DimSys* dimSys, GeometryBase* node, std::vector<GeometryBase*>& nodes,
                 std::vector<Node*>& bonds) {
  nodes.push_back(node);
  // The list is replaced, not appended to.
  std::vector<Node*> dNodes;
  dimSys->GetDNodesOfGNode(node, &dNodes);
  bonds.insert(bonds.end(), dNodes.begin(), dNodes.end());
}

}  // namespace

void Solver::RemoveGeometries(
    const std::vector<RefDefPair>& removed,
    const std::vector<std::pair<RefDefPair, GeometrySubtype>>& removedConstructions,
    const std::map<RefDefPair, Geometry*, RefDefPairLessThan>* replacements) {
  // In order of discovery.
  std::vector<GeometryBase*> nodes;
  std::vector<Node*> bonds;
  for (const RefDefPair& pair : removed) {
    std::vector<Bond*> profileBonds;
    RemoveProfileEntity(pair.first, profileBonds);
    bonds.insert(bonds.end(), profileBonds.begin(), profileBonds.end());
    auto found = m_refDefPairToGeometry.find(pair);
    // A pair whose node never reached the dimension system keeps its entry.
    if (found == m_refDefPairToGeometry.end() || found->second == nullptr ||
        !found->second->DoesQSMNodeExist())
      continue;
    CollectNode(m_dimSys, found->second, nodes, bonds);
    m_refDefPairToGeometry.erase(found);
  }
  for (const auto& [pair, subtype] : removedConstructions) {
    auto found = m_subtypeGeometry.find({pair, static_cast<int32_t>(subtype)});
    if (found == m_subtypeGeometry.end()) continue;
    for (GeometryBase* node : found->second)
      if (node != nullptr && node->DoesQSMNodeExist()) CollectNode(m_dimSys, node, nodes, bonds);
    m_subtypeGeometry.erase(found);
  }
  if (replacements != nullptr) {
    for (const auto& [pair, replacement] : *replacements) {
      Geometry*& entry = m_refDefPairToGeometry[pair];
      Assertions::Check(entry != nullptr, "a replaced pair without a geometry node");
      if (entry != nullptr) nodes.push_back(entry);
      entry = replacement;
    }
  }
  // Bonds first, so none is left on an erased node; each node and bond once.
  std::set<Node*, NodePtrLessThan> erased;
  for (Node* bond : bonds)
    if (bond != nullptr && erased.insert(bond).second) bond->RemoveFromQSM();
  for (GeometryBase* node : nodes) {
    if (!erased.insert(node).second) continue;
    if (Set* set = node->GetSet()) set->RemoveGeometry(node);
    node->RemoveFromQSM();
  }
}

void Solver::DeleteConstructions() {
  delete m_replacementLookup;
  m_replacementLookup = nullptr;
  for (GeometrySubtypeConstruction* construction : m_geometrySubtypeConstructions)
    delete construction;
  m_geometrySubtypeConstructions.clear();
  for (auto& entry : m_solverHeightLockedBcurves) delete entry.second;
  m_solverHeightLockedBcurves.clear();
  for (auto& entry : m_scaledEntities) delete entry.second;
  m_scaledEntities.clear();
  for (OffsetConstruction* construction : m_ownedOffsetConstructions) delete construction;
  m_ownedOffsetConstructions.clear();
  m_offsetConstructions.clear();
}

void Solver::DeleteSolverRelations() {
  for (auto& entry : m_solverRelations) delete entry.second;
  m_solverRelations.clear();
}

}  // namespace ZEMUNIT015
