// The table-A rows: the argument checks and tag-level queries the front runs before a public
// call. Stored like every other row (see RegisterImplementation).
#include <zem/Slots.h>

#include "api/Implementation.h"
#include "api/RegisterImplementation.h"

void RegisterTableAChecks(void** tableD) {
  using ZEMUNIT015::Implementation;
  namespace slots = ZEM::slots;
  // Table A: checks of blends, chamfers, laminar edge controls and toolkit features.
  slots::Store<slots::ValidateFaceIsBlend>(tableD, &Implementation::ValidateFaceIsBlend);
  slots::Store<slots::ValidateFaceIsChamfer>(tableD, &Implementation::ValidateFaceIsChamfer);
  slots::Store<slots::ValidateFeatureIdentifiers>(tableD, &Implementation::ValidateFeatureIdentifiers);
  slots::Store<slots::ValidateFeatureUnders>(tableD, &Implementation::ValidateFeatureUnders);
  slots::Store<slots::ValidateGroupsOfFeatures>(tableD, &Implementation::ValidateGroupsOfFeatures);
  slots::Store<slots::ValidateIdentifyBlends>(tableD, &Implementation::ValidateIdentifyBlends);
  slots::Store<slots::ValidateLaminarEdgeControls>(tableD, &Implementation::ValidateLaminarEdgeControls);
  slots::Store<slots::ValidateLaminarEntity>(tableD, &Implementation::ValidateLaminarEntity);
  slots::Store<slots::ValidateLaminarEntityArray>(tableD, &Implementation::ValidateLaminarEntityArray);
  slots::Store<slots::ValidateMakeBlends>(tableD, &Implementation::ValidateMakeBlends);
  slots::Store<slots::ValidateManyFacesOneBody>(tableD, &Implementation::ValidateManyFacesOneBody);
  slots::Store<slots::ValidatePartitionOfFeatures>(tableD, &Implementation::ValidatePartitionOfFeatures);
  // Table A: checks of values, records and single tags.
  slots::Store<slots::ValidateFindValue>(tableD, &Implementation::ValidateFindValue);
  slots::Store<slots::ValidateFindValueOfAngle>(tableD, &Implementation::ValidateFindValue);
  slots::Store<slots::ValidateFindValueRange>(tableD, &Implementation::ValidateFindValueRange);
  slots::Store<slots::ValidateFindValueRangeOfAngles>(tableD, &Implementation::ValidateFindValueRangeOfAngles);
  slots::Store<slots::ValidateLineData>(tableD, &Implementation::ValidateLineData);
  slots::Store<slots::ValidateOffsetDirectionData>(tableD, &Implementation::ValidateOffsetDirectionData);
  slots::Store<slots::ValidateOffsetDominance>(tableD, &Implementation::ValidateOffsetDominance);
  slots::Store<slots::ValidatePreviewSeed>(tableD, &Implementation::ValidatePreviewSeed);
  slots::Store<slots::ValidateSectionPlaneData>(tableD, &Implementation::ValidateSectionPlaneData);
  slots::Store<slots::ValidateSetOfAxes>(tableD, &Implementation::ValidateSetOfAxes);
  slots::Store<slots::ValidateSpecifiedType>(tableD, &Implementation::ValidateSpecifiedType);
  slots::Store<slots::ValidateStrictSmallChange>(tableD, &Implementation::ValidateStrictSmallChange);
  slots::Store<slots::ValidateKernelEntityOrObject>(tableD, &Implementation::ValidateKernelEntityOrObject);
  slots::Store<slots::ValidateMark>(tableD, &Implementation::ValidateMark);
  slots::Store<slots::ValidateObject>(tableD, &Implementation::ValidateObject);
  slots::Store<slots::ValidatePointedValue>(tableD, &Implementation::ValidatePointedValue);
  slots::Store<slots::ValidateSessionOnly>(tableD, &Implementation::ValidateSessionOnly);
  slots::Store<slots::ValidateSparseGeometryTags>(tableD, &Implementation::ValidateSparseGeometryTags);
  slots::Store<slots::ValidateStepTagPairs>(tableD, &Implementation::ValidateStepTagPairs);
  slots::Store<slots::ValidateTagOrSession>(tableD, &Implementation::ValidateTagOrSession);
  slots::Store<slots::ValidateTrackingData>(tableD, &Implementation::ValidateTrackingData);
  slots::Store<slots::ValidateSuppliedSpline>(tableD, &Implementation::ValidateSuppliedSpline);
  // Table A: checks of direct face and body edits and of body searches.
  slots::Store<slots::ValidateFindAssemblyCloneFeatures>(tableD, &Implementation::ValidateFindAssemblyCloneFeatures);
  slots::Store<slots::ValidateFindInputEntities>(tableD, &Implementation::ValidateFindInputEntities);
  slots::Store<slots::ValidateFindWithinBody>(tableD, &Implementation::ValidateFindWithinBody);
  slots::Store<slots::ValidateGeometryForBody>(tableD, &Implementation::ValidateGeometryForBody);
  slots::Store<slots::ValidateMapEntityHandle>(tableD, &Implementation::ValidateMapEntityHandle);
  slots::Store<slots::ValidateOffsetFacePairs>(tableD, &Implementation::ValidateOffsetFacePairs);
  slots::Store<slots::ValidateReplaceFaces>(tableD, &Implementation::ValidateReplaceFaces);
  slots::Store<slots::ValidateRequestedOffsetEntities>(tableD, &Implementation::ValidateRequestedOffsetEntities);
  slots::Store<slots::ValidateRequestedProfilePoint>(tableD, &Implementation::ValidateRequestedProfilePoint);
  slots::Store<slots::ValidateRequestedTaperFaces>(tableD, &Implementation::ValidateRequestedTaperFaces);
  slots::Store<slots::ValidateSpecifiedReplaceArrays>(tableD, &Implementation::ValidateSpecifiedReplaceArrays);
  slots::Store<slots::ValidateTiedFaceArrays>(tableD, &Implementation::ValidateTiedFaceArrays);
  // Table-A checks of blend and chamfer records.
  slots::Store<slots::ValidateBlendCaps>(tableD, &Implementation::ValidateBlendCaps);
  slots::Store<slots::ValidateBlendDataArrayUsage>(tableD, &Implementation::ValidateBlendDataArrayUsage);
  slots::Store<slots::ValidateCandidateBlends>(tableD, &Implementation::ValidateCandidateBlends);
  slots::Store<slots::ValidateDefinedBlends>(tableD, &Implementation::ValidateDefinedBlends);
  slots::Store<slots::ValidateEachBlendLabelledFace>(tableD, &Implementation::ValidateEachBlendLabelledFace);
  slots::Store<slots::ValidateChamferData>(tableD, &Implementation::ValidateChamferData);
  slots::Store<slots::ValidateChamferDataArray>(tableD, &Implementation::ValidateChamferDataArray);
  slots::Store<slots::ValidateChamferDataGroups>(tableD, &Implementation::ValidateChamferDataGroups);
  slots::Store<slots::ValidateChamferDataGroupsUnique>(tableD, &Implementation::ValidateChamferDataGroupsUnique);
  // Table-A checks of bodies, parts, profiles and entities.
  slots::Store<slots::ValidateBodiesAndProfiles>(tableD, &Implementation::ValidateBodiesAndProfiles);
  slots::Store<slots::ValidateBodiesForPart>(tableD, &Implementation::ValidateBodiesForPart);
  slots::Store<slots::ValidateBodiesForParts>(tableD, &Implementation::ValidateBodiesForParts);
  slots::Store<slots::ValidateBodyAndObject>(tableD, &Implementation::ValidateBodyAndObject);
  slots::Store<slots::ValidateBodyIdentifier>(tableD, &Implementation::ValidateBodyIdentifier);
  slots::Store<slots::ValidateBodyOrPartWithoutSketches>(tableD, &Implementation::ValidateBodyOrPartWithoutSketches);
  slots::Store<slots::ValidateBooleanFlags>(tableD, &Implementation::ValidateBooleanFlags);
  slots::Store<slots::ValidateCleanBody>(tableD, &Implementation::ValidateCleanBody);
  slots::Store<slots::ValidateDrawingPlaneBodies>(tableD, &Implementation::ValidateDrawingPlaneBodies);
  slots::Store<slots::ValidateEachFace>(tableD, &Implementation::ValidateEachFace);
  slots::Store<slots::ValidateEdgeAndProfile>(tableD, &Implementation::ValidateEdgeAndProfile);
  slots::Store<slots::ValidateEntityAsFace>(tableD, &Implementation::ValidateEntityAsFace);
  slots::Store<slots::ValidateEntityBodyOrPart>(tableD, &Implementation::ValidateEntityBodyOrPart);
  slots::Store<slots::ValidateEntityHandle>(tableD, &Implementation::ValidateEntityHandle);
  // Table-A checks of geometry records and reference sets.
  slots::Store<slots::ValidateChangedConnectorNeutralFactors>(tableD, &Implementation::ValidateChangedConnectorNeutralFactors);
  slots::Store<slots::ValidateCircleData>(tableD, &Implementation::ValidateCircleData);
  slots::Store<slots::ValidateConnectorNeutralFactor>(tableD, &Implementation::ValidateConnectorNeutralFactor);
  slots::Store<slots::ValidateCoplaxisPlaneReferences>(tableD, &Implementation::ValidateCoplaxisPlaneReferences);
  slots::Store<slots::ValidateCoplaxisReferenceGeometry>(tableD, &Implementation::ValidateCoplaxisReferenceGeometry);
  slots::Store<slots::ValidateCorrespondingReferences>(tableD, &Implementation::ValidateCorrespondingReferences);
  slots::Store<slots::ValidateDefinedClassMembers>(tableD, &Implementation::ValidateDefinedClassMembers);
  slots::Store<slots::ValidateDividingPlanePairs>(tableD, &Implementation::ValidateDividingPlanePairs);
  slots::Store<slots::ValidateDrawnCurveRanges>(tableD, &Implementation::ValidateDrawnCurveRanges);
  slots::Store<slots::ValidateDrawnWrapCutReferences>(tableD, &Implementation::ValidateDrawnWrapCutReferences);
  slots::Store<slots::ValidateEdgeAxisReference>(tableD, &Implementation::ValidateEdgeAxisReference);
  slots::Store<slots::ValidateEdgeChangeData>(tableD, &Implementation::ValidateEdgeChangeData);
  slots::Store<slots::ValidateEllipseData>(tableD, &Implementation::ValidateEllipseData);
  // Table-A checks of plate thicknesses, pattern definitions, contour flanges and pattern edits.
  slots::Store<slots::ValidateChangedPlateThickness>(tableD, &Implementation::ValidateChangedPlateThickness);
  slots::Store<slots::ValidateCircularPatternDefinition>(tableD, &Implementation::ValidateCircularPatternDefinition);
  slots::Store<slots::ValidateContourFlangeReferences>(tableD, &Implementation::ValidateContourFlangeReferences);
  slots::Store<slots::ValidateEditCircularFacePattern>(tableD, &Implementation::ValidateEditCircularFacePattern);
  slots::Store<slots::ValidateEditRectangularFacePattern>(tableD, &Implementation::ValidateEditRectangularFacePattern);
  slots::Store<slots::ValidateSimpleRectangularPattern>(tableD, &Implementation::ValidateSimpleRectangularPattern);
}
