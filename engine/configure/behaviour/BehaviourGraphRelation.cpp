/*
 * Links the nodes of a relation to one another at a single shared increment. That increment is
 * worked out afresh at each query, since a symmetry depends on whether its plane can move at that
 * moment. Membership of an equation is instead asked of the graph once, in the constructor, and
 * kept.
 */
#include "configure/behaviour/BehaviourGraphRelation.h"

#include "configure/behaviour/BehaviourGraph.h"
#include "model/base/Reference.h"
#include "model/structure/Relation.h"

namespace ZEMUNIT015 {

BehaviourGraphRelation::BehaviourGraphRelation(BehaviourGraph* graph,
                                               const std::vector<BehaviourNode*>& nodes,
                                               Relation* relation)
    : BehaviourGraphObjectFullyConnected(graph), m_nodes(nodes), m_relation(relation) {
  for (BehaviourNode* node : m_nodes) node->AddOwningObject(this);
  if (m_relation != nullptr && graph != nullptr)
    m_inEquation = graph->IsRelationInEquation(m_relation);
}

int BehaviourGraphRelation::ConnectionIncrement() const {
  int increment = m_inEquation ? 2 : 1;
  if (m_relation == nullptr) return increment;
  const ZEM::RelationType type = m_relation->GetType();
  // These types return before the equation flag counts, so a rigid relation in an equation still
  // gives 0, not 2.
  if (type == ZEM::RelationTypeRigid || type == ZEM::RelationTypeOffset) return 0;
  if (type == ZEM::RelationTypeSymmetric) {
    // A symmetry about a plane that cannot move holds its two sides together.
    const std::vector<Reference*>& references = m_relation->GetReferences();
    // The third reference is the symmetry plane; without it the increment stays at 1 or 2.
    if (references.size() == 3 && references[2] != nullptr && m_graph != nullptr) {
      bool able = true;
      m_graph->IsAbleToMove(references[2]->GetRefDefPair(), able);
      if (!able) increment = 0;
    }
  }
  return increment;
}

int BehaviourGraphRelation::GetConnectedNodes(BehaviourNode* from,
                                              std::vector<ConnectionPair>& out) {
  m_connected = true;
  out.clear();
  AddConnectedGroupNodes(from, m_nodes, ConnectionIncrement(), out);
  return static_cast<int>(out.size());
}

ZEM::RelationType BehaviourGraphRelation::TestGetRelationType() const {
  return m_relation != nullptr ? m_relation->GetType() : ZEM::RelationType{};
}

}  // namespace ZEMUNIT015
