// The host's calls on the session's settings and on its find and configure options.
#include <zem/Interface.h>
#include <zem/Slots.h>

#include "SlotCall.h"

namespace ZEM {

using detail::CallSlot;

bool Interface::OptionGetAdaptiveLiftMode(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OptionGetAdaptiveLiftMode>(&result, &m_handle, &result);
}

void Interface::OptionSetAdaptiveLiftMode(bool value, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OptionSetAdaptiveLiftMode>(&result, &m_handle, value, &result);
}

bool Interface::OptionGetAllowCallbackBendConstructions(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OptionGetAllowCallbackBendConstructions>(&result, &m_handle, &result);
}

void Interface::OptionSetAllowCallbackBendConstructions(bool value, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OptionSetAllowCallbackBendConstructions>(&result, &m_handle, value, &result);
}

bool Interface::OptionGetAllowSelfIntersectingProfileBodies(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OptionGetAllowSelfIntersectingProfileBodies>(&result, &m_handle, &result);
}

void Interface::OptionSetAllowSelfIntersectingProfileBodies(bool value, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OptionSetAllowSelfIntersectingProfileBodies>(&result, &m_handle, value, &result);
}

bool Interface::OptionGetBetweenStatusChecking(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OptionGetBetweenStatusChecking>(&result, &m_handle, &result);
}

void Interface::OptionSetBetweenStatusChecking(bool value, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OptionSetBetweenStatusChecking>(&result, &m_handle, value, &result);
}

double Interface::OptionGetBlendRadiusChangeBehaviourAutomaticRadiusRatio(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OptionGetBlendRadiusChangeBehaviourAutomaticRadiusRatio>(
      &result, &m_handle, &result);
}

void Interface::OptionSetBlendRadiusChangeBehaviourAutomaticRadiusRatio(double value,
                                                                        ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OptionSetBlendRadiusChangeBehaviourAutomaticRadiusRatio>(&result, &m_handle,
                                                                           value, &result);
}

BlendRadiusChangeBehaviourAutomaticType Interface::OptionGetBlendRadiusChangeBehaviourAutomaticType(
    ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OptionGetBlendRadiusChangeBehaviourAutomaticType>(&result, &m_handle,
                                                                           &result);
}

void Interface::OptionSetBlendRadiusChangeBehaviourAutomaticType(
    BlendRadiusChangeBehaviourAutomaticType value, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OptionSetBlendRadiusChangeBehaviourAutomaticType>(&result, &m_handle, value,
                                                                    &result);
}

bool Interface::OptionGetConfigureSolveChecking(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OptionGetConfigureSolveChecking>(&result, &m_handle, &result);
}

void Interface::OptionSetConfigureSolveChecking(bool value, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OptionSetConfigureSolveChecking>(&result, &m_handle, value, &result);
}

CreateFoundDataType Interface::OptionGetCreateFoundDataOption(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OptionGetCreateFoundDataOption>(&result, &m_handle, &result);
}

void Interface::OptionSetCreateFoundDataOption(CreateFoundDataType value, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OptionSetCreateFoundDataOption>(&result, &m_handle, value, &result);
}

DiscoveredCPFUpdateBehaviourType Interface::OptionGetDiscoveredCPFUpdateBehaviour(
    ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OptionGetDiscoveredCPFUpdateBehaviour>(&result, &m_handle, &result);
}

void Interface::OptionSetDiscoveredCPFUpdateBehaviour(DiscoveredCPFUpdateBehaviourType value,
                                                      ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OptionSetDiscoveredCPFUpdateBehaviour>(&result, &m_handle, value, &result);
}

bool Interface::OptionGetExactDragging(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OptionGetExactDragging>(&result, &m_handle, &result);
}

void Interface::OptionSetExactDragging(bool value, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OptionSetExactDragging>(&result, &m_handle, value, &result);
}

uint64_t Interface::OptionGetFoundRelationshipCallbackData(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OptionGetFoundRelationshipCallbackData>(&result, &m_handle, &result);
}

void Interface::OptionSetFoundRelationshipCallbackData(uint64_t value, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OptionSetFoundRelationshipCallbackData>(&result, &m_handle, value, &result);
}

GrowFaceType Interface::OptionGetGrowFaceType(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OptionGetGrowFaceType>(&result, &m_handle, &result);
}

void Interface::OptionSetGrowFaceType(GrowFaceType value, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OptionSetGrowFaceType>(&result, &m_handle, value, &result);
}

bool Interface::OptionGetIncludeMutuallyDependentBlends(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OptionGetIncludeMutuallyDependentBlends>(&result, &m_handle, &result);
}

void Interface::OptionSetIncludeMutuallyDependentBlends(bool value, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OptionSetIncludeMutuallyDependentBlends>(&result, &m_handle, value, &result);
}

bool Interface::OptionGetMergeFaces(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OptionGetMergeFaces>(&result, &m_handle, &result);
}

void Interface::OptionSetMergeFaces(bool value, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OptionSetMergeFaces>(&result, &m_handle, value, &result);
}

double Interface::OptionGetModellingTolerance(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OptionGetModellingTolerance>(&result, &m_handle, &result);
}

void Interface::OptionSetModellingTolerance(double value, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OptionSetModellingTolerance>(&result, &m_handle, value, &result);
}

bool Interface::OptionGetMultibodyRPFFeaturesSupport(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OptionGetMultibodyRPFFeaturesSupport>(&result, &m_handle, &result);
}

void Interface::OptionSetMultibodyRPFFeaturesSupport(bool value, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OptionSetMultibodyRPFFeaturesSupport>(&result, &m_handle, value, &result);
}

PreviewMode Interface::OptionGetPreviewMode(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OptionGetPreviewMode>(&result, &m_handle, &result);
}

void Interface::OptionSetPreviewMode(PreviewMode value, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OptionSetPreviewMode>(&result, &m_handle, value, &result);
}

ProfileSolverType Interface::OptionGetProfileSolverType(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OptionGetProfileSolverType>(&result, &m_handle, &result);
}

void Interface::OptionSetProfileSolverType(ProfileSolverType value, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OptionSetProfileSolverType>(&result, &m_handle, value, &result);
}

RepairDistantClashMode Interface::OptionGetRepairDistantClashMode(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OptionGetRepairDistantClashMode>(&result, &m_handle, &result);
}

void Interface::OptionSetRepairDistantClashMode(RepairDistantClashMode value, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OptionSetRepairDistantClashMode>(&result, &m_handle, value, &result);
}

bool Interface::OptionGetSmallChangeReporting(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OptionGetSmallChangeReporting>(&result, &m_handle, &result);
}

void Interface::OptionSetSmallChangeReporting(bool value, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OptionSetSmallChangeReporting>(&result, &m_handle, value, &result);
}

SolutionDataMode Interface::OptionGetSolutionDataMode(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OptionGetSolutionDataMode>(&result, &m_handle, &result);
}

void Interface::OptionSetSolutionDataMode(SolutionDataMode value, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OptionSetSolutionDataMode>(&result, &m_handle, value, &result);
}

StepFaceType Interface::OptionGetStepFaceType(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OptionGetStepFaceType>(&result, &m_handle, &result);
}

void Interface::OptionSetStepFaceType(StepFaceType value, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OptionSetStepFaceType>(&result, &m_handle, value, &result);
}

StepFaceType Interface::OptionGetStepFaceTypeDragging(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OptionGetStepFaceTypeDragging>(&result, &m_handle, &result);
}

void Interface::OptionSetStepFaceTypeDragging(StepFaceType value, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OptionSetStepFaceTypeDragging>(&result, &m_handle, value, &result);
}

bool Interface::OptionGetTrackChanges(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OptionGetTrackChanges>(&result, &m_handle, &result);
}

void Interface::OptionSetTrackChanges(bool value, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OptionSetTrackChanges>(&result, &m_handle, value, &result);
}

bool Interface::OptionGetTrackMergeCallbackData(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OptionGetTrackMergeCallbackData>(&result, &m_handle, &result);
}

void Interface::OptionSetTrackMergeCallbackData(bool value, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OptionSetTrackMergeCallbackData>(&result, &m_handle, value, &result);
}

bool Interface::OptionGetTrackReportUpdateData(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OptionGetTrackReportUpdateData>(&result, &m_handle, &result);
}

void Interface::OptionSetTrackReportUpdateData(bool value, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OptionSetTrackReportUpdateData>(&result, &m_handle, value, &result);
}

UpdateMethod Interface::OptionGetUpdateMethod(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OptionGetUpdateMethod>(&result, &m_handle, &result);
}

void Interface::OptionSetUpdateMethod(UpdateMethod value, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OptionSetUpdateMethod>(&result, &m_handle, value, &result);
}

UpdateSteppingMode Interface::OptionGetUpdateSteppingMode(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OptionGetUpdateSteppingMode>(&result, &m_handle, &result);
}

void Interface::OptionSetUpdateSteppingMode(UpdateSteppingMode value, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OptionSetUpdateSteppingMode>(&result, &m_handle, value, &result);
}

bool Interface::OptionGetUseBlendRadiusChangeBehaviourControl(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OptionGetUseBlendRadiusChangeBehaviourControl>(&result, &m_handle,
                                                                        &result);
}

void Interface::OptionSetUseBlendRadiusChangeBehaviourControl(bool value, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OptionSetUseBlendRadiusChangeBehaviourControl>(&result, &m_handle, value,
                                                                 &result);
}

bool Interface::OptionGetUsePositionContourFlangeBends(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OptionGetUsePositionContourFlangeBends>(&result, &m_handle, &result);
}

void Interface::OptionSetUsePositionContourFlangeBends(bool value, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OptionSetUsePositionContourFlangeBends>(&result, &m_handle, value, &result);
}

bool Interface::OptionGetConfigureFindGeometricChamfers(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OptionGetConfigureFindGeometricChamfers>(&result, &m_handle, &result);
}

void Interface::OptionSetConfigureFindGeometricChamfers(bool value, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OptionSetConfigureFindGeometricChamfers>(&result, &m_handle, value, &result);
}

double Interface::OptionGetConfigureFindGeometricChamfersMinUnderRatio(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OptionGetConfigureFindGeometricChamfersMinUnderRatio>(&result, &m_handle,
                                                                               &result);
}

void Interface::OptionSetConfigureFindGeometricChamfersMinUnderRatio(double value,
                                                                     ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OptionSetConfigureFindGeometricChamfersMinUnderRatio>(&result, &m_handle, value,
                                                                        &result);
}

FindGeometricMirrorsMode Interface::OptionGetConfigureFindGeometricMirrorsMode(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OptionGetConfigureFindGeometricMirrorsMode>(&result, &m_handle, &result);
}

void Interface::OptionSetConfigureFindGeometricMirrorsMode(FindGeometricMirrorsMode value,
                                                           ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OptionSetConfigureFindGeometricMirrorsMode>(&result, &m_handle, value, &result);
}

FindGeometricSlotdogsType Interface::OptionGetConfigureFindGeometricSlotdogsMode(
    ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OptionGetConfigureFindGeometricSlotdogsMode>(&result, &m_handle, &result);
}

void Interface::OptionSetConfigureFindGeometricSlotdogsMode(FindGeometricSlotdogsType value,
                                                            ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OptionSetConfigureFindGeometricSlotdogsMode>(&result, &m_handle, value, &result);
}

AcceptRelationCallback Interface::OptionGetFindAcceptRelationCallback(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OptionGetFindAcceptRelationCallback>(&result, &m_handle, &result);
}

void Interface::OptionSetFindAcceptRelationCallback(AcceptRelationCallback value,
                                                    ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OptionSetFindAcceptRelationCallback>(&result, &m_handle, value, &result);
}

bool Interface::OptionGetFindCoplaxisSearchConnected(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OptionGetFindCoplaxisSearchConnected>(&result, &m_handle, &result);
}

void Interface::OptionSetFindCoplaxisSearchConnected(bool value, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OptionSetFindCoplaxisSearchConnected>(&result, &m_handle, value, &result);
}

bool Interface::OptionGetFindCreateRelations(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OptionGetFindCreateRelations>(&result, &m_handle, &result);
}

void Interface::OptionSetFindCreateRelations(bool value, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OptionSetFindCreateRelations>(&result, &m_handle, value, &result);
}

double Interface::OptionGetFindMinimumOffsetSizeRatio(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OptionGetFindMinimumOffsetSizeRatio>(&result, &m_handle, &result);
}

void Interface::OptionSetFindMinimumOffsetSizeRatio(double value, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OptionSetFindMinimumOffsetSizeRatio>(&result, &m_handle, value, &result);
}

bool Interface::OptionGetFindPreferSymmetry(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OptionGetFindPreferSymmetry>(&result, &m_handle, &result);
}

void Interface::OptionSetFindPreferSymmetry(bool value, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OptionSetFindPreferSymmetry>(&result, &m_handle, value, &result);
}

bool Interface::OptionGetFindRPFTopols(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OptionGetFindRPFTopols>(&result, &m_handle, &result);
}

void Interface::OptionSetFindRPFTopols(bool value, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OptionSetFindRPFTopols>(&result, &m_handle, value, &result);
}

FindRectangularPatternOccurrencesType Interface::OptionGetFindRectangularPatternOccurrencesType(
    ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OptionGetFindRectangularPatternOccurrencesType>(&result, &m_handle,
                                                                         &result);
}

void Interface::OptionSetFindRectangularPatternOccurrencesType(
    FindRectangularPatternOccurrencesType value, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OptionSetFindRectangularPatternOccurrencesType>(&result, &m_handle, value,
                                                                  &result);
}

SelfSymmetricBehaviourType Interface::OptionGetFindSelfSymmetricBehaviour(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OptionGetFindSelfSymmetricBehaviour>(&result, &m_handle, &result);
}

void Interface::OptionSetFindSelfSymmetricBehaviour(SelfSymmetricBehaviourType value,
                                                    ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OptionSetFindSelfSymmetricBehaviour>(&result, &m_handle, value, &result);
}

ShellLikeMode Interface::OptionGetFindShellLikeMode(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OptionGetFindShellLikeMode>(&result, &m_handle, &result);
}

void Interface::OptionSetFindShellLikeMode(ShellLikeMode value, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OptionSetFindShellLikeMode>(&result, &m_handle, value, &result);
}

bool Interface::OptionGetFindSimilarMatchAxes(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OptionGetFindSimilarMatchAxes>(&result, &m_handle, &result);
}

void Interface::OptionSetFindSimilarMatchAxes(bool value, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OptionSetFindSimilarMatchAxes>(&result, &m_handle, value, &result);
}

bool Interface::OptionGetFindSymmetryMatchExact(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OptionGetFindSymmetryMatchExact>(&result, &m_handle, &result);
}

void Interface::OptionSetFindSymmetryMatchExact(bool value, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OptionSetFindSymmetryMatchExact>(&result, &m_handle, value, &result);
}

FoundRelationshipCallback Interface::OptionGetFoundRelationshipCallback(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OptionGetFoundRelationshipCallback>(&result, &m_handle, &result);
}

void Interface::OptionSetFoundRelationshipCallback(FoundRelationshipCallback value,
                                                   ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OptionSetFoundRelationshipCallback>(&result, &m_handle, value, &result);
}

ConfigureAlgorithm Interface::OptionGetConfigureAlgorithm(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OptionGetConfigureAlgorithm>(&result, &m_handle, &result);
}

void Interface::OptionSetConfigureAlgorithm(ConfigureAlgorithm value, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OptionSetConfigureAlgorithm>(&result, &m_handle, value, &result);
}

AutoIgnoreSelectedBoundaryBlendsType
Interface::OptionGetConfigureAutoIgnoreSelectedBoundaryBlendsType(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OptionGetConfigureAutoIgnoreSelectedBoundaryBlendsType>(&result, &m_handle,
                                                                                 &result);
}

void Interface::OptionSetConfigureAutoIgnoreSelectedBoundaryBlendsType(
    AutoIgnoreSelectedBoundaryBlendsType value, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OptionSetConfigureAutoIgnoreSelectedBoundaryBlendsType>(&result, &m_handle, value,
                                                                          &result);
}

AxisLockingMode Interface::OptionGetConfigureAxisLockingMode(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OptionGetConfigureAxisLockingMode>(&result, &m_handle, &result);
}

void Interface::OptionSetConfigureAxisLockingMode(AxisLockingMode value, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OptionSetConfigureAxisLockingMode>(&result, &m_handle, value, &result);
}

BlendTippingPositionType Interface::OptionGetConfigureBlendTippingPositionType(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OptionGetConfigureBlendTippingPositionType>(&result, &m_handle, &result);
}

void Interface::OptionSetConfigureBlendTippingPositionType(BlendTippingPositionType value,
                                                           ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OptionSetConfigureBlendTippingPositionType>(&result, &m_handle, value, &result);
}

bool Interface::OptionGetConfigureIdentifyLabelledChamfers(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OptionGetConfigureIdentifyLabelledChamfers>(&result, &m_handle, &result);
}

void Interface::OptionSetConfigureIdentifyLabelledChamfers(bool value, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OptionSetConfigureIdentifyLabelledChamfers>(&result, &m_handle, value, &result);
}

bool Interface::OptionGetConfigureLockCircleRadius(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OptionGetConfigureLockCircleRadius>(&result, &m_handle, &result);
}

void Interface::OptionSetConfigureLockCircleRadius(bool value, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OptionSetConfigureLockCircleRadius>(&result, &m_handle, value, &result);
}

bool Interface::OptionGetConfigureLockConeHalfAngle(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OptionGetConfigureLockConeHalfAngle>(&result, &m_handle, &result);
}

void Interface::OptionSetConfigureLockConeHalfAngle(bool value, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OptionSetConfigureLockConeHalfAngle>(&result, &m_handle, value, &result);
}

bool Interface::OptionGetConfigureLockCylinderRadius(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OptionGetConfigureLockCylinderRadius>(&result, &m_handle, &result);
}

void Interface::OptionSetConfigureLockCylinderRadius(bool value, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OptionSetConfigureLockCylinderRadius>(&result, &m_handle, value, &result);
}

bool Interface::OptionGetConfigureLockEllipseMajorRadius(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OptionGetConfigureLockEllipseMajorRadius>(&result, &m_handle, &result);
}

void Interface::OptionSetConfigureLockEllipseMajorRadius(bool value, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OptionSetConfigureLockEllipseMajorRadius>(&result, &m_handle, value, &result);
}

bool Interface::OptionGetConfigureLockEllipseMinorRadius(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OptionGetConfigureLockEllipseMinorRadius>(&result, &m_handle, &result);
}

void Interface::OptionSetConfigureLockEllipseMinorRadius(bool value, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OptionSetConfigureLockEllipseMinorRadius>(&result, &m_handle, value, &result);
}

bool Interface::OptionGetConfigureLockSphereRadius(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OptionGetConfigureLockSphereRadius>(&result, &m_handle, &result);
}

void Interface::OptionSetConfigureLockSphereRadius(bool value, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OptionSetConfigureLockSphereRadius>(&result, &m_handle, value, &result);
}

bool Interface::OptionGetConfigureLockTorusMinorRadius(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OptionGetConfigureLockTorusMinorRadius>(&result, &m_handle, &result);
}

void Interface::OptionSetConfigureLockTorusMinorRadius(bool value, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OptionSetConfigureLockTorusMinorRadius>(&result, &m_handle, value, &result);
}

bool Interface::OptionGetConfigureLockTorusRadius(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OptionGetConfigureLockTorusRadius>(&result, &m_handle, &result);
}

void Interface::OptionSetConfigureLockTorusRadius(bool value, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OptionSetConfigureLockTorusRadius>(&result, &m_handle, value, &result);
}

bool Interface::OptionGetConfigureUnsupportedGeometryChecking(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OptionGetConfigureUnsupportedGeometryChecking>(&result, &m_handle,
                                                                        &result);
}

void Interface::OptionSetConfigureUnsupportedGeometryChecking(bool value, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OptionSetConfigureUnsupportedGeometryChecking>(&result, &m_handle, value,
                                                                 &result);
}

OrthoLockingMode Interface::OptionGetFindOrthoLockingMode(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OptionGetFindOrthoLockingMode>(&result, &m_handle, &result);
}

void Interface::OptionSetFindOrthoLockingMode(OrthoLockingMode value, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OptionSetFindOrthoLockingMode>(&result, &m_handle, value, &result);
}

PatternBehaviourType Interface::OptionGetPatternBehaviourType(ResultType& result) {
  result = ResultTypeSuccess;
  return CallSlot<slots::OptionGetPatternBehaviourType>(&result, &m_handle, &result);
}

void Interface::OptionSetPatternBehaviourType(PatternBehaviourType value, ResultType& result) {
  result = ResultTypeSuccess;
  CallSlot<slots::OptionSetPatternBehaviourType>(&result, &m_handle, value, &result);
}

}  // namespace ZEM
