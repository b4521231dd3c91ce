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

bool ImplementationSessionSettings::OptionGetAdaptiveLiftMode(ZEM::SessionHandle* handle,
                                                              ZEM::ResultType* result) {
  return Guarded<bool>("OptionGetAdaptiveLiftMode", result, false, [&]() -> bool {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return false;
    const Interaction& session = *frame.GetSession();
    return session.GetAdaptiveLiftMode();
  });
}

void ImplementationSessionSettings::OptionSetAdaptiveLiftMode(ZEM::SessionHandle* handle,
                                                              bool value, ZEM::ResultType* result) {
  Guarded<int>("OptionSetAdaptiveLiftMode", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    Interaction& session = *frame.GetSession();
    frame.Result() = session.SetAdaptiveLiftMode(value);
    return 0;
  });
}

bool ImplementationSessionSettings::OptionGetAllowCallbackBendConstructions(
    ZEM::SessionHandle* handle, ZEM::ResultType* result) {
  return Guarded<bool>("OptionGetAllowCallbackBendConstructions", result, true, [&]() -> bool {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return true;
    const Interaction& session = *frame.GetSession();
    return session.GetAllowCallbackBendConstructions();
  });
}

void ImplementationSessionSettings::OptionSetAllowCallbackBendConstructions(
    ZEM::SessionHandle* handle, bool value, ZEM::ResultType* result) {
  Guarded<int>("OptionSetAllowCallbackBendConstructions", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    Interaction& session = *frame.GetSession();
    if (frame.RefusedWhileOperationSet()) return 0;
    session.SetAllowCallbackBendConstructions(value);
    return 0;
  });
}

bool ImplementationSessionSettings::OptionGetAllowSelfIntersectingProfileBodies(
    ZEM::SessionHandle* handle, ZEM::ResultType* result) {
  return Guarded<bool>("OptionGetAllowSelfIntersectingProfileBodies", result, true, [&]() -> bool {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return true;
    const Interaction& session = *frame.GetSession();
    return session.GetAllowSelfIntersectingProfileBodies();
  });
}

void ImplementationSessionSettings::OptionSetAllowSelfIntersectingProfileBodies(
    ZEM::SessionHandle* handle, bool value, ZEM::ResultType* result) {
  Guarded<int>("OptionSetAllowSelfIntersectingProfileBodies", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    Interaction& session = *frame.GetSession();
    if (frame.RefusedUnlessClassFind() || frame.RefusedOnceStarted()) return 0;
    session.SetAllowSelfIntersectingProfileBodies(value);
    return 0;
  });
}

bool ImplementationSessionSettings::OptionGetBetweenStatusChecking(ZEM::SessionHandle* handle,
                                                                   ZEM::ResultType* result) {
  return Guarded<bool>("OptionGetBetweenStatusChecking", result, false, [&]() -> bool {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return false;
    const Interaction& session = *frame.GetSession();
    return session.GetBetweenStatusChecking();
  });
}

void ImplementationSessionSettings::OptionSetBetweenStatusChecking(ZEM::SessionHandle* handle,
                                                                   bool value,
                                                                   ZEM::ResultType* result) {
  Guarded<int>("OptionSetBetweenStatusChecking", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    Interaction& session = *frame.GetSession();
    session.SetBetweenStatusChecking(value);
    return 0;
  });
}

double ImplementationSessionSettings::OptionGetBlendRadiusChangeBehaviourAutomaticRadiusRatio(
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

void ImplementationSessionSettings::OptionSetBlendRadiusChangeBehaviourAutomaticRadiusRatio(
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
ImplementationSessionSettings::OptionGetBlendRadiusChangeBehaviourAutomaticType(
    ZEM::SessionHandle* handle, ZEM::ResultType* result) {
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

void ImplementationSessionSettings::OptionSetBlendRadiusChangeBehaviourAutomaticType(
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

bool ImplementationSessionSettings::OptionGetConfigureSolveChecking(ZEM::SessionHandle* handle,
                                                                    ZEM::ResultType* result) {
  return Guarded<bool>("OptionGetConfigureSolveChecking", result, false, [&]() -> bool {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return false;
    const Interaction& session = *frame.GetSession();
    return session.GetConfigureSolveChecking();
  });
}

void ImplementationSessionSettings::OptionSetConfigureSolveChecking(ZEM::SessionHandle* handle,
                                                                    bool value,
                                                                    ZEM::ResultType* result) {
  Guarded<int>("OptionSetConfigureSolveChecking", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    Interaction& session = *frame.GetSession();
    session.SetConfigureSolveChecking(value);
    return 0;
  });
}

ZEM::CreateFoundDataType ImplementationSessionSettings::OptionGetCreateFoundDataOption(
    ZEM::SessionHandle* handle, ZEM::ResultType* result) {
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

void ImplementationSessionSettings::OptionSetCreateFoundDataOption(ZEM::SessionHandle* handle,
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

ZEM::DiscoveredCPFUpdateBehaviourType
ImplementationSessionSettings::OptionGetDiscoveredCPFUpdateBehaviour(ZEM::SessionHandle* handle,
                                                                     ZEM::ResultType* result) {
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

void ImplementationSessionSettings::OptionSetDiscoveredCPFUpdateBehaviour(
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

bool ImplementationSessionSettings::OptionGetExactDragging(ZEM::SessionHandle* handle,
                                                           ZEM::ResultType* result) {
  return Guarded<bool>("OptionGetExactDragging", result, false, [&]() -> bool {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return false;
    const Interaction& session = *frame.GetSession();
    return session.GetExactDragging();
  });
}

void ImplementationSessionSettings::OptionSetExactDragging(ZEM::SessionHandle* handle, bool value,
                                                           ZEM::ResultType* result) {
  Guarded<int>("OptionSetExactDragging", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    Interaction& session = *frame.GetSession();
    frame.Result() = session.SetExactDragging(value);
    return 0;
  });
}

uint64_t ImplementationSessionSettings::OptionGetFoundRelationshipCallbackData(
    ZEM::SessionHandle* handle, ZEM::ResultType* result) {
  return Guarded<uint64_t>("OptionGetFoundRelationshipCallbackData", result, uint64_t{0},
                           [&]() -> uint64_t {
                             ImplementationFrame frame(handle, result);
                             if (frame.NoSession(ZEM::ResultTypeFailure)) return uint64_t{0};
                             const Interaction& session = *frame.GetSession();
                             return session.GetFoundRelationshipCallbackData();
                           });
}

void ImplementationSessionSettings::OptionSetFoundRelationshipCallbackData(
    ZEM::SessionHandle* handle, uint64_t value, ZEM::ResultType* result) {
  Guarded<int>("OptionSetFoundRelationshipCallbackData", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    Interaction& session = *frame.GetSession();
    session.SetFoundRelationshipCallbackData(value);
    return 0;
  });
}

ZEM::GrowFaceType ImplementationSessionSettings::OptionGetGrowFaceType(ZEM::SessionHandle* handle,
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

void ImplementationSessionSettings::OptionSetGrowFaceType(ZEM::SessionHandle* handle,
                                                          ZEM::GrowFaceType value,
                                                          ZEM::ResultType* result) {
  Guarded<int>("OptionSetGrowFaceType", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    Interaction& session = *frame.GetSession();
    frame.Result() = session.SetGrowFaceType(value);
    return 0;
  });
}

bool ImplementationSessionSettings::OptionGetIncludeMutuallyDependentBlends(
    ZEM::SessionHandle* handle, ZEM::ResultType* result) {
  return Guarded<bool>("OptionGetIncludeMutuallyDependentBlends", result, false, [&]() -> bool {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return false;
    const Interaction& session = *frame.GetSession();
    return session.GetIncludeMutuallyDependentBlends();
  });
}

void ImplementationSessionSettings::OptionSetIncludeMutuallyDependentBlends(
    ZEM::SessionHandle* handle, bool value, ZEM::ResultType* result) {
  Guarded<int>("OptionSetIncludeMutuallyDependentBlends", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    Interaction& session = *frame.GetSession();
    frame.Result() = session.SetIncludeMutuallyDependentBlends(value);
    return 0;
  });
}

bool ImplementationSessionSettings::OptionGetMergeFaces(ZEM::SessionHandle* handle,
                                                        ZEM::ResultType* result) {
  return Guarded<bool>("OptionGetMergeFaces", result, true, [&]() -> bool {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return true;
    const Interaction& session = *frame.GetSession();
    return session.GetMergeFaces();
  });
}

void ImplementationSessionSettings::OptionSetMergeFaces(ZEM::SessionHandle* handle, bool value,
                                                        ZEM::ResultType* result) {
  Guarded<int>("OptionSetMergeFaces", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    Interaction& session = *frame.GetSession();
    session.SetMergeFaces(value);
    return 0;
  });
}

double ImplementationSessionSettings::OptionGetModellingTolerance(ZEM::SessionHandle* handle,
                                                                  ZEM::ResultType* result) {
  return Guarded<double>("OptionGetModellingTolerance", result, 0.0, [&]() -> double {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0.0;
    const Interaction& session = *frame.GetSession();
    return session.GetModellingTolerance();
  });
}

void ImplementationSessionSettings::OptionSetModellingTolerance(ZEM::SessionHandle* handle,
                                                                double value,
                                                                ZEM::ResultType* result) {
  Guarded<int>("OptionSetModellingTolerance", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.GetSession() == nullptr) return 0;
    Interaction& session = *frame.GetSession();
    frame.Result() = session.SetModellingTolerance(value);
    return 0;
  });
}

bool ImplementationSessionSettings::OptionGetMultibodyRPFFeaturesSupport(ZEM::SessionHandle* handle,
                                                                         ZEM::ResultType* result) {
  return Guarded<bool>("OptionGetMultibodyRPFFeaturesSupport", result, false, [&]() -> bool {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return false;
    const Interaction& session = *frame.GetSession();
    return session.GetRPFFeaturesMultibodySupportFlag();
  });
}

void ImplementationSessionSettings::OptionSetMultibodyRPFFeaturesSupport(ZEM::SessionHandle* handle,
                                                                         bool value,
                                                                         ZEM::ResultType* result) {
  Guarded<int>("OptionSetMultibodyRPFFeaturesSupport", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    Interaction& session = *frame.GetSession();
    session.SetRPFFeaturesMultibodySupportFlag(value);
    return 0;
  });
}

ZEM::PreviewMode ImplementationSessionSettings::OptionGetPreviewMode(ZEM::SessionHandle* handle,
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

void ImplementationSessionSettings::OptionSetPreviewMode(ZEM::SessionHandle* handle,
                                                         ZEM::PreviewMode value,
                                                         ZEM::ResultType* result) {
  Guarded<int>("OptionSetPreviewMode", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    Interaction& session = *frame.GetSession();
    session.SetPreviewMode(value);
    return 0;
  });
}

ZEM::ProfileSolverType ImplementationSessionSettings::OptionGetProfileSolverType(
    ZEM::SessionHandle* handle, ZEM::ResultType* result) {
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

void ImplementationSessionSettings::OptionSetProfileSolverType(ZEM::SessionHandle* handle,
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

ZEM::RepairDistantClashMode ImplementationSessionSettings::OptionGetRepairDistantClashMode(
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

void ImplementationSessionSettings::OptionSetRepairDistantClashMode(
    ZEM::SessionHandle* handle, ZEM::RepairDistantClashMode value, ZEM::ResultType* result) {
  Guarded<int>("OptionSetRepairDistantClashMode", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    Interaction& session = *frame.GetSession();
    session.SetRepairDistantClashMode(value);
    return 0;
  });
}

bool ImplementationSessionSettings::OptionGetSmallChangeReporting(ZEM::SessionHandle* handle,
                                                                  ZEM::ResultType* result) {
  return Guarded<bool>("OptionGetSmallChangeReporting", result, false, [&]() -> bool {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return false;
    const Interaction& session = *frame.GetSession();
    return session.GetSmallChangeReportingFlag();
  });
}

void ImplementationSessionSettings::OptionSetSmallChangeReporting(ZEM::SessionHandle* handle,
                                                                  bool value,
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

ZEM::SolutionDataMode ImplementationSessionSettings::OptionGetSolutionDataMode(
    ZEM::SessionHandle* handle, ZEM::ResultType* result) {
  return Guarded<ZEM::SolutionDataMode>(
      "OptionGetSolutionDataMode", result, ZEM::SolutionDataModeOff,
      [&]() -> ZEM::SolutionDataMode {
        ImplementationFrame frame(handle, result);
        if (frame.NoSession(ZEM::ResultTypeFailure)) return ZEM::SolutionDataModeOff;
        const Interaction& session = *frame.GetSession();
        return static_cast<ZEM::SolutionDataMode>(session.GetSolutionDataMode());
      });
}

void ImplementationSessionSettings::OptionSetSolutionDataMode(ZEM::SessionHandle* handle,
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

ZEM::StepFaceType ImplementationSessionSettings::OptionGetStepFaceType(ZEM::SessionHandle* handle,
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

void ImplementationSessionSettings::OptionSetStepFaceType(ZEM::SessionHandle* handle,
                                                          ZEM::StepFaceType value,
                                                          ZEM::ResultType* result) {
  Guarded<int>("OptionSetStepFaceType", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    Interaction& session = *frame.GetSession();
    frame.Result() = session.SetStepFaceType(value);
    return 0;
  });
}

ZEM::StepFaceType ImplementationSessionSettings::OptionGetStepFaceTypeDragging(
    ZEM::SessionHandle* handle, ZEM::ResultType* result) {
  return Guarded<ZEM::StepFaceType>("OptionGetStepFaceTypeDragging", result, ZEM::StepFaceOff,
                                    [&]() -> ZEM::StepFaceType {
                                      ImplementationFrame frame(handle, result);
                                      if (frame.NoSession(ZEM::ResultTypeFailure))
                                        return ZEM::StepFaceOff;
                                      const Interaction& session = *frame.GetSession();
                                      return session.GetStepFaceTypeDragging();
                                    });
}

void ImplementationSessionSettings::OptionSetStepFaceTypeDragging(ZEM::SessionHandle* handle,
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

bool ImplementationSessionSettings::OptionGetTrackChanges(ZEM::SessionHandle* handle,
                                                          ZEM::ResultType* result) {
  return Guarded<bool>("OptionGetTrackChanges", result, false, [&]() -> bool {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return false;
    const Interaction& session = *frame.GetSession();
    return session.TrackingGetTrackChanges();
  });
}

void ImplementationSessionSettings::OptionSetTrackChanges(ZEM::SessionHandle* handle, bool value,
                                                          ZEM::ResultType* result) {
  Guarded<int>("OptionSetTrackChanges", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    Interaction& session = *frame.GetSession();
    session.TrackingSetTrackChanges(value);
    return 0;
  });
}

bool ImplementationSessionSettings::OptionGetTrackMergeCallbackData(ZEM::SessionHandle* handle,
                                                                    ZEM::ResultType* result) {
  return Guarded<bool>("OptionGetTrackMergeCallbackData", result, false, [&]() -> bool {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return false;
    const Interaction& session = *frame.GetSession();
    return session.TrackingGetMergeCallbackData();
  });
}

void ImplementationSessionSettings::OptionSetTrackMergeCallbackData(ZEM::SessionHandle* handle,
                                                                    bool value,
                                                                    ZEM::ResultType* result) {
  Guarded<int>("OptionSetTrackMergeCallbackData", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    Interaction& session = *frame.GetSession();
    session.TrackingSetMergeCallbackData(value);
    return 0;
  });
}

bool ImplementationSessionSettings::OptionGetTrackReportUpdateData(ZEM::SessionHandle* handle,
                                                                   ZEM::ResultType* result) {
  return Guarded<bool>("OptionGetTrackReportUpdateData", result, false, [&]() -> bool {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return false;
    const Interaction& session = *frame.GetSession();
    return session.TrackingGetReportUpdateData();
  });
}

void ImplementationSessionSettings::OptionSetTrackReportUpdateData(ZEM::SessionHandle* handle,
                                                                   bool value,
                                                                   ZEM::ResultType* result) {
  Guarded<int>("OptionSetTrackReportUpdateData", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    Interaction& session = *frame.GetSession();
    session.TrackingSetReportUpdateData(value);
    return 0;
  });
}

ZEM::UpdateMethod ImplementationSessionSettings::OptionGetUpdateMethod(ZEM::SessionHandle* handle,
                                                                       ZEM::ResultType* result) {
  return Guarded<ZEM::UpdateMethod>(
      "OptionGetUpdateMethod", result, ZEM::UpdateMethodFaceChange, [&]() -> ZEM::UpdateMethod {
        ImplementationFrame frame(handle, result);
        if (frame.NoSession(ZEM::ResultTypeFailure)) return ZEM::UpdateMethodFaceChange;
        const Interaction& session = *frame.GetSession();
        return static_cast<ZEM::UpdateMethod>(session.GetUpdateMethod());
      });
}

void ImplementationSessionSettings::OptionSetUpdateMethod(ZEM::SessionHandle* handle,
                                                          ZEM::UpdateMethod value,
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

ZEM::UpdateSteppingMode ImplementationSessionSettings::OptionGetUpdateSteppingMode(
    ZEM::SessionHandle* handle, ZEM::ResultType* result) {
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

void ImplementationSessionSettings::OptionSetUpdateSteppingMode(ZEM::SessionHandle* handle,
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

bool ImplementationSessionSettings::OptionGetUseBlendRadiusChangeBehaviourControl(
    ZEM::SessionHandle* handle, ZEM::ResultType* result) {
  return Guarded<bool>("OptionGetUseBlendRadiusChangeBehaviourControl", result, false,
                       [&]() -> bool {
                         ImplementationFrame frame(handle, result);
                         if (frame.GetSession() == nullptr) return false;
                         const Interaction& session = *frame.GetSession();
                         frame.Result() = ZEM::ResultTypeSuccess;
                         return session.GetUseBlendRadiusChangeBehaviourControl();
                       });
}

void ImplementationSessionSettings::OptionSetUseBlendRadiusChangeBehaviourControl(
    ZEM::SessionHandle* handle, bool value, ZEM::ResultType* result) {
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

bool ImplementationSessionSettings::OptionGetUsePositionContourFlangeBends(
    ZEM::SessionHandle* handle, ZEM::ResultType* result) {
  return Guarded<bool>("OptionGetUsePositionContourFlangeBends", result, false, [&]() -> bool {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return false;
    const Interaction& session = *frame.GetSession();
    frame.Result() = ZEM::ResultTypeSuccess;
    return session.GetPositionContourFlangeBends();
  });
}

void ImplementationSessionSettings::OptionSetUsePositionContourFlangeBends(
    ZEM::SessionHandle* handle, bool value, ZEM::ResultType* result) {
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
