// A flagged group of entity tags with two integers, kept per key by algorithm 1.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

namespace ZEMUNIT015 {

class EntityGroupRecord {
 public:
  EntityGroupRecord() = default;

  bool Contains(int entity) const { return m_entities.count(entity) != 0; }
  // Marks the record.
  void Set(int first, int second) {
    m_first = first;
    m_second = second;
    m_marked = true;
  }
  // Leaves the mark as it is.
  void Set(const std::vector<int>& entities, int first, int second) {
    m_first = first;
    m_second = second;
    AddEntities(entities);
  }
  void AddEntities(const std::vector<int>& entities) {
    m_entities.insert(entities.begin(), entities.end());
  }
  void Mark() { m_marked = true; }
  bool IsMarked() const { return m_marked; }
  const std::set<int32_t>& GetEntities() const { return m_entities; }
  int GetFirstValue() const { return m_first; }
  int GetSecondValue() const { return m_second; }

 private:
  bool m_marked = false;
  std::set<int32_t> m_entities;
  int32_t m_first = -1;
  int32_t m_second = -1;
};

}  // namespace ZEMUNIT015
