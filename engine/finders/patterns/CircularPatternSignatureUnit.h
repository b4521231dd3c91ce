// The signature of a circle of occurrences: its centre, radius, spacing and count, whether it is
// open, its axis and the direction from the centre to the exemplar.
#pragma once

#include "finders/patterns/PatternSignatureUnit.h"
#include "foundation/Dir.h"

namespace ZEMUNIT015 {

class CircularPatternSignatureUnit : public PatternSignatureUnit {
 public:
  CircularPatternSignatureUnit(ZEM::PatternDataType type, ZEM::PatternShape shape,
                               const FeatureDataUnit* exemplar, bool isOpen, const Vec& centre,
                               double radius, int count, double spacing, const Dir& axisDirection,
                               const Dir& firstDirection)
      : PatternSignatureUnit(type, shape, exemplar),
        m_centre(centre),
        m_radius(radius),
        m_spacing(spacing),
        m_count(count),
        m_isOpen(isOpen),
        m_axisDirection(axisDirection),
        m_firstDirection(firstDirection) {}

  // Also both open or both closed, the same radius, spacing and count.
  bool MatchForPatternRecognition(const PatternSignatureUnit& other) const override;
  // An open circle's ends carried onto the other's, a closed one's first position onto a
  // position of the other's circle; and the clone exemplars' orientations matched.
  bool MatchTransformedPatternGrid(const PatternSignatureUnit& other,
                                   const Xform& transform) const override;
  bool MatchCloneExemplarOrientations(const PatternSignatureUnit& other,
                                      const Xform& transform) const;
  bool TestMatchCloneExemplarOrientations(const PatternSignatureUnit& other,
                                          const Xform& transform) const {
    return MatchCloneExemplarOrientations(other, transform);
  }

  Vec GetClosedCircularFirstGridPosition() const;
  std::vector<Vec> GetOpenCircularFirstAndLastGridPositions() const;
  // p carried by the transform onto q, or onto the circle about the centre a whole number of
  // steps of the full turn divided by count away from it.
  static bool MatchPositionOnClosedCircularPatternGrid(const Vec& p, const Vec& q,
                                                       const Xform& transform, const Vec& centre,
                                                       int count);

  const Vec& GetCentre() const { return m_centre; }
  double GetRadius() const { return m_radius; }
  double GetSpacing() const { return m_spacing; }
  int GetCount() const { return m_count; }
  bool GetIsOpen() const { return m_isOpen; }
  const Dir& GetAxisDirection() const { return m_axisDirection; }
  const Dir& GetFirstDirection() const { return m_firstDirection; }

 private:
  Vec m_centre;
  double m_radius;
  double m_spacing;
  int m_count;
  bool m_isOpen;
  Dir m_axisDirection;
  Dir m_firstDirection;
};

}  // namespace ZEMUNIT015
