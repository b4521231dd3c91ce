// A value node: a scalar variable of the constraint model. Tied to a bond it is that
// dimension's current value; without one it is a free variable.
#pragma once

#include "solver/dimsys/Node.h"

namespace ZEMUNIT015 {

class Bond;

class VNode : public Node {
 public:
  // A free variable.
  static VNode* Create(DimSys* dimSys);
  // The value of the bond; null when there is no bond.
  static VNode* Create(DimSys* dimSys, Bond* bond);
  ~VNode() override = default;

  DimSysNodeType GetDimSysNodeType() const override { return DimSysNodeTypeVNode; }
  // A bond's value node needs the bond in the solver already; it does not add it.
  bool AddToQSM() override;
  bool IsConfigured() override { return false; }
  std::string ToString() const override { return "Node"; }

  // False, output untouched, while the node is not in the solver.
  bool GetValue(double& value);
  Bond* GetBond() const { return m_bond; }

 private:
  VNode(DimSys* dimSys, Bond* bond) : Node(dimSys), m_bond(bond) {}

  Bond* m_bond;
};

}  // namespace ZEMUNIT015
