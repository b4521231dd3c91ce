// Three features at 120 degrees about a central axis that some cylindrical face of the body
// lies on: a closed circle of three positions.
#pragma once

#include <zem/Enums.h>

#include "finders/patterns/PatternIndicator.h"

namespace ZEMUNIT015 {

class CircularThreeOccWithCenterPatternIndicator : public PatternIndicator {
 public:
  // The radius is the first point's distance from the centre.
  CircularThreeOccWithCenterPatternIndicator(const Vec& firstPoint, const Vec& centre,
                                             const Dir& axis);

  bool IsEquivalentTo(const PatternIndicator& other, GridPosition& offset,
                      bool& replace) const override;
  PatternDataUnit* CreatePatternDataUnit(FeaturePatternFinder::PatternGroupType groupType,
                                         const Features& group,
                                         const std::set<FeatureDataUnit*>& used,
                                         const std::map<FeatureDataUnit*, int>& groupIndex,
                                         const std::map<int, int>& groupFaceTags) const override;
  bool GetGridPosition(const Vec& point, GridPosition& position) const override;
  bool IsFeatureCompatible(const FeatureDataUnit* exemplar,
                           const FeatureDataUnit* feature) const override;
  std::string ToString() const override;

  const Vec& GetFirstPoint() const { return m_firstPoint; }
  const Vec& GetCentre() const { return m_centre; }
  const Dir& GetAxis() const { return m_axis; }
  double GetRadius() const { return m_radius; }
  double GetAngularSpacing() const { return m_angularSpacing; }
  int GetPositionCount() const { return m_positionCount; }
  ZEM::CircularPatternSpacingType GetClosed() const { return m_closed; }

 private:
  Vec m_firstPoint;
  Vec m_centre;
  Dir m_axis;
  double m_radius = 0.0;
  double m_angularSpacing = 0.0;
  int m_positionCount = 3;
  ZEM::CircularPatternSpacingType m_closed = ZEM::CircularPatternSpacingTypeClosed;
};

}  // namespace ZEMUNIT015
