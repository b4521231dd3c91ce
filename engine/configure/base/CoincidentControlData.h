// A group of faces kept coincident.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace ZEMUNIT015 {

class CoincidentControlData {
 public:
  explicit CoincidentControlData(std::vector<int32_t> faces) : m_faces(std::move(faces)) {}

  const std::vector<int32_t>& GetCoincidentFaces() const { return m_faces; }

 private:
  std::vector<int32_t> m_faces;
};

}  // namespace ZEMUNIT015
