// After the solver's configure, the blend chains that move with the rigid collections are rigid.
#include "configure/base/ConfigureConnectionArray.h"
#include "configure/behaviour/PurityManager.h"

namespace ZEMUNIT015 {

void PurityManager::SetBlendChainRigidity(RigidCollections& collections) {
  if (m_connections != nullptr) m_connections->MarkRigidBlendConnections(collections, m_interaction);
}

}  // namespace ZEMUNIT015
