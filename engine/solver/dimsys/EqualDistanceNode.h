// One distance shared by several pairs of geometries, as one solver g node. When the solver
// will not make the node, it falls back to two construction lines that distance apart.
#pragma once

#include "solver/dimsys/GNode.h"

namespace ZEMUNIT015 {

class GeometryBase;

class EqualDistanceNode : public GNode {
 public:
  static EqualDistanceNode* Create(DimSys* dimSys, double value);
  ~EqualDistanceNode() override = default;

  bool AddToQSM() override;
  // In the solver as a g node; fallen back: both construction lines are configured.
  bool IsConfigured() override;
  std::string ToString() const override { return "EqualDistanceNode"; }
  bool GetGType(DimSysGType&) const override { return false; }
  bool AddSupports() override { return true; }
  bool AddDirectConditions() override { return true; }

  // The solver's distance; out of the solver, the one given at creation.
  double EnquireValueFromQSM();
  // False unless both construction lines exist.
  bool GetConstructionGeometries(GeometryBase** first, GeometryBase** second) const;
  // Once: a fixed line through the origin along +y and a free one through (value, 0, 0).
  bool MakeConstructionGeometries(GeometryBase** first, GeometryBase** second);
  double GetStoredValue() const { return m_value; }

 private:
  EqualDistanceNode(DimSys* dimSys, double value) : GNode(dimSys), m_value(value) {}

  double m_value;
  GeometryBase* m_firstLine = nullptr;
  GeometryBase* m_secondLine = nullptr;
};

}  // namespace ZEMUNIT015
