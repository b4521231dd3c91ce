// The laminar-edge controls that take part in one operation, without repeats, with the
// positions of the controls that name each controlled face.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "finders/identify/LaminarEdgeControlDataUnit.h"

namespace ZEMUNIT015 {

class LaminarEdgeControlDataUnitArray {
 public:
  LaminarEdgeControlDataUnitArray() = default;

  // Nothing when an equal control is held already.
  void Add(const LaminarEdgeControlDataUnit& control);
  int GetSize() const { return static_cast<int>(m_units.size()); }
  // Checked: an index out of range is a caller's fault.
  LaminarEdgeControlDataUnit& operator[](int i);
  const LaminarEdgeControlDataUnit& operator[](int i) const;
  // The positions of the controls naming the face; the list is left alone for a face no
  // control names.
  void GetLaminarEdgeControlDataUnitIndexByFace(int32_t face, std::vector<int>& positions) const;
  // The number of distinct controlled faces, appended in ascending order when asked.
  int GetAllFacesInLaminarEdgeControls(std::vector<int32_t>* faces) const;

 private:
  std::vector<LaminarEdgeControlDataUnit> m_units;
  std::map<int32_t, std::vector<int>> m_faceIndex;
};

}  // namespace ZEMUNIT015
