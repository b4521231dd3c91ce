// What a model change did to entities that references name: a kind (0 nothing, 1 delete,
// 2 merge, 3 copy, 4 split, 5 replace, 6 modify), the entities it started from and the ones it
// produced, and, for the records applied to references, those references.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

namespace ZEMUNIT015 {

class Model;
class Reference;
class TaggedEntity;
class TrackingData;

class ReferenceChangeRecord {
 public:
  explicit ReferenceChangeRecord(int32_t kind = 0, Model* guard = nullptr)
      : m_kind(kind), m_guard(guard) {}
  ReferenceChangeRecord(const TrackingData& tracking, Model* guard);

  int32_t GetKind() const { return m_kind; }
  void SetKind(int32_t kind) { m_kind = kind; }
  const std::vector<int32_t>& GetOldEntities() const { return m_old; }
  const std::vector<int32_t>& GetNewEntities() const { return m_new; }
  const std::vector<Reference*>& GetReferences() const { return m_references; }
  Model* GetGuard() const { return m_guard; }
  void AddOldTag(int32_t tag) { m_old.push_back(tag); }
  void AddNewTag(int32_t tag) { m_new.push_back(tag); }
  void AddReference(Reference* reference) { m_references.push_back(reference); }
  void AppendOld(int32_t tag) { AddOldTag(tag); }
  void AppendNew(int32_t tag) { AddNewTag(tag); }
  void SetOldEntities(std::vector<int32_t> tags) { m_old = std::move(tags); }
  void SetNewEntities(std::vector<int32_t> tags) { m_new = std::move(tags); }
  // The sorted union of old and new tags without 0.
  std::vector<int32_t> GetAllTags() const;

  // Folds a later record of the same entities into this one; false for a later kind outside
  // 1 to 6.
  bool Merge(const ReferenceChangeRecord& later);
  void Normalize();
  // Applies the record to its references; the ones to destroy go into the set.
  bool Apply(std::set<TaggedEntity*>& destroy) const;

  // Sorts both lists, then drops from each the tags that both hold.
  void RemoveSharedTags();
  // Drops dead tags from the new list; the kind becomes 0 when both lists are empty.
  void Tidy();

 private:
  bool ApplyMerge(std::set<TaggedEntity*>& destroy) const;
  bool ApplyReplace(std::set<TaggedEntity*>& destroy) const;
  void DropCopiedReferenceAttributes() const;

  int32_t m_kind = 0;
  std::vector<int32_t> m_old;
  std::vector<int32_t> m_new;
  std::vector<Reference*> m_references;
  Model* m_guard = nullptr;
};

}  // namespace ZEMUNIT015
