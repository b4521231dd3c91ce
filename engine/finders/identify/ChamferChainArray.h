// The chamfers one operation must keep as chamfers. Every record is kept once, in a chain of its
// own, with lookups from its chamfer entity and from each of its unders to the chain positions.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "finders/identify/ChamferDataUnit.h"

namespace ZEMUNIT015 {

class Interaction;

class ChamferChainArray {
 public:
  ChamferChainArray();
  explicit ChamferChainArray(const std::vector<std::vector<ChamferDataUnit>>& chains);
  ChamferChainArray(const ChamferChainArray& other);
  ChamferChainArray& operator=(const ChamferChainArray& other);
  ~ChamferChainArray();

  // Splits the chain into one-record chains, skipping chamfer entities already held; answers
  // the position of the last record's chain, -1 for an empty chain.
  int AddChain(const std::vector<ChamferDataUnit>& chain);
  void AddChains(const std::vector<std::vector<ChamferDataUnit>>& chains);
  void Clear();
  bool ContainsChamferEntity(int32_t entity) const;
  // Every chamfer entity in chain order, written to the vector (cleared first) when given.
  int GetAllChamferEntities(std::vector<int32_t>* out) const;
  const std::vector<std::vector<ChamferDataUnit>>& GetAllChamferData() const { return m_chains; }
  // Adds the chamfers that depend on each face, ascending, until an identification fails.
  bool FindAndAddChains(Interaction& session, const std::set<int32_t>& faces,
                        ZEM::ResultType& result);

  const std::map<int32_t, int>& TestGetEntityIndex() const { return m_entityIndex; }
  const std::map<int32_t, std::vector<int>>& TestGetUnderIndex() const { return m_underIndex; }

 private:
  std::vector<std::vector<ChamferDataUnit>> m_chains;
  std::map<int32_t, int> m_entityIndex;
  std::map<int32_t, std::vector<int>> m_underIndex;
};

}  // namespace ZEMUNIT015
