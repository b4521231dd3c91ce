/*
 * Keeps the graph's nodes and objects and answers lookups and solver queries over them. Whatever
 * the create methods make goes through AddObject into m_allObjects, the one list that owns;
 * m_nodes, m_registry and m_slotdogs only point at objects for lookup by pair or tag. Queries
 * about the session, solver and rules pass through m_manager and fall back to a fixed answer when
 * there is none. The depths reported here are read from the nodes, so they are as fresh as the
 * last search.
 */
#include "configure/behaviour/BehaviourGraph.h"

#include <zem/InterfaceManager.h>

#include "configure/base/ConfigureRule.h"
#include "configure/base/ConfigureRuleArray.h"
#include "configure/base/ConfigureRuleCluster.h"
#include "configure/behaviour/BehaviourGraphInstance.h"
#include "configure/behaviour/BehaviourGraphRelation.h"
#include "configure/behaviour/BehaviourGraphSectionCluster.h"
#include "configure/behaviour/BehaviourGraphTopological.h"
#include "configure/manager2/ConfigureManager2.h"
#include "model/objects/Instance.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "session/InteractionTestData.h"
#include "solver/core/Solver.h"

namespace ZEMUNIT015 {

BehaviourGraph::BehaviourGraph() = default;

BehaviourGraph::BehaviourGraph(ConfigureManager2* manager) : m_manager(manager) {}

BehaviourGraph::~BehaviourGraph() {
  // Nodes stand in this list too, since FindOrCreateBehaviourNode appends them, so the lookup maps
  // must not be deleted through as well.
  for (BehaviourGraphObject* object : m_allObjects) delete object;
  // The not-to-be-attempted list holds defined clusters: they go once, here.
  for (ConfigureRuleCluster* cluster : m_definedRuleClusters) delete cluster;
}

// ---- Nodes and objects ----

BehaviourNode* BehaviourGraph::FindBehaviourNode(const RefDefPair& pair) const {
  auto found = m_nodes.find(pair);
  return found != m_nodes.end() ? found->second : nullptr;
}

// The first request for (7, inst) makes three entries in all objects: the node, the node of (7,
// null) if it is new, and the instance object that ties the two. The recursion goes one level
// deep, because the definition pair has no instance.
BehaviourNode* BehaviourGraph::FindOrCreateBehaviourNode(const RefDefPair& pair) {
  if (BehaviourNode* node = FindBehaviourNode(pair)) return node;
  BehaviourNode* node = BehaviourNode::Create(this, pair);
  AddObject(node);
  m_nodes.emplace(pair, node);
  if (pair.second != nullptr) {
    BehaviourNode* definition = FindOrCreateBehaviourNode(RefDefPair(pair.first, nullptr));
    CreateBehaviourGraphInstance(definition, node);
  }
  return node;
}

void BehaviourGraph::GetAllNodes(std::vector<BehaviourNode*>& out) const {
  out.reserve(out.size() + m_nodes.size());
  for (const auto& entry : m_nodes) out.push_back(entry.second);
}

void BehaviourGraph::GetAllObjects(std::vector<BehaviourGraphObject*>& out) const {
  out.insert(out.end(), m_allObjects.begin(), m_allObjects.end());
}

void BehaviourGraph::GetAllObjectsOfType(std::vector<BehaviourGraphObject*>& out,
                                         BehaviourGraphObject::BehaviourGraphObjectType type) const {
  for (BehaviourGraphObject* object : m_allObjects)
    if (object->GetObjectType() == type) out.push_back(object);
}

// One key space serves objects of different types, so a key held by an object of another type
// gives null, just like a key that is not filed.
BehaviourGraphObject* BehaviourGraph::FindObject(
    int key, BehaviourGraphObject::BehaviourGraphObjectType type) const {
  auto found = m_registry.find(key);
  if (found == m_registry.end() || found->second->GetObjectType() != type) return nullptr;
  return found->second;
}

BehaviourGraphObject* BehaviourGraph::FindSlotdogObject(int slotdog) const {
  auto found = m_slotdogs.find(slotdog);
  if (found == m_slotdogs.end() ||
      found->second->GetObjectType() != BehaviourGraphObject::BehaviourGraphObjectTypeSlotdog)
    return nullptr;
  return found->second;
}

// The first object filed under a key stays there, as emplace does not overwrite. A later one is
// refused here but still belongs to the graph if it went through AddObject.
bool BehaviourGraph::RegisterObject(int key, BehaviourGraphObject* object) {
  return m_registry.emplace(key, object).second;
}

bool BehaviourGraph::RegisterSlotdogObject(int slotdog, BehaviourGraphObject* object) {
  return m_slotdogs.emplace(slotdog, object).second;
}

BehaviourGraphInstance* BehaviourGraph::CreateBehaviourGraphInstance(BehaviourNode* definition,
                                                                     BehaviourNode* instanced) {
  auto* object = new BehaviourGraphInstance(this, definition, instanced);
  AddObject(object);
  return object;
}

BehaviourGraphRelation* BehaviourGraph::CreateBehaviourGraphRelation(
    const std::vector<BehaviourNode*>& nodes, Relation* relation) {
  auto* object = new BehaviourGraphRelation(this, nodes, relation);
  AddObject(object);
  // The answer is ignored on purpose of lookup only: a second object for the same relation still
  // works in the graph, but FindObject keeps giving the first.
  if (relation != nullptr) RegisterObject(relation->GetTag(), object);
  return object;
}

BehaviourGraphTopological* BehaviourGraph::CreateBehaviourGraphTopological(
    BehaviourNode* entity, const std::vector<BehaviourNode*>& neighbours,
    const BehaviourNodeSet& attached) {
  auto* object = new BehaviourGraphTopological(this, entity, neighbours, attached);
  AddObject(object);
  // An entity with no neighbour or a single one still gets its object, but FindObject will not
  // find it by the entity's tag.
  if (neighbours.size() >= 2) RegisterObject(entity->GetOwningRefDefPair().first, object);
  return object;
}

BehaviourGraphSectionCluster* BehaviourGraph::CreateBehaviourGraphSectionCluster(
    BehaviourNode* entity, const std::vector<BehaviourNode*>& sources, BehaviourNode* plane) {
  auto* object = new BehaviourGraphSectionCluster(this, entity, sources, plane);
  AddObject(object);
  return object;
}

// ---- Queries through the manager and its solver ----

Interaction* BehaviourGraph::GetInteraction() const {
  return m_manager != nullptr ? m_manager->GetInteraction() : nullptr;
}

Solver* BehaviourGraph::GetSolver() const {
  return m_manager != nullptr ? m_manager->GetSolver() : nullptr;
}

ZEM::Version BehaviourGraph::GetVersion() const {
  Interaction* session = GetInteraction();
  return session != nullptr ? session->GetVersion() : ZEM::InterfaceManager::GetCurrentVersion();
}

int BehaviourGraph::GetRulePosition(const ConfigureRule& rule) const {
  int position = -1;
  // The position is written through the reference argument, so the -1 set above is what remains
  // when there is no manager.
  if (m_manager != nullptr) m_manager->GetRules().GetRulePosition(rule, position);
  return position;
}

DimSysRuleStatus BehaviourGraph::GetRuleImposedStatus(int position) const {
  ConfigureRule* rule = nullptr;
  if (!FindRuleInArrayFromCreationOrderID(position, rule)) return DimSysRuleStatusUnknown;
  return GetRuleImposedStatus(*rule);
}

// The rule handed out points into the manager's own vector, so it stays valid only until that
// vector reallocates. With three rules the positions 0 to 2 succeed, while -1 and 3 return false
// and leave the caller's pointer as it was.
bool BehaviourGraph::FindRuleInArrayFromCreationOrderID(int position, ConfigureRule*& rule) const {
  if (m_manager == nullptr || position < 0) return false;
  std::vector<ConfigureRule>& rules = m_manager->GetRules().GetRuleVector();
  if (static_cast<size_t>(position) >= rules.size()) return false;
  rule = &rules[static_cast<size_t>(position)];
  return true;
}

// Without a solver the flag is not touched, so read it only when the return value is true. The tag
// overload and IsConfigured follow the same rule.
bool BehaviourGraph::IsAbleToMove(const RefDefPair& pair, bool& able) const {
  Solver* solver = GetSolver();
  return solver != nullptr && solver->IsAbleToMove(pair, able, nullptr);
}

bool BehaviourGraph::IsAbleToMove(int tag, bool& able) const {
  Solver* solver = GetSolver();
  return solver != nullptr && solver->IsAbleToMove(tag, able, nullptr);
}

bool BehaviourGraph::IsConfigured(const RefDefPair& pair, bool& configured) const {
  Solver* solver = GetSolver();
  return solver != nullptr && solver->IsConfigured(pair, configured);
}

bool BehaviourGraph::IsRigidGroupAbleToMove(const RefDefPair& pair, bool& able) const {
  Solver* solver = GetSolver();
  if (solver == nullptr) return false;
  bool inGroup = false;
  bool groupAble = false;
  const bool answered = solver->IsRigidGroupAbleToMove(pair, inGroup, groupAble, nullptr);
  // The return value and the flag are independent: the solver may answer for a pair outside a
  // rigid group, and then true is returned with the flag unwritten. Callers need to set it
  // beforehand.
  if (inGroup) able = groupAble;
  return answered;
}

bool BehaviourGraph::IsModellingZEMPart(const ZEMPart& part) const {
  return m_manager != nullptr && m_manager->IsModellingZEMPart(part);
}

int BehaviourGraph::GetLayerFacePlateStatus(int face, int& plate) const {
  Solver* solver = GetSolver();
  if (solver == nullptr) return 0;
  return solver->IsPlateLayerFaceChangingRadius(face, plate) ? 1 : 0;
}

// Replaces the contents of the list, unlike GetAllNodes, which appends. A node for (42, null) at
// depth 3 gives the triple (42, 0, 3).
bool BehaviourGraph::GetEntitiesDepth(std::vector<IntTriple_s>& out) const {
  out.clear();
  out.reserve(m_nodes.size());
  for (const auto& entry : m_nodes) {
    IntTriple_s triple;
    triple.first = entry.first.first;
    triple.second = entry.first.second != nullptr ? entry.first.second->GetTag() : 0;
    triple.third = entry.second->GetMinDepthFromSeed();
    out.push_back(triple);
  }
  return true;
}

}  // namespace ZEMUNIT015
