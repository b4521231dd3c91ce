/*
 * Ties four groups of nodes around one joint together and tells a graph walk how many steps apart
 * they lie. The constructor copies the lists and registers the connector with the nodes in them,
 * while UpdateConnector later swaps the contents. GetConnectedNodes finds the group of the start
 * node, picks one step increment per group and passes the groups that take part to
 * AddConnectedGroupNodes.
 */
#include "configure/behaviour/BehaviourGraphConnector.h"

#include <algorithm>

#include "configure/behaviour/BehaviourNode.h"

namespace ZEMUNIT015 {

namespace {

bool Holds(const std::vector<BehaviourNode*>& nodes, BehaviourNode* node) {
  return std::find(nodes.begin(), nodes.end(), node) != nodes.end();
}

}  // namespace

BehaviourGraphConnector::BehaviourGraphConnector(BehaviourGraph* graph, int connectorTag,
                                                 const std::vector<BehaviourNode*>& plateFaces,
                                                 const std::vector<BehaviourNode*>& csysGeoms,
                                                 const std::vector<BehaviourNode*>& bendGeoms,
                                                 const std::vector<BehaviourNode*>& healPlanes,
                                                 bool bendRadiusLinkedToAxisOffset,
                                                 CoordinateSystem* system)
    : BehaviourGraphObject(graph),
      m_connectorTag(connectorTag),
      m_system(system),
      m_plateFaces(plateFaces),
      m_csysGeoms(csysGeoms),
      m_bendGeoms(bendGeoms),
      m_healPlanes(healPlanes),
      m_bendRadiusLinkedToAxisOffset(bendRadiusLinkedToAxisOffset) {
  // Every pointer in the lists must be valid, because it is dereferenced here. A node that stands
  // in two lists gets the call twice.
  for (const auto* list : {&m_plateFaces, &m_csysGeoms, &m_bendGeoms, &m_healPlanes})
    for (BehaviourNode* node : *list) node->AddOwningObject(this);
}

// Sums list sizes, so a node in two lists counts twice.
uint64_t BehaviourGraphConnector::CountAllConnectedNodes() const {
  return m_plateFaces.size() + m_csysGeoms.size() + m_bendGeoms.size() + m_healPlanes.size();
}

void BehaviourGraphConnector::UpdateConnector(const std::vector<BehaviourNode*>& plateFaces,
                                              const std::vector<BehaviourNode*>& csysGeoms,
                                              const std::vector<BehaviourNode*>& bendGeoms,
                                              const std::vector<BehaviourNode*>& healPlanes,
                                              bool bendRadiusLinkedToAxisOffset,
                                              CoordinateSystem* system) {
  m_plateFaces = plateFaces;
  m_csysGeoms = csysGeoms;
  m_bendGeoms = bendGeoms;
  m_healPlanes = healPlanes;
  m_bendRadiusLinkedToAxisOffset = bendRadiusLinkedToAxisOffset;
  m_system = system;
}

int BehaviourGraphConnector::GetConnectedNodes(BehaviourNode* from,
                                               std::vector<ConnectionPair>& out) {
  out.clear();
  // Increments of the lists C, A, B, H in that order; -1 leaves a list out.
  const bool linked = m_bendRadiusLinkedToAxisOffset;
  // An increment of 2 between plate faces and heal planes stands for a way through a middle node,
  // so one must exist: a bend geometry, or a coordinate-system geometry while the flag links it.
  // With neither, a plate face reaches no heal plane.
  const bool extended = !m_bendGeoms.empty() || (!m_csysGeoms.empty() && linked);
  int increments[4];
  // The first matching list decides, so a node in several lists is treated as a coordinate-system
  // geometry before a plate face, and so on down.
  if (Holds(m_csysGeoms, from)) {
    increments[0] = 0, increments[1] = 1, increments[2] = linked ? 1 : -1,
    increments[3] = linked ? 1 : -1;
  } else if (Holds(m_plateFaces, from)) {
    // With one bend geometry, a heal plane is 2 away: 1 to the bend and 1 onward.
    increments[0] = 1, increments[1] = 2, increments[2] = 1, increments[3] = extended ? 2 : -1;
  } else if (Holds(m_bendGeoms, from)) {
    increments[0] = linked ? 1 : -1, increments[1] = 1, increments[2] = 1, increments[3] = 1;
  } else if (Holds(m_healPlanes, from)) {
    increments[0] = linked ? 1 : -1, increments[1] = extended ? 2 : -1, increments[2] = 1,
    increments[3] = extended ? 2 : -1;
  } else {
    return 0;
  }
  const std::vector<BehaviourNode*>* lists[4] = {&m_csysGeoms, &m_plateFaces, &m_bendGeoms,
                                                 &m_healPlanes};
  // Zero is a real increment, meaning no extra step, so only negative values leave a list out.
  for (int i = 0; i < 4; ++i)
    if (increments[i] >= 0) AddConnectedGroupNodes(from, *lists[i], increments[i], out);
  return static_cast<int>(out.size());
}

}  // namespace ZEMUNIT015
