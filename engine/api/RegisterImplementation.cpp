#include "api/RegisterImplementation.h"

#include <zem/Slots.h>

#include "api/Implementation.h"

// Every row of the shared slot list whose entry point exists is stored here; Store refuses to
// compile an entry point whose type differs from its row. Nothing else happens: no allocation,
// no session, no kernel call.
extern "C" void RegisterImplementation(void** tableD) {
  using ZEMUNIT015::Implementation;
  namespace slots = ZEM::slots;
  slots::Store<slots::CreateInteraction>(tableD, &Implementation::CreateInteraction);
  slots::Store<slots::DestroyInteraction>(tableD, &Implementation::DestroyInteraction);
  slots::Store<slots::ClearInteractions>(tableD, &Implementation::ClearInteractions);
  slots::Store<slots::DebugGeneralInformation>(tableD, &Implementation::DebugGeneralInformation);
  slots::Store<slots::ClearInteraction>(tableD, &Implementation::ClearInteraction);
  slots::Store<slots::InteractionUpdateReferenceAttributes>(
      tableD, &Implementation::InteractionUpdateReferenceAttributes);
  slots::Store<slots::DebugLoadInteractionFromFile>(tableD,
                                                    &Implementation::DebugLoadInteractionFromFile);
  slots::Store<slots::DebugLoadInteractionsFromFile>(
      tableD, &Implementation::DebugLoadInteractionsFromFile);
  slots::Store<slots::DebugSaveInteractionToFile>(tableD,
                                                  &Implementation::DebugSaveInteractionToFile);
  slots::Store<slots::CreateInteractionFromXML>(tableD, &Implementation::CreateInteractionFromXML);
  slots::Store<slots::GetSnapshotRepresentation>(tableD,
                                                 &Implementation::GetSnapshotRepresentation);
  slots::Store<slots::DebugGenerateZEMDiagnosticsXML>(
      tableD, &Implementation::DebugGenerateZEMDiagnosticsXML);
  slots::Store<slots::FindGeometricRelations>(tableD, &Implementation::FindGeometricRelations);
  slots::Store<slots::FindGeometricRelationsFromEntity>(
      tableD, &Implementation::FindGeometricRelationsFromEntity);
  slots::Store<slots::GetFoundRelationLevel>(tableD, &Implementation::GetFoundRelationLevel);
  slots::Store<slots::GetFoundRelations>(tableD, &Implementation::GetFoundRelations);
  slots::Store<slots::TrackingGetLithocoreMapData>(tableD,
                                                   &Implementation::TrackingGetLithocoreMapData);
  slots::Store<slots::TrackingGetLithocoreLabelData>(
      tableD, &Implementation::TrackingGetLithocoreLabelData);
  slots::Store<slots::TrackingGetZEMData>(tableD, &Implementation::TrackingGetZEMData);
  slots::Store<slots::TrackingGetZEMUpdateData>(tableD, &Implementation::TrackingGetZEMUpdateData);
  slots::Store<slots::TrackingDataGetType>(tableD, &Implementation::TrackingDataGetType);
  slots::Store<slots::TrackingDataGetOldTags>(tableD, &Implementation::TrackingDataGetOldTags);
  slots::Store<slots::TrackingDataGetNewTags>(tableD, &Implementation::TrackingDataGetNewTags);
  slots::Store<slots::OperationConfigure>(tableD, &Implementation::OperationConfigure);
  slots::Store<slots::OperationStart>(tableD, &Implementation::OperationStart);
  slots::Store<slots::OperationUpdate>(tableD, &Implementation::OperationUpdate);
  slots::Store<slots::OperationEnd>(tableD, &Implementation::OperationEnd);
  slots::Store<slots::OperationAbort>(tableD, &Implementation::OperationAbort);
  slots::Store<slots::OperationClear>(tableD, &Implementation::OperationClear);
  slots::Store<slots::OperationResetConfigure>(tableD, &Implementation::OperationResetConfigure);
  slots::Store<slots::OperationPreviewConfigure>(tableD,
                                                 &Implementation::OperationPreviewConfigure);
  slots::Store<slots::OperationProcessRules>(tableD, &Implementation::OperationProcessRules);
  slots::Store<slots::OperationPropagate>(tableD, &Implementation::OperationPropagate);
  slots::Store<slots::OperationSnapUpdate>(tableD, &Implementation::OperationSnapUpdate);
  slots::Store<slots::CreateReference>(tableD, &Implementation::CreateReference);
  slots::Store<slots::AddSelectedReference>(tableD, &Implementation::AddSelectedReference);
  slots::Store<slots::RemoveSelectedReference>(tableD, &Implementation::RemoveSelectedReference);
  slots::Store<slots::OptionSetGeometricFindAlgorithm>(
      tableD, &Implementation::OptionSetGeometricFindAlgorithm);
  slots::Store<slots::OptionGetGeometricFindAlgorithm>(
      tableD, &Implementation::OptionGetGeometricFindAlgorithm);
  slots::Store<slots::OptionSetGeometricFindData>(tableD,
                                                  &Implementation::OptionSetGeometricFindData);
  slots::Store<slots::OptionGetGeometricFindData>(tableD,
                                                  &Implementation::OptionGetGeometricFindData);
  slots::Store<slots::OptionSetFindRelationGeometryOption>(
      tableD, &Implementation::OptionSetFindRelationGeometryOption);
  slots::Store<slots::OptionGetFindRelationGeometryOption>(
      tableD, &Implementation::OptionGetFindRelationGeometryOption);
  slots::Store<slots::OptionResetAllRelationGeometryOptions>(
      tableD, &Implementation::OptionResetAllRelationGeometryOptions);
  slots::Store<slots::OptionSetFindSymmetryPlanes>(tableD,
                                                   &Implementation::OptionSetFindSymmetryPlanes);
  slots::Store<slots::OptionGetFindSymmetryPlanes>(tableD,
                                                   &Implementation::OptionGetFindSymmetryPlanes);
  slots::Store<slots::OperationSetChangeConnectorNeutralFactor>(
      tableD, &Implementation::OperationSetChangeConnectorNeutralFactor);
  slots::Store<slots::OperationSetCreateOffset>(tableD, &Implementation::OperationSetCreateOffset);
  slots::Store<slots::OperationSetDragBlendRadius>(tableD,
                                                   &Implementation::OperationSetDragBlendRadius);
  slots::Store<slots::OperationSetDragByTransform>(tableD,
                                                   &Implementation::OperationSetDragByTransform);
  slots::Store<slots::OperationSetDragEqualRelationsValue>(
      tableD, &Implementation::OperationSetDragEqualRelationsValue);
  slots::Store<slots::OperationSetDragLinear>(tableD, &Implementation::OperationSetDragLinear);
  slots::Store<slots::OperationSetDragOffsetValues>(tableD,
                                                    &Implementation::OperationSetDragOffsetValues);
  slots::Store<slots::OperationSetDragPlanar>(tableD, &Implementation::OperationSetDragPlanar);
  slots::Store<slots::OperationSetDragRelationValue>(
      tableD, &Implementation::OperationSetDragRelationValue);
  slots::Store<slots::OperationSetDragRotate>(tableD, &Implementation::OperationSetDragRotate);
  slots::Store<slots::OperationSetDragScaleValue>(tableD,
                                                  &Implementation::OperationSetDragScaleValue);
  slots::Store<slots::OperationSetDragShellThickness>(
      tableD, &Implementation::OperationSetDragShellThickness);
  slots::Store<slots::OperationSetEditChamfers>(tableD, &Implementation::OperationSetEditChamfers);
  slots::Store<slots::OperationSetEditCircularFacePattern>(
      tableD, &Implementation::OperationSetEditCircularFacePattern);
  slots::Store<slots::OperationSetEditCorners>(tableD, &Implementation::OperationSetEditCorners);
  slots::Store<slots::OperationSetEditFeatures>(tableD, &Implementation::OperationSetEditFeatures);
  slots::Store<slots::OperationSetEditRectangularFacePattern>(
      tableD, &Implementation::OperationSetEditRectangularFacePattern);
  slots::Store<slots::OperationSetNewEquivalenceClass>(
      tableD, &Implementation::OperationSetNewEquivalenceClass);
  slots::Store<slots::OperationSetNewRelation>(tableD, &Implementation::OperationSetNewRelation);
  slots::Store<slots::OperationSetReplace>(tableD, &Implementation::OperationSetReplace);
  slots::Store<slots::OperationSetTaper>(tableD, &Implementation::OperationSetTaper);
  slots::Store<slots::OperationStepDragBlendRadius>(tableD,
                                                    &Implementation::OperationStepDragBlendRadius);
  slots::Store<slots::OperationStepDragByTransform>(tableD,
                                                    &Implementation::OperationStepDragByTransform);
  slots::Store<slots::OperationStepDragLinear>(tableD, &Implementation::OperationStepDragLinear);
  slots::Store<slots::OperationStepDragOffsetValues>(
      tableD, &Implementation::OperationStepDragOffsetValues);
  slots::Store<slots::OperationStepDragPlanar>(tableD, &Implementation::OperationStepDragPlanar);
  slots::Store<slots::OperationStepDragRelationValue>(
      tableD, &Implementation::OperationStepDragRelationValue);
  slots::Store<slots::OperationStepDragRotate>(tableD, &Implementation::OperationStepDragRotate);
  slots::Store<slots::OperationStepDragScaleValue>(tableD,
                                                   &Implementation::OperationStepDragScaleValue);
  slots::Store<slots::OperationStepDragShellThickness>(
      tableD, &Implementation::OperationStepDragShellThickness);
  slots::Store<slots::OperationGetAuxiliaryFlag>(tableD,
                                                 &Implementation::OperationGetAuxiliaryFlag);
  slots::Store<slots::OperationGetConfigured>(tableD, &Implementation::OperationGetConfigured);
  slots::Store<slots::OperationGetConstraintGeometry>(
      tableD, &Implementation::OperationGetConstraintGeometry);
  slots::Store<slots::OperationGetDirection>(tableD, &Implementation::OperationGetDirection);
  slots::Store<slots::OperationGetDragPosition>(tableD, &Implementation::OperationGetDragPosition);
  slots::Store<slots::OperationGetDragScaleValue>(tableD,
                                                  &Implementation::OperationGetDragScaleValue);
  slots::Store<slots::OperationGetDragTransform>(tableD,
                                                 &Implementation::OperationGetDragTransform);
  slots::Store<slots::OperationGetEntityValue>(tableD, &Implementation::OperationGetEntityValue);
  slots::Store<slots::OperationGetInputSeeds>(tableD, &Implementation::OperationGetInputSeeds);
  slots::Store<slots::OperationGetOperationEntities>(
      tableD, &Implementation::OperationGetOperationEntities);
  slots::Store<slots::OperationGetOptions>(tableD, &Implementation::OperationGetOptions);
  slots::Store<slots::OperationGetPosition>(tableD, &Implementation::OperationGetPosition);
  slots::Store<slots::OperationGetSnapEntities>(tableD, &Implementation::OperationGetSnapEntities);
  slots::Store<slots::OperationGetSolveInformation>(tableD,
                                                    &Implementation::OperationGetSolveInformation);
  slots::Store<slots::OperationGetSolved>(tableD, &Implementation::OperationGetSolved);
  slots::Store<slots::OperationGetSmallChangeReport>(
      tableD, &Implementation::OperationGetSmallChangeReport);
  slots::Store<slots::OperationGetUpdateInformation>(
      tableD, &Implementation::OperationGetUpdateInformation);
  slots::Store<slots::OperationGetStartPosition>(tableD,
                                                 &Implementation::OperationGetStartPosition);
  slots::Store<slots::OperationGetStarted>(tableD, &Implementation::OperationGetStarted);
  slots::Store<slots::OperationGetType>(tableD, &Implementation::OperationGetType);
  slots::Store<slots::OperationSetChangeSheetMetalThicknessValues>(
      tableD, &Implementation::OperationSetChangeSheetMetalThicknessValues);
  slots::Store<slots::OperationSetDragCircularFacePatternSpacing>(
      tableD, &Implementation::OperationSetDragCircularFacePatternSpacing);
  slots::Store<slots::OperationSetDragRectangularFacePatternXSpacing>(
      tableD, &Implementation::OperationSetDragRectangularFacePatternXSpacing);
  slots::Store<slots::OperationSetDragRectangularFacePatternYSpacing>(
      tableD, &Implementation::OperationSetDragRectangularFacePatternYSpacing);
  slots::Store<slots::OperationStepDragCircularFacePatternSpacing>(
      tableD, &Implementation::OperationStepDragCircularFacePatternSpacing);
  slots::Store<slots::OperationStepDragRectangularFacePatternXSpacing>(
      tableD, &Implementation::OperationStepDragRectangularFacePatternXSpacing);
  slots::Store<slots::OperationStepDragRectangularFacePatternYSpacing>(
      tableD, &Implementation::OperationStepDragRectangularFacePatternYSpacing);
  slots::Store<slots::OperationGetMissedRelationships>(
      tableD, &Implementation::OperationGetMissedRelationships);
  slots::Store<slots::OperationGetMissedRelationshipsOptionsGetCoPlaxisPlaneRefs>(
      tableD, &Implementation::OperationGetMissedRelationshipsOptionsGetCoPlaxisPlaneRefs);
  slots::Store<slots::OperationGetMissedRelationshipsOptionsGetFindLevels>(
      tableD, &Implementation::OperationGetMissedRelationshipsOptionsGetFindLevels);
  slots::Store<slots::OperationGetMissedRelationshipsOptionsGetSymmetryPlaneRefs>(
      tableD, &Implementation::OperationGetMissedRelationshipsOptionsGetSymmetryPlaneRefs);
  slots::Store<slots::OperationGetMissedRelationshipsOptionsSetCoPlaxisPlaneRefs>(
      tableD, &Implementation::OperationGetMissedRelationshipsOptionsSetCoPlaxisPlaneRefs);
  slots::Store<slots::OperationGetMissedRelationshipsOptionsSetFindLevels>(
      tableD, &Implementation::OperationGetMissedRelationshipsOptionsSetFindLevels);
  slots::Store<slots::OperationGetMissedRelationshipsOptionsSetSymmetryPlaneRefs>(
      tableD, &Implementation::OperationGetMissedRelationshipsOptionsSetSymmetryPlaneRefs);
  slots::Store<slots::OperationGetOriginalFoundRelationships>(
      tableD, &Implementation::OperationGetOriginalFoundRelationships);
  slots::Store<slots::OperationGetPatternOccurrenceTransform>(
      tableD, &Implementation::OperationGetPatternOccurrenceTransform);
  slots::Store<slots::FoundRelationshipGetMemberData>(
      tableD, &Implementation::FoundRelationshipGetMemberData);
  slots::Store<slots::FoundRelationshipGetType>(tableD, &Implementation::FoundRelationshipGetType);
  slots::Store<slots::FoundRelationshipInformationGetAuxiliaryInfo>(
      tableD, &Implementation::FoundRelationshipInformationGetAuxiliaryInfo);
  slots::Store<slots::FoundRelationshipInformationGetCoplaxisPlaneData>(
      tableD, &Implementation::FoundRelationshipInformationGetCoplaxisPlaneData);
  slots::Store<slots::FoundRelationshipInformationGetFoundRelationshipIndices>(
      tableD, &Implementation::FoundRelationshipInformationGetFoundRelationshipIndices);
  slots::Store<slots::FoundRelationshipInformationGetIsPreConfigureFind>(
      tableD, &Implementation::FoundRelationshipInformationGetIsPreConfigureFind);
  slots::Store<slots::FoundRelationshipInformationGetMemberGroupings>(
      tableD, &Implementation::FoundRelationshipInformationGetMemberGroupings);
  slots::Store<slots::FoundRelationshipInformationGetSymmetryInfoData>(
      tableD, &Implementation::FoundRelationshipInformationGetSymmetryInfoData);
  slots::Store<slots::FoundRelationshipInformationGetType>(
      tableD, &Implementation::FoundRelationshipInformationGetType);
  slots::Store<slots::FoundRelationshipInformationSetMemberGroupings>(
      tableD, &Implementation::FoundRelationshipInformationSetMemberGroupings);
  slots::Store<slots::FoundRelationshipInformationSetSymmetryInfoData>(
      tableD, &Implementation::FoundRelationshipInformationSetSymmetryInfoData);
  slots::Store<slots::RelationGetValue>(tableD, &Implementation::RelationGetValue);
  slots::Store<slots::ConnectorOptionsGetAxisType>(tableD,
                                                   &Implementation::ConnectorOptionsGetAxisType);
  slots::Store<slots::ConnectorOptionsSetAxisOffset>(
      tableD, &Implementation::ConnectorOptionsSetAxisOffset);
  slots::Store<slots::ConnectorOptionsSetAxisType>(tableD,
                                                   &Implementation::ConnectorOptionsSetAxisType);
  slots::Store<slots::CreateOffsetOptionsGetAlignments>(
      tableD, &Implementation::CreateOffsetOptionsGetAlignments);
  slots::Store<slots::CreateOffsetOptionsGetReblendFaces>(
      tableD, &Implementation::CreateOffsetOptionsGetReblendFaces);
  slots::Store<slots::CreateOffsetOptionsGetRechamferFaces>(
      tableD, &Implementation::CreateOffsetOptionsGetRechamferFaces);
  slots::Store<slots::CreateOffsetOptionsSetAlignments>(
      tableD, &Implementation::CreateOffsetOptionsSetAlignments);
  slots::Store<slots::CreateOffsetOptionsSetReblendFaces>(
      tableD, &Implementation::CreateOffsetOptionsSetReblendFaces);
  slots::Store<slots::CreateOffsetOptionsSetRechamferFaces>(
      tableD, &Implementation::CreateOffsetOptionsSetRechamferFaces);
  slots::Store<slots::CutOptionsGetHealAction>(tableD, &Implementation::CutOptionsGetHealAction);
  slots::Store<slots::CutOptionsGetIncludeDependentBlends>(
      tableD, &Implementation::CutOptionsGetIncludeDependentBlends);
  slots::Store<slots::CutOptionsGetMappingsAndMethods>(
      tableD, &Implementation::CutOptionsGetMappingsAndMethods);
  slots::Store<slots::CutOptionsGetReportMethods>(tableD,
                                                  &Implementation::CutOptionsGetReportMethods);
  slots::Store<slots::CutOptionsSetHealAction>(tableD, &Implementation::CutOptionsSetHealAction);
  slots::Store<slots::CutOptionsSetIncludeDependentBlends>(
      tableD, &Implementation::CutOptionsSetIncludeDependentBlends);
  slots::Store<slots::CutOptionsSetMappingsAndMethods>(
      tableD, &Implementation::CutOptionsSetMappingsAndMethods);
  slots::Store<slots::CutOptionsSetReportMethods>(tableD,
                                                  &Implementation::CutOptionsSetReportMethods);
  slots::Store<slots::OptionSetFindCoplaxisReferences>(
      tableD, &Implementation::OptionSetFindCoplaxisReferences);
  slots::Store<slots::OptionGetFindCoplaxisReferences>(
      tableD, &Implementation::OptionGetFindCoplaxisReferences);
  slots::Store<slots::OptionSetFindEntitiesToExclude>(
      tableD, &Implementation::OptionSetFindEntitiesToExclude);
  slots::Store<slots::OptionGetFindEntitiesToExclude>(
      tableD, &Implementation::OptionGetFindEntitiesToExclude);
  slots::Store<slots::OptionSetFindVirtualGeoms>(tableD,
                                                 &Implementation::OptionSetFindVirtualGeoms);
  slots::Store<slots::OptionGetFindVirtualGeoms>(tableD,
                                                 &Implementation::OptionGetFindVirtualGeoms);
  slots::Store<slots::OptionGetConfigureRuleBehaviour>(
      tableD, &Implementation::OptionGetConfigureRuleBehaviour);
  slots::Store<slots::OptionSetConfigureRuleBehaviour>(
      tableD, &Implementation::OptionSetConfigureRuleBehaviour);
  slots::Store<slots::OptionSetFindPrinciplePlanes>(tableD,
                                                    &Implementation::OptionSetFindPrinciplePlanes);
  slots::Store<slots::OptionGetFindPrinciplePlanes>(tableD,
                                                    &Implementation::OptionGetFindPrinciplePlanes);
  slots::Store<slots::SetClashCallback>(tableD, &Implementation::SetClashCallback);
  slots::Store<slots::SetComplexProceduralFeatureCallbacks>(
      tableD, &Implementation::SetComplexProceduralFeatureCallbacks);
  slots::Store<slots::SetConnectorAxisType>(tableD, &Implementation::SetConnectorAxisType);
  slots::Store<slots::SetFeaturePostApplyCallback>(tableD,
                                                   &Implementation::SetFeaturePostApplyCallback);
  slots::Store<slots::SetFeatureProcedureCallback>(tableD,
                                                   &Implementation::SetFeatureProcedureCallback);
  slots::Store<slots::SetFeatureRemakeCallback>(tableD, &Implementation::SetFeatureRemakeCallback);
  slots::Store<slots::SetFeatureTransformCallback>(tableD,
                                                   &Implementation::SetFeatureTransformCallback);
  slots::Store<slots::SetReplaceToolBodyCallback>(tableD,
                                                  &Implementation::SetReplaceToolBodyCallback);
  slots::Store<slots::SetRigidProceduralFeatureRemoveRecreateCallbacks>(
      tableD, &Implementation::SetRigidProceduralFeatureRemoveRecreateCallbacks);
  slots::Store<slots::SetSurfaceExtensionCallback>(tableD,
                                                   &Implementation::SetSurfaceExtensionCallback);
  slots::Store<slots::SetTaggedEntityId>(tableD, &Implementation::SetTaggedEntityId);
  slots::Store<slots::Update>(tableD, &Implementation::Update);
  slots::Store<slots::CreateMark>(tableD, &Implementation::CreateMark);
  slots::Store<slots::RollToMark>(tableD, &Implementation::RollToMark);
  slots::Store<slots::ValidateAnyTag>(tableD, &Implementation::ValidateAnyTag);
  slots::Store<slots::ValidateTypedTag>(tableD, &Implementation::ValidateTypedTag);
  slots::Store<slots::ValidateTypedTags>(tableD, &Implementation::ValidateTypedTags);
  slots::Store<slots::ValidateEntityForInteraction>(tableD,
                                                    &Implementation::ValidateEntityForInteraction);
  slots::Store<slots::ValidateEntityArrayPartitionUsage>(
      tableD, &Implementation::ValidateEntityArrayPartitionUsage);
  slots::Store<slots::ValidateEntityArrayArrayPartitionUsage>(
      tableD, &Implementation::ValidateEntityArrayArrayPartitionUsage);
  slots::Store<slots::ConnectorOptionsGetAxisOffset>(tableD, &Implementation::RelationGetValue);
  slots::Store<slots::OptionGetAdaptiveLiftMode>(tableD,
                                                 &Implementation::OptionGetAdaptiveLiftMode);
  slots::Store<slots::OptionSetAdaptiveLiftMode>(tableD,
                                                 &Implementation::OptionSetAdaptiveLiftMode);
  slots::Store<slots::OptionGetAllowCallbackBendConstructions>(
      tableD, &Implementation::OptionGetAllowCallbackBendConstructions);
  slots::Store<slots::OptionSetAllowCallbackBendConstructions>(
      tableD, &Implementation::OptionSetAllowCallbackBendConstructions);
  slots::Store<slots::OptionGetAllowSelfIntersectingProfileBodies>(
      tableD, &Implementation::OptionGetAllowSelfIntersectingProfileBodies);
  slots::Store<slots::OptionSetAllowSelfIntersectingProfileBodies>(
      tableD, &Implementation::OptionSetAllowSelfIntersectingProfileBodies);
  slots::Store<slots::OptionGetBetweenStatusChecking>(
      tableD, &Implementation::OptionGetBetweenStatusChecking);
  slots::Store<slots::OptionSetBetweenStatusChecking>(
      tableD, &Implementation::OptionSetBetweenStatusChecking);
  slots::Store<slots::OptionGetBlendRadiusChangeBehaviourAutomaticRadiusRatio>(
      tableD, &Implementation::OptionGetBlendRadiusChangeBehaviourAutomaticRadiusRatio);
  slots::Store<slots::OptionSetBlendRadiusChangeBehaviourAutomaticRadiusRatio>(
      tableD, &Implementation::OptionSetBlendRadiusChangeBehaviourAutomaticRadiusRatio);
  slots::Store<slots::OptionGetBlendRadiusChangeBehaviourAutomaticType>(
      tableD, &Implementation::OptionGetBlendRadiusChangeBehaviourAutomaticType);
  slots::Store<slots::OptionSetBlendRadiusChangeBehaviourAutomaticType>(
      tableD, &Implementation::OptionSetBlendRadiusChangeBehaviourAutomaticType);
  slots::Store<slots::OptionGetConfigureSolveChecking>(
      tableD, &Implementation::OptionGetConfigureSolveChecking);
  slots::Store<slots::OptionSetConfigureSolveChecking>(
      tableD, &Implementation::OptionSetConfigureSolveChecking);
  slots::Store<slots::OptionGetCreateFoundDataOption>(
      tableD, &Implementation::OptionGetCreateFoundDataOption);
  slots::Store<slots::OptionSetCreateFoundDataOption>(
      tableD, &Implementation::OptionSetCreateFoundDataOption);
  slots::Store<slots::OptionGetDiscoveredCPFUpdateBehaviour>(
      tableD, &Implementation::OptionGetDiscoveredCPFUpdateBehaviour);
  slots::Store<slots::OptionSetDiscoveredCPFUpdateBehaviour>(
      tableD, &Implementation::OptionSetDiscoveredCPFUpdateBehaviour);
  slots::Store<slots::OptionGetExactDragging>(tableD, &Implementation::OptionGetExactDragging);
  slots::Store<slots::OptionSetExactDragging>(tableD, &Implementation::OptionSetExactDragging);
  slots::Store<slots::OptionGetFoundRelationshipCallbackData>(
      tableD, &Implementation::OptionGetFoundRelationshipCallbackData);
  slots::Store<slots::OptionSetFoundRelationshipCallbackData>(
      tableD, &Implementation::OptionSetFoundRelationshipCallbackData);
  slots::Store<slots::OptionGetGrowFaceType>(tableD, &Implementation::OptionGetGrowFaceType);
  slots::Store<slots::OptionSetGrowFaceType>(tableD, &Implementation::OptionSetGrowFaceType);
  slots::Store<slots::OptionGetIncludeMutuallyDependentBlends>(
      tableD, &Implementation::OptionGetIncludeMutuallyDependentBlends);
  slots::Store<slots::OptionSetIncludeMutuallyDependentBlends>(
      tableD, &Implementation::OptionSetIncludeMutuallyDependentBlends);
  slots::Store<slots::OptionGetMergeFaces>(tableD, &Implementation::OptionGetMergeFaces);
  slots::Store<slots::OptionSetMergeFaces>(tableD, &Implementation::OptionSetMergeFaces);
  slots::Store<slots::OptionGetModellingTolerance>(tableD,
                                                   &Implementation::OptionGetModellingTolerance);
  slots::Store<slots::OptionSetModellingTolerance>(tableD,
                                                   &Implementation::OptionSetModellingTolerance);
  slots::Store<slots::OptionGetMultibodyRPFFeaturesSupport>(
      tableD, &Implementation::OptionGetMultibodyRPFFeaturesSupport);
  slots::Store<slots::OptionSetMultibodyRPFFeaturesSupport>(
      tableD, &Implementation::OptionSetMultibodyRPFFeaturesSupport);
  slots::Store<slots::OptionGetPreviewMode>(tableD, &Implementation::OptionGetPreviewMode);
  slots::Store<slots::OptionSetPreviewMode>(tableD, &Implementation::OptionSetPreviewMode);
  slots::Store<slots::OptionGetProfileSolverType>(tableD,
                                                  &Implementation::OptionGetProfileSolverType);
  slots::Store<slots::OptionSetProfileSolverType>(tableD,
                                                  &Implementation::OptionSetProfileSolverType);
  slots::Store<slots::OptionGetRepairDistantClashMode>(
      tableD, &Implementation::OptionGetRepairDistantClashMode);
  slots::Store<slots::OptionSetRepairDistantClashMode>(
      tableD, &Implementation::OptionSetRepairDistantClashMode);
  slots::Store<slots::OptionGetSmallChangeReporting>(
      tableD, &Implementation::OptionGetSmallChangeReporting);
  slots::Store<slots::OptionSetSmallChangeReporting>(
      tableD, &Implementation::OptionSetSmallChangeReporting);
  slots::Store<slots::OptionGetSolutionDataMode>(tableD,
                                                 &Implementation::OptionGetSolutionDataMode);
  slots::Store<slots::OptionSetSolutionDataMode>(tableD,
                                                 &Implementation::OptionSetSolutionDataMode);
  slots::Store<slots::OptionGetStepFaceType>(tableD, &Implementation::OptionGetStepFaceType);
  slots::Store<slots::OptionSetStepFaceType>(tableD, &Implementation::OptionSetStepFaceType);
  slots::Store<slots::OptionGetStepFaceTypeDragging>(
      tableD, &Implementation::OptionGetStepFaceTypeDragging);
  slots::Store<slots::OptionSetStepFaceTypeDragging>(
      tableD, &Implementation::OptionSetStepFaceTypeDragging);
  slots::Store<slots::OptionGetTrackChanges>(tableD, &Implementation::OptionGetTrackChanges);
  slots::Store<slots::OptionSetTrackChanges>(tableD, &Implementation::OptionSetTrackChanges);
  slots::Store<slots::OptionGetTrackMergeCallbackData>(
      tableD, &Implementation::OptionGetTrackMergeCallbackData);
  slots::Store<slots::OptionSetTrackMergeCallbackData>(
      tableD, &Implementation::OptionSetTrackMergeCallbackData);
  slots::Store<slots::OptionGetTrackReportUpdateData>(
      tableD, &Implementation::OptionGetTrackReportUpdateData);
  slots::Store<slots::OptionSetTrackReportUpdateData>(
      tableD, &Implementation::OptionSetTrackReportUpdateData);
  slots::Store<slots::OptionGetUpdateMethod>(tableD, &Implementation::OptionGetUpdateMethod);
  slots::Store<slots::OptionSetUpdateMethod>(tableD, &Implementation::OptionSetUpdateMethod);
  slots::Store<slots::OptionGetUpdateSteppingMode>(tableD,
                                                   &Implementation::OptionGetUpdateSteppingMode);
  slots::Store<slots::OptionSetUpdateSteppingMode>(tableD,
                                                   &Implementation::OptionSetUpdateSteppingMode);
  slots::Store<slots::OptionGetUseBlendRadiusChangeBehaviourControl>(
      tableD, &Implementation::OptionGetUseBlendRadiusChangeBehaviourControl);
  slots::Store<slots::OptionSetUseBlendRadiusChangeBehaviourControl>(
      tableD, &Implementation::OptionSetUseBlendRadiusChangeBehaviourControl);
  slots::Store<slots::OptionGetUsePositionContourFlangeBends>(
      tableD, &Implementation::OptionGetUsePositionContourFlangeBends);
  slots::Store<slots::OptionSetUsePositionContourFlangeBends>(
      tableD, &Implementation::OptionSetUsePositionContourFlangeBends);
  slots::Store<slots::OptionGetConfigureFindGeometricChamfers>(
      tableD, &Implementation::OptionGetConfigureFindGeometricChamfers);
  slots::Store<slots::OptionSetConfigureFindGeometricChamfers>(
      tableD, &Implementation::OptionSetConfigureFindGeometricChamfers);
  slots::Store<slots::OptionGetConfigureFindGeometricChamfersMinUnderRatio>(
      tableD, &Implementation::OptionGetConfigureFindGeometricChamfersMinUnderRatio);
  slots::Store<slots::OptionSetConfigureFindGeometricChamfersMinUnderRatio>(
      tableD, &Implementation::OptionSetConfigureFindGeometricChamfersMinUnderRatio);
  slots::Store<slots::OptionGetConfigureFindGeometricMirrorsMode>(
      tableD, &Implementation::OptionGetConfigureFindGeometricMirrorsMode);
  slots::Store<slots::OptionSetConfigureFindGeometricMirrorsMode>(
      tableD, &Implementation::OptionSetConfigureFindGeometricMirrorsMode);
  slots::Store<slots::OptionGetConfigureFindGeometricSlotdogsMode>(
      tableD, &Implementation::OptionGetConfigureFindGeometricSlotdogsMode);
  slots::Store<slots::OptionSetConfigureFindGeometricSlotdogsMode>(
      tableD, &Implementation::OptionSetConfigureFindGeometricSlotdogsMode);
  slots::Store<slots::OptionGetFindAcceptRelationCallback>(
      tableD, &Implementation::OptionGetFindAcceptRelationCallback);
  slots::Store<slots::OptionSetFindAcceptRelationCallback>(
      tableD, &Implementation::OptionSetFindAcceptRelationCallback);
  slots::Store<slots::OptionGetFindCoplaxisSearchConnected>(
      tableD, &Implementation::OptionGetFindCoplaxisSearchConnected);
  slots::Store<slots::OptionSetFindCoplaxisSearchConnected>(
      tableD, &Implementation::OptionSetFindCoplaxisSearchConnected);
  slots::Store<slots::OptionGetFindCreateRelations>(tableD,
                                                    &Implementation::OptionGetFindCreateRelations);
  slots::Store<slots::OptionSetFindCreateRelations>(tableD,
                                                    &Implementation::OptionSetFindCreateRelations);
  slots::Store<slots::OptionGetFindMinimumOffsetSizeRatio>(
      tableD, &Implementation::OptionGetFindMinimumOffsetSizeRatio);
  slots::Store<slots::OptionSetFindMinimumOffsetSizeRatio>(
      tableD, &Implementation::OptionSetFindMinimumOffsetSizeRatio);
  slots::Store<slots::OptionGetFindPreferSymmetry>(tableD,
                                                   &Implementation::OptionGetFindPreferSymmetry);
  slots::Store<slots::OptionSetFindPreferSymmetry>(tableD,
                                                   &Implementation::OptionSetFindPreferSymmetry);
  slots::Store<slots::OptionGetFindRPFTopols>(tableD, &Implementation::OptionGetFindRPFTopols);
  slots::Store<slots::OptionSetFindRPFTopols>(tableD, &Implementation::OptionSetFindRPFTopols);
  slots::Store<slots::OptionGetFindRectangularPatternOccurrencesType>(
      tableD, &Implementation::OptionGetFindRectangularPatternOccurrencesType);
  slots::Store<slots::OptionSetFindRectangularPatternOccurrencesType>(
      tableD, &Implementation::OptionSetFindRectangularPatternOccurrencesType);
  slots::Store<slots::OptionGetFindSelfSymmetricBehaviour>(
      tableD, &Implementation::OptionGetFindSelfSymmetricBehaviour);
  slots::Store<slots::OptionSetFindSelfSymmetricBehaviour>(
      tableD, &Implementation::OptionSetFindSelfSymmetricBehaviour);
  slots::Store<slots::OptionGetFindShellLikeMode>(tableD,
                                                  &Implementation::OptionGetFindShellLikeMode);
  slots::Store<slots::OptionSetFindShellLikeMode>(tableD,
                                                  &Implementation::OptionSetFindShellLikeMode);
  slots::Store<slots::OptionGetFindSimilarMatchAxes>(
      tableD, &Implementation::OptionGetFindSimilarMatchAxes);
  slots::Store<slots::OptionSetFindSimilarMatchAxes>(
      tableD, &Implementation::OptionSetFindSimilarMatchAxes);
  slots::Store<slots::OptionGetFindSymmetryMatchExact>(
      tableD, &Implementation::OptionGetFindSymmetryMatchExact);
  slots::Store<slots::OptionSetFindSymmetryMatchExact>(
      tableD, &Implementation::OptionSetFindSymmetryMatchExact);
  slots::Store<slots::OptionGetFoundRelationshipCallback>(
      tableD, &Implementation::OptionGetFoundRelationshipCallback);
  slots::Store<slots::OptionSetFoundRelationshipCallback>(
      tableD, &Implementation::OptionSetFoundRelationshipCallback);
  slots::Store<slots::OptionGetConfigureAlgorithm>(tableD,
                                                   &Implementation::OptionGetConfigureAlgorithm);
  slots::Store<slots::OptionSetConfigureAlgorithm>(tableD,
                                                   &Implementation::OptionSetConfigureAlgorithm);
  slots::Store<slots::OptionGetConfigureAutoIgnoreSelectedBoundaryBlendsType>(
      tableD, &Implementation::OptionGetConfigureAutoIgnoreSelectedBoundaryBlendsType);
  slots::Store<slots::OptionSetConfigureAutoIgnoreSelectedBoundaryBlendsType>(
      tableD, &Implementation::OptionSetConfigureAutoIgnoreSelectedBoundaryBlendsType);
  slots::Store<slots::OptionGetConfigureAxisLockingMode>(
      tableD, &Implementation::OptionGetConfigureAxisLockingMode);
  slots::Store<slots::OptionSetConfigureAxisLockingMode>(
      tableD, &Implementation::OptionSetConfigureAxisLockingMode);
  slots::Store<slots::OptionGetConfigureBlendTippingPositionType>(
      tableD, &Implementation::OptionGetConfigureBlendTippingPositionType);
  slots::Store<slots::OptionSetConfigureBlendTippingPositionType>(
      tableD, &Implementation::OptionSetConfigureBlendTippingPositionType);
  slots::Store<slots::OptionGetConfigureIdentifyLabelledChamfers>(
      tableD, &Implementation::OptionGetConfigureIdentifyLabelledChamfers);
  slots::Store<slots::OptionSetConfigureIdentifyLabelledChamfers>(
      tableD, &Implementation::OptionSetConfigureIdentifyLabelledChamfers);
  slots::Store<slots::OptionGetConfigureLockCircleRadius>(
      tableD, &Implementation::OptionGetConfigureLockCircleRadius);
  slots::Store<slots::OptionSetConfigureLockCircleRadius>(
      tableD, &Implementation::OptionSetConfigureLockCircleRadius);
  slots::Store<slots::OptionGetConfigureLockConeHalfAngle>(
      tableD, &Implementation::OptionGetConfigureLockConeHalfAngle);
  slots::Store<slots::OptionSetConfigureLockConeHalfAngle>(
      tableD, &Implementation::OptionSetConfigureLockConeHalfAngle);
  slots::Store<slots::OptionGetConfigureLockCylinderRadius>(
      tableD, &Implementation::OptionGetConfigureLockCylinderRadius);
  slots::Store<slots::OptionSetConfigureLockCylinderRadius>(
      tableD, &Implementation::OptionSetConfigureLockCylinderRadius);
  slots::Store<slots::OptionGetConfigureLockEllipseMajorRadius>(
      tableD, &Implementation::OptionGetConfigureLockEllipseMajorRadius);
  slots::Store<slots::OptionSetConfigureLockEllipseMajorRadius>(
      tableD, &Implementation::OptionSetConfigureLockEllipseMajorRadius);
  slots::Store<slots::OptionGetConfigureLockEllipseMinorRadius>(
      tableD, &Implementation::OptionGetConfigureLockEllipseMinorRadius);
  slots::Store<slots::OptionSetConfigureLockEllipseMinorRadius>(
      tableD, &Implementation::OptionSetConfigureLockEllipseMinorRadius);
  slots::Store<slots::OptionGetConfigureLockSphereRadius>(
      tableD, &Implementation::OptionGetConfigureLockSphereRadius);
  slots::Store<slots::OptionSetConfigureLockSphereRadius>(
      tableD, &Implementation::OptionSetConfigureLockSphereRadius);
  slots::Store<slots::OptionGetConfigureLockTorusMinorRadius>(
      tableD, &Implementation::OptionGetConfigureLockTorusMinorRadius);
  slots::Store<slots::OptionSetConfigureLockTorusMinorRadius>(
      tableD, &Implementation::OptionSetConfigureLockTorusMinorRadius);
  slots::Store<slots::OptionGetConfigureLockTorusRadius>(
      tableD, &Implementation::OptionGetConfigureLockTorusRadius);
  slots::Store<slots::OptionSetConfigureLockTorusRadius>(
      tableD, &Implementation::OptionSetConfigureLockTorusRadius);
  slots::Store<slots::OptionGetConfigureUnsupportedGeometryChecking>(
      tableD, &Implementation::OptionGetConfigureUnsupportedGeometryChecking);
  slots::Store<slots::OptionSetConfigureUnsupportedGeometryChecking>(
      tableD, &Implementation::OptionSetConfigureUnsupportedGeometryChecking);
  slots::Store<slots::OptionGetFindOrthoLockingMode>(
      tableD, &Implementation::OptionGetFindOrthoLockingMode);
  slots::Store<slots::OptionSetFindOrthoLockingMode>(
      tableD, &Implementation::OptionSetFindOrthoLockingMode);
  slots::Store<slots::OptionGetPatternBehaviourType>(
      tableD, &Implementation::OptionGetPatternBehaviourType);
  slots::Store<slots::OptionSetPatternBehaviourType>(
      tableD, &Implementation::OptionSetPatternBehaviourType);
  slots::Store<slots::CreateBodyExpandConstructionBodiesOptions>(
      tableD, &Implementation::CreateBodyExpandConstructionBodiesOptions);
  slots::Store<slots::CreateBodyIsPasteToolOptions>(tableD,
                                                    &Implementation::CreateBodyIsPasteToolOptions);
  slots::Store<slots::CreateConnectorOptions>(tableD, &Implementation::CreateConnectorOptions);
  slots::Store<slots::CreateCopyOptions>(tableD, &Implementation::CreateCopyOptions);
  slots::Store<slots::CreateCreateOffsetOptions>(tableD,
                                                 &Implementation::CreateCreateOffsetOptions);
  slots::Store<slots::CreateCutOptions>(tableD, &Implementation::CreateCutOptions);
  slots::Store<slots::CreateDeleteFacesOptions>(tableD, &Implementation::CreateDeleteFacesOptions);
  slots::Store<slots::CreateDeleteProfileEdgesOptions>(
      tableD, &Implementation::CreateDeleteProfileEdgesOptions);
  slots::Store<slots::CreateEditChamfersOptions>(tableD,
                                                 &Implementation::CreateEditChamfersOptions);
  slots::Store<slots::CreateExtractBodyPersistentDataOptions>(
      tableD, &Implementation::CreateExtractBodyPersistentDataOptions);
  slots::Store<slots::CreateFeatureRemoveTopolsOptions>(
      tableD, &Implementation::CreateFeatureRemoveTopolsOptions);
  slots::Store<slots::CreateFeatureRestoreTopolsOptions>(
      tableD, &Implementation::CreateFeatureRestoreTopolsOptions);
  slots::Store<slots::CreateFeatureSetUndersOptions>(
      tableD, &Implementation::CreateFeatureSetUndersOptions);
  slots::Store<slots::CreateFindGeometricChamfersOptions>(
      tableD, &Implementation::CreateFindGeometricChamfersOptions);
  slots::Store<slots::CreateFindGeometricCloneFeaturesOptions>(
      tableD, &Implementation::CreateFindGeometricCloneFeaturesOptions);
  slots::Store<slots::CreateFindGeometricFeaturePatternsOptions>(
      tableD, &Implementation::CreateFindGeometricFeaturePatternsOptions);
  slots::Store<slots::CreateFindGeometricHoleFeaturesOptions>(
      tableD, &Implementation::CreateFindGeometricHoleFeaturesOptions);
  slots::Store<slots::CreateIdentifyBlendsOptions>(tableD,
                                                   &Implementation::CreateIdentifyBlendsOptions);
  slots::Store<slots::CreateIdentifyChamfersOptions>(
      tableD, &Implementation::CreateIdentifyChamfersOptions);
  slots::Store<slots::CreateMakeFeatureOptions>(tableD, &Implementation::CreateMakeFeatureOptions);
  slots::Store<slots::CreateMakeOffsetOptions>(tableD, &Implementation::CreateMakeOffsetOptions);
  slots::Store<slots::CreateOffsetFacesOptions>(tableD, &Implementation::CreateOffsetFacesOptions);
  slots::Store<slots::CreateOperationGetMissedRelationshipsOptions>(
      tableD, &Implementation::CreateOperationGetMissedRelationshipsOptions);
  slots::Store<slots::CreatePasteOptions>(tableD, &Implementation::CreatePasteOptions);
  slots::Store<slots::CreatePlateOptions>(tableD, &Implementation::CreatePlateOptions);
  slots::Store<slots::CreateRemoveFaceShellPersistentDataOptions>(
      tableD, &Implementation::CreateRemoveFaceShellPersistentDataOptions);
  slots::Store<slots::CreateReorderBlendsOptions>(tableD,
                                                  &Implementation::CreateReorderBlendsOptions);
  slots::Store<slots::CreateReplaceFacesWithSheetOptions>(
      tableD, &Implementation::CreateReplaceFacesWithSheetOptions);
  slots::Store<slots::CreateReplaceOptions>(tableD, &Implementation::CreateReplaceOptions);
  slots::Store<slots::CreateRestoreBodyPersistentDataOptions>(
      tableD, &Implementation::CreateRestoreBodyPersistentDataOptions);
  slots::Store<slots::CreateSectionAddGeometryOptions>(
      tableD, &Implementation::CreateSectionAddGeometryOptions);
  slots::Store<slots::CreateSectionGenerateGeometryOptions>(
      tableD, &Implementation::CreateSectionGenerateGeometryOptions);
  slots::Store<slots::CreateShellOptions>(tableD, &Implementation::CreateShellOptions);
  slots::Store<slots::CreateTaperOptions>(tableD, &Implementation::CreateTaperOptions);
}
