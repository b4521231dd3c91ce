// The small changes of the last update: measured against the host's thresholds for its query,
// or against the test threshold and reported to the test harness.
#include <zem/SmallChangeData.h>
#include <zem/StaticData.h>

#include <string>
#include <vector>

#include "foundation/Tolerances.h"
#include "session/Interaction.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

void UpdateManager::RunSmallChangeDetection(const ZEM::SmallChangeData& thresholds,
                                            SmallChangeReportData& counts) {
  m_smallChangeDetector.ProcessEntities(SmallChangeReportDataUnit(thresholds), counts);
  m_session->SetFacesThatMoved(m_smallChangeDetector.GetChangedEntities());
}

void UpdateManager::ReportSmallChanges() {
  if (m_session == nullptr || !m_session->GetSmallChangeReportingFlag()) return;
  SmallChangeReportDataUnit thresholds;
  const double limit = 100 * LooseTolerance;
  thresholds.distance = thresholds.angle1 = thresholds.angle2 = limit;
  thresholds.radius1 = thresholds.radius2 = thresholds.halfAngle = limit;
  SmallChangeReportData counts;
  m_smallChangeDetector.ProcessEntities(thresholds, counts);
  const std::vector<std::string> texts{
      std::to_string(counts.distanceCount), std::to_string(counts.radius1Count),
      std::to_string(counts.radius2Count),  std::to_string(counts.angle1Count),
      std::to_string(counts.angle2Count),   std::to_string(counts.halfAngleCount)};
  ZEM::StaticData::ReportInfoTrueInTest(
      ZEM::TestDataCallbackHandler::TestInfoTypeSmallChangeCounts, texts);
}

}  // namespace ZEMUNIT015
