// One slot or dog found on a body: its faces, in the finder's order, and the index a new record
// presets to -1. Declared ahead of its own subsystem: the reads the session's face tests use.
#pragma once

#include <cstdint>
#include <vector>

namespace ZEMUNIT015 {

class Slotdog {
 public:
  Slotdog() = default;

  // Appends the slot's or dog's faces.
  void GetAllFaces(std::vector<int32_t>& faces) const;
  int GetIndex() const { return m_index; }
  bool TestIsFaceAxialEnd(int32_t face) const;
  void GetPlaneConnectors(std::vector<int32_t>& first, std::vector<int32_t>& second) const;

 private:
  std::vector<int32_t> m_faces;
  int m_index = -1;
};

}  // namespace ZEMUNIT015
