// Entry points that read and set the session's configure options: the configure algorithm, the
// locks configure puts on radii and angles, the rule behaviours, the locking modes and principal
// planes, and the blend and pattern behaviours.
#include "api/Implementation.h"
#include "api/ImplementationFrame.h"
#include "configure/base/ConfigureOptions.h"
#include "model/base/Reference.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

// The session's configure options; null, with 5 stored, when the session has none.
ConfigureOptions* ConfigureOptionsOf(ImplementationFrame& frame) {
  ConfigureOptions* options = frame.GetSession()->GetConfigureOptions();
  if (options == nullptr) frame.Result() = ZEM::ResultTypeFailure;
  return options;
}

// The rule behaviours are four bits; a type past them is refused with 1 before any is read.
bool OutsideRuleBehaviours(ImplementationFrame& frame, ZEM::ConfigureRuleBehaviourType type) {
  if (type >= 0 && type < ConfigureOptions::kRuleBehaviourCount) return false;
  frame.Result() = ZEM::ResultTypeObjectNotFound;
  return true;
}

}  // namespace

ZEM::ConfigureAlgorithm ImplementationSessionSettings::OptionGetConfigureAlgorithm(
    ZEM::SessionHandle* handle, ZEM::ResultType* result) {
  return Guarded<ZEM::ConfigureAlgorithm>(
      "OptionGetConfigureAlgorithm", result, ZEM::ConfigureAlgorithm1,
      [&]() -> ZEM::ConfigureAlgorithm {
        ImplementationFrame frame(handle, result);
        if (frame.NoSession(ZEM::ResultTypeFailure)) return ZEM::ConfigureAlgorithm1;
        const ConfigureOptions* options = ConfigureOptionsOf(frame);
        if (options == nullptr) return ZEM::ConfigureAlgorithm1;
        return options->GetConfigureAlgorithm();
      });
}

void ImplementationSessionSettings::OptionSetConfigureAlgorithm(ZEM::SessionHandle* handle,
                                                                ZEM::ConfigureAlgorithm value,
                                                                ZEM::ResultType* result) {
  Guarded<int>("OptionSetConfigureAlgorithm", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    ConfigureOptions* options = ConfigureOptionsOf(frame);
    if (options == nullptr) return 0;
    options->SetConfigureAlgorithm(value);
    return 0;
  });
}

ZEM::AutoIgnoreSelectedBoundaryBlendsType
ImplementationSessionSettings::OptionGetConfigureAutoIgnoreSelectedBoundaryBlendsType(
    ZEM::SessionHandle* handle, ZEM::ResultType* result) {
  return Guarded<ZEM::AutoIgnoreSelectedBoundaryBlendsType>(
      "OptionGetConfigureAutoIgnoreSelectedBoundaryBlendsType", result,
      ZEM::AutoIgnoreSelectedBoundaryBlendsTypeOff,
      [&]() -> ZEM::AutoIgnoreSelectedBoundaryBlendsType {
        ImplementationFrame frame(handle, result);
        if (frame.NoSession(ZEM::ResultTypeFailure))
          return ZEM::AutoIgnoreSelectedBoundaryBlendsTypeOff;
        const ConfigureOptions* options = ConfigureOptionsOf(frame);
        if (options == nullptr) return ZEM::AutoIgnoreSelectedBoundaryBlendsTypeOff;
        return options->GetAutoIgnoreSelectedBoundaryBlendsType();
      });
}

void ImplementationSessionSettings::OptionSetConfigureAutoIgnoreSelectedBoundaryBlendsType(
    ZEM::SessionHandle* handle, ZEM::AutoIgnoreSelectedBoundaryBlendsType value,
    ZEM::ResultType* result) {
  Guarded<int>("OptionSetConfigureAutoIgnoreSelectedBoundaryBlendsType", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    ConfigureOptions* options = ConfigureOptionsOf(frame);
    if (options == nullptr) return 0;
    if (frame.RefusedByUpdateState()) return 0;
    options->SetAutoIgnoreSelectedBoundaryBlendsType(value);
    return 0;
  });
}

ZEM::AxisLockingMode ImplementationSessionSettings::OptionGetConfigureAxisLockingMode(
    ZEM::SessionHandle* handle, ZEM::ResultType* result) {
  return Guarded<ZEM::AxisLockingMode>("OptionGetConfigureAxisLockingMode", result,
                                       ZEM::AxisLockingModeOff, [&]() -> ZEM::AxisLockingMode {
                                         ImplementationFrame frame(handle, result);
                                         if (frame.NoSession(ZEM::ResultTypeFailure))
                                           return ZEM::AxisLockingModeOff;
                                         const ConfigureOptions* options =
                                             ConfigureOptionsOf(frame);
                                         if (options == nullptr) return ZEM::AxisLockingModeOff;
                                         return options->GetAxisLockingMode();
                                       });
}

void ImplementationSessionSettings::OptionSetConfigureAxisLockingMode(ZEM::SessionHandle* handle,
                                                                      ZEM::AxisLockingMode value,
                                                                      ZEM::ResultType* result) {
  Guarded<int>("OptionSetConfigureAxisLockingMode", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    ConfigureOptions* options = ConfigureOptionsOf(frame);
    if (options == nullptr) return 0;
    options->SetAxisLockingMode(value);
    return 0;
  });
}

ZEM::BlendTippingPositionType
ImplementationSessionSettings::OptionGetConfigureBlendTippingPositionType(
    ZEM::SessionHandle* handle, ZEM::ResultType* result) {
  return Guarded<ZEM::BlendTippingPositionType>(
      "OptionGetConfigureBlendTippingPositionType", result, ZEM::BlendTippingPositionTypeAutomatic,
      [&]() -> ZEM::BlendTippingPositionType {
        ImplementationFrame frame(handle, result);
        if (frame.NoSession(ZEM::ResultTypeFailure)) return ZEM::BlendTippingPositionTypeAutomatic;
        const ConfigureOptions* options = ConfigureOptionsOf(frame);
        if (options == nullptr) return ZEM::BlendTippingPositionTypeAutomatic;
        return options->GetBlendTippingPositionType();
      });
}

void ImplementationSessionSettings::OptionSetConfigureBlendTippingPositionType(
    ZEM::SessionHandle* handle, ZEM::BlendTippingPositionType value, ZEM::ResultType* result) {
  Guarded<int>("OptionSetConfigureBlendTippingPositionType", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    ConfigureOptions* options = ConfigureOptionsOf(frame);
    if (options == nullptr) return 0;
    if (frame.RefusedByUpdateState()) return 0;
    options->SetBlendTippingPositionType(value);
    return 0;
  });
}

bool ImplementationSessionSettings::OptionGetConfigureIdentifyLabelledChamfers(
    ZEM::SessionHandle* handle, ZEM::ResultType* result) {
  return Guarded<bool>("OptionGetConfigureIdentifyLabelledChamfers", result, false, [&]() -> bool {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return false;
    const ConfigureOptions* options = ConfigureOptionsOf(frame);
    if (options == nullptr) return false;
    return options->GetIdentifyLabelledChamfers();
  });
}

void ImplementationSessionSettings::OptionSetConfigureIdentifyLabelledChamfers(
    ZEM::SessionHandle* handle, bool value, ZEM::ResultType* result) {
  Guarded<int>("OptionSetConfigureIdentifyLabelledChamfers", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    ConfigureOptions* options = ConfigureOptionsOf(frame);
    if (options == nullptr) return 0;
    if (frame.RefusedByUpdateState()) return 0;
    options->SetIdentifyLabelledChamfers(value);
    return 0;
  });
}

bool ImplementationSessionSettings::OptionGetConfigureLockCircleRadius(ZEM::SessionHandle* handle,
                                                                       ZEM::ResultType* result) {
  return Guarded<bool>("OptionGetConfigureLockCircleRadius", result, false, [&]() -> bool {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return false;
    const ConfigureOptions* options = ConfigureOptionsOf(frame);
    if (options == nullptr) return false;
    return options->GetLockCircleRadius();
  });
}

void ImplementationSessionSettings::OptionSetConfigureLockCircleRadius(ZEM::SessionHandle* handle,
                                                                       bool value,
                                                                       ZEM::ResultType* result) {
  Guarded<int>("OptionSetConfigureLockCircleRadius", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    ConfigureOptions* options = ConfigureOptionsOf(frame);
    if (options == nullptr) return 0;
    options->SetLockCircleRadius(value);
    return 0;
  });
}

bool ImplementationSessionSettings::OptionGetConfigureLockConeHalfAngle(ZEM::SessionHandle* handle,
                                                                        ZEM::ResultType* result) {
  return Guarded<bool>("OptionGetConfigureLockConeHalfAngle", result, false, [&]() -> bool {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return false;
    const ConfigureOptions* options = ConfigureOptionsOf(frame);
    if (options == nullptr) return false;
    return options->GetLockConeHalfAngle();
  });
}

void ImplementationSessionSettings::OptionSetConfigureLockConeHalfAngle(ZEM::SessionHandle* handle,
                                                                        bool value,
                                                                        ZEM::ResultType* result) {
  Guarded<int>("OptionSetConfigureLockConeHalfAngle", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    ConfigureOptions* options = ConfigureOptionsOf(frame);
    if (options == nullptr) return 0;
    options->SetLockConeHalfAngle(value);
    return 0;
  });
}

bool ImplementationSessionSettings::OptionGetConfigureLockCylinderRadius(ZEM::SessionHandle* handle,
                                                                         ZEM::ResultType* result) {
  return Guarded<bool>("OptionGetConfigureLockCylinderRadius", result, false, [&]() -> bool {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return false;
    const ConfigureOptions* options = ConfigureOptionsOf(frame);
    if (options == nullptr) return false;
    return options->GetLockCylinderRadius();
  });
}

void ImplementationSessionSettings::OptionSetConfigureLockCylinderRadius(ZEM::SessionHandle* handle,
                                                                         bool value,
                                                                         ZEM::ResultType* result) {
  Guarded<int>("OptionSetConfigureLockCylinderRadius", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    ConfigureOptions* options = ConfigureOptionsOf(frame);
    if (options == nullptr) return 0;
    options->SetLockCylinderRadius(value);
    return 0;
  });
}

bool ImplementationSessionSettings::OptionGetConfigureLockEllipseMajorRadius(
    ZEM::SessionHandle* handle, ZEM::ResultType* result) {
  return Guarded<bool>("OptionGetConfigureLockEllipseMajorRadius", result, false, [&]() -> bool {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return false;
    const ConfigureOptions* options = ConfigureOptionsOf(frame);
    if (options == nullptr) return false;
    return options->GetLockEllipseRadius();
  });
}

void ImplementationSessionSettings::OptionSetConfigureLockEllipseMajorRadius(
    ZEM::SessionHandle* handle, bool value, ZEM::ResultType* result) {
  Guarded<int>("OptionSetConfigureLockEllipseMajorRadius", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    ConfigureOptions* options = ConfigureOptionsOf(frame);
    if (options == nullptr) return 0;
    options->SetLockEllipseRadius(value);
    return 0;
  });
}

bool ImplementationSessionSettings::OptionGetConfigureLockEllipseMinorRadius(
    ZEM::SessionHandle* handle, ZEM::ResultType* result) {
  return Guarded<bool>("OptionGetConfigureLockEllipseMinorRadius", result, false, [&]() -> bool {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return false;
    const ConfigureOptions* options = ConfigureOptionsOf(frame);
    if (options == nullptr) return false;
    return options->GetLockEllipseMinorRadius();
  });
}

void ImplementationSessionSettings::OptionSetConfigureLockEllipseMinorRadius(
    ZEM::SessionHandle* handle, bool value, ZEM::ResultType* result) {
  Guarded<int>("OptionSetConfigureLockEllipseMinorRadius", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    ConfigureOptions* options = ConfigureOptionsOf(frame);
    if (options == nullptr) return 0;
    options->SetLockEllipseMinorRadius(value);
    return 0;
  });
}

bool ImplementationSessionSettings::OptionGetConfigureLockSphereRadius(ZEM::SessionHandle* handle,
                                                                       ZEM::ResultType* result) {
  return Guarded<bool>("OptionGetConfigureLockSphereRadius", result, false, [&]() -> bool {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return false;
    const ConfigureOptions* options = ConfigureOptionsOf(frame);
    if (options == nullptr) return false;
    return options->GetLockSphereRadius();
  });
}

void ImplementationSessionSettings::OptionSetConfigureLockSphereRadius(ZEM::SessionHandle* handle,
                                                                       bool value,
                                                                       ZEM::ResultType* result) {
  Guarded<int>("OptionSetConfigureLockSphereRadius", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    ConfigureOptions* options = ConfigureOptionsOf(frame);
    if (options == nullptr) return 0;
    options->SetLockSphereRadius(value);
    return 0;
  });
}

bool ImplementationSessionSettings::OptionGetConfigureLockTorusMinorRadius(
    ZEM::SessionHandle* handle, ZEM::ResultType* result) {
  return Guarded<bool>("OptionGetConfigureLockTorusMinorRadius", result, false, [&]() -> bool {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return false;
    const ConfigureOptions* options = ConfigureOptionsOf(frame);
    if (options == nullptr) return false;
    return options->GetLockTorusMinorRadius();
  });
}

void ImplementationSessionSettings::OptionSetConfigureLockTorusMinorRadius(
    ZEM::SessionHandle* handle, bool value, ZEM::ResultType* result) {
  Guarded<int>("OptionSetConfigureLockTorusMinorRadius", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    ConfigureOptions* options = ConfigureOptionsOf(frame);
    if (options == nullptr) return 0;
    options->SetLockTorusMinorRadius(value);
    return 0;
  });
}

bool ImplementationSessionSettings::OptionGetConfigureLockTorusRadius(ZEM::SessionHandle* handle,
                                                                      ZEM::ResultType* result) {
  return Guarded<bool>("OptionGetConfigureLockTorusRadius", result, false, [&]() -> bool {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return false;
    const ConfigureOptions* options = ConfigureOptionsOf(frame);
    if (options == nullptr) return false;
    return options->GetLockTorusRadius();
  });
}

void ImplementationSessionSettings::OptionSetConfigureLockTorusRadius(ZEM::SessionHandle* handle,
                                                                      bool value,
                                                                      ZEM::ResultType* result) {
  Guarded<int>("OptionSetConfigureLockTorusRadius", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    ConfigureOptions* options = ConfigureOptionsOf(frame);
    if (options == nullptr) return 0;
    options->SetLockTorusRadius(value);
    return 0;
  });
}

bool ImplementationSessionSettings::OptionGetConfigureUnsupportedGeometryChecking(
    ZEM::SessionHandle* handle, ZEM::ResultType* result) {
  return Guarded<bool>("OptionGetConfigureUnsupportedGeometryChecking", result, true,
                       [&]() -> bool {
                         ImplementationFrame frame(handle, result);
                         if (frame.NoSession(ZEM::ResultTypeFailure)) return true;
                         const ConfigureOptions* options = ConfigureOptionsOf(frame);
                         if (options == nullptr) return true;
                         return options->GetUnsupportedGeometryChecking();
                       });
}

void ImplementationSessionSettings::OptionSetConfigureUnsupportedGeometryChecking(
    ZEM::SessionHandle* handle, bool value, ZEM::ResultType* result) {
  Guarded<int>("OptionSetConfigureUnsupportedGeometryChecking", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    ConfigureOptions* options = ConfigureOptionsOf(frame);
    if (options == nullptr) return 0;
    if (frame.RefusedWhileOperationSet()) return 0;
    options->SetUnsupportedGeometryChecking(value);
    return 0;
  });
}

ZEM::OrthoLockingMode ImplementationSessionSettings::OptionGetFindOrthoLockingMode(
    ZEM::SessionHandle* handle, ZEM::ResultType* result) {
  return Guarded<ZEM::OrthoLockingMode>("OptionGetFindOrthoLockingMode", result,
                                        ZEM::OrthoLockingModeOff, [&]() -> ZEM::OrthoLockingMode {
                                          ImplementationFrame frame(handle, result);
                                          if (frame.NoSession(ZEM::ResultTypeFailure))
                                            return ZEM::OrthoLockingModeOff;
                                          const ConfigureOptions* options =
                                              ConfigureOptionsOf(frame);
                                          if (options == nullptr) return ZEM::OrthoLockingModeOff;
                                          return options->GetOrthoLockingMode();
                                        });
}

void ImplementationSessionSettings::OptionSetFindOrthoLockingMode(ZEM::SessionHandle* handle,
                                                                  ZEM::OrthoLockingMode value,
                                                                  ZEM::ResultType* result) {
  Guarded<int>("OptionSetFindOrthoLockingMode", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    ConfigureOptions* options = ConfigureOptionsOf(frame);
    if (options == nullptr) return 0;
    options->SetOrthoLockingMode(value);
    return 0;
  });
}

ZEM::PatternBehaviourType ImplementationSessionSettings::OptionGetPatternBehaviourType(
    ZEM::SessionHandle* handle, ZEM::ResultType* result) {
  return Guarded<ZEM::PatternBehaviourType>(
      "OptionGetPatternBehaviourType", result, ZEM::PatternBehaviourTypeExplicit,
      [&]() -> ZEM::PatternBehaviourType {
        ImplementationFrame frame(handle, result);
        if (frame.NoSession(ZEM::ResultTypeFailure)) return ZEM::PatternBehaviourTypeExplicit;
        const ConfigureOptions* options = ConfigureOptionsOf(frame);
        if (options == nullptr) return ZEM::PatternBehaviourTypeExplicit;
        return options->GetPatternBehaviourType();
      });
}

void ImplementationSessionSettings::OptionSetPatternBehaviourType(ZEM::SessionHandle* handle,
                                                                  ZEM::PatternBehaviourType value,
                                                                  ZEM::ResultType* result) {
  Guarded<int>("OptionSetPatternBehaviourType", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    ConfigureOptions* options = ConfigureOptionsOf(frame);
    if (options == nullptr) return 0;
    if (frame.RefusedByUpdateState()) return 0;
    options->SetPatternBehaviourType(value);
    return 0;
  });
}

bool ImplementationOptionObjects::OptionGetConfigureRuleBehaviour(
    ZEM::SessionHandle* handle, ZEM::ConfigureRuleBehaviourType type, ZEM::ResultType* result) {
  return Guarded<bool>("OptionGetConfigureRuleBehaviour", result, true, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return true;
    const ConfigureOptions* options = ConfigureOptionsOf(frame);
    if (options == nullptr || OutsideRuleBehaviours(frame, type)) return false;
    return options->GetRuleBehaviour(type);
  });
}

void ImplementationOptionObjects::OptionSetConfigureRuleBehaviour(
    ZEM::SessionHandle* handle, ZEM::ConfigureRuleBehaviourType type, bool value,
    ZEM::ResultType* result) {
  Guarded<int>("OptionSetConfigureRuleBehaviour", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession() || frame.RefusedWhileOperationSet()) return 0;
    ConfigureOptions* options = ConfigureOptionsOf(frame);
    if (options == nullptr || OutsideRuleBehaviours(frame, type)) return 0;
    options->SetRuleBehaviour(type, value);
    return 0;
  });
}

void ImplementationOptionObjects::OptionSetFindPrinciplePlanes(ZEM::SessionHandle* handle,
                                                               const ZEM::Array<int>& references,
                                                               ZEM::ResultType* result) {
  Guarded<int>("OptionSetFindPrinciplePlanes", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession() || frame.RefusedUnderClassFind()) return 0;
    ConfigureOptions* options = ConfigureOptionsOf(frame);
    if (options == nullptr) return 0;
    std::vector<Reference*> planes;
    if (ReferencesOfTags(frame, references, planes)) options->SetPrinciplePlanes(planes);
    return 0;
  });
}

int ImplementationOptionObjects::OptionGetFindPrinciplePlanes(ZEM::SessionHandle* handle,
                                                              ZEM::Array<int>* references,
                                                              ZEM::ResultType* result) {
  return Guarded<int>("OptionGetFindPrinciplePlanes", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    const ConfigureOptions* options = ConfigureOptionsOf(frame);
    return options != nullptr ? HandReferences(options->GetPrinciplePlanes(), references) : 0;
  });
}

}  // namespace ZEMUNIT015
