/*
 * Collects distinct controls in order of arrival and keeps an index from each controlled face to
 * the positions of its controls. Add fills both together, and since units are only ever appended,
 * stored positions stay valid.
 */
#include "finders/identify/LaminarEdgeControlDataUnitArray.h"

#include <algorithm>

namespace ZEMUNIT015 {

void LaminarEdgeControlDataUnitArray::Add(const LaminarEdgeControlDataUnit& control) {
  // A linear search by the unit's own equality; a repeat leaves list and index untouched.
  if (std::find(m_units.begin(), m_units.end(), control) != m_units.end()) return;
  m_units.push_back(control);
  // The position is that of the unit just appended: the third control gets 2.
  const int position = static_cast<int>(m_units.size()) - 1;
  for (int32_t face : control.GetFaces()) m_faceIndex[face].push_back(position);
}

LaminarEdgeControlDataUnit& LaminarEdgeControlDataUnitArray::operator[](int i) {
  return m_units.at(static_cast<size_t>(i));
}

const LaminarEdgeControlDataUnit& LaminarEdgeControlDataUnitArray::operator[](int i) const {
  return m_units.at(static_cast<size_t>(i));
}

void LaminarEdgeControlDataUnitArray::GetLaminarEdgeControlDataUnitIndexByFace(
    int32_t face, std::vector<int>& positions) const {
  auto found = m_faceIndex.find(face);
  // The caller's list is replaced, not extended, by the positions found.
  if (found != m_faceIndex.end()) positions = found->second;
}

int LaminarEdgeControlDataUnitArray::GetAllFacesInLaminarEdgeControls(
    std::vector<int32_t>* faces) const {
  if (faces != nullptr)
    for (const auto& entry : m_faceIndex) faces->push_back(entry.first);
  return static_cast<int>(m_faceIndex.size());
}

}  // namespace ZEMUNIT015
