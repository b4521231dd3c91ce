// A rigid set of geometry: its members move together as one body. A geometry is in at most one
// set; the set does not own its members.
#pragma once

#include <set>
#include <utility>
#include <vector>

#include "foundation/Xform.h"
#include "solver/dimsys/GNode.h"
#include "solver/dimsys/NodeOrderings.h"

namespace ZEMUNIT015 {

class GeometryBase;
class GLine;

class Set : public GNode {
 public:
  // An empty set; added at once when asked.
  static Set* Create(DimSys* dimSys, bool addNow);
  ~Set() override = default;

  // Adds the set, then moves the members already gathered into it in creation order.
  bool AddToQSM() override;
  std::string ToString() const override { return "Set"; }
  bool GetGType(DimSysGType& type) const override {
    type = DimSysGTypeSet;
    return true;
  }
  bool AddSupports() override { return true; }
  bool AddDirectConditions() override { return true; }

  // Takes the geometry out of any other set first.
  void AddGeometry(GeometryBase* geometry);
  void RemoveGeometry(GeometryBase* geometry);
  // Whether the add-supports pass has already seen a member, or the geometry itself when it is
  // new to the set; those seen go to processed when true.
  bool AddingGeometryBreaksAddSupports(GeometryBase* geometry,
                                       std::vector<GeometryBase*>* processed);
  // Two non-parallel straight edges fixing the set's orientation, made nodes and members.
  bool MakeOrientation(int lineEntity1, int lineEntity2,
                       std::pair<GeometryBase*, GeometryBase*>& lines);
  // Two new member lines: the given lines moved by the transform.
  void MakeOrientationLinesFromGeoms(GLine* line1, GLine* line2, Xform transform,
                                     std::pair<GLine*, GLine*>& lines);
  // Used when two sets merge.
  void RemoveUsers() { ClearUsers(); }
  const std::set<GeometryBase*, NodePtrLessThan>& GetGeometry() const { return m_geometry; }

 private:
  explicit Set(DimSys* dimSys) : GNode(dimSys) {}
  // Inserts a member and moves it into the solver set when the set is there.
  void Insert(GeometryBase* geometry);

  std::set<GeometryBase*, NodePtrLessThan> m_geometry;
};

}  // namespace ZEMUNIT015
