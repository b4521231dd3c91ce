// The groups of ref-def pairs that move rigidly together in one configure: collections that come
// to share a pair are merged into the lowest index, and a merged collection stays as an empty
// slot, so an index names one collection for the object's whole life.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "foundation/Orderings.h"
#include "model/objects/ObjectOrderings.h"

namespace ZEMUNIT015 {

class Instance;

class RigidCollections {
 public:
  RigidCollections() = default;
  ~RigidCollections() = default;

  void AddCollection(const std::vector<RefDefPair>& pairs);
  bool AreEntitiesInSameRigidCollection(int tag1, int tag2, Instance* instance) const;
  bool AreEntitiesInSameRigidCollection(const std::vector<int>& tags, Instance* instance) const;
  bool AreRefDefPairsInSameRigidCollection(RefDefPair a, RefDefPair b) const;
  // False for fewer than two pairs.
  bool AreRefDefPairsInSameRigidCollection(const std::vector<RefDefPair>& pairs) const;
  bool IsRefDefPairInRigidCollection(RefDefPair pair) const {
    return m_collectionIndexOfRefDefPair.count(pair) != 0;
  }
  bool IsCollectionIndexProcessedForOrtholocking(uint64_t index) const {
    return m_processedForOrtholocking.count(static_cast<int32_t>(index)) != 0;
  }
  void SetCollectionIndexProcessedForOrtholocking(uint64_t index) {
    m_processedForOrtholocking.insert(static_cast<int32_t>(index));
  }
  const std::vector<std::vector<RefDefPair>>& GetData() const { return m_collections; }

 private:
  void MergeCollections(const std::set<int32_t>& indices);

  std::vector<std::vector<RefDefPair>> m_collections;
  std::map<RefDefPair, int32_t, RefDefPairLessThan> m_collectionIndexOfRefDefPair;
  std::set<int32_t> m_processedForOrtholocking;
};

}  // namespace ZEMUNIT015
