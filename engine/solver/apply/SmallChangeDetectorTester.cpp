#include "solver/apply/SmallChangeDetectorTester.h"

#include "solver/apply/SmallChangeDetector.h"

namespace ZEMUNIT015 {

SmallChangeDetectorTester::SmallChangeDetectorTester() : m_detector(new SmallChangeDetector) {}

SmallChangeDetectorTester::~SmallChangeDetectorTester() { delete m_detector; }

std::map<int, GeomData> SmallChangeDetectorTester::GetGeomDataCache() const {
  return m_detector->GetCache();
}

void SmallChangeDetectorTester::SetGeomDataCache(std::map<int, GeomData> cache) {
  m_detector->GetCache() = std::move(cache);
}

void SmallChangeDetectorTester::SetThresholds(ZEM::SmallChangeData& thresholds) {
  m_detector->SetThresholds(SmallChangeReportDataUnit(thresholds));
}

void SmallChangeDetectorTester::TestRecordEntityData(std::set<int> entities) {
  m_detector->RecordEntityData(std::move(entities), nullptr);
}

void SmallChangeDetectorTester::TestProcessTrackingData(TrackingManager& tracking) {
  m_detector->ProcessTrackingData(tracking);
}

void SmallChangeDetectorTester::TestProcessEntityForSmallChanges(int entity, GeomData data,
                                                                 SmallChangeReportData& report) {
  SmallChangeReportData& own = m_detector->GetReport();
  const SmallChangeReportData kept = own;
  own = report;
  m_detector->ProcessEntityPair(entity, entity, data);
  for (int32_t product : data.productEntities) m_detector->ProcessEntityPair(entity, product, data);
  report = own;
  own = kept;
}

}  // namespace ZEMUNIT015
