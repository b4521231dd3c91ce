// The finder's grouping of one signature group: planar groups (one plane across the features'
// common z axis), radial groups (z-axis lines that meet) and general groups (one plane of a
// candidate normal, one angle with it), each of at least three features.
#include <algorithm>
#include <cmath>
#include <map>

#include "finders/clones/CloneFeatureDataUnit.h"
#include "finders/patterns/FeatureDataUnit.h"
#include "finders/patterns/FeaturePatternFinder.h"
#include "finders/patterns/HoleFeatureDataUnit.h"
#include "finders/patterns/LinearPatternSignatureUnit.h"
#include "finders/patterns/PatternFeatureDataUnit.h"
#include "finders/patterns/RectangularPatternSignatureUnit.h"
#include "foundation/Predicates.h"
#include "foundation/Tolerances.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

// A group needs this many features to hold a pattern.
constexpr size_t kSmallestGroup = 3;

// Erases in place and keeps the order of the groups that stay. A list matched to the groups by
// index is out of step afterwards, so both callers run this once their grouping is done.
void RemoveSmallGroups(FeaturePatternFinder::Groups& groups) {
  std::erase_if(groups, [](const FeaturePatternFinder::Features& g) {
    return g.size() < kSmallestGroup;
  });
}

// Reads the feature without a null test, so the callers in this file check the pointer first.
bool IsGroupedKind(const FeatureDataUnit* feature) {
  switch (feature->GetType()) {
    case ZEM::FindGeometricFeatureTypeHole:
    case ZEM::FindGeometricFeatureTypePattern:
    case ZEM::FindGeometricFeatureTypeCloneFeature:
      return true;
    default:
      return false;
  }
}

// Adds the feature to the list when the set does not hold it yet.
void Join(FeatureDataUnit* f, std::set<FeatureDataUnit*>& members,
          FeaturePatternFinder::Features& list) {
  // The set tells whether f is already held without a scan of the list. The list keeps the order
  // of first arrival, which a set of pointers would lose to address order.
  if (members.insert(f).second) list.push_back(f);
}

// The key within the tolerance of d, or the end.
template <class Map>
typename Map::iterator FindDistance(Map& classes, double d) {
  // A linear scan, because the map's own find compares keys exactly, and distances measured on
  // different features can differ in their last bits. The keys run upwards, so when two of them
  // lie within the tolerance of d the smaller one is returned.
  for (auto it = classes.begin(); it != classes.end(); ++it)
    if (DoubleEqual(it->first, d)) return it;
  return classes.end();
}

// Where a feature stands for the general planes: its origin, or for a row or grid of patterns
// the mean of the signature's grid positions.
Vec GeneralReferencePoint(const FeatureDataUnit* feature) {
  // This test also makes the cast to PatternFeatureDataUnit below valid, since a static_cast
  // checks nothing at run time.
  if (feature->GetType() != ZEM::FindGeometricFeatureTypePattern ||
      feature->GetPatternDataType() != ZEM::PatternDataTypeRectangular)
    return feature->GetOrigin();
  const PatternSignatureUnit* signature =
      static_cast<const PatternFeatureDataUnit*>(feature)->GetPatternSignature();
  std::vector<Vec> positions;
  if (signature != nullptr && signature->GetPatternShape() == ZEM::PatternShapeLinear)
    positions = static_cast<const LinearPatternSignatureUnit*>(signature)->GetLinearGridPositions();
  else if (signature != nullptr && signature->GetPatternShape() == ZEM::PatternShapeRectangular)
    positions =
        static_cast<const RectangularPatternSignatureUnit*>(signature)->GetRectCornerGridPositions();
  // Reached with no positions when the signature is null, has neither of the two shapes, or has an
  // empty grid. Leaving here also keeps the division below from a count of zero.
  if (positions.empty()) return feature->GetOrigin();
  Vec sum;
  for (const Vec& p : positions) sum = sum + p;
  // For grid positions at x = 0, 10 and 20 the mean is x = 10, the middle of the row, whichever
  // end the pattern's origin stands at.
  return sum / static_cast<double>(positions.size());
}

// For these classes the direction read by GetAnalyticData becomes a candidate normal in
// AddFeatureToGeneralGroups. Faces of other classes add no normal.
bool IsAxisGeometry(int32_t geometryClass) {
  return geometryClass == LX_CLASS_plane || geometryClass == LX_CLASS_cyl ||
         geometryClass == LX_CLASS_cone || geometryClass == LX_CLASS_torus;
}

}  // namespace

// A feature goes to the first group that accepts it, or opens a new one. For radial groups this
// pass sorts by kind alone; the two axis passes that follow do the real grouping, and after them
// one feature may stand in several groups.
uint64_t FeaturePatternFinder::GroupFeatures(const Features& signatureGroup, Groups& groups,
                                             PatternGroupType groupType) {
  groups.clear();
  for (FeatureDataUnit* feature : signatureGroup) {
    Features* home = nullptr;
    for (Features& group : groups)
      if (IsFeatureInGroup(feature, group, groupType)) {
        home = &group;
        break;
      }
    if (home != nullptr)
      home->push_back(feature);
    else if (feature != nullptr && IsGroupedKind(feature))
      groups.push_back({feature});
  }
  if (groupType == PatternGroupTypeRadial) {
    // Both passes clear their output before they read their input, so input and output must be
    // different lists. The second can write back into groups because it reads from coplanar.
    Groups coplanar;
    GroupByCoplanarAxes(groups, coplanar);
    GroupByCommonAxisPoint(coplanar, groups);
  }
  RemoveSmallGroups(groups);
  return groups.size();
}

bool FeaturePatternFinder::IsFeatureInGroup(const FeatureDataUnit* feature, const Features& group,
                                            PatternGroupType groupType) const {
  if (feature == nullptr || group.empty()) return false;
  // The comparison is with the first member alone, so small deviations cannot add up along a chain
  // of members. The feature that opens a group therefore sets its plane.
  const FeatureDataUnit* first = group.front();
  if (feature->GetType() != first->GetType() || !IsGroupedKind(feature)) return false;
  if (groupType == PatternGroupTypeRadial) return true;
  if (groupType != PatternGroupTypePlanar) return false;
  // Patterns are tested both ways, each origin against the plane through the other, in place of a
  // comparison of their z axes.
  if (feature->GetType() == ZEM::FindGeometricFeatureTypePattern)
    return IsPointOnPlane(feature->GetOrigin(), first->GetOrigin(), first->GetZAxis()) &&
           IsPointOnPlane(first->GetOrigin(), feature->GetOrigin(), feature->GetZAxis());
  // Once the axes agree the two planes are parallel, so one plane test is enough. With both axes
  // along (0,0,1), origins (0,0,5) and (40,10,5) share a group, while an origin at z = 6 does not
  // join them.
  return Vec::IsCoincident(feature->GetZAxis(), first->GetZAxis()) &&
         IsPointOnPlane(feature->GetOrigin(), first->GetOrigin(), first->GetZAxis());
}

// Unlike the planar pass, this one can put a feature into several groups, one for each of its
// distinct plane and angle records. The input order decides which feature founds a group.
uint64_t FeaturePatternFinder::GenerateGeneralGroups(const Features& signatureGroup,
                                                     Groups& groups) {
  groups.clear();
  // planes[g] describes groups[g]. The two lists must grow together, and the small groups may be
  // removed only after the last feature is added, because the removal breaks this pairing.
  std::vector<GeneralPlane> planes;
  for (FeatureDataUnit* feature : signatureGroup)
    if (feature != nullptr && IsGroupedKind(feature))
      AddFeatureToGeneralGroups(feature, planes, groups);
  RemoveSmallGroups(groups);
  return groups.size();
}

void FeaturePatternFinder::AddFeatureToGeneralGroups(FeatureDataUnit* feature,
                                                     std::vector<GeneralPlane>& planes,
                                                     Groups& groups) {
  const Vec point = GeneralReferencePoint(feature);
  // Candidate normals: the coordinate axes, then the directions of the faces it sits on.
  std::vector<Dir> normals = {Dir::XAxis(), Dir::YAxis(), Dir::ZAxis()};
  const std::vector<int> unders =
      feature->GetType() == ZEM::FindGeometricFeatureTypeCloneFeature
          ? static_cast<const CloneFeatureDataUnit*>(feature)->GetNeighbourFaces()
          : feature->GetUnders();
  LXUtils local;
  LXUtils& lx = m_session != nullptr ? m_session->GetLXUtils() : local;
  for (int face : unders) {
    if (face == 0) continue;
    Dir direction;
    const int32_t geometryClass = lx.GetAnalyticData(face, nullptr, nullptr, nullptr, &direction,
                                                     nullptr, nullptr, nullptr, nullptr, nullptr);
    if (IsAxisGeometry(geometryClass)) normals.push_back(direction);
  }
  // One record per distinct plane and angle.
  std::vector<GeneralPlane> own;
  for (const Dir& normal : normals) {
    // A plane across the feature's own z axis is what the planar groups cover. For a feature with
    // z axis (0,0,1) and no faces, the Z normal drops out and X and Y remain, each at a right
    // angle to the axis, which gives two records.
    if (Dir::IsParallel(normal, feature->GetZAxis())) continue;
    const double angle = AcuteAngleBetweenDirs(feature->GetZAxis(), normal);
    // A face can repeat a coordinate axis: with a face direction along X, the normals hold X
    // twice. Without this test the feature would look for a group twice with the same record.
    const bool repeated = std::any_of(own.begin(), own.end(), [&](const GeneralPlane& p) {
      return ArePlanesCoincident(point, normal, p.point, p.normal) &&
             DoubleEqualTight(std::fabs(angle), std::fabs(p.angle));
    });
    if (!repeated) own.push_back(GeneralPlane{point, normal, angle});
  }
  for (const GeneralPlane& record : own) {
    Features* home = nullptr;
    // Plane, angle and signature must agree together. Reading front() is valid because a group is
    // created with one feature in it and nothing is removed during this search.
    for (size_t g = 0; g < planes.size(); ++g)
      if (ArePlanesCoincident(record.point, record.normal, planes[g].point, planes[g].normal) &&
          DoubleEqualTight(record.angle, planes[g].angle) &&
          HaveSameSignature(feature, groups[g].front())) {
        home = &groups[g];
        break;
      }
    if (home != nullptr) {
      // The input may list a feature twice, or two of its records may match one plane within the
      // tolerances. A second entry would count towards the smallest group size.
      if (std::find(home->begin(), home->end(), feature) == home->end()) home->push_back(feature);
      continue;
    }
    planes.push_back(record);
    groups.push_back({feature});
  }
}

void FeaturePatternFinder::EliminateDuplicateGroups(Groups& general, const Groups& radial,
                                                    const Groups& planar) {
  // Sorting the pointers makes two groups with the same members compare equal whatever their
  // order. The order itself depends on addresses, so the sorted copy serves for comparison and the
  // original group is what is kept.
  const auto members = [](const Features& group) {
    Features sorted = group;
    std::sort(sorted.begin(), sorted.end());
    return sorted;
  };
  std::vector<Features> seen;
  std::vector<Features> others;
  for (const Features& g : planar) others.push_back(members(g));
  for (const Features& g : radial) others.push_back(members(g));
  Groups kept;
  for (const Features& group : general) {
    Features sorted = members(group);
    const bool repeated = std::find(seen.begin(), seen.end(), sorted) != seen.end();
    seen.push_back(sorted);
    // Only an equal set of members counts as a repeat; a subset stays. With general groups
    // {a,b,c}, {c,a,b} and {a,b,d} and a planar group {b,c,a}, just {a,b,d} is kept.
    if (repeated || std::find(others.begin(), others.end(), sorted) != others.end()) continue;
    kept.push_back(group);
  }
  general.swap(kept);
}

// Pairs of axes span the candidate planes, and each further pair joins the first plane that
// coincides with its own. A feature may belong to several planes but is listed once in each.
uint64_t FeaturePatternFinder::GroupByCoplanarAxes(const Groups& groups, Groups& out) const {
  out.clear();
  struct Plane {
    Vec point;
    Dir normal;
    std::set<FeatureDataUnit*> members;
    Features list;
  };
  for (const Features& group : groups) {
    if (group.size() < 3) continue;
    std::vector<Plane> planes;
    for (size_t i = 0; i < group.size(); ++i)
      for (size_t j = i + 1; j < group.size(); ++j) {
        FeatureDataUnit* a = group[i];
        FeatureDataUnit* b = group[j];
        // Parallel axes have a zero cross product, so they would give no normal below.
        if (a == b || Dir::IsParallel(a->GetZAxis(), b->GetZAxis())) continue;
        if (!AreLinesCoplanar(a->GetOrigin(), a->GetZAxis(), b->GetOrigin(), b->GetZAxis()))
          continue;
        const Dir n = Dir::FromVec(Vec::Cross(a->GetZAxis(), b->GetZAxis()));
        Plane* home = nullptr;
        for (Plane& p : planes)
          if (ArePlanesCoincident(a->GetOrigin(), n, p.point, p.normal)) {
            home = &p;
            break;
          }
        if (home == nullptr) {
          planes.push_back(Plane{a->GetOrigin(), n, {}, {}});
          home = &planes.back();
        }
        Join(a, home->members, home->list);
        Join(b, home->members, home->list);
      }
    for (const Plane& p : planes)
      if (p.list.size() > 2) out.push_back(p.list);
  }
  return out.size();
}

// Works in two stages: pairs of axes are collected by the point where they meet, then the features
// of one point are split by their distance from it. A group thus has a common point and a common
// radius.
uint64_t FeaturePatternFinder::GroupByCommonAxisPoint(const Groups& groups, Groups& out) const {
  out.clear();
  struct Meeting {
    Vec point;
    Features list;
    std::set<FeatureDataUnit*> members;
  };
  for (const Features& group : groups) {
    if (group.size() < 3) continue;
    std::vector<Meeting> meetings;
    for (size_t i = 0; i < group.size(); ++i)
      for (size_t j = i + 1; j < group.size(); ++j) {
        FeatureDataUnit* a = group[i];
        FeatureDataUnit* b = group[j];
        if (a == b || Dir::IsParallel(a->GetZAxis(), b->GetZAxis())) continue;
        Vec pa, pb;
        ClosestPointsOfLines(a->GetOrigin(), a->GetZAxis(), b->GetOrigin(), b->GetZAxis(), &pa,
                             &pb);
        // Skew lines have two distinct closest points. Equal points mean that the axes really
        // meet, and pa then serves as the meeting point.
        if (!Vec::IsEqual(pa, pb)) continue;
        Meeting* home = nullptr;
        for (Meeting& m : meetings)
          if (Vec::IsEqual(m.point, pa)) {
            home = &m;
            break;
          }
        if (home == nullptr) {
          meetings.push_back(Meeting{pa, {}, {}});
          home = &meetings.back();
        }
        Join(a, home->members, home->list);
        Join(b, home->members, home->list);
      }
    for (const Meeting& m : meetings) {
      std::map<double, Features> classes;
      for (FeatureDataUnit* f : m.list) {
        // Measured before the hole may be flipped. The value stays right for the new class below,
        // because a hole that opens a class has been flipped back or was not flipped.
        const double d = Vec::DistanceTo(f->GetOrigin(), m.point);
        auto found = FindDistance(classes, d);
        if (found == classes.end() && f->GetType() == ZEM::FindGeometricFeatureTypeHole) {
          // A through hole may meet the point from its other end.
          auto* hole = static_cast<HoleFeatureDataUnit*>(f);
          // Say a class exists at distance 20 and this hole's origin lies at 30. If flipping
          // brings the origin to 20, the hole joins that class and stays flipped; otherwise the
          // second Flip undoes the first.
          if (hole->GetHoleType() == ZEM::HoleFeatureTypeThrough && hole->Flip()) {
            found = FindDistance(classes, Vec::DistanceTo(hole->GetOrigin(), m.point));
            if (found == classes.end()) hole->Flip();
          }
        }
        if (found != classes.end())
          found->second.push_back(f);
        else
          classes[d].push_back(f);
      }
      // The map runs through the distances upwards, so the groups of one meeting point come out
      // from the nearest to the farthest.
      for (const auto& [distance, members] : classes)
        if (members.size() >= 3) out.push_back(members);
    }
  }
  return out.size();
}

}  // namespace ZEMUNIT015
