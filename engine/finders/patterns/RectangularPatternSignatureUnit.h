// The signature of a grid of occurrences: position (0, 0), the spacings, counts and directions.
#pragma once

#include "finders/patterns/PatternSignatureUnit.h"
#include "foundation/Dir.h"

namespace ZEMUNIT015 {

// By x beyond 1e-8, then by y beyond 1e-8, then by z.
bool VecLexicographicLess(const Vec& a, const Vec& b);

class RectangularPatternSignatureUnit : public PatternSignatureUnit {
 public:
  RectangularPatternSignatureUnit(ZEM::PatternDataType type, ZEM::PatternShape shape,
                                  const FeatureDataUnit* exemplar, const Vec& origin,
                                  double xSpacing, double ySpacing, int xCount, int yCount,
                                  const Dir& xDirection, const Dir& yDirection)
      : PatternSignatureUnit(type, shape, exemplar),
        m_origin(origin),
        m_xSpacing(xSpacing),
        m_ySpacing(ySpacing),
        m_xCount(xCount),
        m_yCount(yCount),
        m_xDirection(xDirection),
        m_yDirection(yDirection) {}

  // Also the same counts and spacings, in order or crosswise.
  bool MatchForPatternRecognition(const PatternSignatureUnit& other) const override;
  // The four corners carried onto the other's, and the clone exemplars' orientations matched.
  bool MatchTransformedPatternGrid(const PatternSignatureUnit& other,
                                   const Xform& transform) const override;
  bool MatchCloneExemplarOrientations(const PatternSignatureUnit& other,
                                      const Xform& transform) const;
  bool TestMatchCloneExemplarOrientations(const PatternSignatureUnit& other,
                                          const Xform& transform) const {
    return MatchCloneExemplarOrientations(other, transform);
  }

  // (0, 0), the end of the x row, the end of the y column, the far corner.
  std::vector<Vec> GetRectCornerGridPositions() const;
  Vec GetLowestValueGridCornerPosition() const;
  const Vec& GetOrigin() const { return m_origin; }
  double GetXSpacing() const { return m_xSpacing; }
  double GetYSpacing() const { return m_ySpacing; }
  int GetXCount() const { return m_xCount; }
  int GetYCount() const { return m_yCount; }
  const Dir& GetXDirection() const { return m_xDirection; }
  const Dir& GetYDirection() const { return m_yDirection; }

 private:
  Vec m_origin;
  double m_xSpacing;
  double m_ySpacing;
  int m_xCount;
  int m_yCount;
  Dir m_xDirection;
  Dir m_yDirection;
};

}  // namespace ZEMUNIT015
