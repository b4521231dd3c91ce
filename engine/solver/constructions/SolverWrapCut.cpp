#include "solver/constructions/SolverWrapCut.h"

#include "foundation/NotBuilt.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/Geometry.h"

namespace ZEMUNIT015 {

SolverWrapCut* SolverWrapCut::CreateSolverWrapCut(WrapCut*, const std::vector<int>&, Solver*,
                                                  Interaction*, ZEM::ResultType&) {
  ZEM_NOT_BUILT();
}

GeometryBase* SolverWrapCut::GetOrMakeGeometryForLXEntityInFlattenedSpace(int32_t, GeometryBase*) {
  ZEM_NOT_BUILT();
}

bool SolverWrapCut::GetBehaviourSetAxisAndCopyForConnector(int connector,
                                                           GeometryBase*& behaviourSetAxis,
                                                           GeometryBase*& flattenedAxis) const {
  auto axis = m_behaviourSetAxes.find(connector);
  if (axis == m_behaviourSetAxes.end()) return false;
  behaviourSetAxis = axis->second;
  auto flattened = m_flattenedConnectorAxes.find(connector);
  if (flattened != m_flattenedConnectorAxes.end()) flattenedAxis = flattened->second;
  return true;
}

bool SolverWrapCut::GetThicknessFaceAndCopyGeometries(int face,
                                                      GeometryBase*& thicknessFaceGeometry,
                                                      GeometryBase*& copy) const {
  auto found = m_thicknessFaceCopies.find(face);
  if (found == m_thicknessFaceCopies.end()) return false;
  copy = found->second;
  // Among all nodes: one kept for another entity counts as well.
  thicknessFaceGeometry = m_solver->FindGeometry(RefDefPair(face, nullptr), true);
  return copy != nullptr && thicknessFaceGeometry != nullptr;
}

}  // namespace ZEMUNIT015
