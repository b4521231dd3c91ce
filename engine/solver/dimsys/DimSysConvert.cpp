/*
 * Translates enumerations between the engine and the solver library, in both directions, at the
 * point where they cross as plain integers. Most conversions are a range check and a cast, which
 * works only while both sides number their values alike; dimension kinds go through a table and a
 * few others through named constants. A value outside the known range becomes a fixed fallback
 * instead of an error, so callers get no sign that it was replaced. Outgoing conversions are
 * overloads picked by the engine type, while incoming ones need separate names because they all
 * take an int32_t.
 */
#include "solver/dimsys/DimSysConvert.h"

#include <tesk/tesk.h>

namespace ZEMUNIT015 {

namespace {

// The engine's dimension kind -> the library's; -1 marks kinds the library lacks. The three
// locks carried by r nodes have the library's own numbers, so a lock rule reaches the solver
// as a lock and not as a distance.
constexpr int32_t kDTypeToLibrary[] = {
    0,
    1,
    2,
    3,
    4,
    5,
    6,
    7,
    10,
    11,
    12,
    14,
    15,
    17,
    19,
    20,
    21,
    22,
    25,
    50,
    51,
    52,
    53,
    56,
    59,
    60,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    -1,
    TESK150101::TESK_d_lock_whole,
    TESK150101::TESK_d_lock_centre,
    TESK150101::TESK_d_lock_direction,
};
// Taken from the array itself, so the bound follows when a row is added. A row's position is the
// engine value, so rows must stay in enumeration order; there are 41 now, for values 0 to 40.
constexpr int32_t kDTypeCount = sizeof(kDTypeToLibrary) / sizeof(kDTypeToLibrary[0]);

// Both bounds are inclusive. T comes from the fallback unless it is named, so incoming calls yield
// the engine enumeration, while outgoing calls name int32_t to get a number whatever type the
// fallback has. A new enumerator past the high bound turns into the fallback until that bound is
// raised.
template <typename T>
T InRange(int32_t value, int32_t low, int32_t high, T otherwise) {
  return value >= low && value <= high ? static_cast<T>(value) : otherwise;
}

}  // namespace

int32_t DimSysConvert::ToLibrary(DimSysNodeType value) { return InRange<int32_t>(value, 0, 6, 0); }
DimSysNodeType DimSysConvert::NodeTypeFromLibrary(int32_t value) {
  return InRange(value, 0, 6, DimSysNodeTypeGNode);
}

// The range test must come first, as it guards the table read after it. Value 8 gives 10, while
// 26, whose row is -1, gives 0, the same number that kind 0 gives.
int32_t DimSysConvert::ToLibrary(DimSysDType value) {
  if (value < 0 || value >= kDTypeCount || kDTypeToLibrary[value] < 0) return 0;
  return kDTypeToLibrary[value];
}

// Searches the table backwards from number to position, and the first match wins: 10 is found at
// position 8.
DimSysDType DimSysConvert::DTypeFromLibrary(int32_t value) {
  for (int32_t i = 0; i < kDTypeCount; ++i)
    if (kDTypeToLibrary[i] == value) return static_cast<DimSysDType>(i);
  return DimSysDTypeDistance;
}

int32_t DimSysConvert::ToLibrary(DimSysGType value) { return InRange<int32_t>(value, 0, 15, 0); }
DimSysGType DimSysConvert::GTypeFromLibrary(int32_t value) {
  return InRange(value, 0, 15, DimSysGTypePoint);
}

// The piece numbers come in separate blocks, so one range would let the gaps through: 25 is kept,
// but 26 falls between blocks and becomes a DNode.
DimSysPieceType DimSysConvert::PieceTypeFromLibrary(int32_t value) {
  const bool known = (value >= 0 && value <= 6) || (value >= 20 && value <= 25) ||
                     (value >= 40 && value <= 42) || (value >= 60 && value <= 64) ||
                     (value >= 80 && value <= 82);
  return known ? static_cast<DimSysPieceType>(value) : DimSysPieceTypeDNode;
}

int32_t DimSysConvert::ToLibrary(DimSysRuleType value) { return InRange<int32_t>(value, 0, 13, 0); }
DimSysRuleStatus DimSysConvert::RuleStatusFromLibrary(int32_t value) {
  return InRange(value, 0, 3, DimSysRuleStatusUnknown);
}
DimSysConfigureResult DimSysConvert::ConfigureResultFromLibrary(int32_t value) {
  return InRange(value, 0, 13, DimSysConfigureResultSucceeded);
}

// The flag decides how the number is read. For a dimension system check only two library codes are
// recognised and the rest become Other; without it, 0 to 6 are cast directly.
DimSysAbortCode DimSysConvert::AbortCodeFromLibrary(int32_t value, bool dimensionSystemCheck) {
  if (dimensionSystemCheck) {
    if (value == TESK150101::TESK_ksv_abort_autodefine_eval_start)
      return DimSysAbortCodeKSVAutodefineEvalStart;
    if (value == TESK150101::TESK_ksv_abort_configure) return DimSysAbortCodeKSVConfigure;
    return DimSysAbortCodeOther;
  }
  return InRange(value, 0, 6, DimSysAbortCodeOther);
}

int32_t DimSysConvert::ToLibrary(DimSysAbortResponse value) {
  return InRange<int32_t>(value, 0, 1, 1);
}
DimSysAutodefineResult DimSysConvert::AutodefineResultFromLibrary(int32_t value) {
  return InRange(value, 0, 3, DimSysAutodefineOutcomeSucceeded);
}

int32_t DimSysConvert::ToLibrary(DimSysDragTransformation value) {
  switch (value) {
    case DimSysDragTransformationTranslation:
    case DimSysDragTransformationAxialRotation:
    case DimSysDragTransformationGeneral:
    case DimSysDragTransformationRadius:
      // These four go out under their engine numbers, so those must equal the library's; the cases
      // below are mapped by name instead.
      return value;
    case DimSysDragTransformationMinorRadius:
      return TESK150101::TESK_drag_minor_radius;
    case DimSysDragTransformationHalfAngle:
      return TESK150101::TESK_drag_half_angle;
    case DimSysDragTransformationAlongCurve:
      return TESK150101::TESK_drag_along_curve;
    default:
      return TESK150101::TESK_drag_general;
  }
}

int32_t DimSysConvert::ToLibrary(DimSysDragOption value) {
  return InRange<int32_t>(value, 0, 1, 0);
}
DimSysOverdefinedRegionType DimSysConvert::RegionTypeFromLibrary(int32_t value) {
  return InRange(value, 0, 3, DimSysOverdefinedRegionGeneral);
}
// The two directions fall back differently: an incoming 9 reads as coplanar, but an outgoing 9 is
// sent as the library's unknown relationship.
BRLRelationshipType DimSysConvert::RelationshipTypeFromLibrary(int32_t value) {
  return InRange(value, 0, 8, BRLRelationshipTypeCoplanar);
}
int32_t DimSysConvert::ToLibrary(BRLRelationshipType value) {
  return InRange<int32_t>(value, 0, 8, TESK150101::TESK_rel_unknown);
}
DimSysGNodeStatus DimSysConvert::GNodeStatusFromLibrary(int32_t value) {
  return InRange(value, 0, 10, DimSysGNodeStatusUnknown);
}
DimSysDNodeStatus DimSysConvert::DNodeStatusFromLibrary(int32_t value) {
  return InRange(value, 0, 10, DimSysDNodeStatusUnknown);
}
DimSysSatisfiedStatus DimSysConvert::SatisfiedFromLibrary(int32_t value) {
  return InRange(value, 0, 3, DimSysSatisfiedStatusOther);
}
DimSysFreedomExcitationStatus DimSysConvert::ExcitationFromLibrary(int32_t value) {
  return InRange(value, 0, 3, DimSysFreedomExcitationStatusNotReached);
}
DimSysSolveType DimSysConvert::SolveTypeFromLibrary(int32_t value) {
  return InRange(value, 0, 1, DimSysSolveTypeFull);
}
DimSysOverdefinedRegionsReturn DimSysConvert::RegionsReturnFromLibrary(int32_t value) {
  return InRange(value, 0, 2, DimSysOverdefinedRegionsReturnNone);
}
// An incoming number outside 0 to 4 counts as a failure, so an unfamiliar status is not taken for
// a usable result.
DimSysBsStatus DimSysConvert::BsStatusFromLibrary(int32_t value) {
  return InRange(value, 0, 4, DimSysBsStatusFailed);
}
int32_t DimSysConvert::ToLibrary(DimSysBsStatus value) { return InRange<int32_t>(value, 0, 4, 0); }
DimSysBsRigidity DimSysConvert::BsRigidityFromLibrary(int32_t value) {
  return InRange(value, 0, 2, DimSysBsRigidityFreeForm);
}
int32_t DimSysConvert::ToLibrary(DimSysBsRigidity value) {
  return InRange<int32_t>(value, 0, 2, 0);
}
// The fallback here is the upper value, 1, not 0 as in the two conversions below.
int32_t DimSysConvert::ToLibrary(DimSysPatternType value) {
  return InRange<int32_t>(value, 0, 1, 1);
}
int32_t DimSysConvert::ToLibrary(DimSysEvaluateMode value) {
  return InRange<int32_t>(value, 0, 2, 0);
}
int32_t DimSysConvert::ToLibrary(DimSysUndoMode value) { return InRange<int32_t>(value, 0, 1, 0); }

}  // namespace ZEMUNIT015
