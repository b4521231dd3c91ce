// A parameter node: the parameter of one curved geometry within one bond, the place on the
// geometry where the dimension acts. Fixing it keeps the solver from sliding that place.
#pragma once

#include <string>

#include "solver/dimsys/Node.h"

namespace ZEMUNIT015 {

class Bond;
class GeometryBase;

class PNode : public Node {
 public:
  // Null unless the geometry is parametric (swept, parametric or spline surface, parametric or
  // spline curve, ellipse) and one of the bond's geometries.
  static PNode* Create(DimSys* dimSys, GeometryBase* geometry, Bond* bond);
  ~PNode() override = default;

  DimSysNodeType GetDimSysNodeType() const override { return DimSysNodeTypePNode; }
  // Adds the bond first.
  bool AddToQSM() override;
  bool IsConfigured() override { return false; }
  std::string ToString() const override { return "PNode"; }
  // Status 0 and false while the node is not in the solver.
  virtual bool GetGStatus(DimSysGNodeStatus& status);
  virtual std::string GetAbbreviatedStatusString();

  // Calls the solver only when the fixed state must change: its one call toggles it.
  void Fix(bool fix);
  bool IsFixed();
  GeometryBase* GetPNodeGeom() const { return m_geometry; }
  Bond* GetPNodeBond() const { return m_bond; }

 private:
  PNode(DimSys* dimSys, GeometryBase* geometry, Bond* bond)
      : Node(dimSys), m_geometry(geometry), m_bond(bond) {}

  GeometryBase* m_geometry;
  Bond* m_bond;
};

}  // namespace ZEMUNIT015
