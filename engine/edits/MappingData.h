// A persistent map from one tag to another: (key, value) pairs in key order, equal keys in the
// order they were added, with an optional function that decides whether a new pair is taken.
#pragma once

#include <kwm/kwm.h>
#include <zem/Enums.h>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "model/base/Object.h"

namespace ZEMUNIT015 {

class MappingData : public Object {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypeMappingData;
  // Decides whether a new pair is taken; non-zero refuses it.
  using ValidationFunction = ZEM::ResultType (*)(MappingData* mapping, int key, int value);

  explicit MappingData(Interaction* session) : MappingData(session, nullptr) {}
  MappingData(Interaction* session, ValidationFunction validation);

  RollableEntity* RollbackCreateState() override;
  void RollbackRestoreState(RollableEntity* state) override;
  void CopyToState(RollableEntity* state) override;
  void RestoreState(RollableEntity* state) override;
  const char* GetClassName() const { return "MappingData"; }

  int GetCount() const;
  // False outside 0 to count - 1; writes through whichever pointer is given.
  bool GetEntry(int index, int* key, int* value) const;
  ZEM::ResultType AddEntry(int key, int value, bool validate);
  bool RemoveEntry(int index);
  void SetValidationFunction(ValidationFunction validation);
  void ClearAddedEntries() { m_added.clear(); }
  const std::vector<std::pair<int, int>>& GetAddedEntries() const { return m_added; }
  // Moves values along the toolkit's map records: one entry per source tag.
  void UpdateFromTracking(const KWM_ENTITY_track_r_s& tracking);

  // ---- Validation functions ----
  // 5 when an entry of that key exists.
  static ZEM::ResultType ValidateUniqueKey(MappingData* mapping, int key, int value);
  static ZEM::ResultType ValidateChangedTags(MappingData* mapping, int key, int value);
  // The key a plane (or 0), the value a planar face lying on it: 49 for the pair already held,
  // 1 or 4 for entities of the wrong kind, 52 for a face of another body, 55 for a configured
  // face, 44 for a face off the plane.
  static ZEM::ResultType ValidateLateBinding(MappingData* mapping, int key, int value);

 private:
  std::multimap<int, int> m_entries;
  ValidationFunction m_validation = nullptr;
  std::vector<std::pair<int, int>> m_added;
};

}  // namespace ZEMUNIT015
