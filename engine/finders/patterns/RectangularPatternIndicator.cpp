/*
 * Places features on a grid spanned by an origin, two directions and two spacings, and builds a
 * pattern from those that fit. A point is split into distances along the axes, which become signed
 * whole steps if they are multiples of the spacings. That cell lookup serves both the comparison
 * of two indicators and the gathering of features for a pattern. Cells count from the indicator's
 * origin and may be negative; only the finished pattern is renumbered from zero.
 */
#include "finders/patterns/RectangularPatternIndicator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "finders/patterns/RectangularPatternDataUnit.h"
#include "foundation/Predicates.h"
#include "foundation/ProcessUtilities.h"
#include "foundation/Tolerances.h"
#include "foundation/Xform.h"

namespace ZEMUNIT015 {

namespace {

// Marks a cell with no feature; the cells all start with it, and those still holding it are left
// out when the present ones are counted.
constexpr int kMissing = -1;

// The signed count of d's steps along one axis.
int Sign(double dot) { return dot < 0.0 ? -1 : 1; }

// Where the line through p along along meets the line through origin along toward: the
// distance of the meeting point from origin and whether it lies toward's way. 0 and +1 when the
// lines do not meet or meet at origin.
void DistanceAlongLine(const Vec& p, const Dir& along, const Vec& origin, const Dir& toward,
                       double& distance, int& sign) {
  distance = 0.0;
  sign = 1;
  Vec onP, onOrigin;
  ClosestPointsOfLines(p, along, origin, toward, &onP, &onOrigin);
  // Lines in space may pass without meeting, in which case their closest points differ and the
  // defaults stand.
  if (!Vec::IsEqual(onP, onOrigin) || Vec::IsEqual(onOrigin, origin)) return;
  const Vec q = onOrigin - origin;
  distance = Vec::Length(q);
  sign = Vec::IsCoincident(Dir::FromVec(q), toward) ? 1 : -1;
}

}  // namespace

// A y spacing of 0 stands for a single line along x, which the position lookup treats as a case of
// its own.
RectangularPatternIndicator::RectangularPatternIndicator(const Vec& origin, const Dir& xDirection,
                                                         const Dir& yDirection, double xSpacing,
                                                         double ySpacing)
    : PatternIndicator(KindRectangular),
      m_origin(origin),
      m_xDirection(xDirection),
      m_yDirection(yDirection),
      m_xSpacing(xSpacing),
      m_ySpacing(ySpacing) {}

// Dot products give the steps only for perpendicular axes or for a line with both directions
// alike. On skew axes the point is projected parallel to the other axis instead. With x = (1, 0),
// y = (0.6, 0.8) and d = (11, 8), that yields 5 along x and 10 along y, whereas the dot product
// with x would give 11.
void RectangularPatternIndicator::DistancesAlongAxes(const Vec& d, double& a, int& si, double& b,
                                                     int& sj) const {
  if (Dir::IsPerpendicular(m_xDirection, m_yDirection) ||
      Vec::IsCoincident(m_xDirection, m_yDirection)) {
    const double dx = Vec::Dot(d, m_xDirection);
    const double dy = Vec::Dot(d, m_yDirection);
    a = std::fabs(dx);
    si = Sign(dx);
    b = std::fabs(dy);
    sj = Sign(dy);
    return;
  }
  const Vec point = m_origin + d;
  DistanceAlongLine(point, m_xDirection, m_origin, m_yDirection, b, sj);
  DistanceAlongLine(point, m_yDirection, m_origin, m_xDirection, a, si);
}

bool RectangularPatternIndicator::GetGridPosition(const Vec& point, GridPosition& position) const {
  const Vec d = point - m_origin;
  // At the origin the position is not written, so a caller should pass in (0, 0).
  if (Vec::Length(d) < LooseTolerance) return true;
  double a = 0.0, b = 0.0;
  int si = 1, sj = 1;
  DistancesAlongAxes(d, a, si, b, sj);
  int32_t i = 0, j = 0;
  const bool alongX = IsMultipleOf(a, m_xSpacing, &i);
  if (alongX && m_ySpacing > 0.0) {
    if (!IsMultipleOf(b, m_ySpacing, &j)) return false;
    // The distances are absolute, so the signs return here: 10 against the x direction with
    // spacing 5 is step -2.
    position = GridPosition(si * i, sj * j);
    return true;
  }
  if (m_ySpacing == 0.0) {
    // The dot product drops any sideways offset, so the parallel test is needed: d = (10, 3, 0)
    // has 10 along x, a multiple of 5, yet lies off the line.
    if (!alongX || !Vec::IsParallelTo(d, m_xDirection)) return false;
    position = GridPosition(si * i, 0);
    return true;
  }
  return false;
}

bool RectangularPatternIndicator::IsFeatureCompatible(const FeatureDataUnit* exemplar,
                                                      const FeatureDataUnit* feature) const {
  if (exemplar == nullptr || feature == nullptr) return false;
  Xform shift;
  // The feature must match the exemplar after a pure shift between their origins; no rotation is
  // put into the transform.
  const Vec t = feature->GetOrigin() - exemplar->GetOrigin();
  shift.t[0] = t.x;
  shift.t[1] = t.y;
  shift.t[2] = t.z;
  return exemplar->ConfirmOrientation(shift, feature);
}

bool RectangularPatternIndicator::IsEquivalentTo(const PatternIndicator& other,
                                                 GridPosition& offset, bool& replace) const {
  if (other.GetKind() != GetKind()) return false;
  const auto* grid = dynamic_cast<const RectangularPatternIndicator*>(&other);
  if (grid == nullptr) return false;
  const bool spacingsPair =
      (FeaturePatternFinder::AreSpacingsCompatible(m_xSpacing, grid->m_xSpacing) &&
       FeaturePatternFinder::AreSpacingsCompatible(m_ySpacing, grid->m_ySpacing)) ||
      (FeaturePatternFinder::AreSpacingsCompatible(m_xSpacing, grid->m_ySpacing) &&
       FeaturePatternFinder::AreSpacingsCompatible(m_ySpacing, grid->m_xSpacing));
  if (!spacingsPair) return false;
  // The axes may also pair crosswise, but only when this grid's own two spacings are compatible.
  const bool directionsPair =
      (Dir::IsParallel(m_xDirection, grid->m_xDirection) &&
       Dir::IsParallel(m_yDirection, grid->m_yDirection)) ||
      (FeaturePatternFinder::AreSpacingsCompatible(m_xSpacing, m_ySpacing) &&
       Dir::IsParallel(m_yDirection, grid->m_xDirection) &&
       Dir::IsParallel(m_xDirection, grid->m_yDirection));
  if (!directionsPair) return false;
  if (GetGridPosition(grid->m_origin, offset)) {
    // Set when this grid steps wider than the other by more than the tolerance on x, or on y if
    // the other has a y spacing.
    replace = m_xSpacing - grid->m_xSpacing > LooseTolerance ||
              (grid->m_ySpacing != 0.0 && m_ySpacing - grid->m_ySpacing > LooseTolerance);
    return true;
  }
  GridPosition reverse(0, 0);
  // This grid's origin may lie on the other grid though the reverse failed, as with a finer grid.
  // The offset then keeps the caller's value, because the position found here is not passed on.
  if (grid->GetGridPosition(m_origin, reverse)) {
    replace = true;
    return true;
  }
  return false;
}

// Returns a new pattern that the caller must take over, or null when neither axis is usable, the
// cells cannot be filled, or too few are occupied.
PatternDataUnit* RectangularPatternIndicator::CreatePatternDataUnit(
    FeaturePatternFinder::PatternGroupType, const Features& group,
    const std::set<FeatureDataUnit*>& used, const std::map<FeatureDataUnit*, int>& groupIndex,
    const std::map<int, int>&) const {
  const bool usableX = m_xSpacing > 0.0 && Vec::Length(m_xDirection) >= LooseTolerance;
  const bool usableY = m_ySpacing > 0.0 && Vec::Length(m_yDirection) >= LooseTolerance;
  if (!usableX && !usableY) return nullptr;

  // Gather: the mapped features and the group's other features on the grid that match the
  // exemplar; the bounds always hold the exemplar's own cell.
  const FeaturePositions& mapped = GetFeaturePositions();
  FeatureDataUnit* first = GetFirstFeature();
  // Takes the comparator of the mapped features, so both maps order their keys alike.
  FeaturePositions found(mapped.key_comp());
  int minI = 0, maxI = 0, minJ = 0, maxJ = 0;
  for (FeatureDataUnit* member : group) {
    if (member == nullptr || used.count(member) != 0) continue;
    GridPosition position(0, 0);
    if (const auto it = mapped.find(member); it != mapped.end()) {
      position = it->second;
    } else {
      if (!GetGridPosition(member->GetOrigin(), position)) continue;
      if (!IsFeatureCompatible(first, member)) continue;
      found.emplace(member, position);
    }
    minI = std::min(minI, position.first);
    maxI = std::max(maxI, position.first);
    minJ = std::min(minJ, position.second);
    maxJ = std::max(maxJ, position.second);
  }

  // Both bounds are inclusive: steps -1 to 2 make 4 columns.
  const int xCount = maxI - minI + 1;
  const int yCount = maxJ - minJ + 1;
  // Each count is widened before multiplying, so the product is not formed in int.
  std::vector<int> cells(static_cast<size_t>(xCount) * static_cast<size_t>(yCount), kMissing);
  if (!FillRectangularPatternIndices(mapped, used, groupIndex, minI, minJ, xCount, cells) ||
      !FillRectangularPatternIndices(found, used, groupIndex, minI, minJ, xCount, cells))
    return nullptr;
  // Two occurrences or fewer do not make a pattern.
  if (std::count_if(cells.begin(), cells.end(), [](int c) { return c != kMissing; }) <= 2)
    return nullptr;

  // Moves the origin to the lowest cell, which becomes cell (0, 0) of the pattern. With minI = -2
  // and spacing 5 it shifts by -10 along x.
  const Vec origin =
      m_origin + m_xDirection * (minI * m_xSpacing) + m_yDirection * (minJ * m_ySpacing);
  ZEM::PatternShape shape = ZEM::PatternShapeRectangular;
  // Tested before the angle, so a single row or column counts as linear even when the two
  // directions are skew.
  if (xCount == 1 || yCount == 1)
    shape = ZEM::PatternShapeLinear;
  else if (!Dir::IsPerpendicular(m_xDirection, m_yDirection))
    shape = ZEM::PatternShapeRectangularSkew;
  return new RectangularPatternDataUnit(shape, cells, xCount, yCount, m_xDirection, m_yDirection,
                                        m_xSpacing, m_ySpacing, origin);
}

std::string RectangularPatternIndicator::ToString() const {
  std::string out = "Indicator Type: Rectangular\n";
  out += FormatString("Origin: [%g, %g, %g]\n", m_origin.x, m_origin.y, m_origin.z);
  out += FormatString("X Direction: [%g, %g, %g], X Spacing: %g\n", m_xDirection.x, m_xDirection.y,
                      m_xDirection.z, m_xSpacing);
  out += FormatString("Y Direction: [%g, %g, %g], Y Spacing: %g\n", m_yDirection.x, m_yDirection.y,
                      m_yDirection.z, m_ySpacing);
  return out;
}

}  // namespace ZEMUNIT015
