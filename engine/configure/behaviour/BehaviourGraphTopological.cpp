/*
 * Links an entity's node with its neighbours for the breadth-first search: from the entity the
 * search reaches every neighbour, from a neighbour only the entity. The constructor registers the
 * object with those nodes, so that it can be found from each of them. The depth follows the
 * general rule of the base class, except for a vertex, which takes the depth of its own node.
 */
#include "configure/behaviour/BehaviourGraphTopological.h"

#include "configure/behaviour/BehaviourGraph.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

BehaviourGraphTopological::BehaviourGraphTopological(BehaviourGraph* graph, BehaviourNode* entity,
                                                     const std::vector<BehaviourNode*>& neighbours,
                                                     const BehaviourNodeSet& attached)
    : BehaviourGraphObject(graph), m_entity(entity), m_neighbours(neighbours), m_attached(attached) {
  // AddOwningObject does not look for duplicates, so a neighbour listed twice holds this object
  // twice.
  for (BehaviourNode* node : m_neighbours) node->AddOwningObject(this);
  m_entity->AddOwningObject(this);
}

bool BehaviourGraphTopological::IsEntityVertex() const {
  const int32_t tag = m_entity->GetOwningRefDefPair().first;
  Interaction* session = m_graph != nullptr ? m_graph->GetInteraction() : nullptr;
  // Without a graph or a session, a temporary LXUtils answers instead.
  if (session != nullptr) return session->GetLXUtils().EntityIsVertex(tag);
  return LXUtils().EntityIsVertex(tag);
}

int BehaviourGraphTopological::GetMinDepthFromSeed() const {
  if (!IsEntityVertex()) return BehaviourGraphObject::GetMinDepthFromSeed();
  // A vertex's object is as deep as the vertex, whatever its neighbours.
  if (m_minDepthFromSeed != -1) return m_minDepthFromSeed;
  // Until the entity has been processed the answer is -1 and is not kept, so a later call looks
  // again.
  if (GetProcessedNodes().count(m_entity) == 0) return -1;
  const int depth = m_entity->GetMinDepthFromSeed();
  // A node's -2 (never reset) and -1 (not reached) both become -1.
  m_minDepthFromSeed = depth < 0 ? -1 : depth;
  return m_minDepthFromSeed;
}

int BehaviourGraphTopological::GetConnectedNodes(BehaviourNode* from,
                                                 std::vector<ConnectionPair>& out) {
  out.clear();
  if (from == m_entity) {
    // With neighbours A and B and only A attached, the entity gives (A, 0) and (B, 1), while
    // starting from B gives just (entity, 1).
    for (BehaviourNode* node : m_neighbours)
      out.emplace_back(node, m_attached.count(node) != 0 ? 0 : 1);
  } else {
    for (BehaviourNode* node : m_neighbours) {
      if (node != from) continue;
      out.emplace_back(m_entity, m_attached.count(node) != 0 ? 0 : 1);
      // One pair is enough even if the neighbour is listed twice; a node that is not listed gives
      // none.
      break;
    }
  }
  return static_cast<int>(out.size());
}

}  // namespace ZEMUNIT015
