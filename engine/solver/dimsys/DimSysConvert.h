// The value mappings between the dimension system's enumerations and the solver library's.
// Most are one to one within a range; the exceptions are the dimension kinds, the drag kinds,
// the abort codes and the spline statuses.
#pragma once

#include <cstdint>

#include "solver/dimsys/DimSysTypes.h"

namespace ZEMUNIT015 {

class DimSysConvert {
 public:
  DimSysConvert() = delete;

  static int32_t ToLibrary(DimSysNodeType value);
  static DimSysNodeType NodeTypeFromLibrary(int32_t value);
  static int32_t ToLibrary(DimSysDType value);
  static DimSysDType DTypeFromLibrary(int32_t value);
  static int32_t ToLibrary(DimSysGType value);
  static DimSysGType GTypeFromLibrary(int32_t value);
  static DimSysPieceType PieceTypeFromLibrary(int32_t value);
  static int32_t ToLibrary(DimSysRuleType value);
  static DimSysRuleStatus RuleStatusFromLibrary(int32_t value);
  static DimSysConfigureResult ConfigureResultFromLibrary(int32_t value);
  // The numerical check's codes 0-6 keep their values; the dimension-system check's 0 and 1
  // become 7 and 8; anything else is Other.
  static DimSysAbortCode AbortCodeFromLibrary(int32_t value, bool dimensionSystemCheck);
  static int32_t ToLibrary(DimSysAbortResponse value);
  static DimSysAutodefineResult AutodefineResultFromLibrary(int32_t value);
  static int32_t ToLibrary(DimSysDragTransformation value);
  static int32_t ToLibrary(DimSysDragOption value);
  static DimSysOverdefinedRegionType RegionTypeFromLibrary(int32_t value);
  static BRLRelationshipType RelationshipTypeFromLibrary(int32_t value);
  static int32_t ToLibrary(BRLRelationshipType value);
  static DimSysGNodeStatus GNodeStatusFromLibrary(int32_t value);
  static DimSysDNodeStatus DNodeStatusFromLibrary(int32_t value);
  static DimSysSatisfiedStatus SatisfiedFromLibrary(int32_t value);
  static DimSysFreedomExcitationStatus ExcitationFromLibrary(int32_t value);
  static DimSysSolveType SolveTypeFromLibrary(int32_t value);
  static DimSysOverdefinedRegionsReturn RegionsReturnFromLibrary(int32_t value);
  static DimSysBsStatus BsStatusFromLibrary(int32_t value);
  static int32_t ToLibrary(DimSysBsStatus value);
  static DimSysBsRigidity BsRigidityFromLibrary(int32_t value);
  static int32_t ToLibrary(DimSysBsRigidity value);
  static int32_t ToLibrary(DimSysPatternType value);
  static int32_t ToLibrary(DimSysEvaluateMode value);
  static int32_t ToLibrary(DimSysUndoMode value);
};

}  // namespace ZEMUNIT015
