/*
 * Links one definition node and one instanced node in both directions. The constructor works out
 * once whether the transform is fixed, and GetConnectedNodes turns that into an increment of 0 or
 * 1.
 */
#include "configure/behaviour/BehaviourGraphInstance.h"

#include "configure/behaviour/BehaviourGraph.h"
#include "configure/behaviour/BehaviourNode.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

BehaviourGraphInstance::BehaviourGraphInstance(BehaviourGraph* graph, BehaviourNode* definition,
                                               BehaviourNode* instanced)
    : BehaviourGraphObject(graph), m_definition(definition), m_instanced(instanced) {
  m_definition->AddOwningObject(this);
  m_instanced->AddOwningObject(this);
  Interaction* session = graph != nullptr ? graph->GetInteraction() : nullptr;
  // Returning early, here or on a zero body tag, leaves m_transformFixed at its default of true
  // and the part default-constructed.
  if (session == nullptr) return;
  const ZEMBody body = session->EntityGetParentBody(m_instanced->GetOwningRefDefPair().first);
  if (body.GetTag() == 0) return;
  m_part = ZEMPart(session, body, false);
  m_transformFixed = graph->IsModellingZEMPart(m_part);
}

bool BehaviourGraphInstance::IsInstanceXFormFixed() const {
  return m_instanced->IsTestNode() || m_transformFixed;
}

int BehaviourGraphInstance::GetConnectedNodes(BehaviourNode* from,
                                              std::vector<ConnectionPair>& out) {
  out.clear();
  const int increment = IsInstanceXFormFixed() ? 0 : 1;
  if (from == m_definition) {
    // When both pointers name the same node, nothing is emitted, so a node is not linked to
    // itself.
    if (m_instanced != m_definition) out.emplace_back(m_instanced, increment);
  } else {
    // Any node other than the definition is taken to be the instanced one; it is not checked.
    out.emplace_back(m_definition, increment);
  }
  return static_cast<int>(out.size());
}

}  // namespace ZEMUNIT015
