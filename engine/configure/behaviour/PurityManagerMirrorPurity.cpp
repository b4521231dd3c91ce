// Whether a mirror symmetry must still be solved: its symmetry-pair connection is missing,
// redundant or impure.
#include "configure/base/ConfigureConnection.h"
#include "configure/base/ConfigureConnectionArray.h"
#include "configure/behaviour/PurityManager.h"

namespace ZEMUNIT015 {

bool PurityManager::IsSymmetryPairImpure(const MirrorSymmetryPairRecord& symmetry) {
  const ConfigureConnection* connection =
      m_connections != nullptr
          ? m_connections->GetConfigureConnectionRepresentingSymmetryPair(symmetry)
          : nullptr;
  return connection == nullptr || connection->IsRedundant() || !connection->IsPure();
}

}  // namespace ZEMUNIT015
