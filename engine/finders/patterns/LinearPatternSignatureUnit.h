// The signature of a row of occurrences: its first position, spacing, count and direction.
#pragma once

#include "finders/patterns/PatternSignatureUnit.h"
#include "foundation/Dir.h"

namespace ZEMUNIT015 {

class LinearPatternSignatureUnit : public PatternSignatureUnit {
 public:
  LinearPatternSignatureUnit(ZEM::PatternDataType type, ZEM::PatternShape shape,
                             const FeatureDataUnit* exemplar, const Vec& origin, double spacing,
                             int count, const Dir& direction)
      : PatternSignatureUnit(type, shape, exemplar),
        m_origin(origin),
        m_spacing(spacing),
        m_count(count),
        m_direction(direction) {}

  // Also the same count and spacing.
  bool MatchForPatternRecognition(const PatternSignatureUnit& other) const override;
  // Both ends carried onto the other's, the exemplar's z axis turned onto the other's, and the
  // clone exemplars' orientations matched.
  bool MatchTransformedPatternGrid(const PatternSignatureUnit& other,
                                   const Xform& transform) const override;
  bool MatchCloneExemplarOrientations(const PatternSignatureUnit& other,
                                      const Xform& transform) const;
  bool TestMatchCloneExemplarOrientations(const PatternSignatureUnit& other,
                                          const Xform& transform) const {
    return MatchCloneExemplarOrientations(other, transform);
  }

  // The first and the last position.
  std::vector<Vec> GetLinearGridPositions() const;
  const Vec& GetOrigin() const { return m_origin; }
  double GetSpacing() const { return m_spacing; }
  int GetCount() const { return m_count; }
  const Dir& GetDirection() const { return m_direction; }

 private:
  Vec m_origin;
  double m_spacing;
  int m_count;
  Dir m_direction;
};

}  // namespace ZEMUNIT015
