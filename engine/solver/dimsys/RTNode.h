// A rigid transform between two geometries that the solver determines; relative-transform
// constraints bind geometry pairs to it.
#pragma once

#include "foundation/Xform.h"
#include "solver/dimsys/GNode.h"

namespace ZEMUNIT015 {

class RTNode : public GNode {
 public:
  static RTNode* Create(DimSys* dimSys, const Xform& initial);
  ~RTNode() override = default;

  bool AddToQSM() override;
  std::string ToString() const override { return "RTNode"; }
  bool GetGType(DimSysGType&) const override { return false; }
  bool AddSupports() override;
  bool AddDirectConditions() override { return true; }

  // The transform the node starts from, as a 4 by 4 matrix for the solver.
  void GetInitialXform(double matrix[4][4]) const;

 private:
  RTNode(DimSys* dimSys, const Xform& initial) : GNode(dimSys), m_initial(initial) {}

  Xform m_initial;
};

}  // namespace ZEMUNIT015
