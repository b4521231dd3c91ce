// A face pattern whose occurrences carry their own rigid transforms: occurrence i is occurrence
// 0 moved by its transform. It holds faces only; the update pipeline writes solved transforms
// back into it.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <map>
#include <vector>

#include "foundation/Xform.h"
#include "model/objects/Pattern.h"

namespace ZEMUNIT015 {

class UserDefinedPattern : public Pattern {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypeUserDefinedPattern;

  // No occurrences; with a session the creation is reported.
  explicit UserDefinedPattern(Interaction* session);
  ~UserDefinedPattern() override = default;

  // The seed as occurrence 0 with the identity.
  static UserDefinedPattern* Create(Interaction* session, std::vector<Object*>& seed);
  // The object read from the next element of its name, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);
  // Test hooks: a malformed pattern for the validity checks, and its removal without this
  // class's own teardown.
  static UserDefinedPattern* CreateInvalid(Interaction* session);
  void DestroyInvalid();

  // False, nothing changed, for a list of another length than occurrence 0's or when the
  // transforms no longer match the occurrences.
  bool AddOccurrence(std::vector<Object*>& objects, const Xform& transform);
  // Null outside the occurrences and transforms.
  const Xform* GetOccurrenceXform(int occurrence) const;
  void SetOccurrenceXform(int occurrence, const Xform& transform);
  // 1 outside the occurrences, else 0; removing occurrence 0 makes occurrence 1 the seed.
  int DeleteOccurrence(int occurrence);

  bool CheckValidity(std::vector<TaggedEntity*>& objects,
                     std::vector<ZEM::InvalidityType>& codes) override;
  RollableEntity* RollbackCreateState() override;
  void RollbackRestoreState(RollableEntity* state) override;
  void CopyToState(RollableEntity* state) override;
  void RestoreState(RollableEntity* state) override;
  int Compare(TaggedEntity* other, CompareMode mode) override;
  bool Serialize(SnapshotXMLIO& io) override;

  bool SupportsRedundantRuleFaces() override { return false; }
  bool GetOccurrenceCompleteness(int, bool&) override { return false; }
  // An occurrence cleared goes, with its transform.
  bool ClearOccurrence(int occurrence) override;
  void SelectReferenceOccurrences(const std::map<int, std::vector<int>>&, int,
                                  std::vector<int>&) override {}
  bool ComposePositionTransform(const std::vector<int>&, const std::vector<int>&,
                                Xform&) override {
    return false;
  }
  bool GetOccurrenceTransform(int from, int to, Xform& xform) override;
  bool IsSupportedForSparseSolving(bool, bool) override { return false; }

 private:
  std::vector<Xform> m_transforms;
};

}  // namespace ZEMUNIT015
