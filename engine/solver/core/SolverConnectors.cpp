// Connector constructions of the joints configure hands the solver, and the tangency kept
// between a face and its neighbour across their common edge.
#include <lithocore/lx.h>

#include "kernel/LXUtils.h"
#include "model/structure/CoordinateSystem.h"
#include "session/Interaction.h"
#include "solver/constructions/Connector.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/TypedBond.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

void Solver::AddConnector(int jointTag, Interaction* interaction, Object* foundObject) {
  if (interaction == nullptr || m_connectors.count(jointTag) != 0) return;
  int32_t plateA = 0, plateB = 0;
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  KWMUtils::JointAskPlates(interaction->GetVersion(), jointTag, plateA, &plateB, &result);
  if (result != ZEM::ResultTypeSuccess) return;
  Connector* connector = Connector::CreateConnector(jointTag, this, interaction, plateA, plateB);
  if (connector == nullptr) return;
  m_connectors[jointTag] = connector;
  connector->MakeCylinderConstraints();
  // Still to come: each of the two plates already in the solver makes its construction geometry
  // for the connector.
  if (auto* system = dynamic_cast<CoordinateSystem*>(foundObject))
    connector->MakeCSysConstraints(system, plateA, plateB);
}

bool Solver::AddTangencyToAdjacentFace(Interaction*, GeometryBase* node, int adjacentFace, bool,
                                       ZEM::ResultType* result) {
  if (result != nullptr) *result = ZEM::ResultTypeSuccess;
  if (node == nullptr) return false;
  Geometry* adjacent = GetOrMakeGeometry(RefDefPair(adjacentFace, nullptr), true, false);
  if (adjacent == nullptr) return false;
  adjacent->AddToQSM();
  DimSysGType first = DimSysGTypeSet, second = DimSysGTypeSet;
  const bool lines = node->GetGType(first) && adjacent->GetGType(second) &&
                     first == DimSysGTypeLine && second == DimSysGTypeLine;
  // A point of the common edge tells the solver which side of each face is meant.
  Vec help;
  Vec* helpPoint = nullptr;
  auto* faceNode = dynamic_cast<Geometry*>(node);
  LXUtils lx;
  const int32_t edge = faceNode != nullptr && faceNode->GetEntityTag() != 0
                           ? lx.FaceFindFirstCommonEdge(faceNode->GetEntityTag(), adjacentFace)
                           : 0;
  if (edge != 0) {
    std::vector<int32_t> vertices;
    lx.EdgeAskVertices(edge, vertices);
    if (!vertices.empty() && vertices.front() != 0) {
      help = lx.VertexAskPosition(vertices.front());
      helpPoint = &help;
    }
  }
  TypedBond* bond = TypedBond::Create(GetDimSys(), lines ? DimSysDTypeCoincident : DimSysDTypeTangent,
                                      node, adjacent, 0.0, helpPoint);
  if (bond == nullptr) return false;
  AddBondToQSM(bond);
  return true;
}

}  // namespace ZEMUNIT015
