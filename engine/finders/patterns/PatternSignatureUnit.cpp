/*
 * Compares two pattern signatures, first by data type and shape, then by their exemplars or by
 * directions and points carried through a transform. The exemplar's type tag decides which
 * concrete class a pointer is cast to, so each cast relies on a tag test made before it. Exemplars
 * are only read here, through plain pointers that may be null.
 */
#include "finders/patterns/PatternSignatureUnit.h"

#include <cmath>

#include "finders/clones/CloneFeatureDataUnit.h"
#include "finders/clones/CloneSignatureUnit.h"
#include "finders/patterns/HoleFeatureDataUnit.h"
#include "foundation/Xform.h"

namespace ZEMUNIT015 {

namespace {

// Tests each axis separately, so the accepted region is a small cube, not a sphere, and a
// difference of exactly 1e-8 fails.
bool Within(const Vec& a, const Vec& b) {
  return std::fabs(a.x - b.x) < 1e-8 && std::fabs(a.y - b.y) < 1e-8 && std::fabs(a.z - b.z) < 1e-8;
}

}  // namespace

bool PatternSignatureUnit::MatchForPatternRecognition(const PatternSignatureUnit& other) const {
  if (m_patternDataType != other.m_patternDataType || m_patternShape != other.m_patternShape)
    return false;
  // With at least one null, comparing the pointers gives true only when both are null.
  if (m_exemplar == nullptr || other.m_exemplar == nullptr) return m_exemplar == other.m_exemplar;
  if (m_exemplar->GetType() != other.m_exemplar->GetType()) return true;
  switch (m_exemplar->GetType()) {
    case ZEM::FindGeometricFeatureTypeHole:
      return static_cast<const HoleFeatureDataUnit*>(m_exemplar)
          ->GetHoleSignature()
          .IsEqual(static_cast<const HoleFeatureDataUnit*>(other.m_exemplar)->GetHoleSignature());
    case ZEM::FindGeometricFeatureTypeCloneFeature: {
      const CloneSignatureUnit* a =
          static_cast<const CloneFeatureDataUnit*>(m_exemplar)->GetCloneSignature();
      const CloneSignatureUnit* b =
          static_cast<const CloneFeatureDataUnit*>(other.m_exemplar)->GetCloneSignature();
      // The same null rule as for exemplars: two absent signatures match, one absent signature
      // does not.
      if (a == nullptr || b == nullptr) return a == b;
      return a->GetGroupIdentifier() == b->GetGroupIdentifier();
    }
    default:
      return true;
  }
}

bool PatternSignatureUnit::MatchTransformedPatternGrid(const PatternSignatureUnit& other,
                                                       const Xform&) const {
  return m_patternDataType == other.m_patternDataType && m_patternShape == other.m_patternShape;
}

bool PatternSignatureUnit::MatchAllPositions(const std::vector<Vec>& a, const std::vector<Vec>& b,
                                             const Xform& transform) {
  if (a.size() != b.size()) return false;
  for (const Vec& p : a) {
    const Vec moved = Xform::TransformedPoint(transform, p);
    bool found = false;
    for (const Vec& q : b) found = found || Within(moved, q);
    if (!found) return false;
  }
  return true;
}

bool PatternSignatureUnit::MatchCloneXDirection(const PatternSignatureUnit& other,
                                                const Xform& rotation, const Xform* extra) const {
  if (m_exemplar == nullptr || other.m_exemplar == nullptr ||
      m_exemplar->GetType() != ZEM::FindGeometricFeatureTypeCloneFeature ||
      other.m_exemplar->GetType() != ZEM::FindGeometricFeatureTypeCloneFeature)
    return true;
  const std::vector<Dir> mine =
      static_cast<const CloneFeatureDataUnit*>(m_exemplar)->GetXDirections();
  const std::vector<Dir> theirs =
      static_cast<const CloneFeatureDataUnit*>(other.m_exemplar)->GetXDirections();
  if (mine.empty() && theirs.empty()) return true;
  // Without a direction of its own nothing can match.
  if (mine.empty()) return false;
  // The order matters because rotations do not commute. With a quarter turn about z and then one
  // about x, the x axis goes to y and then to z; the other way round it would end at y.
  Dir d = Xform::RotateDir(rotation, mine.front());
  if (extra != nullptr) d = Xform::RotateDir(*extra, d);
  for (const Dir& t : theirs)
    if (Vec::IsCoincident(d, t)) return true;
  return false;
}

}  // namespace ZEMUNIT015
