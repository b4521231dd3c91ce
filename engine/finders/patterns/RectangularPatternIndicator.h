// A row or grid from the exemplar's origin along two directions with a spacing each. A linear
// indicator (a row) has the y direction equal to the x direction and a y spacing of 0.
#pragma once

#include "finders/patterns/PatternIndicator.h"

namespace ZEMUNIT015 {

class RectangularPatternIndicator : public PatternIndicator {
 public:
  RectangularPatternIndicator(const Vec& origin, const Dir& xDirection, const Dir& yDirection,
                              double xSpacing, double ySpacing);

  bool IsEquivalentTo(const PatternIndicator& other, GridPosition& offset,
                      bool& replace) const override;
  PatternDataUnit* CreatePatternDataUnit(FeaturePatternFinder::PatternGroupType groupType,
                                         const Features& group,
                                         const std::set<FeatureDataUnit*>& used,
                                         const std::map<FeatureDataUnit*, int>& groupIndex,
                                         const std::map<int, int>& groupFaceTags) const override;
  // The caller starts the position at (0, 0).
  bool GetGridPosition(const Vec& point, GridPosition& position) const override;
  bool IsFeatureCompatible(const FeatureDataUnit* exemplar,
                           const FeatureDataUnit* feature) const override;
  std::string ToString() const override;

  const Vec& GetOrigin() const { return m_origin; }
  const Dir& GetXDirection() const { return m_xDirection; }
  const Dir& GetYDirection() const { return m_yDirection; }
  double GetXSpacing() const { return m_xSpacing; }
  double GetYSpacing() const { return m_ySpacing; }
  bool IsLinear() const { return m_ySpacing == 0.0; }

 private:
  // The unsigned distances of d along x and along y, with their signs; along skew directions
  // each through the meeting of the lines, 0 and +1 when they do not meet.
  void DistancesAlongAxes(const Vec& d, double& a, int& si, double& b, int& sj) const;

  Vec m_origin;
  Dir m_xDirection;
  Dir m_yDirection;
  double m_xSpacing = 0.0;
  double m_ySpacing = 0.0;
};

}  // namespace ZEMUNIT015
