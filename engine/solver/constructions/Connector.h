// The solver construction for one joint of two sheet-metal plates: the joint's origin point and
// axis, or its inner and outer bend cylinders, or a bendless plane through the junction, tied to
// the plates' layer faces, their heal planes and a coordinate system placed on the joint.
#pragma once

#include <map>
#include <set>
#include <vector>

#include <zem/Enums.h>

#include "solver/constructions/SolverConstruction.h"

namespace ZEMUNIT015 {

class CoordinateSystem;
class Geometry;
class GeometryBase;
class Interaction;
class Reference;
class Set;
class TypedBond;

class Connector : public SolverConstruction {
 public:
  // Null when the joint's geometry cannot be built for the session's configure algorithm.
  static Connector* CreateConnector(int connectorTag, Solver* solver, Interaction* session,
                                    int plateA, int plateB);
  // A neutral factor lies in [0, 1], either end within 1e-8.
  static bool IsNeutralFactorValid(double value);

  bool AddSupports(GNode* node) override;
  bool AddDirectConditions(GNode*) override { return true; }
  // The nodes and bonds belong to the dimension system.
  ~Connector() override = default;

  int GetConnectorTag() const { return m_connectorTag; }
  GeometryBase* GetPoint() const { return m_point; }
  GeometryBase* GetAxis() const { return m_axis; }
  GeometryBase* GetInnerCylinderGeometry() const { return m_innerCylinder; }
  GeometryBase* GetOuterCylinderGeometry() const { return m_outerCylinder; }
  GeometryBase* GetBendlessConnectorPlane() const { return m_bendlessConnectorPlane; }
  // The axis, else the inner cylinder, else the bendless plane; null when none.
  GeometryBase* GetDefinedGeometry() const;
  // The set owning the origin point; null without one.
  Set* GetSet() const;
  // The faces the toolkit's joint geometry query reported.
  const std::vector<int>& GetJointFaces() const { return m_jointFaces; }
  // The layer faces of the two plates next to the bend face.
  const std::vector<int>& GetTangentLayerFaces() const { return m_tangentLayerFaces; }
  // Straight edges of the first plate's planar thickness faces lying in the bendless plane where
  // they meet a coplanar thickness face of the other plate, by thickness face.
  const std::map<int, std::vector<int>>& GetThicknessFaceEdgesToReplace() const {
    return m_thicknessFaceEdgesToReplace;
  }
  // The axis must follow a changing bend radius.
  bool GetUpdateAxisOffsetRequired() const { return m_updateAxisOffsetRequired; }
  bool GetIsCSysConstructionDone() const { return m_isCSysConstructionDone; }
  void MarkPlateProcessed(int plate) { m_processedPlates.insert(plate); }
  bool IsPlateProcessed(int plate) const { return m_processedPlates.count(plate) != 0; }
  bool HasPlanarPlates(ZEM::Version version) const;

  TypedBond* GetHealPlaneAxisCoincidentConstraintForPlate(int plate) const;
  // Keeps the plate's heal plane through the bend axis; once per plate.
  void MakeHealPlaneAxisCoincidentConstraint(int plate, Reference* healPlane);
  // The bend thickness and concentricity; only with both cylinders.
  void MakeCylinderConstraints();
  // Ties the coordinate system's X axis to the joint; once per connector.
  void MakeCSysConstraints(CoordinateSystem* system, int plateA, int plateB);
  void MakeCylinderTangencyConstraintsForPlate(Interaction* session, int plate, int layerClass,
                                               const std::set<int>& layerFaces);
  // The bend radius after the solve, to write back to the joint; false when the axis does not
  // follow the radius or the solver left the radius as it was.
  bool GetSolvedBendRadius(Interaction* session, double& radius);

  // Bendless joints: the plane through the junction, and the conditions on the plates' faces.
  void MakeBendlessConnectorPlane(std::vector<int>& layerFacesA, std::vector<int>& layerFacesB);
  void MakeBendlessConnectorConstraintsForPlates(Interaction* session, int plateA, int plateB);

 private:
  Connector(Solver* solver, int connectorTag) : SolverConstruction(solver), m_connectorTag(connectorTag) {}

  bool MakeGeometryForAlgorithm1(Interaction* session, Solver* solver, int plateA, int plateB);
  bool MakeGeometryForAlgorithm2(Interaction* session, Solver* solver, int plateA, int plateB);
  // The origin point and axis from the toolkit's joint geometry, in a set of their own.
  bool MakeOriginAndAxis(Interaction* session, Solver* solver, bool named);
  GeometryBase* MakeLateCylinder(int face);
  // The node of a face seen without instance, added to the dimension system.
  Geometry* FaceNode(int face);
  void AddBond(TypedBond* bond);

  int m_connectorTag;
  GeometryBase* m_point = nullptr;
  GeometryBase* m_axis = nullptr;
  std::set<int> m_processedPlates;
  GeometryBase* m_innerCylinder = nullptr;
  GeometryBase* m_outerCylinder = nullptr;
  bool m_updateAxisOffsetRequired = false;
  GeometryBase* m_bendlessConnectorPlane = nullptr;
  std::map<int, std::vector<int>> m_thicknessFaceEdgesToReplace;
  std::vector<int> m_jointFaces;
  std::vector<int> m_tangentLayerFaces;
  std::map<int, TypedBond*> m_healPlaneAxisCoincidentConstraints;
  bool m_isCSysConstructionDone = false;
  // Some node holds the connector as its user.
  bool m_isUser = false;
};

}  // namespace ZEMUNIT015
