#include "finders/patterns/CircularPatternSignatureUnit.h"

#include <cmath>

#include "finders/patterns/FeatureDataUnit.h"
#include "foundation/Tolerances.h"
#include "foundation/Xform.h"

namespace ZEMUNIT015 {

namespace {

bool Same(double a, double b) { return std::fabs(a - b) <= 1e-8; }

bool Within(const Vec& a, const Vec& b) {
  return std::fabs(a.x - b.x) < 1e-8 && std::fabs(a.y - b.y) < 1e-8 && std::fabs(a.z - b.z) < 1e-8;
}

bool IsCircle(ZEM::PatternShape shape) {
  return shape == ZEM::PatternShapeCircular || shape == ZEM::PatternShapeCircularRadial;
}

}  // namespace

bool CircularPatternSignatureUnit::MatchForPatternRecognition(
    const PatternSignatureUnit& other) const {
  const bool base = PatternSignatureUnit::MatchForPatternRecognition(other);
  if (!base || !IsCircle(GetPatternShape())) return base;
  const auto* o = dynamic_cast<const CircularPatternSignatureUnit*>(&other);
  return o != nullptr && m_isOpen == o->m_isOpen && Same(m_radius, o->m_radius) &&
         Same(m_spacing, o->m_spacing) && m_count == o->m_count;
}

bool CircularPatternSignatureUnit::MatchTransformedPatternGrid(const PatternSignatureUnit& other,
                                                               const Xform& transform) const {
  if (!PatternSignatureUnit::MatchTransformedPatternGrid(other, transform)) return false;
  const auto* o = dynamic_cast<const CircularPatternSignatureUnit*>(&other);
  if (o == nullptr || !IsCircle(GetPatternShape())) return false;
  bool grid;
  if (GetPatternShape() == ZEM::PatternShapeCircular && m_isOpen)
    grid = MatchAllPositions(GetOpenCircularFirstAndLastGridPositions(),
                             o->GetOpenCircularFirstAndLastGridPositions(), transform);
  else
    grid = MatchPositionOnClosedCircularPatternGrid(GetClosedCircularFirstGridPosition(),
                                                    o->GetClosedCircularFirstGridPosition(),
                                                    transform, o->m_centre, o->m_count);
  return grid && MatchCloneExemplarOrientations(other, transform);
}

bool CircularPatternSignatureUnit::MatchCloneExemplarOrientations(const PatternSignatureUnit& other,
                                                                  const Xform& transform) const {
  const auto* o = dynamic_cast<const CircularPatternSignatureUnit*>(&other);
  if (o == nullptr || GetExemplar() == nullptr || o->GetExemplar() == nullptr)
    return MatchCloneXDirection(other, transform, nullptr);
  // The turn about the other's axis that brings this exemplar's radial onto the other's.
  const Dir ra = Dir::FromVec(GetExemplar()->GetOrigin() - m_centre);
  const Dir rb = Dir::FromVec(o->GetExemplar()->GetOrigin() - o->m_centre);
  const double angle =
      SignedAngleBetweenDirs(Xform::RotateDir(transform, ra), rb, o->m_axisDirection);
  Xform turn;
  Xform::SetRotationAngle(turn, o->m_axisDirection, angle);
  return MatchCloneXDirection(other, transform, &turn);
}

Vec CircularPatternSignatureUnit::GetClosedCircularFirstGridPosition() const {
  return m_centre + m_firstDirection * m_radius;
}

std::vector<Vec> CircularPatternSignatureUnit::GetOpenCircularFirstAndLastGridPositions() const {
  const Vec first = GetClosedCircularFirstGridPosition();
  Xform turn;
  Xform::SetRotationAngle(turn, m_axisDirection, (m_count - 1) * m_spacing);
  return {first, m_centre + Xform::RotateVec(turn, first - m_centre)};
}

bool CircularPatternSignatureUnit::MatchPositionOnClosedCircularPatternGrid(
    const Vec& p, const Vec& q, const Xform& transform, const Vec& centre, int count) {
  const Vec moved = Xform::TransformedPoint(transform, p);
  if (Within(moved, q)) return true;
  const double angle = AngleBetweenDirs(Dir::FromVec(moved - centre), Dir::FromVec(q - centre));
  if (std::fabs(angle) <= 1e-11) return true;
  return count > 0 && IsMultipleOfTight(angle, 2 * M_PI / count);
}

}  // namespace ZEMUNIT015
