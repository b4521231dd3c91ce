// The star that keeps the columns of one contour flange alike: the centre stands for column 0,
// each other column gets an element placed by its column transform. Positions (column, row) are
// added as configure finds them; row GetNumRows() is the top row of thickness faces. After the
// solve, positions never added follow their master row, carried over to their column.
#pragma once

#include <set>
#include <utility>
#include <vector>

#include "foundation/Orderings.h"
#include "solver/constructions/SolverConstruction.h"
#include "solver/constructions/Star.h"
#include "solver/dimsys/DimSysTypes.h"

namespace ZEMUNIT015 {

class ContourFlange;
class EntityChanges;
class GLine;
class GeometryBase;
class Geometry;
class Plate2;
class Reference;

class ContourFlangeStar : public Star, public SolverConstruction {
 public:
  using Position = std::pair<int, int>;

  ContourFlangeStar(Solver* solver, ContourFlange* flange);
  ~ContourFlangeStar() override;

  StarElement* GetStarCentre() override { return m_elements.empty() ? nullptr : m_elements[0]; }
  // The top-row geometry hands its flange to the configure handler; true in every case.
  bool AddSupports(GNode* node) override;
  bool AddDirectConditions(GNode*) override { return true; }

  // A position of a plate row, or of the top row (row GetNumRows()); each is added once, and a
  // row without plate adds nothing.
  void AddPosition(int column, int row);
  // Ties the column's entity to the corresponding entity of column 0 through the column's
  // placement; a cylinder of column 0 is followed by a construction cylinder.
  void AddMasterDependency(const RefDefPair& master, const RefDefPair& nonMaster, int column);
  void AddColumnGeometry(const RefDefPair& master, const RefDefPair& column, int index) {
    AddMasterDependency(master, column, index);
  }

  // Null outside the elements.
  StarElement* GetStarElement(int column) const;
  // Made on demand; null for a column outside the flange.
  StarElement* GetOrMakeStarElement(int column);
  StarElement* GetOrMakeColumnElement(int column) { return GetOrMakeStarElement(column); }
  const std::set<Position>& GetAddedPositions() const { return m_addedPositions; }
  // After a successful solve: the faces of positions not added whose master row moved, each with
  // its row's transform carried to its column.
  void DeterminePostSolveFacesToTransform(std::set<int>& faces, EntityChanges& changes);

  ContourFlange* GetContourFlange() const { return m_contourFlange; }
  GLine* GetBaseLine() const { return m_baseLine; }
  // Null until the first top-row position.
  GeometryBase* GetMasterPlane() const { return m_masterPlane; }

  Solver* GetSolver() const { return Star::GetSolver(); }

 private:
  void Initialise();
  void AddPlatePosition(int column, int row, int plate);
  void AddTopPosition(int column);
  void MakeMasterPlane();
  // Replaces the column's cylinder node by a construction cylinder along the master's axis as
  // the element places it, tied coincident to the node.
  void FitCylinder(StarElement* element, int master, int nonMaster, GeometryBase*& nonMasterNode);
  Plate2* FindPlate2(int plate) const;
  // The node of a top-row thickness reference, made and added to the dimension system.
  Geometry* TopRowNode(const Reference* reference) const;
  void AddTypedBond(DimSysDType type, GeometryBase* first, GeometryBase* second,
                    GeometryBase* asymmetric) const;

  ContourFlange* m_contourFlange;
  std::vector<StarElement*> m_elements;
  GLine* m_baseLine = nullptr;
  GeometryBase* m_masterPlane = nullptr;
  std::set<Position> m_addedPositions;
};

}  // namespace ZEMUNIT015
