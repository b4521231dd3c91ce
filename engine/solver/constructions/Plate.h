// One sheet-metal plate in the dimension system: its layer faces moving as one rigid body, a
// direction geometry standing for its layer, and the constructions that tie its connectors and
// thickness faces to it. Plate1 and Plate2 are its kinds, one per configure algorithm.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include <zem/Enums.h>

#include "solver/constructions/SolverConstruction.h"
#include "solver/dimsys/DimSysTypes.h"

namespace ZEMUNIT015 {

class ConfigureFoundData;
class Connector;
class GeometryBase;
class Interaction;
class RigidGroup;
class Set;

class Plate : public SolverConstruction {
 public:
  bool AddSupports(GNode*) override { return false; }
  bool AddDirectConditions(GNode*) override { return true; }
  // The nodes belong to the dimension system and the rigid groups to the solver.
  ~Plate() override = default;

  // The layer faces as one rigid body; in a thickness edit the two sides as two bodies that
  // may only move apart along the layer normal. False when the toolkit cannot list the layers.
  virtual bool AddLayerRigidGroups(Interaction* session);
  virtual bool MakeNonRigidThicknessFaceConstraints(Interaction* session, int face) = 0;
  // The build from configure's found data.
  virtual bool AddData(Interaction* session, ConfigureFoundData* data) = 0;
  // The build from the toolkit's view of the plate alone.
  virtual bool AddData(Interaction* session) = 0;
  virtual void MakeRigidThicknessFaceConstraints(Interaction* session, int face) = 0;
  // Planes through the connector's origin and a line along its axis in the plate's set, and the
  // connector's axis tied to the plate's layer (or to its bend cylinder).
  virtual void MakeConnectorConstructionGeometry(Interaction* session, Connector* connector);
  // The face's solver geometry; false without one.
  virtual bool GetFaceGeometry(int face, GeometryBase*& geometry) = 0;
  // The thickness face's geometry and its copy in the plate set; false for a kind without copies.
  virtual bool GetThicknessFaceAndCopy(int face, GeometryBase*& faceGeometry,
                                       GeometryBase*& copy) = 0;

  int GetPlateTag() const { return m_plateTag; }
  int GetLayerGeometryClass() const { return m_layerGeometryClass; }
  RigidGroup* GetRigidGroup() const { return m_rigidGroup; }
  RigidGroup* GetNonDominantRigidGroup() const { return m_nonDominantRigidGroup; }
  GeometryBase* GetPlateDirectionGeometry() const { return m_plateDirectionGeometry; }
  // The rigid group's body-level set; null without a group.
  Set* GetSet() const;
  GeometryBase* GetAxisPlane(int connector) const;
  GeometryBase* GetPointPlane(int connector) const;
  GeometryBase* GetConnectorConstructionGeometry(int connector) const;
  GeometryBase* GetOrMakePlateDirectionGeometry(Interaction* session);
  // A bond of the type over (plate direction geometry, node), the direction geometry its help
  // geometry.
  void MakeBondWithPlateDirectionGeometry(GeometryBase* node, DimSysDType type);

  std::vector<GeometryBase*>& TestGetConstructionGeoms() { return m_constructionGeometries; }
  void TestProcessedForNonRigidThicknessFace(int face, bool& processed) const {
    processed = m_nonRigidThicknessFaces.count(face) != 0;
  }
  void Test_IsInThicknessEdit(ZEM::Version, bool& inEdit) {
    MakeThicknessEditStateKnown();
    inEdit = m_inThicknessEdit;
  }

 protected:
  Plate(int plateTag, Solver* solver);

  void MakeThicknessEditStateKnown();
  // Through the dominant side, or the other side's plane (planar plates only).
  void MakePlateDirectionGeometry(Interaction* session, bool otherLayer);
  // The faces join (or form) the plate's rigid group; other faces, when given, form the
  // non-dominant group held to the first by the offset-only constraint.
  void MakeRigidGroups(Interaction* session, std::vector<int>& faces,
                       std::vector<int>* otherFaces);
  // The plate set, or the non-dominant side's set when the connector's joint faces lie there.
  Set* GetPlateSetForConnector(Connector* connector) const;
  ZEM::Version Version() const;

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
