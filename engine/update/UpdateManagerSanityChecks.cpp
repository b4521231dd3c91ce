// The self-check a host may run after an update: valid bodies, height-locked arcs at their
// angles, scaled vertices where the scale put them, valid sketch bodies.
#include "foundation/Vec.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "solver/constructions/SolverScaledEntity.h"
#include "solver/core/Solver.h"
#include "solver/operations/OperationsManager.h"
#include "update/UpdateManager.h"

#include <cmath>

namespace ZEMUNIT015 {

namespace {

// Walks four independent groups of checks over the finished model and changes nothing in the
// update's own members. Each finding goes through one lambda, which records the failure and
// decides whether to go on. With continueOnFailure the rest is still checked, but the result stays
// false.
constexpr double kAngleTolerance = 1e-8;

}  // namespace

bool UpdateManager::DoPostSolverOperationSanityChecks(bool continueOnFailure) {
  LXUtils& lx = m_session->GetLXUtils();
  bool passed = true;
  // False when the walk must stop.
  const auto fail = [&] {
    passed = false;
    return continueOnFailure;
  };

  std::vector<int32_t> parts;
  lx.SessionAskParts(parts);
  for (int32_t part : parts) {
    // Parts of other classes are skipped, since only bodies can be counted for invalidities.
    if (lx.EntityAskClass(part) != LX_CLASS_body) continue;
    if (m_session->CountBodyInvalidities(ZEMBody(part)) != 0 && !fail()) return false;
  }

  if (m_solver != nullptr) {
    std::map<int32_t, std::pair<int, int>> edges;
    std::map<int32_t, double> angles;
    m_solver->DebugGenerateHeightLockedProfileEdges(edges, angles);
    for (const auto& [edge, expected] : angles) {
      // An edge that is no longer a circle has no arc angle to compare and is not a failure.
      if (lx.EntityAskGeometryClass(edge) != LX_CLASS_circle) continue;
      if (std::fabs(lx.EdgeEvalAngleOfCircle(edge) - expected) > kAngleTolerance && !fail())
        return false;
    }
  }

  OperationsManager* operations = m_session->GetOperationsManager();
  double factor = 0.0;
  double origin[3] = {0, 0, 0};
  // The scale check needs both the factor and the centre; if either is unavailable, it is left out
  // without failing.
  if (m_solver != nullptr && operations != nullptr &&
      operations->GetNewValue(factor) == ZEM::ResultTypeSuccess &&
      operations->GetPosition(origin) == ZEM::ResultTypeSuccess) {
    const Vec centre(origin[0], origin[1], origin[2]);
    for (const auto& entry : m_solver->TestGetScaledEntitiesConstructionMap()) {
      if (entry.second == nullptr || !lx.EntityIs(entry.first) ||
          lx.EntityAskClass(entry.first) != LX_CLASS_vertex)
        continue;
      // In one coordinate, a centre of 1, a recorded position of 3 and a factor of 2 give 1 + (3 -
      // 1) * 2 = 5.
      const Vec expected = centre + (entry.second->GetRecordedPosition() - centre) * factor;
      if (!Vec::IsEqual(lx.VertexAskPosition(entry.first), expected) && !fail()) return false;
    }
  }

  for (const auto& entry : m_sketchesOfBodies) {
    if (!entry.first.CheckValidity() && !fail()) return false;
  }
  return passed;
}

}  // namespace ZEMUNIT015
