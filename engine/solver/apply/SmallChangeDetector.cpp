/*
 * Compares geometry recorded before a change with what became of it and reports differences that
 * lie within given thresholds. RecordEntityData takes the snapshots, ProcessTrackingData then
 * attaches the tags of the products to them, and ProcessEntities finally compares each recorded
 * tag with itself and its products. Snapshots stay in the cache until Clear, so a tag keeps its
 * earliest one, while the recorded list is replaced at every recording. Products that differ also
 * go to m_changed, whether or not the difference is small enough to report.
 */
#include "solver/apply/SmallChangeDetector.h"

#include <lithocore/lx.h>
#include <zem/StaticData.h>

#include <algorithm>
#include <cmath>

#include "foundation/Predicates.h"
#include "foundation/Tolerances.h"
#include "session/TrackingData.h"
#include "session/TrackingManager.h"
#include "update/ProfileMappingData.h"

namespace ZEMUNIT015 {

namespace {

bool InRange(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }

// The three predicates do not overlap, and they decide how MakeGeomData reads an entity; a class
// in none of them gets no snapshot. The borders are close: 3002 is analytic and 3003 already a
// curve.
bool IsAnalytic(int32_t c) { return c == 2501 || c == 3001 || c == 3002 || InRange(c, 4001, 4005); }
bool IsCurve(int32_t c) { return c == 2002 || InRange(c, 3003, 3009); }
bool IsSurface(int32_t c) { return c == 2003 || InRange(c, 4006, 4011); }

// A value that is not zero differs; it is reported when within the limit.
bool Measure(double value, bool zero, double limit, double& field, bool& flag, bool& differs) {
  // The caller supplies the zero test, since distances and angles use different ones. The differs
  // flag is only ever set here, so several measurements can share it. With a limit of 0.01, a
  // value of 0.004 is stored and flagged, while 0.5 only sets differs.
  if (zero) return false;
  differs = true;
  if (std::fabs(value) > limit) return false;
  field = value;
  flag = true;
  return true;
}

}  // namespace

bool SmallChangeDetector::Distance(double d, double& field, bool& flag, bool& differs) const {
  return Measure(d, DoubleIsZero(d), m_thresholds.distance + LooseTolerance, field, flag, differs);
}

bool SmallChangeDetector::Angle(double a, double threshold, double& field, bool& flag,
                                bool& differs) const {
  return Measure(a, DoubleIsZeroTight(a), threshold + TightTolerance, field, flag, differs);
}

void SmallChangeDetector::Clear() {
  m_cache.clear();
  m_recorded.clear();
  m_report = SmallChangeReportData();
  m_changed.clear();
}

void SmallChangeDetector::RecordEntityData(std::set<int32_t> entities,
                                           const ProfileMappingData* profileMapping) {
  m_recorded.clear();
  // The key may move twice: first to the single alternate, if there is exactly one, and then to
  // the profile edge or vertex that the mapping gives for that result. The snapshot is taken of
  // the final key.
  const bool alternates = ZEM::StaticData::GetGetAlternateEntitiesCallback() != nullptr;
  const bool mapped = profileMapping != nullptr && !profileMapping->IsEmpty();
  for (int32_t entity : entities) {
    int32_t key = entity;
    if (alternates) {
      std::vector<int> found;
      ZEM::StaticData::GetAlternateEntities(entity, m_lx.EntityAskClass(entity), found);
      if (found.size() == 1) key = found[0];
    }
    if (mapped) {
      key = m_lx.EntityAskClass(key) == LX_CLASS_face ? profileMapping->ProfileEdgeOf(key)
                                                      : profileMapping->ProfileVertexOf(key);
    }
    m_recorded.push_back(key);
    // The first snapshot stands, so over several recordings the comparison runs against the oldest
    // state.
    if (m_cache.count(key) != 0) continue;
    GeomData data;
    if (MakeGeomData(key, data)) m_cache.emplace(key, std::move(data));
  }
}

// What the fields mean depends on the class: analytic data for analytic classes, and otherwise a
// sample point with two directions evaluated there. Snapshots are therefore comparable only within
// one class.
bool SmallChangeDetector::MakeGeomData(int32_t entity, GeomData& out) {
  if (!m_lx.EntityIs(entity)) return false;
  out.geometryClass = m_lx.EntityAskGeometryClass(entity);
  const int32_t c = out.geometryClass;
  if (IsAnalytic(c)) {
    return m_lx.GetAnalyticData(entity, nullptr, nullptr, &out.position, &out.direction,
                                &out.radius, &out.halfAngle, &out.radiusMinor, nullptr,
                                nullptr) != 0;
  }
  if (IsCurve(c)) {
    std::vector<Vec> ends;
    // An edge that does not give exactly two vertex positions gets no snapshot; the first position
    // is the sample point.
    if (m_lx.EdgeAskVertexPositions(entity, ends) != 2 || ends.empty()) return false;
    out.position = ends[0];
    return m_lx.EdgeEvalCurvatureAtPoint(entity, out.position, out.direction, out.direction2);
  }
  if (IsSurface(c)) {
    std::vector<Vec> points;
    m_lx.FaceEvalUVBoxPoints(entity, points);
    if (points.empty()) return false;
    out.position = points[0];
    return m_lx.FaceEvalNormalAtPoint(entity, out.position, &out.direction, &out.direction2,
                                      nullptr, nullptr, nullptr) != 0;
  }
  return false;
}

void SmallChangeDetector::ProcessTrackingData(TrackingManager& tracking) {
  if (m_cache.empty()) return;
  for (const std::vector<TrackingData*>* list :
       {&tracking.GetLithocoreLabelData(), &tracking.GetLithocoreMapData(), &tracking.GetZEMData(),
        &tracking.GetZEMUpdateData()}) {
    for (const TrackingData* record : *list) {
      const int32_t type = record->GetType();
      if (type != 2 && type != 4 && type != 5) continue;
      for (int32_t old : record->GetOldTags()) {
        const auto found = m_cache.find(old);
        if (found == m_cache.end()) continue;
        std::vector<int32_t>& products = found->second.productEntities;
        // A record with old tag 7 and new tags 8 and 9 adds both to the snapshot of 7. The same
        // pair may turn up in several of the four lists, hence the check for duplicates. Old tags
        // that were not recorded are ignored.
        for (int32_t made : record->GetNewTags()) {
          if (std::find(products.begin(), products.end(), made) == products.end())
            products.push_back(made);
        }
      }
    }
  }
}

void SmallChangeDetector::ProcessEntities(const SmallChangeReportDataUnit& thresholds,
                                          SmallChangeReportData& out) {
  // Kept in a member because the comparison helpers read their limits from there.
  m_thresholds = thresholds;
  m_report = SmallChangeReportData();
  m_changed.clear();
  for (int32_t tag : m_recorded) {
    // A copy: the comparisons may not add to the cache, but the products are walked while the
    // report grows.
    const GeomData before = m_cache[tag];
    // This pair catches an entity altered under its own tag. If the tag no longer exists, no
    // current geometry can be read and the pair drops out.
    ProcessEntityPair(tag, tag, before);
    for (int32_t product : before.productEntities) ProcessEntityPair(tag, product, before);
  }
  out = m_report;
}

void SmallChangeDetector::ProcessEntityPair(int32_t recorded, int32_t product,
                                            const GeomData& before) {
  SmallChangeReportDataUnit entry;
  // False covers equal geometry as well as differences too large to report, so neither gets an
  // entry.
  if (!CompareGeometry(recorded, product, before, entry)) return;
  // The flags count as 0 or 1, so an entry with a small distance and a small angle raises both
  // totals by one.
  m_report.distanceCount += entry.distanceReported;
  m_report.angle1Count += entry.angle1Reported;
  m_report.angle2Count += entry.angle2Reported;
  m_report.radius1Count += entry.radius1Reported;
  m_report.radius2Count += entry.radius2Reported;
  m_report.halfAngleCount += entry.halfAngleReported;
  m_report.entries.push_back(entry);
}

bool SmallChangeDetector::Line(const GeomData& g, const GeomData& c,
                               SmallChangeReportDataUnit& entry, bool& differs) const {
  bool small = false;
  // Between parallel axes only the offset matters, so the distance from the old position to the
  // new line is enough. Otherwise the angle and the distance between the two lines are both
  // measured.
  if (Dir::IsParallel(g.direction, c.direction)) {
    const double d = DistancePointToLine(g.position, c.position, c.direction);
    small |= Distance(d, entry.distance, entry.distanceReported, differs);
    return small;
  }
  // Set at once, since Angle has a zero test of its own and might not count a very small angle as
  // a difference.
  differs = true;
  small |= Angle(AcuteAngleBetweenDirs(g.direction, c.direction), m_thresholds.angle1,
                 entry.angle1, entry.angle1Reported, differs);
  const double d = DistanceBetweenLines(g.position, g.direction, c.position, c.direction);
  small |= Distance(d, entry.distance, entry.distanceReported, differs);
  return small;
}

bool SmallChangeDetector::CompareGeometry(int32_t recorded, int32_t product, const GeomData& g,
                                          SmallChangeReportDataUnit& entry) {
  entry.recordedEntity = recorded;
  entry.productEntity = product;
  GeomData c;
  // A product of another geometry class is left out completely: it is neither reported nor added
  // to m_changed.
  if (!MakeGeomData(product, c) || c.geometryClass != g.geometryClass) return false;
  bool small = false;
  bool differs = false;
  const auto radius1 = [&] {
    small |= Angle(c.radius - g.radius, m_thresholds.radius1, entry.radius1,
                   entry.radius1Reported, differs);
  };
  switch (g.geometryClass) {
    case 4001:
      // The distance is measured only between parallel planes, because with a tilt it would depend
      // on the point chosen.
      if (Dir::IsParallel(g.direction, c.direction)) {
        small |= Distance(DistancePointToPlane(g.position, c.position, c.direction),
                          entry.distance, entry.distanceReported, differs);
      } else {
        differs = true;
        small |= Angle(AcuteAngleBetweenDirs(g.direction, c.direction), m_thresholds.angle1,
                       entry.angle1, entry.angle1Reported, differs);
      }
      break;
    case 3001:
      small |= Line(g, c, entry, differs);
      break;
    case 3002:
    case 4002:
    case 4004:
      small |= Line(g, c, entry, differs);
      radius1();
      break;
    case 4003: {
      small |= Line(g, c, entry, differs);
      const double h = c.halfAngle - g.halfAngle;
      // Reported only past the loose zero as well.
      if (!DoubleIsZeroTight(h)) {
        differs = true;
        if (!DoubleIsZero(h) && std::fabs(h) <= m_thresholds.halfAngle + TightTolerance) {
          entry.halfAngle = h;
          entry.halfAngleReported = true;
          small = true;
        }
      }
      break;
    }
    case 4005: {
      small |= Line(g, c, entry, differs);
      radius1();
      const double r = c.radiusMinor - g.radiusMinor;
      small |= Measure(r, DoubleIsZero(r), m_thresholds.radius2 + LooseTolerance, entry.radius2,
                       entry.radius2Reported, differs);
      break;
    }
    case 2501:
      small |= Distance(Vec::Length(c.position - g.position), entry.distance,
                        entry.distanceReported, differs);
      break;
    default:
      if (!IsCurve(g.geometryClass) && !IsSurface(g.geometryClass)) return false;
      {
        const bool first = Dir::IsParallel(g.direction, c.direction);
        const bool second = Dir::IsParallel(g.direction2, c.direction2);
        if (!first) {
          differs = true;
          small |= Angle(AcuteAngleBetweenDirs(g.direction, c.direction), m_thresholds.angle1,
                         entry.angle1, entry.angle1Reported, differs);
        }
        if (!second) {
          differs = true;
          small |= Angle(AcuteAngleBetweenDirs(g.direction2, c.direction2),
                         m_thresholds.angle2, entry.angle2, entry.angle2Reported, differs);
        }
        // The shift of the sample point is measured only when both directions still agree;
        // otherwise the angles alone describe the change.
        if (first && second) {
          small |= Distance(Vec::Length(c.position - g.position), entry.distance,
                            entry.distanceReported, differs);
        }
      }
      break;
  }
  // Entered even when nothing small was found, so a large change is noted here although it leaves
  // no entry in the report.
  if (differs) m_changed.insert(product);
  return small;
}

}  // namespace ZEMUNIT015
