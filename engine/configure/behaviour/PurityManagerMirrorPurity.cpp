// Whether mirror data must still be solved: a symmetry whose symmetry-pair connection is
// missing, redundant or impure, and a rigid group that holds an impure member.
#include "configure/base/ConfigureConnection.h"
#include "configure/base/ConfigureConnectionArray.h"
#include "configure/behaviour/PurityManager.h"
#include "model/base/Reference.h"

namespace ZEMUNIT015 {

bool PurityManager::IsSymmetryPairImpure(const MirrorSymmetryPairRecord& symmetry) {
  const ConfigureConnection* connection =
      m_connections != nullptr
          ? m_connections->GetConfigureConnectionRepresentingSymmetryPair(symmetry)
          : nullptr;
  return connection == nullptr || connection->IsRedundant() || !connection->IsPure();
}

// No connection stands for a group as a whole: the group is pure only when every member is,
// its own connections included. A member whose purity cannot be settled keeps the group.
bool PurityManager::IsRigidGroupImpure(const MirrorRigidGroupRecord& group) {
  for (Reference* member : group) {
    if (member == nullptr) return true;
    bool impure = false;
    if (!EntityIsImpureIncludingConfigureConnections(member->GetEntityTag(), impure) || impure)
      return true;
  }
  return false;
}

}  // namespace ZEMUNIT015
