#include "configure/behaviour/BehaviourGraphSlotdog.h"

#include <algorithm>

#include "configure/behaviour/BehaviourNode.h"
#include "finders/patterns/Slotdog.h"

namespace ZEMUNIT015 {

BehaviourGraphSlotdog::BehaviourGraphSlotdog(BehaviourGraph* graph,
                                             const std::vector<BehaviourNode*>& axialEnds,
                                             const std::vector<BehaviourNode*>& firstSide,
                                             const std::vector<BehaviourNode*>& secondSide,
                                             const Slotdog* slotdog)
    : BehaviourGraphObject(graph),
      m_axialEnds(axialEnds),
      m_firstSide(firstSide),
      m_secondSide(secondSide),
      m_slotdogId(slotdog ? slotdog->GetIndex() : -1) {
  for (const auto* list : {&m_axialEnds, &m_firstSide, &m_secondSide})
    for (BehaviourNode* node : *list) node->AddOwningObject(this);
}

uint64_t BehaviourGraphSlotdog::CountAllConnectedNodes() const {
  return m_axialEnds.size() + m_firstSide.size() + m_secondSide.size();
}

int BehaviourGraphSlotdog::GetConnectedNodes(BehaviourNode* from,
                                             std::vector<ConnectionPair>& out) {
  out.clear();
  auto holds = [from](const std::vector<BehaviourNode*>& nodes) {
    return std::find(nodes.begin(), nodes.end(), from) != nodes.end();
  };
  if (m_axialEnds.size() < 2) return 0;
  if (from == m_axialEnds[0] || from == m_axialEnds[1]) {
    out.emplace_back(from == m_axialEnds[0] ? m_axialEnds[1] : m_axialEnds[0], 2);
    for (BehaviourNode* node : m_firstSide) out.emplace_back(node, 1);
    for (BehaviourNode* node : m_secondSide) out.emplace_back(node, 1);
  } else if (holds(m_firstSide)) {
    AddConnectedGroupNodes(from, m_firstSide, 0, out);
    AddConnectedGroupNodes(from, m_secondSide, 2, out);
    AddConnectedGroupNodes(from, m_axialEnds, 1, out);
  } else if (holds(m_secondSide)) {
    AddConnectedGroupNodes(from, m_secondSide, 0, out);
    AddConnectedGroupNodes(from, m_firstSide, 2, out);
    AddConnectedGroupNodes(from, m_axialEnds, 1, out);
  }
  return static_cast<int>(out.size());
}

}  // namespace ZEMUNIT015
