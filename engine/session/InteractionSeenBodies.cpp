// The bodies the host has shown the session: their partitions roll with the session's marks,
// and the bodies are kept in the seen-body set.
#include "model/base/RollbackManager.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {
namespace {

// The body that owns a topology or a body's own tag; 0 for anything else. The foundation's
// owning-body lookup, which also follows attributes and groups, joins with the toolkit access
// layer and replaces this.
ZEMBody OwningBody(LXUtils& lx, int32_t entity) {
  LX_TAG_t body = 0;
  LX_ERROR_t code = 1;
  switch (lx.EntityAskClass(entity)) {
    case LX_CLASS_body:
      return ZEMBody(entity);
    case LX_CLASS_region:
      code = LX_REGION_ask_body(entity, &body);
      break;
    case LX_CLASS_shell:
      code = LX_SHELL_ask_body(entity, &body);
      break;
    case LX_CLASS_face:
      code = LX_FACE_ask_body(entity, &body);
      break;
    case LX_CLASS_edge:
      code = LX_EDGE_ask_body(entity, &body);
      break;
    case LX_CLASS_vertex:
      code = LX_VERTEX_ask_body(entity, &body);
      break;
    default:
      break;
  }
  return code == 0 ? ZEMBody(body) : ZEMBody();
}

}  // namespace

void Interaction::EntitySeen(int32_t entity) {
  if (!m_lxUtils.EntityIs(entity)) return;
  if (m_rollbackManager != nullptr && m_rollbackManager->IsRollbackEnabled())
    m_rollbackManager->AddRollingPartition(m_lxUtils.EntityAskPartition(entity));
  AddSeenBody(OwningBody(m_lxUtils, entity));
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
  m_seenBodies.insert(ResolveConstructionBody(body, m_version, &m_bodyToParentBodyCache, nullptr));
}

}  // namespace ZEMUNIT015
