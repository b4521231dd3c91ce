// Entry points of the one-shot edits the host asks for outside an interactive operation: a new
// blend radius and an offset of faces, each solved and applied in one update through an
// operations manager of their own (the session's operations are never touched); an edit of
// chamfer chains through the face changer, with the accessors of its options; and the removal
// and recreation of the procedural features around a rigid or complex feature.
#include <kwm/kwm.h>
#include <zem/StaticData.h>

#include <vector>

#include "api/FrontArrays.h"
#include "api/Implementation.h"
#include "api/ImplementationFrame.h"
#include "edits/FeatureBodyId.h"
#include "edits/FeatureCycleSearch.h"
#include "edits/FeatureSort.h"
#include "edits/Model.h"
#include "edits/ShellDrivers.h"
#include "finders/identify/ChamferDataUnit.h"
#include "finders/identify/CheckBlendRadiusFaces.h"
#include "finders/identify/DirectChamferEdit.h"
#include "finders/identify/EditChamfersOptions.h"
#include "foundation/NotBuilt.h"
#include "foundation/ZEMBody.h"
#include "session/Interaction.h"
#include "solver/operations/OperationsManager.h"
#include "toolkit/FeatureMultipleBodyParameters.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

// A rigid feature put back into its body after the features around it were removed.
ZEM::ResultType rigidProceduralFeatureReintegrate(Interaction*, int32_t) { ZEM_NOT_BUILT(); }

ZEM::UpdateStatus UpdateBlendRadius(Interaction* session, const std::vector<int32_t>& blends,
                                    double radius, ZEM::ResultType& result) {
  if (blends.empty()) {
    result = ZEM::ResultTypeObjectNotFound;
    return ZEM::UpdateStatusFailed;
  }
  if (ZEM::ResultType code = CheckBlendRadiusFaces(*session, blends)) {
    result = code;
    return ZEM::UpdateStatusFailed;
  }
  OperationsManager operations;
  operations.CreateSolverBlendRadiusOperation(session, blends, &radius);
  const ZEM::UpdateStatus status = session->Update(&operations);
  if (status != ZEM::UpdateStatusModelChanged) result = ZEM::ResultTypeFailure;
  return status;
}

// The chamfer options of the tag, with 1 stored for a tag of nothing or of another kind.
EditChamfersOptions* ChamferOptions(ImplementationFrame& frame, int options) {
  return frame.LookupAs<EditChamfersOptions>(options);
}

// The features recreated after their removal: each after the features it depends on.
ZEM::ResultType RemoveAndRecreate(Interaction* session, std::vector<FeatureBodyId>& records,
                                  bool rigid, int32_t feature, int sessionTag) {
  FeatureSort::SortFeaturesInRecreateOrder(session, records);
  const ZEM::JournalFeatureRemoveCallback2 journal =
      rigid ? nullptr : ZEM::StaticData::GetJournalFeatureRemoveCallback2();
  ZEM::ResultType result = Model::RemoveComplexProceduralFeatures(session, {}, records, true);
  if (journal != nullptr) journal(sessionTag, true);
  if (result == ZEM::ResultTypeSuccess && rigid)
    result = rigidProceduralFeatureReintegrate(session, feature);
  if (result == ZEM::ResultTypeSuccess)
    result = Model::RecreateComplexProceduralFeatures(session, records, nullptr);
  return result;
}

}  // namespace

ZEM::UpdateStatus ImplementationEdits::EditBlendRadius(ZEM::SessionHandle* handle,
                                                       const ZEM::Array<int>& blends, double radius,
                                                       ZEM::ResultType* result) {
  return Guarded("EditBlendRadius", result, ZEM::UpdateStatusFailed, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return ZEM::UpdateStatusFailed;
    frame.Inputs().ProcessInputLithocoreTags(blends);
    if (frame.UnusableValues({radius})) return ZEM::UpdateStatusFailed;
    return UpdateBlendRadius(frame.GetSession(), FrontArrays::ToVector<int32_t>(blends), radius,
                             frame.Result());
  });
}

void ImplementationEdits::EditChamfers(ZEM::SessionHandle* handle,
                                       const ZEM::Array<ZEM::Array<ZEM::ChamferData>>& chains,
                                       int options, ZEM::ResultType* result) {
  Guarded<int>("EditChamfers", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    frame.Inputs().ProcessInputLithocoreTags(chains);
    if (frame.Result() != ZEM::ResultTypeSuccess) return 0;
    EditChamfersOptions* found = ChamferOptions(frame, options);
    if (found == nullptr) return 0;
    std::vector<std::vector<ChamferDataUnit>> units;
    ChamferDataUnit::ChamferDataArrayArrayToChamferDataUnitArrayArray(chains, units);
    frame.Result() = DoEditChamfers(frame.GetSession(), units, *found);
    return 0;
  });
}

int ImplementationEdits::EditChamfersOptionsGetChamferFaces(ZEM::SessionHandle* handle, int options,
                                                            ZEM::Array<int>& faces,
                                                            ZEM::ResultType* result) {
  return Guarded("EditChamfersOptionsGetChamferFaces", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    const EditChamfersOptions* found = ChamferOptions(frame, options);
    return found != nullptr ? FrontArrays::Refill(found->GetRechamferFaces(), faces) : 0;
  });
}

bool ImplementationEdits::EditChamfersOptionsGetMaintainShell(ZEM::SessionHandle* handle,
                                                              int options,
                                                              ZEM::ResultType* result) {
  return Guarded("EditChamfersOptionsGetMaintainShell", result, true, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return true;
    const EditChamfersOptions* found = ChamferOptions(frame, options);
    return found != nullptr ? found->GetMaintainShell() : true;
  });
}

int ImplementationEdits::EditChamfersOptionsGetReblendFaces(ZEM::SessionHandle* handle, int options,
                                                            ZEM::Array<int>& faces,
                                                            ZEM::ResultType* result) {
  return Guarded("EditChamfersOptionsGetReblendFaces", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    const EditChamfersOptions* found = ChamferOptions(frame, options);
    return found != nullptr ? FrontArrays::Refill(found->GetReblendFaces(), faces) : 0;
  });
}

void ImplementationEdits::EditChamfersOptionsSetChamferFaces(ZEM::SessionHandle* handle,
                                                             int options,
                                                             const ZEM::Array<int>& faces,
                                                             ZEM::ResultType* result) {
  Guarded<int>("EditChamfersOptionsSetChamferFaces", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    frame.Inputs().ProcessInputLithocoreTags(faces);
    frame.Result() = ZEM::ResultTypeSuccess;
    EditChamfersOptions* found = ChamferOptions(frame, options);
    if (found == nullptr) return 0;
    const std::vector<int32_t> list = FrontArrays::ToVector<int32_t>(faces);
    for (int32_t face : list) {
      ZEM::ResultType asked = ZEM::ResultTypeSuccess;
      if (!frame.GetSession()->EntityIsChamfer(face, &asked) || asked != ZEM::ResultTypeSuccess) {
        frame.Result() = ZEM::ResultTypeObjectNotFound;
        return 0;
      }
    }
    found->SetRechamferFaces(list);
    return 0;
  });
}

void ImplementationEdits::EditChamfersOptionsSetMaintainShell(ZEM::SessionHandle* handle,
                                                              int options, bool value,
                                                              ZEM::ResultType* result) {
  Guarded<int>("EditChamfersOptionsSetMaintainShell", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    if (EditChamfersOptions* found = ChamferOptions(frame, options)) found->SetMaintainShell(value);
    return 0;
  });
}

void ImplementationEdits::EditChamfersOptionsSetReblendFaces(ZEM::SessionHandle* handle,
                                                             int options,
                                                             const ZEM::Array<int>& faces,
                                                             ZEM::ResultType* result) {
  Guarded<int>("EditChamfersOptionsSetReblendFaces", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    frame.Inputs().ProcessInputLithocoreTags(faces);
    if (EditChamfersOptions* found = ChamferOptions(frame, options))
      found->SetReblendFaces(FrontArrays::ToVector<int32_t>(faces));
    return 0;
  });
}

void ImplementationEdits::EditFeatureRecreate(ZEM::SessionHandle* handle, int feature,
                                              ZEM::ResultType* result) {
  Guarded<int>("EditFeatureRecreate", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    frame.Inputs().ProcessInputLithocoreTags(feature);
    Interaction* session = frame.GetSession();
    const ZEM::Version version = session->GetVersion();
    const int32_t type = KWMUtils::FeatAskType(version, feature);
    if (type != KWM_feat_rigid_c && type != KWM_feat_complex_c) {
      frame.Result() = ZEM::ResultTypeObjectNotFound;
      return 0;
    }
    const bool rigid = type == KWM_feat_rigid_c;
    if (rigid && session->GetReplaceToolBodyCallback() == nullptr &&
        session->GetFeatureProcedureCallback() == nullptr) {
      frame.Result() = ZEM::ResultTypeFailure;
      return 0;
    }
    FeatureMultipleBodyParameters parameters(ZEMBody::FromEntity(feature), version, 0, false, true);
    std::vector<int32_t> inCycle;
    std::vector<std::vector<int32_t>> cycles;
    ZEM::ResultType asked = ZEM::ResultTypeSuccess;
    const bool cycle = FindFeatureCycleForFeature(version, feature, 0, parameters, inCycle,
                                                  cycles, asked);
    if (asked != ZEM::ResultTypeSuccess) {
      frame.Result() = asked;
      return 0;
    }
    if (cycle) {
      if (!rigid) frame.Result() = ZEM::ResultTypeFeatureDependencyCycle;
      return 0;
    }
    std::vector<int32_t> dependents;
    if (!KWMUtils::FeatAskDependentFeats(version, feature, parameters, dependents)) {
      if (!rigid) frame.Result() = ZEM::ResultTypeFailure;
      return 0;
    }
    std::vector<FeatureBodyId> records;
    if (rigid) {
      for (int32_t dependent : dependents)
        if (KWMUtils::FeatAskType(version, dependent) == KWM_feat_complex_c)
          records.emplace_back(dependent);
    } else {
      if (const ZEM::JournalFeatureRemoveCallback2 journal =
              ZEM::StaticData::GetJournalFeatureRemoveCallback2())
        journal(handle->tag, false);
      dependents.push_back(feature);
      for (int32_t dependent : dependents) records.emplace_back(dependent);
    }
    frame.Result() = RemoveAndRecreate(session, records, rigid, feature, handle->tag);
    return 0;
  });
}

ZEM::UpdateStatus ImplementationEdits::EditOffsetFaces(ZEM::SessionHandle* handle,
                                                       const ZEM::Array<int>& faces,
                                                       double distance, bool flag,
                                                       ZEM::ResultType* result) {
  return Guarded("EditOffsetFaces", result, ZEM::UpdateStatusFailed, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return ZEM::UpdateStatusFailed;
    frame.Inputs().ProcessInputLithocoreTags(faces);
    if (frame.UnusableValues({distance})) return ZEM::UpdateStatusFailed;
    int code = ZEM::ResultTypeSuccess;
    const int status = DoChangeShellThickness(
        frame.GetSession(), FrontArrays::ToVector<int32_t>(faces), distance, flag, code);
    frame.Result() = static_cast<ZEM::ResultType>(code);
    return static_cast<ZEM::UpdateStatus>(status);
  });
}

}  // namespace ZEMUNIT015
