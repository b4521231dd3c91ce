#include "finders/relations/RelationFinder.h"

#include "foundation/NotBuilt.h"
#include "model/base/VirtualVertex.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

void RelationFinder::ForgetRelation(Relation* relation) {
  if (m_createdRelations.count(relation) == 0 && m_foundRelations.count(relation) == 0) return;
  if (m_interaction != nullptr) m_interaction->ObjectModified(m_interaction);
  m_createdRelations.erase(relation);
  m_foundRelations.erase(relation);
}

void RelationFinder::ForgetVirtualVertex(VirtualVertex* vertex) {
  if (m_createdVirtualVertices.count(vertex) == 0 && m_foundVirtualVertices.count(vertex) == 0)
    return;
  if (m_interaction != nullptr) m_interaction->ObjectModified(m_interaction);
  m_createdVirtualVertices.erase(vertex);
  m_foundVirtualVertices.erase(vertex);
}

void RelationFinder::Clear(bool destroyCreated) {
  if (IsEmpty()) return;
  if (m_interaction != nullptr) m_interaction->ObjectModified(m_interaction);
  if (destroyCreated && (!m_createdRelations.empty() || !m_createdVirtualVertices.empty()))
    ZEM_NOT_BUILT();  // destruction of the created objects comes with the finder
  m_createdRelations.clear();
  m_createdVirtualVertices.clear();
  m_foundRelations.clear();
  m_foundVirtualVertices.clear();
}

}  // namespace ZEMUNIT015
