/*
 * Fills a caller's table with the addresses of the engine's entry points, one Store call for each
 * slot, and then hands the same table to RegisterTableAChecks. Control runs straight down without
 * a branch or a test, so tableD must already point at a table with room for the slots. Each call
 * names its row, so the order of the lines matters only if a slot were stored twice, when the
 * later store would win. Most slots take the function of their own name; a few take the function
 * of another slot, and those lines deserve care when either name changes.
 */
#include "api/RegisterImplementation.h"

#include <zem/Slots.h>

#include "api/Implementation.h"

// Every row of the shared slot list whose entry point exists is stored here; Store refuses to
// compile an entry point whose type differs from its row. Nothing else happens: no allocation,
// no session, no kernel call.
extern "C" void RegisterImplementation(void** tableD) {
  using ZEMUNIT015::Implementation;
  namespace slots = ZEM::slots;
  // The row is a template argument and the function an ordinary one, so a misspelt name on either
  // side stops the build. What the build cannot notice is a correctly spelt function in the wrong
  // row when both rows have the same type; comparing the two names on a line is the check for
  // that.
  slots::Store<slots::CreateInteraction>(tableD, &Implementation::CreateInteraction);
  slots::Store<slots::DestroyInteraction>(tableD, &Implementation::DestroyInteraction);
  // ClearInteractions and ClearInteraction differ by one letter and are two rows with two
  // functions. Keep the plural with the plural when editing either line.
  slots::Store<slots::ClearInteractions>(tableD, &Implementation::ClearInteractions);
  // The Debug rows in this function stand under no preprocessor condition, so a debug build and a
  // release build fill the same slots.
  slots::Store<slots::DebugGeneralInformation>(tableD, &Implementation::DebugGeneralInformation);
  slots::Store<slots::ClearInteraction>(tableD, &Implementation::ClearInteraction);
  slots::Store<slots::InteractionUpdateReferenceAttributes>(
      tableD, &Implementation::InteractionUpdateReferenceAttributes);
  // The singular loader; the plural one has the next row. Both sides of a line have to agree on
  // the number, as the rest of the two names is the same.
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
  // Session queries, relations and rules and their checks, solution change, objects,
  // identification and found data.
  slots::Store<slots::GenerateVirtualVertexPosition>(
      tableD, &Implementation::GenerateVirtualVertexPosition);
  slots::Store<slots::GeometryTransferToBody>(tableD, &Implementation::GeometryTransferToBody);
  slots::Store<slots::GetAllTaggedEntities>(tableD, &Implementation::GetAllTaggedEntities);
  slots::Store<slots::GetBodyOfEntity>(tableD, &Implementation::GetBodyOfEntity);
  // Several queries come as two rows, one for the item and one with Count at its end: circular,
  // rectangular and user-defined patterns, equivalence classes, instances, marks, relations,
  // sections and selected references. A new query of this kind needs both lines.
  slots::Store<slots::GetCircularPattern>(tableD, &Implementation::GetCircularPattern);
  slots::Store<slots::GetCircularPatternCount>(tableD, &Implementation::GetCircularPatternCount);
  // The callback getters stand here, their setters in a later block, and the names do not mirror
  // each other in each case. The complex-feature setter is SetComplexProceduralFeatureCallbacks,
  // and the rigid-feature one is SetRigidProceduralFeatureRemoveRecreateCallbacks, so a search for
  // the getter's name with Set in front finds neither.
  slots::Store<slots::GetClashCallback>(tableD, &Implementation::GetClashCallback);
  slots::Store<slots::GetComplexFeatureCallbacks>(tableD,
                                                  &Implementation::GetComplexFeatureCallbacks);
  // One of three rows with nearly the same name. ConnectorOptionsGetAxisType and
  // ConnectorGetAxisType are stored further down with functions of their own, and only the order
  // of the words tells them apart.
  slots::Store<slots::GetConnectorAxisType>(tableD, &Implementation::GetConnectorAxisType);
  slots::Store<slots::GetCurrentMark>(tableD, &Implementation::GetCurrentMark);
  slots::Store<slots::GetEquivalenceClass>(tableD, &Implementation::GetEquivalenceClass);
  slots::Store<slots::GetEquivalenceClassCount>(tableD, &Implementation::GetEquivalenceClassCount);
  slots::Store<slots::GetFeaturePostApplyCallback>(tableD,
                                                   &Implementation::GetFeaturePostApplyCallback);
  slots::Store<slots::GetFeatureProcedureCallback>(tableD,
                                                   &Implementation::GetFeatureProcedureCallback);
  slots::Store<slots::GetFeatureTransformCallback>(tableD,
                                                   &Implementation::GetFeatureTransformCallback);
  slots::Store<slots::GetInstance>(tableD, &Implementation::GetInstance);
  slots::Store<slots::GetInstanceCount>(tableD, &Implementation::GetInstanceCount);
  slots::Store<slots::GetKernelPartitions>(tableD, &Implementation::GetKernelPartitions);
  // The rows for marks are spread over the function: these queries, then CreateMark and RollToMark
  // after the callback setters, and DeleteMark among the deletions. A change to how marks are
  // addressed has to visit all of these places.
  slots::Store<slots::GetMark>(tableD, &Implementation::GetMark);
  slots::Store<slots::GetMarkCount>(tableD, &Implementation::GetMarkCount);
  slots::Store<slots::GetNextEntityId>(tableD, &Implementation::GetNextEntityId);
  slots::Store<slots::GetObjectType>(tableD, &Implementation::GetObjectType);
  slots::Store<slots::GetObjectsOfType>(tableD, &Implementation::GetObjectsOfType);
  slots::Store<slots::GetRectangularPattern>(tableD, &Implementation::GetRectangularPattern);
  slots::Store<slots::GetRectangularPatternCount>(tableD,
                                                  &Implementation::GetRectangularPatternCount);
  // GetReference and GetReferences are separate rows, and both are distinct from the
  // RelationGetReference and RuleGetReference rows below, whose prefix names the object they are
  // asked of.
  slots::Store<slots::GetReference>(tableD, &Implementation::GetReference);
  slots::Store<slots::GetReferences>(tableD, &Implementation::GetReferences);
  slots::Store<slots::GetRelation>(tableD, &Implementation::GetRelation);
  slots::Store<slots::GetRelationCount>(tableD, &Implementation::GetRelationCount);
  slots::Store<slots::GetReplaceToolBodyCallback>(tableD,
                                                  &Implementation::GetReplaceToolBodyCallback);
  slots::Store<slots::GetRigidFeatureProcedureCallbacks>(
      tableD, &Implementation::GetRigidFeatureProcedureCallbacks);
  slots::Store<slots::GetSection>(tableD, &Implementation::GetSection);
  slots::Store<slots::GetSectionCount>(tableD, &Implementation::GetSectionCount);
  slots::Store<slots::GetSelectedReference>(tableD, &Implementation::GetSelectedReference);
  slots::Store<slots::GetSelectedReferenceCount>(tableD,
                                                 &Implementation::GetSelectedReferenceCount);
  slots::Store<slots::GetSurfaceExtensionCallback>(tableD,
                                                   &Implementation::GetSurfaceExtensionCallback);
  slots::Store<slots::GetTaggedEntityFromId>(tableD, &Implementation::GetTaggedEntityFromId);
  slots::Store<slots::GetUserDefinedPattern>(tableD, &Implementation::GetUserDefinedPattern);
  slots::Store<slots::GetUserDefinedPatternCount>(tableD,
                                                  &Implementation::GetUserDefinedPatternCount);
  slots::Store<slots::GetZEMPartition>(tableD, &Implementation::GetZEMPartition);
  // The relation rows run from here to RelationSetValue, with one exception: RelationGetValue is
  // stored much further down, close to the connector options, because its function also fills a
  // slot there.
  slots::Store<slots::CreateRelation>(tableD, &Implementation::CreateRelation);
  slots::Store<slots::RelationGetAlignment>(tableD, &Implementation::RelationGetAlignment);
  slots::Store<slots::RelationGetDefunctProperty>(tableD,
                                                  &Implementation::RelationGetDefunctProperty);
  slots::Store<slots::RelationGetEndData>(tableD, &Implementation::RelationGetEndData);
  slots::Store<slots::RelationGetLiesOnEdgePairs>(tableD,
                                                  &Implementation::RelationGetLiesOnEdgePairs);
  slots::Store<slots::RelationGetOffsetPairs>(tableD, &Implementation::RelationGetOffsetPairs);
  slots::Store<slots::RelationGetReference>(tableD, &Implementation::RelationGetReference);
  slots::Store<slots::RelationGetReferenceCount>(tableD,
                                                 &Implementation::RelationGetReferenceCount);
  slots::Store<slots::RelationGetReferenceHelpData>(tableD,
                                                    &Implementation::RelationGetReferenceHelpData);
  slots::Store<slots::RelationGetReferenceSense>(tableD,
                                                 &Implementation::RelationGetReferenceSense);
  // Subtype and type are two rows. RelationGetRelationSubtype repeats the word Relation because
  // the prefix names the object and the rest the property, the same scheme as in
  // CoordinateSystemGetCoordinateSystemEntity.
  slots::Store<slots::RelationGetRelationSubtype>(tableD,
                                                  &Implementation::RelationGetRelationSubtype);
  slots::Store<slots::RelationGetSymmetricPairs>(tableD,
                                                 &Implementation::RelationGetSymmetricPairs);
  slots::Store<slots::RelationGetTangentPairs>(tableD, &Implementation::RelationGetTangentPairs);
  slots::Store<slots::RelationGetType>(tableD, &Implementation::RelationGetType);
  slots::Store<slots::RelationSetAlignment>(tableD, &Implementation::RelationSetAlignment);
  slots::Store<slots::RelationSetDefunctProperty>(tableD,
                                                  &Implementation::RelationSetDefunctProperty);
  slots::Store<slots::RelationSetEndData>(tableD, &Implementation::RelationSetEndData);
  slots::Store<slots::RelationSetReferenceHelpData>(tableD,
                                                    &Implementation::RelationSetReferenceHelpData);
  slots::Store<slots::RelationSetReferenceSense>(tableD,
                                                 &Implementation::RelationSetReferenceSense);
  slots::Store<slots::RelationSetRelationSubtype>(tableD,
                                                  &Implementation::RelationSetRelationSubtype);
  slots::Store<slots::RelationSetValue>(tableD, &Implementation::RelationSetValue);
  // The rule rows follow, apart from RuleGetType. That slot is filled in the found-data run below,
  // next to the function it shares.
  slots::Store<slots::RuleGetReference>(tableD, &Implementation::RuleGetReference);
  slots::Store<slots::RuleGetReferenceSubtype>(tableD, &Implementation::RuleGetReferenceSubtype);
  slots::Store<slots::RuleGetReferences>(tableD, &Implementation::RuleGetReferences);
  slots::Store<slots::RuleGetState>(tableD, &Implementation::RuleGetState);
  slots::Store<slots::RuleGetVector>(tableD, &Implementation::RuleGetVector);
  slots::Store<slots::RuleGetWasApplied>(tableD, &Implementation::RuleGetWasApplied);
  slots::Store<slots::RuleGetWasFound>(tableD, &Implementation::RuleGetWasFound);
  slots::Store<slots::RuleSetReferenceSubtype>(tableD, &Implementation::RuleSetReferenceSubtype);
  // These checks are stored directly, while others may come from the call at the end of this
  // function. As that call runs last, it would have the final word on any slot that both of them
  // wrote.
  slots::Store<slots::ValidateEqualOffsetRelations>(tableD,
                                                    &Implementation::ValidateEqualOffsetRelations);
  // Four equivalence-class checks with close names follow: HasMember, MemberAdd, Members and
  // Merge. MemberAdd and Members begin alike, so read each name to its end.
  slots::Store<slots::ValidateEquivalenceClassHasMember>(
      tableD, &Implementation::ValidateEquivalenceClassHasMember);
  slots::Store<slots::ValidateEquivalenceClassMemberAdd>(
      tableD, &Implementation::ValidateEquivalenceClassMemberAdd);
  slots::Store<slots::ValidateEquivalenceClassMembers>(
      tableD, &Implementation::ValidateEquivalenceClassMembers);
  slots::Store<slots::ValidateEquivalenceClassMerge>(
      tableD, &Implementation::ValidateEquivalenceClassMerge);
  // FoundData and FoundRelationship are two families with a shared first word. The checks of both
  // stand side by side here, and their accessors are in two separate runs further down.
  slots::Store<slots::ValidateFoundDataClassType>(tableD,
                                                  &Implementation::ValidateFoundDataClassType);
  slots::Store<slots::ValidateFoundDataMemberState>(tableD,
                                                    &Implementation::ValidateFoundDataMemberState);
  slots::Store<slots::ValidateFoundRelationshipIndex>(
      tableD, &Implementation::ValidateFoundRelationshipIndex);
  slots::Store<slots::ValidateFoundRelationshipMembers>(
      tableD, &Implementation::ValidateFoundRelationshipMembers);
  slots::Store<slots::ValidateGeometricFindData>(tableD,
                                                 &Implementation::ValidateGeometricFindData);
  slots::Store<slots::ValidateGroupObject>(tableD, &Implementation::ValidateGroupObject);
  slots::Store<slots::ValidateOtherFoundData>(tableD, &Implementation::ValidateOtherFoundData);
  slots::Store<slots::ValidateSketchReferenceHelp>(tableD,
                                                   &Implementation::ValidateSketchReferenceHelp);
  slots::Store<slots::ValidateSlotRuleReference>(tableD,
                                                 &Implementation::ValidateSlotRuleReference);
  slots::Store<slots::ValidateSmoothRelationChange>(tableD,
                                                    &Implementation::ValidateSmoothRelationChange);
  slots::Store<slots::ValidateSourceRelationReference>(
      tableD, &Implementation::ValidateSourceRelationReference);
  slots::Store<slots::ValidateStructureProfileRelations>(
      tableD, &Implementation::ValidateStructureProfileRelations);
  slots::Store<slots::ValidateStructureRigidRelation>(
      tableD, &Implementation::ValidateStructureRigidRelation);
  slots::Store<slots::DebugAreRelationsSatisfied>(tableD,
                                                  &Implementation::DebugAreRelationsSatisfied);
  slots::Store<slots::DebugCheckBodyOffsetFaces>(tableD,
                                                 &Implementation::DebugCheckBodyOffsetFaces);
  slots::Store<slots::DebugCheckFaceOffsetFaces>(tableD,
                                                 &Implementation::DebugCheckFaceOffsetFaces);
  slots::Store<slots::DebugCheckForInvalidities>(tableD,
                                                 &Implementation::DebugCheckForInvalidities);
  slots::Store<slots::DebugCompareInteractions>(tableD, &Implementation::DebugCompareInteractions);
  // The comparison with a tolerance needs its own row: a function reached through a table of
  // pointers carries no default arguments, so an optional parameter cannot be expressed by leaving
  // it out.
  slots::Store<slots::DebugCompareInteractionsWithTolerance>(
      tableD, &Implementation::DebugCompareInteractionsWithTolerance);
  slots::Store<slots::DebugEntityIsHalfAngleChanged>(
      tableD, &Implementation::DebugEntityIsHalfAngleChanged);
  slots::Store<slots::DebugEntityIsRadiusChanged>(tableD,
                                                  &Implementation::DebugEntityIsRadiusChanged);
  slots::Store<slots::DebugEntityIsReblended>(tableD, &Implementation::DebugEntityIsReblended);
  slots::Store<slots::DebugEntityIsTransformed>(tableD, &Implementation::DebugEntityIsTransformed);
  slots::Store<slots::DebugGetChangedEntities>(tableD, &Implementation::DebugGetChangedEntities);
  slots::Store<slots::DebugGetReferencesForSharedCPFCheck>(
      tableD, &Implementation::DebugGetReferencesForSharedCPFCheck);
  slots::Store<slots::DebugIsSatisfied>(tableD, &Implementation::DebugIsSatisfied);
  // FromLastSolve and FromSolver are two different sources of the same kind of report, each with
  // its own function. The AutoRelax pair after them shares the long prefix but reads and sets a
  // switch.
  slots::Store<slots::DebugOverdefinedRegionsFromLastSolve>(
      tableD, &Implementation::DebugOverdefinedRegionsFromLastSolve);
  slots::Store<slots::DebugOverdefinedRegionsFromSolver>(
      tableD, &Implementation::DebugOverdefinedRegionsFromSolver);
  slots::Store<slots::DebugOverdefinedRegionsGetAutoRelax>(
      tableD, &Implementation::DebugOverdefinedRegionsGetAutoRelax);
  slots::Store<slots::DebugOverdefinedRegionsSetAutoRelax>(
      tableD, &Implementation::DebugOverdefinedRegionsSetAutoRelax);
  // Only some of the deletions stand here. The rows for faces, profile edges, laminar edge
  // controls, marks and entity handles are in the block of one-shot edits.
  slots::Store<slots::DeleteBlendData>(tableD, &Implementation::DeleteBlendData);
  slots::Store<slots::DeleteBody>(tableD, &Implementation::DeleteBody);
  slots::Store<slots::DeleteChamferData>(tableD, &Implementation::DeleteChamferData);
  slots::Store<slots::DeleteCoiRelations>(tableD, &Implementation::DeleteCoiRelations);
  slots::Store<slots::MappingDataAddEntry>(tableD, &Implementation::MappingDataAddEntry);
  slots::Store<slots::MappingDataGetEntry>(tableD, &Implementation::MappingDataGetEntry);
  slots::Store<slots::MappingDataGetEntryCount>(tableD, &Implementation::MappingDataGetEntryCount);
  slots::Store<slots::MappingDataRemoveEntry>(tableD, &Implementation::MappingDataRemoveEntry);
  slots::Store<slots::MirrorGetData>(tableD, &Implementation::MirrorGetData);
  slots::Store<slots::ObjectFindFromId>(tableD, &Implementation::ObjectFindFromId);
  // Application data and application string are two properties, each with a getter and a setter. A
  // copied line must change the word on both sides, or one slot is written twice and the other
  // stays unfilled.
  slots::Store<slots::ObjectGetApplicationData>(tableD, &Implementation::ObjectGetApplicationData);
  slots::Store<slots::ObjectGetApplicationString>(tableD,
                                                  &Implementation::ObjectGetApplicationString);
  slots::Store<slots::ObjectGetFoundData>(tableD, &Implementation::ObjectGetFoundData);
  slots::Store<slots::ObjectGetId>(tableD, &Implementation::ObjectGetId);
  slots::Store<slots::ObjectGetStructureObjects>(tableD,
                                                 &Implementation::ObjectGetStructureObjects);
  // The plain row and the OfStructure row have separate functions. They cannot be served by one
  // function with a default argument, since a pointer in the table does not carry defaults.
  slots::Store<slots::ObjectGetTopLevelParents>(tableD, &Implementation::ObjectGetTopLevelParents);
  slots::Store<slots::ObjectGetTopLevelParentsOfStructure>(
      tableD, &Implementation::ObjectGetTopLevelParentsOfStructure);
  slots::Store<slots::ObjectGetUsingObjects>(tableD, &Implementation::ObjectGetUsingObjects);
  slots::Store<slots::ObjectIsSatisfied>(tableD, &Implementation::ObjectIsSatisfied);
  slots::Store<slots::ObjectSetApplicationData>(tableD, &Implementation::ObjectSetApplicationData);
  slots::Store<slots::ObjectSetApplicationString>(tableD,
                                                  &Implementation::ObjectSetApplicationString);
  // The action comes first, then the accessors of its options: five properties, each with a getter
  // and a setter. The row that creates the options object, CreateIdentifyBlendsOptions, is stored
  // with the other creators further down.
  slots::Store<slots::IdentifyBlends>(tableD, &Implementation::IdentifyBlends);
  slots::Store<slots::IdentifyBlendsOptionsGetBlendRecognitionMethod>(
      tableD, &Implementation::IdentifyBlendsOptionsGetBlendRecognitionMethod);
  slots::Store<slots::IdentifyBlendsOptionsGetIdentifyLabelledBlends>(
      tableD, &Implementation::IdentifyBlendsOptionsGetIdentifyLabelledBlends);
  // UnLabelled has a capital L in the blend rows, while the chamfer rows below spell it
  // Unlabelled. C++ names are case-sensitive, so a line copied from one family to the other does
  // not build until that letter is changed.
  slots::Store<slots::IdentifyBlendsOptionsGetIdentifyUnLabelledBlends>(
      tableD, &Implementation::IdentifyBlendsOptionsGetIdentifyUnLabelledBlends);
  slots::Store<slots::IdentifyBlendsOptionsGetOptimiseChainType>(
      tableD, &Implementation::IdentifyBlendsOptionsGetOptimiseChainType);
  slots::Store<slots::IdentifyBlendsOptionsGetUseRadiusRatioForMutualDependency>(
      tableD, &Implementation::IdentifyBlendsOptionsGetUseRadiusRatioForMutualDependency);
  slots::Store<slots::IdentifyBlendsOptionsSetBlendRecognitionMethod>(
      tableD, &Implementation::IdentifyBlendsOptionsSetBlendRecognitionMethod);
  slots::Store<slots::IdentifyBlendsOptionsSetIdentifyLabelledBlends>(
      tableD, &Implementation::IdentifyBlendsOptionsSetIdentifyLabelledBlends);
  slots::Store<slots::IdentifyBlendsOptionsSetIdentifyUnLabelledBlends>(
      tableD, &Implementation::IdentifyBlendsOptionsSetIdentifyUnLabelledBlends);
  slots::Store<slots::IdentifyBlendsOptionsSetOptimiseChainType>(
      tableD, &Implementation::IdentifyBlendsOptionsSetOptimiseChainType);
  slots::Store<slots::IdentifyBlendsOptionsSetUseRadiusRatioForMutualDependency>(
      tableD, &Implementation::IdentifyBlendsOptionsSetUseRadiusRatioForMutualDependency);
  slots::Store<slots::IdentifyChamfers>(tableD, &Implementation::IdentifyChamfers);
  slots::Store<slots::IdentifyChamfersOptionsGetIdentifyLabelledChamfers>(
      tableD, &Implementation::IdentifyChamfersOptionsGetIdentifyLabelledChamfers);
  slots::Store<slots::IdentifyChamfersOptionsGetIdentifyUnlabelledChamfers>(
      tableD, &Implementation::IdentifyChamfersOptionsGetIdentifyUnlabelledChamfers);
  slots::Store<slots::IdentifyChamfersOptionsSetIdentifyLabelledChamfers>(
      tableD, &Implementation::IdentifyChamfersOptionsSetIdentifyLabelledChamfers);
  slots::Store<slots::IdentifyChamfersOptionsSetIdentifyUnlabelledChamfers>(
      tableD, &Implementation::IdentifyChamfersOptionsSetIdentifyUnlabelledChamfers);
  // FindFaceOffsetFaces, FindOffsetFaces and FindOffsetFacesClusterData are three rows, and
  // OffsetFaces, stored after the found-data run, is a fourth. The first two differ by a single
  // word in the middle.
  slots::Store<slots::FindFaceOffsetFaces>(tableD, &Implementation::FindFaceOffsetFaces);
  slots::Store<slots::FindOffsetFaces>(tableD, &Implementation::FindOffsetFaces);
  slots::Store<slots::FindOffsetFacesClusterData>(tableD,
                                                  &Implementation::FindOffsetFacesClusterData);
  slots::Store<slots::FindShellSides>(tableD, &Implementation::FindShellSides);
  slots::Store<slots::FoundDataCreateParent>(tableD, &Implementation::FoundDataCreateParent);
  slots::Store<slots::FoundDataGetCallbackFeature>(tableD,
                                                   &Implementation::FoundDataGetCallbackFeature);
  slots::Store<slots::FoundDataGetChamferChainData>(tableD,
                                                    &Implementation::FoundDataGetChamferChainData);
  slots::Store<slots::FoundDataGetIsImpure>(tableD, &Implementation::FoundDataGetIsImpure);
  slots::Store<slots::FoundDataGetLevel>(tableD, &Implementation::FoundDataGetLevel);
  // A found-data record has a state and a member state, stored as two getters here and two setters
  // at the end of the run. Leaving out the word Member on one side of a line would put the wrong
  // accessor into the slot.
  slots::Store<slots::FoundDataGetMemberState>(tableD, &Implementation::FoundDataGetMemberState);
  slots::Store<slots::FoundDataGetObject>(tableD, &Implementation::FoundDataGetObject);
  slots::Store<slots::FoundDataGetOffsetData>(tableD, &Implementation::FoundDataGetOffsetData);
  slots::Store<slots::FoundDataGetShellData>(tableD, &Implementation::FoundDataGetShellData);
  slots::Store<slots::FoundDataGetState>(tableD, &Implementation::FoundDataGetState);
  slots::Store<slots::FoundDataGetType>(tableD, &Implementation::FoundDataGetType);
  // The rule slot takes the found-data function, and the type check of Store passes for both rows.
  // Any change to FoundDataGetType therefore reaches callers of RuleGetType too; if the two must
  // ever differ, this slot needs a function of its own.
  slots::Store<slots::RuleGetType>(tableD, &Implementation::FoundDataGetType);
  slots::Store<slots::FoundDataGetWasFound>(tableD, &Implementation::FoundDataGetWasFound);
  slots::Store<slots::FoundDataSetMemberState>(tableD, &Implementation::FoundDataSetMemberState);
  slots::Store<slots::FoundDataSetState>(tableD, &Implementation::FoundDataSetState);
  slots::Store<slots::OffsetFaces>(tableD, &Implementation::OffsetFaces);
  slots::Store<slots::OffsetFacesOptionsGetOffsetDirectionData>(
      tableD, &Implementation::OffsetFacesOptionsGetOffsetDirectionData);
  slots::Store<slots::OffsetFacesOptionsSetOffsetDirectionData>(
      tableD, &Implementation::OffsetFacesOptionsSetOffsetDirectionData);
  // (end of the session-query block)
  slots::Store<slots::FindGeometricRelations>(tableD, &Implementation::FindGeometricRelations);
  // The search that starts from an entity has its own row beside the general one, so a caller
  // chooses between them by slot and not by an argument.
  slots::Store<slots::FindGeometricRelationsFromEntity>(
      tableD, &Implementation::FindGeometricRelationsFromEntity);
  slots::Store<slots::GetFoundRelationLevel>(tableD, &Implementation::GetFoundRelationLevel);
  slots::Store<slots::GetFoundRelations>(tableD, &Implementation::GetFoundRelations);
  // Two prefixes follow each other: Tracking rows, and TrackingData rows, which ask one record for
  // its type and its old and new tags. ValidateTrackingData resolves its tag in the tracking
  // manager, so it goes with the second group.
  slots::Store<slots::TrackingGetLithocoreMapData>(tableD,
                                                   &Implementation::TrackingGetLithocoreMapData);
  slots::Store<slots::TrackingGetLithocoreLabelData>(
      tableD, &Implementation::TrackingGetLithocoreLabelData);
  slots::Store<slots::TrackingGetZEMData>(tableD, &Implementation::TrackingGetZEMData);
  // The update data is a row apart from TrackingGetZEMData above; the extra word is the only
  // difference between the two names.
  slots::Store<slots::TrackingGetZEMUpdateData>(tableD, &Implementation::TrackingGetZEMUpdateData);
  slots::Store<slots::TrackingDataGetType>(tableD, &Implementation::TrackingDataGetType);
  slots::Store<slots::TrackingDataGetOldTags>(tableD, &Implementation::TrackingDataGetOldTags);
  slots::Store<slots::TrackingDataGetNewTags>(tableD, &Implementation::TrackingDataGetNewTags);
  // The sequence of these lines is not a calling sequence. Filling the table calls none of the
  // operations, and a different order of the lines would give the same table.
  slots::Store<slots::OperationConfigure>(tableD, &Implementation::OperationConfigure);
  slots::Store<slots::OperationStart>(tableD, &Implementation::OperationStart);
  slots::Store<slots::OperationUpdate>(tableD, &Implementation::OperationUpdate);
  slots::Store<slots::OperationEnd>(tableD, &Implementation::OperationEnd);
  slots::Store<slots::OperationAbort>(tableD, &Implementation::OperationAbort);
  slots::Store<slots::OperationClear>(tableD, &Implementation::OperationClear);
  slots::Store<slots::OperationResetConfigure>(tableD, &Implementation::OperationResetConfigure);
  // ValidatePreviewSeed works on the input record named after this operation: it takes one seed
  // from the record or, if there is none, the single selected reference.
  slots::Store<slots::OperationPreviewConfigure>(tableD,
                                                 &Implementation::OperationPreviewConfigure);
  slots::Store<slots::OperationProcessRules>(tableD, &Implementation::OperationProcessRules);
  slots::Store<slots::OperationPropagate>(tableD, &Implementation::OperationPropagate);
  slots::Store<slots::OperationSnapUpdate>(tableD, &Implementation::OperationSnapUpdate);
  // References are created, selected and deselected through these three rows. The queries on the
  // selection are among the Get rows above, and ClearSelections stands with the pattern rows
  // below.
  slots::Store<slots::CreateReference>(tableD, &Implementation::CreateReference);
  slots::Store<slots::AddSelectedReference>(tableD, &Implementation::AddSelectedReference);
  slots::Store<slots::RemoveSelectedReference>(tableD, &Implementation::RemoveSelectedReference);
  // In this run the setter stands before its getter, while in the long option run further down the
  // getter comes first. Pair the lines by property name and verb, not by position.
  slots::Store<slots::OptionSetGeometricFindAlgorithm>(
      tableD, &Implementation::OptionSetGeometricFindAlgorithm);
  slots::Store<slots::OptionGetGeometricFindAlgorithm>(
      tableD, &Implementation::OptionGetGeometricFindAlgorithm);
  slots::Store<slots::OptionSetGeometricFindData>(tableD,
                                                  &Implementation::OptionSetGeometricFindData);
  slots::Store<slots::OptionGetGeometricFindData>(tableD,
                                                  &Implementation::OptionGetGeometricFindData);
  // The relation geometry option has a third row besides its setter and getter:
  // OptionResetAllRelationGeometryOptions, which speaks of all options in the plural.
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
  // The OperationSet rows begin here. Most of the drags among them have a second row that starts
  // with OperationStep, so a new drag may need two lines.
  slots::Store<slots::OperationSetChangeConnectorNeutralFactor>(
      tableD, &Implementation::OperationSetChangeConnectorNeutralFactor);
  slots::Store<slots::OperationSetCreateOffset>(tableD, &Implementation::OperationSetCreateOffset);
  slots::Store<slots::OperationSetDragBlendRadius>(tableD,
                                                   &Implementation::OperationSetDragBlendRadius);
  slots::Store<slots::OperationSetDragByTransform>(tableD,
                                                   &Implementation::OperationSetDragByTransform);
  // DragEqualRelationsValue and DragRelationValue are separate kinds of drag. Of the two, only the
  // second has a row in the Step run below.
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
  // Nine drags have a Step row here that matches a Set row above: blend radius, transform, linear,
  // offset values, planar, relation value, rotate, scale value and shell thickness. The verb is
  // the whole difference between the two names.
  slots::Store<slots::OperationStepDragBlendRadius>(tableD,
                                                    &Implementation::OperationStepDragBlendRadius);
  slots::Store<slots::OperationStepDragByTransform>(tableD,
                                                    &Implementation::OperationStepDragByTransform);
  slots::Store<slots::OperationStepDragLinear>(tableD, &Implementation::OperationStepDragLinear);
  slots::Store<slots::OperationStepDragOffsetValues>(
      tableD, &Implementation::OperationStepDragOffsetValues);
  // Within the operations the planar step has a function of its own. In the short drags below, the
  // planar step slot takes the linear function instead, so the two families must not be treated
  // alike.
  slots::Store<slots::OperationStepDragPlanar>(tableD, &Implementation::OperationStepDragPlanar);
  slots::Store<slots::OperationStepDragRelationValue>(
      tableD, &Implementation::OperationStepDragRelationValue);
  slots::Store<slots::OperationStepDragRotate>(tableD, &Implementation::OperationStepDragRotate);
  slots::Store<slots::OperationStepDragScaleValue>(tableD,
                                                   &Implementation::OperationStepDragScaleValue);
  slots::Store<slots::OperationStepDragShellThickness>(
      tableD, &Implementation::OperationStepDragShellThickness);
  // The short drags.
  slots::Store<slots::DragByTransformBegin>(tableD, &Implementation::DragByTransformBegin);
  // A second slot for DragByTransformBegin. Both slots hold the same address, so a caller using
  // either gets the same behaviour, and a change of signature has to suit both rows at once.
  slots::Store<slots::DragByTransformBegin_D29>(tableD, &Implementation::DragByTransformBegin);
  // The variant that takes a reference has its own function and row. It is not a third name for
  // DragByTransformBegin.
  slots::Store<slots::DragByTransformBeginWithReference>(
      tableD, &Implementation::DragByTransformBeginWithReference);
  slots::Store<slots::DragByTransformEnd>(tableD, &Implementation::DragByTransformEnd);
  slots::Store<slots::DragByTransformStep>(tableD, &Implementation::DragByTransformStep);
  slots::Store<slots::DragLinearEnd>(tableD, &Implementation::DragLinearEnd);
  // The linear, planar and relation-value drags open with Start, while the transform drag opens
  // with Begin. A search for one of the words misses the other family.
  slots::Store<slots::DragLinearStart>(tableD, &Implementation::DragLinearStart);
  slots::Store<slots::DragLinearStep>(tableD, &Implementation::DragLinearStep);
  // The planar step slot deliberately reads differently on its two sides: it holds DragLinearStep,
  // which also fills the linear slot above. Start and End have separate functions for linear and
  // planar, so only the step is common to both, and a change made for linear drags alone would
  // alter planar ones too.
  slots::Store<slots::DragPlanarStep>(tableD, &Implementation::DragLinearStep);
  slots::Store<slots::DragPlanarEnd>(tableD, &Implementation::DragPlanarEnd);
  slots::Store<slots::DragPlanarStart>(tableD, &Implementation::DragPlanarStart);
  // This drag has no row that ends in Step; its three rows are the bare name, End and Start.
  slots::Store<slots::DragRelationValue>(tableD, &Implementation::DragRelationValue);
  slots::Store<slots::DragRelationValueEnd>(tableD, &Implementation::DragRelationValueEnd);
  slots::Store<slots::DragRelationValueStart>(tableD, &Implementation::DragRelationValueStart);
  slots::Store<slots::OperationGetAuxiliaryFlag>(tableD,
                                                 &Implementation::OperationGetAuxiliaryFlag);
  slots::Store<slots::OperationGetConfigured>(tableD, &Implementation::OperationGetConfigured);
  slots::Store<slots::OperationGetConstraintGeometry>(
      tableD, &Implementation::OperationGetConstraintGeometry);
  slots::Store<slots::OperationGetDirection>(tableD, &Implementation::OperationGetDirection);
  // Three positions can be asked of an operation, each through its own row: the drag position
  // here, then OperationGetPosition and OperationGetStartPosition below.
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
  // OperationGetSolveInformation and OperationGetSolved start alike but are separate rows; the
  // second belongs with OperationGetConfigured and OperationGetStarted.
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
  // These three pattern spacings continue the OperationSet and OperationStep families from above:
  // each has a Set row here and a Step row just below.
  slots::Store<slots::OperationSetDragCircularFacePatternSpacing>(
      tableD, &Implementation::OperationSetDragCircularFacePatternSpacing);
  // X and Y rows differ by one letter in the middle of a long name. If their types agree, a swap
  // of the two functions would build and exchange the two directions.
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
  // The first Get belongs to the operation's name and says nothing about the direction of the
  // access. The verb after Options does: three getters come first, then three setters, for the
  // same three properties.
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
  // One of three rows about the transform of an occurrence. FacePatternGetOccurrenceTransform and
  // UserDefinedPatternGetOccurrenceTransform are stored further down, under the pattern they are
  // asked of.
  slots::Store<slots::OperationGetPatternOccurrenceTransform>(
      tableD, &Implementation::OperationGetPatternOccurrenceTransform);
  // FoundRelationship and FoundRelationshipInformation are two different prefixes. The first has
  // two rows here; the second has seven getters and two setters after them.
  slots::Store<slots::FoundRelationshipGetMemberData>(
      tableD, &Implementation::FoundRelationshipGetMemberData);
  slots::Store<slots::FoundRelationshipGetType>(tableD, &Implementation::FoundRelationshipGetType);
  slots::Store<slots::FoundRelationshipInformationGetAuxiliaryInfo>(
      tableD, &Implementation::FoundRelationshipInformationGetAuxiliaryInfo);
  // Coplaxis is written with a small p here but as CoPlaxis in the options of the missed
  // relationships above. The case is part of the name, so it cannot be carried over from one group
  // to the other.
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
  // The function stored here fills a second slot further down, ConnectorOptionsGetAxisOffset.
  // Whoever changes RelationGetValue changes what connector options report as well.
  slots::Store<slots::RelationGetValue>(tableD, &Implementation::RelationGetValue);
  // Three of the four connector option accessors stand together here. The getter of the axis
  // offset is stored after the tag checks, with a function borrowed from the relations.
  slots::Store<slots::ConnectorOptionsGetAxisType>(tableD,
                                                   &Implementation::ConnectorOptionsGetAxisType);
  slots::Store<slots::ConnectorOptionsSetAxisOffset>(
      tableD, &Implementation::ConnectorOptionsSetAxisOffset);
  slots::Store<slots::ConnectorOptionsSetAxisType>(tableD,
                                                   &Implementation::ConnectorOptionsSetAxisType);
  // Alignments appear again under MakeOffsetOptions near the end of this function. The two option
  // families have separate accessors, so a change to one does not carry over to the other.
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
  // Heal action and dependent blends are also properties of DeleteFacesOptions and
  // DeleteProfileEdgesOptions. Each family has its own getter and setter for them, so a rule meant
  // for all three has to be applied three times.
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
  // Setter and getter change places from pair to pair in this short run; the configure rule
  // behaviour, for one, has its getter first.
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
  // The setters of the callbacks whose getters stand in the session queries near the top. Each
  // takes its own row, so one callback can be set without touching the others.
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
  // IsRPFRemoveRecreateCallbacksSet, stored among the last rows, is a separate function and not a
  // second name for this setter.
  slots::Store<slots::SetRigidProceduralFeatureRemoveRecreateCallbacks>(
      tableD, &Implementation::SetRigidProceduralFeatureRemoveRecreateCallbacks);
  slots::Store<slots::SetSurfaceExtensionCallback>(tableD,
                                                   &Implementation::SetSurfaceExtensionCallback);
  slots::Store<slots::SetTaggedEntityId>(tableD, &Implementation::SetTaggedEntityId);
  // Plain Update is a row apart from OperationUpdate and OperationSnapUpdate above; none of the
  // three shares a function with another.
  slots::Store<slots::Update>(tableD, &Implementation::Update);
  slots::Store<slots::CreateMark>(tableD, &Implementation::CreateMark);
  slots::Store<slots::RollToMark>(tableD, &Implementation::RollToMark);
  // The checks on tags come in graded forms: any tag, one typed tag, an array of typed tags.
  // Singular and plural differ by one letter.
  slots::Store<slots::ValidateAnyTag>(tableD, &Implementation::ValidateAnyTag);
  slots::Store<slots::ValidateTypedTag>(tableD, &Implementation::ValidateTypedTag);
  slots::Store<slots::ValidateTypedTags>(tableD, &Implementation::ValidateTypedTags);
  slots::Store<slots::ValidateEntityForInteraction>(tableD,
                                                    &Implementation::ValidateEntityForInteraction);
  // The doubled Array in the following name is intended: ValidateEntityArrayPartitionUsage and
  // ValidateEntityArrayArrayPartitionUsage are two rows with a function each.
  slots::Store<slots::ValidateEntityArrayPartitionUsage>(
      tableD, &Implementation::ValidateEntityArrayPartitionUsage);
  slots::Store<slots::ValidateEntityArrayArrayPartitionUsage>(
      tableD, &Implementation::ValidateEntityArrayArrayPartitionUsage);
  // The getter of the connector option's axis offset takes RelationGetValue, the same function
  // that fills the relation slot above. The matching setter, ConnectorOptionsSetAxisOffset, has a
  // function of its own, so reading is shared and writing is not.
  slots::Store<slots::ConnectorOptionsGetAxisOffset>(tableD, &Implementation::RelationGetValue);
  // From here to the pattern behaviour type, options stand in pairs with the getter first. To add
  // one, add both of its lines; a slot without a line keeps whatever the table held before the
  // call.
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
  // Two options share the prefix BlendRadiusChangeBehaviourAutomatic and part only at the end,
  // into a ratio and a type. A third, the control that goes by the word Use, is stored later in
  // this run.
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
  // Mind the ending: the rows with CallbackData stand here, while
  // OptionGetFoundRelationshipCallback and its setter, without Data, are stored further down. The
  // callback and its data are therefore set through two slots.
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
  // The step face type has a separate option for dragging, in the next two rows. Setting one says
  // nothing about the other as far as the table goes, since all four functions are distinct.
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
  // The minimum under ratio exists twice: as this option of the session, and as a property of the
  // chamfer finder's options object, stored with the feature finders below. The two have different
  // functions.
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
  // Not the same option as FindCoplaxisReferences in the earlier run, although both names begin
  // alike.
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
  // The algorithm used by configure and the geometric find algorithm of the earlier option run are
  // two options with four rows in total.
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
  // Eight locks follow, with a getter and a setter each: circle radius, cone half angle, cylinder
  // radius, ellipse major and minor radius, sphere radius, and torus minor radius and radius. The
  // sixteen names share one prefix, which makes this the easiest place to pair a slot with its
  // neighbour's function.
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
  // The torus has two lock options, and the one without a qualifier is simply TorusRadius. Losing
  // the word Minor on one side of a line would still leave a valid name.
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
  // A session-wide option; the behaviour of a single rectangular pattern has its own accessors,
  // RectangularPatternGetBehaviour and RectangularPatternSetBehaviour, in the pattern block.
  slots::Store<slots::OptionGetPatternBehaviourType>(
      tableD, &Implementation::OptionGetPatternBehaviourType);
  slots::Store<slots::OptionSetPatternBehaviourType>(
      tableD, &Implementation::OptionSetPatternBehaviourType);
  // The creators of option objects are collected here, away from the accessors, which stand with
  // the operation they belong to. A new options type thus needs lines in two places: its creator
  // in this run and its getters and setters in the other.
  slots::Store<slots::CreateBodyExpandConstructionBodiesOptions>(
      tableD, &Implementation::CreateBodyExpandConstructionBodiesOptions);
  slots::Store<slots::CreateBodyIsPasteToolOptions>(tableD,
                                                    &Implementation::CreateBodyIsPasteToolOptions);
  slots::Store<slots::CreateConnectorOptions>(tableD, &Implementation::CreateConnectorOptions);
  slots::Store<slots::CreateCopyOptions>(tableD, &Implementation::CreateCopyOptions);
  // The doubled Create is no slip. The name is built from Create, the operation CreateOffset and
  // Options, and it stands beside CreateMakeOffsetOptions and CreateOffsetFacesOptions, which
  // belong to two other operations.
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
  // An accessor among the creators: it reads the boundary match type of the options that the next
  // row creates.
  slots::Store<slots::FindGeometricCloneFeaturesOptionsGetBoundaryMatchType>(
      tableD, &Implementation::FindGeometricCloneFeaturesOptionsGetBoundaryMatchType);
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
  // Built by the same rule as the other creators, around an operation whose own name contains Get.
  // It is a creator, not a getter.
  slots::Store<slots::CreateOperationGetMissedRelationshipsOptions>(
      tableD, &Implementation::CreateOperationGetMissedRelationshipsOptions);
  slots::Store<slots::CreatePasteOptions>(tableD, &Implementation::CreatePasteOptions);
  slots::Store<slots::CreatePlateOptions>(tableD, &Implementation::CreatePlateOptions);
  slots::Store<slots::CreateRemoveFaceShellPersistentDataOptions>(
      tableD, &Implementation::CreateRemoveFaceShellPersistentDataOptions);
  slots::Store<slots::CreateReorderBlendsOptions>(tableD,
                                                  &Implementation::CreateReorderBlendsOptions);
  // The options for replacing faces with a sheet and the plain replace options two lines below are
  // separate types of options. The ReplaceOptions accessors further down go with the plain ones.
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

  // Deletions, one-shot edits of blends, chamfers, offsets and features, shell and taper,
  // paste, reorder and replace, persistent data, and the options of those edits.
  slots::Store<slots::DeleteEntityHandle>(tableD, &Implementation::DeleteEntityHandle);
  slots::Store<slots::DeleteFaces>(tableD, &Implementation::DeleteFaces);
  // Ten properties of the face deletion follow, all getters first and then all setters. The
  // setters take eleven rows, because the heal action fills two.
  slots::Store<slots::DeleteFacesOptionsGetAllowNegated>(
      tableD, &Implementation::DeleteFacesOptionsGetAllowNegated);
  slots::Store<slots::DeleteFacesOptionsGetBlendCaps>(
      tableD, &Implementation::DeleteFacesOptionsGetBlendCaps);
  slots::Store<slots::DeleteFacesOptionsGetBlendData>(
      tableD, &Implementation::DeleteFacesOptionsGetBlendData);
  slots::Store<slots::DeleteFacesOptionsGetBlendFaces>(
      tableD, &Implementation::DeleteFacesOptionsGetBlendFaces);
  slots::Store<slots::DeleteFacesOptionsGetBlendRecognitionMethod>(
      tableD, &Implementation::DeleteFacesOptionsGetBlendRecognitionMethod);
  slots::Store<slots::DeleteFacesOptionsGetCappingSurfaces>(
      tableD, &Implementation::DeleteFacesOptionsGetCappingSurfaces);
  slots::Store<slots::DeleteFacesOptionsGetHealAction>(
      tableD, &Implementation::DeleteFacesOptionsGetHealAction);
  slots::Store<slots::DeleteFacesOptionsGetIncludeDependentBlends>(
      tableD, &Implementation::DeleteFacesOptionsGetIncludeDependentBlends);
  slots::Store<slots::DeleteFacesOptionsGetMappings>(
      tableD, &Implementation::DeleteFacesOptionsGetMappings);
  slots::Store<slots::DeleteFacesOptionsGetReportMethods>(
      tableD, &Implementation::DeleteFacesOptionsGetReportMethods);
  slots::Store<slots::DeleteFacesOptionsSetAllowNegated>(
      tableD, &Implementation::DeleteFacesOptionsSetAllowNegated);
  slots::Store<slots::DeleteFacesOptionsSetBlendCaps>(
      tableD, &Implementation::DeleteFacesOptionsSetBlendCaps);
  slots::Store<slots::DeleteFacesOptionsSetBlendData>(
      tableD, &Implementation::DeleteFacesOptionsSetBlendData);
  slots::Store<slots::DeleteFacesOptionsSetBlendFaces>(
      tableD, &Implementation::DeleteFacesOptionsSetBlendFaces);
  slots::Store<slots::DeleteFacesOptionsSetBlendRecognitionMethod>(
      tableD, &Implementation::DeleteFacesOptionsSetBlendRecognitionMethod);
  slots::Store<slots::DeleteFacesOptionsSetCappingSurfaces>(
      tableD, &Implementation::DeleteFacesOptionsSetCappingSurfaces);
  // Two slots take the same heal-action setter, this one and the row of its own name right after
  // it. Both have to be stored: a table is read by slot, and a caller of the first would otherwise
  // not reach the function.
  slots::Store<slots::DeleteFacesOptionsSetHealActionFirstSlot>(
      tableD, &Implementation::DeleteFacesOptionsSetHealAction);
  slots::Store<slots::DeleteFacesOptionsSetHealAction>(
      tableD, &Implementation::DeleteFacesOptionsSetHealAction);
  slots::Store<slots::DeleteFacesOptionsSetIncludeDependentBlends>(
      tableD, &Implementation::DeleteFacesOptionsSetIncludeDependentBlends);
  slots::Store<slots::DeleteFacesOptionsSetMappings>(
      tableD, &Implementation::DeleteFacesOptionsSetMappings);
  slots::Store<slots::DeleteFacesOptionsSetReportMethods>(
      tableD, &Implementation::DeleteFacesOptionsSetReportMethods);
  slots::Store<slots::DeleteProfileEdges>(tableD, &Implementation::DeleteProfileEdges);
  // The heal action and the dependent blends again, with functions separate from those of the face
  // deletion, and here with one setter slot for the heal action.
  slots::Store<slots::DeleteProfileEdgesOptionsGetHealAction>(
      tableD, &Implementation::DeleteProfileEdgesOptionsGetHealAction);
  slots::Store<slots::DeleteProfileEdgesOptionsGetIncludeDependentBlends>(
      tableD, &Implementation::DeleteProfileEdgesOptionsGetIncludeDependentBlends);
  slots::Store<slots::DeleteProfileEdgesOptionsSetHealAction>(
      tableD, &Implementation::DeleteProfileEdgesOptionsSetHealAction);
  slots::Store<slots::DeleteProfileEdgesOptionsSetIncludeDependentBlends>(
      tableD, &Implementation::DeleteProfileEdgesOptionsSetIncludeDependentBlends);
  slots::Store<slots::DeleteLaminarEdgeControls>(tableD,
                                                 &Implementation::DeleteLaminarEdgeControls);
  slots::Store<slots::DeleteMark>(tableD, &Implementation::DeleteMark);
  slots::Store<slots::DestroyObject>(tableD, &Implementation::DestroyObject);
  slots::Store<slots::DestroyUnusedReferences>(tableD, &Implementation::DestroyUnusedReferences);
  slots::Store<slots::DisjoinBody>(tableD, &Implementation::DisjoinBody);
  slots::Store<slots::EditBlendRadius>(tableD, &Implementation::EditBlendRadius);
  slots::Store<slots::EditChamfers>(tableD, &Implementation::EditChamfers);
  slots::Store<slots::EditChamfersOptionsGetChamferFaces>(
      tableD, &Implementation::EditChamfersOptionsGetChamferFaces);
  // Keeping the shell and reblending faces are also properties of the taper and replace options
  // below. Each family has its own functions, so the prefix must be changed on both sides of a
  // copied line.
  slots::Store<slots::EditChamfersOptionsGetMaintainShell>(
      tableD, &Implementation::EditChamfersOptionsGetMaintainShell);
  slots::Store<slots::EditChamfersOptionsGetReblendFaces>(
      tableD, &Implementation::EditChamfersOptionsGetReblendFaces);
  slots::Store<slots::EditChamfersOptionsSetChamferFaces>(
      tableD, &Implementation::EditChamfersOptionsSetChamferFaces);
  slots::Store<slots::EditChamfersOptionsSetMaintainShell>(
      tableD, &Implementation::EditChamfersOptionsSetMaintainShell);
  slots::Store<slots::EditChamfersOptionsSetReblendFaces>(
      tableD, &Implementation::EditChamfersOptionsSetReblendFaces);
  slots::Store<slots::EditFeatureRecreate>(tableD, &Implementation::EditFeatureRecreate);
  slots::Store<slots::EditOffsetFaces>(tableD, &Implementation::EditOffsetFaces);
  slots::Store<slots::ShellBody>(tableD, &Implementation::ShellBody);
  slots::Store<slots::ShellOptionsSetLocalFaces>(tableD,
                                                 &Implementation::ShellOptionsSetLocalFaces);
  // In and Out are the whole difference between this row and the next. If both rows have the same
  // type, exchanging the functions would build and turn the two offset directions round.
  slots::Store<slots::ShellOptionsSetOffsetInFaces>(tableD,
                                                    &Implementation::ShellOptionsSetOffsetInFaces);
  slots::Store<slots::ShellOptionsSetOffsetOutFaces>(
      tableD, &Implementation::ShellOptionsSetOffsetOutFaces);
  slots::Store<slots::ShellOptionsSetPierceFaces>(tableD,
                                                  &Implementation::ShellOptionsSetPierceFaces);
  slots::Store<slots::ShellOptionsSetShellType>(tableD, &Implementation::ShellOptionsSetShellType);
  slots::Store<slots::TaperFaces>(tableD, &Implementation::TaperFaces);
  // The step face type is kept separately for the boundary and for the interior of the taper, with
  // one getter and one setter each. Both are distinct from the session option of similar name.
  slots::Store<slots::TaperOptionsGetBoundaryStepFaceType>(
      tableD, &Implementation::TaperOptionsGetBoundaryStepFaceType);
  slots::Store<slots::TaperOptionsGetInternalStepFaceType>(
      tableD, &Implementation::TaperOptionsGetInternalStepFaceType);
  slots::Store<slots::TaperOptionsGetPartingBodyAndEdges>(
      tableD, &Implementation::TaperOptionsGetPartingBodyAndEdges);
  slots::Store<slots::TaperOptionsGetRechamferFaces>(
      tableD, &Implementation::TaperOptionsGetRechamferFaces);
  slots::Store<slots::TaperOptionsGetTaperAngles>(tableD,
                                                  &Implementation::TaperOptionsGetTaperAngles);
  slots::Store<slots::TaperOptionsSetBoundaryStepFaceType>(
      tableD, &Implementation::TaperOptionsSetBoundaryStepFaceType);
  slots::Store<slots::TaperOptionsSetInternalStepFaceType>(
      tableD, &Implementation::TaperOptionsSetInternalStepFaceType);
  slots::Store<slots::TaperOptionsSetMaintainShell>(tableD,
                                                    &Implementation::TaperOptionsSetMaintainShell);
  slots::Store<slots::TaperOptionsSetNormalEdges>(tableD,
                                                  &Implementation::TaperOptionsSetNormalEdges);
  slots::Store<slots::TaperOptionsSetPartingBodyAndEdges>(
      tableD, &Implementation::TaperOptionsSetPartingBodyAndEdges);
  slots::Store<slots::TaperOptionsSetReblendFaces>(tableD,
                                                   &Implementation::TaperOptionsSetReblendFaces);
  slots::Store<slots::TaperOptionsSetRechamferFaces>(
      tableD, &Implementation::TaperOptionsSetRechamferFaces);
  slots::Store<slots::TaperOptionsSetTaperAngles>(tableD,
                                                  &Implementation::TaperOptionsSetTaperAngles);
  slots::Store<slots::TaperOptionsSetTaperEdges>(tableD,
                                                 &Implementation::TaperOptionsSetTaperEdges);
  slots::Store<slots::TaperOptionsSetTaperLaminarEdgeType>(
      tableD, &Implementation::TaperOptionsSetTaperLaminarEdgeType);
  slots::Store<slots::TaperOptionsSetTaperMethodType>(
      tableD, &Implementation::TaperOptionsSetTaperMethodType);
  // The instance rows are spread out as well: creation here, lookup and count in the session
  // queries, and the accessors of a single instance near the end.
  slots::Store<slots::CreateInstance>(tableD, &Implementation::CreateInstance);
  slots::Store<slots::Paste>(tableD, &Implementation::Paste);
  slots::Store<slots::PasteOptionsSetPasteType>(tableD, &Implementation::PasteOptionsSetPasteType);
  slots::Store<slots::PasteOptionsSetReblend>(tableD, &Implementation::PasteOptionsSetReblend);
  // Plural here, while its counterpart DisjoinBody above is singular.
  slots::Store<slots::RejoinBodies>(tableD, &Implementation::RejoinBodies);
  slots::Store<slots::RemoveFaceShellPersistentData>(
      tableD, &Implementation::RemoveFaceShellPersistentData);
  slots::Store<slots::ReorderBlends>(tableD, &Implementation::ReorderBlends);
  slots::Store<slots::RepairPersistentData>(tableD, &Implementation::RepairPersistentData);
  slots::Store<slots::ReplaceFaces>(tableD, &Implementation::ReplaceFaces);
  slots::Store<slots::ReplaceFacesWithSheet>(tableD, &Implementation::ReplaceFacesWithSheet);
  slots::Store<slots::RestoreBodyPersistentData>(tableD,
                                                 &Implementation::RestoreBodyPersistentData);
  slots::Store<slots::ExtractBodyPersistentData>(tableD,
                                                 &Implementation::ExtractBodyPersistentData);
  // Of the persistent-data actions around it, the extraction is the one whose option accessors are
  // stored here; the creators of the options for extraction, restoring and removal stand together
  // in the creator run.
  slots::Store<slots::ExtractBodyPersistentDataOptionsGetRetainDataType>(
      tableD, &Implementation::ExtractBodyPersistentDataOptionsGetRetainDataType);
  slots::Store<slots::ExtractBodyPersistentDataOptionsSetRetainDataType>(
      tableD, &Implementation::ExtractBodyPersistentDataOptionsSetRetainDataType);
  slots::Store<slots::ExtractBodyPersistentDataOptionsSetStoreRelations>(
      tableD, &Implementation::ExtractBodyPersistentDataOptionsSetStoreRelations);
  slots::Store<slots::ReplaceOptionsGetEdgeData>(tableD,
                                                 &Implementation::ReplaceOptionsGetEdgeData);
  slots::Store<slots::ReplaceOptionsGetRechamferFaces>(
      tableD, &Implementation::ReplaceOptionsGetRechamferFaces);
  slots::Store<slots::ReplaceOptionsGetReplaceFlags>(
      tableD, &Implementation::ReplaceOptionsGetReplaceFlags);
  // EdgeData, Edges and HelpEdges are three different properties of the replace options and take
  // the next three rows. The vertex rows at the end of the run split in the same way into data and
  // help points.
  slots::Store<slots::ReplaceOptionsSetEdgeData>(tableD,
                                                 &Implementation::ReplaceOptionsSetEdgeData);
  slots::Store<slots::ReplaceOptionsSetEdges>(tableD, &Implementation::ReplaceOptionsSetEdges);
  slots::Store<slots::ReplaceOptionsSetHelpEdges>(tableD,
                                                  &Implementation::ReplaceOptionsSetHelpEdges);
  slots::Store<slots::ReplaceOptionsSetMaintainShell>(
      tableD, &Implementation::ReplaceOptionsSetMaintainShell);
  slots::Store<slots::ReplaceOptionsSetReblendFaces>(
      tableD, &Implementation::ReplaceOptionsSetReblendFaces);
  slots::Store<slots::ReplaceOptionsSetRechamferFaces>(
      tableD, &Implementation::ReplaceOptionsSetRechamferFaces);
  slots::Store<slots::ReplaceOptionsSetReplaceFlags>(
      tableD, &Implementation::ReplaceOptionsSetReplaceFlags);
  slots::Store<slots::ReplaceOptionsSetReplaceMergeType>(
      tableD, &Implementation::ReplaceOptionsSetReplaceMergeType);
  slots::Store<slots::ReplaceOptionsSetVertexData>(tableD,
                                                   &Implementation::ReplaceOptionsSetVertexData);
  slots::Store<slots::ReplaceOptionsSetVertexHelpPoints>(
      tableD, &Implementation::ReplaceOptionsSetVertexHelpPoints);
  // Model objects made on request, references, patterns, clearing, connectors, structure
  // objects, tracking records and pattern occurrences, and their table-A checks.
  slots::Store<slots::CreateCircularPattern>(tableD, &Implementation::CreateCircularPattern);
  slots::Store<slots::CreateRectangularPattern>(tableD, &Implementation::CreateRectangularPattern);
  // Editing a circular spacing takes one row, while the rectangular pattern needs one each for X
  // and Y. Both are direct edits and separate from the OperationSet and OperationStep spacing
  // drags above.
  slots::Store<slots::CircularPatternEditSpacing>(tableD,
                                                  &Implementation::CircularPatternEditSpacing);
  slots::Store<slots::CircularPatternGetAxis>(tableD, &Implementation::CircularPatternGetAxis);
  slots::Store<slots::CircularPatternGetIsClosed>(tableD,
                                                  &Implementation::CircularPatternGetIsClosed);
  slots::Store<slots::CircularPatternGetSpacing>(tableD,
                                                 &Implementation::CircularPatternGetSpacing);
  slots::Store<slots::CircularPatternGetValues>(tableD, &Implementation::CircularPatternGetValues);
  slots::Store<slots::CleanBody>(tableD, &Implementation::CleanBody);
  slots::Store<slots::ClearAndDestroyFoundRelationships>(
      tableD, &Implementation::ClearAndDestroyFoundRelationships);
  slots::Store<slots::ClearSelections>(tableD, &Implementation::ClearSelections);
  // Spacing, count and direction of a rectangular pattern come as X and Y twins that differ by one
  // letter. The stagger rows carry a Y in their names and have no X twin.
  slots::Store<slots::RectangularPatternEditXSpacing>(
      tableD, &Implementation::RectangularPatternEditXSpacing);
  slots::Store<slots::RectangularPatternEditYSpacing>(
      tableD, &Implementation::RectangularPatternEditYSpacing);
  slots::Store<slots::RectangularPatternGetBehaviour>(
      tableD, &Implementation::RectangularPatternGetBehaviour);
  slots::Store<slots::RectangularPatternGetXCount>(tableD,
                                                   &Implementation::RectangularPatternGetXCount);
  slots::Store<slots::RectangularPatternGetXDirection>(
      tableD, &Implementation::RectangularPatternGetXDirection);
  slots::Store<slots::RectangularPatternGetXSpacing>(
      tableD, &Implementation::RectangularPatternGetXSpacing);
  slots::Store<slots::RectangularPatternGetYCount>(tableD,
                                                   &Implementation::RectangularPatternGetYCount);
  slots::Store<slots::RectangularPatternGetYDirection>(
      tableD, &Implementation::RectangularPatternGetYDirection);
  slots::Store<slots::RectangularPatternGetYSpacing>(
      tableD, &Implementation::RectangularPatternGetYSpacing);
  slots::Store<slots::RectangularPatternGetYStaggerDimensionValue>(
      tableD, &Implementation::RectangularPatternGetYStaggerDimensionValue);
  slots::Store<slots::RectangularPatternGetYStaggerType>(
      tableD, &Implementation::RectangularPatternGetYStaggerType);
  slots::Store<slots::RectangularPatternSetBehaviour>(
      tableD, &Implementation::RectangularPatternSetBehaviour);
  slots::Store<slots::RectangularPatternSetYStaggerDimensionValue>(
      tableD, &Implementation::RectangularPatternSetYStaggerDimensionValue);
  slots::Store<slots::RectangularPatternSetYStaggerType>(
      tableD, &Implementation::RectangularPatternSetYStaggerType);
  // This name has no Get, unlike CircularPatternGetValues above. The name has to be used as it
  // stands on both sides.
  slots::Store<slots::RectangularPatternValues>(tableD, &Implementation::RectangularPatternValues);
  slots::Store<slots::CreateBendConstruction>(tableD, &Implementation::CreateBendConstruction);
  slots::Store<slots::CreateContourFlange>(tableD, &Implementation::CreateContourFlange);
  slots::Store<slots::CreateCoordinateSystem>(tableD, &Implementation::CreateCoordinateSystem);
  slots::Store<slots::CreateCoplaxisPlane>(tableD, &Implementation::CreateCoplaxisPlane);
  slots::Store<slots::CreateCorner>(tableD, &Implementation::CreateCorner);
  slots::Store<slots::CreateEquivalenceClass>(tableD, &Implementation::CreateEquivalenceClass);
  // Rules and late rules each have a plain creator and one with OnReference, which makes four
  // rows. The word Late and the ending are independent of each other, so check both.
  slots::Store<slots::CreateLateRule>(tableD, &Implementation::CreateLateRule);
  slots::Store<slots::CreateLateRuleOnReference>(tableD,
                                                 &Implementation::CreateLateRuleOnReference);
  slots::Store<slots::CreateMirror>(tableD, &Implementation::CreateMirror);
  slots::Store<slots::CreatePart>(tableD, &Implementation::CreatePart);
  slots::Store<slots::CreatePlateConstruction>(tableD, &Implementation::CreatePlateConstruction);
  slots::Store<slots::CreateProfile>(tableD, &Implementation::CreateProfile);
  slots::Store<slots::CreateRule>(tableD, &Implementation::CreateRule);
  slots::Store<slots::CreateRuleOnReference>(tableD, &Implementation::CreateRuleOnReference);
  slots::Store<slots::CreateSection>(tableD, &Implementation::CreateSection);
  slots::Store<slots::CreateThreeDSketch>(tableD, &Implementation::CreateThreeDSketch);
  slots::Store<slots::CreateVirtualVertex>(tableD, &Implementation::CreateVirtualVertex);
  slots::Store<slots::CreateWrapCut>(tableD, &Implementation::CreateWrapCut);
  slots::Store<slots::ReferenceGetBehaviour>(tableD, &Implementation::ReferenceGetBehaviour);
  slots::Store<slots::ReferenceGetEntity>(tableD, &Implementation::ReferenceGetEntity);
  slots::Store<slots::ReferenceGetInstance>(tableD, &Implementation::ReferenceGetInstance);
  slots::Store<slots::ReferenceGetRules>(tableD, &Implementation::ReferenceGetRules);
  slots::Store<slots::ReferenceIsSelected>(tableD, &Implementation::ReferenceIsSelected);
  slots::Store<slots::ReferenceListFeatures>(tableD, &Implementation::ReferenceListFeatures);
  slots::Store<slots::ReferenceListObjects>(tableD, &Implementation::ReferenceListObjects);
  slots::Store<slots::ReferenceSetBehaviour>(tableD, &Implementation::ReferenceSetBehaviour);
  // Setting features on a reference goes with ReferenceListFeatures above; the reading row says
  // List where other pairs say Get.
  slots::Store<slots::ReferenceSetFeatures>(tableD, &Implementation::ReferenceSetFeatures);
  slots::Store<slots::ReferenceSwapEntity>(tableD, &Implementation::ReferenceSwapEntity);
  slots::Store<slots::ConnectorCalculateAxis>(tableD, &Implementation::ConnectorCalculateAxis);
  slots::Store<slots::ConnectorDelete>(tableD, &Implementation::ConnectorDelete);
  // A connector's own axis offset has its own getter, in contrast to the connector options, whose
  // offset getter is RelationGetValue. The two slots therefore cannot be exchanged.
  slots::Store<slots::ConnectorGetAxisOffset>(tableD, &Implementation::ConnectorGetAxisOffset);
  slots::Store<slots::ConnectorGetAxisType>(tableD, &Implementation::ConnectorGetAxisType);
  slots::Store<slots::ConnectorGetBendConstruction>(tableD,
                                                    &Implementation::ConnectorGetBendConstruction);
  slots::Store<slots::ConnectorGetIdentifier>(tableD, &Implementation::ConnectorGetIdentifier);
  slots::Store<slots::ConnectorGetNeutralFactor>(tableD,
                                                 &Implementation::ConnectorGetNeutralFactor);
  slots::Store<slots::ConnectorGetPlates>(tableD, &Implementation::ConnectorGetPlates);
  slots::Store<slots::ConnectorSetAxisOffset>(tableD, &Implementation::ConnectorSetAxisOffset);
  slots::Store<slots::ConnectorSetAxisType>(tableD, &Implementation::ConnectorSetAxisType);
  slots::Store<slots::ConnectorSetIdentifier>(tableD, &Implementation::ConnectorSetIdentifier);
  // Sets the factor on a connector directly. OperationSetChangeConnectorNeutralFactor, among the
  // operations, is another row with another function.
  slots::Store<slots::ConnectorSetNeutralFactor>(tableD,
                                                 &Implementation::ConnectorSetNeutralFactor);
  slots::Store<slots::ContourFlangeGetBaseFaceReferenceForColumn>(
      tableD, &Implementation::ContourFlangeGetBaseFaceReferenceForColumn);
  slots::Store<slots::ContourFlangeGetColumns>(tableD, &Implementation::ContourFlangeGetColumns);
  slots::Store<slots::ContourFlangeGetEditType>(tableD, &Implementation::ContourFlangeGetEditType);
  slots::Store<slots::ContourFlangeGetIsOpen>(tableD, &Implementation::ContourFlangeGetIsOpen);
  slots::Store<slots::ContourFlangeGetTopRowThicknessFaces>(
      tableD, &Implementation::ContourFlangeGetTopRowThicknessFaces);
  slots::Store<slots::CoordinateSystemGetAuxiliaryBody>(
      tableD, &Implementation::CoordinateSystemGetAuxiliaryBody);
  // The auxiliary body and its instance are two properties with a getter and a setter each; the
  // second name only adds a word to the first.
  slots::Store<slots::CoordinateSystemGetAuxiliaryBodyInstance>(
      tableD, &Implementation::CoordinateSystemGetAuxiliaryBodyInstance);
  slots::Store<slots::CoordinateSystemGetConstrainingType>(
      tableD, &Implementation::CoordinateSystemGetConstrainingType);
  slots::Store<slots::CoordinateSystemGetCoordinateSystemEntity>(
      tableD, &Implementation::CoordinateSystemGetCoordinateSystemEntity);
  slots::Store<slots::CoordinateSystemGetOrigin>(
      tableD, &Implementation::CoordinateSystemGetOrigin);
  slots::Store<slots::CoordinateSystemGetType>(tableD, &Implementation::CoordinateSystemGetType);
  // The axes are read through three rows, X, Y and Z, but written through a single one,
  // CoordinateSystemSetAxes, so there is no slot here that changes one axis alone.
  slots::Store<slots::CoordinateSystemGetXAxis>(tableD, &Implementation::CoordinateSystemGetXAxis);
  slots::Store<slots::CoordinateSystemGetYAxis>(tableD, &Implementation::CoordinateSystemGetYAxis);
  slots::Store<slots::CoordinateSystemGetZAxis>(tableD, &Implementation::CoordinateSystemGetZAxis);
  slots::Store<slots::CoordinateSystemSetAuxiliaryBody>(
      tableD, &Implementation::CoordinateSystemSetAuxiliaryBody);
  slots::Store<slots::CoordinateSystemSetAuxiliaryBodyInstance>(
      tableD, &Implementation::CoordinateSystemSetAuxiliaryBodyInstance);
  slots::Store<slots::CoordinateSystemSetAxes>(tableD, &Implementation::CoordinateSystemSetAxes);
  slots::Store<slots::CoordinateSystemSetConstrainingType>(
      tableD, &Implementation::CoordinateSystemSetConstrainingType);
  slots::Store<slots::CoordinateSystemSetOrigin>(
      tableD, &Implementation::CoordinateSystemSetOrigin);
  slots::Store<slots::CoordinateSystemUnset>(tableD, &Implementation::CoordinateSystemUnset);
  slots::Store<slots::CoplaxisPlaneGetDirectionReferences>(
      tableD, &Implementation::CoplaxisPlaneGetDirectionReferences);
  slots::Store<slots::CoplaxisPlaneGetPlaneReference>(
      tableD, &Implementation::CoplaxisPlaneGetPlaneReference);
  slots::Store<slots::CornerGetBasePlateLayerReferences>(
      tableD, &Implementation::CornerGetBasePlateLayerReferences);
  slots::Store<slots::CornerGetGapSize>(tableD, &Implementation::CornerGetGapSize);
  slots::Store<slots::CornerGetOverlapRatio>(tableD, &Implementation::CornerGetOverlapRatio);
  slots::Store<slots::CornerGetThicknessFaces>(tableD, &Implementation::CornerGetThicknessFaces);
  slots::Store<slots::CornerGetType>(tableD, &Implementation::CornerGetType);
  slots::Store<slots::CornerSetGapSize>(tableD, &Implementation::CornerSetGapSize);
  slots::Store<slots::CornerSetOverlapRatio>(tableD, &Implementation::CornerSetOverlapRatio);
  slots::Store<slots::CornerSetType>(tableD, &Implementation::CornerSetType);
  slots::Store<slots::SolutionChangeDataIsEntityTransformed>(
      tableD, &Implementation::SolutionChangeDataIsEntityTransformed);
  slots::Store<slots::StructureAnalyserStandardiseStructures>(
      tableD, &Implementation::StructureAnalyserStandardiseStructures);
  // Implied groups and plain groups are two queries. The setter at the end of the run names
  // neither of them exactly: it speaks of top-level groups.
  slots::Store<slots::StructureObjectGetImpliedRigidObjectGroups>(
      tableD, &Implementation::StructureObjectGetImpliedRigidObjectGroups);
  slots::Store<slots::StructureObjectGetRigidObjectGroups>(
      tableD, &Implementation::StructureObjectGetRigidObjectGroups);
  slots::Store<slots::StructureObjectGetStructureLeafReferences>(
      tableD, &Implementation::StructureObjectGetStructureLeafReferences);
  slots::Store<slots::StructureObjectGetStructureMembers>(
      tableD, &Implementation::StructureObjectGetStructureMembers);
  // Getter and setter do not mirror each other: the getter ends in Behaviour, the setter two lines
  // below in BehaviourType. Changing only the verb gives a name that is not used here.
  slots::Store<slots::StructureObjectGetStructureObjectBehaviour>(
      tableD, &Implementation::StructureObjectGetStructureObjectBehaviour);
  slots::Store<slots::StructureObjectSetStructureObjectBehaviourType>(
      tableD, &Implementation::StructureObjectSetStructureObjectBehaviourType);
  slots::Store<slots::StructureObjectSetTopLevelRigidObjectGroups>(
      tableD, &Implementation::StructureObjectSetTopLevelRigidObjectGroups);
  slots::Store<slots::TopolAskFeatures>(tableD, &Implementation::TopolAskFeatures);
  slots::Store<slots::UserDefinedPatternDeleteOccurrence>(
      tableD, &Implementation::UserDefinedPatternDeleteOccurrence);
  slots::Store<slots::UserDefinedPatternGetOccurrenceTransform>(
      tableD, &Implementation::UserDefinedPatternGetOccurrenceTransform);
  // A second run of checks stored directly in this function, this time for model objects,
  // occurrences, sections and symmetry.
  slots::Store<slots::ValidateFacePattern>(tableD, &Implementation::ValidateFacePattern);
  slots::Store<slots::ValidateInstanceFlag>(tableD, &Implementation::ValidateInstanceFlag);
  slots::Store<slots::ValidateModelObject>(tableD, &Implementation::ValidateModelObject);
  slots::Store<slots::ValidateOccurrenceReferences>(tableD,
                                                    &Implementation::ValidateOccurrenceReferences);
  slots::Store<slots::ValidateOccurrenceTags>(tableD, &Implementation::ValidateOccurrenceTags);
  slots::Store<slots::ValidateRigidGroups>(tableD, &Implementation::ValidateRigidGroups);
  slots::Store<slots::ValidateRowDirectionReference>(
      tableD, &Implementation::ValidateRowDirectionReference);
  // Planar and Plane: this row and the next differ by two letters and are two checks. Compare slot
  // and function to the last letter.
  slots::Store<slots::ValidateSectionPlanarReferences>(
      tableD, &Implementation::ValidateSectionPlanarReferences);
  slots::Store<slots::ValidateSectionPlaneReferences>(
      tableD, &Implementation::ValidateSectionPlaneReferences);
  slots::Store<slots::ValidateSituatedReference>(tableD,
                                                 &Implementation::ValidateSituatedReference);
  slots::Store<slots::ValidateStandardPlaneReference>(
      tableD, &Implementation::ValidateStandardPlaneReference);
  slots::Store<slots::ValidateSplitSectionGeometry>(tableD,
                                                    &Implementation::ValidateSplitSectionGeometry);
  slots::Store<slots::ValidateSpreadInstances>(tableD, &Implementation::ValidateSpreadInstances);
  slots::Store<slots::ValidateSubObjectOrNone>(tableD, &Implementation::ValidateSubObjectOrNone);
  slots::Store<slots::ValidateSymmetryObject>(tableD, &Implementation::ValidateSymmetryObject);
  slots::Store<slots::ValidateSymmetryStructureBehaviour>(
      tableD, &Implementation::ValidateSymmetryStructureBehaviour);
  slots::Store<slots::ValidateSymmetryStructureMembers>(
      tableD, &Implementation::ValidateSymmetryStructureMembers);
  slots::Store<slots::ValidateUnusedGeometryReferences>(
      tableD, &Implementation::ValidateUnusedGeometryReferences);
  // Feature finders and their options; pattern linking, face marking and making.
  slots::Store<slots::FindGeometricAssemblyCloneFeatures>(
      tableD, &Implementation::FindGeometricAssemblyCloneFeatures);
  // FindGeometricChamfers and the earlier IdentifyChamfers are two separate actions, each with an
  // options type of its own. An option added to one is not seen by the other.
  slots::Store<slots::FindGeometricChamfers>(tableD, &Implementation::FindGeometricChamfers);
  slots::Store<slots::FindGeometricCloneFeatures>(tableD,
                                                  &Implementation::FindGeometricCloneFeatures);
  slots::Store<slots::FindGeometricFeaturePatterns>(tableD,
                                                    &Implementation::FindGeometricFeaturePatterns);
  slots::Store<slots::FindGeometricHoleFeatures>(tableD,
                                                 &Implementation::FindGeometricHoleFeatures);
  slots::Store<slots::GroupFeatures>(tableD, &Implementation::GroupFeatures);
  slots::Store<slots::FindGeometricChamfersOptionsGetMinUnderRatio>(
      tableD, &Implementation::FindGeometricChamfersOptionsGetMinUnderRatio);
  // The offset chamfer type and the preference for the outside are two properties whose names run
  // alike up to Chamfer; the second goes on in the plural.
  slots::Store<slots::FindGeometricChamfersOptionsGetOffsetChamferType>(
      tableD, &Implementation::FindGeometricChamfersOptionsGetOffsetChamferType);
  slots::Store<slots::FindGeometricChamfersOptionsGetOffsetChamfersPreferOutside>(
      tableD, &Implementation::FindGeometricChamfersOptionsGetOffsetChamfersPreferOutside);
  slots::Store<slots::FindGeometricChamfersOptionsGetOffsetRange>(
      tableD, &Implementation::FindGeometricChamfersOptionsGetOffsetRange);
  slots::Store<slots::FindGeometricChamfersOptionsGetUnderAngleRange>(
      tableD, &Implementation::FindGeometricChamfersOptionsGetUnderAngleRange);
  slots::Store<slots::FindGeometricChamfersOptionsSetMinUnderRatio>(
      tableD, &Implementation::FindGeometricChamfersOptionsSetMinUnderRatio);
  slots::Store<slots::FindGeometricChamfersOptionsSetOffsetChamferType>(
      tableD, &Implementation::FindGeometricChamfersOptionsSetOffsetChamferType);
  // The slot that ends in 2 takes the same setter as the row before it. The address is stored
  // twice, so the two slots cannot behave differently.
  slots::Store<slots::FindGeometricChamfersOptionsSetOffsetChamferType2>(
      tableD, &Implementation::FindGeometricChamfersOptionsSetOffsetChamferType);
  slots::Store<slots::FindGeometricChamfersOptionsSetOffsetChamfersPreferOutside>(
      tableD, &Implementation::FindGeometricChamfersOptionsSetOffsetChamfersPreferOutside);
  slots::Store<slots::FindGeometricChamfersOptionsSetOffsetRange>(
      tableD, &Implementation::FindGeometricChamfersOptionsSetOffsetRange);
  slots::Store<slots::FindGeometricChamfersOptionsSetUnderAngleRange>(
      tableD, &Implementation::FindGeometricChamfersOptionsSetUnderAngleRange);
  slots::Store<slots::FindGeometricFeaturePatternsOptionsGetFindPatternsOfPatterns>(
      tableD, &Implementation::FindGeometricFeaturePatternsOptionsGetFindPatternsOfPatterns);
  slots::Store<slots::FindGeometricFeaturePatternsOptionsSetFindPatternsOfPatterns>(
      tableD, &Implementation::FindGeometricFeaturePatternsOptionsSetFindPatternsOfPatterns);
  // Tolerance and angular tolerance are separate properties of the hole finder. Dropping the word
  // Angular on one side gives another valid name, which the build would accept if the two rows
  // have the same type.
  slots::Store<slots::FindGeometricHoleFeaturesOptionsGetAngularTolerance>(
      tableD, &Implementation::FindGeometricHoleFeaturesOptionsGetAngularTolerance);
  slots::Store<slots::FindGeometricHoleFeaturesOptionsGetCreateProfile>(
      tableD, &Implementation::FindGeometricHoleFeaturesOptionsGetCreateProfile);
  slots::Store<slots::FindGeometricHoleFeaturesOptionsGetSeedFaces>(
      tableD, &Implementation::FindGeometricHoleFeaturesOptionsGetSeedFaces);
  slots::Store<slots::FindGeometricHoleFeaturesOptionsGetSeedUnders>(
      tableD, &Implementation::FindGeometricHoleFeaturesOptionsGetSeedUnders);
  slots::Store<slots::FindGeometricHoleFeaturesOptionsGetTolerance>(
      tableD, &Implementation::FindGeometricHoleFeaturesOptionsGetTolerance);
  slots::Store<slots::FindGeometricHoleFeaturesOptionsSetAngularTolerance>(
      tableD, &Implementation::FindGeometricHoleFeaturesOptionsSetAngularTolerance);
  slots::Store<slots::FindGeometricHoleFeaturesOptionsSetCreateProfile>(
      tableD, &Implementation::FindGeometricHoleFeaturesOptionsSetCreateProfile);
  slots::Store<slots::FindGeometricHoleFeaturesOptionsSetSeedFaces>(
      tableD, &Implementation::FindGeometricHoleFeaturesOptionsSetSeedFaces);
  slots::Store<slots::FindGeometricHoleFeaturesOptionsSetSeedUnders>(
      tableD, &Implementation::FindGeometricHoleFeaturesOptionsSetSeedUnders);
  slots::Store<slots::FindGeometricHoleFeaturesOptionsSetTolerance>(
      tableD, &Implementation::FindGeometricHoleFeaturesOptionsSetTolerance);
  // Closed and open circular patterns are linked through two functions and not through one with a
  // flag, so the caller makes the choice by picking the slot.
  slots::Store<slots::LinkCircularPatternClosed>(tableD,
                                                 &Implementation::LinkCircularPatternClosed);
  slots::Store<slots::LinkCircularPatternOpen>(tableD, &Implementation::LinkCircularPatternOpen);
  slots::Store<slots::LinkRectangularPattern>(tableD, &Implementation::LinkRectangularPattern);
  slots::Store<slots::LinkUserDefinedPattern>(tableD, &Implementation::LinkUserDefinedPattern);
  // The Make rows have namesakes among the Create rows: MakeBlends here and CreateBlends further
  // down, for example, are two slots with two functions. The verb has to match on both sides of a
  // line.
  slots::Store<slots::MakeBlends>(tableD, &Implementation::MakeBlends);
  slots::Store<slots::MakeBodyBare>(tableD, &Implementation::MakeBodyBare);
  slots::Store<slots::MakeChamfer>(tableD, &Implementation::MakeChamfer);
  slots::Store<slots::MakeCoincidentFaces>(tableD, &Implementation::MakeCoincidentFaces);
  slots::Store<slots::MakeConnector>(tableD, &Implementation::MakeConnector);
  slots::Store<slots::MakeConstructionBody>(tableD, &Implementation::MakeConstructionBody);
  slots::Store<slots::MakeEntityHandle>(tableD, &Implementation::MakeEntityHandle);
  slots::Store<slots::MakeFeature>(tableD, &Implementation::MakeFeature);
  slots::Store<slots::MakeFeatureOptionsSetType>(tableD,
                                                 &Implementation::MakeFeatureOptionsSetType);
  slots::Store<slots::MakeFeatureOptionsSetUnders>(tableD,
                                                   &Implementation::MakeFeatureOptionsSetUnders);
  slots::Store<slots::MakeFeatureOptionsSetVariationalLabels>(
      tableD, &Implementation::MakeFeatureOptionsSetVariationalLabels);
  slots::Store<slots::MakeLaminarEdgeOffsets>(tableD, &Implementation::MakeLaminarEdgeOffsets);
  slots::Store<slots::MakeOffset>(tableD, &Implementation::MakeOffset);
  // The alignments of MakeOffset, apart from those of CreateOffset stored above. The maximum
  // deviation and the offset dominances belong to this family.
  slots::Store<slots::MakeOffsetOptionsGetAlignments>(
      tableD, &Implementation::MakeOffsetOptionsGetAlignments);
  slots::Store<slots::MakeOffsetOptionsGetMaxDeviation>(
      tableD, &Implementation::MakeOffsetOptionsGetMaxDeviation);
  slots::Store<slots::MakeOffsetOptionsGetOffsetDominances>(
      tableD, &Implementation::MakeOffsetOptionsGetOffsetDominances);
  slots::Store<slots::MakeOffsetOptionsSetAlignments>(
      tableD, &Implementation::MakeOffsetOptionsSetAlignments);
  slots::Store<slots::MakeOffsetOptionsSetMaxDeviation>(
      tableD, &Implementation::MakeOffsetOptionsSetMaxDeviation);
  slots::Store<slots::MakeOffsetOptionsSetOffsetDominances>(
      tableD, &Implementation::MakeOffsetOptionsSetOffsetDominances);
  slots::Store<slots::MakePlate>(tableD, &Implementation::MakePlate);
  // Sections and their geometry options.
  slots::Store<slots::SectionAddGeometry>(tableD, &Implementation::SectionAddGeometry);
  // The form without options is a row of its own with a function of its own. A caller through the
  // table has to pass every argument, so the short form cannot come from a default value.
  slots::Store<slots::SectionAddGeometryNoOptions>(tableD,
                                                   &Implementation::SectionAddGeometryNoOptions);
  slots::Store<slots::SectionAddGeometryOptionsGetBodies>(
      tableD, &Implementation::SectionAddGeometryOptionsGetBodies);
  slots::Store<slots::SectionAddGeometryOptionsGetFaces>(
      tableD, &Implementation::SectionAddGeometryOptionsGetFaces);
  slots::Store<slots::SectionAddGeometryOptionsSetBodies>(
      tableD, &Implementation::SectionAddGeometryOptionsSetBodies);
  slots::Store<slots::SectionAddGeometryOptionsSetFaces>(
      tableD, &Implementation::SectionAddGeometryOptionsSetFaces);
  slots::Store<slots::SectionGenerateGeometry>(tableD, &Implementation::SectionGenerateGeometry);
  slots::Store<slots::SectionGenerateGeometryNoOptions>(
      tableD, &Implementation::SectionGenerateGeometryNoOptions);
  // Bodies and faces are options of generating geometry and of adding geometry alike. The
  // accessors are doubled, and a change meant for both has to be made in both.
  slots::Store<slots::SectionGenerateGeometryOptionsGetBodies>(
      tableD, &Implementation::SectionGenerateGeometryOptionsGetBodies);
  slots::Store<slots::SectionGenerateGeometryOptionsGetFaces>(
      tableD, &Implementation::SectionGenerateGeometryOptionsGetFaces);
  slots::Store<slots::SectionGenerateGeometryOptionsSetBodies>(
      tableD, &Implementation::SectionGenerateGeometryOptionsSetBodies);
  slots::Store<slots::SectionGenerateGeometryOptionsSetFaces>(
      tableD, &Implementation::SectionGenerateGeometryOptionsSetFaces);
  slots::Store<slots::SectionGetCutInstances>(tableD, &Implementation::SectionGetCutInstances);
  slots::Store<slots::SectionGetSectionMapping>(tableD, &Implementation::SectionGetSectionMapping);
  slots::Store<slots::SectionGetSectionPlane>(tableD, &Implementation::SectionGetSectionPlane);

  // Toolkit features
  slots::Store<slots::FeatureComputeRigidPosition>(tableD, &Implementation::FeatureComputeRigidPosition);
  slots::Store<slots::FeatureDeleteWithSiblings>(tableD, &Implementation::FeatureDeleteWithSiblings);
  slots::Store<slots::FeatureFindCircularDependency>(tableD, &Implementation::FeatureFindCircularDependency);
  slots::Store<slots::FeatureGetBodies>(tableD, &Implementation::FeatureGetBodies);
  // Canonical topols, labelled topols and plain topols are three rows of this run, each with its
  // own function.
  slots::Store<slots::FeatureGetCanonicalTopols>(tableD, &Implementation::FeatureGetCanonicalTopols);
  slots::Store<slots::FeatureGetContourFlangeBendPosition>(tableD, &Implementation::FeatureGetContourFlangeBendPosition);
  slots::Store<slots::FeatureGetDependentFeatures>(tableD, &Implementation::FeatureGetDependentFeatures);
  // The Generic row stands beside the one above it and does not replace it;
  // EntityGetDependentFeatures, further down, is a third and is asked of an entity.
  slots::Store<slots::FeatureGetDependentFeaturesGeneric>(tableD, &Implementation::FeatureGetDependentFeaturesGeneric);
  slots::Store<slots::FeatureGetFindInclusion>(tableD, &Implementation::FeatureGetFindInclusion);
  slots::Store<slots::FeatureGetIdentifier>(tableD, &Implementation::FeatureGetIdentifier);
  slots::Store<slots::FeatureGetLabelledTopols>(tableD, &Implementation::FeatureGetLabelledTopols);
  slots::Store<slots::FeatureGetTopols>(tableD, &Implementation::FeatureGetTopols);
  slots::Store<slots::FeatureGetType>(tableD, &Implementation::FeatureGetType);
  slots::Store<slots::FeatureGetUnders>(tableD, &Implementation::FeatureGetUnders);
  slots::Store<slots::FeatureGetVariationalType>(tableD, &Implementation::FeatureGetVariationalType);
  slots::Store<slots::FeatureIsComplete>(tableD, &Implementation::FeatureIsComplete);
  slots::Store<slots::FeatureIsDormant>(tableD, &Implementation::FeatureIsDormant);
  slots::Store<slots::FeatureIsPristine>(tableD, &Implementation::FeatureIsPristine);
  // The name ends in Set but opens with Is: it is the reading side, and FeatureSetPropertyFlag at
  // the end of this run is the writing one.
  slots::Store<slots::FeatureIsPropertyFlagSet>(tableD, &Implementation::FeatureIsPropertyFlagSet);
  slots::Store<slots::FeatureProcedureRecreateCallbackInformationGetTransform>(tableD, &Implementation::FeatureProcedureRecreateCallbackInformationGetTransform);
  slots::Store<slots::FeatureSetDormant>(tableD, &Implementation::FeatureSetDormant);
  slots::Store<slots::FeatureSetFindInclusion>(tableD, &Implementation::FeatureSetFindInclusion);
  slots::Store<slots::FeatureSetIdentifier>(tableD, &Implementation::FeatureSetIdentifier);
  slots::Store<slots::FeatureSetPropertyFlag>(tableD, &Implementation::FeatureSetPropertyFlag);
  // Feature topology and unders edits and the accessors of their options.
  slots::Store<slots::FeatureRemoveTopols>(tableD, &Implementation::FeatureRemoveTopols);
  slots::Store<slots::FeatureRemoveTopolsOptionsGetBoundaryEdges>(tableD, &Implementation::FeatureRemoveTopolsOptionsGetBoundaryEdges);
  // The getter of the restore options takes the function that reads the boundary edges of the
  // remove options. The setter of the restore options, a few lines below, has its own function, so
  // a change to how these edges are kept must still suit the shared getter.
  slots::Store<slots::FeatureRestoreTopolsOptionsGetNonBoundaryEdges>(
      tableD, &Implementation::FeatureRemoveTopolsOptionsGetBoundaryEdges);
  slots::Store<slots::FeatureRemoveTopolsOptionsSetBoundaryEdges>(tableD, &Implementation::FeatureRemoveTopolsOptionsSetBoundaryEdges);
  slots::Store<slots::FeatureRestoreTopols>(tableD, &Implementation::FeatureRestoreTopols);
  slots::Store<slots::FeatureRestoreTopolsOptionsSetNonBoundaryEdges>(tableD, &Implementation::FeatureRestoreTopolsOptionsSetNonBoundaryEdges);
  slots::Store<slots::FeatureSetUnders>(tableD, &Implementation::FeatureSetUnders);
  // Three properties follow, getters before setters. DeleteLabels, DeleteUnders and NewUnders
  // overlap in their words by pairs, so check the whole ending.
  slots::Store<slots::FeatureSetUndersOptionsGetDeleteLabels>(tableD, &Implementation::FeatureSetUndersOptionsGetDeleteLabels);
  slots::Store<slots::FeatureSetUndersOptionsGetDeleteUnders>(tableD, &Implementation::FeatureSetUndersOptionsGetDeleteUnders);
  slots::Store<slots::FeatureSetUndersOptionsGetNewUnders>(tableD, &Implementation::FeatureSetUndersOptionsGetNewUnders);
  slots::Store<slots::FeatureSetUndersOptionsSetDeleteLabels>(tableD, &Implementation::FeatureSetUndersOptionsSetDeleteLabels);
  slots::Store<slots::FeatureSetUndersOptionsSetDeleteUnders>(tableD, &Implementation::FeatureSetUndersOptionsSetDeleteUnders);
  slots::Store<slots::FeatureSetUndersOptionsSetNewUnders>(tableD, &Implementation::FeatureSetUndersOptionsSetNewUnders);
  // Parts, profiles and 3D sketches, plates and their plate constructions.
  slots::Store<slots::PartGetBodies>(tableD, &Implementation::PartGetBodies);
  slots::Store<slots::PartGetFeatures>(tableD, &Implementation::PartGetFeatures);
  slots::Store<slots::PartGetProfiles>(tableD, &Implementation::PartGetProfiles);
  slots::Store<slots::PartGetSketches>(tableD, &Implementation::PartGetSketches);
  slots::Store<slots::ProfileGetBodies>(tableD, &Implementation::ProfileGetBodies);
  // A 3D sketch gives its bodies through the profile's function. Any assumption added to
  // ProfileGetBodies that holds for profiles alone would therefore also meet sketches.
  slots::Store<slots::ThreeDSketchGetBodies>(tableD, &Implementation::ProfileGetBodies);
  slots::Store<slots::ProfileGetPlane>(tableD, &Implementation::ProfileGetPlane);
  slots::Store<slots::PlateAddBorderFaces>(tableD, &Implementation::PlateAddBorderFaces);
  slots::Store<slots::PlateDelete>(tableD, &Implementation::PlateDelete);
  slots::Store<slots::PlateGetAllJoints>(tableD, &Implementation::PlateGetAllJoints);
  // FirstSideFaces, LayerFaces and BorderFaces are three sets asked of a plate. The border faces
  // are read through a row that says List and not Get.
  slots::Store<slots::PlateGetFirstSideFaces>(tableD, &Implementation::PlateGetFirstSideFaces);
  slots::Store<slots::PlateGetIdentifier>(tableD, &Implementation::PlateGetIdentifier);
  slots::Store<slots::PlateGetLayerFaces>(tableD, &Implementation::PlateGetLayerFaces);
  slots::Store<slots::PlateGetThickness>(tableD, &Implementation::PlateGetThickness);
  slots::Store<slots::PlateListBorderFaces>(tableD, &Implementation::PlateListBorderFaces);
  slots::Store<slots::PlateOffsetLayerFaces>(tableD, &Implementation::PlateOffsetLayerFaces);
  slots::Store<slots::PlateSetIdentifier>(tableD, &Implementation::PlateSetIdentifier);
  slots::Store<slots::PlateConstructionCreateHealPlane>(tableD, &Implementation::PlateConstructionCreateHealPlane);
  slots::Store<slots::PlateConstructionGetHealPlane>(tableD, &Implementation::PlateConstructionGetHealPlane);
  // The link between a plate and its construction has a row for each direction, this one and the
  // next. The same holds for connectors and bend constructions, through
  // ConnectorGetBendConstruction and BendConstructionGetConnector.
  slots::Store<slots::PlateConstructionGetPlate>(tableD, &Implementation::PlateConstructionGetPlate);
  slots::Store<slots::PlateGetPlateConstruction>(tableD, &Implementation::PlateGetPlateConstruction);
  // Construction geometry, wire bodies and direct face edits.
  slots::Store<slots::CreatePoint>(tableD, &Implementation::CreatePoint);
  // Points, lines, planes, circles, ellipses and spline curves each have a creator here and a row
  // that reads the data back, named EntityGet and Data, in the entity queries below. A new kind of
  // geometry would need both.
  slots::Store<slots::CreateLine>(tableD, &Implementation::CreateLine);
  slots::Store<slots::CreatePlane>(tableD, &Implementation::CreatePlane);
  slots::Store<slots::CreateCircle>(tableD, &Implementation::CreateCircle);
  slots::Store<slots::CreateEllipse>(tableD, &Implementation::CreateEllipse);
  slots::Store<slots::CreateSplineCurve>(tableD, &Implementation::CreateSplineCurve);
  slots::Store<slots::CreateWireBodies>(tableD, &Implementation::CreateWireBodies);
  slots::Store<slots::CurveParameteriseVector>(tableD, &Implementation::CurveParameteriseVector);
  // Stands apart from MakeBlends in the feature block; the two slots hold different functions.
  slots::Store<slots::CreateBlends>(tableD, &Implementation::CreateBlends);
  slots::Store<slots::CreateLaminarEdgeChanges>(tableD, &Implementation::CreateLaminarEdgeChanges);
  slots::Store<slots::CreateOffsetFaces>(tableD, &Implementation::CreateOffsetFaces);
  // Cut and Copy stand here, while Paste is in the block of one-shot edits. The accessors of the
  // cut options are further up again, beside those of the offset creation.
  slots::Store<slots::Cut>(tableD, &Implementation::Cut);
  slots::Store<slots::Copy>(tableD, &Implementation::Copy);
  // Entity, entity-handle and plate-face queries.
  slots::Store<slots::EntityFindCoincidentFaces>(
      tableD, &Implementation::EntityFindCoincidentFaces);
  slots::Store<slots::EntityFindReferenceBehaviour>(
      tableD, &Implementation::EntityFindReferenceBehaviour);
  slots::Store<slots::EntityGetCircleData>(tableD, &Implementation::EntityGetCircleData);
  slots::Store<slots::EntityGetCoordinateSystem>(
      tableD, &Implementation::EntityGetCoordinateSystem);
  // Reading a coordinate system from an attribute has its own row; it is not a fallback built into
  // the row before it, as far as the table shows two separate functions.
  slots::Store<slots::EntityGetCoordinateSystemFromAttribute>(
      tableD, &Implementation::EntityGetCoordinateSystemFromAttribute);
  slots::Store<slots::EntityGetDependentFeatures>(
      tableD, &Implementation::EntityGetDependentFeatures);
  slots::Store<slots::EntityGetEllipseData>(tableD, &Implementation::EntityGetEllipseData);
  slots::Store<slots::EntityGetEntityHandles>(tableD, &Implementation::EntityGetEntityHandles);
  slots::Store<slots::EntityGetGeometryType>(tableD, &Implementation::EntityGetGeometryType);
  slots::Store<slots::EntityGetLaminarEdgeControls>(
      tableD, &Implementation::EntityGetLaminarEdgeControls);
  slots::Store<slots::EntityGetLineData>(tableD, &Implementation::EntityGetLineData);
  slots::Store<slots::EntityGetPlaneData>(tableD, &Implementation::EntityGetPlaneData);
  slots::Store<slots::EntityGetPointData>(tableD, &Implementation::EntityGetPointData);
  slots::Store<slots::EntityGetSplineCurveData>(tableD, &Implementation::EntityGetSplineCurveData);
  // The way back from EntityGetEntityHandles: that row goes from an entity to its handles, this
  // one from a handle to its entities.
  slots::Store<slots::EntityHandleGetEntities>(tableD, &Implementation::EntityHandleGetEntities);
  slots::Store<slots::EntityHandleGetIdentifier>(
      tableD, &Implementation::EntityHandleGetIdentifier);
  slots::Store<slots::EntityHandleGetType>(tableD, &Implementation::EntityHandleGetType);
  slots::Store<slots::FaceGetPlate>(tableD, &Implementation::FaceGetPlate);
  // A face is asked about its place in a plate in two ways, as a layer face here and as a border
  // face in the next row.
  slots::Store<slots::FaceIsLayerFace>(tableD, &Implementation::FaceIsLayerFace);
  slots::Store<slots::FaceIsPlateBorderFace>(tableD, &Implementation::FaceIsPlateBorderFace);
  slots::Store<slots::FaceRemoveFromPlate>(tableD, &Implementation::FaceRemoveFromPlate);
  slots::Store<slots::EvaluateEntityId>(tableD, &Implementation::EvaluateEntityId);
  // The object slot takes the same function as the entity slot above. The function has to go on
  // accepting both kinds of use, since it cannot see from which slot it was called.
  slots::Store<slots::EvaluateEntityIdOfObject>(tableD, &Implementation::EvaluateEntityId);
  // Equivalence classes and face patterns.
  slots::Store<slots::EquivalenceClassAddMember>(tableD, &Implementation::EquivalenceClassAddMember);
  slots::Store<slots::EquivalenceClassGetHeadReference>(tableD, &Implementation::EquivalenceClassGetHeadReference);
  // The IfExists form is a separate function and not an argument of the row above, so a caller
  // states by its choice of slot which of the two it wants.
  slots::Store<slots::EquivalenceClassGetHeadReferenceIfExists>(tableD, &Implementation::EquivalenceClassGetHeadReferenceIfExists);
  slots::Store<slots::EquivalenceClassGetMembers>(tableD, &Implementation::EquivalenceClassGetMembers);
  slots::Store<slots::EquivalenceClassGetRedundantMembers>(tableD, &Implementation::EquivalenceClassGetRedundantMembers);
  slots::Store<slots::EquivalenceClassGetType>(tableD, &Implementation::EquivalenceClassGetType);
  slots::Store<slots::EquivalenceClassGetUsingObjects>(tableD, &Implementation::EquivalenceClassGetUsingObjects);
  // The non-persistent variant again has its own row; without the ending the name is that of the
  // row above.
  slots::Store<slots::EquivalenceClassGetUsingObjectsNonPersistent>(tableD, &Implementation::EquivalenceClassGetUsingObjectsNonPersistent);
  slots::Store<slots::EquivalenceClassMerge>(tableD, &Implementation::EquivalenceClassMerge);
  slots::Store<slots::EquivalenceClassRemoveMember>(tableD, &Implementation::EquivalenceClassRemoveMember);
  slots::Store<slots::EquivalenceClassSplit>(tableD, &Implementation::EquivalenceClassSplit);
  // The classified occurrence and the plain one in the next row are two queries with a function
  // each.
  slots::Store<slots::FacePatternGetClassifiedOccurrence>(tableD, &Implementation::FacePatternGetClassifiedOccurrence);
  slots::Store<slots::FacePatternGetOccurrence>(tableD, &Implementation::FacePatternGetOccurrence);
  slots::Store<slots::FacePatternGetOccurrenceCount>(tableD, &Implementation::FacePatternGetOccurrenceCount);
  slots::Store<slots::FacePatternGetOccurrenceTransform>(tableD, &Implementation::FacePatternGetOccurrenceTransform);
  slots::Store<slots::FacePatternGetRigidOccurrences>(tableD, &Implementation::FacePatternGetRigidOccurrences);
  slots::Store<slots::FacePatternSetChangeSpacing>(tableD, &Implementation::FacePatternSetChangeSpacing);
  // Bend constructions, blend-face attributes, bodies through the toolkit, blend unders.
  slots::Store<slots::BendConstructionCreateInnerGeometry>(tableD, &Implementation::BendConstructionCreateInnerGeometry);
  slots::Store<slots::BendConstructionCreateOuterGeometry>(tableD, &Implementation::BendConstructionCreateOuterGeometry);
  slots::Store<slots::BendConstructionGetConnector>(tableD, &Implementation::BendConstructionGetConnector);
  slots::Store<slots::BendConstructionGetInnerGeometry>(tableD, &Implementation::BendConstructionGetInnerGeometry);
  slots::Store<slots::BendConstructionGetOuterGeometry>(tableD, &Implementation::BendConstructionGetOuterGeometry);
  // A property of the blend attribute data. The session options on blend radius change, stored in
  // the option run, are separate slots.
  slots::Store<slots::BlendAttributeDataGetRadiusChangeBehaviourType>(tableD, &Implementation::BlendAttributeDataGetRadiusChangeBehaviourType);
  slots::Store<slots::BlendAttributeDataSetRadiusChangeBehaviourType>(tableD, &Implementation::BlendAttributeDataSetRadiusChangeBehaviourType);
  slots::Store<slots::BodyAskConstructions>(tableD, &Implementation::BodyAskConstructions);
  slots::Store<slots::BodyContractConstructions>(tableD, &Implementation::BodyContractConstructions);
  slots::Store<slots::BodyExpandConstructionBodies>(tableD, &Implementation::BodyExpandConstructionBodies);
  slots::Store<slots::BodyExpandConstructionBodiesOptionsGetKeepDisconnected>(tableD, &Implementation::BodyExpandConstructionBodiesOptionsGetKeepDisconnected);
  slots::Store<slots::BodyExpandConstructionBodiesOptionsSetKeepDisconnected>(tableD, &Implementation::BodyExpandConstructionBodiesOptionsSetKeepDisconnected);
  slots::Store<slots::BodyFeatureDependencies>(tableD, &Implementation::BodyFeatureDependencies);
  slots::Store<slots::BodyFindFeatures>(tableD, &Implementation::BodyFindFeatures);
  // Joints and plates are both looked up by identifier on a body, but the names differ in the
  // verb: Find for joints, Get for plates.
  slots::Store<slots::BodyFindJointsById>(tableD, &Implementation::BodyFindJointsById);
  slots::Store<slots::BodyGetEntityHandles>(tableD, &Implementation::BodyGetEntityHandles);
  slots::Store<slots::BodyGetParentBody>(tableD, &Implementation::BodyGetParentBody);
  slots::Store<slots::BodyGetPlatesById>(tableD, &Implementation::BodyGetPlatesById);
  slots::Store<slots::BodyIsConstruction>(tableD, &Implementation::BodyIsConstruction);
  // A construction body and the parent of one are told apart by two rows; the longer name contains
  // the shorter in full.
  slots::Store<slots::BodyIsConstructionParent>(tableD, &Implementation::BodyIsConstructionParent);
  slots::Store<slots::BodyIsPasteTool>(tableD, &Implementation::BodyIsPasteTool);
  slots::Store<slots::BuildBlendUnders>(tableD, &Implementation::BuildBlendUnders);
  // Rigid-feature information, virtual vertices and wrap cuts.
  slots::Store<slots::RPFInformationGetForceRemoveRecreate>(
      tableD, &Implementation::RPFInformationGetForceRemoveRecreate);
  // Four properties have a getter and a setter each in this run. LabelRelationships and
  // LabelShells share their first word, so compare the ending when copying a line.
  slots::Store<slots::RPFInformationGetLabelRelationships>(
      tableD, &Implementation::RPFInformationGetLabelRelationships);
  slots::Store<slots::RPFInformationGetLabelShells>(tableD,
                                                    &Implementation::RPFInformationGetLabelShells);
  slots::Store<slots::RPFInformationGetToolBody>(tableD, &Implementation::RPFInformationGetToolBody);
  slots::Store<slots::RPFInformationSetForceRemoveRecreate>(
      tableD, &Implementation::RPFInformationSetForceRemoveRecreate);
  slots::Store<slots::RPFInformationSetLabelRelationships>(
      tableD, &Implementation::RPFInformationSetLabelRelationships);
  slots::Store<slots::RPFInformationSetLabelShells>(tableD,
                                                    &Implementation::RPFInformationSetLabelShells);
  slots::Store<slots::RPFInformationSetToolBody>(tableD, &Implementation::RPFInformationSetToolBody);
  slots::Store<slots::VirtualVertexGetDefiningReferences>(
      tableD, &Implementation::VirtualVertexGetDefiningReferences);
  slots::Store<slots::VirtualVertexGetPointEntity>(tableD,
                                                   &Implementation::VirtualVertexGetPointEntity);
  slots::Store<slots::WrapCutGetCutFaceRefs>(tableD, &Implementation::WrapCutGetCutFaceRefs);
  // Instances, the comparison of two sessions, the session's tests and the check of items.
  slots::Store<slots::InstanceGetBody>(tableD, &Implementation::InstanceGetBody);
  slots::Store<slots::InstanceGetPart>(tableD, &Implementation::InstanceGetPart);
  slots::Store<slots::InstanceGetTransform>(tableD, &Implementation::InstanceGetTransform);
  slots::Store<slots::InstanceSetTransform>(tableD, &Implementation::InstanceSetTransform);
  // A function of its own, apart from DebugCompareInteractions and its form with a tolerance near
  // the top.
  slots::Store<slots::InteractionCompare>(tableD, &Implementation::InteractionCompare);
  slots::Store<slots::IsASectionInstance>(tableD, &Implementation::IsASectionInstance);
  // Here and two rows below, Set stands at the end of a name that opens with Is: these slots
  // report whether callbacks are set and do not set them.
  slots::Store<slots::IsRPFRemoveRecreateCallbacksSet>(
      tableD, &Implementation::IsRPFRemoveRecreateCallbacksSet);
  slots::Store<slots::IsSeenBody>(tableD, &Implementation::IsSeenBody);
  slots::Store<slots::IsSurfaceExtensionCallbackSet>(
      tableD, &Implementation::IsSurfaceExtensionCallbackSet);
  slots::Store<slots::CheckItems>(tableD, &Implementation::CheckItems);
  // Runs last and receives the same table, so a slot it shared with a line above would end up with
  // its value. New checks should be stored in one of the two places only.
  RegisterTableAChecks(tableD);
}
