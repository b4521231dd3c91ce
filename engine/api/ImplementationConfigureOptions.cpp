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

ZEM::ConfigureAlgorithm Implementation::OptionGetConfigureAlgorithm(ZEM::SessionHandle* handle,
                                                                    ZEM::ResultType* result) {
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

void Implementation::OptionSetConfigureAlgorithm(ZEM::SessionHandle* handle,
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
Implementation::OptionGetConfigureAutoIgnoreSelectedBoundaryBlendsType(ZEM::SessionHandle* handle,
                                                                       ZEM::ResultType* result) {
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

void Implementation::OptionSetConfigureAutoIgnoreSelectedBoundaryBlendsType(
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

ZEM::AxisLockingMode Implementation::OptionGetConfigureAxisLockingMode(ZEM::SessionHandle* handle,
                                                                       ZEM::ResultType* result) {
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

void Implementation::OptionSetConfigureAxisLockingMode(ZEM::SessionHandle* handle,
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

ZEM::BlendTippingPositionType Implementation::OptionGetConfigureBlendTippingPositionType(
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

void Implementation::OptionSetConfigureBlendTippingPositionType(ZEM::SessionHandle* handle,
                                                                ZEM::BlendTippingPositionType value,
                                                                ZEM::ResultType* result) {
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

bool Implementation::OptionGetConfigureIdentifyLabelledChamfers(ZEM::SessionHandle* handle,
                                                                ZEM::ResultType* result) {
  return Guarded<bool>("OptionGetConfigureIdentifyLabelledChamfers", result, false, [&]() -> bool {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return false;
    const ConfigureOptions* options = ConfigureOptionsOf(frame);
    if (options == nullptr) return false;
    return options->GetIdentifyLabelledChamfers();
  });
}

void Implementation::OptionSetConfigureIdentifyLabelledChamfers(ZEM::SessionHandle* handle,
                                                                bool value,
                                                                ZEM::ResultType* result) {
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

bool Implementation::OptionGetConfigureLockCircleRadius(ZEM::SessionHandle* handle,
                                                        ZEM::ResultType* result) {
  return Guarded<bool>("OptionGetConfigureLockCircleRadius", result, false, [&]() -> bool {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return false;
    const ConfigureOptions* options = ConfigureOptionsOf(frame);
    if (options == nullptr) return false;
    return options->GetLockCircleRadius();
  });
}

void Implementation::OptionSetConfigureLockCircleRadius(ZEM::SessionHandle* handle, bool value,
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

bool Implementation::OptionGetConfigureLockConeHalfAngle(ZEM::SessionHandle* handle,
                                                         ZEM::ResultType* result) {
  return Guarded<bool>("OptionGetConfigureLockConeHalfAngle", result, false, [&]() -> bool {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return false;
    const ConfigureOptions* options = ConfigureOptionsOf(frame);
    if (options == nullptr) return false;
    return options->GetLockConeHalfAngle();
  });
}

void Implementation::OptionSetConfigureLockConeHalfAngle(ZEM::SessionHandle* handle, bool value,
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

bool Implementation::OptionGetConfigureLockCylinderRadius(ZEM::SessionHandle* handle,
                                                          ZEM::ResultType* result) {
  return Guarded<bool>("OptionGetConfigureLockCylinderRadius", result, false, [&]() -> bool {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return false;
    const ConfigureOptions* options = ConfigureOptionsOf(frame);
    if (options == nullptr) return false;
    return options->GetLockCylinderRadius();
  });
}

void Implementation::OptionSetConfigureLockCylinderRadius(ZEM::SessionHandle* handle, bool value,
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

bool Implementation::OptionGetConfigureLockEllipseMajorRadius(ZEM::SessionHandle* handle,
                                                              ZEM::ResultType* result) {
  return Guarded<bool>("OptionGetConfigureLockEllipseMajorRadius", result, false, [&]() -> bool {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return false;
    const ConfigureOptions* options = ConfigureOptionsOf(frame);
    if (options == nullptr) return false;
    return options->GetLockEllipseRadius();
  });
}

void Implementation::OptionSetConfigureLockEllipseMajorRadius(ZEM::SessionHandle* handle,
                                                              bool value, ZEM::ResultType* result) {
  Guarded<int>("OptionSetConfigureLockEllipseMajorRadius", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    ConfigureOptions* options = ConfigureOptionsOf(frame);
    if (options == nullptr) return 0;
    options->SetLockEllipseRadius(value);
    return 0;
  });
}

bool Implementation::OptionGetConfigureLockEllipseMinorRadius(ZEM::SessionHandle* handle,
                                                              ZEM::ResultType* result) {
  return Guarded<bool>("OptionGetConfigureLockEllipseMinorRadius", result, false, [&]() -> bool {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return false;
    const ConfigureOptions* options = ConfigureOptionsOf(frame);
    if (options == nullptr) return false;
    return options->GetLockEllipseMinorRadius();
  });
}

void Implementation::OptionSetConfigureLockEllipseMinorRadius(ZEM::SessionHandle* handle,
                                                              bool value, ZEM::ResultType* result) {
  Guarded<int>("OptionSetConfigureLockEllipseMinorRadius", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    ConfigureOptions* options = ConfigureOptionsOf(frame);
    if (options == nullptr) return 0;
    options->SetLockEllipseMinorRadius(value);
    return 0;
  });
}

bool Implementation::OptionGetConfigureLockSphereRadius(ZEM::SessionHandle* handle,
                                                        ZEM::ResultType* result) {
  return Guarded<bool>("OptionGetConfigureLockSphereRadius", result, false, [&]() -> bool {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return false;
    const ConfigureOptions* options = ConfigureOptionsOf(frame);
    if (options == nullptr) return false;
    return options->GetLockSphereRadius();
  });
}

void Implementation::OptionSetConfigureLockSphereRadius(ZEM::SessionHandle* handle, bool value,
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

bool Implementation::OptionGetConfigureLockTorusMinorRadius(ZEM::SessionHandle* handle,
                                                            ZEM::ResultType* result) {
  return Guarded<bool>("OptionGetConfigureLockTorusMinorRadius", result, false, [&]() -> bool {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return false;
    const ConfigureOptions* options = ConfigureOptionsOf(frame);
    if (options == nullptr) return false;
    return options->GetLockTorusMinorRadius();
  });
}

void Implementation::OptionSetConfigureLockTorusMinorRadius(ZEM::SessionHandle* handle, bool value,
                                                            ZEM::ResultType* result) {
  Guarded<int>("OptionSetConfigureLockTorusMinorRadius", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    ConfigureOptions* options = ConfigureOptionsOf(frame);
    if (options == nullptr) return 0;
    options->SetLockTorusMinorRadius(value);
    return 0;
  });
}

bool Implementation::OptionGetConfigureLockTorusRadius(ZEM::SessionHandle* handle,
                                                       ZEM::ResultType* result) {
  return Guarded<bool>("OptionGetConfigureLockTorusRadius", result, false, [&]() -> bool {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return false;
    const ConfigureOptions* options = ConfigureOptionsOf(frame);
    if (options == nullptr) return false;
    return options->GetLockTorusRadius();
  });
}

void Implementation::OptionSetConfigureLockTorusRadius(ZEM::SessionHandle* handle, bool value,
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

bool Implementation::OptionGetConfigureUnsupportedGeometryChecking(ZEM::SessionHandle* handle,
                                                                   ZEM::ResultType* result) {
  return Guarded<bool>("OptionGetConfigureUnsupportedGeometryChecking", result, true,
                       [&]() -> bool {
                         ImplementationFrame frame(handle, result);
                         if (frame.NoSession(ZEM::ResultTypeFailure)) return true;
                         const ConfigureOptions* options = ConfigureOptionsOf(frame);
                         if (options == nullptr) return true;
                         return options->GetUnsupportedGeometryChecking();
                       });
}

void Implementation::OptionSetConfigureUnsupportedGeometryChecking(ZEM::SessionHandle* handle,
                                                                   bool value,
                                                                   ZEM::ResultType* result) {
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

ZEM::OrthoLockingMode Implementation::OptionGetFindOrthoLockingMode(ZEM::SessionHandle* handle,
                                                                    ZEM::ResultType* result) {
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

void Implementation::OptionSetFindOrthoLockingMode(ZEM::SessionHandle* handle,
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

ZEM::PatternBehaviourType Implementation::OptionGetPatternBehaviourType(ZEM::SessionHandle* handle,
                                                                        ZEM::ResultType* result) {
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

void Implementation::OptionSetPatternBehaviourType(ZEM::SessionHandle* handle,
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

bool Implementation::OptionGetConfigureRuleBehaviour(ZEM::SessionHandle* handle,
                                                     ZEM::ConfigureRuleBehaviourType type,
                                                     ZEM::ResultType* result) {
  return Guarded<bool>("OptionGetConfigureRuleBehaviour", result, true, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return true;
    const ConfigureOptions* options = ConfigureOptionsOf(frame);
    if (options == nullptr || OutsideRuleBehaviours(frame, type)) return false;
    return options->GetRuleBehaviour(type);
  });
}

void Implementation::OptionSetConfigureRuleBehaviour(ZEM::SessionHandle* handle,
                                                     ZEM::ConfigureRuleBehaviourType type,
                                                     bool value, ZEM::ResultType* result) {
  Guarded<int>("OptionSetConfigureRuleBehaviour", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession() || frame.RefusedWhileOperationSet()) return 0;
    ConfigureOptions* options = ConfigureOptionsOf(frame);
    if (options == nullptr || OutsideRuleBehaviours(frame, type)) return 0;
    options->SetRuleBehaviour(type, value);
    return 0;
  });
}

void Implementation::OptionSetFindPrinciplePlanes(ZEM::SessionHandle* handle,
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

int Implementation::OptionGetFindPrinciplePlanes(ZEM::SessionHandle* handle,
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
