/*
 * Keeps two structures in step: a vector of collections and a map from each pair to its
 * collection's index. Adding a list looks its pairs up in the map, merges the collections it
 * touches, then files the new pairs. The same-collection queries read the map alone, so a stale
 * index there gives wrong answers.
 */
#include "configure/behaviour/RigidCollections.h"

#include <iterator>

namespace ZEMUNIT015 {

void RigidCollections::AddCollection(const std::vector<RefDefPair>& pairs) {
  std::set<int32_t> used;
  for (const RefDefPair& pair : pairs) {
    auto found = m_collectionIndexOfRefDefPair.find(pair);
    if (found != m_collectionIndexOfRefDefPair.end()) used.insert(found->second);
  }
  // No pair is known yet, so the list becomes its own collection; an empty list takes a slot too.
  if (used.empty()) {
    m_collections.push_back(pairs);
    const int32_t index = static_cast<int32_t>(m_collections.size()) - 1;
    for (const RefDefPair& pair : pairs) m_collectionIndexOfRefDefPair[pair] = index;
    return;
  }
  MergeCollections(used);
  const int32_t target = *used.begin();
  for (const RefDefPair& pair : pairs) {
    // The emplace fails for a pair already mapped, so known pairs and repeats are not appended
    // again.
    if (m_collectionIndexOfRefDefPair.emplace(pair, target).second)
      m_collections[target].push_back(pair);
  }
}

void RigidCollections::MergeCollections(const std::set<int32_t>& indices) {
  if (indices.size() < 2) return;
  const int32_t target = *indices.begin();
  // With indices 1, 3 and 4, the pairs of 3 and 4 move to 1 and their map entries become 1.
  for (auto index = std::next(indices.begin()); index != indices.end(); ++index) {
    // The source is emptied in place: its slot and index stay.
    std::vector<RefDefPair> moved;
    moved.swap(m_collections[*index]);
    for (const RefDefPair& pair : moved) {
      m_collections[target].push_back(pair);
      m_collectionIndexOfRefDefPair[pair] = target;
    }
  }
}

bool RigidCollections::AreEntitiesInSameRigidCollection(int tag1, int tag2,
                                                        Instance* instance) const {
  return AreRefDefPairsInSameRigidCollection(RefDefPair(tag1, instance),
                                             RefDefPair(tag2, instance));
}

bool RigidCollections::AreEntitiesInSameRigidCollection(const std::vector<int>& tags,
                                                        Instance* instance) const {
  std::vector<RefDefPair> pairs;
  pairs.reserve(tags.size());
  for (int tag : tags) pairs.emplace_back(tag, instance);
  return AreRefDefPairsInSameRigidCollection(pairs);
}

bool RigidCollections::AreRefDefPairsInSameRigidCollection(RefDefPair a, RefDefPair b) const {
  auto first = m_collectionIndexOfRefDefPair.find(a);
  auto second = m_collectionIndexOfRefDefPair.find(b);
  // A pair in no collection is not rigid even to itself.
  return first != m_collectionIndexOfRefDefPair.end() &&
         second != m_collectionIndexOfRefDefPair.end() && first->second == second->second;
}

bool RigidCollections::AreRefDefPairsInSameRigidCollection(
    const std::vector<RefDefPair>& pairs) const {
  if (pairs.size() < 2) return false;
  int32_t index = -1;
  for (const RefDefPair& pair : pairs) {
    auto found = m_collectionIndexOfRefDefPair.find(pair);
    if (found == m_collectionIndexOfRefDefPair.end()) return false;
    // The first pair sets the index the rest must match; -1 can mark "none yet" because indices
    // start at 0.
    if (index < 0) index = found->second;
    else if (found->second != index) return false;
  }
  return true;
}

}  // namespace ZEMUNIT015
