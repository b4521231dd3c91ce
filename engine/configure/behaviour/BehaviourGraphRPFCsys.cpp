/*
 * Links a coordinate system's origin with its axes as a star: the origin reaches each axis
 * present, and an axis reaches only the origin. The constructor gathers the non-null axes into one
 * set, which then serves ownership, queries and member listing. The increment is read from the
 * system at each query, so a change of its constraining type shows in the next one.
 */
#include "configure/behaviour/BehaviourGraphRPFCsys.h"

#include <zem/Enums.h>

#include "configure/behaviour/BehaviourNode.h"
#include "model/structure/CoordinateSystem.h"

namespace ZEMUNIT015 {

BehaviourGraphRPFCsys::BehaviourGraphRPFCsys(BehaviourGraph* graph, int feature,
                                             CoordinateSystem* system, BehaviourNode* origin,
                                             BehaviourNode* xAxis, BehaviourNode* yAxis,
                                             BehaviourNode* zAxis)
    : BehaviourGraphObject(graph),
      m_feature(feature),
      m_system(system),
      m_origin(origin),
      m_xAxis(xAxis),
      m_yAxis(yAxis),
      m_zAxis(zAxis) {
  // A node passed for two axes enters the set once, so it is registered and listed once.
  for (BehaviourNode* axis : {xAxis, yAxis, zAxis})
    if (axis != nullptr) m_axes.insert(axis);
  if (m_origin != nullptr) m_origin->AddOwningObject(this);
  for (BehaviourNode* node : m_axes) node->AddOwningObject(this);
}

int BehaviourGraphRPFCsys::GetConnectedNodes(BehaviourNode* from,
                                             std::vector<ConnectionPair>& out) {
  out.clear();
  const int increment = m_system != nullptr && m_system->GetConstrainingType() ==
                                                   ZEM::CoordinateSystemConstrainingTypeRigidToNCS
                            ? 0
                            : 1;
  if (from == m_origin) {
    for (BehaviourNode* node : m_axes) out.emplace_back(node, increment);
  } else if (m_axes.count(from) != 0) {
    out.emplace_back(m_origin, increment);
  }
  // A node that is neither the origin nor an axis gets an empty list and 0.
  return static_cast<int>(out.size());
}

void BehaviourGraphRPFCsys::GetMemberNodes(std::vector<BehaviourNode*>& out) const {
  if (m_origin != nullptr) out.push_back(m_origin);
  out.insert(out.end(), m_axes.begin(), m_axes.end());
}

}  // namespace ZEMUNIT015
