// A chain of blend faces to be rebuilt together, with the radius they are rebuilt to.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace ZEMUNIT015 {

class ReblendChain {
 public:
  ReblendChain(std::vector<int32_t> faces, double radius)
      : m_faces(std::move(faces)), m_radius(radius) {}

  const std::vector<int32_t>& GetFaces() const { return m_faces; }
  double GetRadius() const { return m_radius; }

 private:
  std::vector<int32_t> m_faces;
  double m_radius;
};

}  // namespace ZEMUNIT015
