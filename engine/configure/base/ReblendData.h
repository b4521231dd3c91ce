// One blend face configure hands to the solver to be rebuilt: the faces it is tangent to, its
// radius, and whether the solver should also hold that radius.
#pragma once

#include <cstdint>
#include <vector>

namespace ZEMUNIT015 {

class ReblendData {
 public:
  ReblendData() = default;
  ReblendData(int blendFace, const std::vector<int>& tangentFaces, double radius,
              bool addRadiusConstraint)
      : m_blendFace(blendFace),
        m_tangentFaces(tangentFaces),
        m_radius(radius),
        m_addRadiusConstraint(addRadiusConstraint) {}

  int32_t GetBlendFace() const { return m_blendFace; }
  const std::vector<int32_t>& GetTangentFaces() const { return m_tangentFaces; }
  double GetRadius() const { return m_radius; }
  bool AddRadiusConstraint() const { return m_addRadiusConstraint; }

 private:
  int32_t m_blendFace = 0;
  std::vector<int32_t> m_tangentFaces;
  double m_radius = 0.0;
  bool m_addRadiusConstraint = false;
};

}  // namespace ZEMUNIT015
