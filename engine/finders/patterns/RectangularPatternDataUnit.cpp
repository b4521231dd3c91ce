/*
 * Realigns, describes and compares a found grid or line of occurrences. An alignment takes a frame
 * of directions from one pattern and passes it to another, which may flip or exchange its axes.
 * Whenever that happens, the indices, counts, spacings, directions and origin must change
 * together, or a cell would no longer stand where its index says. Skew grids supply no frame and
 * are left as they are by alignment.
 */
#include "finders/patterns/RectangularPatternDataUnit.h"

#include <lithocore/lx.h>

#include <algorithm>
#include <cmath>

#include "finders/patterns/CircularPatternDataUnit.h"
#include "finders/patterns/FeatureDataUnit.h"
#include "foundation/ProcessUtilities.h"
#include "foundation/Xform.h"
#include "kernel/LXUtils.h"

namespace ZEMUNIT015 {

namespace {

// The bound is absolute and inclusive, in the same unit as the spacings.
constexpr double kSpacingTolerance = 1e-8;

bool Same(double a, double b) { return std::fabs(a - b) <= kSpacingTolerance; }

}  // namespace

// The index list must hold xCount * yCount entries, row by row along x, because realigning the
// grid reads every cell by that rule.
RectangularPatternDataUnit::RectangularPatternDataUnit(ZEM::PatternShape shape,
                                                       const std::vector<int>& indices, int xCount,
                                                       int yCount, const Dir& xDirection,
                                                       const Dir& yDirection, double xSpacing,
                                                       double ySpacing, const Vec& origin)
    : PatternDataUnit(shape, indices),
      m_xCount(xCount),
      m_yCount(yCount),
      m_xDirection(xDirection),
      m_yDirection(yDirection),
      m_xSpacing(xSpacing),
      m_ySpacing(ySpacing),
      m_origin(origin) {}

void RectangularPatternDataUnit::AlignPatternWithDirections(const Dir& e1, const Dir& e2,
                                                            const Dir&, const Features&, int) {
  if (GetPatternShape() == ZEM::PatternShapeRectangular) {
    AlignGridWithDirections(e1, e2);
    return;
  }
  if (GetPatternShape() != ZEM::PatternShapeLinear) return;
  const double a = Vec::Dot(m_xDirection, e1), b = Vec::Dot(m_xDirection, e2);
  // The direction with the larger absolute dot product decides. With a = 0.2 and b = -0.9 the line
  // is reversed, since b is the stronger and negative; a tie goes to b.
  if ((std::fabs(a) > std::fabs(b) ? a : b) >= 0.0) return;
  std::vector<int> indices = GetIndices();
  std::reverse(indices.begin(), indices.end());
  SetIndices(indices);
  const Dir reversed(-m_xDirection);
  m_xDirection = reversed;
  m_yDirection = reversed;
  // The origin moves to the former last occurrence. Four occurrences 5 apart from 0 along +x
  // become a line along -x, and 0 - (-1) * (3 * 5) puts its origin at 15.
  m_origin = m_origin - reversed * ((m_xCount - 1) * m_xSpacing);
}

void RectangularPatternDataUnit::AlignGridWithDirections(const Dir& e1, const Dir& e2) {
  struct Axis {
    Dir direction;
    int count;
    double spacing;
    bool reversed;
  };
  // Only e1 decides the exchange: y takes the place of x when it lies closer to e1, whichever way
  // it points. On a tie the axes stay.
  const bool swap = std::fabs(Vec::Dot(m_yDirection, e1)) > std::fabs(Vec::Dot(m_xDirection, e1));
  Axis x{m_xDirection, m_xCount, m_xSpacing, false}, y{m_yDirection, m_yCount, m_ySpacing, false};
  if (swap) std::swap(x, y);
  for (auto [axis, e] : {std::pair<Axis*, const Dir*>{&x, &e1}, {&y, &e2}}) {
    // Once the axes are paired with e1 and e2, one that points against its target is flipped; a
    // dot product of zero leaves it alone.
    if (Vec::Dot(axis->direction, *e) >= 0.0) continue;
    axis->direction = Dir(-axis->direction);
    axis->reversed = true;
  }
  const std::vector<int>& old = GetIndices();
  // The new list is built apart from the old one, since every step still reads old entries.
  std::vector<int> indices;
  indices.reserve(old.size());
  for (int j = 0; j < y.count; ++j)
    for (int i = 0; i < x.count; ++i) {
      // Undoes the flips first and the exchange second to find the old cell. In a 3x2 grid with
      // only the axes exchanged, new cell (1, 0) gives a = 1 and b = 0, hence old cell (0, 1),
      // entry 1 * 3 + 0 = 3.
      const int a = x.reversed ? x.count - 1 - i : i, b = y.reversed ? y.count - 1 - j : j;
      const int oldI = swap ? b : a, oldJ = swap ? a : b;
      // Uses the old m_xCount as row length, so the members may only be overwritten after this
      // loop. A list that is too short makes at() throw.
      indices.push_back(old.at(static_cast<size_t>(oldJ * m_xCount + oldI)));
    }
  SetIndices(indices);
  m_xDirection = x.direction;
  m_xCount = x.count;
  m_xSpacing = x.spacing;
  m_yDirection = y.direction;
  m_yCount = y.count;
  m_ySpacing = y.spacing;
  // Runs after the members are set: direction, count and spacing here are the new ones, and
  // stepping back along the flipped direction reaches the old far end.
  if (x.reversed) m_origin = m_origin - m_xDirection * ((m_xCount - 1) * m_xSpacing);
  if (y.reversed) m_origin = m_origin - m_yDirection * ((m_yCount - 1) * m_ySpacing);
}

// A rectangular grid is its own frame, while a line must borrow its other directions from the
// surface under its first present occurrence. A caller must clear the frame beforehand, because
// some paths leave e2 or e3 unwritten: a cylinder sets no e3, and other non-planar surfaces set
// neither yet still return true. With no face underneath the result is false although e1 is
// already set.
bool RectangularPatternDataUnit::GetPatternDirections(Dir& e1, Dir& e2, Dir& e3,
                                                      const Features& features) const {
  if (GetPatternShape() == ZEM::PatternShapeRectangular) {
    e1 = m_xDirection;
    e2 = m_yDirection;
    e3 = Dir::FromVec(Vec::Cross(m_xDirection, m_yDirection));
    return true;
  }
  if (GetPatternShape() != ZEM::PatternShapeLinear) return false;
  e1 = m_xDirection;
  const std::vector<int>& unders = features.at(GetFirstNonMissingOccurrence(nullptr))->GetUnders();
  if (unders.empty()) return false;
  LXUtils lx;
  Vec position;
  const int32_t surfaceClass =
      lx.GetAnalyticData(unders.front(), nullptr, nullptr, &position, nullptr, nullptr, nullptr,
                         nullptr, nullptr, nullptr);
  Dir normal, d1, d2;
  ClearFrame(normal, d1, d2);
  lx.FaceEvalNormalAtPoint(unders.front(), position, &normal, &d1, &d2, nullptr, nullptr);
  if (surfaceClass == LX_CLASS_plane) {
    e3 = normal;
    // Lies in the plane, square to the line: a normal along z and a line along x give y.
    e2 = Dir::FromVec(Vec::Cross(normal, e1));
  } else if (surfaceClass == LX_CLASS_cyl) {
    e2 = d2;
  }
  return true;
}

void RectangularPatternDataUnit::AlignOccurrencePattern(int, int, PatternDataUnit* reference,
                                                        PatternDataUnit* target,
                                                        const Features& features) {
  Dir a1, a2, a3;
  ClearFrame(a1, a2, a3);
  // The result is ignored, so after a failure the target is aligned with whatever the cleared
  // frame holds.
  reference->GetPatternDirections(a1, a2, a3, features);
  target->AlignPatternWithDirections(a1, a2, a3, features, -1);
  CircularPatternDataUnit::AlignClosedCircularStartIfClosed(target, a1, a2, features);
}

void RectangularPatternDataUnit::AlignWithPattern(PatternDataUnit* other,
                                                  const Features& ownFeatures,
                                                  const Features& otherFeatures) {
  Dir o1, o2, o3;
  ClearFrame(o1, o2, o3);
  other->GetPatternDirections(o1, o2, o3, otherFeatures);
  // A line offers one dependable direction, so it is passed for all three, and the choice between
  // e1 and e2 has no effect on a linear pattern.
  if (other->GetPatternShape() == ZEM::PatternShapeLinear)
    AlignPatternWithDirections(o1, o1, o1, ownFeatures, -1);
  else
    AlignPatternWithDirections(o1, o2, o3, ownFeatures, -1);
}

std::string& RectangularPatternDataUnit::Describe(std::string& out) const {
  // The pair in parentheses is present occurrences over grid cells; a 3x2 grid with one missing
  // reads (5/6).
  out = FormatString(
      "%s %ux%u (%lu/%u) x.sp=%.6g y.sp=%.6g xdir=[%.6g,%.6g,%.6g] ydir=[%.6g,%.6g,%.6g] "
      "origin=[%.6g,%.6g,%.6g]",
      ZEM::PatternShapeToString(GetPatternShape()), static_cast<unsigned>(m_xCount),
      static_cast<unsigned>(m_yCount),
      static_cast<unsigned long>(GetNumberOfNonMissingOccurrences()),
      static_cast<unsigned>(m_xCount * m_yCount), m_xSpacing, m_ySpacing, m_xDirection.x,
      m_xDirection.y, m_xDirection.z, m_yDirection.x, m_yDirection.y, m_yDirection.z, m_origin.x,
      m_origin.y, m_origin.z);
  return out;
}

void RectangularPatternDataUnit::CalculateAndSetOrientationIndexArray(
    const Features& features, const Dir* referenceDirection) {
  FillOrientationIndices(features, referenceDirection, false);
}

void RectangularPatternDataUnit::GetRotFromFirstNonMissingOccToFirstOcc(const Features&,
                                                                        Xform& rotation) const {
  // Occurrences of a grid differ by translation alone, so no rotation separates them.
  rotation = Xform::Identity();
}

void RectangularPatternDataUnit::GetOccurrenceStepRotation(Xform& rotation) const {
  rotation = Xform::Identity();
}

bool RectangularPatternDataUnit::IsSimilarTo(const PatternDataUnit& other) const {
  if (other.GetType() != GetType() || other.GetPatternShape() != GetPatternShape() ||
      other.GetIndices().size() != GetIndices().size())
    return false;
  const auto& o = static_cast<const RectangularPatternDataUnit&>(other);
  const bool inOrder = Same(m_xSpacing, o.m_xSpacing) && Same(m_ySpacing, o.m_ySpacing);
  // Covers a grid whose axes are named the other way round: 2x6 with spacings 5 and 8 matches 6x2
  // with spacings 8 and 5. With equal counts on both axes either pairing will do, as the counts
  // cannot tell the axes apart.
  const bool crosswise = Same(m_ySpacing, o.m_xSpacing) && Same(m_xSpacing, o.m_ySpacing);
  if (m_xCount == m_yCount && o.m_xCount == m_xCount && o.m_yCount == m_yCount)
    return inOrder || crosswise;
  if (m_xCount == o.m_xCount && m_yCount == o.m_yCount) return inOrder;
  if (m_xCount == o.m_yCount && m_yCount == o.m_xCount) return crosswise;
  return true;
}

// The diagonal of one cell for a grid, so spacings 3 and 4 give 5; a single row has just its x
// spacing.
double RectangularPatternDataUnit::GetCharacteristicSpacing() const {
  if (m_yCount == 1) return m_xSpacing;
  return std::sqrt(m_xSpacing * m_xSpacing + m_ySpacing * m_ySpacing);
}

}  // namespace ZEMUNIT015
