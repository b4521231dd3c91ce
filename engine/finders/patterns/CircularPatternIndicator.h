// Positions on a circle about an axis, a fixed angular step apart from the exemplar's origin;
// closed when the step divides the full turn, else an arc whose last position is one short of
// the turn.
#pragma once

#include <zem/Enums.h>

#include "finders/patterns/PatternIndicator.h"

namespace ZEMUNIT015 {

class CircularPatternIndicator : public PatternIndicator {
 public:
  // The radius is the first point's distance from the centre.
  CircularPatternIndicator(const Vec& firstPoint, const Vec& centre, const Dir& axis,
                           double angularSpacing, int count,
                           ZEM::CircularPatternSpacingType closed);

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

  // The position whose cell starts the pattern: after the one step of an arc that is not a
  // whole number of spacings; 0 for a closed circle or when every step is whole.
  static bool FindOpenCircularPatternStart(const CircularPatternIndicator& indicator,
                                           const PositionFeatures& positions, int& start);

  const Vec& GetFirstPoint() const { return m_firstPoint; }
  const Vec& GetCentre() const { return m_centre; }
  double GetAngularSpacing() const { return m_angularSpacing; }
  const Dir& GetAxis() const { return m_axis; }
  double GetRadius() const { return m_radius; }
  int GetPositionCount() const { return m_positionCount; }
  ZEM::CircularPatternSpacingType GetClosed() const { return m_closed; }
  bool IsClosed() const { return m_closed == ZEM::CircularPatternSpacingTypeClosed; }

 private:
  Vec m_firstPoint;
  Vec m_centre;
  double m_angularSpacing = 0.0;
  Dir m_axis;
  double m_radius = 0.0;
  int m_positionCount = 0;
  ZEM::CircularPatternSpacingType m_closed = ZEM::CircularPatternSpacingTypeOpen;
};

}  // namespace ZEMUNIT015
