#include "session/RegisterImplementation.h"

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
  slots::Store<slots::GetSnapshotRepresentation>(tableD, &Implementation::GetSnapshotRepresentation);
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
  slots::Store<slots::FoundRelationshipGetType>(
      tableD, &Implementation::FoundRelationshipGetType);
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
}
