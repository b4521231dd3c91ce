// Sweeps the profile wires whose solved changes the face changer must see as faces, and turns
// them back into wires once the changes are applied.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include <zem/Enums.h>

namespace ZEMUNIT015 {

class Interaction;

class ProfileSweepManager {
 public:
  explicit ProfileSweepManager(Interaction* session) : m_session(session) {}
  ProfileSweepManager(const ProfileSweepManager&) = delete;
  ProfileSweepManager& operator=(const ProfileSweepManager&) = delete;

  // entities: the changed entities that involve profiles. noReuse forbids reusing or recording
  // the swept state; snap and stepped updates set it.
  bool PrepareProfilesForUpdate(const std::set<int32_t>& entities, bool noReuse,
                                ZEM::ResultType& result);
  bool RevertSweptProfiles();
  // True while no partition marks of a swept state are recorded.
  bool IsEmpty() const { return m_sweptPMarks.empty(); }

 private:
  Interaction* m_session;
  std::vector<int32_t> m_sweptPMarks;
};

}  // namespace ZEMUNIT015
