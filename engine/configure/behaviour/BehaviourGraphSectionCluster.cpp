#include "configure/behaviour/BehaviourGraphSectionCluster.h"

#include <algorithm>

#include "configure/behaviour/BehaviourNode.h"

namespace ZEMUNIT015 {

BehaviourGraphSectionCluster::BehaviourGraphSectionCluster(
    BehaviourGraph* graph, BehaviourNode* entity, const std::vector<BehaviourNode*>& sources,
    BehaviourNode* plane)
    : BehaviourGraphObject(graph), m_entity(entity), m_sources(sources), m_plane(plane) {
  m_entity->AddOwningObject(this);
  for (BehaviourNode* node : m_sources) node->AddOwningObject(this);
  m_plane->AddOwningObject(this);
}

int BehaviourGraphSectionCluster::GetConnectedNodes(BehaviourNode* from,
                                                    std::vector<ConnectionPair>& out) {
  out.clear();
  if (from == m_entity) {
    for (BehaviourNode* node : m_sources) out.emplace_back(node, 1);
    out.emplace_back(m_plane, 1);
  } else if (from == m_plane ||
             std::find(m_sources.begin(), m_sources.end(), from) != m_sources.end()) {
    out.emplace_back(m_entity, 1);
  }
  return static_cast<int>(out.size());
}

}  // namespace ZEMUNIT015
