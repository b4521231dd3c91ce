#include "finders/patterns/CircularThreeOccWithCenterPatternIndicator.h"

#include <algorithm>

#include "finders/patterns/CircularPatternDataUnit.h"
#include "foundation/Tolerances.h"

namespace ZEMUNIT015 {

namespace {

constexpr int kMissing = -1;
// A third of the full turn, 2 pi / 3.
constexpr double kThirdTurn = 2.0943951023931953;

}  // namespace

CircularThreeOccWithCenterPatternIndicator::CircularThreeOccWithCenterPatternIndicator(
    const Vec& firstPoint, const Vec& centre, const Dir& axis)
    : PatternIndicator(KindCircular),
      m_firstPoint(firstPoint),
      m_centre(centre),
      m_axis(axis),
      m_radius(Vec::DistanceTo(firstPoint, centre)),
      m_angularSpacing(kThirdTurn) {}

bool CircularThreeOccWithCenterPatternIndicator::GetGridPosition(const Vec& point,
                                                                 GridPosition& position) const {
  return GetCircularGridPosition(point, m_firstPoint, m_centre, m_axis, m_radius, m_angularSpacing,
                                 m_positionCount, position);
}

bool CircularThreeOccWithCenterPatternIndicator::IsFeatureCompatible(
    const FeatureDataUnit* exemplar, const FeatureDataUnit* feature) const {
  return IsCircularFeatureCompatible(m_centre, m_axis, exemplar, feature);
}

bool CircularThreeOccWithCenterPatternIndicator::IsEquivalentTo(const PatternIndicator& other,
                                                                GridPosition& offset,
                                                                bool& replace) const {
  if (other.GetKind() != GetKind()) return false;
  // Only a triple of this class is compared: the circular kind keeps other fields.
  const auto* triple = dynamic_cast<const CircularThreeOccWithCenterPatternIndicator*>(&other);
  if (triple == nullptr) return false;
  if (!Vec::IsEqual(m_centre, triple->m_centre) || !DoubleEqual(m_radius, triple->m_radius))
    return false;
  if (GetGridPosition(triple->m_firstPoint, offset)) return true;
  GridPosition reverse(0, 0);
  if (triple->GetGridPosition(m_firstPoint, reverse)) {
    replace = true;
    return true;
  }
  return false;
}

PatternDataUnit* CircularThreeOccWithCenterPatternIndicator::CreatePatternDataUnit(
    FeaturePatternFinder::PatternGroupType groupType, const Features& group,
    const std::set<FeatureDataUnit*>& used, const std::map<FeatureDataUnit*, int>& groupIndex,
    const std::map<int, int>&) const {
  if (Vec::Length(m_axis) < LooseTolerance) return nullptr;
  // Holes of planar and radial groups are taken on their position alone.
  PositionFeatures positions;
  GatherCircularPositions(
      group,
      [this, groupType](const FeatureDataUnit* first, const FeatureDataUnit* member) {
        if (member->GetType() == ZEM::FindGeometricFeatureTypeHole &&
            groupType != FeaturePatternFinder::PatternGroupTypeGeneral)
          return true;
        return IsFeatureCompatible(first, member);
      },
      positions);
  std::vector<int> cells(static_cast<size_t>(m_positionCount), kMissing);
  if (!FillCircularPatternIndices(positions, used, groupIndex, 0, m_positionCount, cells))
    return nullptr;
  if (std::count_if(cells.begin(), cells.end(), [](int c) { return c != kMissing; }) < 3)
    return nullptr;
  // With start 0 and every cell filled, the first cell holds the feature at position 0.
  const auto firstOccupied = positions.find(0);
  ZEM::PatternShape shape = ZEM::PatternShapeCircular;
  if (firstOccupied != positions.end() && firstOccupied->second != nullptr &&
      Dir::IsPerpendicular(m_axis, firstOccupied->second->GetZAxis()))
    shape = ZEM::PatternShapeCircularRadial;
  return new CircularPatternDataUnit(shape, cells, m_positionCount, m_axis, m_angularSpacing,
                                     m_centre, m_radius, m_closed);
}

std::string CircularThreeOccWithCenterPatternIndicator::ToString() const {
  return CircularText("CircularThreeOccWithCenter", "Origin", m_centre, m_axis, m_angularSpacing);
}

}  // namespace ZEMUNIT015
