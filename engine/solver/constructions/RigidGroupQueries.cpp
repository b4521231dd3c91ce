// What a rigid group answers once made: its sets, their members, mobility and solve status.
#include "model/objects/Instance.h"
#include "model/objects/ObjectOrderings.h"
#include "solver/constructions/BodyStar.h"
#include "solver/constructions/RigidGroup.h"
#include "solver/constructions/StarElement.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/Bond.h"
#include "solver/dimsys/GLine.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/NodeOrderings.h"
#include "solver/dimsys/RTConstraint.h"
#include "solver/dimsys/Set.h"

namespace ZEMUNIT015 {

// Asks the solver for the supports of the references in record order and stops at the first
// refusal, so later references are then not asked. The node passed in plays no part: whichever
// node of the group prompts the call, the whole group is answered for. A group without references
// answers true.
bool RigidGroup::AddSupports(GNode*) {
  bool answer = true;
  for (const RefDefBehaviourPair& record : m_references)
    if (!(answer = m_solver->AddSupports(record.first))) break;
  // Holds the outcome of the latest call, not the fact that one was made: a refused call sets the
  // flag back to false even after an earlier success.
  m_hasCalledAddSupports = answer;
  return answer;
}

// The group keeps a member geometry rather than the set itself and asks that member for its set on
// each call, so the answer follows the representative if its set changes.
Set* RigidGroup::GetGlobalSet() const {
  return m_globalRepresentative != nullptr ? m_globalRepresentative->GetSet() : nullptr;
}

Set* RigidGroup::GetDragSet() const {
  if (Set* global = GetGlobalSet()) return global;
  // A group without sets (only the test factory makes one) drags nothing.
  if (m_bodyLevelRepresentatives.empty()) return nullptr;
  // Without a global set, the first instance in the map's order stands for the group. A null
  // representative there gives null; later instances are not tried.
  GeometryBase* representative = m_bodyLevelRepresentatives.begin()->second;
  return representative != nullptr ? representative->GetSet() : nullptr;
}

Set* RigidGroup::GetBodyLevelSet(Instance* instance) const {
  auto found = m_bodyLevelRepresentatives.find(instance);
  if (found == m_bodyLevelRepresentatives.end() || found->second == nullptr) return nullptr;
  return found->second->GetSet();
}

Set* RigidGroup::GetBodyLevelSetForEnt(int32_t tag) const {
  // The first record with this tag decides. If its instance has no body-level set the answer is
  // null, even when a later record has the same tag under another instance.
  for (const RefDefBehaviourPair& record : m_references)
    if (record.first.first == tag) return GetBodyLevelSet(record.first.second);
  return nullptr;
}

const std::set<RefDefPair, RefDefPairLessThan>& RigidGroup::GetRefDefPairs() {
  // Built on the first call and reused afterwards, so code that changes m_references later must
  // also reset the cache. Records that differ just in behaviour fall together here, as the set is
  // keyed by the pair alone.
  if (m_refDefPairCache == nullptr) {
    m_refDefPairCache = std::make_unique<std::set<RefDefPair, RefDefPairLessThan>>();
    for (const RefDefBehaviourPair& record : m_references) m_refDefPairCache->insert(record.first);
  }
  return *m_refDefPairCache;
}

// Appends without clearing and keeps duplicates, unlike GetRefDefPairs. The result counts the
// references of this group, not the vector: with 2 pairs already in it and 3 references, it
// returns 3 and leaves 5 pairs.
int RigidGroup::GetRefDefPairArray(std::vector<RefDefPair>& pairs) const {
  for (const RefDefBehaviourPair& record : m_references) pairs.push_back(record.first);
  return static_cast<int>(m_references.size());
}

// The global set, if there is one, comes first, followed by the body-level sets in instance order.
// Null sets are left out, so callers may dereference what they get.
void RigidGroup::GetSets(std::list<Set*>& sets) const {
  sets.clear();
  if (Set* global = GetGlobalSet()) sets.push_back(global);
  for (const auto& entry : m_bodyLevelRepresentatives)
    if (entry.second != nullptr && entry.second->GetSet() != nullptr)
      sets.push_back(entry.second->GetSet());
}

// A geometry that belongs to several of the sets appears once, since the result is ordered and
// made unique by NodePtrLessThan.
void RigidGroup::GetSetMembers(std::set<GeometryBase*, NodePtrLessThan>& members) const {
  members.clear();
  std::list<Set*> sets;
  GetSets(sets);
  for (Set* set : sets) members.insert(set->GetGeometry().begin(), set->GetGeometry().end());
}

bool RigidGroup::IsAbleToMove(bool& able, bool* second) const {
  able = false;
  if (second != nullptr) *second = false;
  std::list<Set*> sets;
  GetSets(sets);
  // A set that fails to answer turns the result false but does not end the loop, so a later set
  // can still raise able.
  bool answer = true;
  for (Set* set : sets) {
    bool setAble = false;
    bool setSecond = false;
    if (!set->IsAbleToMove(setAble, second != nullptr ? &setSecond : nullptr)) answer = false;
    if (setAble) able = true;
    if (second != nullptr && setSecond) *second = true;
    // Stops once nothing more can change in the outputs: after the first movable set when second
    // is null, otherwise when both flags are true. Sets after that point are not asked, so their
    // failures don't reach the result.
    if (able && (second == nullptr || *second)) break;
  }
  return answer;
}

bool RigidGroup::IsConfigured(bool& configured) const {
  std::list<Set*> sets;
  GetSets(sets);
  for (Set* set : sets)
    if (set->IsConfigured()) {
      configured = true;
      break;
    }
  return true;
}

// Picks out the RT constraints between part geometry and the global set. It first collects the
// group's nodes by part, then walks the star element of each instance and keeps the bonds that
// join such a node to a global member. Found bonds are appended; the list is not cleared.
void RigidGroup::GetRTConsToCheckForSolveStatusComputation(Interaction* interaction,
                                                           std::list<Bond*>& bonds) const {
  Set* global = GetGlobalSet();
  if (global == nullptr) return;
  // The world-space nodes of the references, by part.
  std::map<ZEMPart, std::set<GeometryBase*>> nodes;
  for (const RefDefBehaviourPair& record : m_references) {
    const RefDefPair& pair = record.first;
    // A reference without an instance is a free entity, whose part has to be looked up from its
    // tag.
    const ZEMPart part = pair.second != nullptr
                             ? pair.second->GetZEMPart()
                             : ZEMPart::EntityGetZEMPart(interaction, pair.first);
    if (part.IsNull()) continue;
    if (Geometry* node = m_solver->FindGeometry(pair, false)) nodes[part].insert(node);
  }
  // The RT constraints that tie those nodes to the global set.
  const auto& globalMembers = global->GetGeometry();
  for (const auto& [instance, representative] : m_bodyLevelRepresentatives) {
    if (instance == nullptr || representative == nullptr || representative->GetSet() == nullptr)
      continue;
    const ZEMPart& part = instance->GetZEMPart();
    if (part.IsNull()) continue;
    // Indexing creates an empty entry when no reference gave a node for this part, so the
    // orientation lines can still be added and matched.
    std::set<GeometryBase*>& partNodes = nodes[part];
    auto lines = m_orientationLines.find(instance);
    if (lines != m_orientationLines.end()) {
      if (lines->second.first != nullptr) partNodes.insert(lines->second.first);
      if (lines->second.second != nullptr) partNodes.insert(lines->second.second);
    }
    BodyStar* star = m_solver->GetBodyStar(part);
    StarElement* element = star != nullptr ? star->GetStarElement(instance) : nullptr;
    if (element == nullptr) continue;
    for (Bond* bond : element->GetRTCons()) {
      if (bond->GetNumGeoms() != 2) continue;
      GeometryBase* first = bond->GetGeom(0);
      GeometryBase* second = bond->GetGeom(1);
      // Either geometry of the bond may be the global one, so both orders are tested. A bond that
      // joins two part nodes, or two global members, is passed over.
      if ((partNodes.count(first) != 0 && globalMembers.count(second) != 0) ||
          (partNodes.count(second) != 0 && globalMembers.count(first) != 0))
        bonds.push_back(bond);
    }
  }
}

bool RigidGroup::ComputeSolveStatus(Interaction* interaction, ZEM::SolveStatus& status) {
  // 1, 2.
  status = ZEM::SolveStatusNone;
  std::list<Set*> sets;
  GetSets(sets);
  // The sets themselves are the nodes judged; the bonds are added to them when there is a global
  // set.
  std::vector<GNode*> nodes(sets.begin(), sets.end());
  // The rigid-transform constraints of the global set.
  std::vector<Bond*> bonds;
  if (GetGlobalSet() != nullptr) {
    std::list<Bond*> constraints;
    GetRTConsToCheckForSolveStatusComputation(interaction, constraints);
    for (Bond* bond : constraints)
      if (bond->DoesQSMNodeExist()) bonds.push_back(bond);
  }
  // Only configured bonds and nodes count for the status.
  std::vector<Bond*> configuredBonds;
  std::vector<GNode*> configuredNodes;
  // A false answer here ends the computation, with the status left as the filter set it.
  if (!m_solver->FilterStatusNodes(bonds, nodes, configuredBonds, configuredNodes, status, true))
    return false;
  return m_solver->FinaliseSolveStatus(configuredBonds, configuredNodes, status, true);
}

}  // namespace ZEMUNIT015
