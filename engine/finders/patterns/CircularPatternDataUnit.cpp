/*
 * Holds a circular pattern as an index array around an axis and re-orients it so that its axis
 * sense and first position agree with another frame or pattern. Every alignment comes down to two
 * changes: reversing the indices together with the axis, and rotating the indices of a closed
 * circle. GetPatternDirections derives the frame from the current indices, axis and centre, so a
 * frame read before an alignment may be stale after it. Spacing is in radians throughout.
 */
#include "finders/patterns/CircularPatternDataUnit.h"

#include <algorithm>
#include <cmath>

#include "finders/patterns/FeatureDataUnit.h"
#include "foundation/ProcessUtilities.h"
#include "foundation/Xform.h"

namespace ZEMUNIT015 {

namespace {

constexpr double kLinear = 1e-8;
constexpr double kAngular = 1e-11;
constexpr double kDegreesPerRadian = 57.29577951308232;

Xform RotationAbout(const Dir& axis, double angle) {
  Xform x;
  Xform::SetRotationAngle(x, axis, angle);
  return x;
}

// The shape is tested before the cast, which relies on the two circular shapes being carried only
// by units of this class.
bool IsClosedCircle(const PatternDataUnit& unit) {
  return (unit.GetPatternShape() == ZEM::PatternShapeCircular ||
          unit.GetPatternShape() == ZEM::PatternShapeCircularRadial) &&
         static_cast<const CircularPatternDataUnit&>(unit).GetCircularPatternSpacingType() ==
             ZEM::CircularPatternSpacingTypeClosed;
}

}  // namespace

CircularPatternDataUnit::CircularPatternDataUnit() { SetType(ZEM::PatternDataTypeCircular); }

CircularPatternDataUnit::CircularPatternDataUnit(ZEM::PatternShape shape,
                                                 const std::vector<int>& indices, int count,
                                                 const Dir& axisDirection, double spacing,
                                                 const Vec& centre, double radius,
                                                 ZEM::CircularPatternSpacingType spacingType)
    : PatternDataUnit(shape, indices),
      m_count(count),
      m_axisDirection(axisDirection),
      m_spacing(spacing),
      m_centre(centre),
      m_spacingType(spacingType),
      m_radius(radius) {
  // The base constructor is given only shape and indices; IsSimilarTo relies on this type before
  // it casts.
  SetType(ZEM::PatternDataTypeCircular);
}

// The index at position steps becomes position 0. Negative and oversized steps wrap: with 5
// indices, -1 gives ((-1 % 5) + 5) % 5 = 4, a rotation to the right by one. An empty array returns
// early because the modulo would divide by zero.
void CircularPatternDataUnit::RotateIndicesLeft(int steps) {
  std::vector<int> indices = GetIndices();
  if (indices.empty()) return;
  const int n = static_cast<int>(indices.size());
  const int k = ((steps % n) + n) % n;
  std::rotate(indices.begin(), indices.begin() + k, indices.end());
  SetIndices(indices);
}

// Makes the axis point to the side of e3, then, for a closed circle only, picks which position
// comes first. An open pattern has a real first and last occurrence, so its indices are never
// rotated. The first direction is not used.
void CircularPatternDataUnit::AlignPatternWithDirections(const Dir&, const Dir& e2, const Dir& e3,
                                                         const Features& features,
                                                         int startPosition) {
  if (Vec::Dot(m_axisDirection, e3) < 0.0) {
    m_axisDirection = Dir(-m_axisDirection);
    // Turning the axis round reverses the sense of counting, so the indices are reversed to keep
    // each occurrence at its place. A given start moves with them: with a count of 6, position 1
    // becomes 6 - 1 - 1 = 4. This needs m_count to equal the number of indices.
    std::vector<int> indices = GetIndices();
    std::reverse(indices.begin(), indices.end());
    SetIndices(indices);
    if (startPosition >= 0) startPosition = m_count - startPosition - 1;
  }
  if (!IsClosed()) return;
  // Without a given start, the present occurrence reaching farthest from the centre along e2 is
  // taken, the earlier one on a tie. The first present one is accepted whatever its reach, so the
  // initial 0.0 is no threshold. If all are missing, the start stays negative and nothing is
  // rotated.
  if (startPosition < 0) {
    double best = 0.0;
    const std::vector<int>& indices = GetIndices();
    for (size_t p = 0; p < indices.size(); ++p) {
      if (indices[p] < 0) continue;
      const double reach = Vec::Dot(features.at(indices[p])->GetOrigin() - m_centre, e2);
      if (startPosition < 0 || reach > best) {
        startPosition = static_cast<int>(p);
        best = reach;
      }
    }
  }
  if (startPosition > 0) RotateIndicesLeft(startPosition);
}

bool CircularPatternDataUnit::GetPatternDirections(Dir& e1, Dir& e2, Dir& e3,
                                                   const Features& features) const {
  e3 = m_axisDirection;
  // Position 0 may be missing, so the first present occurrence is used and its radial direction
  // turned back to where position 0 would be. For an axis along z and position 0 along x, e2 is x
  // and e1 is x cross z, which is -y, against the sense of counting.
  Xform back;
  GetRotFromFirstNonMissingOccToFirstOcc(features, back);
  const Vec origin = features.at(GetFirstNonMissingOccurrence(nullptr))->GetOrigin();
  e2 = Xform::RotateDir(back, Dir::FromVec(origin - m_centre));
  e1 = Dir::FromVec(Vec::Cross(e2, e3));
  return true;
}

void CircularPatternDataUnit::AlignClosedCircularStart(CircularPatternDataUnit* unit, const Dir& a,
                                                       const Dir& b, const Features& features) {
  Dir t1, t2, t3;
  ClearFrame(t1, t2, t3);
  unit->GetPatternDirections(t1, t2, t3, features);
  const double x = Vec::Dot(t2, b);
  // Rounding can push the dot product of two unit directions just past 1 or -1, where acos gives
  // NaN, so both ends are handled apart.
  const double angle = x >= 1.0 - kLinear ? 0.0 : x <= -1.0 + kLinear ? M_PI : std::acos(x);
  // Rounds to the nearest whole step. With six positions 60 degrees apart and position 0 lying 60
  // degrees from b, k is 1: the indices rotate left by 1 if position 0 leans towards a, otherwise
  // by 6 - 1 = 5.
  const int k = static_cast<int>(angle / unit->m_spacing + 0.5);
  if (k == 0) return;
  const int n = static_cast<int>(unit->GetIndices().size());
  unit->RotateIndicesLeft(Vec::Dot(t2, a) >= 0.0 ? k : n - k);
}

void CircularPatternDataUnit::AlignClosedCircularStartIfClosed(PatternDataUnit* unit, const Dir& a,
                                                               const Dir& b,
                                                               const Features& features) {
  if (IsClosedCircle(*unit))
    AlignClosedCircularStart(static_cast<CircularPatternDataUnit*>(unit), a, b, features);
}

// This unit supplies only the axis and spacing; the reference's frame is turned by the step
// between the two positions and the target aligned to it. From position 1 to 4 at 30 degrees the
// frame turns by 90 degrees, and a lower target position turns it backwards.
void CircularPatternDataUnit::AlignOccurrencePattern(int fromPosition, int toPosition,
                                                     PatternDataUnit* reference,
                                                     PatternDataUnit* target,
                                                     const Features& features) {
  Dir a1, a2, a3;
  ClearFrame(a1, a2, a3);
  if (!reference->GetPatternDirections(a1, a2, a3, features)) a2 = a3 = a1;
  const Xform turn = RotationAbout(m_axisDirection, (toPosition - fromPosition) * m_spacing);
  const Dir b1 = Xform::RotateDir(turn, a1), b2 = Xform::RotateDir(turn, a2),
            b3 = Xform::RotateDir(turn, a3);
  target->AlignPatternWithDirections(b1, b2, b3, features, -1);
  AlignClosedCircularStartIfClosed(target, b1, b2, features);
}

// Chooses, by the other pattern's shape, which of the two frames gives the axis sense and which
// the start. Other shapes leave this unit as it is.
void CircularPatternDataUnit::AlignWithPattern(PatternDataUnit* other, const Features& ownFeatures,
                                               const Features& otherFeatures) {
  Dir o1, o2, o3, t1, t2, t3;
  ClearFrame(o1, o2, o3);
  ClearFrame(t1, t2, t3);
  other->GetPatternDirections(o1, o2, o3, otherFeatures);
  GetPatternDirections(t1, t2, t3, ownFeatures);
  switch (other->GetPatternShape()) {
    case ZEM::PatternShapeRectangular:
    case ZEM::PatternShapeCircular:
      AlignPatternWithDirections(o1, o2, o3, ownFeatures, -1);
      break;
    case ZEM::PatternShapeLinear:
      if (GetPatternShape() == ZEM::PatternShapeCircularRadial)
        AlignPatternWithDirections(t1, t2, o1, ownFeatures, -1);
      else
        AlignPatternWithDirections(t1, o1, o3, ownFeatures, -1);
      break;
    case ZEM::PatternShapeCircularRadial: {
      // When this axis lies mostly along the other's axis, the other's frame can be taken over
      // directly. Otherwise the axes cross, and the sense must come from another direction.
      const double along = std::fabs(Vec::Dot(t3, o3));
      if (along > std::fabs(Vec::Dot(t1, o3)) && along > std::fabs(Vec::Dot(t2, o3))) {
        AlignPatternWithDirections(o1, o2, o3, ownFeatures, -1);
        break;
      }
      const auto* circle = static_cast<const CircularPatternDataUnit*>(other);
      // Changes the other pattern too: its axis is made to point from this centre towards its own.
      // With this centre at the origin, the other at z = -5 and o3 along +z, the product is -5 and
      // the other is flipped. Its frame is read again because o2, used next, may have changed.
      if (Vec::Dot(circle->m_centre - m_centre, o3) < 0.0) {
        other->AlignPatternWithDirections(o1, o2, Dir(-o3), otherFeatures, -1);
        other->GetPatternDirections(o1, o2, o3, otherFeatures);
      }
      AlignPatternWithDirections(t1, t2, o2, ownFeatures, -1);
      break;
    }
    default:
      break;
  }
}

std::string& CircularPatternDataUnit::Describe(std::string& out) const {
  out = FormatString("%s (%lu/%u) spacing=%.03f center=[%.6g,%.6g,%.6g]",
                     ZEM::PatternShapeToString(GetPatternShape()),
                     static_cast<unsigned long>(GetNumberOfNonMissingOccurrences()),
                     static_cast<unsigned>(m_count), m_spacing * kDegreesPerRadian, m_centre.x,
                     m_centre.y, m_centre.z);
  return out;
}

void CircularPatternDataUnit::CalculateAndSetOrientationIndexArray(const Features& features,
                                                                   const Dir* referenceDirection) {
  FillOrientationIndices(features, referenceDirection, true);
}

// An occurrence at position 2 with 60 degree spacing is turned by -120 degrees.
void CircularPatternDataUnit::GetRotFromFirstNonMissingOccToFirstOcc(const Features&,
                                                                     Xform& rotation) const {
  int p = 0;
  GetFirstNonMissingOccurrence(&p);
  rotation = p == 0 ? Xform::Identity() : RotationAbout(m_axisDirection, -p * m_spacing);
}

void CircularPatternDataUnit::GetOccurrenceStepRotation(Xform& rotation) const {
  rotation = RotationAbout(m_axisDirection, m_spacing);
}

// Centre, axis and which positions are missing are not compared, so equal circles at different
// places are similar.
bool CircularPatternDataUnit::IsSimilarTo(const PatternDataUnit& other) const {
  if (other.GetType() != GetType() || other.GetPatternShape() != GetPatternShape()) return false;
  const auto& o = static_cast<const CircularPatternDataUnit&>(other);
  return std::fabs(m_spacing - o.m_spacing) <= kLinear &&
         std::fabs(m_radius - o.m_radius) <= kLinear &&
         GetIndices().size() == o.GetIndices().size() && m_spacingType == o.m_spacingType;
}

double CircularPatternDataUnit::GetCharacteristicSpacing() const {
  // A quarter-turn spacing gives the diameter instead of the arc length: radius 10 yields 20, not
  // 15.7, while a 60 degree spacing yields about 10.47.
  if (std::fabs(m_spacing - M_PI / 2) <= kAngular) return 2.0 * m_radius;
  return m_radius * m_spacing;
}

}  // namespace ZEMUNIT015
