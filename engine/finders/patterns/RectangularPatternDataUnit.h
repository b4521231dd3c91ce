// A found grid of occurrences along two directions (perpendicular, skew, or a line when one
// count is 1). Position (i, j) is entry j * xCount + i of the indices and stands at
// origin + i xSpacing xDirection + j ySpacing yDirection.
#pragma once

#include "finders/patterns/PatternDataUnit.h"

namespace ZEMUNIT015 {

class RectangularPatternDataUnit : public PatternDataUnit {
 public:
  RectangularPatternDataUnit() = default;
  RectangularPatternDataUnit(ZEM::PatternShape shape, const std::vector<int>& indices, int xCount,
                             int yCount, const Dir& xDirection, const Dir& yDirection,
                             double xSpacing, double ySpacing, const Vec& origin);

  void AlignPatternWithDirections(const Dir& e1, const Dir& e2, const Dir& e3,
                                  const Features& features, int startPosition) override;
  bool GetPatternDirections(Dir& e1, Dir& e2, Dir& e3, const Features& features) const override;
  void AlignOccurrencePattern(int fromPosition, int toPosition, PatternDataUnit* reference,
                              PatternDataUnit* target, const Features& features) override;
  void AlignWithPattern(PatternDataUnit* other, const Features& ownFeatures,
                        const Features& otherFeatures) override;
  std::string& Describe(std::string& out) const override;
  void CalculateAndSetOrientationIndexArray(const Features& features,
                                            const Dir* referenceDirection) override;
  void GetRotFromFirstNonMissingOccToFirstOcc(const Features& features,
                                              Xform& rotation) const override;
  void GetOccurrenceStepRotation(Xform& rotation) const override;
  bool IsSimilarTo(const PatternDataUnit& other) const override;
  double GetCharacteristicSpacing() const override;

  int GetXCount() const { return m_xCount; }
  int GetYCount() const { return m_yCount; }
  const Dir& GetXDirection() const { return m_xDirection; }
  const Dir& GetYDirection() const { return m_yDirection; }
  double GetXSpacing() const { return m_xSpacing; }
  double GetYSpacing() const { return m_ySpacing; }
  const Vec& GetOrigin() const { return m_origin; }

 private:
  // A perpendicular grid turned and renumbered so that x follows e1 and y follows e2.
  void AlignGridWithDirections(const Dir& e1, const Dir& e2);

  int m_xCount = 0;
  int m_yCount = 0;
  Dir m_xDirection{1.0, 0.0, 0.0};
  Dir m_yDirection{0.0, 1.0, 0.0};
  double m_xSpacing = 0.0;
  double m_ySpacing = 0.0;
  Vec m_origin;
};

}  // namespace ZEMUNIT015
