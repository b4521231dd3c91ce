// Sweeps the profile wires whose solved changes the face changer must see as faces, and turns
// them back into wires once the changes are applied. The swept state can be recorded by
// partition marks, so that a later update of the same operation jumps back to it.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <set>
#include <vector>

#include "foundation/Dir.h"
#include "foundation/ZEMBody.h"
#include "update/ProfileMappingData.h"

namespace ZEMUNIT015 {

class Interaction;

// A circular profile edge as it was before the sweep: the revert may hand it back with its
// circle turned over.
struct CircularEdgeOrientationData {
  int32_t edge = 0;
  // +1 when the curve runs against the edge.
  int32_t sense = -1;
  Vec centre;
  Dir axis;
};

class ProfileSweepManager {
 public:
  using EntityPairs = ProfileMappingData::EntityPairs;

  explicit ProfileSweepManager(Interaction* session) : m_session(session) {}
  ~ProfileSweepManager();
  ProfileSweepManager(const ProfileSweepManager&) = delete;
  ProfileSweepManager& operator=(const ProfileSweepManager&) = delete;

  // Empties the mapping, the recorded request and backup, and deletes the recorded marks.
  void Clear();
  // True while no partition marks of a swept state are recorded.
  bool IsEmpty() const { return m_sweptPMarks.empty(); }
  const ProfileMappingData& GetProfileMappingData() const { return m_mapping; }
  // entities: the changed entities that involve profiles. noReuse forbids reusing or recording
  // the swept state; snap and stepped updates set it.
  bool PrepareProfilesForUpdate(const std::set<int32_t>& entities, bool noReuse,
                                ZEM::ResultType& result);
  // The mapping is empty afterwards, whatever the answer.
  bool RevertSweptProfiles();

  // ---- Test hooks ----
  bool TestCheckPMarks();
  std::vector<int32_t> TestGetSweptPMarks() const { return m_sweptPMarks; }
  uint64_t TestGetCircularEdgeOrientationDataArraySize() const { return m_circularEdges.size(); }
  const ProfileMappingData& TestGetBackupProfileMappingData() const { return m_backup; }
  bool TestSweepWirebodyEdges(const ZEMBody& body, const std::vector<int32_t>& edges);

 private:
  bool ResweepProfiles(const std::set<int32_t>& entities, bool recordMarks,
                       ZEM::ResultType& result);
  void CollectEntitiesToSweep(bool selfCrossing, const std::set<int32_t>& requested,
                              std::set<int32_t>& collected, std::set<int32_t>* chamferFaces);
  void CollectConnectedProfileEntities(const std::set<int32_t>& requested,
                                       std::set<int32_t>& collected);
  void SaveCircularEdgeOrientationData(const std::set<int32_t>& entities);
  bool ReorientCircularEdges();
  bool SweepWirebodyEdges(const ZEMBody& body, const std::vector<int32_t>& edges,
                          EntityPairs& splitPairs, EntityPairs& sweepPairs,
                          ZEM::ResultType& result);

  std::vector<CircularEdgeOrientationData> m_circularEdges;
  Interaction* m_session;
  ProfileMappingData m_mapping;
  std::set<int32_t> m_sweptRequest;
  // Owned: Clear deletes them.
  std::vector<int32_t> m_sweptPMarks;
  ProfileMappingData m_backup;
};

}  // namespace ZEMUNIT015
