/*
 * Keeps plates in a vector of slots plus a map from plate to slot. Adding, removing and clearing
 * must change the two together, since FindPlate and the emptiness test trust the map alone while
 * GetEntry and GetPlates read the slots.
 */
#include "configure/base/PotentialFixedPlateList.h"

namespace ZEMUNIT015 {

namespace {
const std::pair<int32_t, int32_t> kEmptyEntry{0, -1};
}  // namespace

bool PotentialFixedPlateList::AddPlate(int plate, int value) {
  if (m_index.count(plate) != 0) return false;
  // Taken before the append, the size is the new slot. With 5 and 8 added and 5 removed, adding 5
  // again gives slot 2, not 0.
  m_index[plate] = static_cast<int>(m_entries.size());
  m_entries.emplace_back(plate, value);
  return true;
}

bool PotentialFixedPlateList::FindPlate(int plate, int* position) const {
  auto found = m_index.find(plate);
  const int at = found == m_index.end() ? -1 : found->second;
  if (position != nullptr) *position = at;
  return at >= 0;
}

bool PotentialFixedPlateList::GetEntry(int position, std::pair<int, int>* entry) const {
  std::pair<int, int> answer = kEmptyEntry;
  if (position >= 0 && position < static_cast<int>(m_entries.size())) answer = m_entries[position];
  if (entry != nullptr) *entry = answer;
  return answer.first != 0;
}

int PotentialFixedPlateList::GetPlates(std::vector<std::pair<int, int>>& out) const {
  out.clear();
  for (const auto& entry : m_entries)
    if (entry.first != 0) out.push_back(entry);
  return static_cast<int>(out.size());
}

bool PotentialFixedPlateList::RemovePlate(int plate) {
  auto found = m_index.find(plate);
  if (found == m_index.end()) return false;
  m_entries[found->second] = kEmptyEntry;
  m_index.erase(found);
  if (m_index.empty()) m_entries.clear();
  return true;
}

void PotentialFixedPlateList::Clear() {
  m_entries.clear();
  m_index.clear();
}

}  // namespace ZEMUNIT015
