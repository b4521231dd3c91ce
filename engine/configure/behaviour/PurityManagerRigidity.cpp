// After the solver's configure, the blend chains that move with the rigid collections are rigid;
// the unders of such a blend stay rigid to it.
#include <algorithm>
#include <vector>

#include "configure/base/ConfigureConnection.h"
#include "configure/base/ConfigureConnectionArray.h"
#include "configure/behaviour/PurityManager.h"

namespace ZEMUNIT015 {

void PurityManager::SetBlendChainRigidity(RigidCollections& collections) {
  if (m_connections != nullptr) m_connections->MarkRigidBlendConnections(collections, m_interaction);
}

// The reblend connections indexed under the under face that hold the blend: one marked rigid
// says the blend and its unders move as one.
bool PurityManager::IsUnderRigidToBlend(int under, int blend) {
  if (m_connections == nullptr || under == 0 || blend == 0 || under == blend) return false;
  ConfigureConnectionArray::ConnectionList connections;
  m_connections->GetDependentObjects(under, &connections);
  for (const ConfigureConnection* connection : connections) {
    const ConfigureConnectionType type = connection->GetConfigureConnectionType();
    if ((type != ConfigureConnectionTypeBlendChain &&
         type != ConfigureConnectionTypeDependentBlend) ||
        !connection->IsRigid())
      continue;
    std::vector<int32_t> blends;
    connection->GetEntities(blends);
    if (std::find(blends.begin(), blends.end(), blend) != blends.end()) return true;
  }
  return false;
}

}  // namespace ZEMUNIT015
