// The solver construction for one joint of two sheet-metal plates: the joint's origin point and
// axis, or its inner and outer bend cylinders, tied to the plates' layer faces.
#pragma once

#include <vector>

#include "solver/constructions/SolverConstruction.h"

namespace ZEMUNIT015 {

class GeometryBase;
class Interaction;

class Connector : public SolverConstruction {
 public:
  // Null when the joint's geometry cannot be built for the session's configure algorithm.
  static Connector* CreateConnector(int connectorTag, Solver* solver, Interaction* session,
                                    int plateA, int plateB);

  bool AddSupports(GNode* node) override;
  bool AddDirectConditions(GNode*) override { return true; }
  // The nodes and bonds belong to the dimension system.
  ~Connector() override = default;

  int GetConnectorTag() const { return m_connectorTag; }
  GeometryBase* GetInnerCylinderGeometry() const { return m_innerCylinder; }
  GeometryBase* GetOuterCylinderGeometry() const { return m_outerCylinder; }
  // The faces the toolkit's joint geometry query reported.
  const std::vector<int>& GetJointFaces() const { return m_jointFaces; }
  // The layer faces of the two plates next to the bend face.
  const std::vector<int>& GetTangentLayerFaces() const { return m_tangentLayerFaces; }
  // The axis must follow a changing bend radius.
  bool GetUpdateAxisOffsetRequired() const { return m_updateAxisOffsetRequired; }
  // The bend radius after the solve, to write back to the joint; false when the axis does not
  // follow the radius or the solver left the radius as it was.
  bool GetSolvedBendRadius(Interaction* session, double& radius);

 private:
  Connector(Solver* solver, int connectorTag) : SolverConstruction(solver), m_connectorTag(connectorTag) {}

  int m_connectorTag;
  GeometryBase* m_innerCylinder = nullptr;
  GeometryBase* m_outerCylinder = nullptr;
  std::vector<int> m_jointFaces;
  std::vector<int> m_tangentLayerFaces;
  bool m_updateAxisOffsetRequired = false;
};

}  // namespace ZEMUNIT015
