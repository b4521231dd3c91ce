// Entry points that read the session's tracking records.
#include "api/FrontArrays.h"
#include "api/Implementation.h"
#include "api/ImplementationFrame.h"
#include "session/Interaction.h"
#include "session/TrackingData.h"
#include "session/TrackingManager.h"

namespace ZEMUNIT015 {
namespace {

using ListReader = int (Interaction::*)(std::vector<int32_t>&) const;

// Finds the record in the framed session; 5 without a session, 1 for a tag naming no record.
TrackingData* FindRecord(const ImplementationFrame& frame, int tag, ZEM::ResultType* result) {
  Interaction* session = frame.GetSession();
  if (session == nullptr) {
    if (result != nullptr) *result = ZEM::ResultTypeFailure;
    return nullptr;
  }
  TrackingManager* tracking = session->GetTrackingManager();
  TrackingData* record = tracking != nullptr ? tracking->GetTrackingDataFromTag(tag) : nullptr;
  if (record == nullptr && result != nullptr) *result = ZEM::ResultTypeObjectNotFound;
  return record;
}

}  // namespace

int ImplementationBase::Hand(const std::vector<int32_t>& values, ZEM::Array<int>* out) {
  return out != nullptr ? FrontArrays::Refill(values, *out) : static_cast<int>(values.size());
}

namespace {

template <class Guard>
int ReadList(ZEM::SessionHandle* handle, ZEM::Array<int>* records, ZEM::ResultType* result,
             ListReader reader, Guard&& hand) {
  ImplementationFrame frame(handle);
  if (frame.GetSession() == nullptr) {
    if (result != nullptr) *result = ZEM::ResultTypeFailure;
    return 0;
  }
  std::vector<int32_t> tags;
  (frame.GetSession()->*reader)(tags);
  return hand(tags, records);
}

}  // namespace

int ImplementationSession::TrackingGetLithocoreMapData(ZEM::SessionHandle* handle,
                                                       ZEM::Array<int>* records,
                                                       ZEM::ResultType* result) {
  return Guarded("TrackingGetLithocoreMapData", result, 0, [&] {
    return ReadList(handle, records, result, &Interaction::TrackingGetLithocoreMapData, Hand);
  });
}

int ImplementationSession::TrackingGetLithocoreLabelData(ZEM::SessionHandle* handle,
                                                         ZEM::Array<int>* records,
                                                         ZEM::ResultType* result) {
  return Guarded("TrackingGetLithocoreLabelData", result, 0, [&] {
    return ReadList(handle, records, result, &Interaction::TrackingGetLithocoreLabelData, Hand);
  });
}

int ImplementationSession::TrackingGetZEMData(ZEM::SessionHandle* handle, ZEM::Array<int>* records,
                                              ZEM::ResultType* result) {
  return Guarded("TrackingGetZEMData", result, 0, [&] {
    return ReadList(handle, records, result, &Interaction::TrackingGetZEMData, Hand);
  });
}

int ImplementationSession::TrackingGetZEMUpdateData(ZEM::SessionHandle* handle,
                                                    ZEM::Array<int>* records,
                                                    ZEM::ResultType* result) {
  return Guarded("TrackingGetZEMUpdateData", result, 0, [&] {
    return ReadList(handle, records, result, &Interaction::TrackingGetZEMUpdateData, Hand);
  });
}

ZEM::TrackingDataType ImplementationSession::TrackingDataGetType(ZEM::SessionHandle* handle,
                                                                 int record,
                                                                 ZEM::ResultType* result) {
  return Guarded("TrackingDataGetType", result, ZEM::TrackingDataTypeNone, [&] {
    ImplementationFrame frame(handle);
    TrackingData* data = FindRecord(frame, record, result);
    return data != nullptr ? data->GetType() : ZEM::TrackingDataTypeNone;
  });
}

int ImplementationSession::TrackingDataGetOldTags(ZEM::SessionHandle* handle, int record,
                                                  ZEM::Array<int>* tags, ZEM::ResultType* result) {
  return Guarded("TrackingDataGetOldTags", result, 0, [&] {
    ImplementationFrame frame(handle);
    TrackingData* data = FindRecord(frame, record, result);
    return data != nullptr ? Hand(data->GetOldTags(), tags) : 0;
  });
}

int ImplementationSession::TrackingDataGetNewTags(ZEM::SessionHandle* handle, int record,
                                                  ZEM::Array<int>* tags, ZEM::ResultType* result) {
  return Guarded("TrackingDataGetNewTags", result, 0, [&] {
    ImplementationFrame frame(handle);
    TrackingData* data = FindRecord(frame, record, result);
    return data != nullptr ? Hand(data->GetNewTags(), tags) : 0;
  });
}

}  // namespace ZEMUNIT015
