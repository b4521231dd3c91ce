/*
 * Describes a candidate circle by first point, centre, axis and angular step, tests points and
 * features against it, and turns a matching group into a CircularPatternDataUnit.
 * CreatePatternDataUnit gathers the compatible features by position, finds where an open pattern
 * begins, fills the index cells from there and gives up with null when too little is left.
 * IsEquivalentTo compares two candidates that may describe the same circle.
 */
#include "finders/patterns/CircularPatternIndicator.h"

#include <algorithm>
#include <cmath>

#include "finders/patterns/CircularPatternDataUnit.h"
#include "foundation/Tolerances.h"

namespace ZEMUNIT015 {

namespace {

// CircularPatternDataUnit skips negative indices as missing occurrences, so this value has to stay
// negative.
constexpr int kMissing = -1;
constexpr double kFullTurn = 2.0 * M_PI;

}  // namespace

CircularPatternIndicator::CircularPatternIndicator(const Vec& firstPoint, const Vec& centre,
                                                   const Dir& axis, double angularSpacing,
                                                   int count,
                                                   ZEM::CircularPatternSpacingType closed)
    : PatternIndicator(KindCircular),
      m_firstPoint(firstPoint),
      m_centre(centre),
      m_angularSpacing(angularSpacing),
      m_axis(axis),
      m_radius(Vec::DistanceTo(firstPoint, centre)),
      m_positionCount(count),
      m_closed(closed) {}

bool CircularPatternIndicator::GetGridPosition(const Vec& point, GridPosition& position) const {
  return GetCircularGridPosition(point, m_firstPoint, m_centre, m_axis, m_radius, m_angularSpacing,
                                 m_positionCount, position);
}

bool CircularPatternIndicator::IsFeatureCompatible(const FeatureDataUnit* exemplar,
                                                   const FeatureDataUnit* feature) const {
  return IsCircularFeatureCompatible(m_centre, m_axis, exemplar, feature);
}

// Circles match when one step is a multiple of the other, centre, radius and closedness agree, and
// one circle's first point falls on the other's grid. On a false return, replace is not written.
bool CircularPatternIndicator::IsEquivalentTo(const PatternIndicator& other, GridPosition& offset,
                                              bool& replace) const {
  if (other.GetKind() != GetKind()) return false;
  // Only a circle of this class is compared: the three-occurrence kind keeps other fields.
  const auto* circle = dynamic_cast<const CircularPatternIndicator*>(&other);
  if (circle == nullptr) return false;
  const double s = m_angularSpacing;
  const double os = circle->m_angularSpacing;
  if (!DoubleEqualTight(s, os) && !IsMultipleOfTight(s, os) && !IsMultipleOfTight(os, s))
    return false;
  if (!Vec::IsEqual(m_centre, circle->m_centre) || !DoubleEqual(m_radius, circle->m_radius) ||
      m_closed != circle->m_closed)
    return false;
  if (GetGridPosition(circle->m_firstPoint, offset)) {
    // Set when the other circle has more positions or a finer step: with 60 degrees here and 30
    // there it is true, while 30 degrees and 12 positions here against 60 and 6 gives false.
    replace = m_positionCount < circle->m_positionCount || s - os > TightTolerance;
    return true;
  }
  // Tried when the other's first point is off this grid but this first point may be on the
  // other's. The position found is only a test and is not passed back through offset.
  GridPosition reverse(0, 0);
  if (circle->GetGridPosition(m_firstPoint, reverse)) {
    replace = true;
    return true;
  }
  return false;
}

// Looks for the gap between neighbouring occurrences that is no whole number of steps and starts
// the pattern just after it. With a step of 50 degrees and occurrences at 0, 50 and 100, the way
// from the last back to the first is 260 degrees, so the first is the start. A gap of 100 is only
// a missing occurrence. If no gap qualifies, start keeps the caller's value.
bool CircularPatternIndicator::FindOpenCircularPatternStart(
    const CircularPatternIndicator& indicator, const PositionFeatures& positions, int& start) {
  if (indicator.IsClosed() || positions.empty()) return true;
  for (auto it = positions.begin(); it != positions.end(); ++it) {
    auto next = std::next(it);
    if (next == positions.end()) next = positions.begin();
    const FeatureDataUnit* a = it->second;
    const FeatureDataUnit* b = next->second;
    if (a == nullptr || b == nullptr) continue;
    const Vec va = a->GetOrigin() - indicator.m_centre;
    const Vec vb = b->GetOrigin() - indicator.m_centre;
    const double cosine = Vec::Dot(va, vb) / (Vec::Length(va) * Vec::Length(vb));
    const double angle = std::acos(std::clamp(cosine, -1.0, 1.0));
    const Vec c = Vec::Cross(va, vb);
    // Coincident or diametrically opposite points, and a lone occurrence paired with itself, give
    // no usable cross product to tell the turning sense, so they are passed over.
    if (Vec::Length(c) < LooseTolerance) continue;
    // acos gives at most half a turn; a cross product not along the axis means the way round in
    // the counting sense is the longer one.
    const double step =
        Vec::IsCoincident(Dir::FromVec(c), indicator.m_axis) ? angle : kFullTurn - angle;
    if (!IsMultipleOfTight(step, indicator.m_angularSpacing)) {
      start = next->first;
      return true;
    }
  }
  return true;
}

PatternDataUnit* CircularPatternIndicator::CreatePatternDataUnit(
    FeaturePatternFinder::PatternGroupType, const Features& group,
    const std::set<FeatureDataUnit*>& used, const std::map<FeatureDataUnit*, int>& groupIndex,
    const std::map<int, int>&) const {
  // Written as a negated comparison so that a NaN spacing is refused as well as zero and negative
  // ones.
  if (!(m_angularSpacing > 0.0) || Vec::Length(m_axis) < LooseTolerance) return nullptr;
  PositionFeatures positions;
  GatherCircularPositions(
      group,
      [this](const FeatureDataUnit* first, const FeatureDataUnit* member) {
        return IsFeatureCompatible(first, member);
      },
      positions);
  int start = 0;
  FindOpenCircularPatternStart(*this, positions, start);
  // One cell per position, so the unit's count equals its number of indices. A negative count is
  // raised to 0 before the cast, which would otherwise make a huge size.
  std::vector<int> cells(static_cast<size_t>(std::max(m_positionCount, 0)), kMissing);
  if (!FillCircularPatternIndices(positions, used, groupIndex, start, m_positionCount, cells))
    return nullptr;
  // At least three occurrences must be placed.
  if (std::count_if(cells.begin(), cells.end(), [](int c) { return c != kMissing; }) <= 2)
    return nullptr;
  ZEM::PatternShape shape = ZEM::PatternShapeCircular;
  // Radial when the first gathered feature's Z axis is perpendicular to the circle's axis. The
  // unit is newly allocated and no pointer to it is kept here.
  if (!positions.empty() && positions.begin()->second != nullptr &&
      Dir::IsPerpendicular(m_axis, positions.begin()->second->GetZAxis()))
    shape = ZEM::PatternShapeCircularRadial;
  return new CircularPatternDataUnit(shape, cells, m_positionCount, m_axis, m_angularSpacing,
                                     m_centre, m_radius, m_closed);
}

std::string CircularPatternIndicator::ToString() const {
  return CircularText("Circular", "Circle Origin", m_centre, m_axis, m_angularSpacing);
}

}  // namespace ZEMUNIT015
