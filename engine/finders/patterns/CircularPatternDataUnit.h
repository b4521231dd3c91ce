// A found circle of occurrences about an axis: position k stands at the angle k * spacing from
// position 0 about the axis; a closed pattern's spacing divides the full turn.
#pragma once

#include "finders/patterns/PatternDataUnit.h"

namespace ZEMUNIT015 {

class CircularPatternDataUnit : public PatternDataUnit {
 public:
  CircularPatternDataUnit();
  CircularPatternDataUnit(ZEM::PatternShape shape, const std::vector<int>& indices, int count,
                          const Dir& axisDirection, double spacing, const Vec& centre,
                          double radius, ZEM::CircularPatternSpacingType spacingType);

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

  // A closed circular unit started at the position nearest the direction b, counted the way a
  // points.
  static void AlignClosedCircularStart(CircularPatternDataUnit* unit, const Dir& a, const Dir& b,
                                       const Features& features);
  // The same for a unit that is a closed circle (shape 2 or 4, spacing type 1); others are left.
  static void AlignClosedCircularStartIfClosed(PatternDataUnit* unit, const Dir& a, const Dir& b,
                                               const Features& features);

  int GetCount() const { return m_count; }
  const Dir& GetAxisDirection() const { return m_axisDirection; }
  double GetSpacing() const { return m_spacing; }
  const Vec& GetCentre() const { return m_centre; }
  ZEM::CircularPatternSpacingType GetCircularPatternSpacingType() const { return m_spacingType; }
  double GetRadius() const { return m_radius; }
  void SetCount(int count) { m_count = count; }
  void SetAxisDirection(const Dir& axis) { m_axisDirection = axis; }
  void SetSpacing(double spacing) { m_spacing = spacing; }
  void SetCentre(const Vec& centre) { m_centre = centre; }
  void SetRadius(double radius) { m_radius = radius; }

 private:
  bool IsClosed() const { return m_spacingType == ZEM::CircularPatternSpacingTypeClosed; }
  void RotateIndicesLeft(int steps);

  int m_count = 0;
  Dir m_axisDirection;
  double m_spacing = 0.0;
  Vec m_centre;
  ZEM::CircularPatternSpacingType m_spacingType = ZEM::CircularPatternSpacingTypeOpen;
  double m_radius = 0.0;
};

}  // namespace ZEMUNIT015
