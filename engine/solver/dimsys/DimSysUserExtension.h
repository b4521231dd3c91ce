// The way from the solver's callbacks back into the solver core: supports and direct
// conditions of geometry, the next rule, rule assessment, abort checks and geometry look-ups.
#pragma once

#include "solver/dimsys/DimSysTypes.h"

namespace ZEMUNIT015 {

class GNode;
class Geometry;
class GeometryBase;
class RTNode;
class RuleNode;

class DimSysUserExtension {
 public:
  virtual ~DimSysUserExtension() = default;
  virtual bool AddSupports(RTNode* node) = 0;
  virtual bool AddSupports(Geometry* geometry) = 0;
  virtual bool AddSupports(GeometryBase* geometry) = 0;
  virtual bool AddDirectConditions(Geometry* geometry) = 0;
  virtual bool AddDirectConditions(GeometryBase* geometry) = 0;
  virtual bool GNodeAdded(GNode* node) = 0;
  virtual RuleNode* NextRule() = 0;
  virtual void RuleAssessmentBegin() = 0;
  virtual void RuleAssessmentEnd() = 0;
  virtual DimSysAbortResponse AbortCheck(DimSysAbortCode code) = 0;
  virtual Geometry* FindGeometry(int typeCode, void* pointer) = 0;
};

}  // namespace ZEMUNIT015
