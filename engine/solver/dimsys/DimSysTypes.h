// The dimension system's own vocabulary: node, dimension, piece and rule kinds, statuses,
// results, abort codes and drag kinds. Every value is 32 bits; the converters of DimSys3D carry
// them to and from the solver library.
#pragma once

#include <cstdint>

#include "solver/dimsys/DimSysGType.h"

namespace ZEMUNIT015 {

// GNode has a second role: DimSysDTypeIsValueType uses it as the answer for a dimension that
// carries no value, while DNode and RNode are its two positive answers.
enum DimSysNodeType : int32_t {
  DimSysNodeTypeGNode = 0,
  DimSysNodeTypeDNode = 1,
  DimSysNodeTypeRNode = 2,
  DimSysNodeTypeENode = 3,
  DimSysNodeTypeVNode = 4,
  DimSysNodeTypePNode = 5,
  DimSysNodeTypeRuleNode = 6,
};

// The text table in DimSysUtils.cpp repeats these numbers as literals, so a new kind needs a row
// there as well. NumberOfGeometries knows the kinds 0 to 23; 24 to 40 fail its check, so a new
// kind that takes geometries needs a case there too.
enum DimSysDType : int32_t {
  DimSysDTypeDistance = 0,
  DimSysDTypeAngle = 1,
  DimSysDTypeConcentric = 2,
  DimSysDTypeRadius = 3,
  DimSysDTypeParallel = 4,
  DimSysDTypePerpendicular = 5,
  DimSysDTypeCoincident = 6,
  DimSysDTypeTangent = 7,
  DimSysDTypeMajorRadius = 8,
  DimSysDTypeMinorRadius = 9,
  DimSysDTypeEqualRadius = 10,
  DimSysDTypeMidpoint = 11,
  DimSysDTypeDependence = 12,
  DimSysDTypeEqualParameter = 13,
  DimSysDTypeEqualDirection = 14,
  DimSysDTypeEqualCurvature = 15,
  DimSysDTypeEqualFirstDerivative = 16,
  DimSysDTypeEqualSecondDerivative = 17,
  DimSysDTypeCurveLength = 18,
  DimSysDTypeSymmetric = 19,
  DimSysDTypeHalfAngle = 20,
  DimSysDTypeCoincidentAroundSpine = 21,
  DimSysDTypeCoincidentWithSpine = 22,
  DimSysDTypeEqualHalfAngle = 23,
  DimSysDTypeEqualCurvatureVector = 24,
  DimSysDTypeAnglePlanar = 25,
  DimSysDTypeIdentical = 26,
  DimSysDTypeEqualDistance = 27,
  DimSysDTypePatterned = 28,
  DimSysDTypeNormal = 29,
  DimSysDTypeOffset = 30,
  DimSysDTypeSimpleDependence = 31,
  DimSysDTypePatterned2D = 32,
  DimSysDTypePatternValue = 33,
  DimSysDTypePatterned2DValue1 = 34,
  DimSysDTypePatterned2DValue2 = 35,
  DimSysDTypeEqualRelativeTransform = 36,
  DimSysDTypeArcLength = 37,
  DimSysDTypeLockWhole = 38,
  DimSysDTypeLockCentre = 39,
  DimSysDTypeLockDirection = 40,
};

// The numbers lie in separate blocks, 0 to 6, 20 to 25, 40 to 42, 60 to 64 and 80 to 82. A value
// is therefore no index into a dense array, and code that loops from the first to the last value
// meets numbers without a name.
enum DimSysPieceType : int32_t {
  DimSysPieceTypeDNode = 0,
  DimSysPieceTypeRNode = 1,
  DimSysPieceTypeENode = 2,
  DimSysPieceTypePNodeFixed = 3,
  DimSysPieceTypeGNodeRigid = 4,
  DimSysPieceTypeGNodeFixed = 5,
  DimSysPieceTypeGNode = 6,
  DimSysPieceTypeDImpliedParallel = 20,
  DimSysPieceTypeDImpliedPerpendicular = 21,
  DimSysPieceTypeDImpliedCoincident = 22,
  DimSysPieceTypeDImpliedEqualRadius = 23,
  DimSysPieceTypeDImpliedEqualMinorRadius = 24,
  DimSysPieceTypeDImpliedEqualHalfAngle = 25,
  DimSysPieceTypeImpliedParallel = 40,
  DimSysPieceTypeImpliedPerpendicular = 41,
  DimSysPieceTypeImpliedCoincident = 42,
  DimSysPieceTypeRigidParallel = 60,
  DimSysPieceTypeRigidPerpendicular = 61,
  DimSysPieceTypeRigidAngle = 62,
  DimSysPieceTypeRigidCoincident = 63,
  DimSysPieceTypeRigidDistance = 64,
  DimSysPieceTypeClassParallel = 80,
  DimSysPieceTypeClassConcentric = 81,
  DimSysPieceTypeClassPlanar = 82,
};

// The values run from 0 to 13 without a gap. A default DimSysRuleData reads as DoNotMove, which is
// a real rule and not a marker for an unset one.
enum DimSysRuleType : int32_t {
  DimSysRuleTypeDoNotMove = 0,
  DimSysRuleTypeDoNotRotate = 1,
  DimSysRuleTypeRelativeAngle = 2,
  DimSysRuleTypeTranslate = 3,
  DimSysRuleTypeMinimiseTranslation = 4,
  DimSysRuleTypeKeepRadius = 5,
  DimSysRuleTypeKeepMinorRadius = 6,
  DimSysRuleTypeKeepHalfAngle = 7,
  DimSysRuleTypeKeepPlanarAngle = 8,
  DimSysRuleTypeKeepParallel = 9,
  DimSysRuleTypeKeepCoincident = 10,
  DimSysRuleTypeKeepDistance = 11,
  DimSysRuleTypeKeepPatternValue = 12,
  DimSysRuleTypeComposite = 13,
};

// Zero is Unknown, so a zero-initialised status claims neither that the rule was imposed nor that
// it was refused.
enum DimSysRuleStatus : int32_t {
  DimSysRuleStatusUnknown = 0,
  DimSysRuleStatusImposed = 1,
  DimSysRuleStatusNotImposedOverDefining = 2,
  DimSysRuleStatusNotImposedRedundant = 3,
};

// Success is zero, so a plain truth test on the result reads the wrong way round: compare with
// Succeeded instead. The names are also stored as strings in the text table, and renaming a value
// here leaves its text as it was.
enum DimSysConfigureResult : int32_t {
  DimSysConfigureResultSucceeded = 0,
  DimSysConfigureResultFailedOverDefined = 1,
  DimSysConfigureResultFailedNoSolution = 2,
  DimSysConfigureResultFailedAddSupports = 3,
  DimSysConfigureResultFailedModelNotSupported = 4,
  DimSysConfigureResultFailed = 5,
  DimSysConfigureResultAborted = 6,
  DimSysConfigureResultFailedAddDirectConditions = 7,
  DimSysConfigureResultFailedInvalidNextRule = 8,
  DimSysConfigureResultFailedUndesirableSolutionImplied = 9,
  DimSysConfigureResultFailedInactiveMadeUnsatisfied = 10,
  DimSysConfigureResultNoDrivingDimension = 11,
  DimSysConfigureResultFailedNotConsistent = 12,
  DimSysConfigureResultFailedCoundNotBeExcited = 13,
  DimSysConfigureResultFailedUnexpectedMovement = 14,
};

// The border between 6 and 7 matters: DimSysAbortCodeToCodePosition sends 0 to 6 to one code
// position and 7 and 8 to another, by comparing numbers. Renumbering a code can move it into the
// other group.
enum DimSysAbortCode : int32_t {
  DimSysAbortCodeStartingNumericalSolving = 0,
  DimSysAbortCodeNumericalSize = 1,
  DimSysAbortCodeOverdefinedAny = 2,
  DimSysAbortCodeOverdefinedRegions = 3,
  DimSysAbortCodeOther = 4,
  DimSysAbortCodeSolveSize = 5,
  DimSysAbortCodeStatusCalcSize = 6,
  DimSysAbortCodeKSVAutodefineEvalStart = 7,
  DimSysAbortCodeKSVConfigure = 8,
};

// Abort is zero, so a response that is merely zero-initialised means Abort; Continue has to be set
// on purpose.
enum DimSysAbortResponse : int32_t {
  DimSysAbortResponseAbort = 0,
  DimSysAbortResponseContinue = 1,
};

// The values are spelled with Outcome where the type says Result, and the text lookup has to strip
// the spelling of the values.
enum DimSysAutodefineResult : int32_t {
  DimSysAutodefineOutcomeSucceeded = 0,
  DimSysAutodefineOutcomeInitialModelFailed = 1,
  DimSysAutodefineOutcomeFailed = 2,
  DimSysAutodefineOutcomeAborted = 3,
};

// There is no value 4.
enum DimSysDragTransformation : int32_t {
  DimSysDragTransformationTranslation = 0,
  DimSysDragTransformationAxialRotation = 1,
  DimSysDragTransformationGeneral = 2,
  DimSysDragTransformationRadius = 3,
  // The text table skips 4 as well, so asking for the text of a 4 cast to this type fails the
  // lookup's check.
  DimSysDragTransformationMinorRadius = 5,
  DimSysDragTransformationHalfAngle = 6,
  DimSysDragTransformationAlongCurve = 7,
  DimSysDragTransformationOffsetDistance = 8,
  DimSysDragTransformationScaleFactor = 9,
};

enum DimSysDragOption : int32_t {
  DimSysDragOptionPossible = 0,
  DimSysDragOptionSpecific = 1,
};

// The value names lack the word Type, which is why their short text is cut after
// DimSysOverdefinedRegion: value 2 reads as General.
enum DimSysOverdefinedRegionType : int32_t {
  DimSysOverdefinedRegionClassContradictionParallel = 0,
  DimSysOverdefinedRegionClassContradictionPosition = 1,
  DimSysOverdefinedRegionGeneral = 2,
  DimSysOverdefinedRegionOrphaned = 3,
};

// No value stands for "no relationship": a default BRLFoundRelationship already reads as Coplanar,
// and what marks it as untouched is its stamp of -1 and its null entities.
enum BRLRelationshipType : int32_t {
  BRLRelationshipTypeCoplanar = 0,
  BRLRelationshipTypeCoaxial = 1,
  BRLRelationshipTypeParallel = 2,
  BRLRelationshipTypePerpendicular = 3,
  BRLRelationshipTypeCoplaxis = 4,
  BRLRelationshipTypeTangent = 5,
  BRLRelationshipTypeSymmetric = 6,
  BRLRelationshipTypeSimilar = 7,
  BRLRelationshipTypeTangentAtEdge = 8,
};

// Statuses without texts: plain value ranges. The values the engine relies on are named.
enum DimSysGNodeStatus : int32_t {
  DimSysGNodeStatusUnknown = 0,
  DimSysGNodeStatusFixed = 1,
  // The numbers 2 to 7 have no name but fit the type, so a switch over this status needs a default
  // branch.
  DimSysGNodeStatusWellDefined = 8,
  DimSysGNodeStatusUnderDefined = 9,
};
// The underlying type is fixed, so any int32_t can be held by this enumeration and those below,
// even where a single number is named.
enum DimSysDNodeStatus : int32_t { DimSysDNodeStatusUnknown = 0 };
// Other is 4, so a zero-initialised status is a different, unnamed one.
enum DimSysSatisfiedStatus : int32_t { DimSysSatisfiedStatusOther = 4 };
enum DimSysFreedomExcitationStatus : int32_t { DimSysFreedomExcitationStatusNotReached = 0 };
enum DimSysHalfSpace : int32_t { DimSysHalfSpaceNone = 0 };
enum DimSysDimensionTo : int32_t { DimSysDimensionToDefault = 0 };
enum DimSysEvaluateMode : int32_t { DimSysEvaluateModeSolver = 2 };
// Some: over-defined, the regions not (all) identified; Listed: the regions are listed.
enum DimSysOverdefinedRegionsReturn : int32_t {
  DimSysOverdefinedRegionsReturnNone = 0,
  DimSysOverdefinedRegionsReturnSome = 1,
  DimSysOverdefinedRegionsReturnListed = 2
};
enum DimSysSolveType : int32_t { DimSysSolveTypeFull = 0, DimSysSolveTypeIncremental = 1 };
enum DimSysUndoMode : int32_t { DimSysUndoModeDefault = 0 };
enum DimSysDragResult : int32_t { DimSysDragResultAccepted = 0 };
// The default is 2, not zero: a mode that is only zero-initialised is not the default mode.
enum DimSysDragMode : int32_t { DimSysDragModeDefault = 2 };
enum DimSysPatternType : int32_t { DimSysPatternTypeRotational = 0, DimSysPatternTypeLinear = 1 };
// The number 1 has no name, so compare with Ok or Failed and do not treat the status as a yes or
// no.
enum DimSysBsStatus : int32_t { DimSysBsStatusOk = 0, DimSysBsStatusFailed = 2 };
// The records start differently: DimSysBcurveData is FreeForm by default, DimSysBsSurfaceData is
// Rigid.
enum DimSysBsRigidity : int32_t { DimSysBsRigidityRigid = 0, DimSysBsRigidityFreeForm = 2 };
// Yes makes DimSysBcurveData::ToBcurveData mark the curve both periodic and closed.
enum DimSysBsPeriodicity : int32_t { DimSysBsPeriodicityNo = 0, DimSysBsPeriodicityYes = 1 };
enum DimSysBsRationality : int32_t { DimSysBsRationalityNo = 0, DimSysBsRationalityYes = 1 };

// What a geometry is used for; decided by the solver core, stored on every geometry node.
enum GeometryPurpose : int32_t {
  GeometryPurpose0 = 0,
  GeometryPurpose1 = 1,
  GeometryPurpose2 = 2,
  GeometryPurpose3 = 3,
  GeometryPurpose4 = 4,
  GeometryPurpose5 = 5,
  GeometryPurpose6 = 6,
  GeometryPurpose7 = 7,
};

}  // namespace ZEMUNIT015
