#include "finders/patterns/RectangularPatternSignatureUnit.h"

#include <algorithm>
#include <cmath>

#include "foundation/Xform.h"

namespace ZEMUNIT015 {

namespace {
bool Same(double a, double b) { return std::fabs(a - b) <= 1e-8; }
}  // namespace

bool VecLexicographicLess(const Vec& a, const Vec& b) {
  if (!Same(a.x, b.x)) return a.x < b.x;
  if (!Same(a.y, b.y)) return a.y < b.y;
  return a.z < b.z;
}

bool RectangularPatternSignatureUnit::MatchForPatternRecognition(
    const PatternSignatureUnit& other) const {
  if (!PatternSignatureUnit::MatchForPatternRecognition(other)) return false;
  const auto* o = dynamic_cast<const RectangularPatternSignatureUnit*>(&other);
  if (o == nullptr) return false;
  if (m_xCount == o->m_xCount && m_yCount == o->m_yCount && Same(m_xSpacing, o->m_xSpacing) &&
      Same(m_ySpacing, o->m_ySpacing))
    return true;
  return m_xCount == o->m_yCount && m_yCount == o->m_xCount && Same(m_xSpacing, o->m_ySpacing) &&
         Same(m_ySpacing, o->m_xSpacing);
}

bool RectangularPatternSignatureUnit::MatchTransformedPatternGrid(const PatternSignatureUnit& other,
                                                                  const Xform& transform) const {
  if (!PatternSignatureUnit::MatchTransformedPatternGrid(other, transform)) return false;
  const auto* o = dynamic_cast<const RectangularPatternSignatureUnit*>(&other);
  return o != nullptr &&
         MatchAllPositions(GetRectCornerGridPositions(), o->GetRectCornerGridPositions(),
                           transform) &&
         MatchCloneExemplarOrientations(other, transform);
}

bool RectangularPatternSignatureUnit::MatchCloneExemplarOrientations(
    const PatternSignatureUnit& other, const Xform& transform) const {
  return MatchCloneXDirection(other, transform, nullptr);
}

std::vector<Vec> RectangularPatternSignatureUnit::GetRectCornerGridPositions() const {
  const Vec x = m_xDirection * ((m_xCount - 1) * m_xSpacing);
  const Vec y = m_yDirection * ((m_yCount - 1) * m_ySpacing);
  return {m_origin, m_origin + x, m_origin + y, m_origin + x + y};
}

Vec RectangularPatternSignatureUnit::GetLowestValueGridCornerPosition() const {
  // The order is tolerant, so not transitive: the first in a single pass, never a sort.
  const std::vector<Vec> corners = GetRectCornerGridPositions();
  return *std::min_element(corners.begin(), corners.end(), VecLexicographicLess);
}

}  // namespace ZEMUNIT015
