// Classification and diagnostic texts of the dimension system's enumerations.
#pragma once

#include <zem/Enums.h>

#include <string>

#include "solver/dimsys/DimSysTypes.h"

namespace ZEMUNIT015 {

class BRLRelationship;

class DimSysUtils {
 public:
  DimSysUtils() = delete;

  // The long form is the full text ("DimSysRuleStatusImposed"), the short form the word after
  // the table's prefix ("Imposed"); "?" for a value outside the table.
  static std::string DimSysTypeToString(BRLRelationshipType value, bool longForm);
  static std::string DimSysTypeToString(DimSysAbortCode value, bool longForm);
  static std::string DimSysTypeToString(DimSysAutodefineResult value, bool longForm);
  static std::string DimSysTypeToString(DimSysConfigureResult value, bool longForm);
  static std::string DimSysTypeToString(DimSysDType value, bool longForm);
  static std::string DimSysTypeToString(DimSysDragOption value, bool longForm);
  static std::string DimSysTypeToString(DimSysDragTransformation value, bool longForm);
  static std::string DimSysTypeToString(DimSysGType value, bool longForm);
  static std::string DimSysTypeToString(DimSysOverdefinedRegionType value, bool longForm);
  static std::string DimSysTypeToString(DimSysPieceType value, bool longForm);
  static std::string DimSysTypeToString(DimSysRuleStatus value, bool longForm);
  static std::string DimSysTypeToString(DimSysRuleType value, bool longForm);
  // The kind's long text, then, when asked, " (between " the geometries joined by " and "
  // and ")"; left-aligned in 30 characters.
  static std::string DimSysTypeToString(const BRLRelationship& relationship, bool withGeometries);

  static bool DimSysDTypeIsValueType(DimSysDType type, DimSysNodeType* kind);
  static bool IsCurveType(DimSysGType type);
  static bool IsSurfaceType(DimSysGType type);
  static ZEM::CodePosition DimSysAbortCodeToCodePosition(DimSysAbortCode code);
  // How many geometries a dimension of the kind joins; 0 (with an assertion) for the others.
  static int NumberOfGeometries(DimSysDType type);
  // Folds a node's solved status (neither 0 nor 10) into a solve status: 7 and 8 (within one
  // set, between fixed geometry) make an unset status 2, any other makes it, or a 2, 1.
  static void FoldSolvedStatus(int solved, ZEM::SolveStatus& status);
};

}  // namespace ZEMUNIT015
