#include "update/ProfileSweepManager.h"

#include "foundation/NotBuilt.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

bool ProfileSweepManager::PrepareProfilesForUpdate(const std::set<int32_t>&, bool,
                                                   ZEM::ResultType& result) {
  result = ZEM::ResultTypeSuccess;
  if (!m_session->HasProfiles()) return true;
  // The reuse test and the sweep itself come with the profile sweep.
  ZEM_NOT_BUILT();
}

bool ProfileSweepManager::RevertSweptProfiles() {
  // Only a session with profiles sweeps, and that sweep is not built: there is no swept body and
  // no circular edge recorded to turn back.
  return true;
}

}  // namespace ZEMUNIT015
