/*
 * Compares rows of occurrences, first by count and spacing, then by carrying the two end positions
 * and the exemplar's direction through a transform. Each override runs the base class test first
 * and then needs the other signature to be linear too.
 */
#include "finders/patterns/LinearPatternSignatureUnit.h"

#include <cmath>

#include "finders/patterns/FeatureDataUnit.h"
#include "foundation/Xform.h"

namespace ZEMUNIT015 {

bool LinearPatternSignatureUnit::MatchForPatternRecognition(
    const PatternSignatureUnit& other) const {
  if (!PatternSignatureUnit::MatchForPatternRecognition(other)) return false;
  const auto* o = dynamic_cast<const LinearPatternSignatureUnit*>(&other);
  // Another kind of signature makes the cast null, which means no match rather than an error.
  return o != nullptr && m_count == o->m_count && std::fabs(m_spacing - o->m_spacing) <= 1e-8;
}

bool LinearPatternSignatureUnit::MatchTransformedPatternGrid(const PatternSignatureUnit& other,
                                                             const Xform& transform) const {
  if (!PatternSignatureUnit::MatchTransformedPatternGrid(other, transform)) return false;
  const auto* o = dynamic_cast<const LinearPatternSignatureUnit*>(&other);
  if (o == nullptr ||
      !MatchAllPositions(GetLinearGridPositions(), o->GetLinearGridPositions(), transform))
    return false;
  // Both exemplars are dereferenced just below, so a row without one cannot match.
  if (GetExemplar() == nullptr || o->GetExemplar() == nullptr) return false;
  if (!Vec::IsCoincident(Xform::RotateDir(transform, GetExemplar()->GetZAxis()),
                         o->GetExemplar()->GetZAxis()))
    return false;
  return MatchCloneExemplarOrientations(other, transform);
}

bool LinearPatternSignatureUnit::MatchCloneExemplarOrientations(const PatternSignatureUnit& other,
                                                                const Xform& transform) const {
  return MatchCloneXDirection(other, transform, nullptr);
}

std::vector<Vec> LinearPatternSignatureUnit::GetLinearGridPositions() const {
  // Count 4 and spacing 10 put the last position 30 along the direction; a count of 1 gives the
  // origin twice.
  return {m_origin, m_origin + m_direction * ((m_count - 1) * m_spacing)};
}

}  // namespace ZEMUNIT015
