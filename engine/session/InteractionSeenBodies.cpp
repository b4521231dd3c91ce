// The bodies the host has shown the session: their partitions roll with the session's marks,
// and the bodies are kept in the seen-body set.
#include "model/base/RollbackManager.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

void Interaction::EntitySeen(int32_t entity) {
  if (!m_lxUtils.EntityIs(entity)) return;
  if (m_rollbackManager != nullptr && m_rollbackManager->IsRollbackEnabled())
    m_rollbackManager->AddRollingPartition(m_lxUtils.EntityAskPartition(entity));
  AddSeenBody(ZEMBody::FromEntity(entity));
}

void Interaction::EntitySeen(const std::vector<int32_t>& entities) {
  for (int32_t entity : entities) EntitySeen(entity);
}

void Interaction::BodySeen(const ZEMBody& body) {
  if (m_rollbackManager != nullptr && m_lxUtils.EntityIsBody(body.GetTag()))
    m_rollbackManager->AddRollingPartition(m_lxUtils.EntityAskPartition(body.GetTag()));
  AddSeenBody(body);
}

void Interaction::AddSeenBody(const ZEMBody& body) {
  if (!m_lxUtils.EntityIsBody(body.GetTag())) return;
  ObjectModified(this);
  // A construction body the toolkit made for a body is recorded as that body.
  m_seenBodies.insert(GetParentBody(body, nullptr));
}

}  // namespace ZEMUNIT015
