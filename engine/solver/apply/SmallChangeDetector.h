// Measures how far the geometry of the entities a face change touched moved: it records their
// geometry before the change, links them to what the change produced, and compares the two
// against thresholds, reporting every change that is not zero but within its threshold. It also
// collects every product whose geometry changed at all.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "kernel/LXUtils.h"
#include "solver/apply/GeomData.h"
#include "solver/apply/SmallChangeReportData.h"

namespace ZEMUNIT015 {

class ProfileMappingData;
class TrackingManager;

class SmallChangeDetector {
 public:
  // profileMapping: the update pipeline's profile mapping, may be null. An entity recorded
  // before keeps its first geometry.
  void RecordEntityData(std::set<int32_t> entities, const ProfileMappingData* profileMapping);
  // Links each recorded entity to the new entities of the records that changed or replaced it.
  void ProcessTrackingData(TrackingManager& tracking);
  // Compares every entity recorded for the pass with itself and with its products.
  void ProcessEntities(const SmallChangeReportDataUnit& thresholds, SmallChangeReportData& out);
  std::set<int32_t> GetChangedEntities() const { return m_changed; }
  void Clear();

  // False for an entity that is not live, of a class not described, or whose geometry cannot be
  // read.
  bool MakeGeomData(int32_t entity, GeomData& out);
  void ProcessEntityPair(int32_t recorded, int32_t product, const GeomData& before);
  bool CompareGeometry(int32_t recorded, int32_t product, const GeomData& before,
                       SmallChangeReportDataUnit& entry);

  std::map<int32_t, GeomData>& GetCache() { return m_cache; }
  void SetThresholds(const SmallChangeReportDataUnit& thresholds) { m_thresholds = thresholds; }
  // The detector's own report, added to by ProcessEntityPair.
  SmallChangeReportData& GetReport() { return m_report; }

 private:
  // The rules of one measure: whether the value differs at all and whether it is reported.
  bool Distance(double d, double& field, bool& flag, bool& differs) const;
  bool Angle(double a, double threshold, double& field, bool& flag, bool& differs) const;
  // The line rule on (position, direction) pairs.
  bool Line(const GeomData& before, const GeomData& after, SmallChangeReportDataUnit& entry,
            bool& differs) const;

  LXUtils m_lx;
  std::map<int32_t, GeomData> m_cache;
  SmallChangeReportDataUnit m_thresholds;
  SmallChangeReportData m_report;
  std::vector<int32_t> m_recorded;
  std::set<int32_t> m_changed;
};

}  // namespace ZEMUNIT015
