// The transforms between occurrences of a pattern, the last update's and the stored ones, the
// deletion of an occurrence of a user-defined pattern, and the features that own a topology.
#include "api/FrontArrays.h"
#include "api/Implementation.h"
#include "api/ImplementationFrame.h"
#include "foundation/Xform.h"
#include "foundation/ZEMBody.h"
#include "model/objects/Pattern.h"
#include "model/objects/UserDefinedPattern.h"
#include "session/FilterCornerCPFs.h"
#include "session/Interaction.h"
#include "toolkit/KWMUtils.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {
void ImplementationOperation::OperationGetPatternOccurrenceTransform(ZEM::SessionHandle* handle,
                                                                     const void*, int pattern,
                                                                     int occurrence,
                                                                     double (*transform)[4],
                                                                     ZEM::ResultType* result) {
  Guarded("OperationGetPatternOccurrenceTransform", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession() || frame.Result() != ZEM::ResultTypeSuccess) return 0;
    const UpdateManager* update = frame.GetSession()->GetUpdateManager();
    if (update == nullptr) {
      frame.Result() = ZEM::ResultTypeNoTransform;
      return 0;
    }
    auto* found = frame.LookupAs<Pattern>(pattern);
    if (found == nullptr) return 0;
    // A null output is refused rather than written through.
    if (occurrence < 0 || occurrence >= found->GetOccurrenceCount() || transform == nullptr) {
      frame.Result() = ZEM::ResultTypeObjectNotFound;
      return 0;
    }
    Xform xform;
    if (!update->GetOccurrenceTransform(found, occurrence, xform)) {
      frame.Result() = ZEM::ResultTypeNoTransform;
      return 0;
    }
    Xform::ToMatrix4x4(xform, &transform[0][0]);
    return 0;
  });
}

void ImplementationObjectCreation::UserDefinedPatternDeleteOccurrence(ZEM::SessionHandle* handle,
                                                                      int pattern, int occurrence,
                                                                      ZEM::ResultType* result) {
  Guarded("UserDefinedPatternDeleteOccurrence", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    auto* found = frame.LookupAs<UserDefinedPattern>(pattern, ZEM::ResultTypeFailure);
    if (found != nullptr)
      frame.Result() = static_cast<ZEM::ResultType>(found->DeleteOccurrence(occurrence));
    return 0;
  });
}

void ImplementationObjectCreation::UserDefinedPatternGetOccurrenceTransform(
    ZEM::SessionHandle* handle, int pattern, int first, int second, double (*matrix)[4],
    ZEM::ResultType* result) {
  Guarded("UserDefinedPatternGetOccurrenceTransform", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    auto* found = frame.LookupAs<UserDefinedPattern>(pattern);
    if (found == nullptr) return 0;
    if (matrix == nullptr) {
      frame.Result() = ZEM::ResultTypeObjectNotFound;
      return 0;
    }
    Xform::ToMatrix4x4(Xform::Identity(), &matrix[0][0]);
    const int count = found->GetOccurrenceCount();
    Xform between;
    if (first < 0 || first >= count || second < 0 || second >= count ||
        !found->GetOccurrenceTransform(first, second, between)) {
      frame.Result() = ZEM::ResultTypeObjectNotFound;
      return 0;
    }
    Xform::ToMatrix4x4(between, &matrix[0][0]);
    return 0;
  });
}

void ImplementationObjectCreation::TopolAskFeatures(ZEM::SessionHandle* handle, int topology,
                                                    ZEM::Array<int>& features,
                                                    ZEM::ResultType* result) {
  Guarded("TopolAskFeatures", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    frame.Inputs().ProcessInputLithocoreTags(topology);
    if (frame.NoSession()) return 0;
    Interaction* session = frame.GetSession();
    FilterCornerCPFs filter(session, true);
    FeatureMultipleBodyParameters* parameters =
        session->GetFeatureMultipleBodyParameters(ZEMBody::FromEntity(topology));
    std::vector<int32_t> found;
    if (parameters == nullptr ||
        !KWMUtils::TopolAskFeats(session->GetVersion(), topology, *parameters, found)) {
      frame.Result() = ZEM::ResultTypeFailure;
      return 0;
    }
    FrontArrays::Refill(found, features);
    return 0;
  });
}

}  // namespace ZEMUNIT015
