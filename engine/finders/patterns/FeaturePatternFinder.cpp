#include "finders/patterns/FeaturePatternFinder.h"

#include <cmath>

#include "finders/patterns/CircularPatternDataUnit.h"
#include "finders/patterns/FeatureDataUnit.h"
#include "finders/patterns/HoleFeatureDataUnit.h"
#include "finders/patterns/PatternDataUnit.h"
#include "finders/patterns/PatternFeatureDataUnit.h"
#include "finders/patterns/RectangularPatternDataUnit.h"
#include "foundation/NotBuilt.h"
#include "foundation/Predicates.h"

namespace ZEMUNIT015 {

namespace {

constexpr double kDistanceTolerance = 1e-8;

// Adds the feature to the list when the set does not hold it yet.
void Join(FeatureDataUnit* f, std::set<FeatureDataUnit*>& members,
          FeaturePatternFinder::Features& list) {
  if (members.insert(f).second) list.push_back(f);
}

// The key within the tolerance of d, or the end.
template <class Map>
typename Map::iterator FindDistance(Map& classes, double d) {
  for (auto it = classes.begin(); it != classes.end(); ++it)
    if (std::fabs(it->first - d) <= kDistanceTolerance) return it;
  return classes.end();
}

}  // namespace

FeaturePatternFinder::~FeaturePatternFinder() {
  for (PatternDataUnit* pattern : m_foundPatterns) delete pattern;
}

uint64_t FeaturePatternFinder::FindPatterns(Features&, PatternGroupType, PatternIndicatorType) {
  ZEM_NOT_BUILT();
}

bool FeaturePatternFinder::PatternDataUnitToFeatureDataUnit(
    const std::vector<PatternDataUnit*>& patterns, const Features& features, Features& records) {
  bool last = true;
  for (const PatternDataUnit* pattern : patterns) {
    PatternFeatureDataUnit* record = nullptr;
    if (const auto* grid = dynamic_cast<const RectangularPatternDataUnit*>(pattern);
        grid != nullptr && pattern->GetType() == ZEM::PatternDataTypeRectangular) {
      if (pattern->GetPatternShape() == ZEM::PatternShapeRectangular)
        record = PatternFeatureDataUnit::MakeRectangularPatternFeatureRecord(*grid, features);
      else if (pattern->GetPatternShape() == ZEM::PatternShapeLinear)
        record = PatternFeatureDataUnit::MakeLinearPatternFeatureRecord(*grid, features);
    } else if (const auto* circle = dynamic_cast<const CircularPatternDataUnit*>(pattern);
               circle != nullptr && pattern->GetType() == ZEM::PatternDataTypeCircular) {
      if (pattern->GetPatternShape() == ZEM::PatternShapeCircular &&
          circle->GetCircularPatternSpacingType() == ZEM::CircularPatternSpacingTypeClosed)
        record = PatternFeatureDataUnit::MakeCircularPatternFeatureRecord(*circle, features);
      else if (pattern->GetPatternShape() == ZEM::PatternShapeCircular ||
               pattern->GetPatternShape() == ZEM::PatternShapeCircularRadial)
        record = PatternFeatureDataUnit::MakeOpenCircularPatternFeatureRecord(*circle, features);
    }
    last = record != nullptr;
    if (record == nullptr) continue;
    record->SetPatternDataType(pattern->GetType());
    const int firstIndex = pattern->GetFirstNonMissingOccurrence(nullptr);
    int under = 0;
    if (firstIndex >= 0 && static_cast<size_t>(firstIndex) < features.size() &&
        features[static_cast<size_t>(firstIndex)]->GetType() ==
            ZEM::FindGeometricFeatureTypeCloneFeature &&
        pattern->GetCommonUnderFace(features, under))
      record->SetUnders({under});
    records.push_back(record);
  }
  return last;
}

std::vector<int> FeaturePatternFinder::GetAllPatternFaces(const PatternDataUnit* pattern,
                                                          const Features& features) {
  std::vector<int> faces;
  if (pattern == nullptr) return faces;
  for (int index : pattern->GetIndices()) {
    if (index < 0) continue;
    const std::vector<int>& own = features.at(static_cast<size_t>(index))->GetFaces();
    faces.insert(faces.end(), own.begin(), own.end());
  }
  return faces;
}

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
        const double d = Vec::DistanceTo(f->GetOrigin(), m.point);
        auto found = FindDistance(classes, d);
        if (found == classes.end() && f->GetType() == ZEM::FindGeometricFeatureTypeHole) {
          // A through hole may meet the point from its other end.
          auto* hole = static_cast<HoleFeatureDataUnit*>(f);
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
      for (const auto& [distance, members] : classes)
        if (members.size() >= 3) out.push_back(members);
    }
  }
  return out.size();
}

}  // namespace ZEMUNIT015
