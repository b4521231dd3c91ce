#include "configure/behaviour/BehaviourGraphTestObject.h"

#include "configure/behaviour/BehaviourNode.h"

namespace ZEMUNIT015 {

BehaviourGraphTestObject::BehaviourGraphTestObject(BehaviourGraph* graph,
                                                   std::vector<BehaviourNode*> nodes)
    : BehaviourGraphObject(graph) {
  for (BehaviourNode* node : nodes) node->AddOwningObject(this);
}

int BehaviourGraphTestObject::GetConnectedNodes(BehaviourNode* from,
                                                std::vector<ConnectionPair>& out) {
  out.clear();
  auto links = m_links.find(from);
  if (links != m_links.end()) out = links->second;
  return static_cast<int>(out.size());
}

void BehaviourGraphTestObject::AddSymmetricNodeNodeDistance(BehaviourNode* a, BehaviourNode* b,
                                                            int increment) {
  m_links[a].emplace_back(b, increment);
  m_links[b].emplace_back(a, increment);
}

}  // namespace ZEMUNIT015
