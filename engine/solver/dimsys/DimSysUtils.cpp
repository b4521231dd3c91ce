/*
 * Turns the dimension system's enumerations into text and answers small questions about dimension,
 * geometry and abort kinds. Each enumeration has a constant table of number and name; an overload
 * of DimSysTypeToString picks the table by argument type and passes it to one shared lookup, which
 * returns the full name or the name without its prefix. The remaining functions are switches and
 * comparisons over the same numbers, so a new enumerator usually means changes in several places
 * here. No function keeps state between calls, and an unknown value either fails a check or gets a
 * plain negative answer.
 */
#include "solver/dimsys/DimSysUtils.h"

#include <cstdio>
#include <cstring>

#include "foundation/Assertions.h"
#include "solver/dimsys/DimSysRecords.h"
#include "solver/dimsys/GeometryBase.h"

namespace ZEMUNIT015 {

namespace {

// One number and its full name. The number is stored explicitly instead of being implied by the
// row's position, which lets a table have gaps.
struct TextRow {
  int32_t value;
  const char* text;
};

// One enumeration's texts with the prefix that the short form drops. The prefix length is
// measured once, the first time a text of the table is asked for.
struct TextTable {
  // Must really begin every text in the rows: the lookup skips as many characters as the prefix
  // has and never compares them.
  const char* prefix;
  const TextRow* rows;
  size_t count;

  // Searches the rows from the front and returns the first match as a new string. With the piece
  // table, 62 gives DimSysPieceTypeRigidAngle in the long form; the short form skips the 15
  // characters of DimSysPieceType and gives RigidAngle.
  std::string Text(int32_t value, bool longForm) const {
    for (size_t i = 0; i < count; ++i) {
      // Compares the stored number, not the index: drag kind 5 sits in the row with index 4,
      // because 4 itself has no row.
      if (rows[i].value != value) continue;
      if (longForm) return rows[i].text;
      const size_t prefixLength = std::strlen(prefix);
      // Steps into the literal by the prefix length. A prefix longer than the row's text would
      // move the pointer past its terminator, so the two must be kept in step.
      return std::string(rows[i].text + prefixLength);
    }
    // Reached for a number without a row, such as drag kind 4 or piece kind 7. If the check lets
    // execution go on, the caller gets a question mark and no empty text.
    Assertions::Check(false, "DimSysTypeToString: value outside the table");
    return "?";
  }
};

// Takes the array by reference so that the row count is deduced, and adding a row needs no second
// edit. The result only points at the rows; that works because the tables here have static storage
// and outlive each lookup.
template <size_t N>
constexpr TextTable Table(const char* prefix, const TextRow (&rows)[N]) {
  return TextTable{prefix, rows, N};
}

// The numbers in this and the following tables are literals, not enumerators, so the compiler does
// not notice when one drifts from DimSysTypes.h or DimSysGType.h. Change the enumeration and its
// table together.
constexpr TextRow kBRLRelationshipRows[] = {
    {0, "BRLRelationshipTypeCoplanar"},      {1, "BRLRelationshipTypeCoaxial"},
    {2, "BRLRelationshipTypeParallel"},      {3, "BRLRelationshipTypePerpendicular"},
    {4, "BRLRelationshipTypeCoplaxis"},      {5, "BRLRelationshipTypeTangent"},
    {6, "BRLRelationshipTypeSymmetric"},     {7, "BRLRelationshipTypeSimilar"},
    {8, "BRLRelationshipTypeTangentAtEdge"},
};

constexpr TextRow kAbortCodeRows[] = {
    {0, "DimSysAbortCodeStartingNumericalSolving"},
    {1, "DimSysAbortCodeNumericalSize"},
    {2, "DimSysAbortCodeOverdefinedAny"},
    {3, "DimSysAbortCodeOverdefinedRegions"},
    {4, "DimSysAbortCodeOther"},
    {5, "DimSysAbortCodeSolveSize"},
    {6, "DimSysAbortCodeStatusCalcSize"},
    {7, "DimSysAbortCodeKSVAutodefineEvalStart"},
    {8, "DimSysAbortCodeKSVConfigure"},
};

// These texts begin with DimSysAutodefineOutcome, unlike the name of the enumeration type, and the
// prefix passed at the lookup has to match them.
constexpr TextRow kAutodefineRows[] = {
    {0, "DimSysAutodefineOutcomeSucceeded"},
    {1, "DimSysAutodefineOutcomeInitialModelFailed"},
    {2, "DimSysAutodefineOutcomeFailed"},
    {3, "DimSysAutodefineOutcomeAborted"},
};

constexpr TextRow kConfigureRows[] = {
    {0, "DimSysConfigureResultSucceeded"},
    {1, "DimSysConfigureResultFailedOverDefined"},
    {2, "DimSysConfigureResultFailedNoSolution"},
    {3, "DimSysConfigureResultFailedAddSupports"},
    {4, "DimSysConfigureResultFailedModelNotSupported"},
    {5, "DimSysConfigureResultFailed"},
    {6, "DimSysConfigureResultAborted"},
    {7, "DimSysConfigureResultFailedAddDirectConditions"},
    {8, "DimSysConfigureResultFailedInvalidNextRule"},
    {9, "DimSysConfigureResultFailedUndesirableSolutionImplied"},
    {10, "DimSysConfigureResultFailedInactiveMadeUnsatisfied"},
    {11, "DimSysConfigureResultNoDrivingDimension"},
    {12, "DimSysConfigureResultFailedNotConsistent"},
    {13, "DimSysConfigureResultFailedCoundNotBeExcited"},
    {14, "DimSysConfigureResultFailedUnexpectedMovement"},
};

// Covers 0 to 40 without a gap, in 41 rows.
constexpr TextRow kDTypeRows[] = {
    {0, "DimSysDTypeDistance"},
    {1, "DimSysDTypeAngle"},
    {2, "DimSysDTypeConcentric"},
    {3, "DimSysDTypeRadius"},
    {4, "DimSysDTypeParallel"},
    {5, "DimSysDTypePerpendicular"},
    {6, "DimSysDTypeCoincident"},
    {7, "DimSysDTypeTangent"},
    {8, "DimSysDTypeMajorRadius"},
    {9, "DimSysDTypeMinorRadius"},
    {10, "DimSysDTypeEqualRadius"},
    {11, "DimSysDTypeMidpoint"},
    {12, "DimSysDTypeDependence"},
    {13, "DimSysDTypeEqualParameter"},
    {14, "DimSysDTypeEqualDirection"},
    {15, "DimSysDTypeEqualCurvature"},
    {16, "DimSysDTypeEqualFirstDerivative"},
    {17, "DimSysDTypeEqualSecondDerivative"},
    {18, "DimSysDTypeCurveLength"},
    {19, "DimSysDTypeSymmetric"},
    {20, "DimSysDTypeHalfAngle"},
    {21, "DimSysDTypeCoincidentAroundSpine"},
    {22, "DimSysDTypeCoincidentWithSpine"},
    {23, "DimSysDTypeEqualHalfAngle"},
    {24, "DimSysDTypeEqualCurvatureVector"},
    {25, "DimSysDTypeAnglePlanar"},
    {26, "DimSysDTypeIdentical"},
    {27, "DimSysDTypeEqualDistance"},
    {28, "DimSysDTypePatterned"},
    {29, "DimSysDTypeNormal"},
    {30, "DimSysDTypeOffset"},
    {31, "DimSysDTypeSimpleDependence"},
    {32, "DimSysDTypePatterned2D"},
    {33, "DimSysDTypePatternValue"},
    {34, "DimSysDTypePatterned2DValue1"},
    {35, "DimSysDTypePatterned2DValue2"},
    {36, "DimSysDTypeEqualRelativeTransform"},
    {37, "DimSysDTypeArcLength"},
    {38, "DimSysDTypeLockWhole"},
    {39, "DimSysDTypeLockCentre"},
    {40, "DimSysDTypeLockDirection"},
};

constexpr TextRow kDragOptionRows[] = {
    {0, "DimSysDragOptionPossible"},
    {1, "DimSysDragOptionSpecific"},
};

// Nine rows for the numbers 0 to 9, since 4 is left out. Do not fill the gap by renumbering: the
// rows must follow the enumeration.
constexpr TextRow kDragTransformationRows[] = {
    {0, "DimSysDragTransformationTranslation"}, {1, "DimSysDragTransformationAxialRotation"},
    {2, "DimSysDragTransformationGeneral"},     {3, "DimSysDragTransformationRadius"},
    {5, "DimSysDragTransformationMinorRadius"}, {6, "DimSysDragTransformationHalfAngle"},
    {7, "DimSysDragTransformationAlongCurve"},  {8, "DimSysDragTransformationOffsetDistance"},
    {9, "DimSysDragTransformationScaleFactor"},
};

constexpr TextRow kGTypeRows[] = {
    {0, "DimSysGTypePoint"},
    {1, "DimSysGTypeLine"},
    {2, "DimSysGTypeCircle"},
    {3, "DimSysGTypePlane"},
    {4, "DimSysGTypeCylinder"},
    {5, "DimSysGTypeSphere"},
    {6, "DimSysGTypeSweepSurface"},
    {7, "DimSysGTypeParametricSurface"},
    {8, "DimSysGTypeParametricCurve"},
    {9, "DimSysGTypeSplineCurve"},
    {10, "DimSysGTypeSet"},
    {11, "DimSysGTypeTorus"},
    {12, "DimSysGTypeCone"},
    {13, "DimSysGTypeEllipse"},
    {14, "DimSysGTypeSplineSurface"},
    {15, "DimSysGTypeSpinSurface"},
    {16, "DimSysGTypeConic"},
    {17, "DimSysGTypeScalableSet"},
    {18, "DimSysGTypeUniScalableSet"},
};

constexpr TextRow kOverdefinedRegionRows[] = {
    {0, "DimSysOverdefinedRegionClassContradictionParallel"},
    {1, "DimSysOverdefinedRegionClassContradictionPosition"},
    {2, "DimSysOverdefinedRegionGeneral"},
    {3, "DimSysOverdefinedRegionOrphaned"},
};

// The rows follow the blocks of the enumeration, so 20 comes directly after 6 and a number such as
// 30 has no text.
constexpr TextRow kPieceRows[] = {
    {0, "DimSysPieceTypeDNode"},
    {1, "DimSysPieceTypeRNode"},
    {2, "DimSysPieceTypeENode"},
    {3, "DimSysPieceTypePNodeFixed"},
    {4, "DimSysPieceTypeGNodeRigid"},
    {5, "DimSysPieceTypeGNodeFixed"},
    {6, "DimSysPieceTypeGNode"},
    {20, "DimSysPieceTypeDImpliedParallel"},
    {21, "DimSysPieceTypeDImpliedPerpendicular"},
    {22, "DimSysPieceTypeDImpliedCoincident"},
    {23, "DimSysPieceTypeDImpliedEqualRadius"},
    {24, "DimSysPieceTypeDImpliedEqualMinorRadius"},
    {25, "DimSysPieceTypeDImpliedEqualHalfAngle"},
    {40, "DimSysPieceTypeImpliedParallel"},
    {41, "DimSysPieceTypeImpliedPerpendicular"},
    {42, "DimSysPieceTypeImpliedCoincident"},
    {60, "DimSysPieceTypeRigidParallel"},
    {61, "DimSysPieceTypeRigidPerpendicular"},
    {62, "DimSysPieceTypeRigidAngle"},
    {63, "DimSysPieceTypeRigidCoincident"},
    {64, "DimSysPieceTypeRigidDistance"},
    {80, "DimSysPieceTypeClassParallel"},
    {81, "DimSysPieceTypeClassConcentric"},
    {82, "DimSysPieceTypeClassPlanar"},
};

constexpr TextRow kRuleStatusRows[] = {
    {0, "DimSysRuleStatusUnknown"},
    {1, "DimSysRuleStatusImposed"},
    {2, "DimSysRuleStatusNotImposedOverDefining"},
    {3, "DimSysRuleStatusNotImposedRedundant"},
};

constexpr TextRow kRuleTypeRows[] = {
    {0, "DimSysRuleTypeDoNotMove"},           {1, "DimSysRuleTypeDoNotRotate"},
    {2, "DimSysRuleTypeRelativeAngle"},       {3, "DimSysRuleTypeTranslate"},
    {4, "DimSysRuleTypeMinimiseTranslation"}, {5, "DimSysRuleTypeKeepRadius"},
    {6, "DimSysRuleTypeKeepMinorRadius"},     {7, "DimSysRuleTypeKeepHalfAngle"},
    {8, "DimSysRuleTypeKeepPlanarAngle"},     {9, "DimSysRuleTypeKeepParallel"},
    {10, "DimSysRuleTypeKeepCoincident"},     {11, "DimSysRuleTypeKeepDistance"},
    {12, "DimSysRuleTypeKeepPatternValue"},   {13, "DimSysRuleTypeComposite"},
};

}  // namespace

// The static type of the argument selects the table in this group of overloads. A raw int does not
// convert to any of these enumerations, so the caller must cast it, and a cast to the wrong one
// yields a text from the wrong table: 3 is Perpendicular here but Radius as a DimSysDType.
std::string DimSysUtils::DimSysTypeToString(BRLRelationshipType value, bool longForm) {
  return Table("BRLRelationshipType", kBRLRelationshipRows).Text(value, longForm);
}
std::string DimSysUtils::DimSysTypeToString(DimSysAbortCode value, bool longForm) {
  return Table("DimSysAbortCode", kAbortCodeRows).Text(value, longForm);
}
std::string DimSysUtils::DimSysTypeToString(DimSysAutodefineResult value, bool longForm) {
  // The prefix is that of the values, not of the type. DimSysAutodefineResult has the same length
  // as neither the prefix nor any text, so using it would cut the names at the wrong place.
  return Table("DimSysAutodefineOutcome", kAutodefineRows).Text(value, longForm);
}
std::string DimSysUtils::DimSysTypeToString(DimSysConfigureResult value, bool longForm) {
  return Table("DimSysConfigureResult", kConfigureRows).Text(value, longForm);
}
std::string DimSysUtils::DimSysTypeToString(DimSysDType value, bool longForm) {
  return Table("DimSysDType", kDTypeRows).Text(value, longForm);
}
std::string DimSysUtils::DimSysTypeToString(DimSysDragOption value, bool longForm) {
  return Table("DimSysDragOption", kDragOptionRows).Text(value, longForm);
}
std::string DimSysUtils::DimSysTypeToString(DimSysDragTransformation value, bool longForm) {
  return Table("DimSysDragTransformation", kDragTransformationRows).Text(value, longForm);
}
std::string DimSysUtils::DimSysTypeToString(DimSysGType value, bool longForm) {
  return Table("DimSysGType", kGTypeRows).Text(value, longForm);
}
std::string DimSysUtils::DimSysTypeToString(DimSysOverdefinedRegionType value, bool longForm) {
  // Without Type in the prefix, value 3 shortens to Orphaned; the prefix has to end where the
  // common part of the four texts ends.
  return Table("DimSysOverdefinedRegion", kOverdefinedRegionRows).Text(value, longForm);
}
std::string DimSysUtils::DimSysTypeToString(DimSysPieceType value, bool longForm) {
  return Table("DimSysPieceType", kPieceRows).Text(value, longForm);
}
std::string DimSysUtils::DimSysTypeToString(DimSysRuleStatus value, bool longForm) {
  return Table("DimSysRuleStatus", kRuleStatusRows).Text(value, longForm);
}
std::string DimSysUtils::DimSysTypeToString(DimSysRuleType value, bool longForm) {
  return Table("DimSysRuleType", kRuleTypeRows).Text(value, longForm);
}

// Describes a relationship for a person to read: the long type name, on request the geometries in
// their stored order, then padding. Two geometries A and B of a coaxial relationship give
// "BRLRelationshipTypeCoaxial (between A and B)".
std::string DimSysUtils::DimSysTypeToString(const BRLRelationship& relationship,
                                            bool withGeometries) {
  std::string text = DimSysTypeToString(relationship.GetType(), true);
  if (withGeometries) {
    text += " (between ";
    const std::vector<GeometryBase*>& geometries = relationship.GetGeometries();
    for (size_t i = 0; i < geometries.size(); ++i) {
      if (i > 0) text += " and ";
      // A null geometry adds an empty name but keeps its place, so the "and" separators still show
      // how many geometries there are. An empty list gives "(between )".
      text += geometries[i] != nullptr ? geometries[i]->ToString() : std::string();
    }
    text += ")";
  }
  // Pads to at least 30 characters so that short descriptions line up, and never cuts. Coaxial
  // alone has 26 characters and gets 4 spaces; Perpendicular has 32 and stays as it is. The size
  // test also keeps the unsigned subtraction from wrapping.
  if (text.size() < 30) text.append(30 - text.size(), ' ');
  return text;
}

// Tells whether a dimension kind carries a value, and through kind which node type goes with it.
// Radius gives true and RNode, Distance gives true and DNode, Tangent gives false and GNode.
bool DimSysUtils::DimSysDTypeIsValueType(DimSysDType type, DimSysNodeType* kind) {
  // GNode serves as the "no value" marker, so no case below may choose it as a positive answer.
  DimSysNodeType answer = DimSysNodeTypeGNode;
  switch (type) {
    case DimSysDTypeDistance:
    case DimSysDTypeAngle:
    case DimSysDTypeCurveLength:
      answer = DimSysNodeTypeDNode;
      break;
    case DimSysDTypeRadius:
    case DimSysDTypeMajorRadius:
    case DimSysDTypeMinorRadius:
    case DimSysDTypeHalfAngle:
      answer = DimSysNodeTypeRNode;
      break;
    default:
      break;
  }
  // The output is optional, and is written even when the answer is false; a caller's earlier
  // content does not survive.
  if (kind != nullptr) *kind = answer;
  return answer != DimSysNodeTypeGNode;
}

// Together with IsSurfaceType this splits the geometry kinds: six are curves, nine are surfaces,
// and no kind is both. Point, Set, ScalableSet and UniScalableSet are neither, so a false here
// does not mean a surface.
bool DimSysUtils::IsCurveType(DimSysGType type) {
  switch (type) {
    case DimSysGTypeLine:
    case DimSysGTypeCircle:
    case DimSysGTypeParametricCurve:
    case DimSysGTypeSplineCurve:
    case DimSysGTypeEllipse:
    case DimSysGTypeConic:
      return true;
    default:
      return false;
  }
}

bool DimSysUtils::IsSurfaceType(DimSysGType type) {
  switch (type) {
    case DimSysGTypePlane:
    case DimSysGTypeCylinder:
    case DimSysGTypeSphere:
    case DimSysGTypeSweepSurface:
    case DimSysGTypeParametricSurface:
    case DimSysGTypeTorus:
    case DimSysGTypeCone:
    case DimSysGTypeSplineSurface:
    case DimSysGTypeSpinSurface:
      return true;
    // A newly added geometry kind lands here without any check failing, so it has to be sorted
    // into one of the two functions by hand.
    default:
      return false;
  }
}

// Maps an abort code to one of two code positions: 3 gives 7, and 8 gives 8. The casts tie these
// numbers to ZEM::CodePosition, which must be kept in step.
ZEM::CodePosition DimSysUtils::DimSysAbortCodeToCodePosition(DimSysAbortCode code) {
  // Both bounds are needed, since the enumeration can hold a negative number, which has to reach
  // the check below.
  if (code >= 0 && code <= 6) return static_cast<ZEM::CodePosition>(7);
  if (code == 7 || code == 8) return static_cast<ZEM::CodePosition>(8);
  Assertions::Check(false, "DimSysAbortCodeToCodePosition: unknown code");
  return static_cast<ZEM::CodePosition>(0);
}

// Gives how many geometries a dimension of this kind refers to: one, two or three. Zero comes back
// only after a failed check, so it is no valid count to build on.
int DimSysUtils::NumberOfGeometries(DimSysDType type) {
  switch (type) {
    case DimSysDTypeRadius:
    case DimSysDTypeMajorRadius:
    case DimSysDTypeMinorRadius:
    case DimSysDTypeCurveLength:
    case DimSysDTypeHalfAngle:
      return 1;
    case DimSysDTypeMidpoint:
    case DimSysDTypeSymmetric:
      return 3;
    case DimSysDTypeDistance:
    case DimSysDTypeAngle:
    case DimSysDTypeConcentric:
    case DimSysDTypeParallel:
    case DimSysDTypePerpendicular:
    case DimSysDTypeCoincident:
    case DimSysDTypeTangent:
    case DimSysDTypeEqualRadius:
    case DimSysDTypeDependence:
    case DimSysDTypeEqualParameter:
    case DimSysDTypeEqualDirection:
    case DimSysDTypeEqualCurvature:
    case DimSysDTypeEqualFirstDerivative:
    case DimSysDTypeEqualSecondDerivative:
    case DimSysDTypeCoincidentAroundSpine:
    case DimSysDTypeCoincidentWithSpine:
    case DimSysDTypeEqualHalfAngle:
      return 2;
    // The kinds 24 to 40 end here, for example Patterned or LockWhole, as does any number outside
    // the enumeration.
    default:
      Assertions::Check(false, "NumberOfGeometries: a dimension without geometries");
      return 0;
  }
}

// Merges one solved code into a running status that the caller keeps across calls. Codes 7 and 8
// are passive. A status of 0 takes the verdict of the code at hand; a status of 2 becomes Changed
// on a code such as 3 and stays 2 on 7 or 8; any other status is kept.
void DimSysUtils::FoldSolvedStatus(int solved, ZEM::SolveStatus& status) {
  const bool passive = solved == 7 || solved == 8;
  if (status == 0)
    status = passive ? ZEM::SolveStatusNotChanged : ZEM::SolveStatusChanged;
  else if (status == 2 && !passive)
    status = ZEM::SolveStatusChanged;
}

}  // namespace ZEMUNIT015
