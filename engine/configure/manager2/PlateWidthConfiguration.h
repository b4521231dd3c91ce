// A plate whose width must stay: the two end caps that meet at a bend, the thickness faces that
// may hold the width, the plate they close and the edge the end caps share.
#pragma once

#include <cstdint>

namespace ZEMUNIT015 {

class ConfigureManager2;
class PlateWidthSearch;

class PlateWidthConfiguration {
 public:
  PlateWidthConfiguration() = default;
  // Copies the pairs, then completes the record with the manager's plate-width search.
  PlateWidthConfiguration(ConfigureManager2* manager, int endCaps[2], int candidates[2]);
  PlateWidthConfiguration(PlateWidthSearch& search, int endCaps[2], int candidates[2]);

  int32_t GetBasePlate() const { return m_basePlate; }
  int32_t GetIntersectionEdge() const { return m_intersectionEdge; }
  void GetEndCaps(int endCaps[2]) const;
  void GetThicknessFaceCandidates(int candidates[2]) const;
  bool HasAThicknessFace() const { return m_candidates[0] != 0 || m_candidates[1] != 0; }

  // Drops candidates that are no thickness faces of this plate, then finds the intersection
  // edge and the base plate.
  void DetermineEndCapsAndPlates(ConfigureManager2* manager);
  void DetermineEndCapsAndPlates(PlateWidthSearch& search);

  bool operator==(const PlateWidthConfiguration& other) const = default;

 private:
  void SetPairs(int endCaps[2], int candidates[2]);

  int32_t m_basePlate = 0;
  int32_t m_intersectionEdge = 0;
  int32_t m_endCaps[2] = {0, 0};
  int32_t m_candidates[2] = {0, 0};
};

}  // namespace ZEMUNIT015
