// What configure and the solver operations hand to the solver before a solve: faces added by
// the operations, evaluated relations, bend radii and plates that change, the nodes whose
// statuses the between-status check inspects, and the equal-distance pair of an evaluation.
#include <zem/InterfaceManager.h>

#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/ObjectOrderings.h"
#include "model/objects/WrapCut.h"
#include "model/structure/ContourFlange.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "solver/constructions/Connector.h"
#include "solver/constructions/RigidGroup.h"
#include "solver/constructions/SolverScaledEntity.h"
#include "solver/core/ReplacementLookup.h"
#include "solver/core/Solver.h"
#include "solver/core/SolverEquivalenceClass.h"
#include "solver/core/SolverRelation.h"
#include "solver/dimsys/Bond.h"
#include "solver/dimsys/Set.h"
#include "solver/operations/SolverOperation.h"
#include "solver/dimsys/DimSys.h"
#include "solver/dimsys/EqualDistanceNode.h"
#include "solver/dimsys/EqualDistanceValue.h"
#include "solver/operations/OperationsManager.h"

namespace ZEMUNIT015 {

namespace {

// d and r statuses of a dimension left between set members or between fixed geometry.
bool IsBetweenStatus(int32_t status) { return status == 7 || status == 8; }

}  // namespace

// The answer replaces whatever the vector held. The edges are the keys of the registry, so an edge
// whose entry holds a null curve is listed too.
void Solver::GetHeightLockedBcurveEdges(std::vector<int32_t>& edges) const {
  edges.clear();
  for (const auto& entry : m_solverHeightLockedBcurves) edges.push_back(entry.first);
}

// The assignment replaces the columns recorded earlier for the same flange instead of adding to
// them, and an empty set still leaves an entry for the flange.
void Solver::SetContourFlangeColumnsToFix(ContourFlange* flange, const std::set<int32_t>& columns) {
  m_contourFlangeColumnsToFix[flange] = columns;
}

// Faces come from two sources: the references of relations the operations added, and the
// references of equivalence classes among the evaluated objects. Both go into one set that is not
// cleared here, so repeated calls accumulate and a face reached twice is held once. References to
// edges, vertices or anything else fail the face test and are passed over.
void Solver::SetOperationAddedFaces(OperationsManager* operations) {
  if (operations == nullptr) return;
  LXUtils local;
  // The session's utilities are preferred; the local instance stands in so that the face test
  // still works when the solver has no interaction.
  LXUtils& lx = m_interaction != nullptr ? m_interaction->GetLXUtils() : local;
  for (Relation* relation : operations->GetRelationsAdded()) {
    if (relation == nullptr) continue;
    for (Reference* reference : relation->GetReferences())
      if (reference != nullptr && lx.EntityIsFace(reference->GetEntityTag()))
        m_operationAddedFaces.insert(reference->GetEntityTag());
  }
  std::vector<RefDefPair> references;
  for (Object* object : operations->GetEvaluatedObjects()) {
    auto* equivalenceClass = dynamic_cast<EquivalenceClass*>(object);
    if (equivalenceClass == nullptr) continue;
    // One buffer serves all the classes. Clearing it here keeps the pairs of the previous class
    // out of this one.
    references.clear();
    equivalenceClass->GetAllReferences(references, true);
    for (const RefDefPair& pair : references)
      if (lx.EntityIsFace(pair.first)) m_operationAddedFaces.insert(pair.first);
  }
}

// True means that the axis was really handed to the drag set. Each link from the cut to its
// connector, the connector's axis, the running operation, its rigid group and that group's drag
// set may be missing, and the first one missing ends the call with false and nothing changed.
bool Solver::MoveWrapCutConnectorAxisToDragSet(WrapCut* wrapCut) {
  if (wrapCut == nullptr) return false;
  std::vector<int32_t> connectors;
  wrapCut->GetConnectors(connectors);
  if (connectors.empty()) return false;
  // The first connector of the cut decides alone; when it is not registered or has no axis, the
  // others are not tried.
  auto found = m_connectors.find(connectors.front());
  if (found == m_connectors.end() || found->second == nullptr) return false;
  GeometryBase* axis = found->second->GetAxis();
  if (axis == nullptr || m_interaction == nullptr) return false;
  SolverOperation* operation = m_interaction->GetOperation();
  RigidGroup* group = operation != nullptr ? operation->GetRigidGroup() : nullptr;
  Set* dragSet = group != nullptr ? group->GetDragSet() : nullptr;
  if (dragSet == nullptr) return false;
  dragSet->AddGeometry(axis);
  return true;
}

// Runs on the bonds that the Set...ForBetweenStatusCheck methods registered, so those must be
// called before it. The geometry nodes at the ends of registered bonds with status 7 or 8 are
// added to m_endsOfBetweenFixedDNodesToCheck, which is not cleared here.
void Solver::CollectEndsOfBetweenFixedDNodes() {
  // Only with between-status checking and bonds to check.
  if (m_interaction == nullptr || !m_interaction->GetBetweenStatusChecking()) return;
  if (m_bondsForBetweenStatusCheck.empty() && m_ecBondsForBetweenStatusCheck.empty()) return;
  // Bonds of equivalence classes are kept in a set of their own, so a node counts when either set
  // holds it.
  auto checked = [this](Node* node) {
    return m_bondsForBetweenStatusCheck.count(node) != 0 ||
           m_ecBondsForBetweenStatusCheck.count(node) != 0;
  };
  // Dimension nodes in a between status.
  CacheDNodeStatuses();
  std::vector<Node*> ends;
  // Node and status belong together by index. Stopping at the shorter list keeps a node without a
  // cached status from being read.
  for (size_t i = 0; i < m_cachedDNodes.size() && i < m_cachedDNodeStatuses.size(); ++i) {
    Node* node = m_cachedDNodes[i];
    // A registered bond with status 7 goes on to have its ends collected, while one with any
    // status other than 7 or 8 is skipped, as is a node with status 8 that nobody registered.
    if (!IsBetweenStatus(m_cachedDNodeStatuses[i]) || !checked(node)) continue;
    auto* bond = dynamic_cast<Bond*>(node);
    if (bond == nullptr) continue;
    ends.clear();
    m_dimSys->GetGNodesOfDNode(bond, &ends);
    for (Node* end : ends)
      if (end != nullptr) m_endsOfBetweenFixedDNodesToCheck.insert(end);
  }
  // Rule nodes in a between status.
  CacheRNodeStatuses();
  for (size_t i = 0; i < m_cachedRNodes.size() && i < m_cachedRNodeStatuses.size(); ++i) {
    Node* node = m_cachedRNodes[i];
    if (!IsBetweenStatus(m_cachedRNodeStatuses[i]) || !checked(node)) continue;
    auto* bond = dynamic_cast<Bond*>(node);
    if (bond == nullptr) continue;
    // A rule node is asked for a single geometry node, where a dimension node gives a list, hence
    // the separate loop.
    Node* end = nullptr;
    m_dimSys->GetGNodeOfRNode(bond, &end);
    if (end != nullptr) m_endsOfBetweenFixedDNodesToCheck.insert(end);
  }
}

void Solver::SetBendRadiiOfOperation(
    const std::map<RefDefPair, double, RefDefPairLessThan>& radii) {
  m_bendRadiiOfOperation.insert(radii.begin(), radii.end());
}

// A relation can be evaluated without a value, so the fact and the value are stored separately. A
// null value records just the fact, and further values for the same relation are appended behind
// the earlier ones.
void Solver::SetRelationEvaluated(Relation* relation, const double* value) {
  m_evaluatedRelations.insert(relation);
  if (value != nullptr) m_evaluatedRelationValues.emplace_back(relation, *value);
}

// The return value tells whether the relation was evaluated, hasValue whether a number came with
// it. Without hasValue the call ends before the values are looked at, so value is not written even
// when it is given. When no number is recorded, value keeps what the caller put there.
bool Solver::RelationIsEvaluated(Relation* relation, bool* hasValue, double* value) const {
  if (m_evaluatedRelations.count(relation) == 0) return false;
  if (hasValue == nullptr) return true;
  *hasValue = false;
  // Reading from the back makes the latest value win: after 5.0 and then 7.0 were recorded for one
  // relation, the answer is 7.0.
  for (auto entry = m_evaluatedRelationValues.rbegin(); entry != m_evaluatedRelationValues.rend();
       ++entry) {
    if (entry->first != relation) continue;
    *hasValue = true;
    if (value != nullptr) *value = entry->second;
    break;
  }
  return true;
}

// Nodes that have no counterpart in the dimension system are left out, since a status is looked up
// there later.
void Solver::SetNodeForBetweenStatusCheck(Node* node) {
  if (node != nullptr && node->DoesQSMNodeExist()) m_bondsForBetweenStatusCheck.insert(node);
}

// A relation the solver did not take in is silently ignored. Null bonds need no test here because
// SetNodeForBetweenStatusCheck drops them.
void Solver::SetRelationNodesForBetweenStatusCheck(Relation* relation) {
  SolverRelation* solverRelation = GetSolverRelation(relation);
  if (solverRelation == nullptr) return;
  for (Bond* bond : solverRelation->GetBonds()) SetNodeForBetweenStatusCheck(bond);
}

// Works like the relation variant but fills the separate set for equivalence classes;
// CollectEndsOfBetweenFixedDNodes consults both.
void Solver::SetECNodesForBetweenStatusCheck(EquivalenceClass* equivalenceClass) {
  SolverEquivalenceClass* solverClass = FindSolverEquivalenceClass(equivalenceClass);
  if (solverClass == nullptr) return;
  std::vector<Bond*> bonds;
  solverClass->ListBonds(bonds);
  for (Bond* bond : bonds)
    if (bond != nullptr && bond->DoesQSMNodeExist()) m_ecBondsForBetweenStatusCheck.insert(bond);
}

void Solver::SetScaledEntityNodesForBetweenStatusCheck() {
  // Only edges and vertices get scaled-entity constructions; faces scale without one.
  for (const auto& entry : m_scaledEntities) {
    if (entry.second == nullptr) continue;
    for (Bond* bond : entry.second->GetBonds())
      if (bond != nullptr && bond->DoesQSMNodeExist()) m_bondsForBetweenStatusCheck.insert(bond);
  }
}

// Both pointers are read before they are written: the caller must pass them as null to get a pair,
// and if either is already set the call does nothing. This lets several callers share one pair per
// evaluation.
void Solver::SetupEqualDistanceNode(Object*, EqualDistanceNode*& node, EqualDistanceValue*& value) {
  if (node != nullptr || value != nullptr) return;
  node = EqualDistanceNode::Create(m_dimSys, 0.0);
  // The node is made and added first because the value is created on top of it.
  node->AddToQSM();
  value = EqualDistanceValue::Create(m_dimSys, node);
  value->AddToQSM();
}

// Zero stands for no replacement, whether there is no lookup at all or the entity is not being
// replaced.
int32_t Solver::GetReplacementEntity(int32_t entity) {
  if (m_replacementLookup == nullptr) return 0;
  int32_t replacement = 0;
  if (!m_replacementLookup->IsBeingReplaced(entity, &replacement, nullptr)) return 0;
  return replacement;
}

ZEM::Version Solver::GetInteractionVersionOrCurrent() const {
  return m_interaction != nullptr ? m_interaction->GetVersion()
                                  : ZEM::InterfaceManager::GetCurrentVersion();
}

// Null tells the caller that the relation has no solver counterpart; the callers here treat that
// as nothing to do, not as an error.
SolverRelation* Solver::GetSolverRelation(Relation* relation) const {
  auto found = m_solverRelations.find(relation);
  return found != m_solverRelations.end() ? found->second : nullptr;
}

}  // namespace ZEMUNIT015
