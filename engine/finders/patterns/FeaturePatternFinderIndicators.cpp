// The indicator search of the feature-pattern finder: rows, grids and circles drawn from one
// feature and its nearest neighbours, filed so that equivalent arrangements merge, and rows
// combined into grids.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "finders/patterns/CircularPatternIndicator.h"
#include "finders/patterns/CircularThreeOccWithCenterPatternIndicator.h"
#include "finders/patterns/FeatureDataUnit.h"
#include "finders/patterns/FeaturePatternFinder.h"
#include "finders/patterns/RectangularPatternIndicator.h"
#include "foundation/Predicates.h"
#include "foundation/Tolerances.h"
#include "foundation/ZEMBody.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

constexpr double kFullTurn = 2.0 * M_PI;
constexpr double kRightAngle = M_PI / 2.0;
// The interior angle of an equilateral triangle, pi / 3.
constexpr double kSixthTurn = 1.0471975511965976;

// Tested before a difference of origins is made into a direction, since a vector of almost no
// length has no usable one.
bool IsShort(const Vec& v) { return Vec::Length(v) < LooseTolerance; }

// Both neighbours are compared with f; they are not compared with each other.
bool BothCompatible(const PatternIndicator& indicator, const FeatureDataUnit* f,
                    const FeatureDataUnit* a, const FeatureDataUnit* b) {
  return indicator.IsFeatureCompatible(f, a) && indicator.IsFeatureCompatible(f, b);
}

// The centre and axis of the circle through f, a and b (ua, ub: the unit vectors from f to a
// and to b); false when the planes give none.
bool CircleThroughThree(const Vec& f, const Vec& a, const Vec& b, const Dir& ua, const Dir& ub,
                        Vec& centre, Dir& axis) {
  // Each plane halves the segment from f to a neighbour at a right angle, so the line where the
  // two planes meet holds the points equally far from f, a and b. The circle's centre is where
  // that line crosses the plane of the three points. Parallel ua and ub give parallel planes and
  // no such line.
  Vec linePoint;
  Dir lineDirection;
  if (!IntersectPlanes((f + a) * 0.5, ua, (f + b) * 0.5, ub, &linePoint, &lineDirection))
    return false;
  // The sign sets the sense of rotation: a right-handed turn about the axis leads from f towards
  // b. With f = (1,0,0), a = (0,1,0) and b = (0,-1,0) the cross product points along +z, so the
  // axis is -z, and a quarter turn about it takes f to b.
  axis = Dir::FromVec(-Vec::Cross(ua, ub));
  return IntersectLineWithPlane(linePoint, lineDirection, f, axis, &centre);
}

// Files the indicator: the first equivalent entry takes the feature (the finer of the two
// arrangements staying in the list), or the indicator is appended. False when merged: the
// caller deletes what the pointer then holds.
bool FileIndicator(PatternIndicator*& indicator, FeatureDataUnit* f,
                   FeaturePatternFinder::Indicators& list,
                   const std::map<FeatureDataUnit*, int>& featureIndex, bool positionFromGrid,
                   const std::function<void(PatternIndicator*)>& updatePositions) {
  indicator->SetFeatureOrder(&featureIndex);
  for (auto& entry : list) {
    // Both are reset for each entry, so nothing an earlier comparison wrote carries over.
    GridPosition offset(0, 0);
    bool replace = false;
    if (!entry.second->IsEquivalentTo(*indicator, offset, replace)) continue;
    // The new arrangement inherits the positions gathered so far and takes over the entry. After
    // the swap the caller's pointer holds the old arrangement, which is the one it must delete.
    if (replace) {
      indicator->SetFeaturePositions(entry.second->GetFeaturePositions());
      std::swap(entry.second, indicator);
    }
    PatternIndicator* kept = entry.second;
    GridPosition position = offset;
    // Rows and grids work out the position from the feature's origin. Circles keep the offset that
    // the equivalence test reported.
    if (positionFromGrid && f != nullptr) kept->GetGridPosition(f->GetOrigin(), position);
    if (f != nullptr) kept->AddFeaturePosition(f, position);
    // The inherited positions were counted on the old arrangement, so they are worked out again on
    // the one that replaced it.
    if (replace) updatePositions(kept);
    // The count starts at 1 when an indicator is appended, so it tells how many times this
    // arrangement has been filed.
    ++entry.first;
    return false;
  }
  if (f != nullptr) {
    GridPosition position(0, 0);
    if (positionFromGrid) indicator->GetGridPosition(f->GetOrigin(), position);
    indicator->AddFeaturePosition(f, position);
  }
  // From here on the list holds the pointer, so the caller must not delete it after a result of
  // true.
  list.emplace_back(1, indicator);
  return true;
}

}  // namespace

// Spacings fit when one is a whole multiple of the other, in either order: 10 and 30 are
// compatible, 10 and 15 are not.
bool FeaturePatternFinder::AreSpacingsCompatible(double a, double b) {
  return DoubleEqual(a, b) || IsMultipleOf(a, b) || IsMultipleOf(b, a);
}

bool FeaturePatternFinder::AreFeaturesCollinear(const FeatureDataUnit* f, const FeatureDataUnit* a,
                                                const FeatureDataUnit* b) {
  if (f == nullptr || a == nullptr || b == nullptr) return false;
  return Dir::IsParallel(Dir::FromVec(a->GetOrigin() - f->GetOrigin()),
                         Dir::FromVec(b->GetOrigin() - f->GetOrigin()));
}

void FeaturePatternFinder::UpdateIndicatorFeaturePositions(PatternIndicator* indicator) {
  if (indicator == nullptr) return;
  // The loop writes positions back into the indicator, so it runs over a copy rather than over the
  // container being changed.
  const PatternIndicator::FeaturePositions held = indicator->GetFeaturePositions();
  for (const auto& [feature, old] : held) {
    GridPosition position(0, 0);
    // A feature off the new grid keeps its old position.
    if (feature != nullptr && indicator->GetGridPosition(feature->GetOrigin(), position))
      indicator->SetFeaturePosition(feature, position);
  }
}

bool FeaturePatternFinder::AddRectangularPatternIndicator(PatternIndicator*& indicator,
                                                          FeatureDataUnit* f, Indicators& list) {
  return FileIndicator(indicator, f, list, m_featureIndex, true,
                       [this](PatternIndicator* kept) { UpdateIndicatorFeaturePositions(kept); });
}

bool FeaturePatternFinder::AddCircularPatternIndicator(PatternIndicator*& indicator,
                                                       FeatureDataUnit* f, Indicators& list) {
  return FileIndicator(indicator, f, list, m_featureIndex, false,
                       [this](PatternIndicator* kept) { UpdateIndicatorFeaturePositions(kept); });
}

// Looks for f as the middle of three features in a row, that is, with two neighbours at the same
// distance on one line through it. For features at x = 0, 10 and 20 the middle one has the class
// 10 with two members and gives a row of spacing 10; the end ones have one feature in each class
// and give nothing.
void FeaturePatternFinder::FindLinearPatternIndicators(FeatureDataUnit* f,
                                                       const DistanceClasses& classes,
                                                       Indicators& list) {
  if (f == nullptr) return;
  for (const auto& [distance, members] : classes) {
    if (members.size() != 2 || members[0] == nullptr || members[1] == nullptr) continue;
    const Vec a = members[0]->GetOrigin() - f->GetOrigin();
    const Vec b = members[1]->GetOrigin() - f->GetOrigin();
    // A neighbour that coincides with f ends the whole search for f, not just this class.
    if (IsShort(a) || IsShort(b)) return;
    const Dir ua = Dir::FromVec(a);
    if (!Dir::IsParallel(ua, Dir::FromVec(b))) continue;
    // A row is stored as a rectangular indicator whose y spacing is 0 and whose two directions are
    // the same.
    PatternIndicator* indicator =
        new RectangularPatternIndicator(f->GetOrigin(), ua, ua, distance, 0.0);
    if (!BothCompatible(*indicator, f, members[0], members[1])) {
      delete indicator;
      continue;
    }
    if (!AddRectangularPatternIndicator(indicator, f, list)) delete indicator;
    // The first class that yields a row settles the matter for f, even when its indicator was
    // merged into an entry already in the list.
    return;
  }
}

// Picks one neighbour along each side of a possible grid cell at f, then checks that the two sides
// are perpendicular and the features compatible. The result is null or a new indicator that the
// caller owns.
RectangularPatternIndicator* FeaturePatternFinder::MakeRectangularPatternIndicator(
    FeatureDataUnit* f, const std::pair<double, Features>& c1,
    const std::pair<double, Features>& c2) {
  if (f == nullptr) return nullptr;
  const Features& first = c1.second;
  const Features& second = c2.second;
  FeatureDataUnit* g1 = nullptr;
  FeatureDataUnit* g2 = nullptr;
  double s1 = c1.first;
  double s2 = c2.first;
  if (first.size() == 2) {
    if (AreFeaturesCollinear(f, first[0], first[1])) {
      // Here f lies inside a row, and the other class must supply the single neighbour across it.
      // With f at (0,0), neighbours at (-10,0) and (10,0) and a third at (0,25), the spacings are
      // 10 and 25.
      if (second.size() != 1) return nullptr;
      g1 = first[0];
      g2 = second[0];
    } else {
      g1 = first[0];
      g2 = first[1];
      // Two neighbours at one distance but not on one line make f the corner of a square cell, so
      // both spacings come from the first class and the second class is not used.
      s2 = c1.first;
    }
  } else if (first.size() == 1) {
    g1 = first[0];
    if (second.size() == 1)
      g2 = second[0];
    else if (second.size() == 2)
      g2 = AreFeaturesCollinear(f, g1, second[0]) ? second[1] : second[0];
    else
      return nullptr;
  } else {
    return nullptr;
  }
  if (g1 == nullptr || g2 == nullptr) return nullptr;
  const Vec u = g1->GetOrigin() - f->GetOrigin();
  const Vec w = g2->GetOrigin() - f->GetOrigin();
  if (IsShort(u) || IsShort(w)) return nullptr;
  const Dir uu = Dir::FromVec(u);
  const Dir uw = Dir::FromVec(w);
  // This also drops diagonals. In a 10 by 25 cell, the side of 10 paired with the diagonal of
  // about 26.9 is not at a right angle.
  if (!Dir::IsPerpendicular(uu, uw)) return nullptr;
  auto* indicator = new RectangularPatternIndicator(f->GetOrigin(), uu, uw, s1, s2);
  if (!BothCompatible(*indicator, f, g1, g2)) {
    delete indicator;
    return nullptr;
  }
  return indicator;
}

void FeaturePatternFinder::FindRectangularPatternIndicators(FeatureDataUnit* f,
                                                            const DistanceClasses& classes,
                                                            Indicators& list) {
  auto file = [&](RectangularPatternIndicator* made) {
    if (made == nullptr) return;
    PatternIndicator* indicator = made;
    if (!AddRectangularPatternIndicator(indicator, f, list)) delete indicator;
  };
  // With a single class there is no second one to pair with, so its two members are handed over as
  // two classes of one member at the same distance. They give a square cell if they stand at a
  // right angle.
  if (classes.size() == 1) {
    const auto& [distance, members] = classes.front();
    if (members.size() != 2) return;
    file(MakeRectangularPatternIndicator(f, {distance, {members[0]}}, {distance, {members[1]}}));
    return;
  }
  for (size_t i = 0; i < classes.size(); ++i)
    for (size_t j = i + 1; j < classes.size(); ++j)
      file(MakeRectangularPatternIndicator(f, classes[i], classes[j]));
}

// Takes f and two neighbours at the same distance as three successive positions on a circle. The
// angle theta between the neighbours, seen from f, fixes the step: on a regular polygon of n
// corners it is pi - 2 pi / n, so the step is pi - theta.
void FeaturePatternFinder::FindCircularPatternIndicators(PatternGroupType groupType,
                                                         FeatureDataUnit* f,
                                                         const DistanceClasses& classes,
                                                         Indicators& list) {
  if (f == nullptr || classes.empty()) return;
  const Features& nearest = classes.front().second;
  if (nearest.size() != 2 && nearest.size() != 3) return;
  // Holes of planar groups make squares, not circles, of a right angle.
  const bool rightAngleAllowed = groupType == PatternGroupTypeRadial ||
                                 groupType == PatternGroupTypeGeneral ||
                                 f->GetType() == ZEM::FindGeometricFeatureTypePattern ||
                                 f->GetType() == ZEM::FindGeometricFeatureTypeCloneFeature;
  for (size_t i = 0; i < nearest.size(); ++i)
    for (size_t j = i + 1; j < nearest.size(); ++j) {
      FeatureDataUnit* a = nearest[i];
      FeatureDataUnit* b = nearest[j];
      if (a == nullptr || b == nullptr) continue;
      const Vec va = a->GetOrigin() - f->GetOrigin();
      const Vec vb = b->GetOrigin() - f->GetOrigin();
      if (IsShort(va) || IsShort(vb)) return;
      const Dir ua = Dir::FromVec(va);
      const Dir ub = Dir::FromVec(vb);
      if (Dir::IsParallel(ua, ub)) continue;
      // Rounding can push the dot product of two unit vectors just past 1 or -1, where acos
      // returns NaN; the clamp prevents that.
      const double theta = std::acos(std::clamp(Vec::Dot(ua, ub), -1.0, 1.0));
      // Four positions give a right angle and more than four a wider one. Three give 60 degrees,
      // which is turned down here and handled by FindCircularThreeOccWithCenterPatternIndicators.
      const bool accepted =
          DoubleEqualTight(theta, kRightAngle)
              ? rightAngleAllowed
              : theta > kRightAngle && theta < M_PI && !DoubleEqualTight(theta, M_PI);
      if (!accepted) continue;
      Vec centre;
      Dir axis;
      if (!CircleThroughThree(f->GetOrigin(), a->GetOrigin(), b->GetOrigin(), ua, ub, centre, axis))
        continue;
      const double spacing = M_PI - theta;
      // A step so small that its count of positions is no int (three features all but in a
      // line) counts no circle.
      const double steps = std::floor(kFullTurn / spacing);
      // The negated comparison also rejects NaN, and the strict limit leaves room for the n + 1
      // below without overflow.
      if (!(steps < static_cast<double>(std::numeric_limits<int32_t>::max()))) continue;
      int32_t n = 0;
      const bool closed = IsMultipleOfTight(kFullTurn, spacing, &n);
      // An angle of 120 degrees gives a step of 60, which divides the full turn into a closed
      // circle of 6. An angle of 130 gives a step of 50, which fits 7.2 times: n is 7, and the
      // open circle has 8 positions, from 0 to 350 degrees.
      if (!closed) n = static_cast<int32_t>(steps);
      PatternIndicator* indicator = new CircularPatternIndicator(
          f->GetOrigin(), centre, axis, spacing, closed ? n : n + 1,
          closed ? ZEM::CircularPatternSpacingTypeClosed : ZEM::CircularPatternSpacingTypeOpen);
      GridPosition pa(0, 0), pb(0, 0);
      if (!indicator->GetGridPosition(a->GetOrigin(), pa) ||
          !indicator->GetGridPosition(b->GetOrigin(), pb)) {
        delete indicator;
        // A neighbour that is off its own circle ends the search for f, whereas features that are
        // merely incompatible let the next pair be tried.
        return;
      }
      if (!BothCompatible(*indicator, f, a, b)) {
        delete indicator;
        continue;
      }
      if (!AddCircularPatternIndicator(indicator, f, list)) delete indicator;
    }
}

void FeaturePatternFinder::FindCircularThreeOccWithCenterPatternIndicators(
    PatternGroupType groupType, FeatureDataUnit* f, const DistanceClasses& classes,
    Indicators& list) {
  if (f == nullptr || classes.empty()) return;
  const Features& nearest = classes.front().second;
  if (nearest.size() != 2 || nearest[0] == nullptr || nearest[1] == nullptr) return;
  FeatureDataUnit* a = nearest[0];
  FeatureDataUnit* b = nearest[1];
  const Vec va = a->GetOrigin() - f->GetOrigin();
  const Vec vb = b->GetOrigin() - f->GetOrigin();
  if (IsShort(va) || IsShort(vb)) return;
  const Dir ua = Dir::FromVec(va);
  const Dir ub = Dir::FromVec(vb);
  if (Dir::IsParallel(ua, ub)) return;
  const double theta = std::acos(std::clamp(Vec::Dot(ua, ub), -1.0, 1.0));
  // The two neighbours are equally far from f, so an angle of 60 degrees between them makes the
  // three an equilateral triangle.
  if (!DoubleEqualTight(theta, kSixthTurn)) return;
  Vec centre;
  Dir axis;
  if (!CircleThroughThree(f->GetOrigin(), a->GetOrigin(), b->GetOrigin(), ua, ub, centre, axis))
    return;
  // The triple needs a cylindrical face of the body on its centre line.
  if (m_bodyFaceAxes.empty()) CollectBodyFaceAxes();
  const bool onAxis =
      std::any_of(m_bodyFaceAxes.begin(), m_bodyFaceAxes.end(), [&](const FaceAxis& record) {
        return AreLinesCoincident(centre, axis, record.position, record.direction);
      });
  if (!onAxis) return;
  PatternIndicator* indicator =
      new CircularThreeOccWithCenterPatternIndicator(f->GetOrigin(), centre, axis);
  GridPosition pa(0, 0), pb(0, 0);
  if (!indicator->GetGridPosition(a->GetOrigin(), pa) ||
      !indicator->GetGridPosition(b->GetOrigin(), pb)) {
    delete indicator;
    return;
  }
  // For holes outside the general groups the triangle and the cylinder on its centre line are
  // enough; other features must also be compatible with f.
  const bool positionAlone =
      f->GetType() == ZEM::FindGeometricFeatureTypeHole && groupType != PatternGroupTypeGeneral;
  if (!positionAlone && !BothCompatible(*indicator, f, a, b)) {
    delete indicator;
    return;
  }
  if (!AddCircularPatternIndicator(indicator, f, list)) delete indicator;
}

void FeaturePatternFinder::CollectBodyFaceAxes() {
  m_bodyFaceAxes.clear();
  if (m_session == nullptr) return;
  // In input order, so that the list never follows allocation addresses.
  std::vector<std::pair<int, FeatureDataUnit*>> ordered;
  for (const auto& [feature, position] : m_featureIndex) ordered.emplace_back(position, feature);
  std::sort(ordered.begin(), ordered.end(),
            [](const auto& x, const auto& y) { return x.first < y.first; });
  LXUtils& lx = m_session->GetLXUtils();
  std::set<int32_t> bodies;
  for (const auto& [position, feature] : ordered) {
    if (feature == nullptr || feature->GetFaces().empty()) continue;
    const ZEMBody body = ZEMBody::FromEntity(feature->GetFaces().front());
    // The insertion fails for a body already visited, so its cylindrical faces are read once
    // however many features lie on it.
    if (!body.IsValid() || !bodies.insert(body.GetTag()).second) continue;
    std::vector<int32_t> cylinders;
    body.GetCylindricalFacesAndGeoms(m_session->GetVersion(), cylinders);
    for (int32_t entity : cylinders) {
      if (m_session->EntityIsBlend(entity)) continue;
      FaceAxis record;
      if (lx.GetAnalyticData(entity, nullptr, nullptr, &record.position, &record.direction, nullptr,
                             nullptr, nullptr, nullptr, nullptr) != LX_CLASS_cyl)
        continue;
      m_bodyFaceAxes.push_back(record);
    }
  }
}

// For each row, the others are sorted into classes whose separations are multiples of one another.
// The row with the largest class becomes the base of a grid, and the smallest separation in that
// class is the spacing between its rows.
void FeaturePatternFinder::CombineParallelLinearIndicators(
    const std::vector<RectangularPatternIndicator*>& parallelGroup, Indicators& list) {
  struct SeparationClass {
    double separation = 0.0;
    std::vector<RectangularPatternIndicator*> members;
  };
  RectangularPatternIndicator* base = nullptr;
  SeparationClass choice;
  Vec lastSeparation;
  for (RectangularPatternIndicator* line : parallelGroup) {
    if (line == nullptr || line->IsAbsorbed()) continue;
    std::vector<SeparationClass> classes;
    for (RectangularPatternIndicator* other : parallelGroup) {
      if (other == nullptr || other == line || other->IsAbsorbed()) continue;
      Vec onLine, onOther;
      ClosestPointsOfLines(line->GetOrigin(), line->GetXDirection(), other->GetOrigin(),
                           other->GetXDirection(), &onLine, &onOther);
      lastSeparation = onOther - onLine;
      const double s = Vec::Length(lastSeparation);
      auto home = std::find_if(classes.begin(), classes.end(), [s](const SeparationClass& c) {
        return DoubleEqual(c.separation, s) || IsMultipleOf(s, c.separation) ||
               IsMultipleOf(c.separation, s);
      });
      if (home == classes.end()) {
        classes.push_back(SeparationClass{s, {other}});
      } else {
        home->members.push_back(other);
        // The smallest separation stands for the class. From the row at y = 0, rows at y = 20 and
        // y = 10 fall into one class, whose separation drops from 20 to 10.
        home->separation = std::min(home->separation, s);
      }
    }
    if (classes.empty()) continue;
    // The largest class; the first of equal ones.
    const SeparationClass* best = &classes.front();
    for (const SeparationClass& c : classes)
      if (c.members.size() > best->members.size()) best = &c;
    // More members win; with equal counts the separation must be smaller by more than the
    // tolerance, so the earlier row stays the base on a tie. For rows at y = 0, 10 and 20 each row
    // finds two others at a spacing of 10, and the first one is kept.
    if (best->members.size() > choice.members.size() ||
        (best->members.size() == choice.members.size() &&
         best->separation < choice.separation - LooseTolerance)) {
      base = line;
      choice = *best;
    }
  }
  if (base == nullptr) return;
  // A base with a single partner makes a grid only when the group consists of just these two rows.
  if (choice.members.size() == 1 && parallelGroup.size() != 2) return;
  // Rows that lie on one line give no direction for y, so no grid is made.
  if (DoubleIsZero(choice.separation) || IsShort(lastSeparation)) return;

  Dir x = base->GetXDirection();
  Dir y = Dir::FromVec(lastSeparation);
  double xSpacing = base->GetXSpacing();
  double ySpacing = choice.separation;
  // The finer spacing goes along x.
  if (!DoubleEqual(xSpacing, ySpacing) && ySpacing < xSpacing) {
    // Directions and spacings must be swapped together. Rows with a spacing of 30 that lie 10
    // apart become a grid with x across the rows at 10 and y along them at 30.
    std::swap(x, y);
    std::swap(xSpacing, ySpacing);
  }
  PatternIndicator* grid =
      new RectangularPatternIndicator(base->GetOrigin(), x, y, xSpacing, ySpacing);
  if (!AddRectangularPatternIndicator(grid, base->GetFirstFeature(), list)) {
    // The grid was merged into an entry already in the list, and the rows stay unabsorbed in this
    // case.
    delete grid;
    return;
  }
  // The whole group is marked, and a later call skips the marked rows both as base and as partner.
  for (RectangularPatternIndicator* line : parallelGroup)
    if (line != nullptr) line->SetAbsorbed(true);
}

}  // namespace ZEMUNIT015
