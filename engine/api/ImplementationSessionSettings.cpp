// Entry points that read and set the modes and values the session keeps on itself and the three
// switches of its tracking manager. A getter answers the session's value; a setter runs its
// refusals in order, the first that applies deciding, and changes nothing when refused.
#include "api/Implementation.h"
#include "api/ImplementationFrame.h"
#include "model/base/TagManager.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

// A session that has made any tagged object keeps its profile solver type.
bool HoldsTaggedObjects(const Interaction& session) {
  const TagManager* tags = session.GetTagManager();
  return tags != nullptr && tags->GetNumTaggedEnts() > 0;
}

}  // namespace

bool Implementation::OptionGetAdaptiveLiftMode(ZEM::SessionHandle* handle,
                                               ZEM::ResultType* result) {
  return Guarded<bool>("OptionGetAdaptiveLiftMode", result, false, [&]() -> bool {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return false;
    const Interaction& session = *frame.GetSession();
    return session.GetAdaptiveLiftMode();
  });
}

void Implementation::OptionSetAdaptiveLiftMode(ZEM::SessionHandle* handle, bool value,
                                               ZEM::ResultType* result) {
  Guarded<int>("OptionSetAdaptiveLiftMode", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    Interaction& session = *frame.GetSession();
    frame.Result() = session.SetAdaptiveLiftMode(value);
    return 0;
  });
}

bool Implementation::OptionGetAllowCallbackBendConstructions(ZEM::SessionHandle* handle,
                                                             ZEM::ResultType* result) {
  return Guarded<bool>("OptionGetAllowCallbackBendConstructions", result, true, [&]() -> bool {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return true;
    const Interaction& session = *frame.GetSession();
    return session.GetAllowCallbackBendConstructions();
  });
}

void Implementation::OptionSetAllowCallbackBendConstructions(ZEM::SessionHandle* handle, bool value,
                                                             ZEM::ResultType* result) {
  Guarded<int>("OptionSetAllowCallbackBendConstructions", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    Interaction& session = *frame.GetSession();
    if (frame.RefusedWhileOperationSet()) return 0;
    session.SetAllowCallbackBendConstructions(value);
    return 0;
  });
}

bool Implementation::OptionGetAllowSelfIntersectingProfileBodies(ZEM::SessionHandle* handle,
                                                                 ZEM::ResultType* result) {
  return Guarded<bool>("OptionGetAllowSelfIntersectingProfileBodies", result, true, [&]() -> bool {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return true;
    const Interaction& session = *frame.GetSession();
    return session.GetAllowSelfIntersectingProfileBodies();
  });
}

void Implementation::OptionSetAllowSelfIntersectingProfileBodies(ZEM::SessionHandle* handle,
                                                                 bool value,
                                                                 ZEM::ResultType* result) {
  Guarded<int>("OptionSetAllowSelfIntersectingProfileBodies", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    Interaction& session = *frame.GetSession();
    if (frame.RefusedUnlessClassFind() || frame.RefusedOnceStarted()) return 0;
    session.SetAllowSelfIntersectingProfileBodies(value);
    return 0;
  });
}

bool Implementation::OptionGetBetweenStatusChecking(ZEM::SessionHandle* handle,
                                                    ZEM::ResultType* result) {
  return Guarded<bool>("OptionGetBetweenStatusChecking", result, false, [&]() -> bool {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return false;
    const Interaction& session = *frame.GetSession();
    return session.GetBetweenStatusChecking();
  });
}

void Implementation::OptionSetBetweenStatusChecking(ZEM::SessionHandle* handle, bool value,
                                                    ZEM::ResultType* result) {
  Guarded<int>("OptionSetBetweenStatusChecking", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    Interaction& session = *frame.GetSession();
    session.SetBetweenStatusChecking(value);
    return 0;
  });
}

double Implementation::OptionGetBlendRadiusChangeBehaviourAutomaticRadiusRatio(
    ZEM::SessionHandle* handle, ZEM::ResultType* result) {
  return Guarded<double>("OptionGetBlendRadiusChangeBehaviourAutomaticRadiusRatio", result, 0.0,
                         [&]() -> double {
                           ImplementationFrame frame(handle, result);
                           if (frame.GetSession() == nullptr) return 0.0;
                           const Interaction& session = *frame.GetSession();
                           frame.Result() = ZEM::ResultTypeSuccess;
                           return session.GetBlendRadiusChangeBehaviourAutomaticRadiusRatio();
                         });
}

void Implementation::OptionSetBlendRadiusChangeBehaviourAutomaticRadiusRatio(
    ZEM::SessionHandle* handle, double value, ZEM::ResultType* result) {
  Guarded<int>("OptionSetBlendRadiusChangeBehaviourAutomaticRadiusRatio", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.GetSession() == nullptr) return 0;
    Interaction& session = *frame.GetSession();
    if (frame.RefusedWhileOperationSet()) return 0;
    if (!(value > 0.0)) {
      frame.Result() = ZEM::ResultTypeObjectNotFound;
      return 0;
    }
    session.SetBlendRadiusChangeBehaviourAutomaticRadiusRatio(value);
    frame.Result() = ZEM::ResultTypeSuccess;
    return 0;
  });
}

ZEM::BlendRadiusChangeBehaviourAutomaticType
Implementation::OptionGetBlendRadiusChangeBehaviourAutomaticType(ZEM::SessionHandle* handle,
                                                                 ZEM::ResultType* result) {
  return Guarded<ZEM::BlendRadiusChangeBehaviourAutomaticType>(
      "OptionGetBlendRadiusChangeBehaviourAutomaticType", result,
      ZEM::BlendRadiusChangeBehaviourAutomaticTypeOff,
      [&]() -> ZEM::BlendRadiusChangeBehaviourAutomaticType {
        ImplementationFrame frame(handle, result);
        if (frame.GetSession() == nullptr) return ZEM::BlendRadiusChangeBehaviourAutomaticTypeOff;
        const Interaction& session = *frame.GetSession();
        frame.Result() = ZEM::ResultTypeSuccess;
        return session.GetBlendRadiusChangeBehaviourAutomaticType();
      });
}

void Implementation::OptionSetBlendRadiusChangeBehaviourAutomaticType(
    ZEM::SessionHandle* handle, ZEM::BlendRadiusChangeBehaviourAutomaticType value,
    ZEM::ResultType* result) {
  Guarded<int>("OptionSetBlendRadiusChangeBehaviourAutomaticType", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.GetSession() == nullptr) return 0;
    Interaction& session = *frame.GetSession();
    if (frame.RefusedWhileOperationSet()) return 0;
    session.SetBlendRadiusChangeBehaviourAutomaticType(value);
    frame.Result() = ZEM::ResultTypeSuccess;
    return 0;
  });
}

bool Implementation::OptionGetConfigureSolveChecking(ZEM::SessionHandle* handle,
                                                     ZEM::ResultType* result) {
  return Guarded<bool>("OptionGetConfigureSolveChecking", result, false, [&]() -> bool {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return false;
    const Interaction& session = *frame.GetSession();
    return session.GetConfigureSolveChecking();
  });
}

void Implementation::OptionSetConfigureSolveChecking(ZEM::SessionHandle* handle, bool value,
                                                     ZEM::ResultType* result) {
  Guarded<int>("OptionSetConfigureSolveChecking", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    Interaction& session = *frame.GetSession();
    session.SetConfigureSolveChecking(value);
    return 0;
  });
}

ZEM::CreateFoundDataType Implementation::OptionGetCreateFoundDataOption(ZEM::SessionHandle* handle,
                                                                        ZEM::ResultType* result) {
  return Guarded<ZEM::CreateFoundDataType>("OptionGetCreateFoundDataOption", result,
                                           ZEM::CreateFoundDataTypeRelaxable,
                                           [&]() -> ZEM::CreateFoundDataType {
                                             ImplementationFrame frame(handle, result);
                                             if (frame.NoSession(ZEM::ResultTypeFailure))
                                               return ZEM::CreateFoundDataTypeRelaxable;
                                             const Interaction& session = *frame.GetSession();
                                             return session.GetCreateFoundDataOption();
                                           });
}

void Implementation::OptionSetCreateFoundDataOption(ZEM::SessionHandle* handle,
                                                    ZEM::CreateFoundDataType value,
                                                    ZEM::ResultType* result) {
  Guarded<int>("OptionSetCreateFoundDataOption", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    Interaction& session = *frame.GetSession();
    session.SetCreateFoundDataOption(value);
    return 0;
  });
}

ZEM::DiscoveredCPFUpdateBehaviourType Implementation::OptionGetDiscoveredCPFUpdateBehaviour(
    ZEM::SessionHandle* handle, ZEM::ResultType* result) {
  return Guarded<ZEM::DiscoveredCPFUpdateBehaviourType>(
      "OptionGetDiscoveredCPFUpdateBehaviour", result, ZEM::DiscoveredCPFUpdateBehaviourTypeFail,
      [&]() -> ZEM::DiscoveredCPFUpdateBehaviourType {
        ImplementationFrame frame(handle, result);
        if (frame.NoSession(ZEM::ResultTypeFailure))
          return ZEM::DiscoveredCPFUpdateBehaviourTypeFail;
        const Interaction& session = *frame.GetSession();
        return session.GetDiscoveredCPFUpdateBehaviour();
      });
}

void Implementation::OptionSetDiscoveredCPFUpdateBehaviour(
    ZEM::SessionHandle* handle, ZEM::DiscoveredCPFUpdateBehaviourType value,
    ZEM::ResultType* result) {
  Guarded<int>("OptionSetDiscoveredCPFUpdateBehaviour", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    Interaction& session = *frame.GetSession();
    session.SetDiscoveredCPFUpdateBehaviour(value);
    return 0;
  });
}

bool Implementation::OptionGetExactDragging(ZEM::SessionHandle* handle, ZEM::ResultType* result) {
  return Guarded<bool>("OptionGetExactDragging", result, false, [&]() -> bool {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return false;
    const Interaction& session = *frame.GetSession();
    return session.GetExactDragging();
  });
}

void Implementation::OptionSetExactDragging(ZEM::SessionHandle* handle, bool value,
                                            ZEM::ResultType* result) {
  Guarded<int>("OptionSetExactDragging", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    Interaction& session = *frame.GetSession();
    frame.Result() = session.SetExactDragging(value);
    return 0;
  });
}

uint64_t Implementation::OptionGetFoundRelationshipCallbackData(ZEM::SessionHandle* handle,
                                                                ZEM::ResultType* result) {
  return Guarded<uint64_t>("OptionGetFoundRelationshipCallbackData", result, uint64_t{0},
                           [&]() -> uint64_t {
                             ImplementationFrame frame(handle, result);
                             if (frame.NoSession(ZEM::ResultTypeFailure)) return uint64_t{0};
                             const Interaction& session = *frame.GetSession();
                             return session.GetFoundRelationshipCallbackData();
                           });
}

void Implementation::OptionSetFoundRelationshipCallbackData(ZEM::SessionHandle* handle,
                                                            uint64_t value,
                                                            ZEM::ResultType* result) {
  Guarded<int>("OptionSetFoundRelationshipCallbackData", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    Interaction& session = *frame.GetSession();
    session.SetFoundRelationshipCallbackData(value);
    return 0;
  });
}

ZEM::GrowFaceType Implementation::OptionGetGrowFaceType(ZEM::SessionHandle* handle,
                                                        ZEM::ResultType* result) {
  return Guarded<ZEM::GrowFaceType>("OptionGetGrowFaceType", result, ZEM::GrowFaceTypeAuto,
                                    [&]() -> ZEM::GrowFaceType {
                                      ImplementationFrame frame(handle, result);
                                      if (frame.NoSession(ZEM::ResultTypeFailure))
                                        return ZEM::GrowFaceTypeAuto;
                                      const Interaction& session = *frame.GetSession();
                                      return session.GetGrowFaceType();
                                    });
}

void Implementation::OptionSetGrowFaceType(ZEM::SessionHandle* handle, ZEM::GrowFaceType value,
                                           ZEM::ResultType* result) {
  Guarded<int>("OptionSetGrowFaceType", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    Interaction& session = *frame.GetSession();
    frame.Result() = session.SetGrowFaceType(value);
    return 0;
  });
}

bool Implementation::OptionGetIncludeMutuallyDependentBlends(ZEM::SessionHandle* handle,
                                                             ZEM::ResultType* result) {
  return Guarded<bool>("OptionGetIncludeMutuallyDependentBlends", result, false, [&]() -> bool {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return false;
    const Interaction& session = *frame.GetSession();
    return session.GetIncludeMutuallyDependentBlends();
  });
}

void Implementation::OptionSetIncludeMutuallyDependentBlends(ZEM::SessionHandle* handle, bool value,
                                                             ZEM::ResultType* result) {
  Guarded<int>("OptionSetIncludeMutuallyDependentBlends", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    Interaction& session = *frame.GetSession();
    frame.Result() = session.SetIncludeMutuallyDependentBlends(value);
    return 0;
  });
}

bool Implementation::OptionGetMergeFaces(ZEM::SessionHandle* handle, ZEM::ResultType* result) {
  return Guarded<bool>("OptionGetMergeFaces", result, true, [&]() -> bool {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return true;
    const Interaction& session = *frame.GetSession();
    return session.GetMergeFaces();
  });
}

void Implementation::OptionSetMergeFaces(ZEM::SessionHandle* handle, bool value,
                                         ZEM::ResultType* result) {
  Guarded<int>("OptionSetMergeFaces", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    Interaction& session = *frame.GetSession();
    session.SetMergeFaces(value);
    return 0;
  });
}

double Implementation::OptionGetModellingTolerance(ZEM::SessionHandle* handle,
                                                   ZEM::ResultType* result) {
  return Guarded<double>("OptionGetModellingTolerance", result, 0.0, [&]() -> double {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0.0;
    const Interaction& session = *frame.GetSession();
    return session.GetModellingTolerance();
  });
}

void Implementation::OptionSetModellingTolerance(ZEM::SessionHandle* handle, double value,
                                                 ZEM::ResultType* result) {
  Guarded<int>("OptionSetModellingTolerance", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.GetSession() == nullptr) return 0;
    Interaction& session = *frame.GetSession();
    frame.Result() = session.SetModellingTolerance(value);
    return 0;
  });
}

bool Implementation::OptionGetMultibodyRPFFeaturesSupport(ZEM::SessionHandle* handle,
                                                          ZEM::ResultType* result) {
  return Guarded<bool>("OptionGetMultibodyRPFFeaturesSupport", result, false, [&]() -> bool {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return false;
    const Interaction& session = *frame.GetSession();
    return session.GetRPFFeaturesMultibodySupportFlag();
  });
}

void Implementation::OptionSetMultibodyRPFFeaturesSupport(ZEM::SessionHandle* handle, bool value,
                                                          ZEM::ResultType* result) {
  Guarded<int>("OptionSetMultibodyRPFFeaturesSupport", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    Interaction& session = *frame.GetSession();
    session.SetRPFFeaturesMultibodySupportFlag(value);
    return 0;
  });
}

ZEM::PreviewMode Implementation::OptionGetPreviewMode(ZEM::SessionHandle* handle,
                                                      ZEM::ResultType* result) {
  return Guarded<ZEM::PreviewMode>("OptionGetPreviewMode", result, ZEM::PreviewModeOff,
                                   [&]() -> ZEM::PreviewMode {
                                     ImplementationFrame frame(handle, result);
                                     if (frame.NoSession(ZEM::ResultTypeFailure))
                                       return ZEM::PreviewModeOff;
                                     const Interaction& session = *frame.GetSession();
                                     return static_cast<ZEM::PreviewMode>(session.GetPreviewMode());
                                   });
}

void Implementation::OptionSetPreviewMode(ZEM::SessionHandle* handle, ZEM::PreviewMode value,
                                          ZEM::ResultType* result) {
  Guarded<int>("OptionSetPreviewMode", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    Interaction& session = *frame.GetSession();
    session.SetPreviewMode(value);
    return 0;
  });
}

ZEM::ProfileSolverType Implementation::OptionGetProfileSolverType(ZEM::SessionHandle* handle,
                                                                  ZEM::ResultType* result) {
  return Guarded<ZEM::ProfileSolverType>(
      "OptionGetProfileSolverType", result, ZEM::ProfileSolverType3D,
      [&]() -> ZEM::ProfileSolverType {
        ImplementationFrame frame(handle, result);
        if (frame.NoSession(ZEM::ResultTypeFailure)) return ZEM::ProfileSolverType3D;
        const Interaction& session = *frame.GetSession();
        frame.Result() = ZEM::ResultTypeSuccess;
        return static_cast<ZEM::ProfileSolverType>(session.GetProfileSolverType());
      });
}

void Implementation::OptionSetProfileSolverType(ZEM::SessionHandle* handle,
                                                ZEM::ProfileSolverType value,
                                                ZEM::ResultType* result) {
  Guarded<int>("OptionSetProfileSolverType", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    Interaction& session = *frame.GetSession();
    frame.Result() = ZEM::ResultTypeSuccess;
    if (HoldsTaggedObjects(session)) {
      frame.Result() = ZEM::ResultTypeNotApplicable;
      return 0;
    }
    session.SetProfileSolverType(value);
    return 0;
  });
}

ZEM::RepairDistantClashMode Implementation::OptionGetRepairDistantClashMode(
    ZEM::SessionHandle* handle, ZEM::ResultType* result) {
  return Guarded<ZEM::RepairDistantClashMode>(
      "OptionGetRepairDistantClashMode", result, ZEM::RepairDistantClashModeOff,
      [&]() -> ZEM::RepairDistantClashMode {
        ImplementationFrame frame(handle, result);
        if (frame.NoSession(ZEM::ResultTypeFailure)) return ZEM::RepairDistantClashModeOff;
        const Interaction& session = *frame.GetSession();
        return static_cast<ZEM::RepairDistantClashMode>(session.GetRepairDistantClashMode());
      });
}

void Implementation::OptionSetRepairDistantClashMode(ZEM::SessionHandle* handle,
                                                     ZEM::RepairDistantClashMode value,
                                                     ZEM::ResultType* result) {
  Guarded<int>("OptionSetRepairDistantClashMode", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    Interaction& session = *frame.GetSession();
    session.SetRepairDistantClashMode(value);
    return 0;
  });
}

bool Implementation::OptionGetSmallChangeReporting(ZEM::SessionHandle* handle,
                                                   ZEM::ResultType* result) {
  return Guarded<bool>("OptionGetSmallChangeReporting", result, false, [&]() -> bool {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return false;
    const Interaction& session = *frame.GetSession();
    return session.GetSmallChangeReportingFlag();
  });
}

void Implementation::OptionSetSmallChangeReporting(ZEM::SessionHandle* handle, bool value,
                                                   ZEM::ResultType* result) {
  Guarded<int>("OptionSetSmallChangeReporting", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    Interaction& session = *frame.GetSession();
    if (frame.RefusedOnceStarted()) return 0;
    session.SetSmallChangeReportingFlag(value);
    return 0;
  });
}

ZEM::SolutionDataMode Implementation::OptionGetSolutionDataMode(ZEM::SessionHandle* handle,
                                                                ZEM::ResultType* result) {
  return Guarded<ZEM::SolutionDataMode>(
      "OptionGetSolutionDataMode", result, ZEM::SolutionDataModeOff,
      [&]() -> ZEM::SolutionDataMode {
        ImplementationFrame frame(handle, result);
        if (frame.NoSession(ZEM::ResultTypeFailure)) return ZEM::SolutionDataModeOff;
        const Interaction& session = *frame.GetSession();
        return static_cast<ZEM::SolutionDataMode>(session.GetSolutionDataMode());
      });
}

void Implementation::OptionSetSolutionDataMode(ZEM::SessionHandle* handle,
                                               ZEM::SolutionDataMode value,
                                               ZEM::ResultType* result) {
  Guarded<int>("OptionSetSolutionDataMode", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    Interaction& session = *frame.GetSession();
    session.SetSolutionDataMode(value);
    return 0;
  });
}

ZEM::StepFaceType Implementation::OptionGetStepFaceType(ZEM::SessionHandle* handle,
                                                        ZEM::ResultType* result) {
  return Guarded<ZEM::StepFaceType>("OptionGetStepFaceType", result, ZEM::StepFaceOff,
                                    [&]() -> ZEM::StepFaceType {
                                      ImplementationFrame frame(handle, result);
                                      if (frame.NoSession(ZEM::ResultTypeFailure))
                                        return ZEM::StepFaceOff;
                                      const Interaction& session = *frame.GetSession();
                                      return session.GetStepFaceType();
                                    });
}

void Implementation::OptionSetStepFaceType(ZEM::SessionHandle* handle, ZEM::StepFaceType value,
                                           ZEM::ResultType* result) {
  Guarded<int>("OptionSetStepFaceType", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    Interaction& session = *frame.GetSession();
    frame.Result() = session.SetStepFaceType(value);
    return 0;
  });
}

ZEM::StepFaceType Implementation::OptionGetStepFaceTypeDragging(ZEM::SessionHandle* handle,
                                                                ZEM::ResultType* result) {
  return Guarded<ZEM::StepFaceType>("OptionGetStepFaceTypeDragging", result, ZEM::StepFaceOff,
                                    [&]() -> ZEM::StepFaceType {
                                      ImplementationFrame frame(handle, result);
                                      if (frame.NoSession(ZEM::ResultTypeFailure))
                                        return ZEM::StepFaceOff;
                                      const Interaction& session = *frame.GetSession();
                                      return session.GetStepFaceTypeDragging();
                                    });
}

void Implementation::OptionSetStepFaceTypeDragging(ZEM::SessionHandle* handle,
                                                   ZEM::StepFaceType value,
                                                   ZEM::ResultType* result) {
  Guarded<int>("OptionSetStepFaceTypeDragging", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    Interaction& session = *frame.GetSession();
    frame.Result() = session.SetStepFaceTypeDragging(value);
    return 0;
  });
}

bool Implementation::OptionGetTrackChanges(ZEM::SessionHandle* handle, ZEM::ResultType* result) {
  return Guarded<bool>("OptionGetTrackChanges", result, false, [&]() -> bool {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return false;
    const Interaction& session = *frame.GetSession();
    return session.TrackingGetTrackChanges();
  });
}

void Implementation::OptionSetTrackChanges(ZEM::SessionHandle* handle, bool value,
                                           ZEM::ResultType* result) {
  Guarded<int>("OptionSetTrackChanges", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    Interaction& session = *frame.GetSession();
    session.TrackingSetTrackChanges(value);
    return 0;
  });
}

bool Implementation::OptionGetTrackMergeCallbackData(ZEM::SessionHandle* handle,
                                                     ZEM::ResultType* result) {
  return Guarded<bool>("OptionGetTrackMergeCallbackData", result, false, [&]() -> bool {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return false;
    const Interaction& session = *frame.GetSession();
    return session.TrackingGetMergeCallbackData();
  });
}

void Implementation::OptionSetTrackMergeCallbackData(ZEM::SessionHandle* handle, bool value,
                                                     ZEM::ResultType* result) {
  Guarded<int>("OptionSetTrackMergeCallbackData", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    Interaction& session = *frame.GetSession();
    session.TrackingSetMergeCallbackData(value);
    return 0;
  });
}

bool Implementation::OptionGetTrackReportUpdateData(ZEM::SessionHandle* handle,
                                                    ZEM::ResultType* result) {
  return Guarded<bool>("OptionGetTrackReportUpdateData", result, false, [&]() -> bool {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return false;
    const Interaction& session = *frame.GetSession();
    return session.TrackingGetReportUpdateData();
  });
}

void Implementation::OptionSetTrackReportUpdateData(ZEM::SessionHandle* handle, bool value,
                                                    ZEM::ResultType* result) {
  Guarded<int>("OptionSetTrackReportUpdateData", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    Interaction& session = *frame.GetSession();
    session.TrackingSetReportUpdateData(value);
    return 0;
  });
}

ZEM::UpdateMethod Implementation::OptionGetUpdateMethod(ZEM::SessionHandle* handle,
                                                        ZEM::ResultType* result) {
  return Guarded<ZEM::UpdateMethod>(
      "OptionGetUpdateMethod", result, ZEM::UpdateMethodFaceChange, [&]() -> ZEM::UpdateMethod {
        ImplementationFrame frame(handle, result);
        if (frame.NoSession(ZEM::ResultTypeFailure)) return ZEM::UpdateMethodFaceChange;
        const Interaction& session = *frame.GetSession();
        return static_cast<ZEM::UpdateMethod>(session.GetUpdateMethod());
      });
}

void Implementation::OptionSetUpdateMethod(ZEM::SessionHandle* handle, ZEM::UpdateMethod value,
                                           ZEM::ResultType* result) {
  Guarded<int>("OptionSetUpdateMethod", result, 0, [&] {
    if (value == ZEM::UpdateMethodMultiple) {
      if (result != nullptr) *result = ZEM::ResultTypeUpdateMethodNotAvailable;
      return 0;
    }
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    Interaction& session = *frame.GetSession();
    session.SetUpdateMethod(value);
    return 0;
  });
}

ZEM::UpdateSteppingMode Implementation::OptionGetUpdateSteppingMode(ZEM::SessionHandle* handle,
                                                                    ZEM::ResultType* result) {
  return Guarded<ZEM::UpdateSteppingMode>(
      "OptionGetUpdateSteppingMode", result, ZEM::UpdateSteppingModeFromStart,
      [&]() -> ZEM::UpdateSteppingMode {
        ImplementationFrame frame(handle, result);
        if (frame.NoSession(ZEM::ResultTypeFailure)) return ZEM::UpdateSteppingModeFromStart;
        const Interaction& session = *frame.GetSession();
        frame.Result() = ZEM::ResultTypeSuccess;
        return static_cast<ZEM::UpdateSteppingMode>(session.GetUpdateSteppingMode());
      });
}

void Implementation::OptionSetUpdateSteppingMode(ZEM::SessionHandle* handle,
                                                 ZEM::UpdateSteppingMode value,
                                                 ZEM::ResultType* result) {
  Guarded<int>("OptionSetUpdateSteppingMode", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    Interaction& session = *frame.GetSession();
    frame.Result() = ZEM::ResultTypeSuccess;
    if (frame.RefusedOnceStarted()) return 0;
    session.SetUpdateSteppingMode(value);
    return 0;
  });
}

bool Implementation::OptionGetUseBlendRadiusChangeBehaviourControl(ZEM::SessionHandle* handle,
                                                                   ZEM::ResultType* result) {
  return Guarded<bool>("OptionGetUseBlendRadiusChangeBehaviourControl", result, false,
                       [&]() -> bool {
                         ImplementationFrame frame(handle, result);
                         if (frame.GetSession() == nullptr) return false;
                         const Interaction& session = *frame.GetSession();
                         frame.Result() = ZEM::ResultTypeSuccess;
                         return session.GetUseBlendRadiusChangeBehaviourControl();
                       });
}

void Implementation::OptionSetUseBlendRadiusChangeBehaviourControl(ZEM::SessionHandle* handle,
                                                                   bool value,
                                                                   ZEM::ResultType* result) {
  Guarded<int>("OptionSetUseBlendRadiusChangeBehaviourControl", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.GetSession() == nullptr) return 0;
    Interaction& session = *frame.GetSession();
    if (frame.RefusedWhileOperationSet()) return 0;
    session.SetUseBlendRadiusChangeBehaviourControl(value);
    frame.Result() = ZEM::ResultTypeSuccess;
    return 0;
  });
}

bool Implementation::OptionGetUsePositionContourFlangeBends(ZEM::SessionHandle* handle,
                                                            ZEM::ResultType* result) {
  return Guarded<bool>("OptionGetUsePositionContourFlangeBends", result, false, [&]() -> bool {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return false;
    const Interaction& session = *frame.GetSession();
    frame.Result() = ZEM::ResultTypeSuccess;
    return session.GetPositionContourFlangeBends();
  });
}

void Implementation::OptionSetUsePositionContourFlangeBends(ZEM::SessionHandle* handle, bool value,
                                                            ZEM::ResultType* result) {
  Guarded<int>("OptionSetUsePositionContourFlangeBends", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    Interaction& session = *frame.GetSession();
    frame.Result() = ZEM::ResultTypeSuccess;
    session.SetPositionContourFlangeBends(value);
    return 0;
  });
}

}  // namespace ZEMUNIT015
