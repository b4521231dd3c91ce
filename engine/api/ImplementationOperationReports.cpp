// Entry points that report what the updates of the running operation did: the small changes of
// the geometry against the host's criteria, and the lumps that the updates changed.
#include "api/Implementation.h"
#include "api/ImplementationFrame.h"
#include "finders/identify/LumpUpdateRecord.h"
#include "session/Interaction.h"
#include "solver/apply/SmallChangeReportData.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

void ImplementationOperation::OperationGetSmallChangeReport(ZEM::SessionHandle* handle,
                                                            const ZEM::SmallChangeData& criteria,
                                                            const void*,
                                                            ZEM::SmallChangeReport& report,
                                                            ZEM::ResultType* result) {
  Guarded("OperationGetSmallChangeReport", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    frame.Result() = ZEM::ResultTypeSuccess;
    if (frame.NoSession()) return 0;
    Interaction* session = frame.GetSession();
    if (!session->GetSmallChangeReportingFlag()) {
      frame.Result() = ZEM::ResultTypeFailure;
      return 0;
    }
    if (!session->OperationConfigured()) {
      frame.Result() = ZEM::ResultTypeOperationNotConfigured;
      return 0;
    }
    if (session->GetUpdateManager() == nullptr && !session->CreateUpdateManager()) {
      frame.Result() = ZEM::ResultTypeFailure;
      return 0;
    }
    SmallChangeReportData counts;
    session->GetUpdateManager()->RunSmallChangeDetection(criteria, counts);
    report.SetDistanceCount(counts.distanceCount);
    report.SetAngle1Count(counts.angle1Count);
    report.SetAngle2Count(counts.angle2Count);
    report.SetRadius1Count(counts.radius1Count);
    report.SetRadius2Count(counts.radius2Count);
    report.SetHalfAngleCount(counts.halfAngleCount);
    ZEM::Array<ZEM::SmallChangeData> changes;
    changes.Reserve(static_cast<int>(counts.entries.size()));
    for (const SmallChangeReportDataUnit& entry : counts.entries) {
      ZEM::SmallChangeData change;
      entry.ToFront(change);
      changes.Add(change);
    }
    report.SetSmallChangeDataArray(changes);
    return 0;
  });
}

void ImplementationOperation::OperationGetUpdateInformation(ZEM::SessionHandle* handle,
                                                            ZEM::UpdateInformation& information,
                                                            ZEM::ResultType* result) {
  Guarded("OperationGetUpdateInformation", result, 0, [&] {
    const bool clean = result == nullptr || *result == ZEM::ResultTypeSuccess;
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    Interaction* session = frame.GetSession();
    if (!session->OperationStarted()) {
      frame.Result() = ZEM::ResultTypeOperationNotStarted;
      return 0;
    }
    // Started means an update manager holds the start mark.
    if (clean && session->GetUpdateManager() != nullptr)
      PopulateUpdateInformation(session->GetUpdateManager()->GetLumpUpdateRecords(), information);
    return 0;
  });
}

}  // namespace ZEMUNIT015
