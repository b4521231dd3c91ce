// Session settings, geometric find options and configure options.
#pragma once

#include "api/ImplementationBase.h"

namespace ZEMUNIT015 {

class ImplementationSessionSettings : public ImplementationBase {
 public:
  // ---- Session settings: a getter answers the value (the row's value and 5 without a
  // session); a setter runs its refusals in order and changes nothing when refused ----
  static bool OptionGetAdaptiveLiftMode(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static void OptionSetAdaptiveLiftMode(ZEM::SessionHandle* handle, bool value,
                                        ZEM::ResultType* result);
  static bool OptionGetAllowCallbackBendConstructions(ZEM::SessionHandle* handle,
                                                      ZEM::ResultType* result);
  static void OptionSetAllowCallbackBendConstructions(ZEM::SessionHandle* handle, bool value,
                                                      ZEM::ResultType* result);
  static bool OptionGetAllowSelfIntersectingProfileBodies(ZEM::SessionHandle* handle,
                                                          ZEM::ResultType* result);
  static void OptionSetAllowSelfIntersectingProfileBodies(ZEM::SessionHandle* handle, bool value,
                                                          ZEM::ResultType* result);
  static bool OptionGetBetweenStatusChecking(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static void OptionSetBetweenStatusChecking(ZEM::SessionHandle* handle, bool value,
                                             ZEM::ResultType* result);
  static double OptionGetBlendRadiusChangeBehaviourAutomaticRadiusRatio(ZEM::SessionHandle* handle,
                                                                        ZEM::ResultType* result);
  static void OptionSetBlendRadiusChangeBehaviourAutomaticRadiusRatio(ZEM::SessionHandle* handle,
                                                                      double value,
                                                                      ZEM::ResultType* result);
  static ZEM::BlendRadiusChangeBehaviourAutomaticType
  OptionGetBlendRadiusChangeBehaviourAutomaticType(ZEM::SessionHandle* handle,
                                                   ZEM::ResultType* result);
  static void OptionSetBlendRadiusChangeBehaviourAutomaticType(
      ZEM::SessionHandle* handle, ZEM::BlendRadiusChangeBehaviourAutomaticType value,
      ZEM::ResultType* result);
  static bool OptionGetConfigureSolveChecking(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static void OptionSetConfigureSolveChecking(ZEM::SessionHandle* handle, bool value,
                                              ZEM::ResultType* result);
  static ZEM::CreateFoundDataType OptionGetCreateFoundDataOption(ZEM::SessionHandle* handle,
                                                                 ZEM::ResultType* result);
  static void OptionSetCreateFoundDataOption(ZEM::SessionHandle* handle,
                                             ZEM::CreateFoundDataType value,
                                             ZEM::ResultType* result);
  static ZEM::DiscoveredCPFUpdateBehaviourType OptionGetDiscoveredCPFUpdateBehaviour(
      ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static void OptionSetDiscoveredCPFUpdateBehaviour(ZEM::SessionHandle* handle,
                                                    ZEM::DiscoveredCPFUpdateBehaviourType value,
                                                    ZEM::ResultType* result);
  static bool OptionGetExactDragging(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static void OptionSetExactDragging(ZEM::SessionHandle* handle, bool value,
                                     ZEM::ResultType* result);
  static uint64_t OptionGetFoundRelationshipCallbackData(ZEM::SessionHandle* handle,
                                                         ZEM::ResultType* result);
  static void OptionSetFoundRelationshipCallbackData(ZEM::SessionHandle* handle, uint64_t value,
                                                     ZEM::ResultType* result);
  static ZEM::GrowFaceType OptionGetGrowFaceType(ZEM::SessionHandle* handle,
                                                 ZEM::ResultType* result);
  static void OptionSetGrowFaceType(ZEM::SessionHandle* handle, ZEM::GrowFaceType value,
                                    ZEM::ResultType* result);
  static bool OptionGetIncludeMutuallyDependentBlends(ZEM::SessionHandle* handle,
                                                      ZEM::ResultType* result);
  static void OptionSetIncludeMutuallyDependentBlends(ZEM::SessionHandle* handle, bool value,
                                                      ZEM::ResultType* result);
  static bool OptionGetMergeFaces(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static void OptionSetMergeFaces(ZEM::SessionHandle* handle, bool value, ZEM::ResultType* result);
  static double OptionGetModellingTolerance(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static void OptionSetModellingTolerance(ZEM::SessionHandle* handle, double value,
                                          ZEM::ResultType* result);
  static bool OptionGetMultibodyRPFFeaturesSupport(ZEM::SessionHandle* handle,
                                                   ZEM::ResultType* result);
  static void OptionSetMultibodyRPFFeaturesSupport(ZEM::SessionHandle* handle, bool value,
                                                   ZEM::ResultType* result);
  static ZEM::PreviewMode OptionGetPreviewMode(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static void OptionSetPreviewMode(ZEM::SessionHandle* handle, ZEM::PreviewMode value,
                                   ZEM::ResultType* result);
  static ZEM::ProfileSolverType OptionGetProfileSolverType(ZEM::SessionHandle* handle,
                                                           ZEM::ResultType* result);
  static void OptionSetProfileSolverType(ZEM::SessionHandle* handle, ZEM::ProfileSolverType value,
                                         ZEM::ResultType* result);
  static ZEM::RepairDistantClashMode OptionGetRepairDistantClashMode(ZEM::SessionHandle* handle,
                                                                     ZEM::ResultType* result);
  static void OptionSetRepairDistantClashMode(ZEM::SessionHandle* handle,
                                              ZEM::RepairDistantClashMode value,
                                              ZEM::ResultType* result);
  static bool OptionGetSmallChangeReporting(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static void OptionSetSmallChangeReporting(ZEM::SessionHandle* handle, bool value,
                                            ZEM::ResultType* result);
  static ZEM::SolutionDataMode OptionGetSolutionDataMode(ZEM::SessionHandle* handle,
                                                         ZEM::ResultType* result);
  static void OptionSetSolutionDataMode(ZEM::SessionHandle* handle, ZEM::SolutionDataMode value,
                                        ZEM::ResultType* result);
  static ZEM::StepFaceType OptionGetStepFaceType(ZEM::SessionHandle* handle,
                                                 ZEM::ResultType* result);
  static void OptionSetStepFaceType(ZEM::SessionHandle* handle, ZEM::StepFaceType value,
                                    ZEM::ResultType* result);
  static ZEM::StepFaceType OptionGetStepFaceTypeDragging(ZEM::SessionHandle* handle,
                                                         ZEM::ResultType* result);
  static void OptionSetStepFaceTypeDragging(ZEM::SessionHandle* handle, ZEM::StepFaceType value,
                                            ZEM::ResultType* result);
  static bool OptionGetTrackChanges(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static void OptionSetTrackChanges(ZEM::SessionHandle* handle, bool value,
                                    ZEM::ResultType* result);
  static bool OptionGetTrackMergeCallbackData(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static void OptionSetTrackMergeCallbackData(ZEM::SessionHandle* handle, bool value,
                                              ZEM::ResultType* result);
  static bool OptionGetTrackReportUpdateData(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static void OptionSetTrackReportUpdateData(ZEM::SessionHandle* handle, bool value,
                                             ZEM::ResultType* result);
  static ZEM::UpdateMethod OptionGetUpdateMethod(ZEM::SessionHandle* handle,
                                                 ZEM::ResultType* result);
  static void OptionSetUpdateMethod(ZEM::SessionHandle* handle, ZEM::UpdateMethod value,
                                    ZEM::ResultType* result);
  static ZEM::UpdateSteppingMode OptionGetUpdateSteppingMode(ZEM::SessionHandle* handle,
                                                             ZEM::ResultType* result);
  static void OptionSetUpdateSteppingMode(ZEM::SessionHandle* handle, ZEM::UpdateSteppingMode value,
                                          ZEM::ResultType* result);
  static bool OptionGetUseBlendRadiusChangeBehaviourControl(ZEM::SessionHandle* handle,
                                                            ZEM::ResultType* result);
  static void OptionSetUseBlendRadiusChangeBehaviourControl(ZEM::SessionHandle* handle, bool value,
                                                            ZEM::ResultType* result);
  static bool OptionGetUsePositionContourFlangeBends(ZEM::SessionHandle* handle,
                                                     ZEM::ResultType* result);
  static void OptionSetUsePositionContourFlangeBends(ZEM::SessionHandle* handle, bool value,
                                                     ZEM::ResultType* result);

  // ---- Geometric find options: most changes refused (121, 101, 158) while the update
  // manager's state forbids them, some only under the equivalence-class based find ----
  static bool OptionGetConfigureFindGeometricChamfers(ZEM::SessionHandle* handle,
                                                      ZEM::ResultType* result);
  static void OptionSetConfigureFindGeometricChamfers(ZEM::SessionHandle* handle, bool value,
                                                      ZEM::ResultType* result);
  static double OptionGetConfigureFindGeometricChamfersMinUnderRatio(ZEM::SessionHandle* handle,
                                                                     ZEM::ResultType* result);
  static void OptionSetConfigureFindGeometricChamfersMinUnderRatio(ZEM::SessionHandle* handle,
                                                                   double value,
                                                                   ZEM::ResultType* result);
  static ZEM::FindGeometricMirrorsMode OptionGetConfigureFindGeometricMirrorsMode(
      ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static void OptionSetConfigureFindGeometricMirrorsMode(ZEM::SessionHandle* handle,
                                                         ZEM::FindGeometricMirrorsMode value,
                                                         ZEM::ResultType* result);
  static ZEM::FindGeometricSlotdogsType OptionGetConfigureFindGeometricSlotdogsMode(
      ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static void OptionSetConfigureFindGeometricSlotdogsMode(ZEM::SessionHandle* handle,
                                                          ZEM::FindGeometricSlotdogsType value,
                                                          ZEM::ResultType* result);
  static ZEM::AcceptRelationCallback OptionGetFindAcceptRelationCallback(ZEM::SessionHandle* handle,
                                                                         ZEM::ResultType* result);
  static void OptionSetFindAcceptRelationCallback(ZEM::SessionHandle* handle,
                                                  ZEM::AcceptRelationCallback value,
                                                  ZEM::ResultType* result);
  static bool OptionGetFindCoplaxisSearchConnected(ZEM::SessionHandle* handle,
                                                   ZEM::ResultType* result);
  static void OptionSetFindCoplaxisSearchConnected(ZEM::SessionHandle* handle, bool value,
                                                   ZEM::ResultType* result);
  static bool OptionGetFindCreateRelations(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static void OptionSetFindCreateRelations(ZEM::SessionHandle* handle, bool value,
                                           ZEM::ResultType* result);
  static double OptionGetFindMinimumOffsetSizeRatio(ZEM::SessionHandle* handle,
                                                    ZEM::ResultType* result);
  static void OptionSetFindMinimumOffsetSizeRatio(ZEM::SessionHandle* handle, double value,
                                                  ZEM::ResultType* result);
  static bool OptionGetFindPreferSymmetry(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static void OptionSetFindPreferSymmetry(ZEM::SessionHandle* handle, bool value,
                                          ZEM::ResultType* result);
  static bool OptionGetFindRPFTopols(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static void OptionSetFindRPFTopols(ZEM::SessionHandle* handle, bool value,
                                     ZEM::ResultType* result);
  static ZEM::FindRectangularPatternOccurrencesType OptionGetFindRectangularPatternOccurrencesType(
      ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static void OptionSetFindRectangularPatternOccurrencesType(
      ZEM::SessionHandle* handle, ZEM::FindRectangularPatternOccurrencesType value,
      ZEM::ResultType* result);
  static ZEM::SelfSymmetricBehaviourType OptionGetFindSelfSymmetricBehaviour(
      ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static void OptionSetFindSelfSymmetricBehaviour(ZEM::SessionHandle* handle,
                                                  ZEM::SelfSymmetricBehaviourType value,
                                                  ZEM::ResultType* result);
  static ZEM::ShellLikeMode OptionGetFindShellLikeMode(ZEM::SessionHandle* handle,
                                                       ZEM::ResultType* result);
  static void OptionSetFindShellLikeMode(ZEM::SessionHandle* handle, ZEM::ShellLikeMode value,
                                         ZEM::ResultType* result);
  static bool OptionGetFindSimilarMatchAxes(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static void OptionSetFindSimilarMatchAxes(ZEM::SessionHandle* handle, bool value,
                                            ZEM::ResultType* result);
  static bool OptionGetFindSymmetryMatchExact(ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static void OptionSetFindSymmetryMatchExact(ZEM::SessionHandle* handle, bool value,
                                              ZEM::ResultType* result);
  static ZEM::FoundRelationshipCallback OptionGetFoundRelationshipCallback(
      ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static void OptionSetFoundRelationshipCallback(ZEM::SessionHandle* handle,
                                                 ZEM::FoundRelationshipCallback value,
                                                 ZEM::ResultType* result);

  // ---- Configure options ----
  static ZEM::ConfigureAlgorithm OptionGetConfigureAlgorithm(ZEM::SessionHandle* handle,
                                                             ZEM::ResultType* result);
  static void OptionSetConfigureAlgorithm(ZEM::SessionHandle* handle, ZEM::ConfigureAlgorithm value,
                                          ZEM::ResultType* result);
  static ZEM::AutoIgnoreSelectedBoundaryBlendsType
  OptionGetConfigureAutoIgnoreSelectedBoundaryBlendsType(ZEM::SessionHandle* handle,
                                                         ZEM::ResultType* result);
  static void OptionSetConfigureAutoIgnoreSelectedBoundaryBlendsType(
      ZEM::SessionHandle* handle, ZEM::AutoIgnoreSelectedBoundaryBlendsType value,
      ZEM::ResultType* result);
  static ZEM::AxisLockingMode OptionGetConfigureAxisLockingMode(ZEM::SessionHandle* handle,
                                                                ZEM::ResultType* result);
  static void OptionSetConfigureAxisLockingMode(ZEM::SessionHandle* handle,
                                                ZEM::AxisLockingMode value,
                                                ZEM::ResultType* result);
  static ZEM::BlendTippingPositionType OptionGetConfigureBlendTippingPositionType(
      ZEM::SessionHandle* handle, ZEM::ResultType* result);
  static void OptionSetConfigureBlendTippingPositionType(ZEM::SessionHandle* handle,
                                                         ZEM::BlendTippingPositionType value,
                                                         ZEM::ResultType* result);
  static bool OptionGetConfigureIdentifyLabelledChamfers(ZEM::SessionHandle* handle,
                                                         ZEM::ResultType* result);
  static void OptionSetConfigureIdentifyLabelledChamfers(ZEM::SessionHandle* handle, bool value,
                                                         ZEM::ResultType* result);
  static bool OptionGetConfigureLockCircleRadius(ZEM::SessionHandle* handle,
                                                 ZEM::ResultType* result);
  static void OptionSetConfigureLockCircleRadius(ZEM::SessionHandle* handle, bool value,
                                                 ZEM::ResultType* result);
  static bool OptionGetConfigureLockConeHalfAngle(ZEM::SessionHandle* handle,
                                                  ZEM::ResultType* result);
  static void OptionSetConfigureLockConeHalfAngle(ZEM::SessionHandle* handle, bool value,
                                                  ZEM::ResultType* result);
  static bool OptionGetConfigureLockCylinderRadius(ZEM::SessionHandle* handle,
                                                   ZEM::ResultType* result);
  static void OptionSetConfigureLockCylinderRadius(ZEM::SessionHandle* handle, bool value,
                                                   ZEM::ResultType* result);
  static bool OptionGetConfigureLockEllipseMajorRadius(ZEM::SessionHandle* handle,
                                                       ZEM::ResultType* result);
  static void OptionSetConfigureLockEllipseMajorRadius(ZEM::SessionHandle* handle, bool value,
                                                       ZEM::ResultType* result);
  static bool OptionGetConfigureLockEllipseMinorRadius(ZEM::SessionHandle* handle,
                                                       ZEM::ResultType* result);
  static void OptionSetConfigureLockEllipseMinorRadius(ZEM::SessionHandle* handle, bool value,
                                                       ZEM::ResultType* result);
  static bool OptionGetConfigureLockSphereRadius(ZEM::SessionHandle* handle,
                                                 ZEM::ResultType* result);
  static void OptionSetConfigureLockSphereRadius(ZEM::SessionHandle* handle, bool value,
                                                 ZEM::ResultType* result);
  static bool OptionGetConfigureLockTorusMinorRadius(ZEM::SessionHandle* handle,
                                                     ZEM::ResultType* result);
  static void OptionSetConfigureLockTorusMinorRadius(ZEM::SessionHandle* handle, bool value,
                                                     ZEM::ResultType* result);
  static bool OptionGetConfigureLockTorusRadius(ZEM::SessionHandle* handle,
                                                ZEM::ResultType* result);
  static void OptionSetConfigureLockTorusRadius(ZEM::SessionHandle* handle, bool value,
                                                ZEM::ResultType* result);
  static bool OptionGetConfigureUnsupportedGeometryChecking(ZEM::SessionHandle* handle,
                                                            ZEM::ResultType* result);
  static void OptionSetConfigureUnsupportedGeometryChecking(ZEM::SessionHandle* handle, bool value,
                                                            ZEM::ResultType* result);
  static ZEM::OrthoLockingMode OptionGetFindOrthoLockingMode(ZEM::SessionHandle* handle,
                                                             ZEM::ResultType* result);
  static void OptionSetFindOrthoLockingMode(ZEM::SessionHandle* handle, ZEM::OrthoLockingMode value,
                                            ZEM::ResultType* result);
  static ZEM::PatternBehaviourType OptionGetPatternBehaviourType(ZEM::SessionHandle* handle,
                                                                 ZEM::ResultType* result);
  static void OptionSetPatternBehaviourType(ZEM::SessionHandle* handle,
                                            ZEM::PatternBehaviourType value,
                                            ZEM::ResultType* result);
};

}  // namespace ZEMUNIT015
