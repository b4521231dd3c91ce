// The steps of a small-change detector of its own, for the host's tests.
#pragma once

#include <cstdint>
#include <map>
#include <set>

#include "solver/apply/GeomData.h"
#include "solver/apply/SmallChangeReportData.h"

namespace ZEM {
class SmallChangeData;
}

namespace ZEMUNIT015 {

class SmallChangeDetector;
class TrackingManager;

class SmallChangeDetectorTester {
 public:
  SmallChangeDetectorTester();
  ~SmallChangeDetectorTester();
  SmallChangeDetectorTester(const SmallChangeDetectorTester&) = delete;
  SmallChangeDetectorTester& operator=(const SmallChangeDetectorTester&) = delete;

  std::map<int, GeomData> GetGeomDataCache() const;
  void SetGeomDataCache(std::map<int, GeomData> cache);
  void SetThresholds(ZEM::SmallChangeData& thresholds);
  void TestRecordEntityData(std::set<int> entities);
  void TestProcessTrackingData(TrackingManager& tracking);
  // The entity against itself and against each of the record's products, into the report.
  void TestProcessEntityForSmallChanges(int entity, GeomData data, SmallChangeReportData& report);

 private:
  SmallChangeDetector* m_detector;
};

}  // namespace ZEMUNIT015
