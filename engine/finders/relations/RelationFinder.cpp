#include "finders/relations/RelationFinder.h"

#include "foundation/NotBuilt.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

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
