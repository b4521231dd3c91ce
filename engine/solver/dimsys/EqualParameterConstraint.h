// Makes two bonds act at the same parameter of one geometry, through a parameter node of each.
#pragma once

#include "solver/dimsys/TypedBond.h"

namespace ZEMUNIT015 {

class PNode;

class EqualParameterConstraint : public TypedBond {
 public:
  // Null when either bond gets no parameter node on the geometry.
  static EqualParameterConstraint* Create(DimSys* dimSys, GeometryBase* geometry, Bond* first,
                                          Bond* second);
  ~EqualParameterConstraint() override = default;

  DimSysNodeType GetDimSysNodeType() const override { return DimSysNodeTypeDNode; }
  // Adds both parameter nodes (each adds its bond first).
  bool AddToQSM() override;
  std::string ToString() const override { return "EqualParameterConstraint"; }

  PNode* GetFirstPNode() const { return m_first; }
  PNode* GetSecondPNode() const { return m_second; }

 private:
  EqualParameterConstraint(DimSys* dimSys, GeometryBase* geometry, PNode* first, PNode* second)
      : TypedBond(dimSys, DimSysDTypeEqualParameter, {geometry}, 0.0, nullptr),
        m_first(first),
        m_second(second) {}

  PNode* m_first;
  PNode* m_second;
};

}  // namespace ZEMUNIT015
