// A construction that uses construction geometry and answers its supports and direct
// conditions when the solver library asks for them.
#pragma once

namespace ZEMUNIT015 {

class GNode;

class DimSysGNodeUser {
 public:
  virtual ~DimSysGNodeUser() = default;
  virtual bool AddSupports(GNode* node) = 0;
  virtual bool AddDirectConditions(GNode* node) = 0;
};

}  // namespace ZEMUNIT015
