// The plates algorithm 1 may fix, each with a value, in the order added. A removed plate leaves
// the empty entry (0, -1) in its place, so positions stay put until the list empties.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace ZEMUNIT015 {

class PotentialFixedPlateList {
 public:
  // False, changing nothing, for a plate already listed.
  bool AddPlate(int plate, int value);
  // position (when given) is -1 for a plate not listed.
  bool FindPlate(int plate, int* position) const;
  // entry = (0, -1) unless the position is an entry; true when the entry holds a plate.
  bool GetEntry(int position, std::pair<int, int>* entry) const;
  // Replaces out by the entries holding a plate, in position order.
  int GetPlates(std::vector<std::pair<int, int>>& out) const;
  // Removing the last listed plate empties the entries too.
  bool RemovePlate(int plate);
  bool IsEmpty() const { return m_index.empty(); }
  void Clear();

 private:
  std::vector<std::pair<int32_t, int32_t>> m_entries;
  std::map<int32_t, int> m_index;
};

}  // namespace ZEMUNIT015
