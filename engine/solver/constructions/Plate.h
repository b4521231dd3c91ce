// One sheet-metal plate in the dimension system: its layer faces moving as one rigid body, a
// direction geometry standing for its layer, and the constructions that tie its connectors and
// thickness faces to it. Plate1 and Plate2 are its kinds, one per configure algorithm.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "solver/constructions/SolverConstruction.h"

namespace ZEMUNIT015 {

class GeometryBase;
class RigidGroup;
class Set;

class Plate : public SolverConstruction {
 public:
  bool AddSupports(GNode*) override { return false; }
  bool AddDirectConditions(GNode*) override { return true; }
  // The nodes belong to the dimension system and the rigid groups to the solver.
  ~Plate() override = default;

  // The face's solver geometry; false without one.
  virtual bool GetFaceGeometry(int face, GeometryBase*& geometry) = 0;
  // The thickness face's geometry and its copy in the plate set; false for a kind without copies.
  virtual bool GetThicknessFaceAndCopy(int face, GeometryBase*& faceGeometry,
                                       GeometryBase*& copy) = 0;

  RigidGroup* GetRigidGroup() const { return m_rigidGroup; }
  RigidGroup* GetNonDominantRigidGroup() const { return m_nonDominantRigidGroup; }
  GeometryBase* GetPlateDirectionGeometry() const { return m_plateDirectionGeometry; }
  // The rigid group's body-level set; null without a group.
  Set* GetSet() const;
  GeometryBase* GetConnectorConstructionGeometry(int connector) const;

 protected:
  Plate(int plateTag, Solver* solver);

  int m_plateTag = 0;
  int m_layerGeometryClass = 500;
  RigidGroup* m_rigidGroup = nullptr;
  RigidGroup* m_nonDominantRigidGroup = nullptr;
  GeometryBase* m_plateDirectionGeometry = nullptr;
  GeometryBase* m_otherLayerPlane = nullptr;
  std::vector<GeometryBase*> m_constructionGeometries;
  std::map<int, GeometryBase*> m_axisPlanes;
  std::map<int, GeometryBase*> m_pointPlanes;
  std::map<int, GeometryBase*> m_connectorConstructionGeometries;
  bool m_inThicknessEdit = false;
  bool m_dominantLayerIsLayer1 = false;
  bool m_thicknessEditStateKnown = false;
  std::set<int> m_rigidThicknessFaces;
  std::set<int> m_nonRigidThicknessFaces;
};

}  // namespace ZEMUNIT015
