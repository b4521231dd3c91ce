// The step of a linear or circular pattern on a base geometry, as one solver g node; pattern
// constraints say how many steps lie between two geometries.
#pragma once

#include "solver/dimsys/GNode.h"

namespace ZEMUNIT015 {

class GeometryBase;

class PatternNode : public GNode {
 public:
  static PatternNode* Create(DimSys* dimSys, DimSysPatternType type, GeometryBase* base,
                             double value);
  ~PatternNode() override = default;

  // Adds the base geometry first.
  bool AddToQSM() override;
  std::string ToString() const override { return "PatternNode"; }
  bool GetGType(DimSysGType&) const override { return false; }
  bool AddSupports() override { return true; }
  bool AddDirectConditions() override { return true; }

  // The solver's step; 0 while the node is not in the solver.
  double GetValue();
  // The step given at creation.
  double GetStoredValue() const { return m_value; }
  DimSysPatternType GetPatternType() const { return m_type; }
  GeometryBase* GetBaseGeometry() const { return m_base; }

 private:
  PatternNode(DimSys* dimSys, DimSysPatternType type, GeometryBase* base, double value)
      : GNode(dimSys), m_type(type), m_base(base), m_value(value) {}

  DimSysPatternType m_type;
  GeometryBase* m_base;
  double m_value;
};

}  // namespace ZEMUNIT015
