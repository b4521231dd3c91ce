// What an edit did to one referenced entity: a kind (0 unchanged, 1 deleted, 2 merged, 4 split,
// 5 any other change), the old entity tags and the new ones.
#pragma once

#include <cstdint>
#include <vector>

namespace ZEMUNIT015 {

class Interaction;

class ReferenceChangeRecord {
 public:
  explicit ReferenceChangeRecord(Interaction* session = nullptr) : m_interaction(session) {}

  int32_t GetKind() const { return m_kind; }
  void SetKind(int32_t kind) { m_kind = kind; }
  const std::vector<int32_t>& GetOldEntities() const { return m_old; }
  const std::vector<int32_t>& GetNewEntities() const { return m_new; }
  std::vector<void*>& GetPointers() { return m_pointers; }
  Interaction* GetInteraction() const { return m_interaction; }
  void AppendOld(int32_t tag) { m_old.push_back(tag); }
  void AppendNew(int32_t tag) { m_new.push_back(tag); }
  // Sorts both lists, then drops from each the tags that both hold.
  void RemoveSharedTags();
  // Drops dead tags from the new list; the kind becomes 0 when both lists are empty.
  void Tidy();

 private:
  int32_t m_kind = 0;
  std::vector<int32_t> m_old;
  std::vector<int32_t> m_new;
  std::vector<void*> m_pointers;
  Interaction* m_interaction = nullptr;
};

}  // namespace ZEMUNIT015
